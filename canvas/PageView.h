#pragma once
// A page's canvas view: the canvas background, then the element views in the page's element
// order, and nothing else (transient overlays live in the controller's view), so that a view's
// place among its siblings and its element's place in the page's list always agree.

#include <memory>
#include <optional>
#include <string>

#include "model/ResizeMarker.h"
#include "platform/base/Geometry.h"
#include "platform/views/View.h"

namespace wm {

class Element;
class ElementHost;
class ElementView;
class Page;

class PageView : public ui::View {
  public:
    explicit PageView(ui::Rect frame);

    // The page this view shows; the page owns the view.
    std::weak_ptr<Page> parentPage;
    // The editor of the page, or none outside one.
    ElementHost* host() const;
    // The element view that owns the touch on the canvas, for that touch's life.
    std::weak_ptr<ElementView> touchedElementView;

    // Tracks every canvas touch for the controller and, with one element selected, decides at
    // the start whether the finger took one of its markers; passes the rest of a touch to the
    // element view that owns it or to the controller.
    void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
    void touchesMoved(const ui::TouchSet& touches, const ui::Event& event) override;
    void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;
    void touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) override;

    // The canvas quick menu is shown for this view and offers "Select All" and "Paste".
    bool canBecomeFirstResponder() const override { return true; }
    bool canPerformAction(const std::string& action, const void* withSender) const override;
    bool performAction(const std::string& action, const void* withSender) override;

    // Which of the selected element's markers a touch at point (page points) takes: within
    // hitSize / 2 of a marker's point that the element lets be used, the nearest and the lower
    // index first; None when the centre is nearer (within hitSize); nullopt when nothing is hit.
    // hitSize is 40 at a zoom of 1 or more and 40 / zoom below.
    static std::optional<ResizeMarker> markerHitTest(const Element& element, ui::Point point, float hitSize);

  private:
    void beginWithOneSelected(Element& selected, const ui::Touch& touch, const ui::TouchSet& touches,
                              const ui::Event& event);
    void prepareForDrag(ElementView& view, const ui::Touch& touch);
};

}  // namespace wm
