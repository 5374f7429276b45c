/*
 * Builds the sliding palette panel, moves it sideways and lays out its categories as an accordion.
 * The constructor takes height and background from the editor's orientation, fills the categories
 * and opens the first. After that the slide methods animate only the left edge, while the place
 * methods set the panel's frame at once. A change of orientation needs both placeForOrientation
 * for the panel and layoutForOrientation for what is inside it. The palette's isShowing selects
 * the open or closed place, and each category's own isShowing steers the accordion.
 */
#include "panels/ElementPalette.h"

#include "model/ElementHost.h"
#include "model/StateManager.h"
#include "panels/ElementPaletteButton.h"
#include "panels/ElementPaletteCategoryView.h"
#include "panels/ElementPaletteView.h"
#include "platform/views/ImageView.h"
#include "platform/views/ScrollView.h"

namespace wm {

namespace {

// The open places in the header depend on this width: 900 + 124 puts the right edge at 1024 in
// landscape, and 644 + 124 puts it at 768 in portrait. The closed places, 997 and 741, leave 27 of
// it in view.
constexpr float kWidth = 124;
constexpr double kSlideSeconds = 0.25;
constexpr float kCategoryX = 28;
constexpr float kCategoryWidth = 96;
constexpr float kBandHeight = 33;

}  // namespace

ElementPalette::ElementPalette(ElementHost* controller, const PagePtr& page)
    : mainViewController(controller) {
    (void)page;
    const float height = panelHeight();
    ui::ImagePtr background;
    if (controller && controller->state()) {
        const StateManager& state = *controller->state();
        background = ui::Image::named(state.themed(landscape() ? state.elementPalLandscapeFilenames
                                                               : state.elementPalPortraitFilenames));
    }
    // Starts to the right of even the hidden place at 1100, and stays there until a slide or place
    // call moves it.
    paletteView = std::make_shared<ElementPaletteView>(ui::Rect{1500, 44, kWidth, height});
    paletteView->setBackgroundColor(ui::Color::clear());
    paletteView->palette = this;
    bgImgView = std::make_shared<ui::ImageView>(ui::Rect{0, 0, kWidth, height});
    bgImgView->setImage(background);
    paletteView->addSubview(bgImgView);

    // The first band is at the top and the others are stacked at the bottom, 33 apart. At height
    // 704 they stand at 592, 625 and 658, and the last ends at 691, which leaves the same margin
    // of 13 as at the top.
    const float ys[kPaletteCategoryCount] = {13, height - 112, height - 79, height - 46};
    std::vector<std::shared_ptr<ElementPaletteCategoryView>> made;
    for (int i = 0; i < kPaletteCategoryCount; ++i) {
        auto category = std::make_shared<ElementPaletteCategoryView>(
            ui::Rect{kCategoryX, ys[i], kCategoryWidth, height - 125});
        category->palette = this;
        made.push_back(category);
    }
    for (int i = 0; i < kPaletteCategoryCount; ++i)
        made[static_cast<std::size_t>(i)]->setupViewForCategory(paletteCategoryFromInt(i));
    // Kept in enum order, because category() uses the enum value as the index. The list is empty
    // until here, so category() gives null during the setup above.
    for (const auto& category : made) {
        categoryViews.push_back(category);
        paletteView->addSubview(category);
    }

    categoryViews.front()->displayControls();
    // The others were set up at full height and are cut to their header bands only now.
    for (std::size_t i = 1; i < categoryViews.size(); ++i) {
        ui::Rect f = categoryViews[i]->frame();
        f.size.height = kBandHeight;
        categoryViews[i]->setFrame(f);
    }
}

ElementPalette::~ElementPalette() {
    // The views are shared and may outlive the palette, so their pointers back to it are cleared.
    // The buttons' touches are ended first, while those pointers still hold.
    for (const auto& category : categoryViews) {
        for (const auto& button : category->buttons()) button->resetTouch();
        category->palette = nullptr;
    }
    if (paletteView) paletteView->palette = nullptr;
}

ElementPaletteCategoryView* ElementPalette::category(PaletteCategory c) const {
    // A negative value turns into a huge index and fails the range check, giving null.
    const auto i = static_cast<std::size_t>(toInt(c));
    return i < categoryViews.size() ? categoryViews[i].get() : nullptr;
}

bool ElementPalette::landscape() const {
    if (!mainViewController) return true;
    return mainViewController->isLandscape();
}

float ElementPalette::panelHeight() const { return landscape() ? 704 : 960; }

void ElementPalette::slideTo(Place place) {
    const float x = place.x(!landscape());
    auto view = paletteView;
    // Beginning from the current state lets a slide that interrupts another carry on from where
    // the panel is, without a jump.
    ui::View::animate(kSlideSeconds, 0,
                      ui::AnimationOptionBeginFromCurrentState | ui::AnimationOptionCurveEaseInOut, [&] {
                          ui::Rect f = view->frame();
                          f.origin.x = x;
                          view->setFrame(f);
                      });
}

void ElementPalette::slideInPalette() {
    slideTo(kOpen);
    isShowing = true;
}

void ElementPalette::slideOutPalette() {
    slideTo(kClosed);
    isShowing = false;
}

// Leaves isShowing alone, so a later placeForOrientation brings the panel back open or closed as
// it was before hiding.
void ElementPalette::hidePalette() { slideTo(kHidden); }

void ElementPalette::layoutForOrientation(bool portrait) {
    const float width = paletteView->frame().size.width;
    if (const StateManager* state = mainViewController ? mainViewController->state() : nullptr) {
        bgImgView->setImage(ui::Image::named(state->themed(portrait ? state->elementPalPortraitFilenames
                                                                    : state->elementPalLandscapeFilenames)));
    }
    bgImgView->setFrame({0, 0, width, portrait ? 960.0f : 704.0f});
    layoutCategories(portrait ? 960.0f : 704.0f);
}

// The accordion for a panel of height H: every category up to the open one stands at its band
// and runs to the bottom; those after it are collapsed to their bands at the bottom.
void ElementPalette::layoutCategories(float H) {
    const int n = static_cast<int>(categoryViews.size());
    bool afterOpen = false;
    for (int i = 0; i < n; ++i) {
        ElementPaletteCategoryView* category = categoryViews[static_cast<std::size_t>(i)].get();
        if (!category) continue;
        const float step = 33 * static_cast<float>(i);
        // At H 704 with four categories the list is 704 - 26 - 140 = 538 high and ends 573 below
        // the category's top. Whichever category is open, the next band begins at 579, so the list
        // stays clear of it.
        if (category->categoryScrollView)
            category->categoryScrollView->setFrame({0, 35, 96, H - 26 - 35 * static_cast<float>(n)});
        if (category->backgroundImage) {
            ui::Rect pane = category->backgroundImage->frame();
            pane.size.height = H - 26 - step;
            category->backgroundImage->setFrame(pane);
        }
        const ui::Rect f = category->frame();
        // With H 704 and category 1 open, categories 0 and 1 stand at 13 and 46, both reaching
        // down to 691, and categories 2 and 3 are bands at 625 and 658.
        if (afterOpen) {
            category->setFrame({f.origin.x, H - 13 - 33 * static_cast<float>(n - i), f.size.width, 33});
        } else {
            category->setFrame({f.origin.x, 13 + step, f.size.width, H - 26 - step});
        }
        // Set only after this category is placed; set earlier, the open category would itself be
        // collapsed. If none is open, none is collapsed.
        if (category->isShowing) afterOpen = true;
    }
}

void ElementPalette::placeForOrientation(bool portrait) {
    const ui::Rect f = paletteView->frame();
    // Goes by the portrait argument, not the editor's own orientation, so the caller decides which
    // layout applies.
    const float x = (isShowing ? kOpen : kClosed).x(portrait);
    paletteView->setFrame({x, 44, f.size.width, portrait ? 960.0f : 704.0f});
}

void ElementPalette::placeOffScreen() {
    const ui::Rect f = paletteView->frame();
    paletteView->setFrame({1400, 44, f.size.width, 960});
}

}  // namespace wm
