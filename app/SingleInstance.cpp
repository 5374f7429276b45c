/*
 * A lock on one file decides which process owns the home, and a Unix stream socket carries file
 * paths from a later start to that owner. The owner calls acquire and then startListening, whose
 * thread takes one connection at a time through serve, pathsInMessage and the handler, and then
 * answers. The later start calls handOver, which sends its message, closes its sending side to
 * mark the end and waits for the answer. Stopping goes through the pipe in wakeFds_: the thread is
 * woken and joined before the descriptors it polls are closed.
 */
#include "app/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/base/Log.h"

namespace wm {

namespace {

constexpr const char* kMagic = "WIREMARK-OPEN 1\n";
constexpr const char* kAcknowledgement = "OK\n";
// A peer that neither writes nor closes is dropped after this long.
constexpr int kPeerTimeoutMs = 2000;

// sun_path is a fixed array and the terminating zero needs a byte too, so a path as long as the
// array is already refused. On Linux the array has 108 bytes: 107 characters fit, 108 do not.
std::optional<sockaddr_un> socketAddress(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

// The other end is a process of our own user.
bool peerIsOurUser(int fd) {
    // The kernel supplies these credentials, not the peer's message. A failed query counts as
    // another user.
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return false;
    return credentials.uid == geteuid();
}

// Reads until the peer closes its side, the limit is passed or the peer is too slow.
std::optional<std::string> readAll(int fd, std::size_t limit, int timeoutMs) {
    std::string data;
    char buffer[4096];
    // One deadline covers the whole message, so a peer that sends a byte now and then cannot
    // stretch the wait: each round polls only for the time left.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd waitFor{fd, POLLIN, 0};
        const int ready = poll(&waitFor, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        const ssize_t n = read(fd, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        // End of stream is the only successful way out. A peer that closes without writing gives
        // an empty string, which is not the same as nullopt.
        if (n == 0) return data;
        data.append(buffer, static_cast<std::size_t>(n));
        // Exactly `limit` bytes are still accepted; the check comes after the append, so data may
        // run over by at most one buffer before it is dropped.
        if (data.size() > limit) return std::nullopt;
    }
}

bool writeAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a peer that has
        // gone into an error return; otherwise SIGPIPE would by default end the process.
        const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::shared_ptr<SingleInstance> SingleInstance::acquire(const std::string& home) {
    const std::string path = lockPath(home);
    // The lock lives as long as some descriptor of this open file does, so O_CLOEXEC keeps a
    // program started from here from holding it on after the editor ends.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        ui::logf("SingleInstance: cannot open the lock file %@: %@", path, std::string(std::strerror(errno)));
        return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return nullptr;
    }
    return std::shared_ptr<SingleInstance>(new SingleInstance(home, fd));
}

bool SingleInstance::isLockHeld(const char* lockFile) {
    const int fd = open(lockFile, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    // This open is separate from the one in acquire, so the test conflicts even with a lock held
    // by the same process. A missing file counts as not held.
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    close(fd);  // drops the lock if this call took it
    return held;
}

// The socket is removed while the lock is still held. The other way round, a new owner could
// already have bound its own socket at that path, and the unlink would take it away.
SingleInstance::~SingleInstance() {
    stopListening();
    if (lockFd_ >= 0) close(lockFd_);
}

// ---- The running editor's side ----

bool SingleInstance::startListening(FileHandler handler) {
    if (listenFd_ >= 0) return true;
    const std::string path = socketPath(home_);
    const auto address = socketAddress(path);
    if (!address) {
        ui::logf("SingleInstance: the path %@ is too long for a socket; files cannot be handed over", path);
        return false;
    }
    // Holding the lock, whatever stands there is a socket a crashed editor left behind. Anything
    // else there is not ours to remove.
    struct stat existing {};
    if (lstat(path.c_str(), &existing) == 0) {
        if (!S_ISSOCK(existing.st_mode)) {
            ui::logf("SingleInstance: %@ is not a socket; files cannot be handed over", path);
            return false;
        }
        unlink(path.c_str());
    }
    listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) return false;
    // bind creates the socket file with the rights the umask leaves, here the owner's only. The
    // umask belongs to the whole process, so it is put back at once.
    const mode_t oldMask = umask(0077);
    const bool bound = bind(listenFd_, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0;
    umask(oldMask);
    if (!bound || ::listen(listenFd_, 8) != 0 || pipe2(wakeFds_, O_CLOEXEC) != 0) {
        ui::logf("SingleInstance: cannot listen on %@: %@", path, std::string(std::strerror(errno)));
        close(listenFd_);
        listenFd_ = -1;
        return false;
    }
    // Set before the thread starts, because serve reads it there without a lock.
    handler_ = std::move(handler);
    listener_ = std::thread([this] { listen(); });
    return true;
}

void SingleInstance::stopListening() {
    if (listenFd_ < 0) return;
    if (wakeFds_[1] >= 0) {
        const char wake = 1;
        [[maybe_unused]] const ssize_t written = write(wakeFds_[1], &wake, 1);
    }
    // Waits for a hand-over that is being served. Closing the descriptors earlier would let their
    // numbers be reused while the thread still polls them.
    if (listener_.joinable()) listener_.join();
    close(listenFd_);
    listenFd_ = -1;
    for (int& fd : wakeFds_) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
    unlink(socketPath(home_).c_str());
}

void SingleInstance::listen() {
    while (true) {
        pollfd waitFor[2] = {{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
        const int ready = poll(waitFor, 2, -1);
        if (ready < 0 && errno == EINTR) continue;
        // The wake-up is looked at before the socket, so a connection waiting at that moment is
        // left unserved. The byte stays in the pipe; nothing needs to read it.
        if (ready < 0 || (waitFor[1].revents & POLLIN)) return;
        if (!(waitFor[0].revents & POLLIN)) continue;
        const int connection = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        serve(connection);
        close(connection);
    }
}

void SingleInstance::serve(int connection) const {
    if (!peerIsOurUser(connection)) {
        ui::log("SingleInstance: a hand-over from another user was refused");
        return;
    }
    const auto message = readAll(connection, kMaxMessageBytes, kPeerTimeoutMs);
    if (!message) {
        ui::log("SingleInstance: a hand-over that was too large or too slow was dropped");
        return;
    }
    const std::vector<std::string> paths = pathsInMessage(*message);
    if (paths.empty()) return;
    for (const auto& path : paths) handler_(path);
    // Sent only after the handler has had all the paths. On the earlier returns the connection
    // closes without an answer, which handOver reports as false.
    writeAll(connection, kAcknowledgement);
}

std::string SingleInstance::handOverMessage(const std::vector<std::string>& absolutePaths) {
    std::string message = kMagic;
    for (const auto& path : absolutePaths) {
        message += path;
        // A zero byte cannot occur in a path, while a newline can. The paths /a and /b become the
        // magic followed by six bytes: /a, zero, /b, zero.
        message += '\0';
    }
    return message;
}

std::vector<std::string> SingleInstance::pathsInMessage(const std::string& message) {
    const std::string magic = kMagic;
    if (message.compare(0, magic.size(), magic) != 0) return {};
    std::vector<std::string> paths;
    std::size_t start = magic.size();
    while (start < message.size() && paths.size() < kMaxFiles) {
        const std::size_t end = message.find('\0', start);
        if (end == std::string::npos) break;  // an unterminated last entry is cut short: dropped
        std::string path = message.substr(start, end - start);
        if (!path.empty() && path.front() == '/') paths.push_back(std::move(path));
        start = end + 1;
    }
    return paths;
}

// ---- The second start's side ----

bool SingleInstance::handOver(const std::string& home, const std::vector<std::string>& paths,
                              double timeoutSeconds) {
    std::vector<std::string> absolute;
    for (const auto& path : paths) {
        std::error_code error;
        // Resolved against this process's working directory, since the running editor may have a
        // different one.
        const auto full = std::filesystem::absolute(path, error);
        if (!error) absolute.push_back(full.lexically_normal().string());
    }
    const auto address = socketAddress(socketPath(home));
    if (!address || absolute.empty()) return false;
    const std::string message = handOverMessage(absolute);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(timeoutSeconds * 1000));
    // The running editor may still be starting and not listen yet.
    while (true) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        if (connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0) {
            bool taken = false;
            // Closing the sending side gives the peer's readAll its end of stream; without it the
            // peer would wait until its timeout. The reading side stays open for the answer.
            if (peerIsOurUser(fd) && writeAll(fd, message) && shutdown(fd, SHUT_WR) == 0) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now());
                // The answer gets at least a second even when connecting used up the time: with
                // 200 ms left, the wait is 1000 ms.
                const auto answer = readAll(fd, 16, static_cast<int>(std::max<long>(left.count(), 1000)));
                taken = answer && *answer == kAcknowledgement;
            }
            close(fd);
            return taken;
        }
        // Only a failed connect is tried again, with a new socket, every 50 ms until the deadline.
        // Once connected, the result is final.
        close(fd);
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace wm
