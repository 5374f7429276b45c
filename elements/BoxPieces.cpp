/*
 * Makes, places, tints and removes the five pictures that draw a box. Frames and colours are
 * worked out from the element on each call, so layout and colour can be run again whenever it
 * changes. build must come first, and the pieces show only once the two add calls have put them in
 * a view.
 */
#include "elements/BoxPieces.h"

#include "model/Element.h"
#include "platform/graphics/Image.h"
#include "platform/views/View.h"

namespace wm {

namespace {

std::shared_ptr<TintedUIImageView> makePiece(const ui::ImagePtr& picture) {
    return std::make_shared<TintedUIImageView>(picture);
}

void setFrame(const std::shared_ptr<TintedUIImageView>& piece, ui::Rect frame) {
    if (piece) piece->setFrame(frame);
}

void setOverlay(const std::shared_ptr<TintedUIImageView>& piece, std::optional<ui::Color> colour) {
    if (piece) piece->setOverlayColor(colour);
}

// Takes the pointer by reference so that the member itself ends up null, which built() and the
// null checks here rely on.
void takeAway(std::shared_ptr<TintedUIImageView>& piece) {
    if (piece) piece->removeFromSuperview();
    piece.reset();
}

}  // namespace

// With a size of 100 by 50 and all corner adjustments 0, the area is {12, 12, 100, 50}. The right
// line starts at x 112, where the area ends, while the bottom line starts at y 59 and ends at 62,
// level with the area's bottom edge.
BoxFrames BoxPieces::framesFor(const Element& e) {
    const float w = e.size.width;
    const float h = e.size.height;
    const ui::Point tl = e.tl, tr = e.tr, br = e.br, bl = e.bl;
    BoxFrames f;
    f.area = {tl.x + 12, tl.y + 12, w + br.x - tl.x, h + br.y - tl.y};
    f.topLine = {tl.x + 12, tl.y + 12, w + tr.x - tl.x, 3};
    f.rightLine = {w + 12 + tr.x, tr.y + 12, 3, h + br.y - tl.y};
    f.bottomLine = {bl.x + 12, h + 9 + bl.y, w + br.x - tl.x, 3};
    f.leftLine = {tl.x + 12, tl.y + 12, 3, h + bl.y - tl.y};
    return f;
}

void BoxPieces::build(const std::string& areaPicture) {
    // Pieces of an earlier build would otherwise stay in their superview with no pointer here left
    // to remove them.
    destroy();
    // Loaded once per build; a missing picture leaves its piece empty.
    const ui::ImagePtr horizontal = ui::Image::named("horizontal.png");
    const ui::ImagePtr vertical = ui::Image::named("vertical.png");
    area = makePiece(ui::Image::named(areaPicture));
    topLine = makePiece(horizontal);
    rightLine = makePiece(vertical);
    bottomLine = makePiece(horizontal);
    leftLine = makePiece(vertical);
}

void BoxPieces::addAreaTo(ui::View& view) const {
    if (area) view.addSubview(area);
}

void BoxPieces::addLinesTo(ui::View& view) const {
    for (const auto& line : {topLine, rightLine, bottomLine, leftLine})
        if (line) view.addSubview(line);
}

void BoxPieces::layout(const Element& element) const {
    const BoxFrames f = framesFor(element);
    setFrame(area, f.area);
    setFrame(topLine, f.topLine);
    setFrame(rightLine, f.rightLine);
    setFrame(bottomLine, f.bottomLine);
    setFrame(leftLine, f.leftLine);
}

void BoxPieces::colour(const Element& element) const {
    setOverlay(area, element.getColorFor(1));
    const auto border = element.getColorFor(2);
    for (const auto& line : {topLine, rightLine, bottomLine, leftLine}) setOverlay(line, border);
}

void BoxPieces::forEachLine(void (*fn)(TintedUIImageView&)) const {
    for (const auto& line : {topLine, rightLine, bottomLine, leftLine})
        if (line) fn(*line);
}

// The overlay layers are detached but kept, so endResizing can put them back with their colour. A
// colour call in between updates a kept layer without showing it.
void BoxPieces::startResizing() const {
    if (area) area->removeOverlayLayer();
    forEachLine([](TintedUIImageView& v) { v.removeOverlayLayer(); });
}

void BoxPieces::endResizing(const Element& element) const {
    if (area && element.bgColor > 0) area->addOverlayLayer();
    if (element.borderColor > 0) forEachLine([](TintedUIImageView& v) { v.addOverlayLayer(); });
}

void BoxPieces::destroy() {
    takeAway(area);
    takeAway(topLine);
    takeAway(rightLine);
    takeAway(bottomLine);
    takeAway(leftLine);
}

}  // namespace wm
