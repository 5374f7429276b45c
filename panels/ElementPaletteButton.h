#pragma once
// One entry of the element palette: the picture of an element class over the template element it
// copies. A drag shows a ghost of the element that follows the finger, grows to the element's
// size over the page and snaps to the other elements; the release on the canvas creates the copy
// there. A tap flies the ghost to the middle of the screen and creates the copy there.

#include <cstdint>
#include <memory>

#include "model/Element.h"
#include "platform/base/Geometry.h"
#include "platform/base/RunLoop.h"
#include "platform/views/View.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

namespace wm {

class ElementHost;

// The stored numbers are the ones tests and the state table use.
enum class TouchStatus : std::int32_t {
    None = 0,
    Pressed = 1,
    Released = 2,
    DraggingOverPalette = 3,
    DroppedOnPalette = 4,
    DraggingOverPage = 5,
    DroppedOnPage = 6,
    Held = 7,
};

class ElementPaletteButton : public ui::View {
  public:
    // The template's views are built here, so that its picture and ghost exist before any touch.
    explicit ElementPaletteButton(ElementPtr element);
    ~ElementPaletteButton() override;

    ElementHost* mainViewController = nullptr;  // outlives the palette
    std::shared_ptr<ui::ImageView> buttonView;
    std::shared_ptr<ui::ImageView> ghostView;
    // The control's display name, in the gap under the picture, so that look-alikes are told apart.
    std::shared_ptr<ui::Label> nameLabel;
    ElementPtr theElement;
    TouchStatus touchStatus = TouchStatus::None;
    ui::Point alignmentAdjustment;

    void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
    void touchesMoved(const ui::TouchSet& touches, const ui::Event& event) override;
    void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;
    // A cancel drops the touch: the ghost shrinks away and nothing is created.
    void touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) override;

    // A copy of the template centred on the point (page coordinates), kept inside the canvas;
    // nothing when the point is not strictly inside it.
    void createElementAtPoint(ui::Point point);

    // Puts the name under the picture wherever the picture now stands.
    void placeNameLabel();

    void animateButtonSmall();
    void animateButtonBack();
    void shrinkAwayGhostView();
    void removeGhostView();
    void animateCreateNewElement();

    // Ends whatever touch is under way without creating anything, for a palette that goes away.
    void resetTouch();

  private:
    std::weak_ptr<ElementPaletteButton> weakSelf();
    void enterPage(ui::Point m);
    void dragOverPage(ui::Point g, ui::Point m);
    void flyToMiddle();
    // Steps 1 to 8 of a creation, with the ghost size the position is centred by.
    void createCopyAt(ui::Point point, ui::Size ghostSize);
    void cancelPendingRemoval();
    void restorePageClipping() const;

    ui::RunLoop::TaskId pendingRemoval_ = 0;
    // Counts touches, so that the completion of one touch leaves the ghost of the next alone.
    std::uint64_t touchSerial_ = 0;
    std::uint64_t tapSerial_ = 0;
    ui::Size tapGhostSize_;
};

}  // namespace wm
