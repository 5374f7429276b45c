#include <gtest/gtest.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "elements/ElementRegistry.h"
#include "elements/basic/ImageElem.h"
#include "model/PageRendering.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/views/ImageView.h"
#include "tests/model/ModelTestSupport.h"

namespace wm::testing {
namespace {

// How far two pictures of the same size are apart: the mean distance of their pixels, and the
// worst distance between the averages of a 3 x 3 block (a misplaced or missing element shows
// there, while text drawn small and text shrunk differ in their fine strokes, which average
// out). Colours are premultiplied, so that a transparent pixel's colour does not count.
struct Difference {
    double mean = 0;
    double worstBlock = 0;
};

struct Premultiplied {
    double r = 0, g = 0, b = 0, a = 0;
};

Premultiplied premultiplied(ui::Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

double distance(const Premultiplied& p, const Premultiplied& q) {
    return std::max({std::fabs(p.r - q.r), std::fabs(p.g - q.g), std::fabs(p.b - q.b), std::fabs(p.a - q.a)});
}

Difference difference(const ui::Image& first, const ui::Image& second) {
    const int w = first.pixelWidth(), h = first.pixelHeight();
    std::vector<Premultiplied> a(std::size_t(w) * h), b(a.size());
    Difference d;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            a[i] = premultiplied(first.pixelAt(x, y));
            b[i] = premultiplied(second.pixelAt(x, y));
            d.mean += distance(a[i], b[i]);
        }
    d.mean /= double(a.size());
    const auto blockMean = [w](const std::vector<Premultiplied>& pixels, int x, int y) {
        Premultiplied sum;
        for (int dy = 0; dy < 3; ++dy)
            for (int dx = 0; dx < 3; ++dx) {
                const Premultiplied& p = pixels[std::size_t(y + dy) * w + x + dx];
                sum.r += p.r / 9, sum.g += p.g / 9, sum.b += p.b / 9, sum.a += p.a / 9;
            }
        return sum;
    };
    for (int y = 0; y + 3 <= h; ++y)
        for (int x = 0; x + 3 <= w; ++x)
            d.worstBlock = std::max(d.worstBlock, distance(blockMean(a, x, y), blockMean(b, x, y)));
    return d;
}

// The page drawn at full size, then squeezed into the thumbnail as the tenth-size preview was.
ui::ImagePtr referenceThumbnail(Page& page) {
    ui::ImagePtr full = page.getExportImg();
    if (!full) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 107, 81);
    cairo_t* cr = cairo_create(surface);
    const auto previewPixels = [](float side) { return std::ceil(side * kPreviewScale - 0.001f); };
    cairo_scale(cr, kPreviewScale * 102 / previewPixels(page.canvasSize.width),
                kPreviewScale * 76 / previewPixels(page.canvasSize.height));
    cairo_set_source_surface(cr, full->surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    return std::make_shared<const ui::Image>(surface, 1);
}

ui::ImagePtr picture() {
    ui::beginImageContext({240, 180}, true, 1);
    ui::GraphicsContext* context = ui::currentContext();
    std::mt19937 random(7);
    for (int block = 0; context && block < 200; ++block) {
        context->setFillColor({float(random() % 256) / 255, float(random() % 256) / 255, float(random() % 256) / 255, 1});
        context->fillRect({float(random() % 240), float(random() % 180), float(4 + random() % 40), float(4 + random() % 30)});
    }
    ui::ImagePtr image = ui::imageFromCurrentImageContext();
    ui::endImageContext();
    return image;
}

struct Case {
    const char* name;
    int elements;
    bool withPicture;
    ui::Size canvas;
};

class PagePreviewTest : public ModelTest, public ::testing::WithParamInterface<Case> {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        controller().stateMgr = std::make_shared<StateManager>();
    }

    // Every element class in turn, at varied places and sizes, with texts; groups of three.
    static void fill(Page& page, const Case& c) {
        std::mt19937 random(11);
        const ui::ImagePtr photo = c.withPicture ? picture() : nullptr;
        const auto& rows = elementRows();
        for (int i = 0; i < c.elements; ++i) {
            const auto& row = rows[std::size_t(i) % rows.size()];
            if (!row.make) continue;
            ElementPtr e = row.make();
            e->position = {float(random() % int(c.canvas.width - 60)), float(random() % int(c.canvas.height - 40))};
            e->size = {float(40 + random() % 260), float(20 + random() % 160)};
            e->text = i % 3 ? "Sign in, Settings" : "Überblick Größe 日本語";
            e->fontSize = float(10 + random() % 20);
            e->bgColor = std::int32_t(random() % 50);
            if (auto image = std::dynamic_pointer_cast<ImageElem>(e); image && photo) image->imageArea->setImage(photo);
            page.elements.push_back(e);
        }
    }
};

// Text drawn at a tenth and text shrunk from full size differ in their strokes (and glyphs a
// face lacks are drawn as boxes that do not shrink): what is left after that is a fault.
constexpr double kMeanTolerance = 0.035;
constexpr double kBlockTolerance = 0.7;

TEST_P(PagePreviewTest, ThumbnailShowsTheFullSizePageSqueezed) {
    const Case& c = GetParam();
    auto page = std::make_shared<Page>();
    page->canvasSize = c.canvas;
    fill(*page, c);
    page->createPageView(false);
    ASSERT_TRUE(page->thumbnail);
    ASSERT_EQ(page->thumbnail->pixelWidth(), 107);
    ASSERT_EQ(page->thumbnail->pixelHeight(), 81);
    ui::ImagePtr reference = referenceThumbnail(*page);
    ASSERT_TRUE(reference);
    const Difference d = difference(*page->thumbnail, *reference);
    EXPECT_LT(d.mean, kMeanTolerance) << c.name;
    EXPECT_LT(d.worstBlock, kBlockTolerance) << c.name;

    // Drawn again (from what the first drawing kept), the thumbnail is the same.
    ui::ImagePtr first = page->thumbnail;
    page->updatePreviewImg();
    const Difference again = difference(*page->thumbnail, *first);
    EXPECT_LT(again.worstBlock, 1.0 / 255) << c.name;
    page->destroyPageView();
}

// What is kept of earlier drawings must not hide an edit: every element moved, resized and
// recoloured shows in the next thumbnail as the full-size page shows it.
class PageEditPreviewTest : public PagePreviewTest {};

TEST_P(PageEditPreviewTest, EditsShowInTheNextThumbnail) {
    const Case& c = GetParam();
    auto page = std::make_shared<Page>();
    page->canvasSize = c.canvas;
    fill(*page, c);
    page->createPageView(false);
    ui::ImagePtr before = page->thumbnail;
    for (const auto& element : page->elements) {
        element->position = {c.canvas.width - element->position.x - element->size.width / 2,
                             c.canvas.height - element->position.y - element->size.height / 2};
        element->size = {element->size.width * 0.8f, element->size.height * 1.2f};
        element->bgColor = (element->bgColor + 7) % 50;
    }
    page->createPageView(false);
    ui::ImagePtr reference = referenceThumbnail(*page);
    ASSERT_TRUE(reference);
    const Difference d = difference(*page->thumbnail, *reference);
    EXPECT_LT(d.mean, kMeanTolerance) << c.name;
    EXPECT_LT(d.worstBlock, kBlockTolerance) << c.name;
    EXPECT_GT(difference(*page->thumbnail, *before).mean, 2 * d.mean) << c.name;
    page->destroyPageView();
}

INSTANTIATE_TEST_SUITE_P(Pages, PagePreviewTest,
                         ::testing::Values(Case{"EmptyCanvas", 0, false, {1338, 968}},
                                           Case{"EveryClass", 60, false, {1338, 968}},
                                           Case{"Pictures", 40, true, {1338, 968}},
                                           Case{"TallCanvas", 30, true, {768, 1024}}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Pages, PageEditPreviewTest,
                         ::testing::Values(Case{"EveryClass", 60, false, {1338, 968}},
                                           Case{"Pictures", 40, true, {1338, 968}},
                                           Case{"TallCanvas", 30, true, {768, 1024}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wm::testing
