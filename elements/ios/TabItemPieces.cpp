/*
 * Creates, replaces, colours and removes the views of a tab bar through references to the owning
 * bar's members. build makes the fixed frame, while rebuildItems makes the labels, dividers and
 * icons, which can be replaced without touching that frame. No function here positions a view: the
 * bars do so in their layout. The icons switch and the copying of tab state are handled here too.
 */
#include "elements/ios/TabItemPieces.h"

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/TintedUIImageView.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "elements/TextPieces.h"
#include "model/Element.h"
#include "model/ElementHost.h"
#include "model/HistoryManager.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"

#include <algorithm>

namespace wm {

namespace tabbar {

// The assignments reach the bar although p is const: its members are references, and const does
// not extend to what they refer to.
void build(const TabBarPieceRefs& p, ui::View& into) {
    const ui::ImagePtr horizontal = ui::Image::named("horizontal.png");
    const ui::ImagePtr vertical = ui::Image::named("vertical.png");
    p.area = std::make_shared<TintedUIImageView>(ui::Image::named("greybackground.png"));
    p.selectedArea = std::make_shared<ui::ImageView>(ui::Image::named("whitebackground.png"));
    p.topLine = std::make_shared<TintedUIImageView>(horizontal);
    p.rightLine = std::make_shared<TintedUIImageView>(vertical);
    p.bottomLine = std::make_shared<TintedUIImageView>(horizontal);
    p.leftLine = std::make_shared<TintedUIImageView>(vertical);
    // Subviews stack in the order they are added, so the selected area covers the grey one and the
    // outline stays visible over both.
    into.addSubview(p.area);
    into.addSubview(p.selectedArea);
    into.addSubview(p.topLine);
    into.addSubview(p.rightLine);
    into.addSubview(p.bottomLine);
    into.addSubview(p.leftLine);
}

void destroy(const TabBarPieceRefs& p) {
    if (!p.area) return;
    takeAwayPiece(p.area);
    takeAwayPiece(p.selectedArea);
    takeAwayPiece(p.topLine);
    takeAwayPiece(p.rightLine);
    takeAwayPiece(p.bottomLine);
    takeAwayPiece(p.leftLine);
    takeAwayPieces(p.labels);
    takeAwayPieces(p.dividers);
    takeAwayPieces(p.icons);
}

// A copy builds its items before it has an element view's other pieces: they go to the front.
void rebuildItems(const TabBarPieceRefs& p, const Element& element, bool withDividers) {
    // The old items go first; otherwise the lists would hold both sets and the indices would no
    // longer match the text.
    takeAwayPieces(p.labels);
    takeAwayPieces(p.dividers);
    takeAwayPieces(p.icons);
    // May be null: the pieces are then kept in the lists without being added to a view.
    ui::View* view = element.elementView.get();
    const ui::ImagePtr iconPicture = ui::Image::named("obj_icon.png");
    const ui::ImagePtr vertical = withDividers ? ui::Image::named("vertical.png") : nullptr;
    auto addDivider = [&] {
        auto divider = std::make_shared<TintedUIImageView>(vertical);
        p.dividers.push_back(divider);
        if (view) view->addSubview(divider);
    };
    for (const std::string& item : commaListItems(element.text)) {
        auto label = makeItemLabel(element, item);
        if (view) view->addSubview(label);
        p.labels.push_back(label);
        if (withDividers) addDivider();
        auto icon = std::make_shared<ui::ImageView>(iconPicture);
        p.icons.push_back(icon);
        if (view) view->addSubview(icon);
    }
    // Dividers number one more than the items: "Home,Blog,About" gives three labels, three icons
    // and four dividers.
    if (withDividers) addDivider();
}

// Covers the frame only; item dividers are not touched here.
void colour(const TabBarPieceRefs& p, const Element& element) {
    if (p.area) p.area->setOverlayColor(element.getColorFor(1));
    const auto border = element.getColorFor(2);
    for (const auto& line : {p.topLine, p.bottomLine, p.leftLine, p.rightLine})
        if (line) line->setOverlayColor(border);
}

void startResizing(const TabBarPieceRefs& p) {
    for (const auto& piece : {p.area, p.topLine, p.bottomLine, p.leftLine, p.rightLine})
        if (piece) piece->removeOverlayLayer();
    removeOverlays(p.dividers);
}

void endResizing(const TabBarPieceRefs& p, const Element& element) {
    if (p.area && element.bgColor > 0) p.area->addOverlayLayer();
    // Without a border colour neither the outline nor the dividers get an overlay back.
    if (element.borderColor <= 0) return;
    for (const auto& line : {p.topLine, p.bottomLine, p.leftLine, p.rightLine})
        if (line) line->addOverlayLayer();
    addOverlays(p.dividers);
}

void showIcons(const TabBarPieceRefs& p, bool shown) {
    for (const auto& icon : p.icons)
        if (icon) icon->setHidden(!shown);
}

// Half the height minus 9 puts a 20-point icon one point above the title: at height 50 it spans 16
// to 36 and the title starts at 37. The floor of 15 is the inset of 12 plus the 3-point top line;
// at height 40 it replaces 11.
float iconY(const Element& element) { return std::max(15.0f, element.tl.y + element.size.height / 2 - 9); }

void copyItems(const Element& from, Element& copy) {
    // The flag and the index are set before the items are built, because a tab bar's rebuild ends
    // in a layout that reads both.
    copy.isOn = from.isOn;
    copy.activeTabIndex = from.activeTabIndex;
    copy.createLabelsAndDividers();
    copy.doOnOff();
}

}  // namespace tabbar

void switchIcons(Element& element, bool on) {
    element.isOn = on;
    // Without a history the flag still changes, just unrecorded. shared_from_this needs the
    // element to be owned by a shared_ptr.
    if (HistoryManager* undo = element.history()) undo->logOnOffAction(element.shared_from_this(), on);
}

}  // namespace wm
