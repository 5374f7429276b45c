#pragma once
// The newsletter sign-up screen, shown as a form sheet. So far only what start-up needs: a sheet
// that the person can close. The page and the sign-up are not built yet.

#include <memory>

#include "platform/views/ViewController.h"

namespace ui {
class Button;
}

namespace wm {

class SplashScreenViewController : public ui::ViewController {
  public:
    std::shared_ptr<ui::Button> closeButton;

    void viewDidLoad() override;
    void closeButtonClicked();
};

}  // namespace wm
