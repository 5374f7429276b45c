/*
 * Replaces files in one step, and reads, lists and removes them, through POSIX calls and
 * std::filesystem. The public writeAtomically overloads all lead to the helper of the same name,
 * which fills a temporary file beside the target and renames it into place. The temporary name has
 * a fixed prefix and length, and removeInterruptedWrites relies on both to find what a stopped
 * process left behind. No state is kept between calls: failures come back as return values or
 * error codes, and some are logged as well.
 */
#include "platform/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/base/Log.h"

namespace fs = std::filesystem;

namespace ui {

namespace {

// A temporary file is this, then six characters of mkostemp's.
constexpr std::string_view kTemporaryPrefix = ".wm-write-";
// Ten characters of prefix and six more make 16. removeInterruptedWrites wants exactly this
// length, so a longer name that merely begins with the prefix is left alone.
constexpr std::size_t kTemporaryName = kTemporaryPrefix.size() + 6;

void logFailure(const char* what, const std::string& path, int error) {
    logf("%@ %@: %@", std::string(what), path, std::string(std::strerror(error)));
}

// A write may take fewer bytes than it was given, so data and size move on by what was taken: of
// 10000 bytes, a first write of 4096 leaves 5904 for the next turn. On false, errno holds the
// reason.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        // A signal arrived before anything was written, so the same bytes are offered again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;  // a write that takes nothing would loop for ever
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The folder a temporary file for path goes into, so that the rename stays on one file system.
std::string folderOf(const std::string& path) {
    // "a/b.txt" gives "a", "b.txt" gives ".", and "/b.txt" gives "/", where cutting at the slash
    // would leave an empty name.
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::error_code errorOf(int error) { return {error, std::generic_category()}; }

// Makes a new temporary file in folder; its name goes into temp. -1 with errno on failure.
int createTemporary(const std::string& folder, std::string& temp) {
    // mkostemp overwrites the six X's in place, so temp holds the file's real name only after the
    // call.
    temp = folder + "/" + std::string(kTemporaryPrefix) + "XXXXXX";
    return ::mkostemp(temp.data(), O_CLOEXEC);
}

bool writeAtomically(const std::string& path, const std::uint8_t* data, std::size_t size,
                     std::error_code& ec) {
    ec.clear();
    // Such a path names no file; it is turned down before a temporary file is made.
    if (path.empty() || path.back() == '/') {
        ec = errorOf(EINVAL);
        return false;
    }
    std::string temp;
    const int fd = createTemporary(folderOf(path), temp);
    if (fd < 0) {
        ec = errorOf(errno);
        logFailure("cannot create a temporary file for", path, ec.value());
        return false;
    }
    struct stat old {};
    // A replaced file keeps its permission bits and a new one gets 0644. They have to be set
    // explicitly, because mkostemp creates its file readable and writable by the owner alone.
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    // The data must reach the disk before the rename. Otherwise a crash could leave the final name
    // on a file whose contents were never stored.
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, data, size) && ::fsync(fd) == 0;
    // Taken at once, because close and unlink below may change errno. It means something only when
    // ok is false.
    int error = errno;
    // close can report a late write error, which must still prevent the rename. The error of an
    // earlier failed step is kept in preference to this one.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    // The rename swaps the files in one step: whoever opens path gets the old contents or the new
    // ones, not a mixture.
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ec = errorOf(error);
        // Left behind, it would only be cleared at the next start and would take room till then.
        if (::unlink(temp.c_str()) != 0) logFailure("cannot remove", temp, errno);
        logFailure("cannot write", path, error);
        return false;
    }
    // Make the rename itself durable; a failure here leaves a complete file either way.
    const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

const std::uint8_t* bytesOf(std::string_view text) {
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

}  // namespace

bool Files::writeAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    return ui::writeAtomically(path, bytes.data(), bytes.size(), ec);
}

bool Files::writeAtomically(const std::string& path, std::string_view text) {
    std::error_code ec;
    return ui::writeAtomically(path, bytesOf(text), text.size(), ec);
}

bool Files::writeAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                            std::error_code& error) {
    return ui::writeAtomically(path, bytes.data(), bytes.size(), error);
}

bool Files::writeAtomically(const std::string& path, std::string_view text, std::error_code& error) {
    return ui::writeAtomically(path, bytesOf(text), text.size(), error);
}

// Really creating a file also catches what permission bits don't show, such as a file system
// mounted read-only. A probe file that can't be removed is only logged, since the answer is still
// yes.
bool Files::canCreateFilesIn(const std::string& folder, std::error_code& error) {
    error.clear();
    std::string temp;
    const int fd = createTemporary(folder, temp);
    if (fd < 0) {
        error = errorOf(errno);
        return false;
    }
    ::close(fd);
    if (::unlink(temp.c_str()) != 0) logFailure("cannot remove", temp, errno);
    return true;
}

int Files::removeInterruptedWrites(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // An unreadable folder or an error on the way ends the loop, and the answer is the number
    // removed so far.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != kTemporaryName || !name.starts_with(kTemporaryPrefix)) continue;
        // Never a folder, and a link is removed rather than followed.
        std::error_code typeError;
        if (it->is_directory(typeError) && !it->is_symlink(typeError)) continue;
        if (::unlink(it->path().c_str()) == 0) {
            ++removed;
        } else {
            logFailure("cannot remove", it->path().string(), errno);
        }
    }
    return removed;
}

std::optional<std::vector<std::uint8_t>> Files::readFile(const std::string& path, std::size_t maxBytes) {
    std::error_code ec;
    return readFile(path, maxBytes, ec);
}

std::optional<std::vector<std::uint8_t>> Files::readFile(const std::string& path, std::size_t maxBytes,
                                                         std::error_code& error) {
    error.clear();
    // Without O_NONBLOCK, opening a named pipe that has no writer would wait here, before the type
    // check below could refuse it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = errorOf(errno);
        return std::nullopt;
    }
    // The error arrives by value, so the close in here can't change what is reported.
    const auto fail = [&](int e) {
        error = errorOf(e);
        ::close(fd);
        return std::nullopt;
    };
    struct stat st {};
    // Asking about the open descriptor rather than the path means that the type and size belong to
    // the file being read, even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) return fail(errno);
    if (!S_ISREG(st.st_mode)) return fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return fail(EFBIG);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(errno);
        // The file may grow after its size was taken, so the limit is checked again for each
        // block: with maxBytes 100, a file of 100 bytes passes and a 101st byte gives EFBIG.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) return fail(EFBIG);
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

std::vector<std::string> Files::listDirectory(const std::string& folder, const std::string& suffix) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return names;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        // The length test comes first because the subtraction is unsigned. For "a.png" and ".png"
        // the comparison starts at 5 - 4 = 1; an empty suffix matches every name.
        if (name.size() < suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());  // std::string compares bytes as unsigned char
    return names;
}

bool Files::removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool Files::removeContentsOfFolder(const std::string& folder) {
    if (folder.empty() || folder == "/") return false;
    std::error_code ec;
    // symlink_status looks at the name itself, so a dangling link counts as present, then fails to
    // open as a folder and gives false.
    if (!fs::exists(fs::symlink_status(folder, ec))) return true;
    fs::directory_iterator it(folder, ec);
    if (ec) return false;
    // Paths are collected before anything is removed, since deleting entries during the iteration
    // could affect which ones it still delivers.
    std::vector<fs::path> entries;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) entries.push_back(it->path());
    if (ec) return false;
    bool ok = true;
    for (const auto& p : entries) {
        // One entry that can't be removed doesn't stop the others; it only turns the answer false.
        std::error_code removeError;
        fs::remove_all(p, removeError);
        if (removeError) {
            logFailure("cannot remove", p.string(), removeError.value());
            ok = false;
        }
    }
    return ok;
}

// stat follows links, so a dangling link counts as missing, while a folder counts as existing.
bool Files::fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool Files::isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Files::createFolders(const std::string& path) {
    std::error_code ec;
    // create_directories returns false when the folder is already there, so the answer comes from
    // looking at the path afterwards.
    fs::create_directories(path, ec);
    return isDirectory(path);
}

}  // namespace ui
