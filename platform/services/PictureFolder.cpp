/*
 * Lists the pictures of a folder and loads one of them. pictureNames returns bare names, so a
 * caller joins folder and name before passing a path to load. load does not rely on the earlier
 * listing: it checks the file again on its own open descriptor, decodes the bytes, and turns the
 * image by the orientation read from those same bytes.
 */
#include "platform/services/PictureFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/services/ImageOrientation.h"
#include "platform/storage/Settings.h"

namespace ui {

namespace {

struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};

bool isPictureName(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* suffix : {".png", ".jpg", ".jpeg"}) {
        const std::string s = suffix;
        if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0) return true;
    }
    return false;
}

std::optional<std::vector<std::uint8_t>> readWithoutFollowing(const std::string& path) {
    // O_NOFOLLOW makes open fail when the last path component is a symbolic link, and O_NONBLOCK
    // keeps it from waiting on a FIFO that has no writer. fstat then refuses whatever is not a
    // regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uintmax_t>(st.st_size) > PictureFolder::kMaxFileBytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // End of file or a read error ends the loop, and the resize below keeps only the bytes
        // that arrived.
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(done);
    return bytes;
}

std::string absoluteEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

}  // namespace

std::string PictureFolder::defaultFolder() {
    if (auto setting = Settings::value("picturesFolder")) return *setting;
    if (std::string xdg = absoluteEnvironment("XDG_PICTURES_DIR"); !xdg.empty()) return xdg;
    const std::string home = absoluteEnvironment("HOME");
    return (home.empty() ? std::string("/tmp") : home) + "/Pictures";
}

std::vector<std::string> PictureFolder::pictureNames(const std::string& folder) {
    std::vector<std::string> names;
    std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir) return names;
    const int dirFd = ::dirfd(dir.get());
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name.empty() || name[0] == '.' || !isPictureName(name)) continue;
        struct stat st {};
        // Asks about the entry itself, relative to the open directory, so a link to a picture is
        // seen as a link and skipped.
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    // Cutting after the sort keeps the first names in byte order, not the first ones readdir
    // happened to return.
    if (names.size() > kMaxPictures) names.resize(kMaxPictures);
    return names;
}

ImagePtr PictureFolder::load(const std::string& path) {
    auto bytes = readWithoutFollowing(path);
    if (!bytes) return nullptr;
    ImagePtr image = Image::fromData(*bytes);
    if (!image) return nullptr;
    return ImageOrientation::upright(image, ImageOrientation::exifOrientation(*bytes));
}

}  // namespace ui
