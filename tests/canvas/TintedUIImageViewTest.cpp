/*
 * Checks the colour overlay of an image view by drawing it off screen and reading single pixels.
 * The fixture puts a blue picture on a white stage; the tests then set, remove or restore the
 * colour, or change the view's geometry, and look for red at chosen points. The stage is drawn
 * anew for every pixel read, so each check sees the state at that moment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "canvas/TintedUIImageView.h"
#include "model/PageRendering.h"
#include "platform/graphics/Image.h"

namespace wm {
namespace {

// The margins allow for rounding in drawing. The blue picture fails on red and the white stage
// fails on green and blue, so only the overlay passes.
bool isRed(ui::Color c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f && c.a > 0.9f; }

class TintedUIImageViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        stage->setBackgroundColor(ui::Color::rgba(1, 1, 1, 1));
        piece->setImage(ui::Image::filled({40, 20}, ui::Color::rgba(0, 0, 1, 1)));
        stage->addSubview(piece);
    }
    ui::Color pixel(float x, float y) const {
        // Drawn at scale 1, so stage coordinates serve directly as pixel indexes; fractions are
        // cut off.
        auto image = renderViewImage(*stage, {100, 100}, 1);
        return image->pixelAt(static_cast<int>(x), static_cast<int>(y));
    }

    std::shared_ptr<ui::View> stage = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 100});
    // Covers x 10..50 and y 10..30, so (30, 20) is its middle and (60, 20) is outside.
    std::shared_ptr<TintedUIImageView> piece = std::make_shared<TintedUIImageView>(ui::Rect{10, 10, 40, 20});
};

TEST_F(TintedUIImageViewTest, ColourCoversThePictureAndComesOffAndBack) {
    EXPECT_FALSE(isRed(pixel(30, 20)));
    piece->setOverlayColor(ui::Color::rgba(1, 0, 0, 1));
    ASSERT_TRUE(piece->overlayLayer);
    // The overlay is expected first in the list of sublayers.
    EXPECT_EQ(piece->layer()->sublayers().front(), piece->overlayLayer);
    EXPECT_TRUE(isRed(pixel(30, 20)));
    EXPECT_FALSE(isRed(pixel(60, 20)));  // only over the piece

    piece->removeOverlayLayer();
    EXPECT_FALSE(piece->isVisible);
    EXPECT_FALSE(isRed(pixel(30, 20)));
    piece->addOverlayLayer();
    EXPECT_TRUE(piece->isVisible);
    EXPECT_TRUE(isRed(pixel(30, 20)));

    // No colour: the layer goes; putting it back has nothing to put until a new colour.
    piece->setOverlayColor(std::nullopt);
    EXPECT_FALSE(piece->overlayLayer);
    EXPECT_FALSE(piece->overlayColor);
    piece->addOverlayLayer();
    EXPECT_FALSE(isRed(pixel(30, 20)));
    piece->setOverlayColor(ui::Color::rgba(1, 0, 0, 1));
    EXPECT_TRUE(isRed(pixel(30, 20)));
}

// Without a colour there is no layer to add or remove, yet both calls must still keep the flag up
// to date.
TEST_F(TintedUIImageViewTest, NeverTintedOnlyFlagsVisibility) {
    piece->addOverlayLayer();
    EXPECT_TRUE(piece->isVisible);
    EXPECT_FALSE(piece->overlayLayer);
    piece->removeOverlayLayer();
    EXPECT_FALSE(piece->isVisible);
}

TEST_F(TintedUIImageViewTest, TurnedPieceIsColouredOverItsBoundsNotItsBoundingBox) {
    piece->setCenter({50, 50});
    piece->setTransform(ui::AffineTransform::rotation(std::numbers::pi_v<float> / 2));
    piece->setOverlayColor(ui::Color::rgba(1, 0, 0, 1));
    // The overlay's frame is in the view's own coordinates, so it stays 40 x 20 although the
    // turned view takes up 20 x 40 on the stage.
    EXPECT_EQ(piece->overlayLayer->frame(), (ui::Rect{0, 0, 40, 20}));
    // The turned piece stands over x 40..60, y 30..70: both of its ends are red, beside it not.
    EXPECT_TRUE(isRed(pixel(50, 35)));
    EXPECT_TRUE(isRed(pixel(50, 65)));
    // These two points were inside the piece before the turn, when it spanned x 30..70.
    EXPECT_FALSE(isRed(pixel(35, 50)));
    EXPECT_FALSE(isRed(pixel(65, 50)));
}

TEST_F(TintedUIImageViewTest, EnlargedPieceKeepsTheOldOverlayUntilTintedAgain) {
    piece->setOverlayColor(ui::Color::rgba(1, 0, 0, 1));
    piece->setFrame({10, 10, 80, 20});
    // The piece now reaches x 90, but the overlay keeps its width of 40 and ends at x 50.
    EXPECT_FALSE(isRed(pixel(70, 20)));
    // Setting the same colour again must fit the overlay to the new bounds, so an equal colour
    // cannot be skipped as no change.
    piece->setOverlayColor(ui::Color::rgba(1, 0, 0, 1));
    EXPECT_TRUE(isRed(pixel(70, 20)));
}

}  // namespace
}  // namespace wm
