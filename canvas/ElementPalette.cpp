/*
 * Builds the palette's panel off screen and moves it sideways between an open, a closed and a
 * hidden place. The controller's orientation picks the height and background once, at
 * construction, and the x of each slide when it starts.
 */
#include "canvas/ElementPalette.h"

#include "app/WiremarkViewController.h"
#include "model/StateManager.h"
#include "platform/views/ImageView.h"
#include "platform/views/View.h"

namespace wm {

namespace {

constexpr float kWidth = 124;
constexpr double kSlideSeconds = 0.25;

}  // namespace

ElementPalette::ElementPalette(WiremarkViewController* controller, const PagePtr& page)
    : mainViewController(controller) {
    (void)page;
    const float height = landscape() ? 704 : 960;
    ui::ImagePtr background;
    // Without a controller or its state manager the background image stays null.
    if (controller && controller->stateMgr) {
        const StateManager& state = *controller->stateMgr;
        background = ui::Image::named(state.themed(landscape() ? state.elementPalLandscapeFilenames
                                                               : state.elementPalPortraitFilenames));
    }
    paletteView = std::make_shared<ui::View>(ui::Rect{1500, 44, kWidth, height});
    paletteView->setBackgroundColor(ui::Color::clear());
    bgImgView = std::make_shared<ui::ImageView>(ui::Rect{0, 0, kWidth, height});
    bgImgView->setImage(background);
    paletteView->addSubview(bgImgView);
}

bool ElementPalette::landscape() const {
    if (!mainViewController) return true;
    const int o = mainViewController->interfaceOrientation;
    return o == 3 || o == 4;
}

void ElementPalette::slideTo(float landscapeX, float portraitX) {
    const float x = landscape() ? landscapeX : portraitX;
    auto view = paletteView;
    // The block holds x and view by reference, so it has to run before slideTo returns.
    ui::View::animate(kSlideSeconds, 0,
                      ui::AnimationOptionBeginFromCurrentState | ui::AnimationOptionCurveEaseInOut, [&] {
                          ui::Rect f = view->frame();
                          f.origin.x = x;
                          view->setFrame(f);
                      });
}

void ElementPalette::slideInPalette() {
    // 900 + 124 ends at 1024 and 644 + 124 at 768.
    slideTo(900, 644);
    isShowing = true;
}

void ElementPalette::slideOutPalette() {
    slideTo(997, 741);
    isShowing = false;
}

// Leaves isShowing as it was, unlike the two slides above.
void ElementPalette::hidePalette() { slideTo(1100, 1100); }

}  // namespace wm
