#pragma once
// Diagnostics: to standard error and the system log. Nothing a person must know goes here.

#include <functional>
#include <string>

#include "platform/base/Format.h"

namespace ui {

void log(const std::string& message);

template <typename... Args>
void logf(const char* format, const Args&... args) {
    log(stringWithFormat(format, args...));
}

// Tests capture what is logged; pass an empty function to restore the default sink.
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace ui
