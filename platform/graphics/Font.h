#pragma once
// Fonts by name and size, and text measured and drawn with pango. One table maps the names the
// code uses ("Helvetica", the system fonts, "MarkerFelt-Thin") to installed faces, so text
// looks the same on every machine.

#include <functional>
#include <string>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"

namespace ui {

class GraphicsContext;

// The platform's old numbering of alignments.
enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

enum class LineBreakMode {
    WordWrap = 0,
    CharacterWrap = 1,
    Clip = 2,
    HeadTruncation = 3,
    TailTruncation = 4,
    MiddleTruncation = 5,
};

struct Font {
    std::string name = "Helvetica";
    float pointSize = 17;

    // The platform's system fonts are "Helvetica" and "Helvetica-Bold".
    static Font systemFont(float size);
    static Font boldSystemFont(float size);
    // Any name is accepted; names the table does not know fall back to the plain sans face.
    static Font named(const std::string& name, float size);

    bool operator==(const Font&) const = default;

    // The installed family and weight the table maps this name to.
    std::string family() const;
    bool isBold() const;
    bool isItalic() const;
    // The family fontconfig actually supplies for it (the table's, when that face is installed).
    std::string installedFamily() const;
    // Line height, ascender and descender in points; the descender is negative (below the
    // baseline), as the platform gives it.
    float lineHeight() const;
    float ascender() const;
    float descender() const;
};

// Size of the text on one line, rounded up to whole points; empty text measures 0 x 0.
Size measureText(const std::string& text, const Font& font);
// Size of the text wrapped into `constraint` (a width or height of 0 or less means unlimited).
// Only whole lines count, at least one.
Size measureText(const std::string& text, const Font& font, Size constraint,
                 LineBreakMode mode = LineBreakMode::WordWrap);

struct TextStyle {
    Font font;
    Color color = Color::black();
    TextAlignment alignment = TextAlignment::Left;
    LineBreakMode lineBreak = LineBreakMode::TailTruncation;
    int numberOfLines = 1;         // 0: as many as fit
    bool centerVertically = true;  // labels centre their text block in their height
};

// Draws text inside rect: as many lines as numberOfLines allows and the height holds (at least
// one), the last one truncated as lineBreak says. An empty rect or a font size of 0 or less
// draws nothing.
void drawText(GraphicsContext& ctx, const std::string& text, Rect rect, const TextStyle& style);

// While one is set, drawText tells it, for each text it draws, the rectangle it was given and
// the box its glyphs cover (as far as a clip of its own lets them), both in the device pixels
// of the context drawn into. Glyphs can reach far past their rectangle (a large font in a short
// label; the box of a character no font has, which keeps its size at any scale), and what is
// kept of a drawing (a page preview) must know where. One observer at a time; setting returns
// the one before, to be set again when done.
using TextInkObserver = std::function<void(Rect deviceRect, Rect deviceInk)>;
TextInkObserver setTextInkObserver(TextInkObserver observer);

}  // namespace ui
