/*
 * Paints one window two ways and compares the pixels: a BackBuffer kept between frames, which
 * repaints damaged rects, and a full drawing made for each comparison. SetUp builds the window and
 * paints it once, so a test starts with no damage left. The tests then change views, paint again
 * and look at the pixels or at the rects the paint returned. The scaled image cache is shared
 * beyond one test, so it is cleared before and after. The last test drives DamageRegion alone, to
 * pin down how added boxes are merged.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ScaledImageCache.h"
#include "platform/host/BackBuffer.h"
#include "platform/views/DamageRegion.h"
#include "platform/views/ImageView.h"
#include "platform/views/Window.h"
#include "tests/platform/views/RepaintCheck.h"

// A window repainted only where it was damaged must show what a repaint of the whole window
// shows, after every kind of change; and a window where nothing changed repaints nothing.

using ui::AffineTransform;
using ui::BackBuffer;
using ui::Color;
using ui::Point;
using ui::Rect;
using ui::View;

namespace {

// A view whose drawing depends on a field, as a control's does: a ring stroked on its bounds'
// edge, so half of the stroke lies outside them.
class Ring : public View {
  public:
    using View::View;
    // A plain field: writing it damages nothing, so a change must be followed by setNeedsDisplay.
    Color color = Color::blue();
    void drawRect(ui::GraphicsContext& ctx, Rect rect) override {
        ctx.setStrokeColor(color);
        ctx.setLineWidth(3);
        // The 3 point stroke reaches 1.5 points past the bounds, so damage limited to the bounds
        // would leave traces of the ring behind when it moves, turns or hides.
        ctx.strokeEllipse(rect);
    }
};

std::shared_ptr<View> box(Rect frame, Color color) {
    auto v = std::make_shared<View>(frame);
    v->setBackgroundColor(color);
    return v;
}

// A picture with detail, so that scaling it down shows every sampling difference.
ui::ImagePtr stripes() {
    ui::beginImageContext({64, 48}, true, 1);
    ui::GraphicsContext* ctx = ui::currentContext();
    // Sixteen stripes 4 wide fill the 64 points of width. The loop draws nothing if there is no
    // current context.
    for (int i = 0; ctx && i < 16; ++i) {
        ctx->setFillColor(i % 2 ? Color::red() : Color{0.1f, 0.6f, 0.2f, 1});
        ctx->fillRect({static_cast<float>(i * 4), 0, 4, 48});
    }
    ui::ImagePtr image = ui::imageFromCurrentImageContext();
    ui::endImageContext();
    return image;
}

// Overlapping rects are counted twice, so the sum is never less than the area really covered.
float area(const std::vector<Rect>& rects) {
    float sum = 0;
    for (const Rect& r : rects) sum += r.width() * r.height();
    return sum;
}

class PartialRepaint : public ::testing::Test {
  public:
    void SetUp() override {
        // Entries left by another test would upset the entry counts compared in this fixture.
        ui::ScaledImageCache::clear();
        window = std::make_shared<ui::Window>(Rect{0, 0, 320, 240});
        window->setBackgroundColor(Color::whiteColor());
        window->setHidden(false);
        moving = box({20, 20, 60, 40}, Color::red());
        window->addSubview(moving);
        ring = std::make_shared<Ring>(Rect{120, 20, 50, 50});
        ring->setBackgroundColor(Color{1, 1, 0, 0.5f});
        window->addSubview(ring);
        faded = box({200, 20, 70, 50}, Color{0.2f, 0.3f, 0.9f, 1});
        faded->layer()->setCornerRadius(8);
        faded->layer()->setBorderWidth(3);
        faded->layer()->setBorderColor(Color::black());
        window->addSubview(faded);
        // A page zoomed out, as an editor shows one: a picture and a nested view under a scale.
        scaled = box({150, 110, 160, 120}, Color{0.9f, 0.9f, 0.9f, 1});
        scaled->setTransform(AffineTransform::scale(0.75f, 0.75f));
        window->addSubview(scaled);
        picture = std::make_shared<ui::ImageView>(stripes());
        // The fractional origin, under the 0.75 scale, puts the picture's edges inside pixels,
        // where a repaint of part of it is most likely to differ from a whole one.
        picture->setFrame({10.5f, 10.25f, 64, 48});
        scaled->addSubview(picture);
        nested = box({90, 60, 40, 30}, Color{0.5f, 0, 0.5f, 1});
        scaled->addSubview(nested);
        inner = box({5, 5, 10, 10}, Color::black());
        nested->addSubview(inner);
        // A view cut by its parent's bounds.
        clipper = box({20, 130, 100, 80}, Color{0.8f, 1, 0.8f, 1});
        clipper->setClipsToBounds(true);
        window->addSubview(clipper);
        // Reaches to 170 across and 100 down in a parent of 100 x 80, so both its right and bottom
        // parts are cut off.
        clipped = box({50, 40, 120, 60}, Color{0, 0.4f, 0.8f, 1});
        clipper->addSubview(clipped);
        // The first paint covers the whole window and uses up the damage from building it; later
        // paints then show only what a test changed.
        partial.paint(*window);
    }

    void TearDown() override { ui::ScaledImageCache::clear(); }

    // One frame repainted as a host does it, against the whole window drawn afresh.
    void expectSameAsFullRepaint(const char* step) {
        SCOPED_TRACE(step);
        // The damaged rects are painted before the full drawing is made, and kept so that a test
        // can also check how much was repainted.
        repainted = partial.paint(*window);
        EXPECT_TRUE(ui::testing::showsWhatAFullRepaintShows(partial, *window));
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<View> moving, faded, scaled, nested, inner, clipper, clipped;
    std::shared_ptr<Ring> ring;
    std::shared_ptr<ui::ImageView> picture;
    BackBuffer partial;
    std::vector<Rect> repainted;
};

TEST_F(PartialRepaint, EveryKindOfChangeRepaintsAsTheWholeWindowWould) {
    struct Step {
        const char* name;
        std::function<void(PartialRepaint&)> change;
    };
    // The steps run in order on the same window and build on each other: \"show\" needs the ring
    // hidden before it, and \"a sublayer moves\" needs the layer added just before. Moving or
    // removing one changes what later ones test.
    const Step steps[] = {
        {"move",
         [](auto& t) {
             t.moving->setCenter({70.5f, 45.25f});
         }},
        {"resize",
         [](auto& t) {
             t.moving->setFrame({30, 30, 90, 70});
         }},
        {"hide", [](auto& t) { t.ring->setHidden(true); }},
        {"show", [](auto& t) { t.ring->setHidden(false); }},
        {"alpha", [](auto& t) { t.faded->setAlpha(0.4f); }},
        {"remove", [](auto& t) { t.moving->removeFromSuperview(); }},
        {"add",
         [](auto& t) {
             // Index 0 puts the box behind its siblings, which makes it the front() of the list
             // that the next step brings to the top.
             t.window->insertSubview(box({60, 50, 80, 60}, Color::green()), 0);
         }},
        {"bring to front",
         [](auto& t) { t.window->bringSubviewToFront(t.window->subviews().front().get()); }},
        {"transform", [](auto& t) { t.ring->setTransform(AffineTransform::rotation(0.4f)); }},
        {"content",
         [](auto& t) {
             // Both lines are needed, as the colour alone does not tell the window that the ring
             // looks different.
             t.ring->color = Color::red();
             t.ring->setNeedsDisplay();
         }},
        {"background",
         [](auto& t) {
             t.faded->setBackgroundColor(Color{1, 0.5f, 0, 1});
         }},
        {"border", [](auto& t) { t.faded->layer()->setBorderWidth(6); }},
        {"nested move under a scale",
         [](auto& t) {
             t.inner->setCenter({25.5f, 18});
         }},
        {"picture move under a scale",
         [](auto& t) {
             t.picture->setCenter({60.25f, 50.5f});
         }},
        {"scale of the parent", [](auto& t) { t.scaled->setTransform(AffineTransform::scale(0.6f, 0.6f)); }},
        {"picture changed",
         [](auto& t) {
             t.picture->setImage(ui::Image::filled({30, 20}, Color::blue()));
         }},
        {"clipped child moves",
         [](auto& t) {
             t.clipped->setCenter({90, 70});
         }},
        {"clipping parent scrolls",
         [](auto& t) {
             // The size stays 100 x 80 and only the origin moves, so the content shifts 20 left
             // and 10 up inside an unmoved frame.
             t.clipper->setBounds({20, 10, 100, 80});
         }},
        {"clip turned off", [](auto& t) { t.clipper->setClipsToBounds(false); }},
        {"a plain sublayer",
         [](auto& t) {
             auto layer = std::make_shared<ui::Layer>();
             // Starts 10 points outside the nested view, which does not clip, so the damage has to
             // follow the layer's own frame and not its parent's bounds.
             layer->setFrame({-10, -10, 30, 30});
             layer->setBackgroundColor(Color{0, 0, 0, 0.5f});
             t.nested->layer()->addSublayer(layer);
         }},
        {"a sublayer moves",
         [](auto& t) {
             // The layer added in the step before is the last sublayer, so back() finds it.
             t.nested->layer()->sublayers().back()->setPosition({40, 40});
         }},
        {"a parent hides", [](auto& t) { t.scaled->setHidden(true); }},
        {"a child of a hidden parent changes", [](auto& t) { t.inner->setBackgroundColor(Color::red()); }},
        {"the parent shows again", [](auto& t) { t.scaled->setHidden(false); }},
        {"a subtree moves to another parent", [](auto& t) { t.clipper->addSubview(t.nested); }},
    };
    // Half of 76800 is 38400 square points. Without this limit, a buffer that repainted everything
    // each time would pass the pixel comparison.
    const float windowArea = 320 * 240;
    for (const Step& s : steps) {
        s.change(*this);
        expectSameAsFullRepaint(s.name);
        // Each of these changes touches a corner of the window, not all of it.
        EXPECT_LT(area(repainted), windowArea / 2) << s.name;
    }
}

TEST_F(PartialRepaint, AWindowAtRestRepaintsNothing) {
    EXPECT_TRUE(partial.paint(*window).empty());
    // Setting what is already set, changes outside the window and under a hidden parent.
    moving->setFrame(moving->frame());
    // Red is the colour SetUp gave it, and 1 on the next line is the alpha it already has.
    moving->setBackgroundColor(Color::red());
    faded->setAlpha(1);
    // This tree is never added to the window, so changes in it have no window to damage.
    auto loose = box({0, 0, 50, 50}, Color::red());
    loose->addSubview(box({1, 1, 5, 5}, Color::blue()));
    loose->setCenter({80, 80});
    loose->subviews().front()->setNeedsDisplay();
    clipper->setHidden(true);
    // Hiding the clipper is itself a change that needs a repaint. Painting it here leaves the
    // window clean, so any damage found below comes from the hidden child.
    partial.paint(*window);
    clipped->setCenter({10, 10});
    clipped->setNeedsDisplay();
    // Checked before the paint, which uses up the damage and would hide it from this line.
    EXPECT_TRUE(window->damage().isEmpty());
    EXPECT_TRUE(partial.paint(*window).empty());
}

TEST_F(PartialRepaint, ANewBufferAResizeAndAShownWindowRepaintEverything) {
    const Rect whole{0, 0, 320, 240};
    // The window has no damage at this point; the new buffer repaints everything because it holds
    // no earlier frame.
    BackBuffer fresh;
    EXPECT_EQ(fresh.paint(*window), std::vector<Rect>{whole});
    window->setHidden(true);
    window->setHidden(false);
    EXPECT_EQ(partial.paint(*window), std::vector<Rect>{whole});
    // Swapping the sides keeps the area at 76800, so the buffer has to compare width and height
    // themselves.
    window->setFrame({0, 0, 240, 320});
    EXPECT_EQ(partial.paint(*window), (std::vector<Rect>{{0, 0, 240, 320}}));
    // The size is unchanged and the last paint left no damage, so the full repaint comes from
    // invalidate alone.
    partial.invalidate();
    EXPECT_EQ(partial.paint(*window), (std::vector<Rect>{{0, 0, 240, 320}}));
}

// The cached, scaled-down copy of a picture is what a zoomed-out page is repainted from: frames
// that do not move the picture add nothing to the cache.
TEST_F(PartialRepaint, APictureUnderAZoomIsScaledOnce) {
    // Draws the picture whatever the damage, so its scaled copy is in the cache before the entries
    // are counted.
    partial.paintAll(*window);
    const std::size_t kept = ui::ScaledImageCache::entryCount();
    EXPECT_GE(kept, 1u);
    for (int i = 0; i < 3; ++i) {
        // The box ends at x = 94.6 at most, well left of the zoomed page, so the picture's place
        // and scale stay the same. paintAll then draws the picture again and must find the copy
        // already kept.
        moving->setCenter({50.0f + static_cast<float>(i) * 7.3f, 50});
        partial.paint(*window);
        partial.paintAll(*window);
    }
    EXPECT_EQ(ui::ScaledImageCache::entryCount(), kept);
}

TEST(DamageRegion, MergesWhatTouchesAndKeepsFarPiecesApart) {
    struct Case {
        const char* name;
        std::vector<Rect> added;
        std::vector<Rect> want;
    } cases[] = {
        {"rounded out", {{0.5f, 0.5f, 2, 2}}, {{0, 0, 3, 3}}},
        {"empty adds nothing", {{5, 5, 0, 10}, Rect::null()}, {}},
        {"overlapping merge", {{0, 0, 10, 10}, {3, 3, 10, 10}}, {{0, 0, 13, 13}}},
        {"inside adds nothing", {{0, 0, 10, 10}, {2, 2, 3, 3}}, {{0, 0, 10, 10}}},
        {"far apart stay apart", {{0, 0, 10, 10}, {100, 100, 10, 10}}, {{0, 0, 10, 10}, {100, 100, 10, 10}}},
        {"crossing lines stay apart",
         {{0, 50, 1000, 4}, {50, 0, 4, 1000}},
         {{0, 50, 1000, 4}, {50, 0, 4, 1000}}},
        {"side by side merge", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}},
        {"a bridge joins three", {{0, 0, 10, 10}, {30, 0, 10, 10}, {8, 0, 24, 10}}, {{0, 0, 40, 10}}},
    };
    // The order of the rects matters in this comparison. Boxes merge when their union wastes
    // little: the two crossing lines overlap, yet their union of 1000 x 1000 would cover 1000000
    // where they cover about 8000, so they stay apart. The bridge spans 8 to 32 and overlaps both
    // earlier boxes, so adding one box can join several.
    for (const Case& c : cases) {
        ui::DamageRegion region;
        for (const Rect& r : c.added) region.add(r);
        EXPECT_EQ(region.rects(), c.want) << c.name;
    }
    ui::DamageRegion many;
    // Two rows 1000 apart, with neighbours in a row 100 apart. Going from 30 pieces to 24 takes
    // six merges: joining six pairs within a row covers 18 * 100 + 6 * 1100 = 8400, under the
    // limit of 9000. A single merge across the rows, 60 x 1010, would already break it.
    for (int i = 0; i < 30; ++i)
        many.add({static_cast<float>(i * 50), static_cast<float>(i % 2 * 1000), 10, 10});
    EXPECT_LE(many.rects().size(), 24u) << "too many pieces are merged";
    float covered = 0;
    for (const Rect& r : many.rects()) covered += r.width() * r.height();
    EXPECT_LT(covered, 30 * 100 * 3) << "the pieces merged are those close together";
    // NaN compares false with everything, so such a box cannot be merged or clipped sensibly.
    many.add({0, 0, NAN, 5});
    EXPECT_TRUE(many.isAll()) << "a box that is not finite damages everything";
    // Once everything is damaged the separate pieces no longer count, and the area asked about
    // comes back whole.
    EXPECT_EQ(many.rectsWithin({0, 0, 30, 20}), (std::vector<Rect>{{0, 0, 30, 20}}));
}

}  // namespace
