#pragma once
// What the document and the page's views know of the editor that shows them: its managers, the
// selection and the flags a touch on the canvas sets, its root view, the commands the canvas
// sends up and the notices it gives. The main view controller implements it; nothing below the
// editor shell reaches the controller itself.

#include <memory>
#include <vector>

#include "model/AppViewState.h"
#include "model/TouchIdSet.h"
#include "platform/base/Geometry.h"
#include "platform/views/Touch.h"

namespace ui {
class Button;
class Event;
class ImageView;
class PopoverController;
class View;
class ViewController;
}  // namespace ui

namespace wm {

class AlignmentGuideManager;
class DataManager;
class Element;
class ElementPropertiesViewController;
class GroupingManager;
class HistoryManager;
class Page;
class PageView;
class PositionReadout;
class StateManager;

class ElementHost {
  public:
    virtual ~ElementHost() = default;

    // The selection in the order it was made, the touches on the canvas and what they are doing.
    std::vector<std::shared_ptr<Element>> selectedElements;
    TouchIdSet currentTouches;
    bool isPanningPageView = false;
    bool isPinchingPage = false;
    bool isSwipingProject = false;
    bool shouldKeepPageLocked = false;
    // A page-strip thumbnail has been lifted by a long press and follows the finger.
    bool isDraggingPageButton = false;
    // The two-finger selection box: on the root view only while it is shown.
    std::shared_ptr<ui::ImageView> selectionBox;

    // Managers; each may be missing while the editor is being built or torn down.
    virtual HistoryManager* history() const = 0;
    virtual StateManager* state() const = 0;
    virtual DataManager* data() const = 0;
    virtual AlignmentGuideManager* guides() const = 0;
    virtual PositionReadout* readout() const = 0;
    virtual GroupingManager* grouping() const = 0;
    // The properties popover's controller, which also deletes the selection.
    virtual ElementPropertiesViewController* properties() const = 0;
    // The editor's root view while it is loaded: the space of touches, guides and the read-out.
    virtual ui::View* rootView() const = 0;
    virtual bool isLandscape() const = 0;

    // pages[currentPage] of the open project, looked up afresh; none when anything is missing.
    std::shared_ptr<Page> currentPage() const;
    PageView* currentPageView() const;
    // The project view while there is no state.
    AppViewState mode() const;
    int currentProjectPageCount() const;

    // Touches on the canvas that no element or page view keeps.
    virtual void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) = 0;
    virtual void touchesMoved(const ui::TouchSet& touches, const ui::Event& event) = 0;
    virtual void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) = 0;

    // Commands of the canvas.
    virtual void unselectAllControls() = 0;
    virtual void doMultiSelectControls() = 0;
    virtual void showPropertiesPopover() = 0;
    virtual void switchToPageStart(int pageIndex) = 0;
    // The clipboard: the selection's elements themselves go to it; a paste puts copies of them
    // on the current page, selected.
    virtual void cutButtonClicked() = 0;
    virtual void copyButtonClicked() = 0;
    virtual void pasteButtonClicked() = 0;
    // The export menus (the tools panel's export buttons).
    virtual void exportPageButtonClicked() = 0;
    virtual void exportProjectButtonClicked() = 0;
    // Lays the current page's view out at its stored position and zoom.
    virtual void adjustCanvasPosition() = 0;
    // What follows a creation on the current page (a palette drop, a paste).
    virtual void runChangePipeline(const std::shared_ptr<Page>& page) = 0;

    // An element joined the selection (it is already marked selected) or left selected mode.
    virtual void elementDidEnterSelectedMode(const std::shared_ptr<Element>& element) = 0;
    virtual void elementDidExitSelectedMode(Element& element) = 0;
    // The selected elements were deleted from the current page; the selection is already empty.
    virtual void selectionDeleted() = 0;
    // The current page's picture changed outside the change pipeline.
    virtual void currentPageThumbnailChanged() = 0;

    // The page commands the strip, its page menu and the tools panel share.
    // A new page at the end, made current; refused with an alert at the page limit.
    virtual void addPage() = 0;
    // Saves, then slides the current page out and the page at this 0-based index in.
    virtual void doSwitchPagesStart(int pageIndex) = 0;
    // A copy of the current page at the end, made current; refused at the page limit.
    virtual void duplicateCurrentPage() = 0;
    // Asks before deleting the current page.
    virtual void deletePageButtonClick() = 0;
    // The tools panel's other commands: the theme sheet, the tutorials and quick-help screens and
    // the newsletter sign-up.
    virtual void themeButtonClicked() = 0;
    virtual void tutorialsButtonClicked() = 0;
    virtual void helpButtonClicked() = 0;
    virtual void showSplashScreen() = 0;
    // The canvas-size panel in the shared popover, pointing left at rect of inView.
    virtual void presentCanvasSizePanel(ui::Rect rect, ui::View* inView) = 0;
    // Reordering by dragging a thumbnail: down, each drag step inside it, and its release.
    virtual void pageButtonTouchDown(ui::Button& button) = 0;
    virtual void pageButtonDragInside(ui::Button& button, const ui::Event& event) = 0;
    virtual void pageButtonTouchUp(ui::Button& button) = 0;

    // The popover the properties and the choosers share; presented from the Info item.
    virtual ui::PopoverController* sharedPopover() const = 0;
    virtual void presentInSharedPopover(const std::shared_ptr<ui::ViewController>& content,
                                        ui::Size size) = 0;
};

// The same lookups for a link that may be empty.
std::shared_ptr<Page> currentPage(const ElementHost* host);
PageView* currentPageView(const ElementHost* host);

}  // namespace wm
