#pragma once
// The delegate of a text field in a popover row or the popover's own fields: Return resigns the
// field, and the end of editing runs the commit. The row or popover holds it, so it lives as
// long as the field it serves.

#include <functional>

#include "platform/views/TextField.h"

namespace wm {

class RowFieldDelegate : public ui::TextFieldDelegate {
  public:
    using Commit = std::function<void(ui::TextField&)>;
    explicit RowFieldDelegate(Commit commit) : onEnd(std::move(commit)) {}

    Commit onEnd;

    void textFieldDidEndEditing(ui::TextField& field) override {
        if (onEnd) onEnd(field);
    }
    bool textFieldShouldReturn(ui::TextField& field) override {
        field.resignFirstResponder();
        return true;
    }
};

}  // namespace wm
