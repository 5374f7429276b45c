#pragma once
// The page commands of the editor, shared by the page strip, its page menu and the tools panel:
// add, switch, duplicate and delete pages, and reorder them by dragging a strip thumbnail, with
// the page links renumbered to follow. A project holds at most Project::kMaximumPages pages and
// never fewer than one.

#include <memory>

#include "model/Page.h"
#include "platform/base/Geometry.h"

namespace ui {
class Button;
class Event;
class View;
}  // namespace ui

namespace wm {

class WiremarkViewController;

class PageCommands {
  public:
    explicit PageCommands(WiremarkViewController& controller) : vc_(controller) {}

    // The add-page button: a new default page at the end, made current; the strip collapses.
    void addPageClick();
    // Saves (after refreshing the old page's thumbnail), then slides the current page out and
    // the page at pageIndex in; the old page's view goes 0.25 s later. An index with no page does
    // nothing.
    void doSwitchPagesStart(int pageIndex);
    void doSwitchPagesFinish(const PagePtr& page);
    void removeLastPageView(const PagePtr& page);
    // The page menu's "Duplicate": a copy of the current page at the end, made current.
    void duplicatePageMenuClick();
    void duplicatePage();
    // Asks "Delete this Page?"; only an explicit "Delete" deletes, and only if the same project
    // and page are still current.
    void deletePageButtonClick();
    // The one deletion of the current page: the following page takes its place, or the previous
    // one when it was the last, or a new blank page when it was the only one.
    void deleteCurrentPage();
    // The canvas-size panel in the shared popover, its arrow pointing left at rect of inView.
    void presentCanvasSizePanel(ui::Rect rect, ui::View* inView);

    // Reordering by drag: the touch-down notes the thumbnail, a drag step after the long press
    // has lifted it moves it and swaps it past a neighbour, and the release (or a cancel) drops
    // it into its slot and renumbers the page links.
    void pageButtonTouchDown(ui::Button& button);
    void pageButtonDragInside(ui::Button& button, const ui::Event& event);
    void pageButtonTouchUp(ui::Button& button);

  private:
    void swapWithNeighbour(ui::Button& button, int step);

    WiremarkViewController& vc_;
};

}  // namespace wm
