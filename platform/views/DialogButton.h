#pragma once
// The button of the toolkit's own dialogs (alerts, action sheets, the edit menu): a title on a
// plain view that lights up while a finger is on it and calls onTap when the finger lifts inside.
// Its tag is the dialog's index for it. It keeps the touch to itself.

#include <functional>
#include <memory>
#include <string>

#include "platform/views/Label.h"

namespace ui {

class DialogButton : public View {
  public:
    DialogButton(const std::string& title, const Font& font, Color textColor, Color highlightColor);

    std::function<void()> onTap;

    const std::shared_ptr<Label>& titleLabel() const { return label_; }
    bool highlighted() const { return highlighted_; }

    void layoutSubviews() override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

  private:
    void setHighlighted(bool highlighted);
    bool inside(const TouchSet& touches) const;

    std::shared_ptr<Label> label_;
    Color highlightColor_;
    bool highlighted_ = false;
};

}  // namespace ui
