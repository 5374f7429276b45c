#pragma once
// The shared pieces of the controls' flat look: a few colours and the shapes several controls
// draw (gradient fills, centred single-line text, a knob).

#include <string>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/graphics/Font.h"

namespace ui {

class GraphicsContext;

namespace controlstyle {

inline Color tint() { return Color::rgba(0.20f, 0.45f, 0.90f); }
inline Color border() { return Color::white(0.55f); }
inline Color track() { return Color::white(0.80f); }
inline Color face() { return Color::whiteColor(); }
inline Color text() { return Color::white(0.15f); }
inline Color placeholder() { return Color::white(0.70f); }
// Disabled controls draw at this alpha.
constexpr float kDisabledAlpha = 0.45f;

// A rounded rectangle (radius 0: square) filled from top to bottom colour.
void fillGradient(GraphicsContext& ctx, Rect rect, float radius, Color top, Color bottom);
// A rounded rectangle outline drawn inside rect.
void strokeInside(GraphicsContext& ctx, Rect rect, float radius, Color color, float width = 1);
// One line of text centred in rect (clipped, never wrapped).
void drawCentered(GraphicsContext& ctx, const std::string& text, Rect rect, const Font& font, Color color);
// A round white knob with a soft edge, as sliders and switches have.
void drawKnob(GraphicsContext& ctx, Rect rect);

}  // namespace controlstyle

}  // namespace ui
