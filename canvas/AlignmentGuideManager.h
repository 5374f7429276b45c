#pragma once
// The alignment guides shown while elements move. So far only what start-up needs: the
// controller makes one, links it back and asks it to put its guides on the controller's view.

namespace wm {

class WiremarkViewController;

class AlignmentGuideManager {
  public:
    WiremarkViewController* mainViewController = nullptr;

    // Sent once, after mainViewController is set. The guides themselves are not built yet.
    void addGuidelinesToView() {}
};

}  // namespace wm
