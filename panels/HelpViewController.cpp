/*
 * Shows a full-screen help picture with the version text over it and closes when a touch ends or
 * is cancelled. loadView builds the views in portrait size, viewDidLoad fills them for the actual
 * orientation, and a rotation swaps the picture and its frame.
 */
#include "panels/HelpViewController.h"

#include "model/InterfaceOrientation.h"
#include "platform/graphics/Image.h"
#include "platform/services/Analytics.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"

namespace wm {

void HelpViewController::loadView() {
    auto root = std::make_shared<ui::View>(ui::Rect{0, 0, 768, 1024});
    root->setBackgroundColor(ui::Color::black());
    helpImage = std::make_shared<ui::ImageView>(root->bounds());
    root->addSubview(helpImage);
    versionLabel = std::make_shared<ui::Label>(ui::Rect{20, 20, 120, 24});
    versionLabel->setBackgroundColor(ui::Color::clear());
    versionLabel->setTextColor(ui::Color::white(1));
    root->addSubview(versionLabel);
    setView(root);
}

void HelpViewController::viewDidLoad() {
    layoutForOrientation(interfaceOrientation);
    // The text is copied to the label only here, so a versionText set after loading does not
    // appear.
    versionLabel->setText(versionText);
    ui::Analytics::logEvent("Access Quick Help Screen");
}

bool HelpViewController::shouldAutorotateToInterfaceOrientation(int) { return true; }

void HelpViewController::willAnimateRotationToInterfaceOrientation(int orientation, double) {
    layoutForOrientation(orientation);
}

void HelpViewController::layoutForOrientation(int orientation) {
    // Does nothing until loadView has made the image view, so a rotation reported earlier is
    // harmless; viewDidLoad lays the picture out later.
    if (!helpImage) return;
    const bool landscape = isLandscape(orientation);
    helpImage->setImage(ui::Image::named(landscape ? kLandscapePicture : kPortraitPicture));
    helpImage->setFrame(landscape ? ui::Rect{0, 0, 1024, 768} : ui::Rect{0, 0, 768, 1024});
}

void HelpViewController::touchesEnded(const ui::TouchSet&, const ui::Event&) { closeButtonClicked(); }

void HelpViewController::touchesCancelled(const ui::TouchSet&, const ui::Event&) { closeButtonClicked(); }

void HelpViewController::closeButtonClicked() { dismissModalViewControllerAnimated(true); }

}  // namespace wm
