#pragma once
// Undo and redo of the open page's edits. So far only what start-up needs: the controller makes
// one and links it back; recording and replaying come with the undo history itself.

namespace wm {

class WiremarkViewController;

class HistoryManager {
  public:
    WiremarkViewController* mainViewController = nullptr;  // outlives the manager
};

}  // namespace wm
