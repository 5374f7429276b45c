#pragma once
// The one way the document model tells a person something: an alert with a title, a message and
// one button. Every alert is logged, kept in order and shown as a plain alert view (alerts raised
// before a window shows, such as the one from the store's construction, wait in the alert queue).

#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace wm {

struct ModelAlert {
    std::string title;
    std::string message;
    std::string button;
    bool operator==(const ModelAlert&) const = default;
};

void showAlert(const std::string& title, const std::string& message, const std::string& button);

// Every alert raised since the last clear, oldest first.
const std::vector<ModelAlert>& raisedAlerts();
void clearRaisedAlerts();

// What a failed file operation's errno means to a person, as one sentence they can act on ("The
// disk is full."); empty when there is no error. Reading and writing word the same errno apart.
enum class FileAccess { Read, Write };
std::string fileFailureCause(const std::error_code& error, FileAccess access);
// message followed by the cause, when there is one.
std::string messageWithCause(const std::string& message, const std::error_code& error, FileAccess access);

// Replaces how each alert is shown from now on; an empty function only records them.
void setAlertPresenter(std::function<void(const ModelAlert&)> presenter);

}  // namespace wm
