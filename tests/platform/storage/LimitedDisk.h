#pragma once
// Makes writing fail as it does on a user's machine, for the process that calls these (a child
// of the test): a file-size limit, a small file system that is full, a read-only folder. The
// mounts are made in a mount namespace of the caller's own, in a user namespace of its own when
// it is not root, so nothing outside the child sees them; where the machine allows no such
// namespace, the answer is false and the test skips.

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/Files.h"

namespace limited_disk {

// Files may not grow past bytes; a write that would answers EFBIG instead of raising SIGXFSZ.
inline bool limitFileSize(rlim_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
    limit.rlim_cur = bytes;
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

namespace detail {

inline bool writeProcFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// The flags a remount inside a user namespace must keep, since they are locked to the mount.
inline unsigned long lockedFlags(const std::string& path) {
    struct statvfs st {};
    if (::statvfs(path.c_str(), &st) != 0) return 0;
    unsigned long flags = 0;
    if (st.f_flag & ST_NOSUID) flags |= MS_NOSUID;
    if (st.f_flag & ST_NODEV) flags |= MS_NODEV;
    if (st.f_flag & ST_NOEXEC) flags |= MS_NOEXEC;
    if (st.f_flag & ST_NOATIME) flags |= MS_NOATIME;
    if (st.f_flag & ST_NODIRATIME) flags |= MS_NODIRATIME;
    if (st.f_flag & ST_RELATIME) flags |= MS_RELATIME;
    return flags;
}

}  // namespace detail

// A mount namespace of the caller's own. Only in a process with one thread (a forked child).
inline bool enterPrivateMounts() {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        // Root may be denied user namespaces (a container) and still have a mount namespace.
        if (uid != 0 || ::unshare(CLONE_NEWNS) != 0) return false;
    } else {
        detail::writeProcFile("/proc/self/setgroups", "deny");
        if (!detail::writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !detail::writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
            return false;
        }
    }
    return ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Puts a file system of `bytes` over folder, with the files that were in it, then fills what is
// left of it with a file named filler, so that the next write into folder finds the disk full.
inline bool mountFullFileSystemOver(const std::string& folder, std::size_t bytes) {
    std::map<std::string, std::vector<std::uint8_t>> kept;
    for (const auto& name : ui::Files::listDirectory(folder)) {
        auto data = ui::Files::readFile(folder + "/" + name);
        if (!data) return false;
        kept[name] = std::move(*data);
    }
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) return false;
    for (const auto& [name, data] : kept) {
        if (!ui::Files::writeAtomically(folder + "/" + name, data)) return false;
    }
    const int fd = ::open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const std::vector<char> block(4096, 'f');
    for (;;) {
        const ssize_t n = ::write(fd, block.data(), block.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
    }
    ::fsync(fd);
    ::close(fd);
    return true;
}

// Makes folder and everything under it read-only.
inline bool mountReadOnly(const std::string& folder) {
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0) return false;
    const unsigned long flags = MS_REMOUNT | MS_BIND | MS_RDONLY | detail::lockedFlags(folder);
    return ::mount(nullptr, folder.c_str(), nullptr, flags, nullptr) == 0;
}

}  // namespace limited_disk
