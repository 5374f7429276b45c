/*
 * Draws recipes into surfaces in memory, then writes them out as PNGs, a manifest and a contact
 * sheet. drawAll comes first, since the writers take its pictures; each picture points back at its
 * recipe, so the recipe table must stay in place until writing is done. Drawing and PNG writing
 * share the work among threads through an atomic index. A failure comes back as a null surface, an
 * empty list or false, with the message in the caller's error string.
 */
#include "resources/tool/Artwork.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>

namespace art {

Surface drawRecipe(const Recipe& recipe, std::string& error) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, recipe.width, recipe.height));
    cairo_t* cr = cairo_create(surface.get());
    // The count is dropped here so that the check after drawing does not blame this recipe for
    // glyphs missed earlier.
    takeMissingGlyphs();
    recipe.draw(cr, recipe.width, recipe.height, recipe.params);
    // A cairo context keeps its first error, so one look at the end covers the whole recipe and
    // also a surface that could not be created. It has to be read before the context is destroyed.
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    if (status != CAIRO_STATUS_SUCCESS) {
        error = recipe.name + ": " + cairo_status_to_string(status);
        return nullptr;
    }
    if (int missing = takeMissingGlyphs()) {
        error = recipe.name + ": " + std::to_string(missing) + " glyphs missing from the fonts";
        return nullptr;
    }
    return surface;
}

std::vector<Picture> drawAll(const std::vector<Recipe>& recipes, std::string& error) {
    // Sized up front so each worker fills its own slot without a lock and the result keeps table
    // order.
    std::vector<Picture> pictures(recipes.size());
    std::atomic<size_t> next{0};
    std::mutex errorLock;
    auto work = [&] {
        for (size_t i = next++; i < recipes.size(); i = next++) {
            std::string failure;
            pictures[i].recipe = &recipes[i];
            pictures[i].surface = drawRecipe(recipes[i], failure);
            if (!pictures[i].surface) {
                std::lock_guard<std::mutex> hold(errorLock);
                error = failure;
            }
        }
    };
    // hardware_concurrency may return 0, which becomes 1. With 16 cores this gives 8: seven
    // started threads and the caller.
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    // The workers have joined, so no lock is needed. The string must come in empty: an old message
    // would discard good pictures.
    if (!error.empty()) return {};
    return pictures;
}

static bool writePng(cairo_surface_t* surface, const std::string& path, std::string& error) {
    // Written beside the final name and renamed, so a reader never sees half a picture.
    std::string temporary = path + ".part";
    cairo_status_t status = cairo_surface_write_to_png(surface, temporary.c_str());
    if (status != CAIRO_STATUS_SUCCESS || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        error =
            path + ": " + (status != CAIRO_STATUS_SUCCESS ? cairo_status_to_string(status) : "cannot rename");
        return false;
    }
    return true;
}

bool writePictures(const std::vector<Picture>& pictures, const std::string& folder, std::string& error) {
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    std::mutex errorLock;
    auto work = [&] {
        // After a failure no more pictures are taken, though writes already begun run to their end
        // and finished files stay.
        for (size_t i = next++; i < pictures.size() && ok; i = next++) {
            std::string failure;
            if (!writePng(pictures[i].surface.get(), folder + "/" + pictures[i].recipe->name, failure)) {
                std::lock_guard<std::mutex> hold(errorLock);
                error = failure;
                ok = false;
            }
        }
    };
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    return ok;
}

bool writeManifest(const std::vector<Picture>& pictures, const std::string& path, std::string& error) {
    std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (const Picture& p : pictures)
            out << p.recipe->name << ' ' << p.recipe->width << ' ' << p.recipe->height << '\n';
        // Closing flushes the buffer, so a full disk shows in the stream's state before the
        // rename.
        out.close();
        if (!out) {
            error = temporary + ": cannot write";
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = path + ": cannot rename";
        return false;
    }
    return true;
}

static void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.82, 0.82, 0.82);
    // Odd rows start 8 further right: at j = 8 the offset is 1 * 8. Squares running past the edge
    // are cut by the clip.
    for (double j = 0; j < h; j += 8)
        for (double i = (static_cast<int>(j / 8) % 2) * 8; i < w; i += 16)
            cairo_rectangle(cr, x + i, y + j, 8, 8);
    cairo_fill(cr);
    cairo_restore(cr);
}

bool writeContactSheet(const std::vector<Picture>& pictures, const std::string& path, std::string& error) {
    const int cellW = 170, cellH = 150, thumbW = 160, thumbH = 112, columns = 12;
    int rows = static_cast<int>((pictures.size() + columns - 1) / columns);
    Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, cellW * columns, cellH * rows));
    cairo_t* cr = cairo_create(sheet.get());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Recipe& r = *pictures[i].recipe;
        double x = static_cast<double>(i % columns) * cellW + 5,
               y = static_cast<double>(i / columns) * cellH + 4;
        // Small pictures are enlarged (at most four times, pixels kept sharp) so they can be judged.
        double scale =
            std::min({4.0, thumbW / static_cast<double>(r.width), thumbH / static_cast<double>(r.height)});
        // A 20 x 29 picture gets min(4, 8, 3.86) and fills 77 x 112. A very thin one, such as 1000
        // x 2 at 0.16, still gets a board one pixel high.
        double w = std::max(1.0, r.width * scale), h = std::max(1.0, r.height * scale);
        double tx = x + (thumbW - w) / 2, ty = y + (thumbH - h) / 2;
        checkerboard(cr, tx, ty, w, h);
        cairo_save(cr);
        cairo_translate(cr, tx, ty);
        cairo_scale(cr, scale, scale);
        // Set after the translate and scale, because cairo fixes a source to the coordinates in
        // force when it is set.
        cairo_set_source_surface(cr, pictures[i].surface.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), scale > 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        // Drops four characters, the length of an extension such as .png. The size is unsigned, so
        // a shorter name wraps round and is shown whole.
        std::string caption = r.name.substr(0, r.name.size() - 4);
        drawText(cr, caption, {kSans, 10, false, false, ink::line}, x - 4, y + thumbH + 2, cellW - 2, 14);
        drawText(cr, std::to_string(r.width) + " x " + std::to_string(r.height),
                 {kSans, 9, false, false, ink::soft}, x - 4, y + thumbH + 16, cellW - 2, 12);
    }
    cairo_destroy(cr);
    return writePng(sheet.get(), path, error);
}

}  // namespace art
