#pragma once
// The delegate of a popover row's multi-line text view: every typed change is shown at once, and
// the end of editing commits. The row holds it, so it lives as long as the view it serves.

#include <functional>

#include "platform/views/TextView.h"

namespace wm {

class RowTextViewDelegate : public ui::TextViewDelegate {
  public:
    using Handler = std::function<void(ui::TextView&)>;
    RowTextViewDelegate(Handler preview, Handler commit)
        : onChange(std::move(preview)), onEnd(std::move(commit)) {}

    Handler onChange;
    Handler onEnd;

    void textViewDidChange(ui::TextView& view) override {
        if (onChange) onChange(view);
    }
    bool textViewShouldEndEditing(ui::TextView& view) override {
        if (onEnd) onEnd(view);
        return true;
    }
};

}  // namespace wm
