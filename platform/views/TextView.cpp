/*
 * Holds a string wrapped to the view's width and sizes the scroll content to fit it. Text and font
 * setters and layout passes re-measure through updateContentSize; typed edits go through changed,
 * which also scrolls to the caret and tells the delegate. Edits happen only at the end of text_,
 * where the caret stands. becomeFirstResponder turns editing_ on and endEditing turns it off, and
 * typing is ignored while it is off.
 */
#include "platform/views/TextView.h"

#include <algorithm>

#include "platform/base/StringUtil.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextLayout.h"
#include "platform/views/Touch.h"

namespace ui {

namespace {

constexpr float kInset = 8;

size_t lastCharacterBytes(const std::string& s) {
    // Counts bytes, not UTF-16 units, because the caller cuts text_ with erase: U+00E9 (C3 A9)
    // gives 2. If no lead byte is found the whole string is counted, and an empty one gives 0.
    size_t i = s.size();
    while (i > 0 && (static_cast<unsigned char>(s[i - 1]) & 0xC0) == 0x80) --i;
    return i == 0 ? s.size() : s.size() - (i - 1);
}

}  // namespace

TextView::TextView() : TextView(Rect{}) {}

TextView::TextView(Rect frame) : ScrollView(frame) {
    setBackgroundColor(Color::whiteColor());
    updateContentSize();
}

std::shared_ptr<TextViewDelegate> TextView::textDelegate() const {
    // Null when there is no delegate or it handles only scrolling. The cast has to be dynamic
    // because ScrollViewDelegate is a virtual base of TextViewDelegate.
    return std::dynamic_pointer_cast<TextViewDelegate>(delegate.lock());
}

void TextView::setText(const std::string& text) {
    text_ = text;
    updateContentSize();
    setNeedsDisplay();
}

void TextView::setFont(const Font& font) {
    font_ = font;
    updateContentSize();
    setNeedsDisplay();
}

void TextView::setTextColor(Color color) {
    textColor_ = color;
    setNeedsDisplay();
}

void TextView::setTextAlignment(TextAlignment alignment) {
    textAlignment_ = alignment;
    setNeedsDisplay();
}

float TextView::textWidth() const { return std::max(0.0f, bounds().width() - 2 * kInset); }

void TextView::updateContentSize() {
    float height = 0;
    if (TextLayout::drawable(font_)) {
        TextLayout layout(text_, font_);
        layout.setWidth(textWidth());
        layout.setWrap(LineBreakMode::WordWrap);
        for (const auto& line : layout.lines()) height += static_cast<float>(line.height);
    }
    // With no lines, or a font that cannot be laid out, the content is still one line high,
    // leaving room for the caret. Otherwise two lines of 15 make 30 + 16 = 46.
    if (height <= 0) height = font_.lineHeight();
    setContentSize({bounds().width(), height + 2 * kInset});
}

void TextView::layoutSubviews() {
    ScrollView::layoutSubviews();
    // Wrapping depends on the width, so a resize can change the number of lines and with it the
    // height.
    updateContentSize();
}

Rect TextView::caretRect() const {
    float h = font_.lineHeight();
    Rect caret{kInset, kInset, 2, h};
    // Without laid-out text the caret's place comes from the alignment alone. In a view 320 wide,
    // textWidth is 304 and x is 8, 160 or 310 for left, center and right.
    if (textAlignment_ == TextAlignment::Center) caret.origin.x = kInset + textWidth() / 2;
    if (textAlignment_ == TextAlignment::Right) caret.origin.x = kInset + textWidth() - 2;
    if (text_.empty() || !TextLayout::drawable(font_)) return caret;
    // Font, width and wrapping must match those in updateContentSize and drawRect, or the caret
    // drifts away from the text it follows.
    TextLayout layout(text_, font_);
    layout.setWidth(textWidth());
    layout.setWrap(LineBreakMode::WordWrap);
    layout.setAlignment(textAlignment_);
    auto lines = layout.lines();
    if (lines.empty()) return caret;
    const auto& last = lines.back();
    float x = kInset + static_cast<float>(last.x + last.width);
    // A full last line would push the caret past the text area; the min holds it at 311 in a view
    // 320 wide.
    return {std::min(x, kInset + textWidth() - 1), kInset + static_cast<float>(last.top), 2,
            static_cast<float>(last.height)};
}

// Editing -------------------------------------------------------------------------------------------

bool TextView::canBecomeFirstResponder() const { return editable && userInteractionEnabled; }

bool TextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder() || !window()) return false;
    // Holds the view through the delegate calls, which may release it.
    auto keep = sharedView();
    auto d = textDelegate();
    if (d && !d->textViewShouldBeginEditing(*this)) return false;
    if (!ScrollView::becomeFirstResponder()) return false;
    editing_ = true;
    setNeedsDisplay();
    if (d) d->textViewDidBeginEditing(*this);
    return true;
}

bool TextView::resignFirstResponder() {
    if (!editing_) return ScrollView::resignFirstResponder();
    auto keep = sharedView();
    auto d = textDelegate();
    if (d && !d->textViewShouldEndEditing(*this) && !leavingWindow_) return false;
    ScrollView::resignFirstResponder();
    endEditing();
    return true;
}

void TextView::endEditing() {
    if (!editing_) return;
    // Falls before the delegate hears of it, so resigning again from that callback does not
    // deliver a second end.
    editing_ = false;
    setNeedsDisplay();
    if (auto d = textDelegate()) d->textViewDidEndEditing(*this);
}

void TextView::willMoveToWindow(Window* newWindow) {
    ScrollView::willMoveToWindow(newWindow);
    if (newWindow || !editing_) return;
    // Lets resignFirstResponder override a refusal. It is lowered again straight after, so the
    // delegate can refuse later resigns as usual.
    leavingWindow_ = true;
    resignFirstResponder();
    leavingWindow_ = false;
}

void TextView::changed() {
    auto keep = sharedView();
    // Resized before scrolling, so that a line just added already lies inside the content when the
    // caret is brought into view. The delegate comes last and sees the finished state.
    updateContentSize();
    setNeedsDisplay();
    // Keep the caret in sight.
    scrollRectToVisible(caretRect().inset(0, -kInset), false);
    if (auto d = textDelegate()) d->textViewDidChange(*this);
}

void TextView::insertText(const std::string& text) {
    // Empty input stops here, so the delegate is not told of a change that did not happen.
    if (!editing_ || text.empty()) return;
    text_ += text;
    changed();
}

void TextView::deleteBackward() {
    if (!editing_ || text_.empty()) return;
    text_.erase(text_.size() - lastCharacterBytes(text_));
    changed();
}

void TextView::returnKey() { insertText("\n"); }

// Touches: an editable view takes its taps; any other passes them on as a plain view does.

void TextView::touchesBegan(const TouchSet& touches, const Event& event) {
    if (!editable) return ScrollView::touchesBegan(touches, event);
    pressed_ = true;
}

void TextView::touchesMoved(const TouchSet& touches, const Event& event) {
    if (!editable) return ScrollView::touchesMoved(touches, event);
}

void TextView::touchesEnded(const TouchSet& touches, const Event& event) {
    if (!editable) return ScrollView::touchesEnded(touches, event);
    // A cancelled touch has already cleared pressed_, so an end arriving after it does not take
    // focus.
    if (!pressed_) return;
    pressed_ = false;
    // Only the first touch is tested, and it must be lifted inside the view.
    if (!touches.empty() && pointInside(touches.front()->locationInView(this))) becomeFirstResponder();
}

void TextView::touchesCancelled(const TouchSet& touches, const Event& event) {
    if (!editable) return ScrollView::touchesCancelled(touches, event);
    pressed_ = false;
}

// Drawing -------------------------------------------------------------------------------------------

void TextView::drawRect(GraphicsContext& ctx, Rect rect) {
    (void)rect;
    TextStyle style;
    style.font = font_;
    style.color = textColor_;
    style.alignment = textAlignment_;
    style.lineBreak = LineBreakMode::WordWrap;
    style.numberOfLines = 0;
    // Lines start at the top inset, where caretRect expects them, even when the content is taller
    // than the text.
    style.centerVertically = false;
    Size content = contentSize();
    drawText(ctx, text_, {kInset, kInset, textWidth(), std::max(0.0f, content.height - 2 * kInset) + 1},
             style);
    if (editing_) {
        ctx.setFillColor(Color::rgba(0.25f, 0.45f, 0.95f));
        ctx.fillRect(caretRect());
    }
}

}  // namespace ui
