#pragma once
// The small dark read-out that follows a drag or a nudge with the position of what moves. It
// lives on the editor's root view; its callers say what to show and where, never how.

#include <memory>
#include <string>

#include "platform/base/Geometry.h"

namespace ui {
class Label;
class View;
}  // namespace ui

namespace wm {

class PositionReadout {
  public:
    // Builds the read-out, hidden, on parent.
    explicit PositionReadout(ui::View& parent);

    std::shared_ptr<ui::View> view;
    std::shared_ptr<ui::Label> label;

    // Shown in front of its siblings.
    void show();
    void hide();
    bool isShown() const;
    void setText(const std::string& text);
    // "X: …, Y: …" with whole numbers.
    void showPosition(float x, float y);
    // Centred 100 points above a point of the root view.
    void placeAbove(ui::Point point);
};

}  // namespace wm
