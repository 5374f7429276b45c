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
class SegmentedControl;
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

// The caption's width and the buttons' pitch of a row of picture buttons.
struct PictureButtonsShape {
    float captionWidth = 60;
    float pitch = 40;
};

// The shape of a multi-line text row; the defaults are the standard "Text:" row.
struct TextViewRowShape {
    float height = 88;
    std::string caption = "Text:";
    float captionWidth = 50;
    ui::Rect viewFrame{60, 15, 220, 60};
    bool capitalizeWords = false;  // else sentences
};

class PropertyRow : public ui::View {
  public:
    static constexpr int kTextTag = 99;
    static constexpr int kNumberTag = 100;
    static constexpr float kTextHeight = 44;
    static constexpr float kTextViewHeight = 88;
    static constexpr float kFontSizeHeight = 44;
    static constexpr float kLinkHeight = 64;
    static constexpr float kSwitchHeight = 44;
    static constexpr float kIndexHeight = 44;
    static constexpr float kValueSliderHeight = 44;

    using FieldCommit = std::function<void(ui::TextField&)>;
    using SliderChange = std::function<void(ui::Slider&)>;
    using TextViewChange = std::function<void(ui::TextView&)>;
    using SwitchChange = std::function<void(ui::Switch&)>;
    using SegmentChange = std::function<void(ui::SegmentedControl&)>;

    // The delegates of this row's text fields.
    std::vector<std::shared_ptr<RowFieldDelegate>> fieldDelegates;
    // The delegate of the row's text view, when it has one.
    std::shared_ptr<RowTextViewDelegate> textViewDelegate;

    // An empty row of height h with its caption.
    static std::shared_ptr<PropertyRow> make(float h, const std::string& caption, float captionWidth);
    // "Text:" (or another caption, 50 wide) with a field (tag 99) showing text.
    static std::shared_ptr<PropertyRow> textRow(const std::string& text, const std::string& placeholder,
                                                RowTextKind kind, FieldCommit commit,
                                                const std::string& caption = "Text:");
    // "Text:" with a grey multi-line text view (tag 99): preview hears every typed change, commit
    // the end of editing.
    static std::shared_ptr<PropertyRow> textViewRow(const std::string& text, TextViewChange preview,
                                                    TextViewChange commit,
                                                    const TextViewRowShape& shape = {});
    // "Font Size:" with the number field (tag 100), "px" (at pxLabelX) and the slider at twice
    // the size.
    static std::shared_ptr<PropertyRow> fontSizeRow(float fontSize, FieldCommit commit, SliderChange change,
                                                    float pxLabelX = 145);
    // "Thickness:" with the number field (tag 100), "px" and the slider over 1..50 at the thickness.
    static std::shared_ptr<PropertyRow> thicknessRow(float thickness, FieldCommit commit,
                                                     SliderChange change);
    // A caption and a switch at switchX showing on.
    static std::shared_ptr<PropertyRow> switchRow(const std::string& caption, float captionWidth,
                                                  float switchX, bool on, SwitchChange change);
    // A caption and one 35-point picture button per picture, from x 90 every pitch points,
    // tagged by their place; a tap hands the tag over.
    static std::shared_ptr<PropertyRow> pictureButtonsRow(const std::string& caption,
                                                          const std::vector<std::string>& pictures,
                                                          std::function<void(int)> tapped,
                                                          const PictureButtonsShape& shape = {});
    // A 44-point row of a caption and a segmented control at frame, the selected segment chosen.
    static std::shared_ptr<PropertyRow> segmentedRow(const std::string& caption, float captionWidth,
                                                     std::vector<std::string> segments, ui::Rect frame,
                                                     int selected, SegmentChange change);
    // "Link To Page:" with the value label, the slider over 0..pageCount and the note.
    static std::shared_ptr<PropertyRow> linkRow(int linkPage, int pageCount, SliderChange change);
    // The caption, a value label naming the chosen item and a slider over 0..99 at value.
    static std::shared_ptr<PropertyRow> indexRow(const std::string& caption, float captionWidth,
                                                 const std::string& shown, float value, SliderChange change);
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
    std::shared_ptr<ui::SegmentedControl> segmentedControl() const;
    // The value label of the link and index rows.
    std::shared_ptr<ui::Label> valueLabel() const;

    static std::string linkText(int linkPage);

    explicit PropertyRow(ui::Rect frame) : ui::View(frame) {}

  private:
    std::shared_ptr<ui::TextField> addField(ui::Rect frame, int tag, FieldCommit commit);
    // A number field (tag 100) showing "%0.0f" of value, "px" at pxLabelX and a slider.
    static std::shared_ptr<PropertyRow> numberRow(const std::string& caption, ui::Rect fieldFrame,
                                                  float value, float pxLabelX, float sliderMin,
                                                  float sliderMax, float sliderValue, FieldCommit commit,
                                                  SliderChange change);
    // At the rows' slider place (170, 10, 120, 28).
    void addSlider(float minimum, float maximum, float value, SliderChange change);
};

}  // namespace wm
