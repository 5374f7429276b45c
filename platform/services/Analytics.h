#pragma once
// The usage-analytics client. A session started with a service key records each event as one
// JSON line ({"time": ..., "event": ..., "parameters": {...}}) appended to analytics.log in the
// app home; without a key (none set, or an empty one) nothing is recorded. The key only decides
// whether to record: it is never written to the log, a file or the diagnostics.

#include <map>
#include <string>

namespace ui {

class Analytics {
  public:
    using Parameters = std::map<std::string, std::string>;

    static void startSession(const std::string& serviceKey);
    static bool isRecording();

    static void logEvent(const std::string& name);
    static void logEvent(const std::string& name, const Parameters& parameters);

    static std::string logPath();
    // The JSON line (without its line end) for an event at a time in seconds since 1970.
    static std::string eventLine(double time, const std::string& name, const Parameters& parameters);
};

}  // namespace ui
