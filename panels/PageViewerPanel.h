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

  private:
    void slideTo(float x);
};

}  // namespace wm
