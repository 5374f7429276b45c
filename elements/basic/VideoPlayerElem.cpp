/*
 * Draws a video player box from nine image pieces held by the element's view. constructView makes
 * the pieces without frames and ends in resize, which places and tints them from the element's
 * size, colours and corner terms, so any later change of size or colour goes through resize too.
 * startResizing strips the tint layers and endResizing puts back those whose colour is set.
 * destroyView hands back the same nine pieces.
 */
#include "elements/basic/VideoPlayerElem.h"

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "elements/TextPieces.h"
#include "platform/views/ImageView.h"

namespace wm {

VideoPlayerElem::VideoPlayerElem() { size = {200, 170}; }

void VideoPlayerElem::constructView() {
    beginConstructView(videoPlayerArea);
    if (!beginElementBuild(*this)) return;
    const ui::ImagePtr horizontal = ui::Image::named("horizontal.png");
    const ui::ImagePtr vertical = ui::Image::named("vertical.png");
    videoPlayerArea = std::make_shared<TintedUIImageView>(ui::Image::named("whitebackground.png"));
    videoPlayerTopLine = std::make_shared<TintedUIImageView>(horizontal);
    videoPlayerRightLine = std::make_shared<TintedUIImageView>(vertical);
    videoPlayerBottomLine = std::make_shared<TintedUIImageView>(horizontal);
    videoPlayerLeftLine = std::make_shared<TintedUIImageView>(vertical);
    videoPlayerDividerLine = std::make_shared<TintedUIImageView>(horizontal);
    videoPlayerArrow = std::make_shared<ui::ImageView>(ui::Image::named("obj_video_arrow.png"));
    videoPlayerVolume = std::make_shared<ui::ImageView>(ui::Image::named("obj_video_volume.png"));
    videoPlayerStream = std::make_shared<ui::ImageView>(ui::Image::named("obj_video_timeline.png"));
    // The area goes in first so that the lines and pictures added after it lie on top of it.
    for (const auto& piece : std::initializer_list<std::shared_ptr<ui::View>>{
             videoPlayerArea, videoPlayerTopLine, videoPlayerRightLine, videoPlayerBottomLine,
             videoPlayerLeftLine, videoPlayerDividerLine, videoPlayerArrow, videoPlayerVolume,
             videoPlayerStream})
        elementView->addSubview(piece);
    resize();
}

void VideoPlayerElem::destroyView() {
    // The nine pieces are made together, so a missing area stands for all of them being missing.
    if (!videoPlayerArea) return;
    takeAwayPiece(videoPlayerArea);
    takeAwayPiece(videoPlayerTopLine);
    takeAwayPiece(videoPlayerRightLine);
    takeAwayPiece(videoPlayerBottomLine);
    takeAwayPiece(videoPlayerLeftLine);
    takeAwayPiece(videoPlayerDividerLine);
    takeAwayPiece(videoPlayerArrow);
    takeAwayPiece(videoPlayerVolume);
    takeAwayPiece(videoPlayerStream);
}

// The bottom line and the divider take their width from the bottom-left snap; the timeline
// starts at x 77 whatever the snap, and a player narrower than 130 points gets an empty one.
void VideoPlayerElem::resize() {
    Element::resize();
    const float w = size.width, h = size.height;
    // With the corner terms at zero, a 200 x 170 player fills x 12 to 212 and y 12 to 182.
    framePiece(videoPlayerArea, {tl.x + 12, tl.y + 12, w + br.x - tl.x, h + br.y - tl.y});
    framePiece(videoPlayerTopLine, {tl.x + 12, tl.y + 12, w + tr.x - tl.x, 3});
    // Starts where the area ends, at x 212 for a width of 200, while the bottom line lies inside
    // the area, at y 179 to 182 for a height of 170.
    framePiece(videoPlayerRightLine, {w + tr.x + 12, tr.y + 12, 3, h + br.y - tl.y});
    framePiece(videoPlayerBottomLine, {bl.x + 12, h + bl.y + 9, w + br.x - bl.x, 3});
    // At height 170 the divider covers y 152 to 155, which leaves the strip down to the bottom
    // line at 179 for the 20-point pictures at y 158.
    framePiece(videoPlayerDividerLine, {bl.x + 12, h + bl.y - 18, w + br.x - bl.x, 3});
    framePiece(videoPlayerLeftLine, {tl.x + 12, tl.y + 12, 3, h + bl.y - tl.y});
    framePiece(videoPlayerArrow, {bl.x + 17, h + bl.y - 12, 20, 20});
    framePiece(videoPlayerVolume, {w + br.x - 13, h + br.y - 12, 20, 20});
    // The clamp keeps the width from going negative; a width of 200 gives a timeline of 70 points,
    // x 77 to 147.
    framePiece(videoPlayerStream, {77, h + bl.y - 8, std::max(0.0f, w - 130), 10});
    if (videoPlayerArea) videoPlayerArea->setOverlayColor(getColorFor(1));
    const auto border = getColorFor(2);
    for (const auto& line : lines())
        if (line) line->setOverlayColor(border);
}

void VideoPlayerElem::startResizing() {
    if (videoPlayerArea) videoPlayerArea->removeOverlayLayer();
    for (const auto& line : lines())
        if (line) line->removeOverlayLayer();
}

void VideoPlayerElem::endResizing() {
    if (videoPlayerArea && bgColor > 0) videoPlayerArea->addOverlayLayer();
    // A colour number below 1 means there is no border tint to put back, just as the area needs a
    // bgColor above 0.
    if (borderColor < 1) return;
    for (const auto& line : lines())
        if (line) line->addOverlayLayer();
}

void VideoPlayerElem::setupPopoverView(ElementPropertiesViewController& popover) {
    // The link is the only row of its own, because the player draws no text.
    popover.rowViews.push_back(ElementRows::linkRow(*this));
    ElementRows::offerColorAreas(popover, false, true, true);
}

}  // namespace wm
