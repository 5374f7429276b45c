/*
 * Builds the rows of an element's properties popover and carries what the user enters there back
 * into the element. Each row is given handlers that find the element through a weak pointer,
 * change its field, lay it out again where its size may depend on that, and make history entries
 * around a committed edit. The slider handlers make no entries of their own. The remaining
 * functions choose the colour areas on offer, show the element's size, and turn an index into a
 * slider position and back.
 */
#include "elements/ElementRows.h"

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/TypedNumber.h"
#include "model/DataManager.h"
#include "model/Element.h"
#include "model/ElementHost.h"
#include "model/HistoryManager.h"
#include "model/Project.h"
#include "platform/base/Format.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/Slider.h"
#include "platform/views/TextField.h"
#include "platform/views/TextView.h"

#include <cmath>

namespace wm {
namespace {

// Handlers hold the element weakly, so an open popover doesn't keep a deleted element alive; once
// it is gone they do nothing.
std::weak_ptr<Element> weakOf(Element& element) { return element.weak_from_this(); }

}  // namespace

std::shared_ptr<PropertyRow> ElementRows::textRow(Element& element, const std::string& placeholder,
                                                  RowTextKind kind, const std::string& caption) {
    return PropertyRow::textRow(
        element.text, placeholder, kind,
        [weak = weakOf(element)](ui::TextField& f) {
            if (auto e = weak.lock()) textFieldDidEndEditing(*e, f);
        },
        caption);
}

std::shared_ptr<PropertyRow> ElementRows::textViewRow(Element& element,
                                                      const std::shared_ptr<ui::TextView>& piece) {
    return PropertyRow::textViewRow(
        element.text,
        [piece = std::weak_ptr<ui::TextView>(piece)](ui::TextView& v) {
            if (auto shown = piece.lock()) shown->setText(v.text());
        },
        [weak = weakOf(element)](ui::TextView& v) {
            if (auto e = weak.lock()) textViewShouldEndEditing(*e, v);
        });
}

std::shared_ptr<PropertyRow> ElementRows::fontSizeRow(Element& element,
                                                      std::weak_ptr<ui::TextField>& fontTextField,
                                                      float pxLabelX) {
    // The slider's handler must be passed in before the row, and so its text field, exists. It
    // shares this cell, which is filled once the row is made; until then it finds no field and
    // changes just the element. The cell's pointer is weak, so the handler doesn't keep the field
    // alive.
    auto fieldLink = std::make_shared<std::weak_ptr<ui::TextField>>();
    auto row = PropertyRow::fontSizeRow(
        element.fontSize,
        [weak = weakOf(element)](ui::TextField& f) {
            if (auto e = weak.lock()) textFieldDidEndEditing(*e, f);
        },
        [weak = weakOf(element), fieldLink](ui::Slider& s) {
            if (auto e = weak.lock()) fontSliderChanged(*e, s, fieldLink->lock().get());
        },
        pxLabelX);
    *fieldLink = row->textField();
    fontTextField = row->textField();
    return row;
}

std::shared_ptr<PropertyRow> ElementRows::linkRow(Element& element) {
    auto row =
        PropertyRow::linkRow(element.linkPage, pageCount(element), [weak = weakOf(element)](ui::Slider& s) {
            if (auto e = weak.lock()) linkSliderChanged(*e, s);
        });
    // linkSliderChanged writes the page text through this label.
    element.linkTextField = row->valueLabel();
    return row;
}

void ElementRows::textFieldDidEndEditing(Element& element, ui::TextField& field) {
    auto self = element.shared_from_this();  // kept while the entries are made
    HistoryManager* history = element.history();
    if (field.tag == PropertyRow::kTextTag) {
        // One entry is made while the element still has its old text, the other after the change,
        // so the assignment must stay between them. history may be null, and the edit then goes
        // unrecorded.
        if (history) history->logTextAction(self, field.text());
        element.text = field.text();
        element.createLabelsAndDividers();
        element.resize();
        if (history) history->logTextAction(self, element.text);
    } else if (field.tag == PropertyRow::kNumberTag) {
        if (history) history->logFontSizeAction(self, element.fontSize);
        element.fontSize = typedNumber(field.text());
        element.resize();
        if (history) history->logFontSizeAction(self, element.fontSize);
    }
    if (field.isFirstResponder()) field.resignFirstResponder();
}

void ElementRows::textViewShouldEndEditing(Element& element, ui::TextView& view) {
    auto self = element.shared_from_this();
    HistoryManager* history = element.history();
    if (history) history->logTextAction(self, view.text());
    element.text = view.text();
    element.resize();
    if (history) history->logTextAction(self, element.text);
}

void ElementRows::fontSliderChanged(Element& element, ui::Slider& slider, ui::TextField* fontField) {
    // The slider runs at twice the size: 47.4 gives 23.7, which the element keeps while the field
    // shows "24".
    element.fontSize = slider.value() / 2;
    element.resize();
    if (fontField) fontField->setText(ui::stringWithFormat("%0.0f", element.fontSize));
}

void ElementRows::linkSliderChanged(Element& element, ui::Slider& slider) {
    const float value = slider.value();
    // Tested before the cast, since casting NaN or a float too large for int is undefined. 3.9
    // gives page 3; a negative value, or one of 1e6 and up, gives 0 and is not clamped to the
    // nearest page.
    element.linkPage = std::isfinite(value) && value >= 0 && value < 1e6f ? static_cast<int>(value) : 0;
    if (auto label = element.linkTextField.lock()) label->setText(PropertyRow::linkText(element.linkPage));
}

void ElementRows::offerColorAreas(ElementPropertiesViewController& p, bool text, bool background,
                                  bool border) {
    // The first area on offer starts selected: with no text area that is 1, the background. With
    // none on offer it is still 2.
    const int first = text ? 0 : background ? 1 : 2;
    p.setCurrentSelectedButton(first);
    p.changeAreaColor(first);
    const bool shown[3] = {text, background, border};
    for (int area = 0; area < 3; ++area) p.showAreaButton(area, shown[area]);
}

void ElementRows::addBoxRows(Element& element, ElementPropertiesViewController& popover,
                             const std::string& placeholder, std::weak_ptr<ui::TextField>* fontTextField,
                             bool textArea) {
    // A null fontTextField means the element has no text to edit, so it gets the link row alone.
    if (fontTextField) {
        popover.rowViews.push_back(textRow(element, placeholder));
        popover.rowViews.push_back(fontSizeRow(element, *fontTextField));
    }
    popover.rowViews.push_back(linkRow(element));
    offerColorAreas(popover, textArea, true, true);
}

void ElementRows::showSizeInPopover(const Element& element) {
    auto popover = element.popCont.lock();
    if (!popover) return;
    // Rounded first because "%0.0f" takes halves to the even number: 2.5 would show as "2", and
    // this way shows as "3".
    const auto shown = [](float v) { return ui::stringWithFormat("%0.0f", std::round(v)); };
    if (popover->widthTextField) popover->widthTextField->setText(shown(element.size.width));
    if (popover->heightTextField) popover->heightTextField->setText(shown(element.size.height));
}

void ElementRows::commitText(Element& element, ui::TextField& field, const std::function<void()>& show) {
    if (field.tag == PropertyRow::kTextTag) {
        auto self = element.shared_from_this();  // kept while the entries are made
        HistoryManager* history = element.history();
        if (history) history->logTextAction(self, field.text());
        element.text = field.text();
        // Runs between the two entries, once the element has its new text; it may be empty.
        if (show) show();
        if (history) history->logTextAction(self, element.text);
    }
    if (field.isFirstResponder()) field.resignFirstResponder();
}

int ElementRows::pageCount(const Element& element) {
    return element.mainViewController ? element.mainViewController->currentProjectPageCount() : 0;
}

float ElementRows::indexSliderValue(std::int32_t index, std::size_t n) {
    if (n == 0) return 0;
    // Each of n choices gets an equal band of 100: with 4, index 2 sits at 50.
    return static_cast<float>(index) * (100.0f / static_cast<float>(n));
}

std::int32_t ElementRows::indexForSliderValue(float value, std::size_t n) {
    // No choices would mean a division by zero, and NaN can't be cast; both give index 0.
    if (n == 0 || !std::isfinite(value)) return 0;
    const float band = value / (100.0f / static_cast<float>(n));
    if (band <= 0) return 0;
    // The slider stops at 99, so the band is below n; the clamp only keeps the cast in range.
    const float last = static_cast<float>(n - 1);
    // The cast drops the fraction: with 4 choices, 60 is band 2.4 and gives 2, and 100 would be
    // band 4 and is held to 3.
    return static_cast<std::int32_t>(band < last ? band : last);
}

}  // namespace wm
