/*
 * Checks the conversion of points and rectangles between views against values worked out by hand.
 * One small tree covers the cases: nesting, a shifted bounds origin, a scaled view and a turned
 * one. Points are converted with both convertPointTo and convertPointFrom and then back again, so
 * the directions have to agree with each other.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "platform/views/Window.h"

using ui::AffineTransform;
using ui::Point;
using ui::Rect;
using ui::View;

namespace {

// Allows a thousandth of a point, since scaling and turning in float don't give exact results.
void expectPointNear(Point a, Point b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

// window
//   a (100, 100, 200, 200), bounds origin (10, 0)
//     child (20, 30, 50, 50)
//   b (400, 0, 100, 100), scaled by 2 about its centre, so its frame is (350, -50, 200, 200)
//   r (0, 500, 100, 50), a quarter turn about its centre (50, 525)
struct Tree {
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(Rect{0, 0, 1024, 768});
    std::shared_ptr<View> a = std::make_shared<View>(Rect{100, 100, 200, 200});
    std::shared_ptr<View> child = std::make_shared<View>(Rect{20, 30, 50, 50});
    std::shared_ptr<View> b = std::make_shared<View>(Rect{400, 0, 100, 100});
    std::shared_ptr<View> r = std::make_shared<View>(Rect{0, 500, 100, 50});
    Tree() {
        window->addSubview(a);
        a->addSubview(child);
        // Shifts the content of a by -10 in x without moving a itself. The child's corner (20, 30)
        // thus lands at (10, 30) from a's corner, which is (110, 130) in the window.
        a->setBounds({10, 0, 200, 200});
        window->addSubview(b);
        b->setTransform(AffineTransform::scale(2, 2));
        window->addSubview(r);
        r->setTransform(AffineTransform::rotation(std::numbers::pi_v<float> / 2));
    }
};

}  // namespace

// For "sibling to sibling", (10, 0) in a is (100, 100) in the window. From b's centre (450, 50)
// that is (-350, 50), halved by the scale to (-175, 25), and adding b's own centre (50, 50) gives
// (-125, 75).
TEST(ViewConvert, PointsBetweenViews) {
    Tree t;
    struct Case {
        const char* name;
        View* from;
        View* to;
        Point in, out;
    } cases[] = {
        {"nested to window", t.child.get(), nullptr, {0, 0}, {110, 130}},
        {"window to nested", nullptr, t.child.get(), {110, 130}, {0, 0}},
        {"nested to parent", t.child.get(), t.a.get(), {5, 5}, {25, 35}},
        {"sibling to sibling", t.a.get(), t.b.get(), {10, 0}, {-125, 75}},
        {"into a scaled view", nullptr, t.b.get(), {450, 50}, {50, 50}},
        {"out of a scaled view", t.b.get(), nullptr, {0, 0}, {350, -50}},
        {"out of a turned view", t.r.get(), nullptr, {0, 0}, {75, 475}},
        {"into a turned view", nullptr, t.r.get(), {75, 575}, {100, 0}},
        {"turned to scaled", t.r.get(), t.b.get(), {50, 25}, {-150, 287.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null view in a case means the window. A method can't be called on null, so the window
        // stands in as the receiver, while null is still passed as the argument.
        View* fromView = c.from ? c.from : t.window.get();
        expectPointNear(fromView->convertPointTo(c.in, c.to), c.out);
        View* toView = c.to ? c.to : t.window.get();
        expectPointNear(toView->convertPointFrom(c.in, c.from), c.out);
        // And back again.
        expectPointNear(toView->convertPointTo(c.out, c.from), c.in);
    }
}

TEST(ViewConvert, RectsBecomeBoundingBoxes) {
    Tree t;
    EXPECT_EQ(t.child->convertRectTo({0, 0, 50, 50}, nullptr), (Rect{110, 130, 50, 50}));
    EXPECT_EQ(t.b->convertRectTo(t.b->bounds(), nullptr), t.b->frame());
    // A quarter turn swaps the sides of 100x50 to 50x100 about the centre (50, 525), so the box
    // starts at (25, 475).
    Rect turned = t.r->convertRectTo(t.r->bounds(), t.window.get());
    EXPECT_NEAR(turned.origin.x, 25, 1e-3);
    EXPECT_NEAR(turned.origin.y, 475, 1e-3);
    EXPECT_NEAR(turned.size.width, 50, 1e-3);
    EXPECT_NEAR(turned.size.height, 100, 1e-3);
    Rect back = t.window->convertRectTo({110, 130, 50, 50}, t.child.get());
    EXPECT_EQ(back, (Rect{0, 0, 50, 50}));
}

TEST(ViewConvert, WithoutAWindowTheRootsFrameSpaceStandsForIt) {
    auto root = std::make_shared<View>(Rect{50, 50, 300, 300});
    auto sub = std::make_shared<View>(Rect{10, 10, 20, 20});
    root->addSubview(sub);
    // Root's own origin counts here, 50 + 10 = 60; converted to root itself, the result is just
    // 10.
    EXPECT_EQ(sub->convertPointTo({0, 0}, nullptr), (Point{60, 60}));
    EXPECT_EQ(sub->convertPointTo({0, 0}, root.get()), (Point{10, 10}));
}
