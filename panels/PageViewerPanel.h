#pragma once
// The page strip at the left edge of the page editor: a column of thumbnail buttons, one per page
// of the shown project, with a number label beside each and a paperclip on the current page's.
// It adds a page, switches to a tapped page, opens the current page's menu ("Duplicate",
// "Delete", "Canvas Size") and lets a lifted thumbnail be dragged to a new place; the commands
// themselves are the editor's, asked through its ElementHost. It is built hidden, then slid open,
// collapsed or hidden.
//
// Whenever no thumbnail is being dragged, pageButtons[i] shows pages[i], has tag i + 1 and stands
// in slot i; pageNumberLabels[i] stands in label slot i and reads i + 1.

#include <memory>
#include <vector>

#include "model/Project.h"
#include "panels/PageViewerView.h"
#include "platform/base/Geometry.h"

namespace ui {
class Button;
class ImageView;
class Label;
class ScrollView;
class ScrollViewDelegate;
}  // namespace ui

namespace wm {

class ElementHost;

class PageViewerPanel {
  public:
    // Builds the panel hidden at (-170, 44, 170, 960).
    PageViewerPanel();
    ~PageViewerPanel();
    PageViewerPanel(const PageViewerPanel&) = delete;
    PageViewerPanel& operator=(const PageViewerPanel&) = delete;

    ElementHost* mainViewController = nullptr;  // outlives the strip
    std::shared_ptr<PageViewerView> pageViewerView;
    std::shared_ptr<ui::ScrollView> pageScrollView;
    std::shared_ptr<ui::Button> addPageButton;
    std::shared_ptr<ui::ImageView> bgImgView;
    std::shared_ptr<ui::ImageView> selectedPageImgView;
    bool isShowing = false;
    std::vector<std::shared_ptr<ui::Button>> pageButtons;
    std::weak_ptr<Project> project;
    std::vector<std::shared_ptr<ui::Label>> pageNumberLabels;

    // Slots are 85 points apart: the thumbnail of tag t (1-based) and the label of index i.
    static ui::Rect buttonSlot(int tag) { return {35, 85.0f * static_cast<float>(tag) - 70, 102, 76}; }
    static ui::Rect labelSlot(int index) { return {109, 19 + 85.0f * static_cast<float>(index), 20, 14}; }

    // The theme's portrait background and add-page picture.
    void setupImages();
    // Binds the strip to the project and builds its thumbnails and labels afresh.
    void setupPageViewer(const ProjectPtr& project);
    void clearAllPageButtons();
    void createPageButtons();
    void createPageNumberLabels();
    // Each label to its slot, numbered from 1 in order.
    void updatePageNumberLabels();
    // The button and label of the project's last page, scrolled into view.
    void createNewPageButton();
    // Takes the thumbnail of the page at this 0-based index away; those below close up.
    void deletePageButton(int index);
    void removePageButton(const std::shared_ptr<ui::Button>& button);
    void updatePageButtonImages();
    // The thumbnail of the page at this 0-based index; nothing for an index with no page or button.
    void updatePageButtonImageAtIndex(int index);
    // The paperclip onto the current page's button; it stays where it is when there is none.
    void moveSelectedPageImage();
    // The paperclip's place for a button frame.
    static ui::Point paperclipOrigin(ui::Rect buttonFrame) {
        return {buttonFrame.origin.x + 4, buttonFrame.origin.y - 4};
    }

    // The add-page button, a thumbnail's release inside it, and its touch-down.
    void addPageClick();
    void switchPages(ui::Button& sender);
    void pageButtonDown();
    void doSwitchPagesStart(int pageIndex);
    // The page menu's commands (the menu is the panel view's).
    void duplicatePageMenuClick();
    void deletePageMenuClick();
    void canvasSizeMenuClick();

    void slideInViewer();
    void slideOutViewer();
    void hideViewer();

    // Where the strip stands: open, closed to a sliver, and gone off the left edge.
    static constexpr float kOpenX = -24;
    static constexpr float kClosedX = -146;
    static constexpr float kHiddenX = -170;
    // The strip's own frames and the theme's background for an orientation; its place stays.
    void layoutForOrientation(bool portrait);
    // Full height for the orientation at x.
    void placeAt(float x, bool portrait);
    // Open or closed as it was, full height for the orientation.
    void placeForOrientation(bool portrait) { placeAt(isShowing ? kOpenX : kClosedX, portrait); }
    // Before the start-up restore slides it in.
    void placeOffScreen();

  private:
    class ScrollDelegate;

    std::shared_ptr<ui::Button> makePageButton(int tag, const PagePtr& page);
    std::shared_ptr<ui::Label> makePageNumberLabel(int index);
    void setContentHeightForPages(std::size_t count);
    int currentPageIndex() const;
    void slideTo(float x);

    std::shared_ptr<ScrollDelegate> scrollDelegate_;
    // Button actions and deferred calls reach the panel only while it lives.
    std::shared_ptr<PageViewerPanel*> self_ = std::make_shared<PageViewerPanel*>(this);
};

}  // namespace wm
