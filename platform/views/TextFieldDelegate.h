#pragma once
// What a text field asks and tells its delegate. The answers default to yes.

#include <cstddef>
#include <string>

namespace ui {

class TextField;

// A stretch of text in UTF-16 code units, as the platform counts.
struct TextRange {
    size_t location = 0;
    size_t length = 0;
    bool operator==(const TextRange&) const = default;
};

class TextFieldDelegate {
  public:
    virtual ~TextFieldDelegate() = default;

    virtual bool textFieldShouldBeginEditing(TextField& textField) {
        (void)textField;
        return true;
    }
    virtual void textFieldDidBeginEditing(TextField& textField) { (void)textField; }
    // Asked when the field is about to resign; a no keeps it editing. When the field leaves
    // the window it is asked too, but editing ends whatever the answer.
    virtual bool textFieldShouldEndEditing(TextField& textField) {
        (void)textField;
        return true;
    }
    virtual void textFieldDidEndEditing(TextField& textField) { (void)textField; }
    // Before typed text replaces `range` of the text; a no drops the change.
    virtual bool textFieldShouldChangeCharactersInRangeReplacementString(TextField& textField,
                                                                         TextRange range,
                                                                         const std::string& replacement) {
        (void)textField, (void)range, (void)replacement;
        return true;
    }
    virtual bool textFieldShouldClear(TextField& textField) {
        (void)textField;
        return true;
    }
    // The return key; the field does nothing more of itself (a delegate resigns it if it wants).
    virtual bool textFieldShouldReturn(TextField& textField) {
        (void)textField;
        return true;
    }
};

}  // namespace ui
