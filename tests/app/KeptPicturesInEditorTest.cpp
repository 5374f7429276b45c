#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "elements/ElementRegistry.h"
#include "platform/host/BackBuffer.h"
#include "platform/views/SegmentedControl.h"
#include "platform/views/Slider.h"
#include "platform/views/Switch.h"
#include "platform/views/TextField.h"
#include "platform/views/TextView.h"
#include "platform/views/TextViewDelegate.h"
#include "tests/app/AppFixture.h"
#include "tests/platform/views/RepaintCheck.h"

// Element views repaint from the pictures they keep. Whatever a person changes in an element's
// properties must show at once: the window the host repaints shows what drawing it anew shows,
// for every class and every control of its popover.

namespace wm::testing {
namespace {

class KeptPicturesInEditorTest : public AppFixture, public ::testing::WithParamInterface<ElementKind> {
  protected:
    // The editor on a page of one element of the class, over another, both kept as pictures.
    ElementPtr startWithTheElement() {
        Project project;
        project.name = "Kept";
        project.projectId = "Kept1.Wiremark";
        PagePtr filled = project.addNewPage();
        ElementPtr under = elementRow(ElementKind::Button).make();
        under->position = {150, 140};
        under->size = {200, 80};
        filled->elements.push_back(under);
        ElementPtr e = elementRow(GetParam()).make();
        e->position = {120, 120};
        e->size = {160, 70};
        e->text = "Kept text";
        filled->elements.push_back(e);
        EXPECT_TRUE(ProjectArchive::writeProject(project, documentPath(project.projectId)));
        startOnFirstPageOf(project.projectId);
        runFor(5);
        // Twice over the whole window: the second repaint makes the pictures.
        host.paint(*window());
        host.invalidate();
        host.paint(*window());
        return page()->elements.back();
    }

    void expectShown(const std::string& step) {
        runFor(1);
        host.paint(*window());
        EXPECT_TRUE(ui::testing::showsWhatAFullRepaintShowsUpToAPixel(host, *window(), 4, 32))
            << elementRow(GetParam()).storedName << ": " << step;
    }

    // Every control below v, depth first.
    static void collect(ui::View& v, std::vector<std::shared_ptr<ui::View>>& out) {
        for (const auto& sub : v.subviews()) {
            out.push_back(sub);
            collect(*sub, out);
        }
    }

    // A person's change of one control of a row, as its own events report it.
    static std::string poke(const std::shared_ptr<ui::View>& v, int round) {
        if (auto field = std::dynamic_pointer_cast<ui::TextField>(v)) {
            auto delegate = field->delegate.lock();
            if (!delegate) return {};
            field->setText(field->tag == 100 ? std::to_string(12 + round * 7)
                                             : "Poked " + std::to_string(round));
            delegate->textFieldDidEndEditing(*field);
            return "text field " + std::to_string(field->tag);
        }
        if (auto text = std::dynamic_pointer_cast<ui::TextView>(v)) {
            auto delegate = std::dynamic_pointer_cast<ui::TextViewDelegate>(text->delegate.lock());
            if (!delegate) return {};
            text->setText("Poked\nlines " + std::to_string(round));
            delegate->textViewDidChange(*text);
            delegate->textViewDidEndEditing(*text);
            return "text view";
        }
        if (auto sw = std::dynamic_pointer_cast<ui::Switch>(v)) {
            sw->setOn(!sw->isOn());
            sw->sendActionsForControlEvents(ui::ControlEventValueChanged);
            return "switch";
        }
        if (auto segments = std::dynamic_pointer_cast<ui::SegmentedControl>(v)) {
            if (segments->numberOfSegments() < 2) return {};
            segments->setSelectedSegmentIndex((segments->selectedSegmentIndex() + 1) %
                                              segments->numberOfSegments());
            segments->sendActionsForControlEvents(ui::ControlEventValueChanged);
            return "segments";
        }
        if (auto slider = std::dynamic_pointer_cast<ui::Slider>(v)) {
            slider->setValue(slider->minimumValue() +
                             (slider->maximumValue() - slider->minimumValue()) * 0.3f);
            slider->sendActionsForControlEvents(ui::ControlEventValueChanged);
            return "slider";
        }
        return {};
    }

    ui::BackBuffer host;
};

TEST_P(KeptPicturesInEditorTest, EveryChangeOfItsPropertiesShowsAtOnce) {
    const ElementPtr e = startWithTheElement();
    ASSERT_TRUE(e && e->elementView);
    ASSERT_TRUE(e->elementView->layer()->holdsKeptDrawing());
    // Inside the element, away from where its markers would take the touch on a small one.
    const ui::Rect b = e->elementView->bounds();
    touches().tap(e->elementView->convertPointTo({b.minX() + b.width() * 0.4f, b.minY() + b.height() * 0.35f},
                                                 nullptr));
    // The test is of what shows, not of the tap: a class that takes no tap there is selected as
    // a drop from the palette selects it.
    if (vc().selectedElements.empty()) e->enterSelectedMode();
    expectShown("selected");
    ASSERT_EQ(vc().selectedElements, std::vector<ElementPtr>{e});
    vc().showPropertiesPopover();
    expectShown("popover shown");
    ElementPropertiesViewController* properties = vc().properties();
    ASSERT_TRUE(properties);
    EXPECT_TRUE(properties->lockButton) << "the popover shows its buttons";

    int poked = 0;
    for (int round = 1; round <= 2; ++round) {
        std::vector<std::shared_ptr<ui::View>> controls;
        for (const auto& row : properties->rowViews) collect(*row, controls);
        for (const auto& control : controls) {
            const std::string what = poke(control, round);
            if (what.empty()) continue;
            ++poked;
            expectShown(what + ", round " + std::to_string(round));
        }
    }
    if (properties->colorPanel && !properties->colorPanel->hidden()) {
        for (int area = 0; area < 3; ++area) {
            properties->changeAreaColor(area);
            properties->changeColor(2 + area);
            expectShown("colour of area " + std::to_string(area));
        }
    }
    // The popover's own buttons, while it shows them.
    if (properties->lockButton) {
        properties->nudgeButtonClick(1);
        expectShown("nudged");
        properties->sendToBackButtonClick();
        expectShown("sent to the back");
        properties->lockElementButtonClick();
        expectShown("locked");
    }
    vc().undoButtonClicked();
    expectShown("undone");
    RecordProperty("controls", poked);
}

std::vector<ElementKind> builtKinds() {
    std::vector<ElementKind> kinds;
    for (const auto& row : elementRows()) {
        if (row.make) kinds.push_back(row.kind);
    }
    return kinds;
}

INSTANTIATE_TEST_SUITE_P(EveryClass, KeptPicturesInEditorTest, ::testing::ValuesIn(builtKinds()),
                         [](const ::testing::TestParamInfo<ElementKind>& info) {
                             std::string name = elementRow(info.param).storedName;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace wm::testing
