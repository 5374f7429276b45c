#pragma once
// The quick-help screen: one picture of the editor with notes on what to touch, upright or on
// its side as the device is held, and the version. Any touch that ends on it closes it.

#include <memory>
#include <string>

#include "platform/views/ViewController.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

namespace wm {

class HelpViewController : public ui::ViewController {
  public:
    static constexpr const char* kLandscapePicture = "Wiremark_help_landscape.png";
    static constexpr const char* kPortraitPicture = "wiremark_help_portrait.png";

    // Shown in the corner; set by the presenter before the view loads.
    std::string versionText;

    std::shared_ptr<ui::ImageView> helpImage;
    std::shared_ptr<ui::Label> versionLabel;

    void loadView() override;
    void viewDidLoad() override;
    // A question only: the picture changes when the turn happens.
    bool shouldAutorotateToInterfaceOrientation(int orientation) override;
    void willAnimateRotationToInterfaceOrientation(int orientation, double duration) override;

    void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;
    void touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) override;
    void closeButtonClicked();

  private:
    void layoutForOrientation(int orientation);
};

}  // namespace wm
