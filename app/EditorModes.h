#pragma once
// The editor's modes: the start-up restore of the saved mode, the changes between the project
// view, the page editor and presentation, the one guard that refuses a mode command while another
// change is between its start and its finish, and the loading overlay with its spinner.

#include <string>

namespace wm {

class WiremarkViewController;

class EditorModes {
  public:
    explicit EditorModes(WiremarkViewController& controller) : vc_(controller) {}

    // A mode change (the start-up restore included) is between its Start and its Finish.
    bool transitionInProgress = false;
    // The start-up restore has put the saved mode on screen.
    bool hasRestoredMode = false;

    // Mode commands, swipes and pinches are refused while this is false.
    bool canStartTransition() const { return hasRestoredMode && !transitionInProgress; }
    void showLoadingIndicator(bool shown);

    // The start-up restore: the saved mode slides in, a saved presentation as the page editor.
    void startingAnimation();
    void loadPageView();
    void loadProjectsView();

    void projectViewSelected();
    void transitionFromPresentationToPageViewStart();

  private:
    void finishRestore();

    WiremarkViewController& vc_;
};

}  // namespace wm
