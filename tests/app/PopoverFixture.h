#pragma once
// The booted editor on a saved page, with elements put on it as the canvas puts them and shown
// in the properties popover as a person does: selecting one and tapping the info button. What
// every test of the popover and of an element's rows shares, with the row controls it works.

#include <memory>
#include <string>
#include <vector>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PageView.h"
#include "canvas/PropertyRow.h"
#include "model/HistoryManager.h"
#include "platform/views/Label.h"
#include "platform/views/Slider.h"
#include "platform/views/Switch.h"
#include "platform/views/TextField.h"
#include "tests/app/AppFixture.h"

namespace wm::testing {

class PopoverFixture : public AppFixture {
  protected:
    // The saved project has `pages` pages; the page link row offers as many.
    explicit PopoverFixture(int pages = 2) : pages_(pages) {}

    void SetUp() override {
        AppFixture::SetUp();
        startOnSavedPage("Rows", pages_);
        ASSERT_EQ(state().appViewState, AppViewState::PageView);
        p = page();
        ASSERT_TRUE(p && p->pageView);
    }
    void TearDown() override {
        p.reset();
        AppFixture::TearDown();
    }

    // On the shown page at `at`, laid out, not selected.
    template <class E>
    std::shared_ptr<E> put(std::shared_ptr<E> e, ui::Point at = {200, 200}) {
        e->position = at;
        e->mainViewController = &vc();
        e->page = p;
        p->addElementToPage(e, false);
        e->resize();
        return e;
    }
    // On the page, selected alone and its rows shown, the history empty.
    template <class E>
    std::shared_ptr<E> open(std::shared_ptr<E> e, ui::Point at = {200, 200}) {
        put(e, at);
        show(*e);
        history().clearHistory();
        return e;
    }
    // Selected alone and its rows built again, as a second tap on the info button does.
    void show(Element& e) {
        vc().unselectAllControls();
        e.enterSelectedMode();
        vc().showPropertiesPopover();
    }

    ElementPropertiesViewController& pop() const { return *vc().elementPropVC; }
    std::shared_ptr<PropertyRow> row(size_t i) const {
        return std::dynamic_pointer_cast<PropertyRow>(pop().rowViews.at(i));
    }
    std::vector<float> rowHeights() const {
        std::vector<float> heights;
        for (const auto& r : pop().rowViews) heights.push_back(r->frame().size.height);
        return heights;
    }
    // The row's caption: its first label.
    static std::string caption(const PropertyRow& r) {
        for (const auto& v : r.subviews())
            if (auto label = std::dynamic_pointer_cast<ui::Label>(v)) return label->text();
        return "";
    }

    // What a person does with a row's controls.
    static void flip(PropertyRow& r) {
        auto control = r.switchControl();
        ASSERT_TRUE(control);
        control->setOn(!control->isOn());
        control->sendActionsForControlEvents(ui::ControlEventValueChanged);
    }
    static void slide(PropertyRow& r, float value) {
        r.slider()->setValue(value);
        r.slider()->sendActionsForControlEvents(ui::ControlEventValueChanged);
    }
    // Focus, new text, Return: the field's end of editing commits.
    static void typeInto(ui::TextField& field, const std::string& text) {
        ASSERT_TRUE(field.becomeFirstResponder());
        field.setText(text);
        ASSERT_TRUE(field.delegate.lock());
        field.delegate.lock()->textFieldShouldReturn(field);
        EXPECT_FALSE(field.isFirstResponder());
    }

    HistoryManager& history() const { return *vc().historyMgr; }
    std::size_t entries() const { return history().actionHistory.size(); }
    void undo() const { history().undoLastAction(); }

    PagePtr p;

  private:
    int pages_;
};

}  // namespace wm::testing
