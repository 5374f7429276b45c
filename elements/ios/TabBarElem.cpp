/*
 * Lays out a tab bar whose tabs divide the width evenly. pieces lends the base class references to
 * the members here, so whatever the tabbar functions create or clear lands in this object. resize
 * frames and colours the outline, places the items by index and finishes with the icons'
 * visibility.
 */
#include "elements/ios/TabBarElem.h"
#include "elements/CommaListPieces.h"

#include "canvas/ElementView.h"
#include "elements/ElementKit.h"
#include "elements/TextPieces.h"
#include "platform/views/Label.h"

namespace wm {

TabBarElem::TabBarElem() : ElementClassOf(Dividers::None) { size = {320, 50}; }

TabBarPieceRefs TabBarElem::pieces() {
    // The order must match the fields of TabBarPieceRefs: the lines and the area share one type,
    // so a swap would still compile.
    return {tabBarTopLine,      tabBarRightLine, tabBarBottomLine,   tabBarLeftLine, tabBarArea,
            tabBarSelectedArea, tabBarLabels,    tabBarDividerLines, tabBarIcons};
}

ui::Rect TabBarElem::selectedAreaFrame() const {
    const std::size_t n = itemCount(*this, tabBarLabels.size());
    const float tab = size.width / static_cast<float>(n);
    return {tl.x + 12 + static_cast<float>(shownItemIndex(activeTabIndex, n)) * tab, tl.y + 12,
            tab + br.x - tl.x, size.height + br.y - tl.y};
}

void TabBarElem::resize() {
    Element::resize();
    const float w = size.width;
    const float h = size.height;
    framePiece(tabBarArea, {tl.x + 12, tl.y + 12, w + br.x - tl.x, h + br.y - tl.y});
    framePiece(tabBarTopLine, {tl.x + 12, tl.y + 12, w + br.x - tl.x, 3});
    framePiece(tabBarRightLine, {w + 12 + tr.x, tr.y + 12, 3, h + br.y - tr.y});
    framePiece(tabBarBottomLine, {bl.x + 12, h + 9 + bl.y, w + br.x - bl.x, 3});
    framePiece(tabBarLeftLine, {tl.x + 12, tl.y + 12, 3, h + bl.y - tl.y});
    tabbar::colour(pieces(), *this);
    // Without labels the tab width below would divide by zero.
    if (!tabBarLabels.empty()) {
        framePiece(tabBarSelectedArea, selectedAreaFrame());
        const float tab = w / static_cast<float>(tabBarLabels.size());
        const auto items = commaListItems(text);
        for (std::size_t i = 0; i < tabBarLabels.size(); ++i) {
            framePiece(tabBarLabels[i], {tl.x + 12 + static_cast<float>(i) * tab, tl.y + 12 + h / 2,
                                         tab + br.x - tl.x, h / 2});
            if (tabBarLabels[i]) styleItemLabel(*tabBarLabels[i], *this, itemAt(items, i));
        }
        const float iconY = tabbar::iconY(*this);
        for (std::size_t i = 0; i < tabBarIcons.size(); ++i)
            framePiece(tabBarIcons[i],
                       {tl.x + 12 + static_cast<float>(i) * tab + tab / 2 - 10, iconY, 20, 20});
    }
    // rebuildItems does not look at isOn, so it is applied here to icons built since the last
    // switch.
    doOnOff();
}

}  // namespace wm
