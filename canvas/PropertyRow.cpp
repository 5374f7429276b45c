/*
 * Builds the rows of a property form. Each factory starts from make(), which lays down the
 * background picture and the caption, then adds its controls and connects them to the caller's
 * callbacks. Text controls report through delegates that the row stores, the others through
 * targets registered on the control. The accessors at the end keep no pointers but search the
 * row's subviews by type, so the order in which a factory adds its views matters.
 */
#include "canvas/PropertyRow.h"

#include "canvas/RowFieldDelegate.h"
#include "canvas/RowTextViewDelegate.h"
#include "platform/base/Format.h"
#include "platform/graphics/Image.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/SegmentedControl.h"
#include "platform/views/Slider.h"
#include "platform/views/Switch.h"
#include "platform/views/TextField.h"
#include "platform/views/TextView.h"

namespace wm {
namespace {

// The clear background lets the row's picture show through behind the text.
std::shared_ptr<ui::Label> rowLabel(ui::Rect frame, const std::string& text, ui::Font font) {
    auto label = std::make_shared<ui::Label>(frame);
    label->setText(text);
    label->setFont(font);
    label->setBackgroundColor(ui::Color::clear());
    return label;
}

// Meant for a newly made field: only WebAddress sets the keyboard, so a field that had that kind
// before would keep the URL keyboard under another one.
void applyTextKind(ui::TextField& field, RowTextKind kind) {
    switch (kind) {
        case RowTextKind::Plain:
            field.autocorrectionType = ui::TextAutocorrectionType::Yes;
            field.autocapitalizationType = ui::TextAutocapitalizationType::Sentences;
            return;
        case RowTextKind::CommaList:
            // Correction is off so that list entries aren't replaced by dictionary words, while
            // each word still starts with a capital.
            field.autocorrectionType = ui::TextAutocorrectionType::No;
            field.autocapitalizationType = ui::TextAutocapitalizationType::Words;
            return;
        case RowTextKind::Literal:
            // Neither correction nor capitals, so the text stays as typed.
            field.autocorrectionType = ui::TextAutocorrectionType::No;
            field.autocapitalizationType = ui::TextAutocapitalizationType::None;
            return;
        case RowTextKind::WebAddress:
            field.autocorrectionType = ui::TextAutocorrectionType::No;
            field.keyboardType = ui::KeyboardType::URL;
            field.autocapitalizationType = ui::TextAutocapitalizationType::None;
            return;
    }
}

// The control's value changes go to change, typed as the control they come from.
template <class C>
void onValueChanged(C& control, ui::View& row, std::function<void(C&)> change) {
    // The row owns the control and the control holds this handler, so the handler takes no shared
    // pointer to the row; that would form a cycle and keep both alive. The same holds for what a
    // caller captures in change.
    control.addTarget(
        &row,
        [change = std::move(change)](ui::Control& c, const ui::Event*) {
            // An empty callback is skipped, since calling an empty std::function throws. The cast
            // fits because the handler is registered on this one control of type C.
            if (change) change(static_cast<C&>(c));
        },
        ui::ControlEventValueChanged);
}

}  // namespace

// The picture goes in first and so lies beneath everything added later. The caption must stay the
// first label, because valueLabel() counts from it.
std::shared_ptr<PropertyRow> PropertyRow::make(float h, const std::string& caption, float captionWidth) {
    auto row = std::make_shared<PropertyRow>(ui::Rect{0, 0, 300, h});
    auto picture = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 300, h});
    picture->setImage(ui::Image::named("popup_field.png"));
    row->addSubview(picture);
    row->addSubview(rowLabel({10, 12, captionWidth, 21}, caption, ui::Font::boldSystemFont(17)));
    return row;
}

// Can be called more than once for a row, hence the list of delegates. The tag tells the fields of
// one row apart, as textField() finds only the first.
std::shared_ptr<ui::TextField> PropertyRow::addField(ui::Rect frame, int fieldTag, FieldCommit commit) {
    auto field = std::make_shared<ui::TextField>(frame);
    field->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    field->tag = fieldTag;
    auto delegate = std::make_shared<RowFieldDelegate>(std::move(commit));
    field->delegate = delegate;
    // The row shares ownership of the delegate, so commit stays reachable for as long as the row
    // lives.
    fieldDelegates.push_back(delegate);
    addSubview(field);
    return field;
}

// A member version of the slider set-up, with the row itself as the target. The limits go in
// before the value, so that a slider that clamps to its current range doesn't cut the value short.
void PropertyRow::addSlider(float minimum, float maximum, float value, SliderChange change) {
    auto slider = std::make_shared<ui::Slider>(ui::Rect{170, 10, 120, 28});
    slider->setMinimumValue(minimum);
    slider->setMaximumValue(maximum);
    slider->setValue(value);
    slider->addTarget(
        this,
        [change = std::move(change)](ui::Control& s, const ui::Event*) {
            if (change) change(static_cast<ui::Slider&>(s));
        },
        ui::ControlEventValueChanged);
    addSubview(slider);
}

std::shared_ptr<PropertyRow> PropertyRow::textRow(const std::string& text, const std::string& placeholder,
                                                  RowTextKind kind, FieldCommit commit,
                                                  const std::string& caption) {
    // The caption runs from x 10 to 60, exactly where the field starts; a wider one would run
    // under it.
    auto row = make(kTextHeight, caption, 50);
    auto field = row->addField({60, 10, 220, 28}, kTextTag, std::move(commit));
    field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    field->setText(text);
    field->setPlaceholder(placeholder);
    applyTextKind(*field, kind);
    return row;
}

// Unlike the one-line field, the text view has two callbacks, preview and commit, and both are
// handed to a single delegate. The shape supplies the sizes, the caption and the capitals rule, so
// one builder serves rows of different heights.
std::shared_ptr<PropertyRow> PropertyRow::textViewRow(const std::string& text, TextViewChange preview,
                                                      TextViewChange commit, const TextViewRowShape& shape) {
    auto row = make(shape.height, shape.caption, shape.captionWidth);
    auto view = std::make_shared<ui::TextView>(shape.viewFrame);
    view->autocorrectionType = ui::TextAutocorrectionType::Yes;
    view->autocapitalizationType = shape.capitalizeWords ? ui::TextAutocapitalizationType::Words
                                                         : ui::TextAutocapitalizationType::Sentences;
    view->setText(text);
    view->tag = kTextTag;
    view->setBackgroundColor(ui::Color::rgba(0.9f, 0.9f, 0.9f, 1));
    view->layer()->setCornerRadius(5);
    // The corner radius rounds only the background; clipping makes the scrolled text follow the
    // corners too.
    view->setClipsToBounds(true);
    // Stored in the row before the view is given it, so that the row keeps it alive. There is one
    // slot, as a row of this kind has one text view.
    row->textViewDelegate = std::make_shared<RowTextViewDelegate>(std::move(preview), std::move(commit));
    view->delegate = row->textViewDelegate;
    row->addSubview(view);
    return row;
}

// Joins a typed number and a slider for the same property. The slider's value is passed apart from
// the number, because the two may use different scales. Nothing here keeps them in step: typing
// goes to commit and sliding to change.
std::shared_ptr<PropertyRow> PropertyRow::numberRow(const std::string& caption, ui::Rect fieldFrame,
                                                    float value, float pxLabelX, float sliderMin,
                                                    float sliderMax, float sliderValue, FieldCommit commit,
                                                    SliderChange change) {
    auto row = make(kFontSizeHeight, caption, 100);
    auto field = row->addField(fieldFrame, kNumberTag, std::move(commit));
    field->keyboardType = ui::KeyboardType::NumberPad;
    field->autocorrectionType = ui::TextAutocorrectionType::No;
    field->autocapitalizationType = ui::TextAutocapitalizationType::None;
    // Shows a whole number, so 14.6 appears as 15 while the slider keeps the fraction it was
    // given.
    field->setText(ui::stringWithFormat("%0.0f", value));
    row->addSubview(rowLabel({pxLabelX, 12, 80, 21}, "px", ui::Font::boldSystemFont(17)));
    auto slider = std::make_shared<ui::Slider>(ui::Rect{170, 10, 120, 28});
    slider->setMinimumValue(sliderMin);
    slider->setMaximumValue(sliderMax);
    slider->setValue(sliderValue);
    onValueChanged(*slider, *row, std::move(change));
    row->addSubview(slider);
    return row;
}

std::shared_ptr<PropertyRow> PropertyRow::fontSizeRow(float fontSize, FieldCommit commit, SliderChange change,
                                                      float pxLabelX) {
    // The slider runs at twice the font size: 14 puts it at 28, and its ends of 20 and 120 stand
    // for sizes 10 and 60. The change callback receives the slider with the doubled value and has
    // to halve it. A size of 70 still shows in the field, though 140 is past the slider's end.
    return numberRow("Font Size:", {98, 10, 45, 28}, fontSize, pxLabelX, 20, 120, fontSize * 2,
                     std::move(commit), std::move(change));
}

std::shared_ptr<PropertyRow> PropertyRow::thicknessRow(float thickness, FieldCommit commit,
                                                       SliderChange change) {
    // Here the slider and the field share one scale, so change can read the thickness directly.
    // The field ends at x 140, which leaves 5 points before the "px" label.
    return numberRow("Thickness:", {103, 10, 37, 28}, thickness, 145, 1, 50, thickness, std::move(commit),
                     std::move(change));
}

std::shared_ptr<PropertyRow> PropertyRow::switchRow(const std::string& caption, float captionWidth,
                                                    float switchX, bool on, SwitchChange change) {
    auto row = make(kSwitchHeight, caption, captionWidth);
    auto control = std::make_shared<ui::Switch>(ui::Rect{switchX, 10, 50, 28});
    // Set before the handler is attached, so that building the row can't report a change.
    control->setOn(on);
    onValueChanged(*control, *row, std::move(change));
    row->addSubview(control);
    return row;
}

std::shared_ptr<PropertyRow> PropertyRow::segmentedRow(const std::string& caption, float captionWidth,
                                                       std::vector<std::string> segments, ui::Rect frame,
                                                       int selected, SegmentChange change) {
    auto row = make(44, caption, captionWidth);
    auto control = std::make_shared<ui::SegmentedControl>(std::move(segments));
    // The control is constructed from its segments alone, so the frame is given separately.
    control->setFrame(frame);
    control->setSelectedSegmentIndex(selected);
    // The row is the target here too, and change gets the control itself, from which it reads the
    // chosen segment.
    control->addTarget(
        row.get(),
        [change](ui::Control& c, const ui::Event*) {
            if (change) change(static_cast<ui::SegmentedControl&>(c));
        },
        ui::ControlEventValueChanged);
    row->addSubview(control);
    return row;
}

std::shared_ptr<PropertyRow> PropertyRow::pictureButtonsRow(const std::string& caption,
                                                            const std::vector<std::string>& pictures,
                                                            std::function<void(int)> tapped,
                                                            const PictureButtonsShape& shape) {
    auto row = make(kTextHeight, caption, shape.captionWidth);
    // Buttons stand shape.pitch apart from x 90: with a pitch of 40 the third one, index 2, starts
    // at 170. An empty list leaves only the caption.
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        auto button = std::make_shared<ui::Button>(
            ui::Rect{90 + shape.pitch * static_cast<float>(i), 5, 35, 35}, ui::ButtonType::Custom);
        button->setImage(ui::Image::named(pictures[i]), ui::ControlStateNormal);
        // The tag carries the position in pictures, which is the number that tapped receives.
        button->tag = static_cast<int>(i);
        // Each handler needs its own copy of tapped; moving it would leave the buttons after the
        // first with an empty callback. The event fires when the finger lifts inside the button,
        // so sliding off cancels the tap.
        button->addTarget(
            row.get(),
            [tapped](ui::Control& b, const ui::Event*) {
                if (tapped) tapped(b.tag);
            },
            ui::ControlEventTouchUpInside);
        row->addSubview(button);
    }
    return row;
}

// Page 0 stands for no link and shows as a dash; 3 shows as "3".
std::string PropertyRow::linkText(int linkPage) {
    return linkPage == 0 ? std::string("-") : ui::stringWithFormat("%d", linkPage);
}

std::shared_ptr<PropertyRow> PropertyRow::linkRow(int linkPage, int pageCount, SliderChange change) {
    auto row = make(kLinkHeight, "Link To Page:", 130);
    // Added straight after the caption so that valueLabel() finds it, for instance to refresh the
    // number while the slider moves.
    row->addSubview(rowLabel({130, 12, 37, 21}, linkText(linkPage), ui::Font::boldSystemFont(17)));
    auto slider = std::make_shared<ui::Slider>(ui::Rect{170, 10, 120, 28});
    // The range starts at 0 to leave a place for no link: five pages give 0 to 5. The slider works
    // in floats, so change can meet values between two pages.
    slider->setMinimumValue(0);
    slider->setMaximumValue(static_cast<float>(pageCount));
    slider->setValue(static_cast<float>(linkPage));
    onValueChanged(*slider, *row, std::move(change));
    row->addSubview(slider);
    // Must come after the value, as it is a label too and would otherwise be taken for it by
    // valueLabel().
    row->addSubview(rowLabel({10, 36, 280, 21}, "* Page links update when you move/delete pages.",
                             ui::Font::systemFont(12)));
    return row;
}

// The text shown is passed apart from the slider's value, so the caller decides how the index
// reads. The slider covers 0 to 99.
std::shared_ptr<PropertyRow> PropertyRow::indexRow(const std::string& caption, float captionWidth,
                                                   const std::string& shown, float value,
                                                   SliderChange change) {
    auto row = make(kIndexHeight, caption, captionWidth);
    row->addSubview(rowLabel({55, 12, 100, 21}, shown, ui::Font::systemFont(17)));
    auto slider = std::make_shared<ui::Slider>(ui::Rect{170, 10, 120, 28});
    slider->setMinimumValue(0);
    slider->setMaximumValue(99);
    slider->setValue(value);
    onValueChanged(*slider, *row, std::move(change));
    row->addSubview(slider);
    return row;
}

// The general form of a captioned slider with its value beside it: the caller gives the range, the
// text and the place of the value label, which is again the second label.
std::shared_ptr<PropertyRow> PropertyRow::valueSliderRow(const std::string& caption, float captionWidth,
                                                         ui::Rect valueFrame, const std::string& shown,
                                                         float minimum, float maximum, float value,
                                                         SliderChange change) {
    auto row = make(kValueSliderHeight, caption, captionWidth);
    row->addSubview(rowLabel(valueFrame, shown, ui::Font::systemFont(17)));
    row->addSlider(minimum, maximum, value, std::move(change));
    return row;
}

namespace {
// Looks only at the row's direct subviews, in their order, and returns null when none has the
// type. In a row with two fields the second can't be reached this way.
template <class T>
std::shared_ptr<T> firstOf(const ui::View& row) {
    for (const auto& v : row.subviews())
        if (auto t = std::dynamic_pointer_cast<T>(v)) return t;
    return nullptr;
}
}  // namespace

// These return null for a row built without the control, such as textField() on a switch row, so
// the result needs a check unless the row's kind is known.
std::shared_ptr<ui::TextField> PropertyRow::textField() const { return firstOf<ui::TextField>(*this); }
std::shared_ptr<ui::TextView> PropertyRow::textView() const { return firstOf<ui::TextView>(*this); }
std::shared_ptr<ui::Slider> PropertyRow::slider() const { return firstOf<ui::Slider>(*this); }
std::shared_ptr<ui::Switch> PropertyRow::switchControl() const { return firstOf<ui::Switch>(*this); }
std::shared_ptr<ui::SegmentedControl> PropertyRow::segmentedControl() const {
    return firstOf<ui::SegmentedControl>(*this);
}

std::shared_ptr<ui::Label> PropertyRow::valueLabel() const {
    // The caption is the first label; the value comes next.
    int seen = 0;
    // The count rises only for labels, so pictures and controls in between don't matter. In a link
    // row the caption is 1, the page number 2 and the note 3. In a number row the second label is
    // "px", not the number, and a row with only a caption gives null.
    for (const auto& v : subviews())
        if (auto label = std::dynamic_pointer_cast<ui::Label>(v))
            if (++seen == 2) return label;
    return nullptr;
}

}  // namespace wm
