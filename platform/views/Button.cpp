/*
 * Draws a button from a label, an image view and a background, each chosen by the control's state.
 * Titles, colours and images are kept in maps by state; their setters store the value and call
 * refresh, which copies the current state's title, colour and image into the two subviews and asks
 * for layout and drawing. layoutSubviews then centres image and title as one group, and drawRect
 * paints the background picture or the rounded face.
 */
#include "platform/views/Button.h"

#include <algorithm>

#include "platform/graphics/GraphicsContext.h"
#include "platform/views/ControlDrawing.h"

namespace ui {

namespace {

// A state's own value, else the normal state's.
template <class V>
const V* lookup(const std::map<unsigned, V>& values, unsigned state) {
    // The match is exact, and a stored empty title or null image counts as a value: setting a null
    // image for one state hides the normal image there. nullptr means neither state has an entry,
    // and the callers supply the default.
    if (auto it = values.find(state); it != values.end()) return &it->second;
    if (auto it = values.find(ControlStateNormal); it != values.end()) return &it->second;
    return nullptr;
}

constexpr float kRoundedRadius = 9;

}  // namespace

std::shared_ptr<Button> Button::buttonWithType(ButtonType type) {
    return std::make_shared<Button>(Rect{}, type);
}

Button::Button() : Button(Rect{}) {}

Button::Button(Rect frame, ButtonType type)
    : Control(frame),
      type_(type),
      titleLabel_(std::make_shared<Label>()),
      imageView_(std::make_shared<ImageView>()) {
    titleLabel_->setBackgroundColor(Color::clear());
    titleLabel_->setFont(Font::boldSystemFont(15));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setLineBreakMode(LineBreakMode::MiddleTruncation);
    addSubview(imageView_);
    addSubview(titleLabel_);
    // The white highlighted title stands out on the blue gradient that drawRect fills in while the
    // button is highlighted.
    if (type_ == ButtonType::RoundedRect) {
        titleColors_[ControlStateNormal] = Color::rgba(0.196f, 0.310f, 0.522f);
        titleColors_[ControlStateHighlighted] = Color::whiteColor();
    } else {
        titleColors_[ControlStateNormal] = Color::whiteColor();
    }
    refresh();
}

void Button::setTitle(const std::string& title, unsigned state) {
    titles_[state] = title;
    refresh();
}

std::string Button::titleForState(unsigned state) const {
    const std::string* t = lookup(titles_, state);
    return t ? *t : std::string();
}

void Button::setTitleColor(Color color, unsigned state) {
    titleColors_[state] = color;
    refresh();
}

Color Button::titleColorForState(unsigned state) const {
    const Color* c = lookup(titleColors_, state);
    return c ? *c : Color::whiteColor();
}

void Button::setImage(ImagePtr image, unsigned state) {
    images_[state] = std::move(image);
    refresh();
}

ImagePtr Button::imageForState(unsigned state) const {
    const ImagePtr* i = lookup(images_, state);
    return i ? *i : nullptr;
}

void Button::setBackgroundImage(ImagePtr image, unsigned state) {
    backgroundImages_[state] = std::move(image);
    refresh();
}

ImagePtr Button::backgroundImageForState(unsigned state) const {
    const ImagePtr* i = lookup(backgroundImages_, state);
    return i ? *i : nullptr;
}

void Button::setFont(const Font& font) {
    titleLabel_->setFont(font);
    // The title's size depends on the font, so the group has to be centred again.
    setNeedsLayout();
}

void Button::setEnabled(bool enabled) {
    // The control changes first, since refresh reads the new state from state(). The same order
    // holds for selected and highlighted.
    Control::setEnabled(enabled);
    refresh();
}

void Button::setSelected(bool selected) {
    Control::setSelected(selected);
    refresh();
}

void Button::setHighlighted(bool highlighted) {
    Control::setHighlighted(highlighted);
    refresh();
}

void Button::refresh() {
    unsigned s = state();
    titleLabel_->setText(titleForState(s));
    Color color = titleColorForState(s);
    // Without a colour of its own a disabled title is the normal one, faded.
    if (!enabled() && !titleColors_.count(s)) color = color.withAlpha(color.a * controlstyle::kDisabledAlpha);
    titleLabel_->setTextColor(color);
    imageView_->setImage(imageForState(s));
    // An image set for the disabled state keeps its full opacity; only one borrowed from the
    // normal state is faded. The alpha goes back to 1 once the button is enabled.
    bool ownDisabledImage = images_.count(s) > 0;
    imageView_->setAlpha(!enabled() && !ownDisabledImage ? controlstyle::kDisabledAlpha : 1);
    setNeedsLayout();
    setNeedsDisplay();
}

void Button::layoutSubviews() {
    Rect b = bounds();
    Size imageSize;
    if (const ImagePtr& image = imageView_->image()) {
        imageSize = {std::min(image->size().width, b.width()), std::min(image->size().height, b.height())};
    }
    Size titleSize = measureText(titleLabel_->text(), titleLabel_->font());
    // The image takes its width first and the title gets the rest. In a button 100 wide, an image
    // of 20 and a title of 90 leave the title 80 and x at 0; a title of 60 puts the image at 10
    // and the title at 30.
    titleSize.width = std::min(titleSize.width, std::max(0.0f, b.width() - imageSize.width));
    titleSize.height = std::min(titleSize.height, b.height());
    float x = b.minX() + (b.width() - imageSize.width - titleSize.width) / 2;
    imageView_->setFrame(
        {x, b.minY() + (b.height() - imageSize.height) / 2, imageSize.width, imageSize.height});
    titleLabel_->setFrame({x + imageSize.width, b.minY() + (b.height() - titleSize.height) / 2,
                           titleSize.width, titleSize.height});
}

void Button::drawRect(GraphicsContext& ctx, Rect rect) {
    if (ImagePtr background = currentBackgroundImage()) {
        // The same rule as for the image view: a background of the disabled state's own is drawn
        // at full strength.
        bool faded = !enabled() && !backgroundImages_.count(state());
        ctx.drawImage(*background, rect, faded ? controlstyle::kDisabledAlpha : 1);
        return;
    }
    if (type_ != ButtonType::RoundedRect) return;
    Rect face = rect.inset(0.5f, 0.5f);
    if (highlighted() || selected()) {
        controlstyle::fillGradient(ctx, face, kRoundedRadius, Color::rgba(0.30f, 0.55f, 0.96f),
                                   controlstyle::tint());
    } else {
        ctx.setFillColor(controlstyle::face());
        ctx.fillRoundedRect(face, kRoundedRadius);
    }
    // The face of a disabled button is filled as usual; only its edge is faded here, while refresh
    // takes care of the title and image.
    Color edge =
        enabled() ? controlstyle::border() : controlstyle::border().withAlpha(controlstyle::kDisabledAlpha);
    controlstyle::strokeInside(ctx, rect, kRoundedRadius, edge);
}

}  // namespace ui
