#pragma once
// The canvas side of the editor: the touches on the canvas that no element keeps, the selection
// they clear or make with the two-finger box, the canvas gestures (pan, pinch, long press, the
// canvas quick menu) and the clipboard.

#include <memory>
#include <vector>

#include "model/Element.h"
#include "platform/base/Geometry.h"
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

    // The elements last cut or copied, the objects themselves: a paste copies them as they are
    // then. Their page links are never followed (the page may be gone).
    std::vector<ElementPtr> clipboardElements;

    // The zoom of the page in page view never leaves [the zoom that fits the viewport, 1.5];
    // presentation fits the whole screen.
    static constexpr float kMaximumZoom = 1.5f;
    static float minimumZoom(ui::Size canvas, bool landscape, bool presentation);
    // Where a pan may take the page's origin: the scaled page stays within the viewport and at
    // most `margin` beyond its start edge, which wins where the two clash.
    static float clampPanAxis(float origin, float scaledLength, float viewport, float margin);

    void touchesBegan(const ui::TouchSet& touches, const ui::Event& event);
    void touchesEnded(const ui::TouchSet& touches, const ui::Event& event);
    // Every selected element leaves selected mode and the selection is emptied.
    void unselectAllControls();
    // Selects by the two-finger selection box and hides it.
    void doMultiSelectControls();
    // The first selected element is being moved or resized.
    bool isDraggingSelection() const;

    // Recognizer delegate decisions: a pinch starts from the zoom shown and notes where the
    // fingers are; in page view a swipe runs with nothing else.
    bool gestureRecognizerShouldBegin(ui::GestureRecognizer* recognizer);
    bool shouldRecognizeSimultaneously(ui::GestureRecognizer* recognizer, ui::GestureRecognizer* other);
    void handlePanGesture(ui::GestureRecognizer* recognizer);
    void handleLongPress(ui::GestureRecognizer* recognizer);
    void handleMultiSelectLongPressGesture(ui::GestureRecognizer* recognizer);
    void handlePinchGesture(ui::GestureRecognizer* recognizer);

    // The current page's stored zoom on its view (a zoom that is not a number becomes 0.75).
    void resetPageCanvasZoom();

    void cutButtonClicked();
    void copyButtonClicked();
    void pasteButtonClicked();

  private:
    void panPage(ui::GestureRecognizer& recognizer);
    void liftPageButton();
    void showCanvasQuickMenu(ui::GestureRecognizer& recognizer);
    void enableEditButtons(bool cut, bool copy);
    void enablePaste(bool paste);

    WiremarkViewController& vc_;
};

}  // namespace wm
