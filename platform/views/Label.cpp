/*
 * Holds the text and style that drawRect reads when it paints. Each setter stores its value and
 * calls setNeedsDisplay without comparing it with the old one, so setting the same text again
 * still asks for a repaint. None of them changes the frame, however long the text.
 */
#include "platform/views/Label.h"

namespace ui {

Label::Label() : Label(Rect{}) {}

Label::Label(Rect frame) : View(frame) {
    userInteractionEnabled = false;
    setBackgroundColor(Color::whiteColor());
}

void Label::setText(const std::string& text) {
    text_ = text;
    setNeedsDisplay();
}

void Label::setFont(const Font& font) {
    font_ = font;
    setNeedsDisplay();
}

void Label::setTextColor(Color color) {
    textColor_ = color;
    setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment) {
    textAlignment_ = alignment;
    setNeedsDisplay();
}

void Label::setNumberOfLines(int lines) {
    numberOfLines_ = lines;
    setNeedsDisplay();
}

void Label::setLineBreakMode(LineBreakMode mode) {
    lineBreakMode_ = mode;
    setNeedsDisplay();
}

void Label::setShadowColor(Color color) {
    shadowColor_ = color;
    setNeedsDisplay();
}

void Label::setShadowOffset(Size offset) {
    shadowOffset_ = offset;
    setNeedsDisplay();
}

}  // namespace ui
