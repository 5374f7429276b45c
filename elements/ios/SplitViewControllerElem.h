#pragma once
// An iPad split view: a white box under a grey 44-point bar, a line under the bar and a line
// that splits off a master pane of 320/1024 of the width. The text is a comma list: the master
// title, then the detail title, both centred on the bar in Helvetica 16 whatever the font size.

#include <array>
#include <memory>

#include "canvas/TintedUIImageView.h"
#include "elements/ElementClassOf.h"

namespace wm {

class SplitViewControllerElem
    : public ElementClassOf<SplitViewControllerElem, ElementKind::SplitViewController> {
  public:
    static constexpr const char* kDefaultTitles = "Split,View";

    SplitViewControllerElem();

    std::shared_ptr<TintedUIImageView> splitViewTopLine;
    std::shared_ptr<TintedUIImageView> splitViewRightLine;
    std::shared_ptr<TintedUIImageView> splitViewBottomLine;
    std::shared_ptr<TintedUIImageView> splitViewLeftLine;
    std::shared_ptr<TintedUIImageView> splitViewDividerLine;
    std::shared_ptr<TintedUIImageView> splitViewArea;
    std::shared_ptr<TintedUIImageView> topAreaView;  // never given a colour
    std::shared_ptr<TintedUIImageView> splitViewMidLine;
    std::shared_ptr<ui::Label> titleLabel;
    std::shared_ptr<ui::Label> titleLabelRight;

    void constructView() override;
    void destroyView() override;
    void resize() override;
    void startResizing() override;
    void endResizing() override;
    void setupPopoverView(ElementPropertiesViewController& popover) override;
    // Tag 99: the titles, logged before and after, put into the titles without a new layout.
    void textFieldDidEndEditing(ui::TextField& field);

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::TextAndColours; }
    void copyExtraFieldsTo(Element& copy) const override;

  private:
    // Item 0 to the master title; item 1 to the detail title only when there is one, so a text
    // without a comma leaves the detail title as it was.
    void showTitles(bool withColour);
    // The six lines that take the border colour.
    std::array<std::shared_ptr<TintedUIImageView>, 6> lines() const {
        return {splitViewTopLine,     splitViewBottomLine, splitViewLeftLine,
                splitViewDividerLine, splitViewRightLine,  splitViewMidLine};
    }
};

}  // namespace wm
