#pragma once
// The element's view on the canvas: its pieces, markers and frame lines live in it, and it keeps
// the state of the touch that drags it.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Geometry.h"
#include "platform/views/View.h"

namespace wm {

class Element;

class ElementView : public ui::View {
  public:
    ElementView();

    // The element that owns this view. Not counted: the element clears it when it goes, so a view
    // that outlives its element (held by a touch being delivered) points at nothing.
    Element* parentElement = nullptr;
    ui::Point lastTouchLocation;  // marker drag: the last touch, in the controller's view
    ui::Point elementOffset;      // move: the last touch location, in page points
    ui::Point touchOffset;        // the touch inside this view at its start
    // The marker the current touch drags (ResizeMarker order), -1 for a move.
    std::int32_t lastHitResizer = -1;
    ui::Point alignmentAdjustment;  // the snap of the current drag

    static float distanceBetweenPoint(ui::Point a, ui::Point b);

    // The edit menu is shown for this view and offers only the element's seven commands.
    bool canBecomeFirstResponder() const override { return true; }
    bool canPerformAction(const std::string& action, const void* withSender) const override;
    bool performAction(const std::string& action, const void* withSender) override;

    // A tap selects, a drag moves the selection or resizes by a marker, a double tap opens the
    // properties. A group member hands its touches to its group's view, so that the outermost
    // group acts. Touches are passed on explicitly, never up the responder chain.
    void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
    void touchesMoved(const ui::TouchSet& touches, const ui::Event& event) override;
    void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;
    void touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) override;

  private:
    // The view of the element's group, when it has one that shows.
    std::shared_ptr<ElementView> groupView() const;
    void moveSelection(const ui::Touch& touch);
    void dragMarker(const ui::Touch& touch);
    void placeReadOut(const ui::Touch& touch);
    // In presentation; true when the lift was handled without the common end.
    bool endInPresentation(const ui::TouchSet& touches, const ui::Event& event);
    void endInPageView(const ui::TouchSet& touches, const ui::Event& event);
    void commitDrag();
    void endCommon(const ui::TouchSet& touches, const ui::Event& event);
};

}  // namespace wm
