#include "model/ModelAlerts.h"

#include "platform/base/Log.h"

namespace wm {

namespace {

std::vector<ModelAlert>& alerts() {
    static std::vector<ModelAlert> list;
    return list;
}

std::function<void(const ModelAlert&)>& presenter() {
    static std::function<void(const ModelAlert&)> p;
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
