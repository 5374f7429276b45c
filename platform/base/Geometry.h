#pragma once
// Points, sizes, rectangles and affine transforms in single-precision points, as the tablet's
// drawing layer has them.

#include <cmath>
#include <limits>

namespace ui {

struct Point {
    float x = 0;
    float y = 0;
    bool operator==(const Point&) const = default;
    Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    Point operator-(Point o) const { return {x - o.x, y - o.y}; }
};

struct Size {
    float width = 0;
    float height = 0;
    bool operator==(const Size&) const = default;
};

struct EdgeInsets {
    float top = 0;
    float left = 0;
    float bottom = 0;
    float right = 0;
    bool operator==(const EdgeInsets&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(Point o, Size s) : origin(o), size(s) {}
    Rect(float x, float y, float w, float h) : origin{x, y}, size{w, h} {}

    bool operator==(const Rect&) const = default;

    static Rect null();
    static Rect zero() { return {}; }

    // The accessors standardise first, as the platform's do.
    float minX() const;
    float midX() const;
    float maxX() const;
    float minY() const;
    float midY() const;
    float maxY() const;
    float width() const { return std::fabs(size.width); }
    float height() const { return std::fabs(size.height); }
    Point center() const { return {midX(), midY()}; }

    bool isNull() const;
    bool isEmpty() const;
    Rect standardized() const;
    Rect integral() const;
    Rect inset(float dx, float dy) const;
    Rect inset(EdgeInsets insets) const;
    Rect offset(float dx, float dy) const;
    Rect unionWith(const Rect& other) const;
    Rect intersection(const Rect& other) const;
    bool intersects(const Rect& other) const;
    bool contains(Point p) const;
    bool contains(const Rect& other) const;
};

// [a b 0; c d 0; tx ty 1], points as row vectors: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    bool operator==(const AffineTransform&) const = default;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(float tx, float ty) { return {1, 0, 0, 1, tx, ty}; }
    static AffineTransform scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static AffineTransform rotation(float radians);

    bool isIdentity() const { return *this == AffineTransform{}; }
    // this followed by other.
    AffineTransform concat(const AffineTransform& other) const;
    AffineTransform translated(float x, float y) const;
    AffineTransform scaled(float sx, float sy) const;
    AffineTransform rotated(float radians) const;
    // The identity's inverse when the transform is singular, as the platform returns it unchanged.
    AffineTransform inverted() const;

    Point apply(Point p) const;
    Size apply(Size s) const;
    // The bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const;
};

}  // namespace ui
