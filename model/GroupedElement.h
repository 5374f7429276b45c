#pragma once
// An element that holds other elements and shows them inside its own view; groups nest. A
// member's position is relative to the group: it lies on the page at the group's position plus
// its own, less (12, 12).

#include <memory>
#include <vector>

#include "model/Element.h"

namespace wm {

class GroupedElement final : public Element {
  public:
    GroupedElement();

    std::vector<std::shared_ptr<Element>> elementsInGroup;  // back to front

    GroupedElement* asGroup() override { return this; }
    const GroupedElement* asGroup() const override { return this; }

    void constructView() override;
    void destroyView() override;
    void resize() override;
    std::shared_ptr<Element> copyWithZone() const override;
    ui::Size getButtonSize() const override { return {80, 40}; }

    // Every member, down through nested groups, lies on the page and has the group's editor; its
    // view goes into its group's view, in front.
    void setSubElementsPage(const std::shared_ptr<Page>& page);

    // "elementsInGroup" first, then the base keys.
    std::string className() const override { return "GroupedElement"; }
    void encodeWithCoder(ui::Coder& coder) const override;
    void initWithCoder(ui::Decoder& decoder) override;

  protected:
    std::shared_ptr<Element> makeOfSameClass() const override { return std::make_shared<GroupedElement>(); }

  private:
    void prepareGroupView();
};

}  // namespace wm
