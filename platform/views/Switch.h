#pragma once
// An on/off switch. A tap flips it and sends value changed; setOn from code sends nothing. It
// draws into whatever frame it is given: a pill, blue with "ON" when on, grey with "OFF" when
// off, and a knob at the end it is switched to.

#include "platform/views/Control.h"

namespace ui {

class Switch : public Control {
  public:
    Switch();
    explicit Switch(Rect frame);

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);

    void drawRect(GraphicsContext& ctx, Rect rect) override;

  protected:
    void endTracking(const Touch& touch, const Event& event) override;

  private:
    bool on_ = false;
};

using SwitchPtr = std::shared_ptr<Switch>;

}  // namespace ui
