#pragma once
// Undo and redo of the edits on the page being edited: a list of entries, newest first, at most
// 99, in memory only. A value edit is recorded before and after the change, a toggle once after
// it, a creation once after, a deletion once before. Undo and redo re-apply snapshots, invert
// toggles and reverse commands; they never save. One press is one edit: the two entries of a
// value edit are undone (with the values before it) and redone (with those after it) together.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/HistoryAction.h"

namespace wm {

class Element;
class ElementHost;
class GroupedElement;
class Page;

class HistoryManager {
  public:
    static constexpr std::size_t kMaxEntries = 99;

    std::vector<std::shared_ptr<HistoryAction>> actionHistory;  // newest at 0
    int historyIndex = 0;  // entries currently undone; the next undo applies this one
    // The editor whose current page and selection undo and redo work on; none outside an editor.
    ElementHost* mainViewController = nullptr;
    // Told when undo or redo becomes possible or impossible; a side left empty did not change.
    std::function<void(std::optional<bool> canUndo, std::optional<bool> canRedo)> onButtonsChange;

    using ElementList = std::vector<std::shared_ptr<Element>>;
    using ElementRef = const std::shared_ptr<Element>&;

    // The second arguments name the new value and are not read, except withLock (below).
    void logMoveAction(const ElementList& elements);
    void logFontSizeAction(ElementRef element, float withFontSize);
    void logTextAction(ElementRef element, const std::string& withText);
    void logLayerAction(const ElementList& elements);
    void logCreateAction(const ElementList& elements);
    void logDeleteAction(const ElementList& elements);
    void logRotateAction(ElementRef element, bool withRotate);
    // withLock is the flag the element had before the lock command: an element the command did
    // not change records nothing, so undoing a mixed selection never unlocks a locked one.
    void logLockAction(ElementRef element, bool withLock);
    void logGroupAction(const std::shared_ptr<GroupedElement>& group);
    void logUngroupAction(const std::shared_ptr<GroupedElement>& group);
    void logActiveIndexAction(ElementRef element, std::int32_t withActiveIndex);
    void logOnOffAction(ElementRef element, bool withOnOff);
    void logThicknessAction(ElementRef element, std::int32_t withThickness);
    void logColorAction(ElementRef element, std::int32_t withColor, std::int32_t ofSection);

    void undoLastAction();
    void redoNextAction();
    void clearHistory();

  private:
    std::shared_ptr<HistoryAction> record(HistoryActionType type, const ElementList& elements,
                                          std::int32_t section = 0);
    void recordIndexes(HistoryActionType type, const ElementList& elements);
    void apply(const HistoryAction& action, bool undo);
    void setButtons(std::optional<bool> undoEnabled, std::optional<bool> redoEnabled);
};

}  // namespace wm
