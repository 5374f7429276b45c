#pragma once
// One undo entry: the elements it is about (held, so that a deleted element can come back as the
// very same object) and the values recorded for its kind.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/HistoryActionType.h"
#include "platform/base/Geometry.h"

namespace wm {

class Element;

class HistoryAction {
  public:
    HistoryActionType actionType = HistoryActionType::Move;
    // In the caller's order; for Group and Ungroup the group first, then its members.
    std::vector<std::shared_ptr<Element>> elements;
    std::string text;
    float fontSize = 0;
    std::vector<ui::Rect> frames;  // Move: position and size, one per element
    // Move of a group: the rectangles of every member inside it, down through nested groups.
    std::vector<std::pair<std::shared_ptr<Element>, ui::Rect>> memberFrames;
    // Layer, Create, Delete: each element's index in the page's element list (-1: not on it).
    std::vector<int> layers;
    bool isRotated = false;
    bool isLocked = false;
    bool isOn = false;
    std::int32_t activeIndex = 0;
    std::int32_t thickness = 0;
    std::int32_t color = 0;
    std::int32_t section = 0;  // Color: 0 text, 1 background, 2 border
    // The "after" of a value edit: it and every entry back to its "before", editSpan entries
    // older, are one step. An edit may log several kinds around one change (a move and a
    // thickness, say); their pairs nest, and the outermost pair makes the step.
    bool closesEdit = false;
    int editSpan = 0;
};

}  // namespace wm
