/*
 * Answers questions about a font by name and size, keeping no state of its own. Family and style
 * come from FontTable, metrics from TextLayout's per-em values scaled to points, and
 * installedFamily() asks pango which font it really loads.
 */
#include "platform/graphics/Font.h"

#include <pango/pangocairo.h>

#include <algorithm>

#include "platform/graphics/FontTable.h"
#include "platform/graphics/TextLayout.h"

namespace ui {

namespace {

// Metrics in points; none for sizes that draw no text.
TextLayout::EmMetrics metricsFor(const Font& font) {
    if (!TextLayout::drawable(font)) return {};
    TextLayout::EmMetrics em = TextLayout::emMetrics(font);
    // Sizes above the maximum are measured as the maximum. An ascent of 0.9 em at size 20 gives 18
    // points.
    double size = std::min(font.pointSize, TextLayout::kMaxFontSize);
    return {em.ascent * size, em.descent * size, em.height * size};
}

}  // namespace

Font Font::systemFont(float size) { return {"Helvetica", size}; }

Font Font::boldSystemFont(float size) { return {"Helvetica-Bold", size}; }

Font Font::named(const std::string& name, float size) { return {name, size}; }

std::string Font::family() const { return FontTable::faceFor(name).family; }

bool Font::isBold() const { return FontTable::faceFor(name).bold; }

bool Font::isItalic() const { return FontTable::faceFor(name).italic; }

// Loads the font and describes the result, since pango may substitute another family for the
// requested one. Empty when no font can be loaded.
std::string Font::installedFamily() const {
    PangoFontDescription* desc = TextLayout::newDescription(*this);
    PangoContext* context = TextLayout::measuringContext();
    PangoFont* font = pango_font_map_load_font(pango_context_get_font_map(context), context, desc);
    pango_font_description_free(desc);
    if (!font) return {};
    PangoFontDescription* actual = pango_font_describe(font);
    const char* family = pango_font_description_get_family(actual);
    // Copied before the description is freed, because the family string belongs to it.
    std::string result = family ? family : "";
    pango_font_description_free(actual);
    g_object_unref(font);
    return result;
}

float Font::lineHeight() const { return float(metricsFor(*this).height); }

float Font::ascender() const { return float(metricsFor(*this).ascent); }

float Font::descender() const { return -float(metricsFor(*this).descent); }

}  // namespace ui
