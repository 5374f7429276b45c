#pragma once
// Small drawing helpers over cairo and pango that every recipe shares: colours, shapes, text and
// the procedural textures (wood, paper, brushed metal).

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
};

Rgb hex(std::uint32_t rgb, double alpha = 1);
Rgb mix(Rgb from, Rgb to, double t);
Rgb withAlpha(Rgb c, double alpha);

// The wireframe palette every control drawing uses.
namespace ink {
inline const Rgb line = {0.16, 0.16, 0.17};
inline const Rgb soft = {0.45, 0.46, 0.48};
inline const Rgb faint = {0.72, 0.73, 0.75};
inline const Rgb paper = {1, 1, 1};
inline const Rgb fill = {0.86, 0.86, 0.87};
inline const Rgb blue = {0.22, 0.47, 0.86};
inline const Rgb red = {0.85, 0.15, 0.13};
}  // namespace ink

void setColor(cairo_t* cr, Rgb c);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// Fills the current path with a vertical gradient, keeping the path.
void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom);
void fillHorizontal(cairo_t* cr, double x0, double x1, Rgb left, Rgb right);
void strokeWith(cairo_t* cr, Rgb c, double width);
void fillWith(cairo_t* cr, Rgb c);
// A soft shadow under the current path, drawn as a few widening translucent strokes.
void softShadow(cairo_t* cr, double dy, double spread, double alpha);
void line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double width);
void triangle(cairo_t* cr, double cx, double cy, double size, double angle);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points);

enum class Align { Left, Center, Right };

struct Text {
    std::string family = "Nimbus Sans";
    double size = 12;  // pixels
    bool bold = false;
    bool italic = false;
    Rgb color = ink::line;
    Align align = Align::Center;
    bool wrap = false;
};

inline const char* const kSans = "Nimbus Sans";
inline const char* const kHand = "Comic Neue";
inline const char* const kIcons = "FontAwesome";

// Draws text inside the box, vertically centred; wrapped text breaks at words to the box width.
void drawText(cairo_t* cr, const std::string& text, const Text& style, double x, double y, double w,
              double h);
// Adds the text's outline to the current path with its inked shape centred on (cx, cy).
void inkCentredTextPath(cairo_t* cr, const std::string& text, const Text& style, double cx, double cy);
// Width and height of the text's inked shape.
void inkSize(cairo_t* cr, const std::string& text, const Text& style, double& width, double& height);
// Width and height of the text laid out on one line.
void measureText(cairo_t* cr, const std::string& text, const Text& style, double& width, double& height);
// Adds the outline of the text to the current path instead of filling it.
void textPath(cairo_t* cr, const std::string& text, const Text& style, double x, double y, double w,
              double h);

// Glyphs the fonts lacked in text drawn on this thread since the last call; drawing them would
// show a fallback face or an empty box.
int takeMissingGlyphs();
// The families that are not installed (fontconfig would silently substitute another face).
std::vector<std::string> missingFonts();

// Smooth value noise in [0, 1], repeatable for a seed.
double noise(double x, double y, int seed);
double fractalNoise(double x, double y, int seed, int octaves);

// A picture filled pixel by pixel, painted at (x, y) through the current clip.
void paintPixels(cairo_t* cr, int x, int y, int w, int h, const std::function<Rgb(int, int)>& shade);

struct Wood {
    Rgb light, dark;
    bool vertical = true;  // grain runs top to bottom
    int seed = 1;
};
void paintWood(cairo_t* cr, int x, int y, int w, int h, const Wood& wood);

struct Metal {
    Rgb base;
    double streaks = 0.07;  // strength of the brushing
    bool vertical = false;  // brushed top to bottom
    int seed = 2;
};
void paintMetal(cairo_t* cr, int x, int y, int w, int h, const Metal& metal);
void paintPaper(cairo_t* cr, int x, int y, int w, int h, Rgb base, int seed);

// UTF-8 for one code point.
std::string utf8(char32_t codepoint);

}  // namespace art
