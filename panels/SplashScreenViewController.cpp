#include "panels/SplashScreenViewController.h"

#include "platform/views/Button.h"
#include "platform/views/View.h"

namespace wm {

void SplashScreenViewController::viewDidLoad() {
    auto root = view();
    root->setBackgroundColor(ui::Color::white(0.97f));
    closeButton = std::make_shared<ui::Button>(ui::Rect{root->bounds().size.width - 110, 20, 90, 37},
                                               ui::ButtonType::RoundedRect);
    closeButton->setTitle("Close");
    closeButton->autoresizingMask = ui::AutoresizingFlexibleLeftMargin;
    closeButton->addTarget(
        this, [this](ui::Control&, const ui::Event*) { closeButtonClicked(); },
        ui::ControlEventTouchUpInside);
    root->addSubview(closeButton);
}

void SplashScreenViewController::closeButtonClicked() { dismissModalViewControllerAnimated(true); }

}  // namespace wm
