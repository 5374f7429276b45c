#pragma once
// The base of the device frames and keyboards: one picture stretched over the whole content, a
// second picture for the other orientation (isRotated), a switch that turns the element, and a
// resize that keeps the element's proportions, so only the corner markers are offered. The
// classes differ only in their pictures, caption and how a turn reshapes them.

#include <memory>

#include "elements/PieceViews.h"
#include "model/Element.h"

namespace wm {

struct DevicePictureStyle {
    const char* picture = "";        // while isRotated is NO
    const char* turnedPicture = "";  // while isRotated is YES
    const char* switchCaption = "";
    // Keyboards: the picture's proportions in each orientation; a turn brings the height back to
    // them from the width. Frames leave both empty and trade their two sides instead.
    ui::Size shape{};
    ui::Size turnedShape{};
};

class DevicePicture : public Element {
  public:
    static constexpr float kSwitchX = 110;

    // The picture for the current orientation; nothing while the piece is not built.
    void changeImage();

    void constructView() override;
    void destroyView() override;
    // The picture over the content rectangle, then only the corner markers.
    void resize() override;
    // The orientation switch, then Link To Page; no colour panel.
    void setupPopoverView(ElementPropertiesViewController& popover) override;
    // The orientation from the switch, logged once after the change, then the turn.
    void switchChanged(ui::Switch& control);
    // The new picture and shape for isRotated as it is now; callers lay the element out after.
    void doRotate() override;
    // Locked: none; in a group: all, as the group stretches it; otherwise the corners only.
    bool canResizeWithMarker(ResizeMarker marker) const override;
    void setResizeFrameDisplay() override;
    // A corner drag keeps width / height; a member of a group stretches with it instead.
    void resizeWithMarker(ResizeMarker marker, ui::Point byPoint) override;

    const DevicePictureStyle& style() const { return style_; }

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::Placement; }
    void copyExtraFieldsTo(Element& copy) const override;
    explicit DevicePicture(DevicePictureStyle style) : style_(style) {}
    const char* currentPicture() const { return isRotated ? style_.turnedPicture : style_.picture; }

    std::shared_ptr<ui::ImageView> picture_;

  private:
    bool isKeyboard() const { return style_.shape.height > 0 && style_.turnedShape.height > 0; }

    DevicePictureStyle style_;
};

}  // namespace wm
