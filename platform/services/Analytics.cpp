/*
 * Appends events to a local log file, one JSON object per line. startSession switches recording on
 * or off for the whole process; while it is on, logEvent stamps the event with the current time,
 * has eventLine build the text, and opens, writes and closes the file for that one event.
 */
#include "platform/services/Analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/base/Log.h"
#include "platform/base/StringUtil.h"
#include "platform/storage/AppFolders.h"

namespace ui {

namespace {

bool& recording() {
    // Off until startSession is given a key that is not blank.
    static bool on = false;
    return on;
}

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (char ch : sanitizeUtf8(text)) {
        // Unsigned, because a negative char would compare below 0x20 and the bytes of multi-byte
        // characters would be escaped one by one.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

// ISO 8601 in UTC with milliseconds.
std::string timeText(double seconds) {
    // floor keeps the fraction positive before 1970 too: -0.25 becomes second -1 and 750 ms.
    double whole = std::floor(seconds);
    auto t = static_cast<std::time_t>(whole);
    int millis = std::min(999, static_cast<int>((seconds - whole) * 1000));
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
    return text;
}

double wallClock() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

bool appendLine(const std::string& path, const std::string& line) {
    // One write per line on an append-only descriptor, so lines never interleave.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        // An interrupted write is tried again and a short one continues from done; other failures
        // leave done short, which makes the result false.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0 && done == line.size();
}

}  // namespace

// Only whether the key is blank matters here; the key itself is not stored.
void Analytics::startSession(const std::string& serviceKey) { recording() = !trim(serviceKey).empty(); }

bool Analytics::isRecording() { return recording(); }

void Analytics::logEvent(const std::string& name) { logEvent(name, {}); }

void Analytics::logEvent(const std::string& name, const Parameters& parameters) {
    // Events logged while recording is off are dropped, not queued.
    if (!recording()) return;
    const std::string path = logPath();
    // A failed append loses the event and is only logged, so callers never see an error.
    if (!appendLine(path, eventLine(wallClock(), name, parameters) + "\n")) {
        logf("analytics: cannot append to %@", path);
    }
}

std::string Analytics::logPath() { return AppFolders::home() + "/analytics.log"; }

std::string Analytics::eventLine(double time, const std::string& name, const Parameters& parameters) {
    std::string line =
        "{\"time\":" + jsonString(timeText(time)) + ",\"event\":" + jsonString(name) + ",\"parameters\":{";
    // An event "open" with from set to menu ends in "parameters":{"from":"menu"}}; without
    // parameters the inner braces stay empty.
    bool first = true;
    for (const auto& [key, value] : parameters) {
        if (!first) line += ",";
        line += jsonString(key) + ":" + jsonString(value);
        first = false;
    }
    return line + "}}";
}

}  // namespace ui
