#pragma once
// Grouping and ungrouping on the current page. A group takes the selection's elements as its
// members in selection order and comes in front of the page, alone selected; ungrouping puts the
// members back in front at their page positions, all selected. Undo and redo rebuild a group
// into the very object they recorded.

#include <memory>
#include <vector>

#include "platform/base/Geometry.h"

namespace wm {

class Element;
class ElementHost;
class GroupedElement;

class GroupingManager {
  public:
    using ElementList = std::vector<std::shared_ptr<Element>>;

    // The editor whose page and selection are grouped; not counted (it owns the manager).
    ElementHost* mainViewController = nullptr;

    // Groups the selection and saves state and project; the new group, or none when nothing is
    // selected (then nothing happens at all).
    std::shared_ptr<GroupedElement> groupSelectedElements();
    // Without a group a new one is made and put on the page; a group given is filled as it is
    // and the caller puts it on the page. Nothing happens without a current page.
    std::shared_ptr<GroupedElement> createNewGroupedElement(ElementList elements,
                                                            std::shared_ptr<GroupedElement> withGroup);
    // The box around the view frames of every element, locked ones included, so that no member
    // lies outside its group; (0, 0, 0, 0) for none.
    static ui::Rect getGroupBounds(const ElementList& elements);
    // The members return to the page in front, in their order, selected; the group leaves it.
    void ungroupElement(const std::shared_ptr<GroupedElement>& group);
};

}  // namespace wm
