#pragma once
// Grouping and ungrouping of the selected elements. So far only what start-up needs: the
// controller makes one and links it back (not counted: the controller owns the manager).

namespace wm {

class ElementHost;

class GroupingManager {
  public:
    ElementHost* mainViewController = nullptr;
};

}  // namespace wm
