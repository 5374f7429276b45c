/*
 * Lays out tabs of a fixed width around the middle of a bar. pieces() hands this class's own
 * members to the shared tab bar code, while resize places them. The x positions of tabs, dividers,
 * icons and the selected area start from firstTabX, which counts the labels, so the labels must
 * exist before the layout runs.
 */
#include "elements/ios/iPadTabBarElem.h"
#include "elements/CommaListPieces.h"

#include "canvas/ElementView.h"
#include "elements/BoxPieces.h"
#include "elements/ElementKit.h"
#include "elements/TextPieces.h"
#include "platform/views/Label.h"

namespace wm {

namespace {
// Keep equal to the 75u in firstTabX, or the row is no longer centred.
constexpr float kTabWidth = 75;
}

iPadTabBarElem::iPadTabBarElem() : ElementClassOf(Dividers::BetweenTabs) { size = {768, 50}; }

TabBarPieceRefs iPadTabBarElem::pieces() {
    // Filled by position: the four outline lines share one type, so a swap would compile
    // unnoticed.
    return {iPadTabBarTopLine,  iPadTabBarRightLine,    iPadTabBarBottomLine,
            iPadTabBarLeftLine, iPadTabBarArea,         iPadTabBarSelectedArea,
            iPadTabBarLabels,   iPadTabBarDividerLines, iPadTabBarIcons};
}

// The tabs keep their width whatever the bar's: many of them spill past both ends.
float iPadTabBarElem::firstTabX() const {
    // Four labels take 300 points; on a bar 768 wide tab 0 then starts at 384 + 12 - 150 = 246.
    // Twelve labels take 900 and start at -54.
    const auto tabsWidth = static_cast<float>(75u * iPadTabBarLabels.size());
    return size.width / 2 + 12 - tabsWidth / 2;
}

ui::Rect iPadTabBarElem::selectedAreaFrame() const {
    const auto shown = shownItemIndex(activeTabIndex, itemCount(*this, iPadTabBarLabels.size()));
    return {firstTabX() + tl.x + kTabWidth * static_cast<float>(shown), tl.y + 12, kTabWidth + br.x - tl.x,
            size.height + br.y - tl.y};
}

void iPadTabBarElem::resize() {
    Element::resize();
    const float h = size.height;
    BoxFrames frames = BoxPieces::framesFor(*this);
    // The right line alone takes its height from tr, so the shared frame is changed before use.
    frames.rightLine.size.height = h + br.y - tr.y;
    framePiece(iPadTabBarArea, frames.area);
    framePiece(iPadTabBarSelectedArea, selectedAreaFrame());
    framePiece(iPadTabBarTopLine, frames.topLine);
    framePiece(iPadTabBarRightLine, frames.rightLine);
    framePiece(iPadTabBarBottomLine, frames.bottomLine);
    framePiece(iPadTabBarLeftLine, frames.leftLine);
    tabbar::colour(pieces(), *this);
    const float x0 = firstTabX();
    const auto items = commaListItems(text);
    for (std::size_t i = 0; i < iPadTabBarLabels.size(); ++i) {
        const float tabX = x0 + kTabWidth * static_cast<float>(i);
        // On a bar 50 high the title starts at 37 and is 25 high.
        framePiece(iPadTabBarLabels[i], {tabX + 2 + tl.x, tl.y + 12 + h / 2, kTabWidth + br.x - tl.x, h / 2});
        if (iPadTabBarLabels[i]) styleItemLabel(*iPadTabBarLabels[i], *this, itemAt(items, i));
    }
    const auto border = getColorFor(2);
    // The last divider has no tab of its own: with four tabs, j = 4 puts it at the right edge of
    // the fourth.
    for (std::size_t j = 0; j < iPadTabBarDividerLines.size(); ++j) {
        const auto& divider = iPadTabBarDividerLines[j];
        if (!divider) continue;
        divider->setFrame({x0 + kTabWidth * static_cast<float>(j) + tl.x, tl.y + 12, 3, h + br.y - tl.y});
        divider->setOverlayColor(border);
    }
    const float iconY = tabbar::iconY(*this);
    for (std::size_t i = 0; i < iPadTabBarIcons.size(); ++i)
        framePiece(iPadTabBarIcons[i], {x0 + kTabWidth * static_cast<float>(i) + 29 + tl.x, iconY, 20, 20});
    doOnOff();
}

}  // namespace wm
