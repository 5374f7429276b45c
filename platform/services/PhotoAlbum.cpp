/*
 * The saving itself happens inside saveImage: the image is encoded, given a free name and written,
 * and the outcome travels as a string whose emptiness means success. Only the report to the caller
 * is deferred.
 */
#include "platform/services/PhotoAlbum.h"

#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "platform/services/UniqueName.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Files.h"

namespace ui {

namespace {

// The reason the image could not be saved, or empty when it was.
std::string save(const ImagePtr& image) {
    if (!image) return "There is no image to save.";
    const std::string folder = AppFolders::photos();
    if (!Files::isDirectory(folder)) return "The photo album folder " + folder + " cannot be created.";
    const std::vector<std::uint8_t> png = image->pngData();
    if (png.empty()) return "The image could not be encoded.";
    const auto path = UniqueName::freePath(folder, "Photo ", ".png");
    if (!path || !Files::writeAtomically(*path, png))
        return "The photo could not be written to " + folder + ".";
    return {};
}

}  // namespace

void PhotoAlbum::saveImage(const ImagePtr& image, Completion completion) {
    std::string error = save(image);
    if (!error.empty()) logf("photo album: %@", error);
    if (!completion) return;
    // The lambda owns the completion and a copy of the error, since the parameter and the local
    // are gone by the time it runs.
    performAfterDelay(0, [completion = std::move(completion), error] { completion(error.empty(), error); });
}

}  // namespace ui
