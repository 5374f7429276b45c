/*
 * Checks font mapping, text measuring, drawing and layout, mostly by looking at pixels. Text is
 * drawn on a white canvas, and the box around its dark pixels is compared with the target
 * rectangle, the font's metrics or another drawing. The tests build their styles and images with
 * two small helpers and change single style fields in between. Tests of very long or very tall
 * texts ask TextLayout directly instead. The expected faces, Nimbus Sans and Comic Neue, must be
 * installed for the font tests to pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/graphics/Font.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextLayout.h"
#include "tests/platform/graphics/DrawingSupport.h"

namespace ui {
namespace {

using testing::darkPixels;
using testing::render;

// The white background matters because the tests find the text by its dark pixels. With the
// default canvas one unit is one pixel, so rectangle edges can be compared with pixel positions
// directly.
ImagePtr drawn(const std::string& text, Rect rect, const TextStyle& style, Size canvas = {240, 80}) {
    return render(
        canvas, [&](GraphicsContext& ctx) { drawText(ctx, text, rect, style); }, Color::whiteColor());
}

// Fields other than font and alignment keep their defaults; tests that depend on another field set
// it on the returned style.
TextStyle styled(Font font, TextAlignment alignment = TextAlignment::Left) {
    TextStyle style;
    style.font = font;
    style.alignment = alignment;
    return style;
}

// A name with no mapping falls back to regular Nimbus Sans, and the wide marker face is expected
// as the bold of the same family as the thin one.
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
    // The sizes are 10 and 40, so the line height must grow by the same factor of 4, with only a
    // small allowance for rounding.
    EXPECT_NEAR(large.lineHeight(), 4 * small.lineHeight(), 0.1);
    EXPECT_GT(large.ascender(), 0);
    // The descender is negative, measured downwards from the baseline, so ascender minus descender
    // is the full extent of the glyphs.
    EXPECT_LT(large.descender(), 0);
    // The line height adds the font's line gap to the glyphs' extent, as the platform's does.
    EXPECT_GT(large.lineHeight(), large.ascender() - large.descender());
    EXPECT_LT(large.lineHeight(), 1.3f * (large.ascender() - large.descender()));
    // A single line measures one line height, rounded up to a whole number.
    EXPECT_EQ(measureText("Xy", Font::named("Helvetica", 17)).height,
              std::ceil(Font::named("Helvetica", 17).lineHeight()));
}

TEST(Text, DrawnInsideItsRectInTheMappedFaces) {
    const Rect rect{20, 10, 200, 60};
    ImagePtr sans = drawn("Hello World", rect, styled(Font::named("Helvetica", 24)));
    ImagePtr marker = drawn("Hello World", rect, styled(Font::named("MarkerFelt-Thin", 24)));
    for (const ImagePtr& image : {sans, marker}) {
        // The limits are the rectangle's edges: 20 + 200 = 220 across and 10 + 60 = 70 down.
        testing::PixelBox inside = darkPixels(*image, 20, 10, 220, 70);
        EXPECT_GT(inside.count, 100);
        EXPECT_EQ(darkPixels(*image).count, inside.count);  // nothing outside the rect
    }
    // Different faces give different shapes.
    EXPECT_NE(darkPixels(*sans).count, darkPixels(*marker).count);
}

TEST(Text, MeasureGrowsWithSizeAndWrapsUnderAWidth) {
    const std::string text = "The quick brown fox jumps over the lazy dog";
    // Starting from zero makes the first size prove only that the text has an extent; each later
    // size must be larger than the one before.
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
    // A height of 0 in the bounds sets no limit, since the wrapped text is expected to be several
    // lines high.
    Size wrapped = measureText(text, font, {100, 0});
    EXPECT_LE(wrapped.width, 100);
    // The single line's height is already rounded up, so three times it can be more than three
    // real lines; the 1 taken off allows for that.
    EXPECT_GE(wrapped.height, 3 * line.height - 1);
    // Room for two and a half lines gives two, because only whole lines count.
    Size limited = measureText(text, font, {100, font.lineHeight() * 2.5f});
    EXPECT_EQ(limited.height, std::ceil(2 * font.lineHeight()));
    // An empty text measures zero in height too, not one line high, and so does any text in a font
    // of size zero.
    EXPECT_EQ(measureText("", font), (Size{0, 0}));
    EXPECT_EQ(measureText(text, Font::named("Helvetica", 0)), (Size{0, 0}));
}

TEST(Text, AlignmentPlacesTheLineInTheRect) {
    const Rect rect{10, 10, 220, 40};
    struct Case {
        TextAlignment alignment;
        float expectedMid;  // of the dark pixels, in x
    };
    ImagePtr left = drawn("Wiremark", rect, styled(Font::named("Helvetica", 20), TextAlignment::Left));
    // The width comes from the drawn pixels, not from measureText, so it leaves out the blank
    // space beside the first and last letters. The expected middles are 10 + width / 2 for left,
    // 120 for centre and 230 - width / 2 for right.
    float width = float(darkPixels(*left).maxX - darkPixels(*left).minX);
    const Case cases[] = {
        {TextAlignment::Left, rect.minX() + width / 2},
        {TextAlignment::Center, rect.midX()},
        {TextAlignment::Right, rect.maxX() - width / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.alignment));
        testing::PixelBox box =
            darkPixels(*drawn("Wiremark", rect, styled(Font::named("Helvetica", 20), c.alignment)));
        EXPECT_NEAR(box.midX(), c.expectedMid, 3);
        EXPECT_NEAR(box.maxX - box.minX, width, 1);
    }
}

TEST(Text, LabelsCentreTheirBlockVertically) {
    const Rect rect{0, 0, 240, 80};
    TextStyle style = styled(Font::named("Helvetica", 20));
    testing::PixelBox centred = darkPixels(*drawn("HHHH", rect, style));
    // The rectangle is 80 high, so its middle is at 40. Capital H has no part below the baseline,
    // which puts its ink slightly off the middle of the line, hence the tolerance.
    EXPECT_NEAR(centred.midY(), 40, 3);
    style.centerVertically = false;
    testing::PixelBox top = darkPixels(*drawn("HHHH", rect, style));
    EXPECT_LT(top.minY, 8);
    // Moving the text to the top must not change its ink height; a difference would mean that it
    // was cut or scaled.
    EXPECT_EQ(top.maxY - top.minY, centred.maxY - centred.minY);
}

TEST(Text, LongSingleLinesTruncateOrClipInsideTheRect) {
    const std::string text = "A line far too long for the little label it is given here";
    const Rect rect{20, 10, 120, 30};
    struct Case {
        LineBreakMode mode;
        TextAlignment alignment;
        bool reachesBothEdges;  // clipped text runs through the rect
    };
    const Case cases[] = {
        {LineBreakMode::TailTruncation, TextAlignment::Left, false},
        {LineBreakMode::HeadTruncation, TextAlignment::Left, false},
        {LineBreakMode::MiddleTruncation, TextAlignment::Center, false},
        {LineBreakMode::Clip, TextAlignment::Left, true},
        {LineBreakMode::Clip, TextAlignment::Center, true},
        {LineBreakMode::WordWrap, TextAlignment::Left, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        TextStyle style = styled(Font::named("Helvetica", 17), c.alignment);
        style.lineBreak = c.mode;
        ImagePtr image = drawn(text, rect, style);
        testing::PixelBox all = darkPixels(*image);
        ASSERT_FALSE(all.empty());
        EXPECT_GE(all.minX, 20);
        // The rectangle ends at 20 + 120 = 140 and 10 + 30 = 40. Pixel positions count from zero,
        // so the last ones inside are 139 and 39.
        EXPECT_LT(all.maxX, 140);
        EXPECT_GE(all.minY, 10);
        EXPECT_LT(all.maxY, 40);
        // Clipped text has no ellipsis and doesn't stop at a word, so its ink must come within a
        // few pixels of both sides. Centred clipping loses text at both ends.
        if (c.reachesBothEdges) {
            EXPECT_LE(all.minX, 22);
            EXPECT_GE(all.maxX, 137);
        }
    }
}

TEST(Text, NumberOfLinesAndTheHeightLimitTheBlock) {
    const std::string text = "one two three four five six seven eight nine ten eleven twelve";
    const Rect rect{10, 0, 100, 200};
    Font font = Font::named("Helvetica", 16);
    // Counts the visible lines from the height of the ink. The ink is a little shorter than its
    // lines, since the first and last have blank space around their letters, and rounding makes up
    // for it: if lines were 18 high, two lines with 31 pixels of ink would give 1.7, which rounds
    // to 2.
    auto linesShown = [&](int numberOfLines, Rect r, LineBreakMode mode) {
        TextStyle style = styled(font);
        style.numberOfLines = numberOfLines;
        style.lineBreak = mode;
        style.centerVertically = false;
        testing::PixelBox box = darkPixels(*drawn(text, r, style, {240, 220}));
        return int(std::lround((box.maxY - box.minY) / font.lineHeight()));
    };
    // Zero lines means no limit, so this is as many as the width of 100 calls for. The 200 high
    // rectangle leaves room for them.
    int all = linesShown(0, rect, LineBreakMode::WordWrap);
    EXPECT_GE(all, 4);
    EXPECT_EQ(linesShown(2, rect, LineBreakMode::WordWrap), 2);
    EXPECT_EQ(linesShown(3, rect, LineBreakMode::TailTruncation), 3);
    EXPECT_EQ(linesShown(0, {10, 0, 100, font.lineHeight() * 2.5f}, LineBreakMode::TailTruncation), 2);
    // A rectangle lower than one line still shows a line. To round to 1 the ink must be at least
    // half a line high, more than the 5 units given, so the line isn't cut to the rectangle.
    EXPECT_EQ(linesShown(0, {10, 0, 100, 5}, LineBreakMode::WordWrap), 1);
}

TEST(Text, LaysOutAlikeAtEveryScale) {
    const std::string text = "Scale independent text";
    Font font = Font::named("Helvetica", 15);
    TextStyle style = styled(font);
    // The canvas stays 200 x 30 units while the image gets scale times as many pixels each way, so
    // positions at scale 2 are expected at twice those at scale 1.
    auto draw = [&](float scale) {
        return render(
            {200, 30},
            [&](GraphicsContext& ctx) {
                drawText(ctx, text, {0, 0, 200, 30}, style);
            },
            Color::whiteColor(), scale);
    };
    testing::PixelBox one = darkPixels(*draw(1)), two = darkPixels(*draw(2));
    EXPECT_NEAR(two.maxX - two.minX, 2 * (one.maxX - one.minX), 3);
    EXPECT_NEAR(two.midY(), 2 * one.midY(), 2);
    EXPECT_NEAR(measureText(text, font).width, one.maxX - one.minX, 3);
}

// Layouts are kept from one drawing to the next: a text drawn after another that differs only in
// one of what shapes it (words, face, size, width, height, lines, wrapping, alignment, the
// drawing's scale) must be laid out anew, not drawn as the first.
TEST(Text, EachChangeOfTextOrStyleIsLaidOutAnew) {
    struct Variant {
        const char* name;
        std::string text;
        Rect rect;
        TextStyle style;
        float scale;
    };
    // The base text wraps without a line limit, so that width, height and line count have a
    // visible effect.
    TextStyle base = styled(Font::named("Helvetica", 15));
    base.numberOfLines = 0;
    base.lineBreak = LineBreakMode::WordWrap;
    const std::string words = "Several words that wrap onto more than one line here";
    const Rect box{0, 0, 180, 60};
    // Changes a copy, so no variant carries over into the base or into the next variant.
    auto with = [&](auto change) {
        TextStyle style = base;
        change(style);
        return style;
    };
    const Variant first{"base", words, box, base, 1};
    // The text variant differs from the base by one letter, line against lime, so a comparison by
    // length or by opening words would not tell them apart.
    const Variant variants[] = {
        {"text", "Several words that wrap onto more than one lime here", box, base, 1},
        {"face", words, box, with([](TextStyle& s) { s.font.name = "Helvetica-Bold"; }), 1},
        {"size", words, box, with([](TextStyle& s) { s.font.pointSize = 14; }), 1},
        {"width", words, {0, 0, 150, 60}, base, 1},
        {"height",
         words,
         {0, 0, 180, 30},
         with([](TextStyle& s) { s.lineBreak = LineBreakMode::TailTruncation; }),
         1},
        {"lines", words, box, with([](TextStyle& s) { s.numberOfLines = 1; }), 1},
        {"wrapping", "Several wordsthatwraponto more", box,
         with([](TextStyle& s) { s.lineBreak = LineBreakMode::CharacterWrap; }), 1},
        {"alignment", words, box, with([](TextStyle& s) { s.alignment = TextAlignment::Right; }), 1},
        {"scale", words, box, base, 0.5f},
    };
    auto draw = [](const Variant& v) {
        return render(
            {180, 60}, [&](GraphicsContext& ctx) { drawText(ctx, v.text, v.rect, v.style); },
            Color::whiteColor(), v.scale);
    };
    auto differs = [](const Image& a, const Image& b) {
        // Images of different widths count as different at once, before any pixel is read. At
        // scale 0.5 the image is 90 pixels wide against 180 for the base.
        if (a.pixelWidth() != b.pixelWidth()) return true;
        for (int y = 0; y < a.pixelHeight(); ++y)
            for (int x = 0; x < a.pixelWidth(); ++x)
                if (!testing::colorNear(a.pixelAt(x, y), b.pixelAt(x, y), 0.1f)) return true;
        return false;
    };
    for (const Variant& v : variants) {
        // The base is drawn again before each variant, so its layout is the one most recently used
        // when the variant is asked for.
        ImagePtr before = draw(first);
        ImagePtr after = draw(v);
        EXPECT_TRUE(differs(*before, *after)) << v.name;
        // And the same text drawn again draws the same.
        EXPECT_FALSE(differs(*after, *draw(v))) << v.name;
    }
}

TEST(Text, OddInputDrawsSafely) {
    ImagePtr image = render({100, 40}, [](GraphicsContext& ctx) {
        drawText(ctx, "", {0, 0, 100, 40}, {});
        drawText(ctx, "zero", {0, 0, 100, 40}, styled(Font::named("Helvetica", 0)));
        drawText(ctx, "negative", {0, 0, -100, -40}, {});
        drawText(ctx, std::string("bad \xff\xfe utf8"), {0, 0, 0, 0}, {});
    });
    // None of the four calls may leave ink: the first has no text, the second no font size, the
    // third a negative rectangle and the last an empty one.
    EXPECT_TRUE(darkPixels(*image).empty());
    // Bytes that aren't valid UTF-8 don't make the whole text measure as nothing.
    EXPECT_GT(measureText(std::string("bad \xff utf8"), Font::systemFont(12)).width, 0);
}

TEST(Text, LinesPastTwoMillionPointsKeepTheirBaselinesInside) {
    // Lines of 2000 points reach past where pango's 32-bit positions wrap within 1500 lines.
    std::string text;
    // Each round adds one line and the closing word makes the last, which gives the 1501 lines
    // expected below.
    for (int i = 0; i < 1500; ++i) text += "x\n";
    text += "last";
    TextLayout layout(text, Font::systemFont(2000));
    const auto lines = layout.lines();
    ASSERT_EQ(lines.size(), 1501u);
    // Pango counts 1024 units to a point, so a signed 32-bit position ends at 2^31 / 1024 =
    // 2,097,152 points. A last line above 2.5 million proves that the text went past that limit.
    EXPECT_GT(lines.back().top, 2.5e6);
    // Starts below zero so that a first line with its top at 0 passes the strict comparison.
    double previousTop = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        SCOPED_TRACE("line " + std::to_string(i));
        // Tops must rise strictly. A position that wrapped would jump back to a negative value and
        // stop the test at that line.
        ASSERT_GT(line.top, previousTop);
        ASSERT_GE(line.baseline, line.top);
        ASSERT_LE(line.baseline, line.top + line.height);
        ASSERT_NEAR(line.x, 0, 1);
        previousTop = line.top;
    }
}

// Ten megabytes of words, a line break every 80 characters.
const std::string& tenMegabytes() {
    // Built on first use and kept until the program ends, so views into the text stay valid and
    // later calls cost nothing.
    static const std::string text = [] {
        std::string t;
        t.reserve(10u << 20);
        const std::string line =
            "lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor\n";
        while (t.size() + line.size() <= (10u << 20)) t += line;
        return t;
    }();
    return text;
}

TEST(Text, OnlyTheStartOfATextIsLaidOutCutBetweenCharacters) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t maxLines, maxCharacters;
        std::string expected;
    };
    // The break at which the text is cut is left out of the result. In the third case the carriage
    // return and line feed end line one, the lone carriage return ends line two, and the cut falls
    // before the line feed after c. In the fourth, four characters are six bytes, because each
    // accented letter takes two.
    const Case cases[] = {
        {"short enough", "a\nb", 2, 10, "a\nb"},
        {"cut before the third line", "a\nb\nc\nd", 2, 10, "a\nb"},
        {"a carriage return and line feed end one line", "a\r\nb\rc\nd", 3, 20, "a\r\nb\rc"},
        {"characters, not bytes", "\xC3\xA9t\xC3\xA9 \xF0\x9F\x99\x82!", 10, 4, "\xC3\xA9t\xC3\xA9 "},
        {"a cut inside a four-byte character", "ab\xF0\x9F\x99\x82", 10, 2, "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextLayout::laidOutPart(c.text, c.maxLines, c.maxCharacters), c.expected);
    }
}

TEST(Text, ATenMegabyteTextLaysOutOnlyWhatCanShow) {
    const std::string& text = tenMegabytes();
    // Whatever measures or draws it, a layout takes at most its bounds.
    TextLayout layout(text, Font::systemFont(12));
    // A UTF-8 character takes at most four bytes, which turns the limit in characters into one in
    // bytes.
    EXPECT_LE(layout.laidOutBytes(), TextLayout::kMaxCharacters * 4);
    EXPECT_LE(layout.lines().size(), TextLayout::kMaxLines);
    // In a box, what fits in the box, and a line more.
    const std::string_view shown = TextLayout::partShown(text, Font::systemFont(12), {200, 100}, 0);
    EXPECT_LT(shown.size(), 20000u);
    const Font font = Font::systemFont(12);
    const Size box{200, 100};
    // Measuring all ten megabytes must give the same size as measuring only the part picked for
    // the box; otherwise that part would be too short.
    EXPECT_EQ(measureText(text, font, box, LineBreakMode::WordWrap),
              measureText(std::string(shown), font, box, LineBreakMode::WordWrap));
    // It draws as its first 4000 characters do, far more than the box holds, with the tail
    // truncation that shows more follows.
    TextStyle style = styled(font);
    style.lineBreak = LineBreakMode::TailTruncation;
    style.numberOfLines = 0;
    const std::string page(text.substr(0, 4000));
    const ImagePtr cut = drawn(text, {0, 0, 200, 100}, style, {200, 100});
    const ImagePtr whole = drawn(page, {0, 0, 200, 100}, style, {200, 100});
    // Every third pixel each way is compared, 34 rows of 67, and must match exactly. The first
    // mismatch ends the test.
    for (int y = 0; y < 100; y += 3) {
        for (int x = 0; x < 200; x += 3)
            ASSERT_EQ(cut->pixelAt(x, y), whole->pixelAt(x, y)) << x << ", " << y;
    }
}

}  // namespace
}  // namespace ui
