/*
 * Moves elements between the page's list and a group's member list, converting their positions
 * each way. groupSelectedElements() hands the selection to createNewGroupedElement(), which
 * measures the bounds, takes the members off the page's list and selects the group, and then
 * saves; ungroupElement() is the inverse and does not save by itself. The bounds must be measured
 * before any member's position changes, because a member's position then counts from the group
 * instead of the page.
 */
#include "model/GroupingManager.h"

#include <algorithm>

#include "canvas/ElementView.h"
#include "model/DataManager.h"
#include "model/Element.h"
#include "model/ElementHost.h"
#include "model/GroupedElement.h"
#include "model/Page.h"
#include "model/StateManager.h"
#include "platform/base/Log.h"

namespace wm {

namespace {

// Edits only the list and leaves the element's view alone; an element that is not listed is passed
// over.
void takeOffList(Page& page, const ElementPtr& element) {
    auto it = std::find(page.elements.begin(), page.elements.end(), element);
    if (it != page.elements.end()) page.elements.erase(it);
}

}  // namespace

std::shared_ptr<GroupedElement> GroupingManager::groupSelectedElements() {
    if (!mainViewController || mainViewController->selectedElements.empty()) return nullptr;
    auto group = createNewGroupedElement(mainViewController->selectedElements, nullptr);
    if (!group) return nullptr;
    if (StateManager* state = mainViewController->state(); state && !state->saveStateInfo())
        ui::log("GroupingManager: could not save the state");
    if (DataManager* data = mainViewController->data()) data->saveCurrentProject();
    return group;
}

std::shared_ptr<GroupedElement> GroupingManager::createNewGroupedElement(
    ElementList elements, std::shared_ptr<GroupedElement> withGroup) {
    PagePtr page = currentPage(mainViewController);
    if (!page) return nullptr;
    std::shared_ptr<GroupedElement> group = std::move(withGroup);
    if (!group) {
        group = std::make_shared<GroupedElement>();
        group->mainViewController = mainViewController;
        page->addElementToPage(group, false);
        group->page = page;
    }
    const ui::Rect bounds = getGroupBounds(elements);
    group->position = bounds.origin;
    group->size = bounds.size;
    // Members that a passed-in group still lists are dropped, so filling it again cannot list one
    // twice.
    group->elementsInGroup.clear();
    for (const auto& element : elements) {
        group->elementsInGroup.push_back(element);
        takeOffList(*page, element);
        // With the group at x 100, a member at 130 becomes 130 + 12 - 100 = 42, and
        // ungroupElement() gets back 42 + 100 - 12 = 130. The group's own position must be set
        // before this.
        element->position.x += 12 - group->position.x;
        element->position.y += 12 - group->position.y;
        element->group = group;
        if (group->elementView && element->elementView) group->elementView->addSubview(element->elementView);
    }
    mainViewController->unselectAllControls();
    group->resize();
    group->enterSelectedMode();
    return group;
}

ui::Rect GroupingManager::getGroupBounds(const ElementList& elements) {
    if (elements.empty()) return {};
    // Starting from a real frame instead of zeros keeps the box from stretching to the page's
    // origin.
    const ui::Rect first = elements.front()->viewFrame();
    float minX = first.minX(), minY = first.minY(), maxX = first.maxX(), maxY = first.maxY();
    for (const auto& element : elements) {
        const ui::Rect frame = element->viewFrame();
        minX = std::min(minX, frame.minX());
        minY = std::min(minY, frame.minY());
        maxX = std::max(maxX, frame.maxX());
        maxY = std::max(maxY, frame.maxY());
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void GroupingManager::ungroupElement(const std::shared_ptr<GroupedElement>& group) {
    PagePtr page = currentPage(mainViewController);
    if (!page || !group) return;
    mainViewController->unselectAllControls();
    // Only a group listed directly on the page is dissolved; for one nested in another group,
    // nothing but the selection has changed by now.
    if (std::find(page->elements.begin(), page->elements.end(), group) == page->elements.end()) return;
    const auto members = group->elementsInGroup;
    for (const auto& member : members) {
        page->addElementToPage(member, true);
        member->group.reset();
        member->mainViewController = mainViewController;
        member->page = page;
        member->position.x += group->position.x - 12;
        member->position.y += group->position.y - 12;
        member->enterSelectedMode();
    }
    group->elementsInGroup.clear();
    page->removeElementFromPage(group);
}

}  // namespace wm
