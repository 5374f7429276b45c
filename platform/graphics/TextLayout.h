#pragma once
// A pango layout of one string in one of our fonts, set up the same way for measuring and for
// drawing: sizes in user-space units, no hinting, unrounded glyph positions, so a text measures
// and draws alike at any scale and on any machine.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/Font.h"

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoLayoutLine PangoLayoutLine;
typedef struct _PangoContext PangoContext;
typedef struct _PangoFontDescription PangoFontDescription;

namespace ui {

class TextLayout {
  public:
    struct Line {
        PangoLayoutLine* line = nullptr;  // owned by the layout
        double x = 0;                     // left edge of the line's origin, after alignment
        double top = 0;
        double baseline = 0;
        double width = 0;
        double height = 0;
    };

    // A layout takes at most this much of a text: no box shows more, and pango's time and
    // memory grow with all it is given. The text itself is left whole.
    static constexpr std::size_t kMaxLines = 4096;
    static constexpr std::size_t kMaxCharacters = 65536;
    // The start of text of at most maxLines lines (a line ends at a line feed, a carriage
    // return or both) and maxCharacters characters, cut between characters.
    static std::string_view laidOutPart(std::string_view text, std::size_t maxLines = kMaxLines,
                                        std::size_t maxCharacters = kMaxCharacters);

    // What of a text can show in a box (a side of 0 or less is unbounded) of at most
    // numberOfLines lines (0: any number): as many lines as fit down it and characters no
    // narrower than a tenth of an em across it, and a line and a few characters more, so that
    // truncation still sees that more follows.
    static std::string_view partShown(std::string_view text, const Font& font, Size box, int numberOfLines);

    // For drawing into cr, or for measuring when cr is nullptr; of the text, laidOutPart().
    TextLayout(std::string_view text, const Font& font, cairo_t* cr = nullptr);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // Widths of 0 or less leave the text unwrapped.
    void setWidth(double width);
    void setWrap(LineBreakMode mode);
    void setAlignment(TextAlignment alignment);
    // Truncates to fit `height` (unlimited when 0) with an ellipsis where `mode` puts it.
    void setTruncation(LineBreakMode mode, double height = 0);

    // Lines are spaced as the platform spaces them: by the font's full line height, its line
    // gap shared above and below the glyphs.
    std::vector<Line> lines() const;
    PangoLayout* pango() const { return layout_; }
    // The bytes of the text that were laid out.
    std::size_t laidOutBytes() const;

    // Larger sizes are drawn at this one: beyond it pango's integer units overflow.
    static constexpr float kMaxFontSize = 4096;
    // Font sizes that cannot be drawn (zero, negative, not finite) give no text at all.
    static bool drawable(const Font& font);
    static PangoContext* measuringContext();
    // A new description the caller frees with pango_font_description_free.
    static PangoFontDescription* newDescription(const Font& font);

    // The face's metrics for a size of 1, cached per face; nothing is hinted, so they scale.
    struct EmMetrics {
        double ascent = 0;
        double descent = 0;
        double height = 0;  // with the line gap
    };
    static EmMetrics emMetrics(const Font& font);
    // Line height over ascent plus descent.
    static double lineGapFactor(const Font& font);

  private:
    PangoLayout* layout_ = nullptr;
    double gapFactor_ = 1;
};

}  // namespace ui
