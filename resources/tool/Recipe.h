#pragma once
// One entry of the recipe table: a picture's file name, its size in pixels (one pixel per point)
// and the drawing function with the data that tells it apart from the rest of its family.

#include <cairo.h>

#include <string>
#include <vector>

#include "resources/tool/Paint.h"

namespace art {

enum class Theme { Riridu, Classic };

struct IconGlyph;
struct Params;

// Draws into (0, 0, w, h) of a cleared, transparent picture.
using DrawFn = void (*)(cairo_t* cr, double w, double h, const Params& p);

struct Params {
    Theme theme = Theme::Classic;
    int variant = 0;  // which member of a family: chart kind, shape, orientation, ...
    Rgb color = {};
    std::string text = "";
    DrawFn inner = nullptr;  // the drawing that a frame, a button or a fit places
    double aspect = 0;       // width / height the inner drawing keeps; 0 fills the box
    const IconGlyph* glyph = nullptr;
};

struct Recipe {
    std::string name;  // the file name the code asks for, "canvas.png"
    int width = 0;
    int height = 0;
    DrawFn draw = nullptr;
    Params params;
};

// Every picture the tool draws, in table order.
const std::vector<Recipe>& allRecipes();

}  // namespace art
