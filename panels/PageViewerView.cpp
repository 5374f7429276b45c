/*
 * Turns a finished touch on the strip's background into a slide in or out, and passes the page
 * menu's commands on to the panel. The canvas lock goes up when the touch begins and comes down,
 * along with the pinch and pan flags, when it ends or is cancelled.
 */
#include "panels/PageViewerView.h"

#include "model/ElementHost.h"
#include "panels/PageViewerPanel.h"

namespace wm {

namespace {

// These must equal the action strings that PageViewerPanel::switchPages puts in the menu.
constexpr const char* kDuplicate = "duplicatePageMenuClick:";
constexpr const char* kDelete = "deletePageMenuClick:";
constexpr const char* kCanvasSize = "canvasSizeMenuClick:";

}  // namespace

void PageViewerView::touchesBegan(const ui::TouchSet&, const ui::Event&) {
    if (panel && panel->mainViewController) panel->mainViewController->shouldKeepPageLocked = true;
}

void PageViewerView::touchesEnded(const ui::TouchSet&, const ui::Event&) {
    if (!panel) return;
    if (panel->isShowing) {
        panel->slideOutViewer();
    } else {
        panel->slideInViewer();
    }
    if (ElementHost* vc = panel->mainViewController) {
        vc->isPinchingPage = false;
        vc->isPanningPageView = false;
        vc->shouldKeepPageLocked = false;
    }
}

bool PageViewerView::canPerformAction(const std::string& action, const void*) const {
    return action == kDuplicate || action == kDelete || action == kCanvasSize;
}

bool PageViewerView::performAction(const std::string& action, const void* withSender) {
    if (!canPerformAction(action, withSender)) return false;
    // Keeps the view alive until the command returns, should it drop the last other reference.
    auto keep = shared_from_this();
    if (!panel) return true;
    if (action == kDuplicate) {
        panel->duplicatePageMenuClick();
    } else if (action == kDelete) {
        panel->deletePageMenuClick();
    } else {
        panel->canvasSizeMenuClick();
    }
    return true;
}

}  // namespace wm
