/*
 * Checks that pictures drawn through the image cache look the same as pictures drawn straight
 * through cairo, and which drawings leave an entry in the cache. For each case the parameterised
 * test renders one picture by both routes onto equal canvases and compares them pixel by pixel.
 * The other tests draw through GraphicsContext alone and read the cache's entry and byte counts.
 * The cache is static state shared by the tests, so each one clears it before drawing through it
 * or counting.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/NineSlice.h"
#include "platform/graphics/ScaledImageCache.h"
#include "tests/platform/graphics/DrawingSupport.h"

namespace ui::testing {
namespace {

// A picture with detail in every pixel, so that any resampling difference shows.
ImagePtr busyPicture() {
    // The fixed seed gives the same blocks on each run. The random() calls stand in braced lists,
    // which evaluate left to right, so the picture doesn't depend on the compiler's argument order
    // either.
    std::mt19937 random(3);
    return render({240, 180}, [&](GraphicsContext& ctx) {
        for (int block = 0; block < 400; ++block) {
            // Alpha runs from 128/255 to 1, so later blocks let earlier ones show through and the
            // picture holds translucent pixels as well as opaque ones.
            ctx.setFillColor({float(random() % 256) / 255, float(random() % 256) / 255,
                              float(random() % 256) / 255, float(128 + random() % 128) / 255});
            ctx.fillRect({float(random() % 240), float(random() % 180), float(2 + random() % 30),
                          float(2 + random() % 20)});
        }
    });
}

// One way of drawing the picture. The dest rectangle is in units before the scale and translation,
// so its size on the canvas is dest times scale.
struct Case {
    const char* name;
    float scaleX, scaleY;
    float translateX, translateY;
    Rect dest;
    int capLeft, capTop;  // a stretchable picture when either is set
    float alpha;
    bool inTransparencyLayer;
};

// What the picture looks like drawn straight through cairo, with no kept copy.
ImagePtr drawnDirectly(const Image& picture, const Case& c, Size canvas) {
    // The surface isn't destroyed here, because it is handed to the returned image. Destroying the
    // context below drops only the context's own reference.
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(canvas.width), int(canvas.height));
    cairo_t* cr = cairo_create(surface);
    // Translating before scaling keeps the translation in canvas pixels. For PageZoom the left
    // edge lands at 3 + 17.5 * 0.75 = 16.125.
    cairo_translate(cr, c.translateX, c.translateY);
    cairo_scale(cr, c.scaleX, c.scaleY);
    // In a layer the picture is drawn at full alpha and the group is then painted with the case's
    // alpha. Using it in both places would turn 0.4 into 0.16.
    if (c.inTransparencyLayer) cairo_push_group(cr);
    const EdgeInsets caps = picture.isStretchable() ? picture.capInsets() : EdgeInsets{};
    NineSlice::draw(cr, picture.surface(), picture.scale(), caps, c.dest,
                    c.inTransparencyLayer ? 1 : c.alpha);
    if (c.inTransparencyLayer) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, c.alpha);
    }
    cairo_destroy(cr);
    return std::make_shared<const Image>(surface, 1);
}

// The transform and layer calls must stay in the same order as in drawnDirectly, or the two images
// differ for reasons that have nothing to do with the cache.
ImagePtr drawnByContext(const Image& picture, const Case& c, Size canvas) {
    return render(canvas, [&](GraphicsContext& ctx) {
        ctx.translate(c.translateX, c.translateY);
        ctx.scale(c.scaleX, c.scaleY);
        if (c.inTransparencyLayer) ctx.beginTransparencyLayer(c.alpha);
        ctx.drawImage(picture, c.dest, c.inTransparencyLayer ? 1 : c.alpha);
        if (c.inTransparencyLayer) ctx.endTransparencyLayer();
    });
}

Color premultiplied(Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

// Compared premultiplied: two roundings of a faint pixel may differ by a step, which its
// unpremultiplied colour would blow up.
::testing::AssertionResult samePixels(const Image& actual, const Image& expected) {
    // The loop takes its bounds from the expected image alone, so callers must render both images
    // on the same canvas. The tolerance lets a channel differ by two steps of 255 but not by
    // three.
    for (int y = 0; y < expected.pixelHeight(); ++y)
        for (int x = 0; x < expected.pixelWidth(); ++x) {
            auto near = colorNear(premultiplied(actual.pixelAt(x, y)), premultiplied(expected.pixelAt(x, y)),
                                  2.5f / 255);
            if (!near) return near << " at " << x << ", " << y;
        }
    return ::testing::AssertionSuccess();
}

class ScaledImageCacheTest : public ::testing::TestWithParam<Case> {
  protected:
    // Clearing first makes the first drawing of each case start without a copy left by an earlier
    // one.
    void SetUp() override { ScaledImageCache::clear(); }
    void TearDown() override { ScaledImageCache::clear(); }
};

// Drawn through a kept copy, a picture looks as it does drawn directly, the first time and
// every later time, and a second size at the same scale gets its own copy.
TEST_P(ScaledImageCacheTest, DrawsWhatTheDirectDrawingDraws) {
    const Case& c = GetParam();
    ImagePtr picture = busyPicture();
    if (c.capLeft || c.capTop) picture = picture->stretchable(c.capLeft, c.capTop);
    const Size canvas{260, 200};
    const ImagePtr expected = drawnDirectly(*picture, c, canvas);
    EXPECT_TRUE(samePixels(*drawnByContext(*picture, c, canvas), *expected)) << "first drawing";
    EXPECT_TRUE(samePixels(*drawnByContext(*picture, c, canvas), *expected)) << "from the kept copy";

    // The copies from the first size are still in the cache here, so reusing one for the wider
    // dest would show up as a mismatch.
    Case wider = c;
    wider.dest.size.width += 37;
    EXPECT_TRUE(samePixels(*drawnByContext(*picture, wider, canvas), *drawnDirectly(*picture, wider, canvas)))
        << "another size";
    // A shift of 0.4 units is less than a pixel at these scales, 0.3 of a pixel at 0.75, so a copy
    // made for the old position within the pixel would show different edges.
    Case shifted = c;
    shifted.dest.origin.y += 0.4f;
    EXPECT_TRUE(
        samePixels(*drawnByContext(*picture, shifted, canvas), *drawnDirectly(*picture, shifted, canvas)))
        << "another phase";
}

// The cases make the picture smaller than its 240 x 180 pixels in different ways. Tenth has a
// large dest but lands on 133.8 x 96.8 pixels, with fractional edges, and Squeezed scales each
// axis differently. The names become part of the test names, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Draws, ScaledImageCacheTest,
    ::testing::Values(Case{"Tenth", 0.1f, 0.1f, 0, 0, {0, 0, 1338, 968}, 0, 0, 1, false},
                      Case{"PageZoom", 0.75f, 0.75f, 3, 38, {17.5f, 9.25f, 240, 180}, 0, 0, 1, false},
                      Case{"Squeezed", 0.5f, 0.3f, 0.3f, 0.6f, {10, 10, 300, 400}, 0, 0, 1, false},
                      Case{"Stretchable", 0.75f, 0.75f, 1, 2, {5.3f, 7.1f, 300, 90}, 12, 8, 1, false},
                      Case{"HalfAlpha", 0.6f, 0.6f, 0, 0, {20, 30, 200, 150}, 0, 0, 0.5f, false},
                      Case{"InLayer", 0.75f, 0.75f, 0.5f, 0.5f, {4, 4, 240, 180}, 0, 0, 0.4f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Only pictures drawn smaller without turning are kept; full size, enlarged and turned ones
// are drawn as they always were.
TEST(ScaledImageCache, KeepsOnlyPicturesDrawnSmaller) {
    ScaledImageCache::clear();
    ImagePtr picture = busyPicture();
    struct Transform {
        const char* name;
        float scale;
        float turn;
        bool kept;
    };
    for (const Transform& t : {Transform{"full size", 1, 0, false}, Transform{"enlarged", 1.5f, 0, false},
                               Transform{"turned", 0.5f, 0.3f, false}, Transform{"smaller", 0.5f, 0, true}}) {
        // Growth is compared, not the total, so entries left by an earlier transform can't decide
        // the result of a later one.
        const std::size_t before = ScaledImageCache::entryCount();
        render({200, 200}, [&](GraphicsContext& ctx) {
            ctx.scale(t.scale, t.scale);
            ctx.rotate(t.turn);
            ctx.drawImage(*picture, {0, 0, 240, 180});
        });
        EXPECT_EQ(ScaledImageCache::entryCount() > before, t.kept) << t.name;
    }
    ScaledImageCache::clear();
    // The byte count must fall back to zero with the entries, or the cache would go on counting
    // memory it has let go.
    EXPECT_EQ(ScaledImageCache::byteCount(), 0u);
}

TEST(ScaledImageCache, APictureOfManyMegapixelsDrawnSmallShowsItsHalvesInPlace) {
    // Red on the left, blue on the right: 2200 x 2000 pixels drawn 22 x 20.
    const ImagePtr picture = render({2200, 2000}, [](GraphicsContext& ctx) {
        ctx.setFillColor(Color::rgba(1, 0, 0, 1));
        ctx.fillRect({0, 0, 1100, 2000});
        ctx.setFillColor(Color::rgba(0, 0, 1, 1));
        ctx.fillRect({1100, 0, 1100, 2000});
    });
    ScaledImageCache::clear();
    // x is in canvas pixels, and the scale of 0.01 makes the dest start at x * 100. The picture
    // then covers x to x + 22 with its halves meeting at x + 11, so the samples at 3, 18 and 25
    // fall in red, in blue and past the right edge.
    for (float x : {0.0f, 30.0f}) {
        const ImagePtr small = render({60, 20}, [&](GraphicsContext& ctx) {
            ctx.scale(0.01f, 0.01f);
            ctx.drawImage(*picture, {x * 100, 0, 2200, 2000});
        });
        SCOPED_TRACE(x);
        EXPECT_TRUE(colorNear(small->pixelAt(int(x) + 3, 10), Color::rgba(1, 0, 0, 1)));
        EXPECT_TRUE(colorNear(small->pixelAt(int(x) + 18, 10), Color::rgba(0, 0, 1, 1)));
        EXPECT_TRUE(colorNear(small->pixelAt(int(x) + 25, 10), Color::clear()));
    }
    // The cache was cleared after the big picture was made, so these entries come from the two
    // drawings in the loop.
    EXPECT_EQ(ScaledImageCache::entryCount(), 2u);
}

}  // namespace
}  // namespace ui::testing
