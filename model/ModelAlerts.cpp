#include "model/ModelAlerts.h"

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
    if (presenter()) presenter()(alerts().back());
}

const std::vector<ModelAlert>& raisedAlerts() { return alerts(); }

void clearRaisedAlerts() { alerts().clear(); }

void setAlertPresenter(std::function<void(const ModelAlert&)> p) { presenter() = std::move(p); }

}  // namespace wm
