/*
 * Serves canned replies from a worker thread while the test talks to it as a client. The
 * constructor binds, listens and learns the port before it starts the thread, so url() is usable
 * as soon as the object exists. The thread then takes one connection at a time: it accepts, reads
 * the request, records it and answers. Both sides share the recorded requests under a mutex, and
 * the stop flag and the reply count as atomics.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: it listens on a port the system picks, answers
// one connection per canned reply, in order, and records each request. It stops by itself when
// its replies are used up or its lifetime has passed, and the destructor stops and joins it.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer {
  public:
    struct Reply {
        int status = 200;
        std::string body;
        bool hangUp = false;      // close the connection without answering
        double delaySeconds = 0;  // before answering
    };
    struct Request {
        std::string head;  // request line and headers
        std::string body;
    };

    explicit LoopbackHttpServer(std::vector<Reply> replies, double lifetimeSeconds = 120)
        : replies_(std::move(replies)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            // Any failed step leaves port at 0 and starts no thread. The destructor still closes
            // the socket if it was opened.
            return;
        }
        // getsockname has replaced the 0 in address with the real port, in network byte order.
        port = ntohs(address.sin_port);
        // Has to be set before the thread starts, because the thread reads it without a lock.
        deadline_ = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(lifetimeSeconds));
        thread_ = std::thread([this] { serve(); });
    }

    ~LoopbackHttpServer() {
        // The order matters: stop, join, then close. Closing first would leave the thread polling
        // a descriptor that is gone or already used for something else.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) ::close(listener_);
    }

    // The thread holds this object's address, and a copy would close the same socket a second
    // time.
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string url(const std::string& path = "/subscribe") const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    std::vector<Request> requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        // Hands out a copy made under the lock, so the caller can go through it while the thread
        // adds more.
        return requests_;
    }

    // How many replies went out in full.
    int answered() const { return answered_; }

    // A port nothing listens on: bound once, then let go.
    static int closedPort() {
        // With no replies to give, the thread ends at once. The port is read before the destructor
        // of probe closes the socket.
        LoopbackHttpServer probe({}, 0);
        return probe.port;
    }

    int port = 0;

  private:
    bool timeLeft() const { return !stop_ && std::chrono::steady_clock::now() < deadline_; }

    // Waits for fd to become readable, in short steps so that a stop is noticed.
    bool waitReadable(int fd) const {
        while (timeLeft()) {
            pollfd p{fd, POLLIN, 0};
            const int n = ::poll(&p, 1, 50);
            // An error or hang-up on the socket also counts as ready; the accept or recv that
            // follows then reports it.
            if (n > 0) return true;
            if (n < 0) return false;
        }
        return false;
    }

    void serve() {
        for (const Reply& reply : replies_) {
            // A wait or accept that fails ends the whole service, including the replies still
            // left.
            if (!waitReadable(listener_)) return;
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) return;
            Request request = readRequest(client);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // Stored before the answer goes out, so a client that has its reply finds its
                // request here. Connections that are hung up on are recorded too.
                requests_.push_back(request);
            }
            answer(client, reply);
            ::close(client);
        }
    }

    Request readRequest(int client) const {
        std::string data;
        char buffer[4096];
        std::size_t headEnd = std::string::npos;
        std::size_t wanted = 0;
        while (waitReadable(client)) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            data.append(buffer, static_cast<std::size_t>(n));
            // Searches all the data so far, since the blank line may be split between two reads. A
            // head of 100 bytes with a Content-Length of 20 makes wanted 124.
            if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
                wanted = headEnd + 4 + contentLength(data.substr(0, headEnd));
            }
            if (headEnd != std::string::npos && data.size() >= wanted) break;
        }
        if (headEnd == std::string::npos) return {data, ""};
        return {data.substr(0, headEnd), data.substr(headEnd + 4)};
    }

    static std::size_t contentLength(const std::string& head) {
        std::string lower = head;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Searching with the line break in front matches the name only at the start of a line. The
        // searched text is 17 characters long, so the number begins after it; stoul skips blanks
        // and stops at the line end.
        const std::size_t at = lower.find("\r\ncontent-length:");
        return at == std::string::npos ? 0 : std::stoul(lower.substr(at + 17));
    }

    void answer(int client, const Reply& reply) const {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(reply.delaySeconds);
        // A stop or the end of the lifetime cuts the delay short, and the reply then goes out
        // early.
        while (timeLeft() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (reply.hangUp) return;
        const std::string text = "HTTP/1.1 " + std::to_string(reply.status) +
                                 " Canned\r\nContent-Type: application/json\r\nContent-Length: " +
                                 std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" +
                                 reply.body;
        std::size_t sent = 0;
        while (sent < text.size()) {
            // send may take just part of the text, hence the loop. MSG_NOSIGNAL makes a client
            // that has gone an error return instead of a signal that would end the test process.
            const ssize_t n = ::send(client, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
        ++answered_;
    }

    std::vector<Reply> replies_;
    int listener_ = -1;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    mutable std::atomic<int> answered_{0};
    std::chrono::steady_clock::time_point deadline_;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
};
