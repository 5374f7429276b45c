#pragma once
// The newsletter screen, shown as a form sheet: the bundled page ("splashScreen.html", and no
// other) above an e-mail field with Sign Up and Close. The sign-up itself belongs to whoever
// presents the screen (onSignUp): its answer may come after the screen has gone.

#include <functional>
#include <memory>
#include <string>

#include "platform/views/TextFieldDelegate.h"
#include "platform/views/ViewController.h"

namespace ui {
class Button;
class TextField;
class WebView;
}  // namespace ui

namespace wm {

class SplashScreenViewController : public ui::ViewController, public ui::TextFieldDelegate {
  public:
    static constexpr const char* kPageName = "splashScreen.html";

    std::shared_ptr<ui::WebView> webView;
    std::shared_ptr<ui::TextField> emailTextField;
    std::shared_ptr<ui::Button> registerButton;
    std::shared_ptr<ui::Button> closeButton;
    // Sends the address; showActivity asks for the network-activity indicator.
    std::function<void(const std::string& email, bool showActivity)> onSignUp;

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int) override { return true; }

    void registerButtonClicked();
    bool textFieldShouldReturn(ui::TextField& textField) override;
    // Any non-empty text passes; an empty field is told so.
    bool validateEmail();
    void closeButtonClicked();

  private:
    void signUp(bool showActivity);
};

}  // namespace wm
