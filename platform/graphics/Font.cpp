#include "platform/graphics/Font.h"

#include <pango/pangocairo.h>

#include "platform/graphics/FontTable.h"
#include "platform/graphics/TextLayout.h"

namespace ui {

namespace {

struct Metrics {
    float ascent = 0;
    float descent = 0;
    float height = 0;
};

Metrics metricsFor(const Font& font) {
    if (!TextLayout::drawable(font)) return {};
    PangoFontDescription* desc = TextLayout::newDescription(font);
    PangoFontMetrics* m = pango_context_get_metrics(TextLayout::measuringContext(), desc, nullptr);
    pango_font_description_free(desc);
    Metrics result;
    result.ascent = float(pango_font_metrics_get_ascent(m)) / PANGO_SCALE;
    result.descent = float(pango_font_metrics_get_descent(m)) / PANGO_SCALE;
    result.height = float(pango_font_metrics_get_height(m)) / PANGO_SCALE;
    if (result.height <= 0) result.height = result.ascent + result.descent;
    pango_font_metrics_unref(m);
    return result;
}

}  // namespace

Font Font::systemFont(float size) { return {"Helvetica", size}; }

Font Font::boldSystemFont(float size) { return {"Helvetica-Bold", size}; }

Font Font::named(const std::string& name, float size) { return {name, size}; }

std::string Font::family() const { return FontTable::faceFor(name).family; }

bool Font::isBold() const { return FontTable::faceFor(name).bold; }

bool Font::isItalic() const { return FontTable::faceFor(name).italic; }

std::string Font::installedFamily() const {
    PangoFontDescription* desc = TextLayout::newDescription(*this);
    PangoContext* context = TextLayout::measuringContext();
    PangoFont* font = pango_font_map_load_font(pango_context_get_font_map(context), context, desc);
    pango_font_description_free(desc);
    if (!font) return {};
    PangoFontDescription* actual = pango_font_describe(font);
    const char* family = pango_font_description_get_family(actual);
    std::string result = family ? family : "";
    pango_font_description_free(actual);
    g_object_unref(font);
    return result;
}

float Font::lineHeight() const { return metricsFor(*this).height; }

float Font::ascender() const { return metricsFor(*this).ascent; }

float Font::descender() const { return -metricsFor(*this).descent; }

}  // namespace ui
