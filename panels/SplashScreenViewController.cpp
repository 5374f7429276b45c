/*
 * Lays out a web page above an e-mail field with two buttons, and hands the typed address to a
 * callback. viewDidLoad sizes the views from the root view's bounds at that moment, and the
 * autoresizing masks carry them through later size changes. The Sign Up button and the keyboard's
 * return key both end in signUp, which checks the field before it calls onSignUp. A sign-up leaves
 * the screen open; closing it is a separate action.
 */
#include "panels/SplashScreenViewController.h"

#include "model/ModelAlerts.h"
#include "platform/graphics/Image.h"
#include "platform/views/Button.h"
#include "platform/views/TextField.h"
#include "platform/views/View.h"
#include "platform/views/WebView.h"

namespace wm {

void SplashScreenViewController::viewDidLoad() {
    auto root = view();
    root->setBackgroundColor(ui::Color::white(0.97f));
    const float width = root->bounds().size.width;
    const float height = root->bounds().size.height;

    // The page ends at 60 + (height - 140) = height - 80, and the field starts at height - 64, so
    // 16 points stay free between them.
    webView = std::make_shared<ui::WebView>(ui::Rect{0, 60, width, height - 140});
    webView->autoresizingMask = ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight;
    webView->setBackgroundColor(ui::Color::clear());
    webView->opaque = false;
    // Only the bundled page: an address of any other kind is never loaded here.
    webView->loadRequest(ui::Image::resourcesDirectory() + "/" + kPageName);
    root->addSubview(webView);

    emailTextField = std::make_shared<ui::TextField>(ui::Rect{30, height - 64, width - 200, 36});
    emailTextField->autoresizingMask = ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin;
    emailTextField->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    emailTextField->setPlaceholder("you@example.com");
    // shared_from_this needs a shared_ptr that already owns this object, so the screen must be
    // created through one before its view loads.
    emailTextField->delegate = std::static_pointer_cast<SplashScreenViewController>(shared_from_this());
    root->addSubview(emailTextField);

    const auto button = [&](ui::Rect frame, const char* title, unsigned mask,
                            void (SplashScreenViewController::*action)()) {
        auto b = std::make_shared<ui::Button>(frame, ui::ButtonType::RoundedRect);
        b->setTitle(title);
        b->autoresizingMask = mask;
        b->addTarget(
            this, [this, action](ui::Control&, const ui::Event*) { (this->*action)(); },
            ui::ControlEventTouchUpInside);
        root->addSubview(b);
        return b;
    };
    registerButton = button({width - 150, height - 64, 120, 36}, "Sign Up",
                            ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleTopMargin,
                            &SplashScreenViewController::registerButtonClicked);
    closeButton = button({width - 110, 20, 90, 37}, "Close", ui::AutoresizingFlexibleLeftMargin,
                         &SplashScreenViewController::closeButtonClicked);
}

bool SplashScreenViewController::validateEmail() {
    // The null test covers a call made before viewDidLoad has created the field; it ends in the
    // same alert as an empty one.
    if (emailTextField && !emailTextField->text().empty()) return true;
    showAlert("Sign up", "Please enter a valid email address.", "Ok");
    return false;
}

void SplashScreenViewController::signUp(bool showActivity) {
    if (!validateEmail()) return;
    // With no callback set, a valid address is dropped without a message.
    if (onSignUp) onSignUp(emailTextField->text(), showActivity);
}

void SplashScreenViewController::registerButtonClicked() { signUp(true); }

// The keyboard stays up.
bool SplashScreenViewController::textFieldShouldReturn(ui::TextField&) {
    signUp(false);
    return true;
}

// A request under way is not cancelled: its answer still comes.
void SplashScreenViewController::closeButtonClicked() {
    if (emailTextField) emailTextField->resignFirstResponder();
    dismissModalViewControllerAnimated(true);
}

}  // namespace wm
