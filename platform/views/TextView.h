#pragma once
// Several lines of text, wrapped to the width, scrolling when they do not fit. When editable, a
// tap makes it the first responder; typed text goes at the end (the caret stays there), return
// starts a new line, delete removes the last character. Editing ends when it resigns or leaves
// the window, as a text field's does. The delegate is the scroll view's `delegate`; when it is
// also a TextViewDelegate it hears of editing. The keyboard traits are only stored.

#include <memory>
#include <string>

#include "platform/graphics/Font.h"
#include "platform/views/ScrollView.h"
#include "platform/views/TextField.h"
#include "platform/views/TextViewDelegate.h"

namespace ui {

class TextView : public ScrollView {
  public:
    TextView();
    explicit TextView(Rect frame);

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    Color textColor() const { return textColor_; }
    void setTextColor(Color color);
    TextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(TextAlignment alignment);

    bool editable = true;
    KeyboardType keyboardType = KeyboardType::Default;
    TextAutocorrectionType autocorrectionType = TextAutocorrectionType::Default;
    TextAutocapitalizationType autocapitalizationType = TextAutocapitalizationType::Sentences;

    bool isEditing() const { return editing_; }
    // Where the caret stands, in content coordinates (at the end of the text).
    Rect caretRect() const;

    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void returnKey() override;

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void willMoveToWindow(Window* newWindow) override;
    void layoutSubviews() override;
    void drawRect(GraphicsContext& ctx, Rect rect) override;

  private:
    std::shared_ptr<TextViewDelegate> textDelegate() const;
    void changed();
    void endEditing();
    void updateContentSize();
    float textWidth() const;

    std::string text_;
    Font font_ = Font::systemFont(12);
    Color textColor_ = Color::black();
    TextAlignment textAlignment_ = TextAlignment::Left;
    bool editing_ = false;
    bool leavingWindow_ = false;
    bool pressed_ = false;
};

using TextViewPtr = std::shared_ptr<TextView>;

}  // namespace ui
