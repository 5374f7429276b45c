/*
 * Draws a titled box with an arrow on one side and lets the user change title and side.
 * constructView makes the pieces, and resize places them, paints the colours and ends in
 * placeArrow, so sliderChanged only has to store the new side and call resize again.
 * activeTabIndex holds the side and may come in outside the four directions, so it is checked
 * before it picks a name or a picture.
 */
#include "elements/ios/iPadPopoverElem.h"

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PropertyRow.h"
#include "elements/BoxPieces.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "elements/TextPieces.h"
#include "model/ElementHost.h"
#include "model/HistoryManager.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/Slider.h"
#include "platform/views/TextField.h"

#include <cmath>
#include <numbers>

namespace wm {

namespace {

constexpr float kTitleFontSize = 16;
// The last index of both directionStrings and the sides table in placeArrow; a further side needs
// an entry in each.
constexpr std::int32_t kLastDirection = 3;

bool isDirection(std::int32_t index) { return index >= 0 && index <= kLastDirection; }

}  // namespace

iPadPopoverElem::iPadPopoverElem() {
    size = {200, 300};
    text = "Pop Over";
    activeTabIndex = 0;
}

void iPadPopoverElem::constructView() {
    beginConstructView(titleLabel);
    if (!beginElementBuild(*this)) return;
    const ui::ImagePtr horizontal = ui::Image::named("horizontal.png");
    const ui::ImagePtr vertical = ui::Image::named("vertical.png");
    iPadPopOverArea = std::make_shared<TintedUIImageView>(ui::Image::named("whitebackground.png"));
    iPadPopOverTopLine = std::make_shared<TintedUIImageView>(horizontal);
    iPadPopOverBottomLine = std::make_shared<TintedUIImageView>(horizontal);
    iPadPopOverDividerLine = std::make_shared<TintedUIImageView>(horizontal);
    iPadPopOverRightLine = std::make_shared<TintedUIImageView>(vertical);
    iPadPopOverLeftLine = std::make_shared<TintedUIImageView>(vertical);
    titleGreyAreaView = std::make_shared<ui::ImageView>(ui::Image::named("greybackground.png"));
    iPadPopOverArrow = std::make_shared<ui::ImageView>(ui::Image::named("obj_popup_arrow.png"));
    // The order matters: later views lie over earlier ones, so the grey bar covers the top of the
    // white area and the lines cover both. The title follows last, over the grey.
    for (const auto& piece : std::initializer_list<std::shared_ptr<ui::View>>{
             iPadPopOverArea, titleGreyAreaView, iPadPopOverTopLine, iPadPopOverRightLine,
             iPadPopOverBottomLine, iPadPopOverLeftLine, iPadPopOverDividerLine, iPadPopOverArrow})
        elementView->addSubview(piece);
    titleLabel = makeElementLabel(ui::TextAlignment::Center);
    titleLabel->setText(text);
    titleLabel->setFont(elementLabelFont(kTitleFontSize));
    elementView->addSubview(titleLabel);
    // No piece has a frame yet; this call sets the frames, the colours and the arrow.
    resize();
}

void iPadPopoverElem::destroyView() {
    if (!titleLabel) return;
    takeAwayPiece(titleLabel);
    takeAwayPiece(iPadPopOverArea);
    takeAwayPiece(iPadPopOverTopLine);
    takeAwayPiece(iPadPopOverRightLine);
    takeAwayPiece(iPadPopOverBottomLine);
    takeAwayPiece(iPadPopOverLeftLine);
    takeAwayPiece(iPadPopOverDividerLine);
    takeAwayPiece(titleGreyAreaView);
    takeAwayPiece(iPadPopOverArrow);
}

void iPadPopoverElem::resize() {
    Element::resize();
    const BoxFrames box = BoxPieces::framesFor(*this);
    const float wide = size.width + br.x - tl.x;
    framePiece(iPadPopOverArea, box.area);
    framePiece(titleGreyAreaView, {tl.x + 12, tl.y + 12, wide, 40});
    framePiece(iPadPopOverTopLine, box.topLine);
    framePiece(iPadPopOverRightLine, box.rightLine);
    framePiece(iPadPopOverBottomLine, box.bottomLine);
    framePiece(iPadPopOverLeftLine, box.leftLine);
    // 52 is the grey bar's top, 12, plus its height, 40, so the line starts where the grey ends.
    framePiece(iPadPopOverDividerLine, {tl.x + 12, tl.y + 52, wide, 3});
    // Runs from 22 to 40 within the bar's 12 to 52.
    framePiece(titleLabel, {tl.x + 12, tl.y + 22, wide, 18});
    if (titleLabel) {
        titleLabel->setText(text);
        titleLabel->setTextColor(getColorFor(0).value_or(ui::Color::black()));
    }
    // The area has no fallback colour as the title has: an empty value is passed on as it is.
    if (iPadPopOverArea) iPadPopOverArea->setOverlayColor(getColorFor(1));
    const auto border = getColorFor(2);
    for (const auto& line : lines())
        if (line) line->setOverlayColor(border);
    placeArrow();
}

void iPadPopoverElem::placeArrow() {
    if (!iPadPopOverArrow) return;
    ui::ImageView& arrow = *iPadPopOverArrow;
    // Cleared first, because index 0 sets no turn of its own and would otherwise keep that of the
    // side shown before.
    arrow.setTransform(ui::AffineTransform::identity());
    if (!isDirection(activeTabIndex)) return;
    const float w = size.width, h = size.height;
    const float pi = std::numbers::pi_v<float>;
    struct Side {
        const char* picture;
        float turn;
        ui::Rect frame;  // the rectangle the arrow covers once turned
    };
    // In the order of directionStrings. For the starting size of 200 by 300, with tl and tr at
    // zero, Up lies at x 97, y 2 and ends at y 15; Right lies at 212, 156; Down at 97, 309; Left
    // at 2, 156. The quarter turns swap the arrow's 31 by 13 to 13 by 31.
    const Side sides[] = {
        {"obj_popup_arrow.png", 0, {tl.x + tr.x + w / 2 - 3, tl.y + 2, 31, 13}},
        {"obj_popup_arrow_white.png", pi / 2, {tl.x + tr.x + w + 12, tl.y + h / 2 + 6, 13, 31}},
        {"obj_popup_arrow_white.png", pi, {tl.x + tr.x + w / 2 - 3, tl.y + h + 9, 31, 13}},
        {"obj_popup_arrow_white.png", 3 * pi / 2, {tl.x + tr.x + 2, tl.y + h / 2 + 6, 13, 31}},
    };
    const Side& side = sides[activeTabIndex];
    arrow.setImage(ui::Image::named(side.picture));
    if (side.turn != 0) arrow.setTransform(ui::AffineTransform::rotation(side.turn));
    // Must follow the turn, since the table holds the rectangle of the turned arrow.
    arrow.setFrame(side.frame);
}

// The grey bar and the arrow are plain image views without an overlay, so they are left out here
// and in endResizing.
void iPadPopoverElem::startResizing() {
    if (iPadPopOverArea) iPadPopOverArea->removeOverlayLayer();
    for (const auto& line : lines())
        if (line) line->removeOverlayLayer();
}

void iPadPopoverElem::endResizing() {
    // An overlay comes back only where a colour is chosen; an index of 0 or below leaves the
    // picture plain, and the lines follow the same rule.
    if (iPadPopOverArea && bgColor > 0) iPadPopOverArea->addOverlayLayer();
    if (borderColor < 1) return;
    for (const auto& line : lines())
        if (line) line->addOverlayLayer();
}

void iPadPopoverElem::setupPopoverView(ElementPropertiesViewController& popover) {
    popover.rowViews.push_back(
        PropertyRow::textRow(text, "", RowTextKind::Literal,
                             ElementRows::bind(*this, &iPadPopoverElem::textFieldDidEndEditing), "Title:"));
    // Has to come before the row is built, which uses the index both to look up a name and as the
    // slider's start.
    if (!isDirection(activeTabIndex)) activeTabIndex = 0;
    // The slider ends at 3.9 because sliderChanged cuts off the fraction: Left gets the stretch
    // from 3.0 to 3.9, where an end at 3 would leave it a single point.
    auto row = PropertyRow::valueSliderRow(
        "Direction:", 100, {105, 12, 50, 21}, directionStrings[activeTabIndex], 0, 3.9f,
        static_cast<float>(activeTabIndex), ElementRows::bind(*this, &iPadPopoverElem::sliderChanged));
    direction = row->valueLabel();
    popover.rowViews.push_back(row);
    popover.rowViews.push_back(ElementRows::linkRow(*this));
    ElementRows::offerColorAreas(popover, true, true, false);
}

// The callback writes the title straight to the label, so this method needs no resize().
void iPadPopoverElem::textFieldDidEndEditing(ui::TextField& field) {
    ElementRows::commitText(*this, field, [this] {
        if (titleLabel) titleLabel->setText(text);
    });
}

void iPadPopoverElem::sliderChanged(ui::Slider& slider) {
    // 2.7 gives 2 and 7 is capped to 3, while zero, negative, infinite and NaN values give 0. The
    // cap comes before the cast, as casting a float too large for the integer is undefined.
    const float value = slider.value();
    // Truncated; a value the slider should never hold still names a side.
    const std::int32_t i =
        std::isfinite(value) && value > 0
            ? static_cast<std::int32_t>(std::fmin(value, static_cast<float>(kLastDirection)))
            : 0;
    if (i != activeTabIndex) {
        // Before and after, so that undo brings the earlier side back.
        auto self = shared_from_this();
        HistoryManager* undo = history();
        // Without a history the side still changes, only unlogged.
        if (undo) undo->logActiveIndexAction(self, activeTabIndex);
        activeTabIndex = i;
        if (undo) undo->logActiveIndexAction(self, activeTabIndex);
    }
    // The label is held weakly, so once the popover has let go of it this step is skipped.
    if (auto label = direction.lock())
        label->setText(isDirection(activeTabIndex) ? directionStrings[activeTabIndex] : std::string());
    resize();
}

void iPadPopoverElem::copyExtraFieldsTo(Element& copy) const {
    // copiedFields() names only text and colours, so the side has to be carried over here.
    copy.isOn = isOn;
    copy.activeTabIndex = activeTabIndex;
}

}  // namespace wm
