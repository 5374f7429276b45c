#pragma once
// The standard popover rows of an element, bound to it: the Text row, the Font Size row and the
// closing Link To Page row, with the handlers that commit their edits (and log them for undo).
// Callbacks hold the element weakly: an edit that ends after the element went does nothing.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "canvas/PropertyRow.h"
#include "elements/PieceViews.h"

namespace wm {

class Element;
class ElementPropertiesViewController;

class ElementRows {
  public:
    static std::shared_ptr<PropertyRow> textRow(Element& element, const std::string& placeholder,
                                                RowTextKind kind = RowTextKind::Plain,
                                                const std::string& caption = "Text:");
    // "Text:" over several lines. Typing shows in the element's piece at once; the end of editing
    // commits the text, logged before and after.
    static std::shared_ptr<PropertyRow> textViewRow(Element& element,
                                                    const std::shared_ptr<ui::TextView>& piece);
    // The font field is handed back in fontTextField (a link; the row owns the field).
    static std::shared_ptr<PropertyRow> fontSizeRow(Element& element,
                                                    std::weak_ptr<ui::TextField>& fontTextField,
                                                    float pxLabelX = 145);
    // A switch showing on; its changes go to the element's handler, and to nothing once the
    // element went.
    template <class E>
    static std::shared_ptr<PropertyRow> switchRow(E& element, const std::string& caption, float switchX,
                                                  bool on, void (E::*handler)(ui::Switch&)) {
        const std::weak_ptr<Element> weak = element.weak_from_this();
        return PropertyRow::switchRow(caption, 100, switchX, on, [weak, handler](ui::Switch& s) {
            if (auto e = weak.lock()) (static_cast<E&>(*e).*handler)(s);
        });
    }
    // Also points the element's linkTextField at the row's value label.
    static std::shared_ptr<PropertyRow> linkRow(Element& element);

    // Tag 99: the text, logged before and after. Tag 100: the font size as typed (its leading
    // decimal, else 0), logged before and after. The field resigns either way.
    static void textFieldDidEndEditing(Element& element, ui::TextField& field);
    static void textViewShouldEndEditing(Element& element, ui::TextView& view);
    // Half the slider's value; no undo entry.
    static void fontSliderChanged(Element& element, ui::Slider& slider, ui::TextField* fontField);
    // The slider's value truncated; no undo entry.
    static void linkSliderChanged(Element& element, ui::Slider& slider);

    // The colour areas the class offers, the first of them chosen.
    static void offerColorAreas(ElementPropertiesViewController& popover, bool text, bool background,
                                bool border);

    // A box control's rows: Text (with the placeholder) and Font Size unless fontTextField is
    // null, then Link To Page; then its colour areas.
    static void addBoxRows(Element& element, ElementPropertiesViewController& popover,
                           const std::string& placeholder, std::weak_ptr<ui::TextField>* fontTextField,
                           bool textArea);

    // The popover's width and height fields show the element's size again, rounded.
    static void showSizeInPopover(const Element& element);

    // Pages of the project being edited (0 without one).
    static int pageCount(const Element& element);

    // The index row's slider cuts 0..99 into n equal bands, one per item. Without items the
    // slider rests at 0 and chooses item 0; a value that is no number chooses it too.
    static float indexSliderValue(std::int32_t index, std::size_t n);
    static std::int32_t indexForSliderValue(float value, std::size_t n);
    // Tag 99: the text, logged before and after, shown by show (which may be empty); other tags
    // only resign. The field resigns either way.
    static void commitText(Element& element, ui::TextField& field, const std::function<void()>& show);
    // A row handler of the element's own class that holds the element weakly.
    template <class E, class C>
    static std::function<void(C&)> bind(E& element, void (E::*handler)(C&)) {
        return [weak = element.weak_from_this(), handler](C& control) {
            if (auto e = weak.lock()) (static_cast<E&>(*e).*handler)(control);
        };
    }
};

}  // namespace wm
