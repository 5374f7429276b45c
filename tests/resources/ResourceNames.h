#pragma once
// What the build put into the resources folder, as its manifest lists it. Tests of the code's
// own picture tables call missingPictures() with the names those tables hold.

#include <set>
#include <string>
#include <vector>

namespace wm::testing {

struct DrawnPicture {
    std::string name;  // "canvas.png"
    int width = 0;
    int height = 0;
};

// $WIREMARK_RESOURCES, else the build's resources folder.
std::string resourcesFolder();
// The lines of manifest.txt; empty when the manifest is missing or unreadable.
std::vector<DrawnPicture> readManifest(const std::string& folder = resourcesFolder());
std::set<std::string> drawnPictureNames(const std::string& folder = resourcesFolder());
// The names among `wanted` that the manifest lacks. A name may leave out ".png", as
// Image::named allows; empty names (a theme without that picture) are not asked for.
std::vector<std::string> missingPictures(const std::vector<std::string>& wanted,
                                         const std::string& folder = resourcesFolder());

}  // namespace wm::testing
