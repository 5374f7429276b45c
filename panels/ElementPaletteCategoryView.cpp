/*
 * Builds one category of the palette and rearranges the whole accordion when its header is
 * clicked. The palette link has to be set before setupViewForCategory, since the images and the
 * editor are reached through it. Setup creates the scroll view and fills it with buttons but does
 * not attach it; displayControls and hideControls put it in and take it out. A header click works
 * on the list of categories shared through the palette, closing them, opening its own and
 * animating their frames.
 */
#include "panels/ElementPaletteCategoryView.h"

#include "model/ElementHost.h"
#include "model/StateManager.h"
#include "panels/ElementPalette.h"
#include "panels/ElementPaletteButton.h"
#include "panels/PaletteTable.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/ScrollView.h"

namespace wm {

namespace {

constexpr float kHeaderHeight = 35;
constexpr float kBandHeight = 33;
constexpr float kTop = 13;
constexpr float kButtonX = 10;
constexpr float kColumnWidth = 96;

// Null when the palette or its controller is not linked yet; themedImage then gives no image
// instead of failing.
const StateManager* themeState(const ElementPalette* palette) {
    if (!palette || !palette->mainViewController) return nullptr;
    return palette->mainViewController->state();
}

// The pointer to member selects which file name table of the state is used, so the pane and the
// headers share one lookup.
ui::ImagePtr themedImage(const ElementPalette* palette, const std::vector<std::string> StateManager::*table) {
    const StateManager* state = themeState(palette);
    return state ? ui::Image::named(state->themed(state->*table)) : nullptr;
}

}  // namespace

ElementPaletteCategoryView::ElementPaletteCategoryView(ui::Rect frame) : ui::View(frame) {
    setBackgroundColor(ui::Color::clear());
    // A collapsed category is only 33 high while its background and header are taller, so clipping
    // keeps them from showing over the next band.
    setClipsToBounds(true);
}

void ElementPaletteCategoryView::setupViewForCategory(PaletteCategory category) {
    // Building twice starts over.
    for (const auto& v : {std::static_pointer_cast<ui::View>(backgroundImage),
                          std::static_pointer_cast<ui::View>(categoryHeader),
                          std::static_pointer_cast<ui::View>(categoryScrollView)}) {
        if (v) v->removeFromSuperview();
    }
    // Only this flag is set here: All starts as the open category, but its column still has to be
    // attached through displayControls.
    isShowing = category == PaletteCategory::All;
    const ui::Size own = frame().size;

    backgroundImage = std::make_shared<ui::ImageView>(ui::Rect{0, 0, own.width, own.height});
    backgroundImage->setImage(themedImage(palette, &StateManager::elementPalPaneFilenames));
    backgroundImage->setClipsToBounds(true);
    insertSubview(backgroundImage, 0);

    // The palette registers its categories only after all are set up, so none counts here.
    const std::size_t registered = palette ? palette->categoryViews.size() : 0;
    // With a height of 600 and nothing registered the column is 574 high. Built again with four
    // categories registered, it would be 600 - 140 - 26 = 434. It must exist before the switch
    // below, because fillPalette adds the buttons to it.
    categoryScrollView = std::make_shared<ui::ScrollView>(ui::Rect{
        0, kHeaderHeight, kColumnWidth, own.height - kHeaderHeight * static_cast<float>(registered) - 26});
    categoryScrollView->setBackgroundColor(ui::Color::clear());
    // A provisional height, replaced by fillPalette as soon as the category has at least one
    // button.
    categoryScrollView->setContentSize({kColumnWidth, 1980});
    categoryScrollView->scrollEnabled = true;
    categoryScrollView->showsVerticalScrollIndicator = true;
    categoryScrollView->exclusiveTouch = false;

    // Starts with the table for All, which is why that case sets none.
    const std::vector<std::string> StateManager::*headerTable = &StateManager::allPalButtonFilenames;
    switch (category) {
        case PaletteCategory::All:
            createAllPalette();
            break;
        case PaletteCategory::Web:
            createWebPalette();
            headerTable = &StateManager::webPalButtonFilenames;
            break;
        case PaletteCategory::IOS:
            createIOSPalette();
            headerTable = &StateManager::iPhonePalButtonFilenames;
            break;
        case PaletteCategory::Markup:
            createMarkupPalette();
            headerTable = &StateManager::markupPalButtonFilenames;
            break;
    }

    categoryHeader =
        std::make_shared<ui::Button>(ui::Rect{0, 0, own.width, kHeaderHeight}, ui::ButtonType::Custom);
    categoryHeader->setImage(themedImage(palette, headerTable));
    // categoryHeaderClick uses this number as an index into the palette's categoryViews, so the
    // views must be registered in the order of the toInt values.
    categoryHeader->tag = toInt(category);
    categoryHeader->addTarget(
        this, [this](ui::Control&, const ui::Event*) { categoryHeaderClick(); },
        ui::ControlEventTouchUpInside);
    insertSubviewAbove(categoryHeader, backgroundImage.get());
}

void ElementPaletteCategoryView::fillPalette(PaletteCategory category) {
    for (const auto& b : buttons()) {
        // A ghost hangs in the root view or the page view, not in its button, so removing the
        // button alone would leave it on screen. buttons() returns a separate list, which lets the
        // loop remove subviews while it runs.
        b->resetTouch();
        b->removeFromSuperview();
    }
    ElementHost* editor = palette ? palette->mainViewController : nullptr;
    std::vector<ElementKind> kinds;
    std::vector<float> heights;
    std::vector<std::shared_ptr<ElementPaletteButton>> made;
    for (ElementKind kind : paletteCategoryKinds(category)) {
        const ElementRow& row = elementRow(kind);
        if (!row.make) continue;  // the class is not built yet
        // Templates belong to no page: every copy gets the page that is current when it is made.
        ElementPtr element = row.make();
        if (!element) continue;
        // Set before the button is made, because the button's constructor already builds the
        // template's views.
        element->mainViewController = editor;
        auto button = std::make_shared<ElementPaletteButton>(element);
        const ui::Size size = element->getButtonSize();
        // Replaces the constructor's 80 by 80 picture frame with the element's own size; the name
        // then has to be placed again.
        button->buttonView->setFrame({0, 0, size.width, size.height});
        button->placeNameLabel();
        button->mainViewController = editor;
        // The three lists grow together and skipped kinds enter none of them, so index i means the
        // same button in each and in layout.ys.
        kinds.push_back(kind);
        heights.push_back(size.height);
        made.push_back(button);
    }
    const PaletteColumnLayout layout = layoutPaletteColumn(kinds, heights);
    for (std::size_t i = 0; i < made.size(); ++i) {
        const ui::Size size = made[i]->theElement->getButtonSize();
        made[i]->setFrame({kButtonX, layout.ys[i], size.width, size.height});
        categoryScrollView->addSubview(made[i]);
    }
    if (!made.empty()) categoryScrollView->setContentSize({kColumnWidth, layout.contentHeight});
}

std::vector<std::shared_ptr<ElementPaletteButton>> ElementPaletteCategoryView::buttons() const {
    std::vector<std::shared_ptr<ElementPaletteButton>> list;
    if (!categoryScrollView) return list;
    for (const auto& v : categoryScrollView->subviews()) {
        // The cast passes over subviews of the scroll view that are not palette buttons.
        if (auto b = std::dynamic_pointer_cast<ElementPaletteButton>(v)) list.push_back(b);
    }
    return list;
}

void ElementPaletteCategoryView::displayControls() {
    if (categoryScrollView) addSubview(categoryScrollView);
}

void ElementPaletteCategoryView::hideControls() {
    // The member still holds the scroll view, so its buttons survive and displayControls can
    // attach it again without a rebuild.
    if (categoryScrollView) categoryScrollView->removeFromSuperview();
}

void ElementPaletteCategoryView::categoryHeaderClick() {
    if (!palette) return;
    // Closes this category too, which makes a click on the open one simply open it again.
    for (const auto& category : palette->categoryViews) {
        category->isShowing = false;
        category->hideControls();
    }
    isShowing = true;
    displayControls();

    const float H = palette->panelHeight();
    const int tag = categoryHeader ? categoryHeader->tag : 0;
    const auto& categories = palette->categoryViews;
    const int n = static_cast<int>(categories.size());
    ui::View::animate(
        0.25, 0, ui::AnimationOptionBeginFromCurrentState | ui::AnimationOptionCurveEaseInOut, [&] {
            for (int i = 0; i < n; ++i) {
                const ui::Rect f = categories[static_cast<std::size_t>(i)]->frame();
                // Categories up to the clicked one stack down from the top and the rest stack up
                // from the bottom. With H = 700, four categories and tag 1, the tops are 13, 46,
                // 621 and 654. The open one ends at 46 + 575 = 621, where the next band begins:
                // 125 is two margins of 13 plus three bands of 33, so the fit holds for four
                // categories.
                if (i <= tag) {
                    categories[static_cast<std::size_t>(i)]->setFrame(
                        {f.origin.x, kTop + kBandHeight * static_cast<float>(i), f.size.width, H - 125});
                } else {
                    categories[static_cast<std::size_t>(i)]->setFrame(
                        {f.origin.x, H - kTop - kBandHeight * static_cast<float>(n - i), f.size.width,
                         kBandHeight});
                }
            }
        });
}

}  // namespace wm
