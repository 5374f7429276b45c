#pragma once
// The small buttons of the service screens (mail sheet, picture chooser): a title or a picture
// that runs its action when a touch that began on it ends on it, dimmed while held down.

#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/Image.h"
#include "platform/views/View.h"

namespace ui {

class ImageView;
class Label;

class ServiceButton : public View {
  public:
    explicit ServiceButton(Rect frame);

    std::function<void()> action;

    const std::string& title() const;
    void setTitle(const std::string& title);
    void setImage(ImagePtr image);
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

  private:
    bool touchInside(const TouchSet& touches) const;
    void setHeld(bool held);

    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
    bool tracking_ = false;
};

using ServiceButtonPtr = std::shared_ptr<ServiceButton>;

}  // namespace ui
