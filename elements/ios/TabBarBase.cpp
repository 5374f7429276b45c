/*
 * Runs the part of a tab bar that does not depend on where its tabs stand, by passing the bar's
 * pieces to the tabbar functions. A derived bar supplies the pieces, the selected tab's frame and
 * its own layout.
 */
#include "elements/ios/TabBarBase.h"

#include "canvas/ElementView.h"
#include "canvas/TintedUIImageView.h"
#include "elements/ElementKit.h"
#include "elements/TextPieces.h"
#include "platform/views/ImageView.h"
#include "platform/views/Slider.h"
#include "platform/views/Switch.h"

namespace wm {

TabBarBase::TabBarBase(Dividers dividers) : dividers_(dividers) {
    fontSize = 12;
    text = "Home,Blog,About";
    isOn = true;
}

void TabBarBase::constructView() {
    beginConstructView(pieces().area);
    if (!beginElementBuild(*this)) return;
    tabbar::build(pieces(), *elementView);
    createLabelsAndDividers();
    resize();
}

void TabBarBase::destroyView() { tabbar::destroy(pieces()); }

// The rebuild sets no frames, so a layout has to follow before the new items stand in their
// places.
void TabBarBase::createLabelsAndDividers() {
    tabbar::rebuildItems(pieces(), *this, dividers_ == Dividers::BetweenTabs);
    resize();
}

void TabBarBase::startResizing() { tabbar::startResizing(pieces()); }
void TabBarBase::endResizing() { tabbar::endResizing(pieces(), *this); }
void TabBarBase::doOnOff() { tabbar::showIcons(pieces(), isOn); }

void TabBarBase::setupPopoverView(ElementPropertiesViewController& popover) {
    addBarRows(*this, popover, pieces().labels,
               {.switchCaption = "Show Icons:",
                .switchX = 170,
                .switchChange = ElementRows::bind(*this, &TabBarBase::switchChanged)});
}

void TabBarBase::sliderChanged(ui::Slider& slider) {
    // A new selection changes no tab's width, so moving the white area is enough and the full
    // layout is skipped.
    if (chooseItem(*this, slider.value(), pieces().labels.size(), pieces().labels, activeTab))
        framePiece(pieces().selectedArea, selectedAreaFrame());
}

void TabBarBase::switchChanged(ui::Switch& control) {
    // This stores and logs the flag but touches no view; the layout that follows brings the icons
    // up to date.
    switchIcons(*this, control.isOn());
    resize();
}

void TabBarBase::copyExtraFieldsTo(Element& copy) const { tabbar::copyItems(*this, copy); }

}  // namespace wm
