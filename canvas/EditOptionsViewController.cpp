/*
 * Makes the panel's Paste button in the constructor, so it exists before any view loads.
 */
#include "canvas/EditOptionsViewController.h"

namespace wm {

EditOptionsViewController::EditOptionsViewController()
    : pasteButton(std::make_shared<ui::Button>(ui::Rect{0, 0, 200, 44}, ui::ButtonType::RoundedRect)) {
    pasteButton->setTitle("Paste");
}

}  // namespace wm
