// wm_artwork: draws every picture the editor loads by name.
//   wm_artwork --list                      the names, one a line
//   wm_artwork --out DIR [--contact-sheet FILE]
// The pictures go into DIR, then DIR/manifest.txt, written last, lists them with their sizes.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "resources/tool/Artwork.h"

namespace {

// Returns 2 for a bad command line, while fail() returns 1 for work that could not be done.
int usage() {
    std::fprintf(stderr, "usage: wm_artwork --list | --out DIR [--contact-sheet FILE]\n");
    return 2;
}

int fail(const std::string& error) {
    std::fprintf(stderr, "wm_artwork: %s\n", error.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, sheet;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        // An option that lacks its value fails the i + 1 test and ends in usage(). A repeated
        // option overrides the earlier one.
        if (std::strcmp(argv[i], "--list") == 0)
            list = true;
        else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            out = argv[++i];
        else if (std::strcmp(argv[i], "--contact-sheet") == 0 && i + 1 < argc)
            sheet = argv[++i];
        else
            return usage();
    }
    const auto& recipes = art::allRecipes();
    // Answered before the output folder and the fonts are checked, so listing needs neither.
    if (list) {
        for (const art::Recipe& r : recipes) std::printf("%s\n", r.name.c_str());
        return 0;
    }
    if (out.empty()) return usage();

    // With an error_code the call reports failure without throwing, and a folder that already
    // exists is no error.
    std::error_code made;
    std::filesystem::create_directories(out, made);
    if (made) return fail(out + ": " + made.message());
    std::string error;
    // Checked before drawing, because Pango would otherwise quietly substitute another font.
    for (const std::string& family : art::missingFonts()) error += (error.empty() ? "" : ", ") + family;
    if (!error.empty()) return fail("fonts not installed: " + error + " (run scripts/install-deps)");
    // The error text is still empty here; an empty result is what signals failure.
    std::vector<art::Picture> pictures = art::drawAll(recipes, error);
    if (pictures.empty()) return fail(error);
    if (!art::writePictures(pictures, out, error)) return fail(error);
    if (!sheet.empty() && !art::writeContactSheet(pictures, sheet, error)) return fail(error);
    // Each earlier failure has already returned, so a manifest written by this run vouches for the
    // pictures and any requested sheet.
    if (!art::writeManifest(pictures, out + "/manifest.txt", error)) return fail(error);
    return 0;
}
