/*
 * Renders view trees to images and checks single pixels, so each test places its shapes where one
 * pixel can tell right from wrong. Besides whole windows it covers a label's text, drawing one
 * layer into an image context, and empty or negative sizes. The last test draws nothing and checks
 * the flag, shared by all windows, that asks for a redraw.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "platform/graphics/GraphicsContext.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/Window.h"

using ui::Color;
using ui::Rect;
using ui::View;

namespace {

::testing::AssertionResult colorNear(const ui::Image& image, int x, int y, Color want, float tol = 0.02f) {
    // Compares each channel on its own, alpha included, and a failure prints the colour found. The
    // tolerance leaves room for rounding in blending.
    Color got = image.pixelAt(x, y);
    if (std::fabs(got.r - want.r) <= tol && std::fabs(got.g - want.g) <= tol &&
        std::fabs(got.b - want.b) <= tol && std::fabs(got.a - want.a) <= tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << got.r << ", " << got.g
                                         << ", " << got.b << ", " << got.a << ")";
}

std::shared_ptr<View> box(Rect frame, Color color) {
    auto v = std::make_shared<View>(frame);
    v->setBackgroundColor(color);
    return v;
}

const Color kWhite = Color::whiteColor();

}  // namespace

TEST(ViewDrawing, ATreeDrawnToAnImage) {
    auto window = std::make_shared<ui::Window>(Rect{0, 0, 200, 200});
    window->setBackgroundColor(kWhite);

    // A red card with rounded corners that clips its children; one child sticks out, one is hidden.
    auto card = box({10, 10, 80, 80}, Color::red());
    // The corner's arc has its centre at (30, 30) in the window. Pixel (12, 12) is about 25 away
    // from it, more than the radius of 20, so the window shows there; (11, 50) is on the straight
    // edge and stays red.
    card->layer()->setCornerRadius(20);
    card->setClipsToBounds(true);
    window->addSubview(card);
    // Covers x 70 to 110 in the window, but the card ends at 90: pixel (80, 40) is blue and (100,
    // 40) is cut off.
    card->addSubview(box({60, 20, 40, 20}, Color::blue()));
    // Would cover pixel (50, 70) in green if it were drawn.
    auto hidden = box({30, 50, 20, 20}, Color::green());
    hidden->setHidden(true);
    card->addSubview(hidden);

    // Half-transparent black, with an opaque white child that the alpha applies to as well.
    auto shade = box({110, 10, 80, 80}, Color::black());
    // The alpha applies to the view and its child as one picture. White at half alpha over the
    // white window stays white at (170, 70); blending the child separately over the grey would
    // give 0.75 instead.
    shade->setAlpha(0.5f);
    shade->addSubview(box({50, 50, 20, 20}, kWhite));
    window->addSubview(shade);

    // A picture centred in a larger view, and one with an overlay sublayer over its top half.
    auto centred = std::make_shared<ui::ImageView>(Rect{110, 110, 40, 40});
    centred->setImage(ui::Image::filled({20, 20}, Color::green()));
    // The 20x20 picture keeps its size and covers 120 to 140 each way, so (113, 113) shows the
    // window through the view's empty margin.
    centred->setContentMode(ui::ContentMode::Center);
    window->addSubview(centred);
    auto tinted = std::make_shared<ui::ImageView>(Rect{160, 110, 30, 30});
    // With the content mode left alone, the 10x10 picture is stretched over the view's 30x30,
    // which is why (175, 135) near the bottom is green.
    tinted->setImage(ui::Image::filled({10, 10}, Color::green()));
    auto overlay = std::make_shared<ui::Layer>();
    overlay->setFrame({0, 0, 30, 15});
    overlay->setBackgroundColor(Color::magenta());
    // Even at index 0 a sublayer is drawn above its layer's own picture, so the top 15 rows come
    // out magenta.
    tinted->layer()->insertSublayer(overlay, 0);
    window->addSubview(tinted);

    // A diamond: a square turned by an eighth.
    auto diamond = box({10, 110, 40, 40}, Color::yellow());
    // Half the diagonal of the 40x40 square is about 28.3, so from the centre (30, 130) the top
    // point reaches y 101.7. That puts (30, 106) inside, while the old corner area at (13, 113) is
    // empty.
    diamond->setTransform(ui::AffineTransform::rotation(std::numbers::pi_v<float> / 4));
    window->addSubview(diamond);

    // A border drawn inside the bounds.
    auto framed = box({60, 160, 40, 30}, kWhite);
    // The border takes x 60 to 64 inside the frame, so (61, 175) is black and (80, 175) is white.
    framed->layer()->setBorderWidth(4);
    framed->layer()->setBorderColor(Color::black());
    window->addSubview(framed);

    auto image = window->renderToImage();
    // Stops the test here if there is no image, since the lines below dereference it.
    ASSERT_TRUE(image);
    ASSERT_EQ(image->pixelWidth(), 200);
    EXPECT_TRUE(colorNear(*image, 50, 50, Color::red()));
    EXPECT_TRUE(colorNear(*image, 12, 12, kWhite)) << "outside the rounded corner";
    EXPECT_TRUE(colorNear(*image, 11, 50, Color::red()));
    EXPECT_TRUE(colorNear(*image, 80, 40, Color::blue()));
    EXPECT_TRUE(colorNear(*image, 100, 40, kWhite)) << "clipped by the card";
    EXPECT_TRUE(colorNear(*image, 50, 70, Color::red())) << "hidden child";
    EXPECT_TRUE(colorNear(*image, 130, 30, Color::white(0.5f)));
    EXPECT_TRUE(colorNear(*image, 170, 70, kWhite)) << "white child under half alpha";
    EXPECT_TRUE(colorNear(*image, 113, 113, kWhite));
    EXPECT_TRUE(colorNear(*image, 130, 130, Color::green()));
    EXPECT_TRUE(colorNear(*image, 175, 115, Color::magenta()));
    EXPECT_TRUE(colorNear(*image, 175, 135, Color::green()));
    EXPECT_TRUE(colorNear(*image, 30, 130, Color::yellow()));
    EXPECT_TRUE(colorNear(*image, 30, 106, Color::yellow()))
        << "a diamond point above the frame it was given";
    EXPECT_TRUE(colorNear(*image, 13, 113, kWhite)) << "the square's corner, turned away";
    EXPECT_TRUE(colorNear(*image, 61, 175, Color::black()));
    EXPECT_TRUE(colorNear(*image, 80, 175, kWhite));
}

TEST(ViewDrawing, ALabelDrawsItsTextInItsColourOverItsBackground) {
    // The window gets no background colour, so the white pixels counted below come from the label.
    auto window = std::make_shared<ui::Window>(Rect{0, 0, 200, 60});
    auto label = std::make_shared<ui::Label>(Rect{0, 0, 200, 60});
    label->setText("WWWW");
    label->setFont(ui::Font::boldSystemFont(40));
    label->setTextColor(Color::blue());
    label->setTextAlignment(ui::TextAlignment::Center);
    window->addSubview(label);
    auto image = window->renderToImage();
    ASSERT_TRUE(image);
    int blue = 0, white = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 200; ++x) {
            Color c = image->pixelAt(x, y);
            // The tight limits count solid letter pixels; blended ones at the edges of the glyphs
            // fall into neither count.
            if (c.b > 0.9f && c.r < 0.1f) ++blue;
            if (c.r > 0.98f && c.g > 0.98f && c.b > 0.98f) ++white;
        }
    }
    EXPECT_GT(blue, 300);
    // Half of the 200 x 60 = 12000 pixels.
    EXPECT_GT(white, 6000);  // the label's own white background
    // Centred: the left and right edges hold no text.
    EXPECT_TRUE(colorNear(*image, 2, 30, kWhite));
    EXPECT_TRUE(colorNear(*image, 197, 30, kWhite));
}

TEST(ViewDrawing, RenderInContextIgnoresTheLayersOwnPlaceAndTransform) {
    auto page = box({300, 300, 40, 20}, Color::red());
    // Neither this scale nor the origin (300, 300) may show in the result: otherwise the page
    // would miss the 40x20 image or the colours would sit elsewhere.
    page->setTransform(ui::AffineTransform::scale(3, 3));
    page->addSubview(box({20, 0, 20, 20}, Color::blue()));
    ui::beginImageContext({40, 20});
    page->layer()->renderInContext(*ui::currentContext());
    // The image has to be taken before endImageContext closes the context.
    auto image = ui::imageFromCurrentImageContext();
    ui::endImageContext();
    ASSERT_TRUE(image);
    EXPECT_TRUE(colorNear(*image, 5, 10, Color::red()));
    // The child covers x 20 to 40 in the page's own coordinates.
    EXPECT_TRUE(colorNear(*image, 35, 10, Color::blue()));
}

TEST(ViewDrawing, EmptyAndNegativeSizesDrawWithoutHarm) {
    auto window = std::make_shared<ui::Window>(Rect{0, 0, 50, 50});
    window->addSubview(box({10, 10, 0, 0}, Color::red()));
    // Rounding and clipping are switched on so that the clip shape is also built from a negative
    // size.
    auto negative = box({10, 10, -5, -5}, Color::red());
    negative->layer()->setCornerRadius(10);
    negative->setClipsToBounds(true);
    window->addSubview(negative);
    auto zeroWindow = std::make_shared<ui::Window>(Rect{0, 0, 0, 0});
    // Odd children don't stop the window from giving an image, but a window of zero size gives
    // none.
    EXPECT_TRUE(window->renderToImage());
    EXPECT_FALSE(zeroWindow->renderToImage());
}

TEST(ViewDrawing, VisualChangesAskForARedraw) {
    auto v = std::make_shared<View>();
    // Creating the view may already have set the flag, so it is cleared before the first check.
    ui::Window::clearNeedsRedraw();
    v->tag = 5;  // not visual
    EXPECT_FALSE(ui::Window::needsRedraw());
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas capture nothing.
        void (*change)(View&);
    } cases[] = {
        {"frame",
         [](View& x) {
             x.setFrame({1, 2, 3, 4});
         }},
        {"alpha", [](View& x) { x.setAlpha(0.5f); }},
        {"hidden", [](View& x) { x.setHidden(true); }},
        {"background", [](View& x) { x.setBackgroundColor(Color::red()); }},
        {"needs display", [](View& x) { x.setNeedsDisplay(); }},
        {"a subview", [](View& x) { x.addSubview(std::make_shared<View>()); }},
        {"a layer", [](View& x) { x.layer()->setCornerRadius(3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag stays set until cleared, so without this one case would make the next one pass.
        // The view is in no window, yet its changes must still set the flag.
        ui::Window::clearNeedsRedraw();
        c.change(*v);
        EXPECT_TRUE(ui::Window::needsRedraw());
    }
}
