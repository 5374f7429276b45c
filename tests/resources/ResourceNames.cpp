/*
 * Turns the manifest into a set of file names and looks wanted names up in it. Nothing is cached,
 * so each lookup call rereads the file, and without a manifest every non-empty name counts as
 * missing.
 */
#include "tests/resources/ResourceNames.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace wm::testing {

std::string resourcesFolder() {
    const char* env = std::getenv("WIREMARK_RESOURCES");
    // A variable set to an empty string counts as unset.
    if (env && *env) return env;
    return std::string(WM_BINARY_DIR) + "/resources";
}

std::vector<DrawnPicture> readManifest(const std::string& folder) {
    std::vector<DrawnPicture> pictures;
    std::ifstream in(folder + "/manifest.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        DrawnPicture p;
        // Blank lines and lines without two integers after the name are skipped; a name cannot
        // contain spaces.
        if (fields >> p.name >> p.width >> p.height) pictures.push_back(p);
    }
    return pictures;
}

std::set<std::string> drawnPictureNames(const std::string& folder) {
    std::set<std::string> names;
    for (const DrawnPicture& p : readManifest(folder)) names.insert(p.name);
    return names;
}

std::vector<std::string> missingPictures(const std::vector<std::string>& wanted, const std::string& folder) {
    std::set<std::string> drawn = drawnPictureNames(folder);
    std::vector<std::string> missing;
    for (const std::string& name : wanted) {
        if (name.empty()) continue;
        // The length test keeps size() - 4 from wrapping on short names; "canvas" is looked up as
        // "canvas.png".
        bool hasSuffix = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
        // Reports the name as the caller spelled it, keeping order and duplicates.
        if (!drawn.count(hasSuffix ? name : name + ".png")) missing.push_back(name);
    }
    return missing;
}

}  // namespace wm::testing
