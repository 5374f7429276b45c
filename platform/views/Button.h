#pragma once
// A push button: a title, an image and a background image for each control state, falling back
// to the normal state's when a state has none of its own. Custom buttons show only what they are
// given; rounded-rect buttons draw a white rounded face with a border, blue while pressed.
// Background images fill the bounds (stretchable ones in nine slices); the image and the title
// sit side by side in the middle.

#include <map>
#include <memory>
#include <string>

#include "platform/graphics/Image.h"
#include "platform/views/Control.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"

namespace ui {

// The platform's numbering.
enum class ButtonType { Custom = 0, RoundedRect = 1 };

class Button : public Control {
  public:
    static std::shared_ptr<Button> buttonWithType(ButtonType type);
    // A custom button.
    Button();
    explicit Button(Rect frame, ButtonType type = ButtonType::Custom);

    ButtonType buttonType() const { return type_; }

    void setTitle(const std::string& title, unsigned state = ControlStateNormal);
    std::string titleForState(unsigned state) const;
    void setTitleColor(Color color, unsigned state = ControlStateNormal);
    Color titleColorForState(unsigned state) const;
    void setImage(ImagePtr image, unsigned state = ControlStateNormal);
    ImagePtr imageForState(unsigned state) const;
    void setBackgroundImage(ImagePtr image, unsigned state = ControlStateNormal);
    ImagePtr backgroundImageForState(unsigned state) const;

    // What the present state shows.
    std::string currentTitle() const { return titleForState(state()); }
    Color currentTitleColor() const { return titleColorForState(state()); }
    ImagePtr currentImage() const { return imageForState(state()); }
    ImagePtr currentBackgroundImage() const { return backgroundImageForState(state()); }

    const LabelPtr& titleLabel() const { return titleLabel_; }
    const ImageViewPtr& imageView() const { return imageView_; }
    const Font& font() const { return titleLabel_->font(); }
    void setFont(const Font& font);

    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;
    void layoutSubviews() override;
    void drawRect(GraphicsContext& ctx, Rect rect) override;

  private:
    void refresh();

    ButtonType type_ = ButtonType::Custom;
    std::map<unsigned, std::string> titles_;
    std::map<unsigned, Color> titleColors_;
    std::map<unsigned, ImagePtr> images_;
    std::map<unsigned, ImagePtr> backgroundImages_;
    LabelPtr titleLabel_;
    ImageViewPtr imageView_;
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace ui
