#include "panels/PageViewerPanel.h"

#include "model/ElementHost.h"
#include "model/StateManager.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/ScrollView.h"
#include "platform/views/View.h"

namespace wm {

namespace {

constexpr double kSlideSeconds = 0.25;

}  // namespace

PageViewerPanel::PageViewerPanel()
    : pageViewerView(std::make_shared<ui::View>(ui::Rect{-170, 44, 170, 960})),
      pageScrollView(std::make_shared<ui::ScrollView>(ui::Rect{0, 70, 140, 860})),
      addPageButton(std::make_shared<ui::Button>(ui::Rect{30, 15, 109, 43})),
      bgImgView(std::make_shared<ui::ImageView>(ui::Rect{0, 0, 170, 960})),
      selectedPageImgView(std::make_shared<ui::ImageView>(ui::Image::named("obj_paperclip.png"))) {
    pageViewerView->setBackgroundColor(ui::Color::clear());
    pageScrollView->setBackgroundColor(ui::Color::clear());
    pageViewerView->addSubview(bgImgView);
    pageViewerView->addSubview(addPageButton);
    pageViewerView->addSubview(pageScrollView);
    selectedPageImgView->setFrame({39, 11, 20, 29});
    pageScrollView->addSubview(selectedPageImgView);
}

void PageViewerPanel::setupImages() {
    if (!mainViewController || !mainViewController->state()) return;
    const StateManager& state = *mainViewController->state();
    bgImgView->setImage(ui::Image::named(state.themed(state.pagePanelPortraitFilenames)));
    addPageButton->setImage(ui::Image::named(state.themed(state.newPageButtonFilenames)));
}

void PageViewerPanel::setupPageViewer(const ProjectPtr& shown) { project = shown; }

void PageViewerPanel::updatePageButtonImages() {}

// The strip shows no thumbnails yet; the page's own thumbnail is already fresh.
void PageViewerPanel::updatePageButtonImageAtIndex(int index) { (void)index; }

void PageViewerPanel::slideTo(float x) {
    auto view = pageViewerView;
    ui::View::animate(kSlideSeconds, 0,
                      ui::AnimationOptionBeginFromCurrentState | ui::AnimationOptionCurveEaseInOut, [&] {
                          ui::Rect f = view->frame();
                          f.origin.x = x;
                          view->setFrame(f);
                      });
}

void PageViewerPanel::slideInViewer() {
    isShowing = true;
    slideTo(kOpenX);
}

void PageViewerPanel::slideOutViewer() {
    isShowing = false;
    slideTo(kClosedX);
}

void PageViewerPanel::hideViewer() { slideTo(kHiddenX); }

namespace {

float stripHeight(bool portrait) { return portrait ? 960 : 704; }

}  // namespace

void PageViewerPanel::layoutForOrientation(bool portrait) {
    pageScrollView->setFrame({0, 70, 140, portrait ? 860.0f : 604.0f});
    if (const StateManager* state = mainViewController ? mainViewController->state() : nullptr) {
        bgImgView->setImage(ui::Image::named(state->themed(portrait ? state->pagePanelPortraitFilenames
                                                                    : state->pagePanelLandscapeFilenames)));
    }
    bgImgView->setFrame({0, 0, 170, stripHeight(portrait)});
}

void PageViewerPanel::placeAt(float x, bool portrait) {
    pageViewerView->setFrame({x, 44, 170, stripHeight(portrait)});
}

void PageViewerPanel::placeOffScreen() { pageViewerView->setFrame({-400, 44, 170, 960}); }

}  // namespace wm
