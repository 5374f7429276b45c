#pragma once
// Draws the recipe table into a folder: one PNG per recipe, then the manifest that lists them,
// and a contact sheet of them all for a person to look over.

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "resources/tool/Recipe.h"

namespace art {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct Picture {
    const Recipe* recipe = nullptr;
    Surface surface;
};

// Draws one recipe; nullptr with a message in `error` when cairo fails.
Surface drawRecipe(const Recipe& recipe, std::string& error);
// Draws every recipe, in table order, on as many threads as the machine has.
std::vector<Picture> drawAll(const std::vector<Recipe>& recipes, std::string& error);

bool writePictures(const std::vector<Picture>& pictures, const std::string& folder, std::string& error);
// "name width height" per line, in table order.
bool writeManifest(const std::vector<Picture>& pictures, const std::string& path, std::string& error);
bool writeContactSheet(const std::vector<Picture>& pictures, const std::string& path, std::string& error);

}  // namespace art
