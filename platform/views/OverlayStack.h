#pragma once
// Keeps what floats over a window in its order, whenever each piece comes: presented controllers
// under popovers, popovers under the edit menu, the menu under alerts. A view added at a level
// goes in front of the window's other subviews but behind those of a higher level, so an alert
// raised before a sheet is presented stays on top of it.

#include <memory>

namespace ui {

class View;
class Window;

enum class OverlayLevel { Modal = 0, Popover = 1, Menu = 2, Alert = 3 };

class OverlayStack {
  public:
    static void add(Window& window, std::shared_ptr<View> view, OverlayLevel level);
    // Forgets every level (between tests).
    static void reset();
};

}  // namespace ui
