/*
 * Pins the arithmetic that ties a view's frame to its bounds, center, transform and layer anchor
 * point. The frame is derived: the bounds' size goes through the transform and is placed so that
 * the anchor lands on the center. Setting the frame runs this backwards into center and bounds.
 * Rectangles that went through a transform are compared with a tolerance, plain stored values
 * exactly.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "platform/views/View.h"

using ui::AffineTransform;
using ui::Point;
using ui::Rect;
using ui::Size;
using ui::View;

namespace {

// Checks the four numbers one by one, so a failure names the component that is off. The tolerance
// absorbs float rounding, since kPi is itself only an approximation.
void expectRectNear(Rect a, Rect b, float tol = 1e-3f) {
    EXPECT_NEAR(a.origin.x, b.origin.x, tol) << "x";
    EXPECT_NEAR(a.origin.y, b.origin.y, tol) << "y";
    EXPECT_NEAR(a.size.width, b.size.width, tol) << "width";
    EXPECT_NEAR(a.size.height, b.size.height, tol) << "height";
}

constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

TEST(ViewGeometry, FrameBoundsAndCenterUnderTransforms) {
    struct Case {
        const char* name;
        AffineTransform transform;
        // In units of the bounds' size: (0.5, 0.5) is the middle, (0, 0) the top-left corner.
        Point anchor;
        Rect frame;
    } cases[] = {
        {"identity", {}, {0.5f, 0.5f}, {10, 20, 100, 50}},
        {"scale 0.5", AffineTransform::scale(0.5f, 0.5f), {0.5f, 0.5f}, {35, 32.5f, 50, 25}},
        {"scale 2 x 1", AffineTransform::scale(2, 1), {0.5f, 0.5f}, {-40, 20, 200, 50}},
        {"quarter turn", AffineTransform::rotation(kPi / 2), {0.5f, 0.5f}, {35, -5, 50, 100}},
        {"half turn", AffineTransform::rotation(kPi), {0.5f, 0.5f}, {10, 20, 100, 50}},
        {"eighth turn",
         AffineTransform::rotation(kPi / 4),
         {0.5f, 0.5f},
         {60 - 75 / std::numbers::sqrt2_v<float>, 45 - 75 / std::numbers::sqrt2_v<float>,
          150 / std::numbers::sqrt2_v<float>, 150 / std::numbers::sqrt2_v<float>}},
        {"scale 0.5 about top left", AffineTransform::scale(0.5f, 0.5f), {0, 0}, {60, 45, 50, 25}},
    };
    // A quarter turn swaps 100 x 50 to 50 x 100 about (60, 45), so the origin is (60 - 25, 45 -
    // 50) = (35, -5). An eighth turn gives both sides (100 + 50) / sqrt(2).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto v = std::make_shared<View>(Rect{10, 20, 100, 50});
        v->layer()->setAnchorPoint(c.anchor);
        // Changing the anchor keeps the position: the centre stays (60, 45).
        v->setTransform(c.transform);
        EXPECT_EQ(v->center(), (Point{60, 45}));
        EXPECT_EQ(v->bounds(), (Rect{0, 0, 100, 50}));
        expectRectNear(v->frame(), c.frame);
    }
}

TEST(ViewGeometry, SettingTheFrameUnderAScaleSetsCenterAndBounds) {
    auto v = std::make_shared<View>(Rect{0, 0, 1338, 968});
    v->setTransform(AffineTransform::scale(0.5f, 0.5f));
    // The size is divided by the scale, 669 / 0.5 = 1338, so the bounds keep their size.
    v->setFrame({10, 38, 669, 484});
    EXPECT_EQ(v->bounds().size, (Size{1338, 968}));
    EXPECT_EQ(v->center(), (Point{10 + 669 / 2.0f, 38 + 484 / 2.0f}));
    expectRectNear(v->frame(), {10, 38, 669, 484});
    // Moving the origin only, keeping the transformed size, as the canvas does.
    Rect f = v->frame();
    f.origin = {1200, 90};
    // Reading a frame, changing its origin and writing it back must not let the bounds drift.
    v->setFrame(f);
    expectRectNear(v->frame(), {1200, 90, 669, 484});
    EXPECT_EQ(v->bounds().size, (Size{1338, 968}));
}

TEST(ViewGeometry, CenterAndBoundsMoveTheFrame) {
    auto v = std::make_shared<View>(Rect{0, 0, 40, 20});
    v->setCenter({100, 100});
    EXPECT_EQ(v->frame(), (Rect{80, 90, 40, 20}));
    // The center stays at (100, 100), so the new origin is (100 - 60 / 2, 100 - 10 / 2) = (70,
    // 95).
    v->setBounds({5, 5, 60, 10});
    // The bounds' size changes about the centre; their origin only shifts the content.
    EXPECT_EQ(v->frame(), (Rect{70, 95, 60, 10}));
    EXPECT_EQ(v->bounds().origin, (Point{5, 5}));
}

TEST(ViewGeometry, ZeroAndNegativeSizesAreKept) {
    auto v = std::make_shared<View>(Rect{10, 10, 0, 0});
    EXPECT_EQ(v->frame(), (Rect{10, 10, 0, 0}));
    // Negative sizes are not normalised: the center becomes 10 - 20 / 2 = 0 and 10 - 30 / 2 = -5.
    v->setFrame({10, 10, -20, -30});
    EXPECT_EQ(v->frame(), (Rect{10, 10, -20, -30}));
    EXPECT_EQ(v->center(), (Point{0, -5}));
}

TEST(ViewGeometry, AnchorPointChangeMovesTheFrameNotThePosition) {
    auto v = std::make_shared<View>(Rect{0, 0, 100, 40});
    v->layer()->setAnchorPoint({0, 0});
    EXPECT_EQ(v->center(), (Point{50, 20}));
    EXPECT_EQ(v->frame(), (Rect{50, 20, 100, 40}));
    v->setFrame({0, 0, 100, 40});
    EXPECT_EQ(v->layer()->position(), (Point{0, 0}));
    // A quarter turn takes (x, y) to (-y, x), so the height of 40 now runs left from the corner,
    // from x = -40 to 0.
    v->setTransform(AffineTransform::rotation(kPi / 2));
    // Turned about its top-left corner.
    expectRectNear(v->frame(), {-40, 0, 40, 100});
}
