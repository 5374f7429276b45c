#pragma once
// Runs a part of a test in a forked child, for what must not touch the test process itself: a
// kill, a file-size limit, a mount namespace. The child reports back in lines through a pipe and
// ends with _exit, so nothing of the parent (its results, its leak check) runs twice.

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

class ChildProcess {
  public:
    // What the child writes its report to.
    class Report {
      public:
        explicit Report(int fd) : fd_(fd) {}
        // One line; a line may not hold a line break.
        void line(const std::string& text) const { write(text + "\n"); }
        void write(const std::string& bytes) const {
            std::size_t done = 0;
            while (done < bytes.size()) {
                const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) return;
                done += static_cast<std::size_t>(n);
            }
        }

      private:
        int fd_;
    };

    // The child's exit code when it could not set up what the test needs (the parent skips).
    static constexpr int kUnavailable = 77;

    // Starts body in a child; the child ends with body's answer as its exit code, 1 when it throws.
    explicit ChildProcess(const std::function<int(const Report&)>& body) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            int code = 1;
            try {
                code = body(Report(fds[1]));
            } catch (const std::exception& e) {
                Report(fds[1]).line(std::string("exception\t") + e.what());
            } catch (...) {
            }
            ::_exit(code);
        }
        ::close(fds[1]);
        if (pid_ < 0) {
            ::close(fds[0]);
            return;
        }
        fd_ = fds[0];
    }
    ~ChildProcess() {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            wait();
        }
        if (fd_ >= 0) ::close(fd_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }

    // Up to n bytes of the report, fewer only at its end.
    std::string read(std::size_t n) {
        std::string out;
        char buffer[4096];
        while (fd_ >= 0 && out.size() < n) {
            const std::size_t want = std::min(sizeof buffer, n - out.size());
            const ssize_t got = ::read(fd_, buffer, want);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            out.append(buffer, static_cast<std::size_t>(got));
        }
        return out;
    }

    // The whole report, as lines, once the child has closed it.
    std::vector<std::string> lines() {
        std::istringstream in(read(static_cast<std::size_t>(-1)));
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    void kill(int signal = SIGKILL) const {
        if (pid_ > 0 && !reaped_) ::kill(pid_, signal);
    }

    // The wait status; -1 when there was no child.
    int wait() {
        if (pid_ <= 0) return -1;
        if (reaped_) return status_;
        while (::waitpid(pid_, &status_, 0) < 0) {
            if (errno != EINTR) return -1;
        }
        reaped_ = true;
        return status_;
    }

    // Waits, and answers the exit code (-1 when the child ended by a signal).
    int exitCode() {
        const int status = wait();
        return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    int fd_ = -1;
    int status_ = 0;
    bool reaped_ = false;
};
