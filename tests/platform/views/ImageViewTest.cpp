/*
 * Tests the rectangle contentRect gives for a content mode, and which image an ImageView hands to
 * its layer as its images and highlighted state change.
 */
#include <gtest/gtest.h>

#include "platform/views/ImageView.h"

using ui::ContentMode;
using ui::Rect;

TEST(ContentMode, PlacesContentInTheBounds) {
    // 40 x 20 content in (10, 10, 100, 50) bounds.
    struct Case {
        ContentMode mode;
        Rect expected;
    } cases[] = {
        {ContentMode::ScaleToFill, {10, 10, 100, 50}}, {ContentMode::ScaleAspectFit, {10, 10, 100, 50}},
        {ContentMode::Center, {40, 25, 40, 20}},       {ContentMode::TopLeft, {10, 10, 40, 20}},
        {ContentMode::Top, {40, 10, 40, 20}},          {ContentMode::BottomRight, {70, 40, 40, 20}},
        {ContentMode::Left, {10, 25, 40, 20}},
    };
    // The spare room is 100 - 40 = 60 across and 50 - 20 = 30 down, so Center starts at 10 + 30 =
    // 40 and 10 + 15 = 25. Both ratios are 2.5, so the aspect fit fills these bounds exactly.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_EQ(ui::contentRect(c.mode, {10, 10, 100, 50}, {40, 20}), c.expected);
    }
    // Fit keeps all of it inside, fill covers the bounds; both keep the aspect ratio.
    EXPECT_EQ(ui::contentRect(ContentMode::ScaleAspectFit, {0, 0, 100, 100}, {40, 20}),
              (Rect{0, 25, 100, 50}));
    // The larger ratio, 100 / 20 = 5, gives 200 x 100, and centring that puts x at (100 - 200) / 2
    // = -50.
    EXPECT_EQ(ui::contentRect(ContentMode::ScaleAspectFill, {0, 0, 100, 100}, {40, 20}),
              (Rect{-50, 0, 200, 100}));
    // Content of no size has no usable ratio; it gives an empty rect at the bounds' centre.
    EXPECT_EQ(ui::contentRect(ContentMode::ScaleAspectFit, {0, 0, 100, 100}, {0, 0}), (Rect{50, 50, 0, 0}));
}

TEST(ImageView, ShowsTheHighlightedImageOnlyWhenHighlightedAndHasOne) {
    auto plain = ui::Image::filled({30, 10}, ui::Color::red());
    auto lit = ui::Image::filled({30, 10}, ui::Color::blue());
    auto view = std::make_shared<ui::ImageView>(plain);
    EXPECT_EQ(view->frame(), (Rect{0, 0, 30, 10}));
    EXPECT_EQ(view->layer()->contents(), plain);
    view->setHighlighted(true);
    EXPECT_EQ(view->displayedImage(), plain);
    // The view is already highlighted, so the layer must switch without another setHighlighted
    // call.
    view->setHighlightedImage(lit);
    EXPECT_EQ(view->layer()->contents(), lit);
    view->setHighlighted(false);
    EXPECT_EQ(view->layer()->contents(), plain);
    view->setImage(nullptr);
    EXPECT_EQ(view->layer()->contents(), nullptr);
    EXPECT_FALSE(view->userInteractionEnabled);
}
