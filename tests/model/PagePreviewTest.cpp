#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>

#include "canvas/ElementView.h"
#include "canvas/PageView.h"
#include "elements/ElementRegistry.h"
#include "elements/basic/ImageElem.h"
#include "model/PageRendering.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/View.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/model/PreviewCheck.h"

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
        context->setFillColor(
            {float(random() % 256) / 255, float(random() % 256) / 255, float(random() % 256) / 255, 1});
        context->fillRect({float(random() % 240), float(random() % 180), float(4 + random() % 40),
                           float(4 + random() % 30)});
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
            e->position = {float(random() % int(c.canvas.width - 60)),
                           float(random() % int(c.canvas.height - 40))};
            e->size = {float(40 + random() % 260), float(20 + random() % 160)};
            e->text = i % 3 ? "Sign in, Settings" : "Überblick Größe 日本語";
            e->fontSize = float(10 + random() % 20);
            e->bgColor = std::int32_t(random() % 50);
            if (auto image = std::dynamic_pointer_cast<ImageElem>(e); image && photo)
                image->imageArea->setImage(photo);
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

// One edit of one element, made as the editor makes it on the element and its views.
enum class EditKind { Move, MoveFar, Resize, Text, FontSize, Colours, HideOrShow, Rotate, ToFront, Remove };
constexpr EditKind kEditKinds[] = {
    EditKind::Move,    EditKind::MoveFar,    EditKind::Resize, EditKind::Text,    EditKind::FontSize,
    EditKind::Colours, EditKind::HideOrShow, EditKind::Rotate, EditKind::ToFront, EditKind::Remove};

const char* nameOf(EditKind kind) {
    switch (kind) {
        case EditKind::Move:
            return "move";
        case EditKind::MoveFar:
            return "move far";
        case EditKind::Resize:
            return "resize";
        case EditKind::Text:
            return "text";
        case EditKind::FontSize:
            return "font size";
        case EditKind::Colours:
            return "colours";
        case EditKind::HideOrShow:
            return "hide or show";
        case EditKind::Rotate:
            return "rotate";
        case EditKind::ToFront:
            return "to front";
        case EditKind::Remove:
            return "remove";
    }
    return "";
}

void edit(Page& page, const ElementPtr& e, EditKind kind, std::mt19937& random) {
    const ui::Size canvas = page.canvasSize;
    switch (kind) {
        case EditKind::Move:
            e->position.x += float(int(random() % 81) - 40);
            e->position.y += float(int(random() % 61) - 30);
            e->resize();
            break;
        case EditKind::MoveFar:
            e->position = {float(random() % int(canvas.width)) - 40,
                           float(random() % int(canvas.height)) - 40};
            e->resize();
            break;
        case EditKind::Resize:
            e->size = {std::max(20.0f, e->size.width * (0.6f + float(random() % 9) / 10)),
                       std::max(20.0f, e->size.height * (0.6f + float(random() % 9) / 10))};
            e->resize();
            break;
        case EditKind::Text:
            // Texts of characters no font may have too: their boxes keep their size when small.
            e->text = random() % 2 ? "Home,Blog,About" : "Größe 日本語 " + std::to_string(random() % 1000);
            e->createLabelsAndDividers();
            e->resize();
            break;
        case EditKind::FontSize:
            e->fontSize = float(8 + random() % 30);
            e->resize();
            break;
        case EditKind::Colours:
            e->bgColor = std::int32_t(1 + random() % 50);
            e->textColor = std::int32_t(1 + random() % 50);
            e->borderColor = std::int32_t(random() % 51);
            e->resize();
            break;
        case EditKind::HideOrShow:
            if (e->elementView) e->elementView->setHidden(!e->elementView->hidden());
            break;
        case EditKind::Rotate:
            e->isRotated = !e->isRotated;
            e->doRotate();
            e->resize();
            break;
        case EditKind::ToFront:
            page.bringElementToFront(e);
            if (e->elementView) page.pageView->bringSubviewToFront(e->elementView.get());
            break;
        case EditKind::Remove:
            page.removeElementFromPage(e);
            break;
    }
}

// Edits of every kind, one at a time and several between two drawings, on pages of every
// element class with texts, pictures and overlaps: what is kept of earlier drawings never shows
// through.
class PageEditsKeptPreviewTest : public PagePreviewTest {};

TEST_P(PageEditsKeptPreviewTest, KeptPreviewAfterEveryEditIsTheWholeDrawing) {
    const Case& c = GetParam();
    auto page = std::make_shared<Page>();
    page->canvasSize = c.canvas;
    fill(*page, c);
    page->createPageView(false);
    ASSERT_TRUE(matchesAWholeDrawing(*page)) << "opened";

    std::mt19937 random(23);
    const auto& rows = elementRows();
    for (int round = 0; round < 150; ++round) {
        // One edit, or a few before the next drawing; now and then a new element.
        const int count = round % 3 == 2 ? 1 + int(random() % 4) : 1;
        std::string made;
        for (int k = 0; k < count; ++k) {
            if (random() % 12 == 0) {
                const auto& row = rows[random() % rows.size()];
                if (!row.make) continue;
                ElementPtr e = row.make();
                e->position = {float(random() % int(c.canvas.width)) - 40,
                               float(random() % int(c.canvas.height)) - 40};
                e->size = {float(40 + random() % 260), float(20 + random() % 160)};
                e->text = "New " + std::to_string(random() % 100);
                page->addElementToPage(e, false);
                e->resize();
                made += std::string(k ? ", " : "") + "add";
            } else if (random() % 12 == 0) {
                if (random() % 2) {
                    page->showAllPageLinkControls();
                } else {
                    page->hideAllPageLinkControls();
                }
                made += std::string(k ? ", " : "") + "page links";
            } else if (!page->elements.empty()) {
                const ElementPtr e = page->elements[random() % page->elements.size()];
                const EditKind kind = kEditKinds[random() % std::size(kEditKinds)];
                edit(*page, e, kind, random);
                made += std::string(k ? ", " : "") + nameOf(kind) + " of " + e->className();
            }
        }
        page->updatePreviewImg();
        ASSERT_TRUE(matchesAWholeDrawing(*page)) << c.name << ", round " << round << ": " << made;
    }

    // A new canvas picture and a new canvas size are drawn whole.
    page->bgCanvasImageView->setImage(picture());
    page->updatePreviewImg();
    EXPECT_TRUE(matchesAWholeDrawing(*page)) << "new canvas picture";
    page->canvasSize = {c.canvas.width * 0.8f, c.canvas.height * 1.1f};
    page->pageView->setFrame({page->position, page->canvasSize});
    page->bgCanvasImageView->setFrame({{0, 0}, page->canvasSize});
    page->updatePreviewImg();
    EXPECT_TRUE(matchesAWholeDrawing(*page)) << "new canvas size";
    page->destroyPageView();
}

// Every element of a full page in turn, edited each way once on a page drawn afresh: each class
// tells the preview all it changes, overlapping others or not.
TEST_F(PagePreviewTest, EveryElementEditedEachWayShowsAsAWholeDrawingWould) {
    const Case c{"EveryClass", 60, false, {1338, 968}};
    for (std::size_t i = 0; i < std::size_t(c.elements); ++i) {
        for (EditKind kind : {EditKind::Move, EditKind::Resize, EditKind::Text, EditKind::HideOrShow,
                              EditKind::Colours, EditKind::FontSize}) {
            auto page = std::make_shared<Page>();
            page->canvasSize = c.canvas;
            fill(*page, c);
            if (i >= page->elements.size()) continue;
            page->createPageView(false);
            std::mt19937 random{unsigned(i)};
            const ElementPtr e = page->elements[i];
            edit(*page, e, kind, random);
            page->updatePreviewImg();
            EXPECT_TRUE(matchesAWholeDrawing(*page)) << nameOf(kind) << " of " << e->className();
            page->destroyPageView();
        }
    }
}

// A page with nothing changed keeps its thumbnail, the very image, so that the archive does not
// encode it again.
TEST_F(PagePreviewTest, UnchangedPageKeepsItsThumbnail) {
    auto page = std::make_shared<Page>();
    fill(*page, Case{"", 20, false, page->canvasSize});
    page->createPageView(false);
    const ui::ImagePtr first = page->thumbnail;
    page->updatePreviewImg();
    EXPECT_EQ(page->thumbnail, first);
    page->elements.front()->position.x += 10;
    page->elements.front()->resize();
    page->updatePreviewImg();
    EXPECT_NE(page->thumbnail, first);
    page->destroyPageView();
}

ui::ImagePtr wholePreviewOf(const ui::View& view, ui::Size canvas) {
    return renderViewImage(view, {canvas.width * kPreviewScale, canvas.height * kPreviewScale},
                           kPreviewScale);
}

// The kept preview draws again only where something changed: a move of one small view redraws
// a small part of it, and the pictures still match a whole drawing.
TEST(KeptPagePreviewTest, AMoveDrawsOnlyWhereTheViewWasAndIs) {
    const ui::Size canvas{1000, 800};
    auto root = std::make_shared<ui::View>(ui::Rect{{0, 0}, canvas});
    root->setBackgroundColor(ui::Color::whiteColor());
    std::vector<std::shared_ptr<ui::View>> boxes;
    for (int i = 0; i < 40; ++i) {
        auto box =
            std::make_shared<ui::View>(ui::Rect{float(i % 8) * 120 + 10, float(i / 8) * 150 + 10, 90, 60});
        box->setBackgroundColor(ui::Color::rgba(float(i % 5) / 5, 0.3f, float(i % 3) / 3, 1));
        root->addSubview(box);
        boxes.push_back(box);
    }
    KeptPagePreview kept(*root);
    ASSERT_TRUE(kept.update(canvas));
    EXPECT_DOUBLE_EQ(kept.lastDrawnShare(), 1);
    EXPECT_FALSE(kept.update(canvas)) << "nothing changed";

    boxes[9]->setFrame(boxes[9]->frame().offset(7, 5));
    ASSERT_TRUE(kept.update(canvas));
    EXPECT_GT(kept.lastDrawnShare(), 0);
    EXPECT_LT(kept.lastDrawnShare(), 0.03);
    ui::ImagePtr whole = wholePreviewOf(*root, canvas);
    EXPECT_EQ(worstChannel(kept.preview(), whole).difference, 0);
    EXPECT_EQ(worstChannel(kept.thumbnail(), thumbnailFromPreview(whole)).difference, 0);

    // The view's own position does not change its picture; its own colour changes all of it.
    root->setFrame(root->frame().offset(30, 30));
    EXPECT_FALSE(kept.update(canvas));
    root->setBackgroundColor(ui::Color::rgba(0.9f, 0.9f, 1, 1));
    ASSERT_TRUE(kept.update(canvas));
    EXPECT_DOUBLE_EQ(kept.lastDrawnShare(), 1);
    EXPECT_EQ(worstChannel(kept.preview(), wholePreviewOf(*root, canvas)).difference, 0);

    // A hidden view still records, as renderInContext draws it hidden; its hidden subview not.
    root->setHidden(true);
    boxes[3]->setFrame(boxes[3]->frame().offset(-4, 9));
    EXPECT_TRUE(kept.update(canvas));
    boxes[4]->setHidden(true);
    EXPECT_TRUE(kept.update(canvas));
    boxes[4]->setFrame(boxes[4]->frame().offset(20, 0));
    EXPECT_FALSE(kept.update(canvas)) << "a hidden view's move shows nowhere";
    EXPECT_EQ(worstChannel(kept.preview(), wholePreviewOf(*root, canvas)).difference, 0);
}

// Glyphs that reach far past their label (a font larger than the label; characters no font has,
// drawn as boxes that keep their size in a preview) are where no layer's box says: moved, changed
// and covered by others, they still show as a whole drawing shows them.
TEST(KeptPagePreviewTest, GlyphsPastTheirLabelAreDrawnAgainWithIt) {
    const ui::Size canvas{800, 600};
    auto root = std::make_shared<ui::View>(ui::Rect{{0, 0}, canvas});
    root->setBackgroundColor(ui::Color::whiteColor());
    auto label = std::make_shared<ui::Label>(ui::Rect{100, 100, 260, 6});
    label->setText("日本語 Größe");
    label->setFont(ui::Font::systemFont(40));
    root->addSubview(label);
    auto cover = std::make_shared<ui::View>(ui::Rect{300, 60, 80, 80});
    cover->setBackgroundColor(ui::Color::rgba(0.2f, 0.5f, 0.8f, 0.6f));
    root->addSubview(cover);
    KeptPagePreview kept(*root);
    ASSERT_TRUE(kept.update(canvas));
    const auto check = [&](const char* step) {
        ui::ImagePtr whole = wholePreviewOf(*root, canvas);
        EXPECT_EQ(worstChannel(kept.preview(), whole).difference, 0) << step;
        EXPECT_EQ(worstChannel(kept.thumbnail(), thumbnailFromPreview(whole)).difference, 0) << step;
    };
    label->setFrame(label->frame().offset(45, 33));
    kept.update(canvas);
    check("moved");
    label->setText("Größe 日本語 日本語");
    kept.update(canvas);
    check("new text");
    cover->setFrame({label->frame().minX() + 20, label->frame().minY() - 30, 40, 30});
    kept.update(canvas);
    check("covered where its glyphs reach");
    cover->setHidden(true);
    kept.update(canvas);
    check("uncovered");
    label->setHidden(true);
    kept.update(canvas);
    check("hidden");
}

INSTANTIATE_TEST_SUITE_P(Pages, PagePreviewTest,
                         ::testing::Values(Case{"EmptyCanvas", 0, false, {1338, 968}},
                                           Case{"EveryClass", 60, false, {1338, 968}},
                                           Case{"Pictures", 40, true, {1338, 968}},
                                           Case{"TallCanvas", 30, true, {768, 1024}}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Pages, PageEditsKeptPreviewTest,
                         ::testing::Values(Case{"EveryClass", 60, false, {1338, 968}},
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
