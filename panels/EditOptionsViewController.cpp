#include "panels/EditOptionsViewController.h"

namespace wm {
namespace {

std::shared_ptr<ui::Button> panelButton(float y, const std::string& title) {
    auto button = std::make_shared<ui::Button>(ui::Rect{0, y, 200, 44}, ui::ButtonType::RoundedRect);
    button->setTitle(title);
    return button;
}

}  // namespace

EditOptionsViewController::EditOptionsViewController()
    : cutButton(panelButton(0, "Cut")),
      copyButton(panelButton(44, "Copy")),
      pasteButton(panelButton(88, "Paste")) {}

}  // namespace wm
