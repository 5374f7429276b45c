/*
 * Provides a plain coloured area that carries a page number as its link. constructView picks the
 * colour from the current mode, resize keeps the area on the content rectangle, and the popover's
 * slider writes linkPage through linkSliderChanged.
 */
#include "elements/basic/PageLinkAreaElem.h"

#include <cmath>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PropertyRow.h"
#include "elements/BoxPieces.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "elements/TextPieces.h"
#include "model/ElementHost.h"
#include "model/HistoryManager.h"
#include "model/StateManager.h"
#include "platform/base/Format.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/Slider.h"

namespace wm {
namespace {

// An element without a main view controller counts as not presenting and so gets the editing
// colour.
bool presenting(const Element& e) {
    return e.mainViewController && e.mainViewController->mode() == AppViewState::Presentation;
}

}  // namespace

PageLinkAreaElem::PageLinkAreaElem() { size = {100, 100}; }

std::shared_ptr<ui::View> PageLinkAreaElem::pageLinkArea() const { return pageLinkArea_; }

void PageLinkAreaElem::constructView() {
    beginConstructView(pageLinkArea_);
    if (!beginElementBuild(*this)) return;
    pageLinkArea_ = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 100, 100});
    // The colour is chosen only here and resize leaves it alone, so a change of mode shows only
    // after the view is built again.
    pageLinkArea_->setBackgroundColor(presenting(*this) ? ui::Color::clear() : editingColor());
    elementView->addSubview(pageLinkArea_);
    resize();
}

void PageLinkAreaElem::destroyView() { takeAwayPiece(pageLinkArea_); }

void PageLinkAreaElem::resize() {
    Element::resize();
    framePiece(pageLinkArea_, BoxPieces::contentRect(*this));
}

void PageLinkAreaElem::setupPopoverView(ElementPropertiesViewController& popover) {
    auto row = PropertyRow::linkRow(
        linkPage, ElementRows::pageCount(*this), [weak = weak_from_this()](ui::Slider& s) {
            if (auto self = std::static_pointer_cast<PageLinkAreaElem>(weak.lock()))
                self->linkSliderChanged(s);
        });
    linkTextField = row->valueLabel();
    if (auto label = row->valueLabel()) label->setText(ui::stringWithFormat("%d", linkPage));
    popover.rowViews.push_back(row);
}

void PageLinkAreaElem::linkSliderChanged(ui::Slider& slider) {
    const float value = slider.value();
    // The checks come before the cast because converting a float outside the range of int is
    // undefined. A value of 3.9 gives page 3, while NaN, negative values and 1000000 or more give
    // 0, which means no link.
    linkPage = std::isfinite(value) && value >= 0 && value < 1e6f ? static_cast<int>(value) : 0;
    if (auto label = linkTextField.lock()) label->setText(ui::stringWithFormat("%d", linkPage));
}

}  // namespace wm
