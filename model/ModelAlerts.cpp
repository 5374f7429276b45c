/*
 * Records each alert, then passes it to a replaceable presenter, and turns file error codes into
 * sentences for such alerts. The alert list and the presenter are shared by the whole process and
 * reached through functions, so they exist as soon as one is used, even while other static objects
 * are being constructed.
 */
#include "model/ModelAlerts.h"

#include <cerrno>

#include "platform/base/Log.h"
#include "platform/views/AlertView.h"

namespace wm {

namespace {

std::vector<ModelAlert>& alerts() {
    static std::vector<ModelAlert> list;
    return list;
}

// A plain alert with one button; the alert queue holds it until a window shows.
void presentAsAlertView(const ModelAlert& alert) {
    auto view = std::make_shared<ui::AlertView>(alert.title, alert.message, nullptr, alert.button);
    view->show();
}

std::function<void(const ModelAlert&)>& presenter() {
    static std::function<void(const ModelAlert&)> p = presentAsAlertView;
    return p;
}

}  // namespace

void showAlert(const std::string& title, const std::string& message, const std::string& button) {
    ui::logf("Alert: %@ - %@", title, message);
    alerts().push_back({title, message, button});
    // The alert is stored before it is shown, so it is kept even with no presenter set. The
    // presenter gets a reference into the list and must copy the alert if it keeps it.
    if (presenter()) presenter()(alerts().back());
}

const std::vector<ModelAlert>& raisedAlerts() { return alerts(); }

void clearRaisedAlerts() { alerts().clear(); }

std::string fileFailureCause(const std::error_code& error, FileAccess access) {
    if (!error) return "";
    const bool writing = access == FileAccess::Write;
    // The number is compared with errno values, so the error should carry a system errno.
    switch (error.value()) {
        case ENOSPC:
            return "The disk is full.";
        case EDQUOT:
            return "The disk quota is used up.";
        case EROFS:
            return "The disk is read-only.";
        case EACCES:
        case EPERM:
            return writing ? "The folder cannot be written (permission denied)."
                           : "The file cannot be read (permission denied).";
        case EFBIG:
            return writing ? "The file would be larger than the system allows." : "The file is too large.";
        case ENOENT:
            // Writing can create a missing file, so ENOENT then points to the folder.
            return writing ? "The folder does not exist." : "The file does not exist.";
        case ENOTDIR:
            return "A file stands where a folder should be.";
        case EISDIR:
            return writing ? "A folder stands where the file should be." : "It is a folder, not a file.";
        case EIO:
            return "The disk reported an error.";
        case EMFILE:
        case ENFILE:
            return "Too many files are open.";
        case ENAMETOOLONG:
            return "The file name is too long.";
        case ENOMEM:
            return "There is not enough memory.";
        default:
            return "The system reported: " + error.message() + ".";
    }
}

std::string messageWithCause(const std::string& message, const std::error_code& error, FileAccess access) {
    const std::string cause = fileFailureCause(error, access);
    // "Saving failed." with ENOSPC becomes "Saving failed. The disk is full."; without an error
    // the message stays unchanged.
    return cause.empty() ? message : message + " " + cause;
}

void setAlertPresenter(std::function<void(const ModelAlert&)> p) { presenter() = std::move(p); }

}  // namespace wm
