#pragma once
// A drawing context over cairo, for image and PDF surfaces, and the stack of current contexts
// that the platform's begin/end image-context and PDF-context operations work on.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/graphics/Image.h"

typedef struct _cairo cairo_t;

namespace ui {

class GraphicsContext {
  public:
    // Wraps a cairo context; takes a reference of its own.
    explicit GraphicsContext(cairo_t* cr);
    ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    cairo_t* cairo() const { return cr_; }

    void saveState();
    void restoreState();
    void translate(float tx, float ty);
    void scale(float sx, float sy);
    void rotate(float radians);
    void concat(const AffineTransform& t);
    AffineTransform currentTransform() const;

    void clipToRect(Rect r);
    void clipToRoundedRect(Rect r, float radius);

    void setFillColor(Color c);
    void setStrokeColor(Color c);
    void setLineWidth(float w);
    // Multiplies what follows by alpha until the matching endTransparencyLayer.
    void beginTransparencyLayer(float alpha);
    void endTransparencyLayer();

    void fillRect(Rect r);
    void strokeRect(Rect r);
    void clearRect(Rect r);
    void fillRoundedRect(Rect r, float radius);
    void strokeRoundedRect(Rect r, float radius);
    void fillEllipse(Rect r);
    void strokeEllipse(Rect r);

    void beginPath();
    void moveTo(Point p);
    void lineTo(Point p);
    void curveTo(Point c1, Point c2, Point end);
    // Angles in radians, clockwise on screen from the positive x axis.
    void addArc(Point center, float radius, float startAngle, float endAngle, bool clockwise);
    void closePath();
    void fillPath();
    void strokePath();

    // Draws the image into dest; a stretchable image is drawn in nine slices.
    void drawImage(const Image& image, Rect dest, float alpha = 1);

  private:
    struct SavedColors {
        Color fill;
        Color stroke;
    };

    void setSource(Color c);
    void roundedRectPath(Rect r, float radius);
    void ellipsePath(Rect r);

    cairo_t* cr_ = nullptr;
    Color fill_ = Color::black();
    Color stroke_ = Color::black();
    int layers_ = 0;
    std::vector<SavedColors> saved_;
    std::vector<float> layerAlphas_;
};

// The context that drawing code without an explicit context draws into; nullptr when none.
GraphicsContext* currentContext();
// Makes an existing context current for the duration of a draw (the views' drawRect path).
void pushContext(GraphicsContext& ctx);
void popContext();

// An offscreen ARGB image of `size` points at `scale` pixels per point; origin at the top left.
void beginImageContext(Size size, bool opaque = false, float scale = 1);
ImagePtr imageFromCurrentImageContext();
void endImageContext();

// A PDF file; pages are added with beginPDFPage. Returns false when the file cannot be created.
bool beginPDFContextToFile(const std::string& path, Rect defaultBounds);
void beginPDFPage(Rect bounds);
// Finishes the file; false when writing it failed.
bool endPDFContext();

}  // namespace ui
