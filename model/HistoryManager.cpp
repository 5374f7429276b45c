/*
 * Keeps the undo list and replays it on the current page. The log methods go through record(),
 * which discards undone entries, links a second snapshot to its "before" and puts the new entry at
 * the front; they then fill in values read from the element at that moment, so calling them before
 * or after the change decides what is stored. undoLastAction() and redoNextAction() move
 * historyIndex through the list and hand entries to apply(), which writes snapshots, flips toggles
 * or calls the page helpers. Undone entries stay listed until the next record() or clearHistory().
 */
#include "model/HistoryManager.h"

#include <algorithm>
#include <numeric>

#include "canvas/ElementView.h"
#include "canvas/PageView.h"
#include "canvas/ViewHelpers.h"
#include "model/Element.h"
#include "model/ElementHost.h"
#include "model/GroupedElement.h"
#include "model/GroupingManager.h"
#include "model/Page.h"
#include "platform/views/ImageView.h"

namespace wm {

namespace {

using ElementList = HistoryManager::ElementList;

// Goes depth first through nested groups; an element that is not a group adds nothing. Positions
// are stored relative to the enclosing group, so apply() can write them back unconverted.
void snapshotMembers(const Element& element, HistoryAction& action) {
    const auto* group = dynamic_cast<const GroupedElement*>(&element);
    if (!group) return;
    for (const auto& member : group->elementsInGroup) {
        action.memberFrames.emplace_back(member, ui::Rect{member->position, member->size});
        snapshotMembers(*member, action);
    }
}

int indexOnPage(const Page* page, const ElementPtr& element) {
    if (!page) return -1;
    auto it = std::find(page->elements.begin(), page->elements.end(), element);
    return it == page->elements.end() ? -1 : static_cast<int>(it - page->elements.begin());
}

// The flag and the resize frame are reset even without an editor; only the selection list needs
// one.
void deselect(ElementHost* vc, const ElementPtr& element) {
    element->isSelected = false;
    element->setResizeFrameDisplay();
    if (!vc) return;
    auto& s = vc->selectedElements;
    s.erase(std::remove(s.begin(), s.end(), element), s.end());
}

// The page view's children are the canvas, then the element views in list order.
void restack(Page& page) {
    if (!page.pageView) return;
    for (size_t i = 0; i < page.elements.size(); ++i) {
        const auto& view = page.elements[i]->elementView;
        // Index 0 is left to the canvas, so the element at list index 2 goes to child index 3.
        if (view) page.pageView->insertSubview(view, i + 1);
    }
    if (page.bgCanvasImageView) sentToBack(*page.bgCanvasImageView);
}

// The entry's elements with their recorded indexes, back to front, so that each lands where it was.
std::vector<std::pair<int, ElementPtr>> ascending(const HistoryAction& action) {
    std::vector<std::pair<int, ElementPtr>> list;
    for (size_t i = 0; i < action.elements.size(); ++i) {
        const int index = i < action.layers.size() ? action.layers[i] : -1;
        // An element recorded as -1 sorts last, and insertAt() then appends it because the index
        // lies past the end, so it comes in front of the others.
        list.emplace_back(index < 0 ? INT32_MAX : index, action.elements[i]);
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return list;
}

void insertAt(Page& page, int index, const ElementPtr& element) {
    const auto at = static_cast<size_t>(std::max(index, 0));
    if (at >= page.elements.size()) {
        page.elements.push_back(element);
    } else {
        page.elements.insert(page.elements.begin() + static_cast<std::ptrdiff_t>(at), element);
    }
}

void replace(Page& page, const HistoryAction& action) {
    // All the entry's elements leave the list before one is inserted, because the recorded indexes
    // describe the complete list.
    for (const auto& e : action.elements) {
        auto it = std::find(page.elements.begin(), page.elements.end(), e);
        if (it != page.elements.end()) page.elements.erase(it);
    }
    // The lowest index must go first. With A and B recorded at 0 and 1 and only [C] left, A then B
    // gives [A, B, C]; B first would give [C, B] and then [A, C, B].
    for (const auto& [index, e] : ascending(action)) insertAt(page, index, e);
    restack(page);
}

void takeOff(ElementHost* vc, Page& page, const HistoryAction& action) {
    for (const auto& e : action.elements) {
        // Deselecting comes first, so that the editor's selection does not go on holding an
        // element that has left the page. The entry itself keeps the object alive for putBack().
        deselect(vc, e);
        page.removeElementFromPage(e);
    }
    restack(page);
}

void putBack(ElementHost* vc, Page& page, const HistoryAction& action) {
    for (const auto& [index, e] : ascending(action)) {
        // An element already on the page is skipped, as inserting it again would list it twice.
        if (std::find(page.elements.begin(), page.elements.end(), e) != page.elements.end()) continue;
        e->page = page.weak_from_this();
        e->mainViewController = vc;
        insertAt(page, index, e);
        // Without a page view only the model is restored. Otherwise the view is built last, when
        // the element has its page, editor and place in the list again.
        if (!page.pageView) continue;
        e->constructView();
        e->createResizerMarkers();
        e->resize();
    }
    restack(page);
}

// The same group object takes its members again and comes back in front, alone selected.
void regroup(ElementHost* vc, Page& page, const std::shared_ptr<GroupedElement>& group,
             const ElementList& members) {
    GroupingManager* grouping = vc ? vc->grouping() : nullptr;
    if (!grouping) return;
    // A group that is already on the page is left as it is, so it is neither filled nor listed a
    // second time.
    if (std::find(page.elements.begin(), page.elements.end(), group) != page.elements.end()) return;
    if (!grouping->createNewGroupedElement(members, group)) return;
    // createNewGroupedElement() sets the page and editor only on a group it makes itself, so a
    // group handed to it gets them here, together with its place on the page.
    group->page = page.weak_from_this();
    group->mainViewController = vc;
    page.addElementToPage(group, false);
    group->resize();
}

void ungroup(ElementHost* vc, const std::shared_ptr<GroupedElement>& group) {
    if (GroupingManager* grouping = vc ? vc->grouping() : nullptr) grouping->ungroupElement(group);
}

// These kinds store a value and need one entry for each side of the change. The others are flipped
// or reversed by apply(), so a single entry serves both directions and must not be paired.
bool isSnapshotKind(HistoryActionType type) {
    using T = HistoryActionType;
    switch (type) {
        case T::Move:
        case T::FontSize:
        case T::Text:
        case T::Layer:
        case T::ActiveIndex:
        case T::Thickness:
        case T::Color:
            return true;
        default:
            return false;
    }
}

bool matchesBefore(const HistoryAction& before, HistoryActionType type, const ElementList& elements,
                   std::int32_t section) {
    // The elements must be the same objects in the same order. A color entry must also concern the
    // same section, so a text color cannot close a background edit.
    if (before.actionType != type || before.closesEdit || before.elements != elements) return false;
    return type != HistoryActionType::Color || before.section == section;
}

// How far back (newest at 0) the "before" lies that an entry of this kind for these elements
// closes: the newest entry, or the one just older than the finished pairs nested inside it;
// none when there is no such entry.
std::optional<int> openEditBefore(const std::vector<std::shared_ptr<HistoryAction>>& history,
                                  HistoryActionType type, const ElementList& elements, std::int32_t section) {
    if (!isSnapshotKind(type)) return std::nullopt;
    std::size_t at = 0;
    // Each finished pair is jumped over whole. With the newest entries being a thickness "after"
    // (span 1), its "before" and a move "before", a new move entry goes from 0 to 0 + 1 + 1 = 2
    // and finds its own "before" there.
    while (at < history.size() && history[at]->closesEdit)
        at += static_cast<std::size_t>(history[at]->editSpan) + 1;
    if (at >= history.size() || !matchesBefore(*history[at], type, elements, section)) return std::nullopt;
    return static_cast<int>(at);
}

}  // namespace

void HistoryManager::setButtons(std::optional<bool> undoEnabled, std::optional<bool> redoEnabled) {
    if (onButtonsChange) onButtonsChange(undoEnabled, redoEnabled);
}

std::shared_ptr<HistoryAction> HistoryManager::record(HistoryActionType type, const ElementList& elements,
                                                      std::int32_t section) {
    setButtons(true, false);
    // Entries 0 to historyIndex - 1 are the undone ones. With 2 of 5 undone, the two newest go, 3
    // remain and the new entry makes 4; a new edit thus ends the chance to redo.
    actionHistory.erase(actionHistory.begin(), actionHistory.begin() + historyIndex);
    historyIndex = 0;
    auto action = std::make_shared<HistoryAction>();
    action->actionType = type;
    action->elements = elements;
    action->section = section;
    if (auto before = openEditBefore(actionHistory, type, elements, section)) {
        action->closesEdit = true;
        // One is added because the new entry goes in at 0 and shifts the rest: a "before" found at
        // 2 will lie at 3.
        action->editSpan = *before + 1;
    }
    actionHistory.insert(actionHistory.begin(), action);
    if (actionHistory.size() > kMaxEntries) actionHistory.pop_back();
    // A step cut in two by the limit becomes plain entries.
    for (std::size_t at = 0; at < actionHistory.size(); ++at) {
        HistoryAction& kept = *actionHistory[at];
        // With 99 entries kept, an "after" at index 98 with span 1 would need index 99, which has
        // just been dropped.
        if (kept.closesEdit && at + static_cast<std::size_t>(kept.editSpan) >= actionHistory.size())
            kept.closesEdit = false;
    }
    return action;
}

void HistoryManager::logMoveAction(const ElementList& elements) {
    auto action = record(HistoryActionType::Move, elements);
    // frames follows the order of elements, so apply() matches the two by index; memberFrames
    // carries its own element pointers, since the nesting may have any depth.
    for (const auto& e : elements) {
        action->frames.push_back({e->position, e->size});
        snapshotMembers(*e, *action);
    }
}

void HistoryManager::logFontSizeAction(ElementRef element, float) {
    record(HistoryActionType::FontSize, {element})->fontSize = element->fontSize;
}

void HistoryManager::logTextAction(ElementRef element, const std::string&) {
    record(HistoryActionType::Text, {element})->text = std::string(element->text);
}

// The indexes are read now, so the elements must be on the page when this runs. Without a current
// page each gets -1 and would later be put back in front.
void HistoryManager::recordIndexes(HistoryActionType type, const ElementList& elements) {
    auto page = currentPage(mainViewController);
    auto action = record(type, elements);
    for (const auto& e : elements) action->layers.push_back(indexOnPage(page.get(), e));
}

void HistoryManager::logLayerAction(const ElementList& elements) {
    recordIndexes(HistoryActionType::Layer, elements);
}
void HistoryManager::logCreateAction(const ElementList& elements) {
    recordIndexes(HistoryActionType::Create, elements);
}
void HistoryManager::logDeleteAction(const ElementList& elements) {
    recordIndexes(HistoryActionType::Delete, elements);
}

void HistoryManager::logRotateAction(ElementRef element, bool) {
    record(HistoryActionType::Rotate, {element})->isRotated = element->isRotated;
}

void HistoryManager::logLockAction(ElementRef element, bool withLock) {
    if (element->isLocked == withLock) return;
    record(HistoryActionType::Lock, {element})->isLocked = element->isLocked;
}

// The members are read from the group, so it must already be filled when this is called.
void HistoryManager::logGroupAction(const std::shared_ptr<GroupedElement>& group) {
    ElementList list{group};
    list.insert(list.end(), group->elementsInGroup.begin(), group->elementsInGroup.end());
    record(HistoryActionType::Group, list);
}

// Must run before ungroupElement(), which empties elementsInGroup. Changing the kind after
// recording does not disturb the pairing, because neither Group nor Ungroup is a snapshot kind.
void HistoryManager::logUngroupAction(const std::shared_ptr<GroupedElement>& group) {
    logGroupAction(group);
    actionHistory.front()->actionType = HistoryActionType::Ungroup;
}

void HistoryManager::logActiveIndexAction(ElementRef element, std::int32_t) {
    record(HistoryActionType::ActiveIndex, {element})->activeIndex = element->activeTabIndex;
}

void HistoryManager::logOnOffAction(ElementRef element, bool) {
    record(HistoryActionType::OnOff, {element})->isOn = element->isOn;
}

void HistoryManager::logThicknessAction(ElementRef element, std::int32_t) {
    record(HistoryActionType::Thickness, {element})->thickness =
        static_cast<std::int32_t>(element->thickness);
}

void HistoryManager::logColorAction(ElementRef element, std::int32_t, std::int32_t ofSection) {
    // The section is passed to record() as well, because pairing depends on it. A section other
    // than 0, 1 or 2 leaves the recorded color at 0.
    auto action = record(HistoryActionType::Color, {element}, ofSection);
    if (ofSection == 0) action->color = element->textColor;
    if (ofSection == 1) action->color = element->bgColor;
    if (ofSection == 2) action->color = element->borderColor;
}

void HistoryManager::undoLastAction() {
    setButtons(std::nullopt, true);
    const int count = static_cast<int>(actionHistory.size());
    if (historyIndex < count) {
        const auto action = actionHistory[static_cast<size_t>(historyIndex)];
        if (action->closesEdit && historyIndex + action->editSpan < count) {
            // One press undoes the whole edit: the values from before it, newest "before" first,
            // past all its entries.
            const int last = historyIndex + action->editSpan;
            // For a move edit around a thickness edit, the "after" entries lie at 0 and 1 and the
            // "before" entries at 2 and 3. Only 2 and then 3 are applied, so the oldest values are
            // written last, and historyIndex becomes 4.
            for (int at = historyIndex; at <= last; ++at) {
                const auto& entry = *actionHistory[static_cast<size_t>(at)];
                if (!entry.closesEdit) apply(entry, true);
            }
            historyIndex = last + 1;
        } else {
            apply(*action, true);
            ++historyIndex;
        }
    }
    if (historyIndex == static_cast<int>(actionHistory.size())) setButtons(false, std::nullopt);
}

void HistoryManager::redoNextAction() {
    setButtons(true, std::nullopt);
    if (historyIndex > 0) {
        const int oldest = historyIndex - 1;
        // The step whose oldest entry is the next to redo: its "after" entries, oldest first.
        int first = oldest;
        // Looks for the "after" whose span reaches exactly to the oldest entry of the step. With
        // historyIndex 4, oldest is 3, and the entry at 0 with span 3 matches, so first becomes 0;
        // the nested pair at 1 and 2 does not.
        for (int at = oldest; at >= 0; --at) {
            const auto& entry = *actionHistory[static_cast<size_t>(at)];
            if (entry.closesEdit && at + entry.editSpan == oldest) first = at;
        }
        if (first == oldest) {
            apply(*actionHistory[static_cast<size_t>(oldest)], false);
        } else {
            // Runs the opposite way to undo: in that example the thickness "after" at 1 comes
            // first, then the move "after" at 0, so the newest values are written last.
            for (int at = oldest; at >= first; --at) {
                const auto& entry = *actionHistory[static_cast<size_t>(at)];
                if (entry.closesEdit) apply(entry, false);
            }
        }
        historyIndex = first;
    }
    if (historyIndex == 0) setButtons(std::nullopt, false);
}

void HistoryManager::clearHistory() {
    setButtons(false, false);
    actionHistory.clear();
    historyIndex = 0;
}

void HistoryManager::apply(const HistoryAction& a, bool undo) {
    using T = HistoryActionType;
    // front() below needs at least one element.
    if (a.elements.empty()) return;
    const ElementPtr& e = a.elements.front();
    auto page = currentPage(mainViewController);
    switch (a.actionType) {
        case T::Move:
            // Members are restored before the outer elements, so that a group's resize() runs with
            // its members' old rectangles already in place.
            for (const auto& [member, frame] : a.memberFrames) {
                member->position = frame.origin;
                member->size = frame.size;
            }
            for (size_t i = 0; i < a.elements.size() && i < a.frames.size(); ++i) {
                a.elements[i]->position = a.frames[i].origin;
                a.elements[i]->size = a.frames[i].size;
                a.elements[i]->resize();
            }
            break;
        case T::FontSize:
            e->fontSize = a.fontSize;
            e->resize();
            break;
        case T::Text:
            e->text = std::string(a.text);
            e->createLabelsAndDividers();
            e->resize();
            break;
        case T::Layer:
            // The recorded indexes are absolute, so undo and redo do the same here; the direction
            // lies in whether the "before" or the "after" entry is applied.
            if (page) replace(*page, a);
            break;
        case T::Create:
        case T::Delete:
            if (!page) break;
            // True for undoing a creation and for redoing a deletion, the two cases in which the
            // elements leave the page.
            if ((a.actionType == T::Create) == undo) {
                takeOff(mainViewController, *page, a);
            } else {
                putBack(mainViewController, *page, a);
            }
            break;
        case T::Rotate:
            // Flips the present flag instead of writing a stored one, so the same entry works for
            // undo and redo as long as the entries are replayed in order.
            e->isRotated = !e->isRotated;
            e->doRotate();
            e->resize();
            break;
        case T::Lock:
            e->isLocked = !e->isLocked;
            e->resize();
            e->setResizeFrameDisplay();
            break;
        case T::OnOff:
            e->isOn = !e->isOn;
            e->doOnOff();
            e->resize();
            break;
        case T::Group:
        case T::Ungroup: {
            auto group = std::dynamic_pointer_cast<GroupedElement>(e);
            if (!group || !page) break;
            // Undoing a grouping and redoing an ungrouping both dissolve the group; the other two
            // cases fill it again from the members listed after it.
            if ((a.actionType == T::Group) == undo) {
                ungroup(mainViewController, group);
            } else {
                regroup(mainViewController, *page, group,
                        ElementList(a.elements.begin() + 1, a.elements.end()));
            }
            break;
        }
        case T::ActiveIndex:
            // doActiveIndex() runs while activeTabIndex still holds the old value; keep this
            // order.
            e->doActiveIndex(a.activeIndex);
            e->activeTabIndex = a.activeIndex;
            e->resize();
            break;
        case T::Thickness:
            e->thickness = static_cast<float>(a.thickness);
            e->resize();
            break;
        case T::Color:
            if (a.section == 0) e->textColor = a.color;
            if (a.section == 1) e->bgColor = a.color;
            if (a.section == 2) e->borderColor = a.color;
            e->resize();
            break;
    }
    // The elements may have changed size, place or lock, so the resize frames of those still
    // selected are brought up to date.
    for (const auto& touched : a.elements) {
        if (touched->isSelected) touched->setResizeFrameDisplay();
    }
}

}  // namespace wm
