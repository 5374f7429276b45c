/*
 * Turns taps and keys into edits of one string and draws the result. A tap ends in endTracking,
 * which may clear the text and then tries to take focus. From then on insertText and
 * deleteBackward each work out a range, and replace puts it to the delegate before touching text_.
 * editing_ gates the typing calls, and selectAll_ decides whether the next one hits the whole text
 * or only its end. setText changes the text without asking the delegate.
 */
#include "platform/views/TextField.h"

#include <algorithm>

#include "platform/base/StringUtil.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/views/ControlDrawing.h"
#include "platform/views/Touch.h"

namespace ui {

namespace {

constexpr float kClearButton = 19;
constexpr float kClearGap = 6;
constexpr float kRoundedRadius = 6;

Color selectionColor() { return Color::rgba(0.70f, 0.82f, 1.0f); }
Color caretColor() { return Color::rgba(0.25f, 0.45f, 0.95f); }

// UTF-16 units of the last code point of s.
size_t lastCharacterUnits(const std::string& s) {
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte. A lead byte of 0xF0 or
    // more starts a code point above U+FFFF, which UTF-16 stores as two units: U+1F600 gives 2,
    // while U+00E9 (C3 A9) gives 1.
    size_t i = s.size();
    while (i > 0 && (static_cast<unsigned char>(s[i - 1]) & 0xC0) == 0x80) --i;
    if (i == 0) return 1;
    return static_cast<unsigned char>(s[i - 1]) >= 0xF0 ? 2 : 1;
}

}  // namespace

TextField::TextField() : TextField(Rect{}) {}

TextField::TextField(Rect frame) : Control(frame) {}

// Properties ---------------------------------------------------------------------------------------

void TextField::setText(const std::string& text) {
    text_ = text;
    // If the field is being edited, the caret returns to the end, so the next typed text is added
    // to the new text instead of replacing it.
    selectAll_ = false;
    setNeedsDisplay();
}

void TextField::setPlaceholder(const std::string& placeholder) {
    placeholder_ = placeholder;
    setNeedsDisplay();
}

void TextField::setFont(const Font& font) {
    font_ = font;
    setNeedsDisplay();
}

void TextField::setTextColor(Color color) {
    textColor_ = color;
    setNeedsDisplay();
}

void TextField::setTextAlignment(TextAlignment alignment) {
    textAlignment_ = alignment;
    setNeedsDisplay();
}

void TextField::setBorderStyle(TextBorderStyle style) {
    borderStyle_ = style;
    setNeedsDisplay();
}

void TextField::setClearButtonMode(TextFieldViewMode mode) {
    clearButtonMode_ = mode;
    setNeedsDisplay();
}

bool TextField::clearButtonShown() const {
    // Layout, hit testing and drawing all ask this method, so with no text the button takes
    // neither space nor taps.
    if (text_.empty()) return false;
    switch (clearButtonMode_) {
        case TextFieldViewMode::Never:
            return false;
        case TextFieldViewMode::WhileEditing:
            return editing_;
        case TextFieldViewMode::UnlessEditing:
            return !editing_;
        case TextFieldViewMode::Always:
            return true;
    }
    return false;
}

Rect TextField::clearButtonRect() const {
    if (!clearButtonShown()) return {};
    Rect b = bounds();
    // The button shrinks with a field lower than 19. In bounds of 200 by 31 at the origin, d is 19
    // and the result is {175, 6, 19, 19}.
    float d = std::min(kClearButton, b.height());
    return {b.maxX() - kClearGap - d, b.midY() - d / 2, d, d};
}

Rect TextField::textRect() const {
    Rect b = bounds();
    float inset = 0;
    switch (borderStyle_) {
        case TextBorderStyle::None:
            break;
        case TextBorderStyle::Line:
        case TextBorderStyle::Bezel:
            inset = 4;
            break;
        case TextBorderStyle::RoundedRect:
            inset = 8;
            break;
    }
    Rect r = b.inset(inset, 0);
    // Text stops 4 short of the button. For a rounded field 200 wide, the button starts at 175 and
    // the text at 8, leaving 175 - 4 - 8 = 163. The max keeps a very narrow field from getting a
    // negative width.
    if (clearButtonShown()) r.size.width = std::max(0.0f, clearButtonRect().minX() - 4 - r.minX());
    return r;
}

// Editing ----------------------------------------------------------------------------------------

bool TextField::canBecomeFirstResponder() const { return enabled() && userInteractionEnabled; }

bool TextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder() || !window()) return false;
    // Delegate code may drop the last outside reference to the field; this one keeps it alive
    // until the method returns.
    auto keep = sharedView();
    auto d = delegate.lock();
    if (d && !d->textFieldShouldBeginEditing(*this)) return false;
    if (!Control::becomeFirstResponder()) return false;
    // Editing state is set only after both the delegate and the base class have agreed, and before
    // textFieldDidBeginEditing, so the delegate already sees the field as editing.
    editing_ = true;
    // Empty text has nothing to select, so the caret shows at once.
    selectAll_ = !text_.empty();
    setNeedsDisplay();
    if (d) d->textFieldDidBeginEditing(*this);
    return true;
}

bool TextField::resignFirstResponder() {
    if (!editing_) return Control::resignFirstResponder();
    auto keep = sharedView();
    auto d = delegate.lock();
    // The delegate is asked before leavingWindow_ is looked at, so it hears the question even when
    // its no cannot count.
    if (d && !d->textFieldShouldEndEditing(*this) && !leavingWindow_) return false;
    Control::resignFirstResponder();
    endEditing();
    return true;
}

void TextField::endEditing() {
    if (!editing_) return;
    // Cleared before the delegate is told: a resign made from inside textFieldDidEndEditing then
    // takes the non-editing path, and the end is not reported twice.
    editing_ = false;
    selectAll_ = false;
    setNeedsDisplay();
    if (auto d = delegate.lock()) d->textFieldDidEndEditing(*this);
}

void TextField::willMoveToWindow(Window* newWindow) {
    Control::willMoveToWindow(newWindow);
    // Moving straight to another window does not end editing here; only a null window does.
    if (newWindow || !editing_) return;
    // Leaving the screen ends editing whatever the delegate would rather.
    leavingWindow_ = true;
    resignFirstResponder();
    leavingWindow_ = false;
}

bool TextField::replace(TextRange range, const std::string& replacement) {
    auto keep = sharedView();
    if (auto d = delegate.lock()) {
        if (!d->textFieldShouldChangeCharactersInRangeReplacementString(*this, range, replacement))
            return false;
    }
    // Measured after the delegate has answered, because it may have called setText meanwhile. Both
    // ends are then clamped to the current text: on "hello", a range of {4, 5} gives from 4 and to
    // 5, so only the "o" is replaced.
    size_t len = utf16Length(text_);
    size_t from = std::min(range.location, len);
    size_t to = std::min(len, from + range.length);
    text_ = utf16Prefix(text_, from) + replacement + utf16Substring(text_, to, len - to);
    selectAll_ = false;
    setNeedsDisplay();
    return true;
}

void TextField::insertText(const std::string& text) {
    if (!editing_) return;
    size_t len = utf16Length(text_);
    // Without a selection the range is empty and sits at the end: for "abc" it is {3, 0}.
    replace(selectAll_ ? TextRange{0, len} : TextRange{len, 0}, text);
}

void TextField::deleteBackward() {
    if (!editing_ || text_.empty()) return;
    size_t len = utf16Length(text_);
    if (selectAll_) {
        replace({0, len}, "");
        return;
    }
    // Counted in UTF-16 units, so that a surrogate pair goes as a whole: "a" followed by U+1F600
    // has length 3, and the range is {1, 2}. The min keeps len - units from wrapping below zero.
    size_t units = std::min(len, lastCharacterUnits(text_));
    replace({len - units, units}, "");
}

void TextField::returnKey() {
    if (!editing_) return;
    auto keep = sharedView();
    if (auto d = delegate.lock()) d->textFieldShouldReturn(*this);
}

void TextField::endTracking(const Touch& touch, const Event& event) {
    (void)event;
    Point p = touch.locationInView(this);
    // Lifting the finger outside the field neither clears nor focuses it.
    if (!pointInside(p)) return;
    auto keep = sharedView();
    // The target reaches 6 beyond the drawn button on each side, 31 across for a button of 19, but
    // only within the field, since pointInside has already passed.
    if (clearButtonShown() && clearButtonRect().inset(-6, -6).contains(p)) {
        auto d = delegate.lock();
        // A no from the delegate keeps the text, yet the tap still goes on to focus the field.
        if (!d || d->textFieldShouldClear(*this)) setText("");
    }
    becomeFirstResponder();
}

// Drawing ------------------------------------------------------------------------------------------

void TextField::drawRect(GraphicsContext& ctx, Rect rect) {
    // The border follows rect, while text, caret and button are placed from bounds(), so the two
    // line up when rect is the whole bounds.
    switch (borderStyle_) {
        case TextBorderStyle::None:
            break;
        case TextBorderStyle::Line:
            controlstyle::strokeInside(ctx, rect, 0, Color::white(0.25f));
            break;
        case TextBorderStyle::Bezel:
            ctx.setFillColor(Color::whiteColor());
            ctx.fillRect(rect);
            controlstyle::strokeInside(ctx, rect, 0, Color::white(0.45f));
            controlstyle::strokeInside(ctx, rect.inset(1, 1), 0, Color::white(0.78f));
            break;
        case TextBorderStyle::RoundedRect:
            ctx.setFillColor(Color::whiteColor());
            ctx.fillRoundedRect(rect.inset(0.5f, 0.5f), kRoundedRadius);
            controlstyle::strokeInside(ctx, rect, kRoundedRadius, Color::white(editing_ ? 0.45f : 0.62f));
            break;
    }
    Rect area = textRect();
    TextStyle style;
    style.font = font_;
    style.lineBreak = LineBreakMode::Clip;
    style.alignment = textAlignment_;
    if (text_.empty()) {
        style.color = controlstyle::placeholder();
        drawText(ctx, placeholder_, area, style);
    } else {
        // Capped at the area, so the highlight of overlong text stays within the field apart from
        // the 1 added on each side.
        float width = std::min(measureText(text_, font_).width, area.width());
        float x = area.minX();
        if (textAlignment_ == TextAlignment::Center) x += (area.width() - width) / 2;
        if (textAlignment_ == TextAlignment::Right) x += area.width() - width;
        float lineHeight = font_.lineHeight();
        if (selectAll_) {
            ctx.setFillColor(selectionColor());
            ctx.fillRect({x - 1, area.midY() - lineHeight / 2, width + 2, lineHeight});
        }
        // While editing, text wider than the field shows its end, where the caret is.
        if (editing_ && measureText(text_, font_).width > area.width())
            style.alignment = TextAlignment::Right;
        style.color = textColor_;
        drawText(ctx, text_, area, style);
    }
    // Selected text shows its highlight instead of a caret.
    if (editing_ && !selectAll_) {
        float width = text_.empty() ? 0 : std::min(measureText(text_, font_).width, area.width());
        float x = area.minX() + width;
        if (textAlignment_ == TextAlignment::Center) x = area.midX() + width / 2;
        if (textAlignment_ == TextAlignment::Right) x = area.maxX();
        float h = font_.lineHeight();
        ctx.setFillColor(caretColor());
        // Keeps the caret at the edge when the text fills the area: with an area from 8 to 171,
        // overlong left-aligned text gives x = 171, drawn at 170.
        ctx.fillRect({std::min(x, area.maxX() - 1), area.midY() - h / 2, 2, h});
    }
    if (clearButtonShown()) {
        Rect c = clearButtonRect();
        ctx.setFillColor(Color::white(0.7f));
        ctx.fillEllipse(c);
        ctx.setStrokeColor(Color::whiteColor());
        ctx.setLineWidth(1.8f);
        // The cross takes the middle 40 percent of the circle: 7.6 across for a button of 19.
        Rect x = c.inset(c.width() * 0.3f, c.height() * 0.3f);
        ctx.beginPath();
        ctx.moveTo(x.origin);
        ctx.lineTo({x.maxX(), x.maxY()});
        ctx.moveTo({x.maxX(), x.minY()});
        ctx.lineTo({x.minX(), x.maxY()});
        ctx.strokePath();
    }
}

}  // namespace ui
