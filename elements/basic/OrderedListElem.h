#pragma once
// A vertical list: one left-aligned label per item of the comma list in its text, each behind a
// bullet, a dash or its number. Only the text colour shows.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "elements/ElementClassOf.h"

namespace wm {

class OrderedListElem : public ElementClassOf<OrderedListElem, ElementKind::OrderedList> {
  public:
    OrderedListElem();

    std::vector<std::shared_ptr<ui::Label>> orderedListLabels;  // one per item, in item order
    std::weak_ptr<ui::TextField> fontTextField;                 // the popover's font field while it shows
    std::weak_ptr<ui::SegmentedControl> listTypeSegmentControl;

    // The marker of item i (from 0) for a list type: 0 "•", 1 "-", 2 "1.", "2.", ... A type
    // only a stored project could hold shows the bullet.
    static std::string prefixFor(std::int32_t listType, std::size_t i);

    void constructView() override;
    void destroyView() override;
    void resize() override;
    void createLabelsAndDividers() override;
    void setupPopoverView(ElementPropertiesViewController& popover) override;
    // The chosen type renumbers the labels in place; not logged.
    void listTypeControlChanged(ui::SegmentedControl& control);

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::TextAndColours; }
    void copyExtraFieldsTo(Element& copy) const override;

  private:
    std::string labelText(const std::vector<std::string>& items, std::size_t i) const;
    void showLabelTexts(const std::vector<std::string>& items);
};

}  // namespace wm
