#pragma once
// A one-line editable text. A tap makes it the first responder (if the delegate agrees) and it
// takes typed text from then on: on focus all its text is selected, so the first character
// typed replaces it; after that, typing appends at the end and delete removes the last
// character. Editing ends when the field resigns, or when it leaves the window (it is removed,
// or a view above it is, as when its popover closes); didEndEditing is delivered once either
// way. The keyboard traits are only stored: hosts type whatever keys they have.

#include <memory>
#include <string>

#include "platform/graphics/Font.h"
#include "platform/views/Control.h"
#include "platform/views/TextFieldDelegate.h"

namespace ui {

// The platform's numbering of all of these.
enum class TextBorderStyle { None = 0, Line = 1, Bezel = 2, RoundedRect = 3 };
enum class TextFieldViewMode { Never = 0, WhileEditing = 1, UnlessEditing = 2, Always = 3 };
enum class KeyboardType {
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
};
enum class TextAutocorrectionType { Default = 0, No = 1, Yes = 2 };
enum class TextAutocapitalizationType { None = 0, Words = 1, Sentences = 2, AllCharacters = 3 };

class TextField : public Control {
  public:
    TextField();
    explicit TextField(Rect frame);

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& placeholder);
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    Color textColor() const { return textColor_; }
    void setTextColor(Color color);
    TextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(TextAlignment alignment);
    TextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(TextBorderStyle style);
    TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(TextFieldViewMode mode);

    KeyboardType keyboardType = KeyboardType::Default;
    TextAutocorrectionType autocorrectionType = TextAutocorrectionType::Default;
    TextAutocapitalizationType autocapitalizationType = TextAutocapitalizationType::None;
    std::weak_ptr<TextFieldDelegate> delegate;

    bool isEditing() const { return editing_; }
    // All the text is selected (the state right after focus).
    bool selectsAll() const { return selectAll_; }
    bool clearButtonShown() const;
    // The clear button's rectangle in the bounds (empty when it is not shown).
    Rect clearButtonRect() const;

    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void returnKey() override;

    void willMoveToWindow(Window* newWindow) override;
    void drawRect(GraphicsContext& ctx, Rect rect) override;

  protected:
    void endTracking(const Touch& touch, const Event& event) override;

  private:
    // Replaces range with text when the delegate agrees; true when it did.
    bool replace(TextRange range, const std::string& replacement);
    void endEditing();
    Rect textRect() const;

    std::string text_;
    std::string placeholder_;
    Font font_ = Font::systemFont(12);
    Color textColor_ = Color::black();
    TextAlignment textAlignment_ = TextAlignment::Left;
    TextBorderStyle borderStyle_ = TextBorderStyle::None;
    TextFieldViewMode clearButtonMode_ = TextFieldViewMode::Never;
    bool editing_ = false;
    bool selectAll_ = false;
    bool leavingWindow_ = false;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace ui
