/*
 * Draws a table as an outlined box with one label and one divider per comma-list item, spaced
 * evenly down the height. box holds the area and the outer lines, the two vectors hold the rows.
 * createLabelsAndDividers replaces the rows from the text, while resize only refreshes those that
 * exist, so a change in the number of items needs the former.
 */
#include "elements/ios/TableViewElem.h"
#include "elements/ItemCap.h"

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "elements/ElementKit.h"
#include "elements/ElementRows.h"
#include "platform/views/Label.h"

namespace wm {

TableViewElem::TableViewElem() {
    text = "One,Two,Three,,,";
    fontSize = 16;
    size = {320, 386};
}

void TableViewElem::constructView() {
    beginConstructView(box.area);
    if (!beginElementBuild(*this)) return;
    box.build("whitebackground.png");
    box.addAreaTo(*elementView);
    box.addLinesTo(*elementView);
    createLabelsAndDividers();
    resize();
}

void TableViewElem::destroyView() {
    if (!box.built()) return;
    box.destroy();
    takeAwayRows();
}

void TableViewElem::takeAwayRows() {
    // Each view is detached before the vector is cleared, since clearing alone would not take it
    // out of its superview.
    for (const auto& label : tableViewLabels) label->removeFromSuperview();
    tableViewLabels.clear();
    for (const auto& divider : tableViewDividerLines) divider->removeFromSuperview();
    tableViewDividerLines.clear();
}

void TableViewElem::createLabelsAndDividers() {
    // Removing the old rows first lets this run repeatedly. A copy may call it before it has an
    // element view: its rows then wait unattached until constructView replaces them.
    takeAwayRows();
    const ui::ImagePtr horizontal = ui::Image::named("horizontal.png");
    for (const auto& item : splitAtMost(text, ',', kMaxItemPieces)) {
        auto label = makeElementLabel(ui::TextAlignment::Left);
        label->setText(item);
        label->setFont(elementLabelFont(fontSize));
        if (elementView) elementView->addSubview(label);
        tableViewLabels.push_back(label);
        // Each divider lies over its own row's label and under the next one.
        auto divider = std::make_shared<TintedUIImageView>(horizontal);
        tableViewDividerLines.push_back(divider);
        if (elementView) elementView->addSubview(divider);
    }
    resize();
}

void TableViewElem::resize() {
    Element::resize();
    const float w = size.width;
    const float h = size.height;
    // Comes before the right line is framed, so that the frame set below is the one that stays.
    box.layout(*this);
    // The right line follows the top-right marker rather than the top-left one.
    if (box.rightLine) box.rightLine->setFrame({w + 12 + tr.x, tr.y + 12, 3, h + br.y - tr.y});
    box.colour(*this);

    const auto items = splitAtMost(text, ',', kMaxItemPieces);  // never empty
    // Six items at height 386 give a pitch of 64.3, so the row with index 2 starts at y 140.7.
    const float pitch = h / static_cast<float>(items.size());
    const float width = w + br.x - tl.x;
    const float labelHeight = tableViewLabels.empty() ? 0 : h / static_cast<float>(tableViewLabels.size());
    const ui::Color textColour = getColorFor(0).value_or(ui::Color::black());
    for (size_t k = 0; k < tableViewLabels.size(); ++k) {
        ui::Label& label = *tableViewLabels[k];
        const float top = tl.y + 12 + static_cast<float>(k) * pitch;
        // The top gap is 5 points at the default height of 386 and scales with it: 2.5 at 193.
        label.setFrame({tl.x + 17, top + 5 * h / 386, width, labelHeight});
        // Labels can outnumber the items when the text has shrunk without a rebuild; the surplus
        // ones go blank instead of reading past the end.
        label.setText(k < items.size() ? items[k] : std::string());
        label.setFont(elementLabelFont(fontSize));
        label.setTextColor(textColour);
    }
    const auto border = getColorFor(2);
    for (size_t k = 0; k < tableViewDividerLines.size(); ++k) {
        TintedUIImageView& divider = *tableViewDividerLines[k];
        // Each divider sits at the top of its row, so the first one lies along the box's upper
        // edge and none closes the last row.
        divider.setFrame({tl.x + 12, tl.y + 12 + static_cast<float>(k) * pitch, width, 3});
        divider.setOverlayColor(border);
    }
}

void TableViewElem::startResizing() {
    box.startResizing();
    for (const auto& divider : tableViewDividerLines) divider->removeOverlayLayer();
}

void TableViewElem::endResizing() {
    box.endResizing(*this);
    // Dividers take the border colour, so without one they stay plain.
    if (borderColor <= 0) return;
    for (const auto& divider : tableViewDividerLines) divider->addOverlayLayer();
}

void TableViewElem::setupPopoverView(ElementPropertiesViewController& popover) {
    popover.rowViews.push_back(ElementRows::textRow(*this, "One,Two,Three,,,", RowTextKind::CommaList));
    popover.rowViews.push_back(ElementRows::fontSizeRow(*this, fontTextField));
    popover.rowViews.push_back(ElementRows::linkRow(*this));
    ElementRows::offerColorAreas(popover, true, true, true);
}

// Rows are built anew from the copy's own text and font size, which therefore have to be in place
// before this runs.
void TableViewElem::copyExtraFieldsTo(Element& copy) const { copy.createLabelsAndDividers(); }

}  // namespace wm
