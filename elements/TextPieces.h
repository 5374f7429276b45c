#pragma once
// The text view piece of the text elements: read-only, taking no touches, showing the element's
// text in a given face. Also the take-down, framing and overlays every piece shares.

#include <memory>
#include <vector>

#include "elements/PieceViews.h"
#include "platform/base/Color.h"
#include "platform/graphics/Font.h"
#include "platform/views/View.h"

namespace wm {

class Element;

// Not editable, no touches, not exclusive, on the given background.
std::shared_ptr<ui::TextView> makeElementTextView(ui::Color background);
// Face and text from the fields as they are now; the text colour only where the class shows one.
void styleElementTextView(ui::TextView& view, const Element& element, const ui::Font& face);
void colourElementTextView(ui::TextView& view, const Element& element);
ui::Font stickyNoteFont(float fontSize);

// Out of its superview and dropped; nothing when the piece is absent.
template <typename V>
void takeAwayPiece(std::shared_ptr<V>& piece) {
    if (piece) piece->removeFromSuperview();
    piece.reset();
}

// Every piece out of its superview, the row emptied.
template <typename V>
void takeAwayPieces(std::vector<std::shared_ptr<V>>& pieces) {
    for (const auto& piece : pieces)
        if (piece) piece->removeFromSuperview();
    pieces.clear();
}

// A row of tinted pieces without and with their colour overlays, around a live resize.
template <typename V>
void removeOverlays(const std::vector<std::shared_ptr<V>>& pieces) {
    for (const auto& piece : pieces)
        if (piece) piece->removeOverlayLayer();
}
template <typename V>
void addOverlays(const std::vector<std::shared_ptr<V>>& pieces) {
    for (const auto& piece : pieces)
        if (piece) piece->addOverlayLayer();
}

// Set only on a piece that exists.
template <typename V>
void framePiece(const std::shared_ptr<V>& piece, ui::Rect frame) {
    if (piece) piece->setFrame(frame);
}

}  // namespace wm
