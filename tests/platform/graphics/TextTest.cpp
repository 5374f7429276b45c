#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/Font.h"
#include "platform/graphics/GraphicsContext.h"
#include "tests/platform/graphics/DrawingSupport.h"

namespace ui {
namespace {

using testing::darkPixels;
using testing::render;

ImagePtr drawn(const std::string& text, Rect rect, const TextStyle& style, Size canvas = {240, 80}) {
    return render(
        canvas, [&](GraphicsContext& ctx) { drawText(ctx, text, rect, style); }, Color::whiteColor());
}

TextStyle styled(Font font, TextAlignment alignment = TextAlignment::Left) {
    TextStyle style;
    style.font = font;
    style.alignment = alignment;
    return style;
}

TEST(Fonts, NamesMapToTheInstalledFaces) {
    struct Case {
        Font font;
        const char* family;
        bool bold, italic;
    };
    const Case cases[] = {
        {Font::named("Helvetica", 14), "Nimbus Sans", false, false},
        {Font::named("Helvetica-Bold", 14), "Nimbus Sans", true, false},
        {Font::named("Helvetica-Oblique", 14), "Nimbus Sans", false, true},
        {Font::named("Helvetica-BoldOblique", 14), "Nimbus Sans", true, true},
        {Font::systemFont(12), "Nimbus Sans", false, false},
        {Font::boldSystemFont(17), "Nimbus Sans", true, false},
        {Font::named("MarkerFelt-Thin", 20), "Comic Neue", false, false},
        {Font::named("MarkerFelt-Wide", 20), "Comic Neue", true, false},
        {Font::named("No Such Face", 14), "Nimbus Sans", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font.name);
        EXPECT_EQ(c.font.family(), c.family);
        EXPECT_EQ(c.font.installedFamily(), c.family);  // what pango really picked
        EXPECT_EQ(c.font.isBold(), c.bold);
        EXPECT_EQ(c.font.isItalic(), c.italic);
    }
}

TEST(Fonts, MetricsScaleWithSize) {
    Font small = Font::named("Helvetica", 10), large = Font::named("Helvetica", 40);
    EXPECT_GT(small.lineHeight(), 10);
    EXPECT_LT(small.lineHeight(), 14);
    EXPECT_NEAR(large.lineHeight(), 4 * small.lineHeight(), 0.1);
    EXPECT_GT(large.ascender(), 0);
    EXPECT_LT(large.descender(), 0);
    // The line height adds the font's line gap to the glyphs' extent, as the platform's does.
    EXPECT_GT(large.lineHeight(), large.ascender() - large.descender());
    EXPECT_LT(large.lineHeight(), 1.3f * (large.ascender() - large.descender()));
    EXPECT_EQ(measureText("Xy", Font::named("Helvetica", 17)).height,
              std::ceil(Font::named("Helvetica", 17).lineHeight()));
}

TEST(Text, DrawnInsideItsRectInTheMappedFaces) {
    const Rect rect{20, 10, 200, 60};
    ImagePtr sans = drawn("Hello World", rect, styled(Font::named("Helvetica", 24)));
    ImagePtr marker = drawn("Hello World", rect, styled(Font::named("MarkerFelt-Thin", 24)));
    for (const ImagePtr& image : {sans, marker}) {
        testing::PixelBox inside = darkPixels(*image, 20, 10, 220, 70);
        EXPECT_GT(inside.count, 100);
        EXPECT_EQ(darkPixels(*image).count, inside.count);  // nothing outside the rect
    }
    // Different faces give different shapes.
    EXPECT_NE(darkPixels(*sans).count, darkPixels(*marker).count);
}

TEST(Text, MeasureGrowsWithSizeAndWrapsUnderAWidth) {
    const std::string text = "The quick brown fox jumps over the lazy dog";
    Size previous{};
    for (float size : {8.0f, 12.0f, 17.0f, 30.0f}) {
        Size s = measureText(text, Font::named("Helvetica", size));
        EXPECT_GT(s.width, previous.width) << size;
        EXPECT_GT(s.height, previous.height) << size;
        EXPECT_EQ(s.width, std::ceil(s.width));
        previous = s;
    }
    Font font = Font::named("Helvetica", 17);
    Size line = measureText(text, font);
    Size wrapped = measureText(text, font, {100, 0});
    EXPECT_LE(wrapped.width, 100);
    EXPECT_GE(wrapped.height, 3 * line.height - 1);
    Size limited = measureText(text, font, {100, font.lineHeight() * 2.5f});
    EXPECT_EQ(limited.height, std::ceil(2 * font.lineHeight()));
    EXPECT_EQ(measureText("", font), (Size{0, 0}));
    EXPECT_EQ(measureText(text, Font::named("Helvetica", 0)), (Size{0, 0}));
}

}  // namespace
}  // namespace ui
