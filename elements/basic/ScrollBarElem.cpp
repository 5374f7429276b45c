/*
 * Draws a scroll bar as a white track with a thumb on it, each made of an area and four lines. The
 * thumb does not move: it covers the first 30 % of the track. constructView makes the pieces and
 * calls resize, which frames the track itself and leaves the thumb to layoutThumb. isRotated only
 * selects the thumb's direction, while doRotate only swaps the sides, so a turn needs both, as in
 * switchChanged.
 */
#include "elements/basic/ScrollBarElem.h"

#include <utility>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "elements/BoxPieces.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "elements/TextPieces.h"
#include "model/ElementHost.h"
#include "model/HistoryManager.h"
#include "platform/views/ImageView.h"
#include "platform/views/Switch.h"

namespace wm {

namespace {

std::shared_ptr<TintedUIImageView> tinted(const ui::ImagePtr& picture) {
    return std::make_shared<TintedUIImageView>(picture);
}

// 30 % of a side, worked out in double and kept in single precision.
float thirtyPercent(float side) { return static_cast<float>(0.3 * static_cast<double>(side)); }

}  // namespace

ScrollBarElem::ScrollBarElem() { size = {100, 26}; }

void ScrollBarElem::constructView() {
    beginConstructView(scrollBarOuterArea);
    if (!beginElementBuild(*this)) return;
    const ui::ImagePtr horizontal = ui::Image::named("horizontal.png");
    const ui::ImagePtr vertical = ui::Image::named("vertical.png");
    // The track is a plain image view and takes no tint. The element's background colour goes to
    // the thumb instead.
    scrollBarOuterArea = std::make_shared<ui::ImageView>(ui::Image::named("whitebackground.png"));
    scrollBarTopOuterLine = tinted(horizontal);
    scrollBarRightOuterLine = tinted(vertical);
    scrollBarBottomOuterLine = tinted(horizontal);
    scrollBarLeftOuterLine = tinted(vertical);
    scrollBarInnerArea = tinted(ui::Image::named("grey_ccc.png"));
    scrollBarTopInnerLine = tinted(horizontal);
    scrollBarRightInnerLine = tinted(vertical);
    scrollBarBottomInnerLine = tinted(horizontal);
    scrollBarLeftInnerLine = tinted(vertical);
    // The order here sets the stacking: the thumb's area must come after the track's pieces to lie
    // above them, and its own lines after that.
    const std::shared_ptr<ui::View> backToFront[] = {
        scrollBarOuterArea,       scrollBarTopOuterLine, scrollBarRightOuterLine, scrollBarBottomOuterLine,
        scrollBarLeftOuterLine,   scrollBarInnerArea,    scrollBarTopInnerLine,   scrollBarRightInnerLine,
        scrollBarBottomInnerLine, scrollBarLeftInnerLine};
    for (const auto& piece : backToFront) elementView->addSubview(piece);
    resize();
}

void ScrollBarElem::destroyView() {
    // The outer area stands for the whole set, since constructView makes all ten pieces together.
    if (!scrollBarOuterArea) return;
    takeAwayPiece(scrollBarOuterArea);
    takeAwayPiece(scrollBarTopOuterLine);
    takeAwayPiece(scrollBarRightOuterLine);
    takeAwayPiece(scrollBarBottomOuterLine);
    takeAwayPiece(scrollBarLeftOuterLine);
    takeAwayPiece(scrollBarInnerArea);
    takeAwayPiece(scrollBarTopInnerLine);
    takeAwayPiece(scrollBarRightInnerLine);
    takeAwayPiece(scrollBarBottomInnerLine);
    takeAwayPiece(scrollBarLeftInnerLine);
}

// The pointers are null until the view is built, so callers test each one. The thumb's area is
// left out because it takes the background colour, while the lines take the border colour.
std::array<TintedUIImageView*, 8> ScrollBarElem::lines() const {
    return {scrollBarTopOuterLine.get(),   scrollBarBottomOuterLine.get(), scrollBarLeftOuterLine.get(),
            scrollBarRightOuterLine.get(), scrollBarTopInnerLine.get(),    scrollBarBottomInnerLine.get(),
            scrollBarLeftInnerLine.get(),  scrollBarRightInnerLine.get()};
}

void ScrollBarElem::resize() {
    Element::resize();
    const BoxFrames track = BoxPieces::framesFor(*this);
    framePiece(scrollBarOuterArea, track.area);
    framePiece(scrollBarTopOuterLine, track.topLine);
    framePiece(scrollBarRightOuterLine, track.rightLine);
    framePiece(scrollBarBottomOuterLine, track.bottomLine);
    framePiece(scrollBarLeftOuterLine, track.leftLine);
    layoutThumb();
    if (scrollBarInnerArea) scrollBarInnerArea->setOverlayColor(getColorFor(1));
    const auto border = getColorFor(2);
    for (TintedUIImageView* line : lines())
        if (line) line->setOverlayColor(border);
}

// Inset 5 points from the track's top-left corner, over the first 30 % of its length.
void ScrollBarElem::layoutThumb() {
    const float w = size.width, h = size.height;
    if (isRotated) {
        // When vertical, the length is the height. A bar of 26 by 100 gives a = 30 and, with zero
        // offsets, a thumb area at 17, 17 that is 16 wide and 30 high. Its bottom line lies at y
        // 44 and, being 3 thick, ends at 47 with the area.
        const float a = thirtyPercent(h);
        framePiece(scrollBarInnerArea, {tl.x + 17, tl.y + 17, w - 10 + br.x - tl.x, a + br.y - tl.y});
        framePiece(scrollBarTopInnerLine, {tl.x + 17, tl.y + 17, w - 7 + tr.x - tl.x, 3});
        framePiece(scrollBarRightInnerLine, {tr.x + w + 8, tr.y + 17, 3, a + br.y - tl.y});
        framePiece(scrollBarBottomInnerLine, {bl.x + 17, a + 14 + bl.y, w - 7 + br.x - tl.x, 3});
        framePiece(scrollBarLeftInnerLine, {tl.x + 17, tl.y + 17, 3, a + bl.y - tl.y});
        return;
    }
    // When horizontal, the width sets the length. At 100 by 26 with zero offsets the thumb area is
    // 30 wide and 16 high, so it ends at x 47 and y 33. The bottom line lies at y 30 and ends at
    // 33 too, and the right line covers x 45 to 48.
    const float a = thirtyPercent(w);
    framePiece(scrollBarInnerArea, {tl.x + 17, tl.y + 17, a + br.x - tl.x, h - 10 + br.y - tl.y});
    framePiece(scrollBarTopInnerLine, {tl.x + 17, tl.y + 17, a + tr.x - tl.x, 3});
    framePiece(scrollBarRightInnerLine, {tr.x + a + 15, tr.y + 17, 3, h - 10 + br.y - tl.y});
    framePiece(scrollBarBottomInnerLine, {bl.x + 17, h + 4 + bl.y, a + br.x - tl.x, 3});
    framePiece(scrollBarLeftInnerLine, {tl.x + 17, tl.y + 17, 3, h - 10 + bl.y - tl.y});
}

void ScrollBarElem::startResizing() {
    // The overlays come off for the length of the drag, and endResizing puts back those that have
    // a colour.
    if (scrollBarInnerArea) scrollBarInnerArea->removeOverlayLayer();
    for (TintedUIImageView* line : lines())
        if (line) line->removeOverlayLayer();
}

void ScrollBarElem::endResizing() {
    // The thumb is handled before the early return below, so it gets its overlay back even when
    // there is no border colour.
    if (scrollBarInnerArea && bgColor > 0) scrollBarInnerArea->addOverlayLayer();
    if (borderColor <= 0) return;
    for (TintedUIImageView* line : lines())
        if (line) line->addOverlayLayer();
}

// A bar of 100 by 26 becomes 26 by 100, and a second call restores it. isRotated is left to the
// caller.
void ScrollBarElem::doRotate() { std::swap(size.width, size.height); }

void ScrollBarElem::setupPopoverView(ElementPropertiesViewController& popover) {
    popover.rowViews.push_back(
        ElementRows::switchRow(*this, "Vertical:", 110, isRotated, &ScrollBarElem::switchChanged));
    popover.rowViews.push_back(ElementRows::linkRow(*this));
    // The bar has no text, so the text colour is not offered, only the two that resize uses for
    // the thumb and the lines.
    ElementRows::offerColorAreas(popover, false, true, true);
}

void ScrollBarElem::switchChanged(ui::Switch& control) {
    auto self = shared_from_this();  // kept while the entry is made
    isRotated = control.isOn();
    // The entry is given the new state and is made before the sides are swapped. Without a history
    // the turn still happens, just unlogged.
    if (HistoryManager* undo = history()) undo->logRotateAction(self, isRotated);
    doRotate();
    // The size fields would otherwise go on showing the sides before the turn.
    ElementRows::showSizeInPopover(*this);
    // Layout comes last because layoutThumb needs both the new flag and the swapped sides.
    resize();
}

// Only the flag is handed over. Calling doRotate here as well would swap the copy's sides.
void ScrollBarElem::copyExtraFieldsTo(Element& copy) const { copy.isRotated = isRotated; }

}  // namespace wm
