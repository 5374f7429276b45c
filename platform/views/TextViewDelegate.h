#pragma once
// What a text view asks and tells its delegate, besides what every scroll view tells it.

#include "platform/views/ScrollViewDelegate.h"

namespace ui {

class TextView;

class TextViewDelegate : public virtual ScrollViewDelegate {
  public:
    virtual bool textViewShouldBeginEditing(TextView& textView) {
        (void)textView;
        return true;
    }
    virtual void textViewDidBeginEditing(TextView& textView) { (void)textView; }
    // A no keeps it editing, except when it leaves the window: it is asked then too, but
    // editing ends whatever the answer.
    virtual bool textViewShouldEndEditing(TextView& textView) {
        (void)textView;
        return true;
    }
    virtual void textViewDidEndEditing(TextView& textView) { (void)textView; }
    // After every change typed by the user (not after setText).
    virtual void textViewDidChange(TextView& textView) { (void)textView; }
};

}  // namespace ui
