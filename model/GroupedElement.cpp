/*
 * Makes a group behave as one element by passing building, layout, copying and page changes on to
 * its members, which may be groups themselves. Member views are subviews of the group's view, so
 * member positions count from the group. The group owns its members, and they point back through a
 * weak link.
 */
#include "model/GroupedElement.h"

#include "canvas/ElementView.h"
#include "model/ArchiveReading.h"
#include "platform/storage/Coder.h"

namespace wm {

namespace {
constexpr const char* kElementsInGroup = "elementsInGroup";
}

GroupedElement::GroupedElement() {
    size = {200, 200};
    name = "Group";
    prepareGroupView();
}

void GroupedElement::prepareGroupView() {
    elementView->parentElement = this;
    elementView->autoresizesSubviews = true;
    elementView->autoresizingMask = ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight;
}

// Members join the group's view before they build their pieces; the closing resize then lays out
// the whole tree. A group at (100, 50) sized 200 x 200 gets the frame (88, 38, 225, 225).
void GroupedElement::constructView() {
    elementView->setFrame({position.x - 12, position.y - 12, size.width + 25, size.height + 25});
    for (const auto& member : elementsInGroup) {
        elementView->addSubview(member->elementView);
        member->constructView();
    }
    resize();
}

void GroupedElement::destroyView() {
    for (const auto& member : elementsInGroup) {
        if (member->elementView) member->elementView->removeFromSuperview();
        member->destroyView();
    }
    elementView->removeFromSuperview();
}

void GroupedElement::resize() {
    Element::resize();
    for (const auto& member : elementsInGroup) member->resize();
}

// Members are copied deeply, so the two groups share none. The new group's own group link stays
// empty; for a nested group, the outer loop sets it.
std::shared_ptr<Element> GroupedElement::copyWithZone() const {
    auto copy = std::static_pointer_cast<GroupedElement>(makeOfSameClass());
    copy->name = name;
    copy->mainViewController = mainViewController;
    copy->page = page;
    copy->position = position;
    copy->size = size;
    copy->isLocked = isLocked;
    copy->linkPage = linkPage;
    for (const auto& member : elementsInGroup) {
        auto memberCopy = member->copyWithZone();
        memberCopy->page = page;
        memberCopy->mainViewController = mainViewController;
        memberCopy->group = copy;
        memberCopy->resize();
        copy->elementsInGroup.push_back(std::move(memberCopy));
    }
    return copy;
}

void GroupedElement::setSubElementsPage(const std::shared_ptr<Page>& newPage) {
    for (const auto& member : elementsInGroup) {
        member->page = newPage;
        member->mainViewController = mainViewController;
        elementView->addSubview(member->elementView);
        // The inner group passes on its own controller, so that must be set before this call.
        if (auto inner = std::dynamic_pointer_cast<GroupedElement>(member))
            inner->setSubElementsPage(newPage);
    }
}

void GroupedElement::encodeWithCoder(ui::Coder& coder) const {
    coder.encodeArray(elementsInGroup, kElementsInGroup);
    Element::encodeWithCoder(coder);
}

void GroupedElement::initWithCoder(ui::Decoder& decoder) {
    Element::initWithCoder(decoder);
    elementsInGroup = readList<Element>(decoder, kElementsInGroup);
    // Needs a shared_ptr owner already, which decodeElement provides; the constructor could not do
    // this.
    auto self = std::static_pointer_cast<GroupedElement>(shared_from_this());
    for (const auto& member : elementsInGroup) {
        member->page = page;
        member->mainViewController = mainViewController;
        member->group = self;
    }
    prepareGroupView();
}

}  // namespace wm
