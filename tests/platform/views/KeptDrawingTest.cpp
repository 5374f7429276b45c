#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/host/BackBuffer.h"
#include "platform/views/Label.h"
#include "platform/views/Window.h"
#include "tests/platform/views/RepaintCheck.h"

// Layers that keep their drawing are repainted from it while nothing in them changes, and the
// window still shows what drawing every view anew shows, after every kind of change.

using ui::AffineTransform;
using ui::Color;
using ui::Rect;
using ui::View;

namespace {

// A view that counts its drawings: a ring stroked over its bounds' edge, in a colour.
class Counted : public View {
  public:
    using View::View;
    Color color = Color::blue();
    int drawings = 0;
    void drawRect(ui::GraphicsContext& ctx, Rect rect) override {
        ++drawings;
        ctx.setStrokeColor(color);
        ctx.setLineWidth(3);
        ctx.strokeEllipse(rect.inset(2, 2));
    }
};

class KeptDrawing : public ::testing::Test {
  public:
    void SetUp() override {
        window = std::make_shared<ui::Window>(Rect{0, 0, 400, 300});
        window->setBackgroundColor(Color::whiteColor());
        window->setHidden(false);
        // A page zoomed out, clipped to its bounds, whose right and bottom edges fall inside pixels.
        page = std::make_shared<View>(Rect{0, 0, 450, 330});
        page->setBackgroundColor(Color{0.95f, 0.95f, 0.9f, 1});
        page->setClipsToBounds(true);
        page->setTransform(AffineTransform::scale(0.75f, 0.75f));
        page->setFrame({10.25f, 20, 337.5f, 247.5f});
        window->addSubview(page);
        for (int i = 0; i < 3; ++i) {
            auto v = std::make_shared<Counted>(Rect{20.0f + 90 * i, 30.0f + 20 * i, 150, 110});
            v->setBackgroundColor(Color{0.2f * i, 0.7f, 1 - 0.3f * i, 0.6f});
            v->layer()->setKeepsDrawing(true);
            auto child = std::make_shared<View>(Rect{10, 10, 40, 20});
            child->setBackgroundColor(Color{0.8f, 0.1f, 0.1f, 1});
            v->addSubview(child);
            auto label = std::make_shared<ui::Label>(Rect{12.37f, 31.5f + 0.41f * i, 120, 70});
            label->setText("Kept text");
            v->addSubview(label);
            page->addSubview(v);
            kept[i] = v;
        }
        // Clear but for its ring and child: most of its picture is skipped as clear.
        kept[1]->setBackgroundColor(Color::clear());
        // Past the page's edge: only what the clip lets through shows.
        kept[2]->setCenter({kept[2]->center().x + 120, kept[2]->center().y + 140});
        mover = std::make_shared<View>(Rect{0, 0, 30, 200});
        mover->setBackgroundColor(Color{0, 0, 0, 0.5f});
        page->addSubview(mover);
        buffer.paint(*window);
    }

    // A frame as the host paints it, against the whole window drawn anew.
    void expectSameAsDrawnAnew(const char* step) {
        SCOPED_TRACE(step);
        const int before = allDrawings();
        buffer.paint(*window);
        repaintDrawings += allDrawings() - before;
        EXPECT_TRUE(ui::testing::showsWhatAFullRepaintShows(buffer, *window));
    }

    // The bar crosses the kept views a few times, at places inside pixels.
    void sweep() {
        for (int i = 0; i < 6; ++i) {
            mover->setCenter({40.3f + 61.7f * static_cast<float>(i), 120.6f});
            expectSameAsDrawnAnew("sweep");
        }
    }

    int allDrawings() const { return kept[0]->drawings + kept[1]->drawings + kept[2]->drawings; }
    // The kept views' drawings in the host's repaints (the check's own drawing anew not counted).
    int drawings() const { return repaintDrawings; }
    int repaintDrawings = 0;

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<View> page, mover;
    std::shared_ptr<Counted> kept[3];
    ui::BackBuffer buffer;
};

TEST_F(KeptDrawing, RepaintsThatCrossUnchangedLayersDrawThemFromWhatTheyKept) {
    sweep();
    EXPECT_TRUE(kept[0]->layer()->holdsKeptDrawing());
    EXPECT_TRUE(kept[1]->layer()->holdsKeptDrawing());
    const int before = drawings();
    sweep();
    EXPECT_EQ(drawings(), before) << "drawn from their pictures";

    // A move by whole pixels (4 points at 0.75) keeps the picture; one within a pixel does not.
    kept[0]->setCenter({kept[0]->center().x + 4, kept[0]->center().y});
    expectSameAsDrawnAnew("moved by 3 pixels");
    sweep();
    const int afterWhole = drawings();
    EXPECT_EQ(afterWhole, before);
    kept[0]->setCenter({kept[0]->center().x + 1, kept[0]->center().y});
    expectSameAsDrawnAnew("moved by 0.75 pixels");
    EXPECT_GT(drawings(), afterWhole);
}

TEST_F(KeptDrawing, EveryChangeInAKeptLayerShowsAtOnce) {
    struct Step {
        const char* name;
        std::function<void(KeptDrawing&)> change;
    };
    const Step steps[] = {
        {"own drawing",
         [](auto& t) {
             t.kept[0]->color = Color::red();
             t.kept[0]->setNeedsDisplay();
         }},
        {"background",
         [](auto& t) {
             t.kept[1]->setBackgroundColor(Color{0.1f, 0.1f, 0.1f, 0.3f});
         }},
        {"a child moves",
         [](auto& t) {
             t.kept[0]->subviews()[0]->setCenter({70.5f, 60.25f});
         }},
        {"a child recoloured", [](auto& t) { t.kept[1]->subviews()[0]->setBackgroundColor(Color::green()); }},
        {"a child hidden", [](auto& t) { t.kept[1]->subviews()[0]->setHidden(true); }},
        {"a child added",
         [](auto& t) {
             auto v = std::make_shared<View>(Rect{90, 70, 30, 30});
             v->setBackgroundColor(Color::blue());
             t.kept[0]->addSubview(v);
         }},
        {"a child removed", [](auto& t) { t.kept[0]->subviews().back()->removeFromSuperview(); }},
        {"resized",
         [](auto& t) {
             t.kept[1]->setBounds({0, 0, 120, 90});
         }},
        {"faded", [](auto& t) { t.kept[0]->setAlpha(0.4f); }},
        {"clipping its children", [](auto& t) { t.kept[0]->setClipsToBounds(true); }},
        {"zoomed",
         [](auto& t) {
             t.page->setTransform(AffineTransform::scale(0.6f, 0.6f));
             t.page->setCenter({180.5f, 140.25f});
         }},
        {"turned", [](auto& t) { t.page->setTransform(AffineTransform::rotation(0.3f).scaled(0.7f, 0.7f)); }},
    };
    for (const Step& s : steps) {
        sweep();
        s.change(*this);
        expectSameAsDrawnAnew(s.name);
        sweep();
    }
}

}  // namespace
