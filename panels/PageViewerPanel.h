#pragma once
// The page strip at the left edge of the page editor. So far the panel alone, with its themed
// background, its add-page button and its empty scroll view, at its frames: built hidden, then
// slid open, collapsed or hidden. The page thumbnails are not built yet.

#include <memory>

#include "model/Project.h"

namespace ui {
class Button;
class ImageView;
class ScrollView;
class View;
}  // namespace ui

namespace wm {

class ElementHost;

class PageViewerPanel {
  public:
    // Builds the panel hidden at (-170, 44, 170, 960).
    PageViewerPanel();

    ElementHost* mainViewController = nullptr;  // outlives the strip
    std::shared_ptr<ui::View> pageViewerView;
    std::shared_ptr<ui::ScrollView> pageScrollView;
    std::shared_ptr<ui::Button> addPageButton;
    std::shared_ptr<ui::ImageView> bgImgView;
    std::shared_ptr<ui::ImageView> selectedPageImgView;
    bool isShowing = false;
    std::weak_ptr<Project> project;

    // The theme's portrait background and add-page picture.
    void setupImages();
    void setupPageViewer(const ProjectPtr& project);
    void updatePageButtonImages();
    // The thumbnail of the page at this 0-based index; nothing when the project has no pages.
    void updatePageButtonImageAtIndex(int index);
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
    void slideTo(float x);
};

}  // namespace wm
