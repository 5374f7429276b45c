#pragma once
// The canvas side of the editor: the touches on the canvas that no element keeps, the selection
// they clear or make with the two-finger box, the canvas gestures (pan, pinch, long press) and
// the clipboard.

#include <memory>
#include <vector>

#include "model/Element.h"
#include "platform/views/Touch.h"

namespace ui {
class Event;
class GestureRecognizer;
}  // namespace ui

namespace wm {

class WiremarkViewController;

class CanvasGestures {
  public:
    explicit CanvasGestures(WiremarkViewController& controller) : vc_(controller) {}

    std::vector<ElementPtr> clipboardElements;

    void touchesBegan(const ui::TouchSet& touches, const ui::Event& event);
    void touchesEnded(const ui::TouchSet& touches, const ui::Event& event);
    // Every selected element leaves selected mode and the selection is emptied.
    void unselectAllControls();
    // Selects by the two-finger selection box and hides it.
    void doMultiSelectControls();
    // The first selected element is being moved or resized.
    bool isDraggingSelection() const;

    // Not built yet.
    void handlePanGesture(ui::GestureRecognizer*) {}
    void handleLongPress(ui::GestureRecognizer*) {}
    void handleMultiSelectLongPressGesture(ui::GestureRecognizer*) {}
    void handlePinchGesture(ui::GestureRecognizer*) {}

  private:
    WiremarkViewController& vc_;
};

}  // namespace wm
