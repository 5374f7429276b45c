/*
 * Does the arithmetic for rectangles and affine transforms. Rect operations mostly flip negative
 * sizes to positive first and then work on the minimum and maximum edges, so callers may pass
 * rectangles drawn in either direction. A null rectangle, marked by an infinite origin, stands for
 * "no area at all": intersection returns it for rectangles that are apart, and unionWith ignores
 * it. Transforms are built by composing matrices through concat, and a transformed rectangle comes
 * back as an upright bounding box.
 */
#include "platform/base/Geometry.h"

#include <algorithm>

namespace ui {

// Differs from a zero rectangle, which still has a position and so still stretches a union.
Rect Rect::null() {
    const float inf = std::numeric_limits<float>::infinity();
    return {inf, inf, 0, 0};
}

bool Rect::isNull() const { return std::isinf(origin.x) || std::isinf(origin.y); }

// Only a size of exactly zero counts. {10, 0, -4, 5} is not empty: it covers x from 6 to 10.
bool Rect::isEmpty() const { return isNull() || size.width == 0 || size.height == 0; }

// Moves the origin to the low edge and makes the size positive: {10, 0, -4, 5} becomes {6, 0, 4,
// 5}. A null rectangle has zero sizes and passes through unchanged.
Rect Rect::standardized() const {
    Rect r = *this;
    if (r.size.width < 0) {
        r.origin.x += r.size.width;
        r.size.width = -r.size.width;
    }
    if (r.size.height < 0) {
        r.origin.y += r.size.height;
        r.size.height = -r.size.height;
    }
    return r;
}

float Rect::minX() const { return standardized().origin.x; }
float Rect::minY() const { return standardized().origin.y; }
float Rect::maxX() const {
    Rect r = standardized();
    return r.origin.x + r.size.width;
}
float Rect::maxY() const {
    Rect r = standardized();
    return r.origin.y + r.size.height;
}
float Rect::midX() const {
    Rect r = standardized();
    return r.origin.x + r.size.width / 2;
}
float Rect::midY() const {
    Rect r = standardized();
    return r.origin.y + r.size.height / 2;
}

Rect Rect::integral() const {
    // Without this return, the width would be infinity minus infinity, which is not a number.
    if (isNull()) return *this;
    Rect r = standardized();
    // Rounds edges outwards, not the size: {0.5, 0.5, 1, 1} has edges 0.5 and 1.5, so it becomes
    // {0, 0, 2, 2}.
    float x0 = std::floor(r.minX()), y0 = std::floor(r.minY());
    float x1 = std::ceil(r.maxX()), y1 = std::ceil(r.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Rect::inset(float dx, float dy) const {
    if (isNull()) return *this;
    Rect r = standardized();
    r.origin.x += dx;
    r.origin.y += dy;
    r.size.width -= 2 * dx;
    r.size.height -= 2 * dy;
    // A 10 by 10 rectangle inset by 5 keeps a zero size at its centre; inset by 6 its width would
    // be -2, so it becomes null. Negative insets grow the rectangle.
    if (r.size.width < 0 || r.size.height < 0) return null();
    return r;
}

// Unlike the two-number form, this keeps a negative size when the insets exceed the rectangle, and
// the edge accessors then read it as flipped.
Rect Rect::inset(EdgeInsets in) const {
    Rect r = standardized();
    return {r.origin.x + in.left, r.origin.y + in.top, r.size.width - in.left - in.right,
            r.size.height - in.top - in.bottom};
}

Rect Rect::offset(float dx, float dy) const {
    if (isNull()) return *this;
    Rect r = standardized();
    r.origin.x += dx;
    r.origin.y += dy;
    return r;
}

Rect Rect::unionWith(const Rect& other) const {
    if (isNull()) return other.standardized();
    if (other.isNull()) return standardized();
    float x0 = std::min(minX(), other.minX()), y0 = std::min(minY(), other.minY());
    float x1 = std::max(maxX(), other.maxX()), y1 = std::max(maxY(), other.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles that touch give a zero-width or zero-height result, not null: {0, 0, 5, 5} and {5, 0,
// 5, 5} give {5, 0, 0, 5}. Use intersects to ask whether they share area.
Rect Rect::intersection(const Rect& other) const {
    if (isNull() || other.isNull()) return null();
    float x0 = std::max(minX(), other.minX()), y0 = std::max(minY(), other.minY());
    float x1 = std::min(maxX(), other.maxX()), y1 = std::min(maxY(), other.maxY());
    if (x1 < x0 || y1 < y0) return null();
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Rect::intersects(const Rect& other) const {
    Rect r = intersection(other);
    // Rectangles that only share an edge do not intersect.
    return !r.isNull() && r.size.width > 0 && r.size.height > 0;
}

bool Rect::contains(Point p) const {
    if (isNull()) return false;
    // The low edges are inside and the high edges outside, so a point on the border of two
    // adjacent rectangles belongs to just one.
    return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
}

// All edges are inclusive here, so a non-null rectangle contains itself.
bool Rect::contains(const Rect& other) const {
    if (isNull() || other.isNull()) return false;
    return other.minX() >= minX() && other.maxX() <= maxX() && other.minY() >= minY() &&
           other.maxY() <= maxY();
}

AffineTransform AffineTransform::rotation(float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {c, s, -s, c, 0, 0};
}

// Order matters: scale(2, 2).concat(translation(10, 0)) has tx 10, while translation(10,
// 0).concat(scale(2, 2)) has tx 20, because the shift is then scaled too.
AffineTransform AffineTransform::concat(const AffineTransform& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d,          c * o.a + d * o.c,
            c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
}

// The new step is applied to a point before the existing transform, so scale(2, 2).translated(10,
// 0) moves the result by 20. scaled and rotated follow the same order.
AffineTransform AffineTransform::translated(float x, float y) const {
    return translation(x, y).concat(*this);
}
AffineTransform AffineTransform::scaled(float sx, float sy) const { return scale(sx, sy).concat(*this); }
AffineTransform AffineTransform::rotated(float r) const { return rotation(r).concat(*this); }

AffineTransform AffineTransform::inverted() const {
    float det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) return *this;
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset is the old one taken back through the inverse matrix. For scale 2 and tx 10 this
    // gives scale 0.5 and tx -5, so 3 maps to 16 and back to 3.
    return {ia, ib, ic, id, -(tx * ia + ty * ic), -(tx * ib + ty * id)};
}

Point AffineTransform::apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

// A size has no position, so tx and ty are left out. A rotation can make either component
// negative.
Size AffineTransform::apply(Size s) const { return {a * s.width + c * s.height, b * s.width + d * s.height}; }

Rect AffineTransform::apply(const Rect& r) const {
    if (r.isNull()) return r;
    Rect s = r.standardized();
    Point p[4] = {apply(Point{s.minX(), s.minY()}), apply(Point{s.maxX(), s.minY()}),
                  apply(Point{s.minX(), s.maxY()}), apply(Point{s.maxX(), s.maxY()})};
    // Starts from a real corner, since starting from 0 would pull the origin into every box. All
    // four corners are compared because a rotation can make any of them the outermost.
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Point& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace ui
