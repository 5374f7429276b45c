#pragma once
// The editor's modes: the start-up restore of the saved mode, the changes between the project
// view, the page editor and presentation (each a Start and a deferred Finish), the one guard that
// refuses a mode command or a project switch while another change is between its start and its
// finish, and the two loading things: the spinner and the dimming overlay.

#include <string>

namespace wm {

class WiremarkViewController;

class EditorModes {
  public:
    explicit EditorModes(WiremarkViewController& controller) : vc_(controller) {}

    // A mode change, a project switch or the start-up restore is between its Start and Finish.
    bool transitionInProgress = false;
    // The start-up restore has put the saved mode on screen.
    bool hasRestoredMode = false;
    // A received file is being imported: from the alert until the imported project has slid in.
    bool importInProgress = false;

    // What a person's mode commands, project switches, swipes and pinches ask.
    bool canStartTransition() const { return hasRestoredMode && !transitionInProgress && !importInProgress; }
    // What the import asks for the mode changes it makes itself.
    bool canStartImportTransition() const { return hasRestoredMode && !transitionInProgress; }
    void showLoadingIndicator(bool shown);
    void showLoadingScreen();
    void hideLoadingScreen();

    // The start-up restore: the saved mode slides in, a saved presentation as the page editor.
    void startingAnimation();
    void loadPageView();
    void loadProjectsView();

    // A tap on the project preview: the spinner, page view at once, the Start a moment later.
    void openPreviewInPageView();
    void transitionFromProjectToPageViewStart();
    void transitionFromProjectToPageViewFinish();

    // The page editor to the project view; the import calls it with forImport.
    void projectViewSelected(bool forImport = false);
    void transitionFromPageToProjectViewStart();
    void transitionFromPageToProjectViewFinish();

    void presentationModeButtonClick();
    void transitionFromPageToPresentationStart();
    void transitionFromPageToPresentationFinish();

    void transitionFromPresentationToPageViewStart(bool forImport = false);
    void transitionFromPresentationToPageViewFinish();

    // A change that holds the guard; its end takes up a file that waited for it.
    void beginTransition() { transitionInProgress = true; }
    void endTransition();

  private:
    void finishRestore();

    WiremarkViewController& vc_;
};

}  // namespace wm
