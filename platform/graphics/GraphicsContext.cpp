/*
 * Draws shapes, paths and images through one cairo context. cairo has a single source, so the fill
 * and stroke colours are kept here and each fill or stroke sets the source just before painting.
 * The rect, rounded rect and ellipse calls start a new path, which discards one being built with
 * beginPath, moveTo and the like. Saved states and transparency layers share cairo's own state
 * stack, so the two kinds of begin/end pairs must nest properly.
 */
#include "platform/graphics/GraphicsContext.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/graphics/NineSlice.h"
#include "platform/graphics/ScaledImageCache.h"

namespace ui {

namespace {

constexpr double kPi = 3.14159265358979323846;

bool finite(float v) { return std::isfinite(v); }

// cairo puts a context into a permanent error state on a singular matrix; a collapsed
// transform (a view scaled to 0) should just draw nothing visible.
cairo_matrix_t safeMatrix(const AffineTransform& t) {
    // cairo's field order is xx, yx, xy, yy, x0, y0, so b lands in yx and c in xy.
    // currentTransform reads them back in the same order.
    cairo_matrix_t m{t.a, t.b, t.c, t.d, t.tx, t.ty};
    bool allFinite = finite(t.a) && finite(t.b) && finite(t.c) && finite(t.d) && finite(t.tx) && finite(t.ty);
    if (!allFinite) {
        cairo_matrix_init_identity(&m);
        return m;
    }
    double det = m.xx * m.yy - m.xy * m.yx;
    // A scale of (0, 1) has determinant 0 and becomes a uniform 1e-6 scale at the same offset: too
    // small to see, but still invertible.
    if (std::fabs(det) < 1e-12) cairo_matrix_init(&m, 1e-6, 0, 0, 1e-6, m.x0, m.y0);
    return m;
}

}  // namespace

GraphicsContext::GraphicsContext(cairo_t* cr) : cr_(cairo_reference(cr)) {}

// Layers still open are composited first, then the reference taken in the constructor is dropped.
GraphicsContext::~GraphicsContext() {
    while (layers_ > 0) endTransparencyLayer();
    cairo_destroy(cr_);
}

void GraphicsContext::saveState() {
    cairo_save(cr_);
    saved_.push_back({fill_, stroke_});
}

void GraphicsContext::restoreState() {
    // An unmatched cairo_restore would put the context into an error state, so an extra call is
    // ignored. cairo brings back the matrix, clip and line width; the two colours come from
    // saved_.
    if (saved_.empty()) return;
    cairo_restore(cr_);
    fill_ = saved_.back().fill;
    stroke_ = saved_.back().stroke;
    saved_.pop_back();
}

void GraphicsContext::translate(float tx, float ty) {
    if (finite(tx) && finite(ty)) cairo_translate(cr_, tx, ty);
}

// Goes through concat so that a factor of 0 reaches safeMatrix; cairo_scale would fail on it.
void GraphicsContext::scale(float sx, float sy) { concat(AffineTransform::scale(sx, sy)); }

void GraphicsContext::rotate(float radians) {
    if (finite(radians)) cairo_rotate(cr_, radians);
}

void GraphicsContext::concat(const AffineTransform& t) {
    cairo_matrix_t m = safeMatrix(t);
    cairo_transform(cr_, &m);
}

AffineTransform GraphicsContext::currentTransform() const {
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    return {float(m.xx), float(m.yx), float(m.xy), float(m.yy), float(m.x0), float(m.y0)};
}

void GraphicsContext::clipToRect(Rect r) {
    cairo_new_path(cr_);
    cairo_rectangle(cr_, r.origin.x, r.origin.y, r.size.width, r.size.height);
    // cairo intersects this with the clip already in force, so a clip can shrink but not grow
    // until restoreState.
    cairo_clip(cr_);
}

void GraphicsContext::clipToRoundedRect(Rect r, float radius) {
    cairo_new_path(cr_);
    roundedRectPath(r, radius);
    cairo_clip(cr_);
}

void GraphicsContext::setFillColor(Color c) { fill_ = c; }
void GraphicsContext::setStrokeColor(Color c) { stroke_ = c; }

void GraphicsContext::setLineWidth(float w) {
    cairo_set_line_width(cr_, finite(w) ? std::max(0.0f, w) : 1.0f);
}

void GraphicsContext::beginTransparencyLayer(float alpha) {
    // Pushing a group also saves cairo's state, so transforms and clips set inside the layer end
    // with it. The colours in fill_ and stroke_ are not part of that and carry on.
    cairo_push_group(cr_);
    layerAlphas_.push_back(finite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 1.0f);
    ++layers_;
}

void GraphicsContext::endTransparencyLayer() {
    if (layers_ == 0) return;
    cairo_pop_group_to_source(cr_);
    // The layer is painted as one picture, so two overlapping opaque shapes in a layer of alpha
    // 0.5 do not show through each other.
    cairo_paint_with_alpha(cr_, layerAlphas_.back());
    layerAlphas_.pop_back();
    --layers_;
}

void GraphicsContext::setSource(Color c) {
    auto clean = [](float v) { return finite(v) ? double(v) : 0.0; };
    cairo_set_source_rgba(cr_, clean(c.r), clean(c.g), clean(c.b), clean(c.a));
}

void GraphicsContext::fillRect(Rect r) {
    cairo_new_path(cr_);
    cairo_rectangle(cr_, r.origin.x, r.origin.y, r.size.width, r.size.height);
    setSource(fill_);
    cairo_fill(cr_);
}

void GraphicsContext::strokeRect(Rect r) {
    cairo_new_path(cr_);
    cairo_rectangle(cr_, r.origin.x, r.origin.y, r.size.width, r.size.height);
    setSource(stroke_);
    cairo_stroke(cr_);
}

void GraphicsContext::clearRect(Rect r) {
    cairo_save(cr_);
    cairo_new_path(cr_);
    cairo_rectangle(cr_, r.origin.x, r.origin.y, r.size.width, r.size.height);
    // The operator would stay set for later drawing, hence the save and restore around it. CLEAR
    // ignores the source, so no colour is set.
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr_);
    cairo_restore(cr_);
}

void GraphicsContext::roundedRectPath(Rect r, float radius) {
    r = r.standardized();
    // The radius is limited to half the shorter side: a 100 by 20 rect with radius 50 gets 10,
    // which makes its ends half circles.
    float rad = finite(radius) ? std::clamp(radius, 0.0f, std::min(r.size.width, r.size.height) / 2) : 0;
    if (rad <= 0) {
        cairo_rectangle(cr_, r.origin.x, r.origin.y, r.size.width, r.size.height);
        return;
    }
    double x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
    // Without a new sub-path, the first arc would be joined by a line to any earlier current
    // point. Between the arcs that joining is wanted: it draws the straight sides.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x1 - rad, y0 + rad, rad, -kPi / 2, 0);
    cairo_arc(cr_, x1 - rad, y1 - rad, rad, 0, kPi / 2);
    cairo_arc(cr_, x0 + rad, y1 - rad, rad, kPi / 2, kPi);
    cairo_arc(cr_, x0 + rad, y0 + rad, rad, kPi, 3 * kPi / 2);
    cairo_close_path(cr_);
}

void GraphicsContext::fillRoundedRect(Rect r, float radius) {
    cairo_new_path(cr_);
    roundedRectPath(r, radius);
    setSource(fill_);
    cairo_fill(cr_);
}

void GraphicsContext::strokeRoundedRect(Rect r, float radius) {
    cairo_new_path(cr_);
    roundedRectPath(r, radius);
    setSource(stroke_);
    cairo_stroke(cr_);
}

void GraphicsContext::ellipsePath(Rect r) {
    r = r.standardized();
    if (r.size.width <= 0 || r.size.height <= 0) return;
    // Scaling the path only, so the stroke keeps an even width.
    cairo_matrix_t saved;
    cairo_get_matrix(cr_, &saved);
    cairo_translate(cr_, r.midX(), r.midY());
    // A 100 by 40 rect scales by 50 and 20, so the unit circle below reaches exactly to its edges.
    cairo_scale(cr_, r.size.width / 2, r.size.height / 2);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr_);
    // cairo keeps path points already transformed, so putting the matrix back does not move the
    // ellipse.
    cairo_set_matrix(cr_, &saved);
}

void GraphicsContext::fillEllipse(Rect r) {
    cairo_new_path(cr_);
    ellipsePath(r);
    setSource(fill_);
    cairo_fill(cr_);
}

void GraphicsContext::strokeEllipse(Rect r) {
    cairo_new_path(cr_);
    ellipsePath(r);
    setSource(stroke_);
    cairo_stroke(cr_);
}

void GraphicsContext::beginPath() { cairo_new_path(cr_); }

void GraphicsContext::moveTo(Point p) {
    if (finite(p.x) && finite(p.y)) cairo_move_to(cr_, p.x, p.y);
}

void GraphicsContext::lineTo(Point p) {
    if (finite(p.x) && finite(p.y)) cairo_line_to(cr_, p.x, p.y);
}

void GraphicsContext::curveTo(Point c1, Point c2, Point end) {
    cairo_curve_to(cr_, c1.x, c1.y, c2.x, c2.y, end.x, end.y);
}

void GraphicsContext::addArc(Point center, float radius, float startAngle, float endAngle, bool clockwise) {
    // cairo adds full turns to the end angle until it is not below the start: clockwise from 0 to
    // -pi/2 sweeps three quarters of a circle. The other direction subtracts turns in the same
    // way.
    if (!finite(radius) || radius <= 0 || !finite(startAngle) || !finite(endAngle)) return;
    // y grows downwards, so cairo's increasing angles already run clockwise on screen.
    if (clockwise)
        cairo_arc(cr_, center.x, center.y, radius, startAngle, endAngle);
    else
        cairo_arc_negative(cr_, center.x, center.y, radius, startAngle, endAngle);
}

void GraphicsContext::closePath() {
    if (cairo_has_current_point(cr_)) cairo_close_path(cr_);
}

void GraphicsContext::fillPath() {
    setSource(fill_);
    // Filling consumes the path, as stroking does, so a shape that needs both has to be built
    // twice.
    cairo_fill(cr_);
}

void GraphicsContext::strokePath() {
    setSource(stroke_);
    cairo_stroke(cr_);
}

void GraphicsContext::drawImage(const Image& image, Rect dest, float alpha) {
    // Calling surface() decodes a picture that is read on first use; if that gives nothing,
    // nothing is drawn.
    if (!image.surface() || image.pixelWidth() <= 0 || image.pixelHeight() <= 0) return;
    dest = dest.standardized();
    if (dest.isEmpty() || !finite(dest.size.width) || !finite(dest.size.height)) return;
    float a = finite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 1.0f;
    if (a <= 0) return;
    EdgeInsets caps = image.isStretchable() ? image.capInsets() : EdgeInsets{};
    // A true result means the cache has drawn the image; otherwise the slices are drawn straight
    // from the full surface.
    if (ScaledImageCache::draw(cr_, image, caps, dest, a)) return;
    NineSlice::draw(cr_, image.surface(), image.scale(), caps, dest, a);
}

}  // namespace ui
