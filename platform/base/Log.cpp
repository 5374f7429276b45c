/*
 * Sends each message to the installed sink alone or, while none is set, to both standard error and
 * the system log.
 */
#include "platform/base/Log.h"

#include <syslog.h>

#include <cstdio>

namespace ui {

namespace {
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}
}  // namespace

void setLogSink(std::function<void(const std::string&)> s) { sink() = std::move(s); }

void log(const std::string& message) {
    if (sink()) {
        sink()(message);
        return;
    }
    std::fprintf(stderr, "wiremark: %s\n", message.c_str());
    // The message is passed as an argument so that a percent sign in it is not read as a
    // conversion.
    syslog(LOG_USER | LOG_NOTICE, "%s", message.c_str());
}

}  // namespace ui
