/*
 * Paints small pictures through the drawing layer and reads single pixels back to check them.
 * Image contexts, pushed contexts and PDF pages all show through currentContext(), so a test has
 * to end what it begins, or the nullptr checks in other tests would see its leftovers. Tests that
 * need only one picture draw inside a render() callback. The stretching tests take both their
 * source picture and their expected colours from regionOf and regionColor. The PDF tests write a
 * file and have command line tools read it back.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "tests/platform/graphics/DrawingSupport.h"

namespace ui {
namespace {

using testing::colorNear;
using testing::render;

TEST(ImageContext, NestsAndSnapshots) {
    EXPECT_EQ(currentContext(), nullptr);
    beginImageContext({10, 10});
    GraphicsContext* outer = currentContext();
    ASSERT_NE(outer, nullptr);
    outer->setFillColor(Color::red());
    outer->fillRect({0, 0, 10, 10});

    // The third argument is the scale: 4 x 3 points at 2 make a bitmap of 8 x 6 pixels.
    beginImageContext({4, 3}, false, 2);
    GraphicsContext* inner = currentContext();
    ASSERT_NE(inner, outer);
    inner->setFillColor(Color::blue());
    inner->fillRect({0, 0, 2, 3});  // points: the left half, 4 pixels wide
    ImagePtr innerImage = imageFromCurrentImageContext();
    // Covers the right half as well. Were the snapshot sharing its pixels with the context, pixel
    // (4, 5) below would turn blue.
    inner->fillRect({0, 0, 4, 3});  // after the snapshot
    endImageContext();

    ASSERT_EQ(currentContext(), outer);
    ImagePtr outerImage = imageFromCurrentImageContext();
    endImageContext();
    EXPECT_EQ(currentContext(), nullptr);

    ASSERT_TRUE(innerImage);
    EXPECT_EQ(innerImage->size(), (Size{4, 3}));
    EXPECT_EQ(innerImage->pixelWidth(), 8);
    // pixelAt counts pixels, not points. The fill is 2 points wide, so it covers columns 0 to 3:
    // column 3 is the last blue one and column 4 the first clear one.
    EXPECT_TRUE(colorNear(innerImage->pixelAt(3, 5), Color::blue()));
    EXPECT_TRUE(colorNear(innerImage->pixelAt(4, 5), Color::clear()));
    ASSERT_TRUE(outerImage);
    EXPECT_TRUE(colorNear(outerImage->pixelAt(9, 9), Color::red()));
}

TEST(ImageContext, OpaqueStartsBlackAndEmptySizeGivesNoImage) {
    beginImageContext({2, 2}, true);
    // Nothing has been drawn yet, so the pixel read below is what the context started with.
    ImagePtr opaque = imageFromCurrentImageContext();
    endImageContext();
    EXPECT_TRUE(colorNear(opaque->pixelAt(1, 1), Color::black()));

    // A width of zero still puts a context in place, so callers can draw and call the end function
    // as usual; only the image is absent.
    beginImageContext({0, 5});
    ASSERT_NE(currentContext(), nullptr);  // drawing into it is harmless
    currentContext()->fillRect({0, 0, 5, 5});
    EXPECT_FALSE(imageFromCurrentImageContext());
    endImageContext();
    EXPECT_EQ(currentContext(), nullptr);
}

TEST(GraphicsContext, PushedContextsAreCurrentUntilPopped) {
    beginImageContext({1, 1});
    GraphicsContext* image = currentContext();
    // Both contexts draw on the same cairo handle, so the checks below compare the addresses of
    // the objects.
    GraphicsContext other(image->cairo());
    // The address of `other` itself becomes current, so it must stay alive until popContext.
    pushContext(other);
    EXPECT_EQ(currentContext(), &other);
    endImageContext();  // refused: the top is not an image context
    EXPECT_EQ(currentContext(), &other);
    popContext();
    EXPECT_EQ(currentContext(), image);
    // The image context is on top again, and this call balances the begin at the start of the
    // test.
    endImageContext();
}

TEST(GraphicsContext, TransparencyLayerAppliesAlphaOnceToTheWhole) {
    ImagePtr image = render({30, 10}, [](GraphicsContext& ctx) {
        ctx.beginTransparencyLayer(0.5f);
        ctx.setFillColor(Color::red());
        ctx.fillRect({0, 0, 20, 10});
        ctx.fillRect({10, 0, 20, 10});  // overlaps the first in 10..20
        ctx.endTransparencyLayer();
    });
    EXPECT_TRUE(colorNear(image->pixelAt(5, 5), Color::red().withAlpha(0.5f)));
    // This pixel lies under both fills. Alpha applied to each fill would add up to 0.5 + 0.5 * 0.5
    // = 0.75; applied once to the finished layer it stays 0.5.
    EXPECT_TRUE(colorNear(image->pixelAt(15, 5), Color::red().withAlpha(0.5f)));
    EXPECT_TRUE(colorNear(image->pixelAt(25, 5), Color::red().withAlpha(0.5f)));
}

TEST(GraphicsContext, RoundedClipLeavesCornersClear) {
    ImagePtr image = render({40, 40}, [](GraphicsContext& ctx) {
        ctx.clipToRoundedRect({0, 0, 40, 40}, 10);
        ctx.setFillColor(Color::black());
        ctx.fillRect({0, 0, 40, 40});
    });
    // The centre of a corner pixel is 9.5 away from the arc's centre in both directions, about
    // 13.4 in all and well outside the radius of 10.
    for (auto [x, y] : std::array<std::pair<int, int>, 4>{{{0, 0}, {39, 0}, {0, 39}, {39, 39}}})
        EXPECT_TRUE(colorNear(image->pixelAt(x, y), Color::clear())) << x << ", " << y;
    // The middles of the four sides lie on the straight parts of the outline, so the clip must not
    // trim them.
    for (auto [x, y] : std::array<std::pair<int, int>, 5>{{{20, 20}, {0, 20}, {39, 20}, {20, 0}, {20, 39}}})
        EXPECT_TRUE(colorNear(image->pixelAt(x, y), Color::black())) << x << ", " << y;
}

TEST(GraphicsContext, StateRestoresColoursTransformAndClip) {
    ImagePtr image = render({20, 10}, [](GraphicsContext& ctx) {
        // Set before the save, so that this is the colour the restore has to bring back.
        ctx.setFillColor(Color::blue());
        ctx.saveState();
        ctx.setFillColor(Color::red());
        ctx.translate(10, 0);
        ctx.clipToRect({0, 0, 5, 5});
        EXPECT_EQ(ctx.currentTransform(), AffineTransform::translation(10, 0));
        ctx.restoreState();
        ctx.restoreState();  // unbalanced: ignored
        EXPECT_TRUE(ctx.currentTransform().isIdentity());
        ctx.fillRect({0, 0, 20, 10});
    });
    // Each pixel catches a different leftover: (2, 2) would be clear if the translation remained,
    // (18, 8) would be clear if the clip remained, and a leftover fill colour would show red.
    EXPECT_TRUE(colorNear(image->pixelAt(2, 2), Color::blue()));
    EXPECT_TRUE(colorNear(image->pixelAt(18, 8), Color::blue()));
}

TEST(GraphicsContext, CollapsedTransformDrawsNothingAndDoesNotBreakTheContext) {
    ImagePtr image = render({10, 10}, [](GraphicsContext& ctx) {
        ctx.setFillColor(Color::red());
        ctx.saveState();
        // A zero scale cannot be inverted. Cairo answers such a matrix with an error that sticks
        // to its context and stops later drawing, so it must not reach cairo as it is.
        ctx.scale(0, 0);
        ctx.fillRect({0, 0, 10, 10});
        ctx.fillEllipse({0, 0, 0, 0});
        ctx.restoreState();
        // Only the left half is filled this time. Red there shows that the context still works,
        // and a clear right half shows that the collapsed fill left nothing.
        ctx.fillRect({0, 0, 5, 10});
    });
    EXPECT_TRUE(colorNear(image->pixelAt(2, 5), Color::red()));
    EXPECT_TRUE(colorNear(image->pixelAt(7, 5), Color::clear()));
}

// 21 x 21 with 10-pixel caps and a one-pixel middle; each of the nine regions its own colour.
Color regionColor(int column, int row) { return Color::rgba(0.1f + 0.4f * column, 0.1f + 0.4f * row, 0.6f); }

// Gives 0 for the start cap, 1 for the middle and 2 for the end cap. With length 21 and caps of
// 10, pixels 0 to 9 give 0, pixel 10 gives 1 and 11 to 20 give 2; with length 200 the middle grows
// to 10 to 189.
int regionOf(int p, int length, int startCap, int endCap) {
    return p < startCap ? 0 : p >= length - endCap ? 2 : 1;
}

ImagePtr ninePatch() {
    return render({21, 21}, [](GraphicsContext& ctx) {
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 21; ++x) {
                // One fill for each pixel, on whole coordinates, keeps the borders between regions
                // sharp.
                ctx.setFillColor(regionColor(regionOf(x, 21, 10, 10), regionOf(y, 21, 10, 10)));
                ctx.fillRect({float(x), float(y), 1, 1});
            }
    });
}

TEST(StretchableImage, KeepsItsCapsAndStretchesOnlyTheMiddle) {
    // Given the left and top caps, one pixel is left to stretch and the rest becomes the opposite
    // cap: 21 - 10 - 1 = 10.
    ImagePtr source = ninePatch()->stretchable(10, 10);
    ASSERT_TRUE(source->isStretchable());
    EXPECT_EQ(source->capInsets(), (EdgeInsets{10, 10, 10, 10}));
    ImagePtr drawn = render({200, 60}, [&](GraphicsContext& ctx) {
        ctx.drawImage(*source, {0, 0, 200, 60});
    });
    // Mismatches are counted so that a failure reports one number, not up to 12000 messages.
    int wrong = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (!colorNear(drawn->pixelAt(x, y),
                           regionColor(regionOf(x, 200, 10, 10), regionOf(y, 60, 10, 10))))
                ++wrong;
    EXPECT_EQ(wrong, 0);
}

TEST(StretchableImage, ZeroCapScalesThatDirection) {
    ImagePtr source = ninePatch()->stretchable(0, 10);
    // The insets run top, left, bottom, right. A left cap of zero makes the right one zero too, so
    // the whole width scales.
    EXPECT_EQ(source->capInsets(), (EdgeInsets{10, 0, 10, 0}));
    ImagePtr drawn = render({210, 60}, [&](GraphicsContext& ctx) {
        ctx.drawImage(*source, {0, 0, 210, 60});
    });
    // Across, the 21 columns scale tenfold: the middle column lands at 100..110.
    EXPECT_TRUE(colorNear(drawn->pixelAt(50, 30), regionColor(0, 1)));
    // The middle colour is a single source column between two others, so scaling may blend it a
    // little; hence the wider tolerance.
    EXPECT_TRUE(colorNear(drawn->pixelAt(105, 30), regionColor(1, 1), 0.05f));
    // Column 160 comes from source column 16, in the right-hand region, and row 5 is still in the
    // top cap.
    EXPECT_TRUE(colorNear(drawn->pixelAt(160, 5), regionColor(2, 0)));
    // Down, the caps stay 10 rows.
    EXPECT_TRUE(colorNear(drawn->pixelAt(50, 9), regionColor(0, 0)));
    EXPECT_TRUE(colorNear(drawn->pixelAt(50, 10), regionColor(0, 1)));
    // The bottom cap starts at 60 - 10 = 50, so this is its first row.
    EXPECT_TRUE(colorNear(drawn->pixelAt(50, 50), regionColor(0, 2)));
}

TEST(StretchableImage, GeneralCapsAndSmallDestinations) {
    ImagePtr source = ninePatch()->resizable({10, 10, 10, 10});
    ImagePtr wide = render({100, 21}, [&](GraphicsContext& ctx) {
        // The last argument is an alpha for the whole picture, and the pieces must not overlap, or
        // their seams would be denser.
        ctx.drawImage(*source, {0, 0, 100, 21}, 0.5f);
    });
    EXPECT_TRUE(colorNear(wide->pixelAt(5, 15), regionColor(0, 2).withAlpha(0.5f)));
    EXPECT_TRUE(colorNear(wide->pixelAt(50, 10), regionColor(1, 1).withAlpha(0.5f)));
    EXPECT_TRUE(colorNear(wide->pixelAt(95, 5), regionColor(2, 0).withAlpha(0.5f)));
    // Narrower than its caps: they shrink together and nothing spills outside.
    ImagePtr narrow = render({30, 30}, [&](GraphicsContext& ctx) { ctx.drawImage(*source, {5, 5, 10, 10}); });
    // Caps of 10 and 10 share a width of 10, so each shrinks to 5: the first covers 5 to 9, the
    // second 10 to 14, and 16 is already outside.
    EXPECT_TRUE(colorNear(narrow->pixelAt(6, 6), regionColor(0, 0)));
    EXPECT_TRUE(colorNear(narrow->pixelAt(13, 13), regionColor(2, 2)));
    EXPECT_TRUE(colorNear(narrow->pixelAt(16, 10), Color::clear()));
    // Caps as wide as the image still leave a column to stretch, so nothing is left blank.
    ImagePtr wholeCaps = render({100, 21}, [&](GraphicsContext& ctx) {
        ctx.drawImage(*ninePatch()->resizable({0, 11, 0, 10}), {0, 0, 100, 21});
    });
    // (the end cap gives up its first column, 11, which is of the right-hand region)
    EXPECT_TRUE(colorNear(wholeCaps->pixelAt(5, 10), regionColor(0, 1)));
    // The left cap keeps 11 columns and the right one 9, so x = 50 falls in the stretched column
    // 11.
    EXPECT_TRUE(colorNear(wholeCaps->pixelAt(50, 10), regionColor(2, 1)));
    EXPECT_TRUE(colorNear(wholeCaps->pixelAt(95, 10), regionColor(2, 1)));
    // Empty and negative destinations draw nothing.
    ImagePtr none = render({30, 30}, [&](GraphicsContext& ctx) {
        ctx.drawImage(*source, {5, 5, 0, 10});
        ctx.drawImage(*source, {5, 5, 10, -0.0f});
    });
    EXPECT_TRUE(testing::darkPixels(*none).empty());
}

struct PdfInfo {
    int pages = 0;
    std::vector<Size> sizes;
    std::string text;
};

// Collects what the tool prints, errors included, so a failed check can show it. The path stands
// between single quotes and must not contain one itself.
PdfInfo pdfinfo(const std::string& path) {
    std::string command = "pdfinfo -f 1 -l 2 '" + path + "' 2>&1";
    // pclose runs when the pointer goes out of scope. If popen fails, the pointer is null, the
    // loop is skipped and the result has zero pages.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    PdfInfo info;
    char line[256];
    while (pipe && fgets(line, sizeof line, pipe.get())) {
        info.text += line;
        int page = 0;
        float w = 0, h = 0;
        if (std::sscanf(line, "Pages: %d", &page) == 1) info.pages = page;
        // A space in the format matches any run of blanks, so the tool's column padding does not
        // matter. All three values must match, which keeps out the "Pages:" line.
        if (std::sscanf(line, "Page %d size: %f x %f", &page, &w, &h) == 3) info.sizes.push_back({w, h});
    }
    return info;
}

TEST(PDFContext, WritesPagesOfTheirOwnSizes) {
    if (std::system("pdfinfo -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdfinfo is not installed";
    std::string path = testing::tempPath("pages.pdf");
    // Both pages below give bounds of their own, so 612 x 792 must not turn up among the sizes
    // read back.
    ASSERT_TRUE(beginPDFContextToFile(path, {0, 0, 612, 792}));
    EXPECT_EQ(currentContext(), nullptr);  // no page yet
    beginPDFPage({0, 0, 200, 100});
    ASSERT_NE(currentContext(), nullptr);
    currentContext()->setFillColor(Color::red());
    currentContext()->fillRect({10, 10, 50, 50});
    // Beginning a page also finishes the one before it; no separate call ends a page.
    beginPDFPage({0, 0, 300, 400});
    currentContext()->fillEllipse({0, 0, 300, 400});
    ASSERT_TRUE(endPDFContext());
    EXPECT_EQ(currentContext(), nullptr);

    PdfInfo info = pdfinfo(path);
    EXPECT_EQ(info.pages, 2) << info.text;
    ASSERT_EQ(info.sizes.size(), 2u) << info.text;
    EXPECT_EQ(info.sizes[0], (Size{200, 100}));
    EXPECT_EQ(info.sizes[1], (Size{300, 400}));

    // What was drawn lands on its page where it was drawn.
    std::string png = testing::tempPath("page");
    // At 72 dots per inch one point becomes one pixel, so drawing coordinates serve as pixel
    // coordinates. With -singlefile the output name is exactly the given one plus ".png", without
    // a page number.
    if (std::system(("pdftoppm -r 72 -png -singlefile -f 1 -l 1 '" + path + "' '" + png + "'").c_str()) ==
        0) {
        ImagePtr page = Image::fromFile(png + ".png");
        ASSERT_TRUE(page);
        EXPECT_EQ(page->size(), (Size{200, 100}));
        // The square covers rows 10 to 59. Drawn upside down on this page of 100 it would start at
        // row 40, and row 35 would miss it.
        EXPECT_TRUE(colorNear(page->pixelAt(35, 35), Color::red(), 0.05f));
        EXPECT_TRUE(colorNear(page->pixelAt(100, 80), Color::whiteColor(), 0.05f));
        std::filesystem::remove(png + ".png");
    }
    std::filesystem::remove(path);
}

TEST(PDFContext, ReportsFilesThatCannotBeWritten) {
    EXPECT_FALSE(beginPDFContextToFile("/nonexistent-folder/x/out.pdf", {0, 0, 100, 100}));
    EXPECT_EQ(currentContext(), nullptr);
    EXPECT_FALSE(endPDFContext());  // nothing to end

    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to fill";
    // This device opens normally but fails each write for lack of space, so the error can show up
    // as late as the end call.
    ASSERT_TRUE(beginPDFContextToFile("/dev/full", {0, 0, 100, 100}));
    // Empty bounds must still give a page, since the next line uses its context.
    beginPDFPage({});
    currentContext()->fillRect({0, 0, 50, 50});
    EXPECT_FALSE(endPDFContext());
    // A failed end must also clear the current context, or later drawing would go to a dead
    // document.
    EXPECT_EQ(currentContext(), nullptr);
}

}  // namespace
}  // namespace ui
