/*
 * Pins down rectangle and affine transform arithmetic at its edge cases. The rectangle tests cover
 * negative sizes, touching edges and null results; the transform test covers the order of
 * concatenation, inversion and bounding boxes. Each test builds its own values, so none depends on
 * another having run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/base/Geometry.h"

using ui::AffineTransform;
using ui::Point;
using ui::Rect;

TEST(Rect, StandardisesNegativeSizes) {
    // A negative size reaches back from the origin: x spans 6 to 10 and y spans 14 to 20. The edge
    // and midpoint getters must give these values without standardized() being called first.
    Rect r(10, 20, -4, -6);
    EXPECT_EQ(r.standardized(), Rect(6, 14, 4, 6));
    EXPECT_FLOAT_EQ(r.minX(), 6);
    EXPECT_FLOAT_EQ(r.maxY(), 20);
    EXPECT_FLOAT_EQ(r.midX(), 8);
}

TEST(Rect, UnionIntersectionAndContainment) {
    struct Case {
        Rect a, b, unionRect;
        bool intersects;
        Rect intersection;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {0, 0, 15, 15}, true, {5, 5, 5, 5}},
        {{0, 0, 10, 10}, {20, 20, 5, 5}, {0, 0, 25, 25}, false, Rect::null()},
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {0, 0, 15, 10}, false, {10, 0, 0, 5}},
        {{0, 0, 10, 10}, Rect::null(), {0, 0, 10, 10}, false, Rect::null()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.unionWith(c.b), c.unionRect);
        EXPECT_EQ(c.a.intersects(c.b), c.intersects);
        // Touching edges are the subtle row: intersects() is false, yet the intersection is a
        // zero-width rectangle at x = 10, not null.
        Rect i = c.a.intersection(c.b);
        EXPECT_EQ(i.isNull(), c.intersection.isNull());
        if (!i.isNull()) {
            EXPECT_EQ(i, c.intersection);
        }
    }
    Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.contains(Point{0, 0}));
    EXPECT_FALSE(r.contains(Point{10, 5}));  // the far edges are outside
    EXPECT_TRUE(r.contains(Rect(2, 2, 8, 8)));
    EXPECT_FALSE(r.contains(Rect(2, 2, 9, 8)));
    EXPECT_EQ(r.inset(2, 3), Rect(2, 3, 6, 4));
    EXPECT_TRUE(r.inset(6, 0).isNull());
    EXPECT_EQ(r.offset(-1, 4), Rect(-1, 4, 10, 10));
}

TEST(AffineTransform, ConcatInvertAndBoundingBox) {
    // The receiver acts first: (1, 1) scales to (2, 3), then moves to (7, 10). The other order
    // would give (12, 24).
    AffineTransform t = AffineTransform::scale(2, 3).concat(AffineTransform::translation(5, 7));
    EXPECT_EQ(t.apply(Point{1, 1}), (Point{7, 10}));
    Point back = t.inverted().apply(Point{7, 10});
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 1, 1e-5);

    Rect box = AffineTransform::rotation(std::numbers::pi_v<float> / 4).apply(Rect(-1, -1, 2, 2));
    EXPECT_NEAR(box.size.width, 2 * std::sqrt(2.0f), 1e-5);
    EXPECT_NEAR(box.midX(), 0, 1e-5);

    AffineTransform singular = AffineTransform::scale(0, 1);
    EXPECT_EQ(singular.inverted(), singular);
}
