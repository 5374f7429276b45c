#pragma once
// One row of the properties popover, built the same way for every element class: a 300-point
// wide view over the "popup_field.png" picture, a bold caption, controls 28 points high. The
// builders take the callbacks the element binds (weakly); the row keeps the field delegates.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/views/View.h"

namespace ui {
class Label;
class Slider;
class Switch;
class TextField;
class TextView;
}  // namespace ui

namespace wm {

class RowFieldDelegate;
class RowTextViewDelegate;

// Literal: taken as typed (no autocorrection, no capitals, the default keyboard).
enum class RowTextKind { Plain, CommaList, WebAddress, Literal };

class PropertyRow : public ui::View {
  public:
    static constexpr int kTextTag = 99;
    static constexpr int kNumberTag = 100;
    static constexpr float kTextHeight = 44;
    static constexpr float kTextViewHeight = 88;
    static constexpr float kFontSizeHeight = 44;
    static constexpr float kLinkHeight = 64;
    static constexpr float kSwitchHeight = 44;
    static constexpr float kValueSliderHeight = 44;

    using FieldCommit = std::function<void(ui::TextField&)>;
    using SliderChange = std::function<void(ui::Slider&)>;
    using TextViewChange = std::function<void(ui::TextView&)>;
    using SwitchChange = std::function<void(ui::Switch&)>;

    // The delegates of this row's text fields.
    std::vector<std::shared_ptr<RowFieldDelegate>> fieldDelegates;
    // The delegate of the row's text view, when it has one.
    std::shared_ptr<RowTextViewDelegate> textViewDelegate;

    // An empty row of height h with its caption.
    static std::shared_ptr<PropertyRow> make(float h, const std::string& caption, float captionWidth);
    // "Text:" (or another caption) with a field (tag 99) showing text.
    static std::shared_ptr<PropertyRow> textRow(const std::string& text, const std::string& placeholder,
                                                RowTextKind kind, FieldCommit commit,
                                                const std::string& caption = "Text:");
    // "Text:" with a grey multi-line text view (tag 99): preview hears every typed change, commit
    // the end of editing.
    static std::shared_ptr<PropertyRow> textViewRow(const std::string& text, TextViewChange preview,
                                                    TextViewChange commit);
    // "Font Size:" with the number field (tag 100), "px" (at pxLabelX) and the slider at twice
    // the size.
    static std::shared_ptr<PropertyRow> fontSizeRow(float fontSize, FieldCommit commit, SliderChange change,
                                                    float pxLabelX = 145);
    // "Link To Page:" with the value label, the slider over 0..pageCount and the note.
    static std::shared_ptr<PropertyRow> linkRow(int linkPage, int pageCount, SliderChange change);
    // The caption with an on/off switch at switchX.
    static std::shared_ptr<PropertyRow> switchRow(const std::string& caption, float captionWidth,
                                                  float switchX, bool on, SwitchChange change);
    // The caption, a value label at valueFrame showing shown, and a slider over minimum..maximum.
    static std::shared_ptr<PropertyRow> valueSliderRow(const std::string& caption, float captionWidth,
                                                       ui::Rect valueFrame, const std::string& shown,
                                                       float minimum, float maximum, float value,
                                                       SliderChange change);

    // The controls by their place in the row (nullptr when the row has none).
    std::shared_ptr<ui::TextField> textField() const;
    std::shared_ptr<ui::TextView> textView() const;
    std::shared_ptr<ui::Slider> slider() const;
    std::shared_ptr<ui::Switch> switchControl() const;
    // The value label of the link and value slider rows.
    std::shared_ptr<ui::Label> valueLabel() const;

    static std::string linkText(int linkPage);

    explicit PropertyRow(ui::Rect frame) : ui::View(frame) {}

  private:
    std::shared_ptr<ui::TextField> addField(ui::Rect frame, int tag, FieldCommit commit);
    // At the rows' slider place (170, 10, 120, 28).
    void addSlider(float minimum, float maximum, float value, SliderChange change);
};

}  // namespace wm
