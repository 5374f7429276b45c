#pragma once
// One editor per app home. The running editor holds an exclusive lock on a file in the home; the
// system drops it when the process ends, however it ends, so a crash never leaves the home
// locked. A second start on the same home finds the lock taken and hands the files named on its
// command line to the running editor over a socket in the home (only to and from a process of
// the same user), then exits.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace wm {

class SingleInstance {
  public:
    // Runs on the listener's thread: the handler passes each path on to the main thread.
    using FileHandler = std::function<void(const std::string& path)>;

    static constexpr std::size_t kMaxMessageBytes = 256 * 1024;
    static constexpr std::size_t kMaxFiles = 64;

    static std::string lockPath(const std::string& home) { return home + "/.lock"; }
    static std::string socketPath(const std::string& home) { return home + "/.handover"; }

    // The home's lock, or nullptr when another editor holds it.
    static std::shared_ptr<SingleInstance> acquire(const std::string& home);
    // Whether some process holds the lock of the file now. Only system calls, so that a child
    // process of a threaded program may ask it.
    static bool isLockHeld(const char* lockFile);

    // Sends the paths (made absolute) to the editor running on the home and waits up to
    // timeoutSeconds for it to take them. False when no editor took them.
    static bool handOver(const std::string& home, const std::vector<std::string>& paths,
                         double timeoutSeconds);
    // The message of a hand-over, and the paths a running editor takes from one (absolute ones,
    // at most kMaxFiles; nothing from a message of another form).
    static std::string handOverMessage(const std::vector<std::string>& absolutePaths);
    static std::vector<std::string> pathsInMessage(const std::string& message);

    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    ~SingleInstance();

    // Opens the socket and a thread that takes hand-overs. False (logged) when the socket
    // cannot be made; the lock holds all the same.
    bool startListening(FileHandler handler);
    void stopListening();

  private:
    SingleInstance(std::string home, int lockFd) : home_(std::move(home)), lockFd_(lockFd) {}
    void listen();
    void serve(int connection) const;

    std::string home_;
    int lockFd_ = -1;
    int listenFd_ = -1;
    int wakeFds_[2] = {-1, -1};
    FileHandler handler_;
    std::thread listener_;
};

}  // namespace wm
