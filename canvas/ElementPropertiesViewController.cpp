/*
 * Builds the properties popover in code and applies its fields and buttons to the controller's
 * current selection. loadView makes the controls once; setupContentView then fills them for a
 * single element and stacks the rows that element supplies, while setupContentViewForMultiple
 * shows the shared controls alone. Each handler takes a fresh copy of the selection, changes the
 * model, and updates the views to match. Moves, layer changes and colours are logged to the
 * history both before and after the change, so those pairs of calls must stay around it; a
 * deletion is logged once, before it happens.
 */
#include "canvas/ElementPropertiesViewController.h"

#include <cmath>

#include "canvas/AlignmentGuideManager.h"
#include "canvas/ElementView.h"
#include "canvas/PageView.h"
#include "canvas/PositionReadout.h"
#include "canvas/RowFieldDelegate.h"
#include "canvas/TypedNumber.h"
#include "canvas/ViewHelpers.h"
#include "model/ElementColorTable.h"
#include "model/ElementHost.h"
#include "model/HistoryManager.h"
#include "model/Page.h"
#include "model/StateManager.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/graphics/Image.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/PopoverController.h"
#include "platform/views/TextField.h"

namespace wm {
namespace {

const ui::Color kDisabledText = ui::Color::lightGray();

std::shared_ptr<ui::Button> makeButton(ui::Rect frame, const std::string& title, int tag) {
    auto button = std::make_shared<ui::Button>(frame, ui::ButtonType::RoundedRect);
    button->setTitle(title);
    button->tag = tag;
    return button;
}

// A button that shows only what lies under it (a swatch's colour, an area's picture).
std::shared_ptr<ui::Button> makeClearButton(ui::Rect frame, int tag) {
    auto button = std::make_shared<ui::Button>(frame, ui::ButtonType::Custom);
    button->tag = tag;
    return button;
}

// The action is copied into the stored handler, so a temporary lambda may be passed. The handlers
// made in this class capture this, so the buttons must not send taps after the controller is gone.
void onTap(ui::Button& button, const void* target, std::function<void()> action) {
    button.addTarget(
        target, [action](ui::Control&, const ui::Event*) { action(); }, ui::ControlEventTouchUpInside);
}

// Rounding first sends halves away from zero: 2.5 shows as 3, where the format alone would round
// the tie to 2.
std::string rounded(float v) { return ui::stringWithFormat("%0.0f", std::round(v)); }

}  // namespace

ElementPropertiesViewController::ElementPropertiesViewController() {
    contentSizeForViewInPopover = {300, 600};
}

ElementPropertiesViewController::~ElementPropertiesViewController() = default;

// Returned by value: a loop over it keeps its elements alive and is not disturbed when the
// controller's list changes meanwhile.
std::vector<std::shared_ptr<Element>> ElementPropertiesViewController::selection() const {
    if (!mainViewController) return {};
    return mainViewController->selectedElements;
}

void ElementPropertiesViewController::loadView() {
    auto root = std::make_shared<ui::View>(ui::Rect{0, 0, kWidth, 600});
    setView(root);
    // Made before the top band, which hands it to each of its text fields. The root view is
    // likewise set first, because placeFixedControls asks for view() at the end.
    fieldDelegate_ =
        std::make_shared<RowFieldDelegate>([this](ui::TextField& f) { textFieldDidEndEditing(f); });
    buildTopBand(*root);
    buildColorPanel();
    buildBottomBand(*root);
    root->addSubview(colorPanel);
    placeFixedControls(0, false);
}

void ElementPropertiesViewController::buildTopBand(ui::View& root) {
    elementTitle = std::make_shared<ui::Label>(ui::Rect{10, 8, 280, 21});
    elementTitle->setFont(ui::Font::boldSystemFont(17));
    elementTitle->setBackgroundColor(ui::Color::clear());
    root.addSubview(elementTitle);
    const char* captions[4] = {"X", "Y", "W", "H"};
    // Pointers to the members let one loop fill all four. The columns start at x = 10, 82, 154 and
    // 226, so the last field ends at 226 + 16 + 50 = 292.
    std::shared_ptr<ui::TextField>* fields[4] = {&xPosTextField, &yPosTextField, &widthTextField,
                                                 &heightTextField};
    for (int i = 0; i < 4; ++i) {
        const float x = 10 + 72.0f * static_cast<float>(i);
        auto caption = std::make_shared<ui::Label>(ui::Rect{x - 2, 46, 18, 21});
        caption->setText(captions[i]);
        caption->setFont(ui::Font::systemFont(15));
        caption->setBackgroundColor(ui::Color::clear());
        root.addSubview(caption);
        auto field = std::make_shared<ui::TextField>(ui::Rect{x + 16, 42, 50, 28});
        field->setBorderStyle(ui::TextBorderStyle::RoundedRect);
        field->keyboardType = ui::KeyboardType::NumberPad;
        field->delegate = fieldDelegate_;
        root.addSubview(field);
        *fields[i] = field;
    }
}

void ElementPropertiesViewController::buildColorPanel() {
    colorPanel = std::make_shared<ui::View>(ui::Rect{0, 0, kWidth, kColorPanelHeight});
    const char* pictures[3] = {"btn_textcolor.png", "btn_bgcolor.png", "btn_bordercolor.png"};
    std::shared_ptr<ui::Button>* buttons[3] = {&textColorButton, &bgColorButton, &borderColorButton};
    std::shared_ptr<ui::ImageView>* images[3] = {&textColorBtnImg, &bgColorBtnImg, &borderColorBtnImg};
    // The area number ties the parts together: 0 is text, 1 background, 2 border. It picks the
    // picture, the button and the value passed to changeAreaColor. The clear button is added after
    // its picture so that it lies above it and takes the tap.
    for (int area = 0; area < 3; ++area) {
        const ui::Rect frame{6, 8 + 42.0f * static_cast<float>(area), 34, 34};
        auto image = std::make_shared<ui::ImageView>(frame);
        image->setImage(ui::Image::named(pictures[area]));
        colorPanel->addSubview(image);
        auto button = makeClearButton(frame, area);
        button->layer()->setCornerRadius(6);
        onTap(*button, this, [this, area] { changeAreaColor(area); });
        colorPanel->addSubview(button);
        *buttons[area] = button;
        *images[area] = image;
    }
    // Swatches run down columns of five: tag 7 is column 1, row 2, at x = 71 and y = 58, and shows
    // colour 8, as colours count from 1. moveColorFrame works the same layout backwards, so change
    // both together.
    for (int tag = 0; tag < 50; ++tag) {
        const float col = static_cast<float>(tag / 5), row = static_cast<float>(tag % 5);
        auto swatch = makeClearButton({46 + 25 * col, 8 + 25 * row, 25, 25}, tag);
        swatch->setBackgroundColor(ElementColorTable::colorAt(tag + 1));
        onTap(*swatch, this, [this, tag] { changeColor(tag); });
        colorPanel->addSubview(swatch);
        colorSwatches[static_cast<size_t>(tag)] = swatch;
    }
    colorFrame = std::make_shared<ui::ImageView>(ui::Rect{46, 8, 25, 25});
    colorFrame->setImage(ui::Image::named("color_frame.png"));
    // The frame lies over the swatches, so it must let touches through to the one beneath.
    colorFrame->userInteractionEnabled = false;
    colorPanel->addSubview(colorFrame);
}

void ElementPropertiesViewController::buildBottomBand(ui::View& root) {
    bottomBand_ = std::make_shared<ui::View>(ui::Rect{0, 0, kWidth, kBottomBand});
    root.addSubview(bottomBand_);
    // Tags 20 to 23 are what nudgeButtonClick reads to find the direction; keep the two in step.
    nudgeUp = makeButton({45, 10, 30, 30}, "^", 20);
    nudgeDown = makeButton({45, 70, 30, 30}, "v", 21);
    nudgeLeft = makeButton({15, 40, 30, 30}, "<", 22);
    nudgeRight = makeButton({75, 40, 30, 30}, ">", 23);
    for (auto* b : {&nudgeUp, &nudgeDown, &nudgeLeft, &nudgeRight}) {
        const int tag = (*b)->tag;
        onTap(**b, this, [this, tag] { nudgeButtonClick(tag); });
        bottomBand_->addSubview(*b);
    }
    lockButton = makeButton({130, 10, 70, 30}, "Lock", 0);
    // The selected state carries the lock: its title changes by itself when applyLockState selects
    // the button, and lockElementButtonClick reads the state back from it.
    lockButton->setTitle("Locked", ui::ControlStateSelected);
    onTap(*lockButton, this, [this] { lockElementButtonClick(); });
    bringToFront = makeButton({10, 110, 65, 30}, "Front", 0);
    sendToBack = makeButton({80, 110, 65, 30}, "Back", 0);
    upOneLayer = makeButton({150, 110, 65, 30}, "Up", 0);
    downOneLayer = makeButton({220, 110, 65, 30}, "Down", 0);
    onTap(*bringToFront, this, [this] { bringToFrontButtonClick(); });
    onTap(*sendToBack, this, [this] { sendToBackButtonClick(); });
    onTap(*upOneLayer, this, [this] { upOneLayerButtonClick(); });
    onTap(*downOneLayer, this, [this] { downOneLayerButtonClick(); });
    deleteButton = makeButton({10, 155, 135, 35}, "Delete", 0);
    onTap(*deleteButton, this, [this] { deleteElementButtonClick(); });
    layersButton = makeButton({155, 155, 135, 35}, "Layers", 0);
    onTap(*layersButton, this, [this] { layersButtonClick(); });
    for (const auto& b :
         {lockButton, bringToFront, sendToBack, upOneLayer, downOneLayer, deleteButton, layersButton})
        bottomBand_->addSubview(b);
}

// Stacks the colour panel and the bottom band under the rows. A hidden colour panel still gets a
// frame but adds no height, so the band moves up to the end of the rows. The root view and the
// popover then take the total height.
void ElementPropertiesViewController::placeFixedControls(float rowsHeight, bool withColorPanel) {
    const float top = kTopBand + rowsHeight;
    colorPanel->setHidden(!withColorPanel);
    colorPanel->setFrame({0, top, kWidth, kColorPanelHeight});
    bottomBand_->setFrame({0, top + (withColorPanel ? kColorPanelHeight : 0), kWidth, kBottomBand});
    const float height = top + kBottomBand + (withColorPanel ? kColorPanelHeight : 0);
    view()->setFrame({0, 0, kWidth, height});
    setContentSize({kWidth, height});
}

void ElementPropertiesViewController::setContentSize(ui::Size size) {
    contentSize_ = size;
    contentSizeForViewInPopover = size;
    // The property set above holds the size for the popover to read; one that already exists is
    // also told directly, without animation.
    if (ui::PopoverController* popover = mainViewController ? mainViewController->sharedPopover() : nullptr)
        popover->setPopoverContentSize(size, false);
}

void ElementPropertiesViewController::showSizeFields(bool widthEnabled, bool heightEnabled) {
    widthTextField->setEnabled(widthEnabled);
    widthTextField->setTextColor(widthEnabled ? ui::Color::black() : kDisabledText);
    heightTextField->setEnabled(heightEnabled);
    heightTextField->setTextColor(heightEnabled ? ui::Color::black() : kDisabledText);
}

// Sets both size fields anew from the lock alone, wiping any class limit. Call
// applyClassRestrictions after it, never before. The X and Y fields are not touched.
void ElementPropertiesViewController::applyLockState(bool locked) {
    lockButton->setSelected(locked);
    showSizeFields(!locked, !locked);
}

// Only disables: a locked element's fields stay disabled whatever its class allows.
void ElementPropertiesViewController::applyClassRestrictions(const Element& e) {
    const Element::FixedSizeFields fixed = e.fixedSizeFields();
    showSizeFields(widthTextField->enabled() && !fixed.width, heightTextField->enabled() && !fixed.height);
}

// Works out lock and class limits together from the element, so unlike applyClassRestrictions it
// can also enable a field again and doesn't depend on what ran before.
void ElementPropertiesViewController::showSizeFieldsFor(const Element& e) {
    const Element::FixedSizeFields fixed = e.fixedSizeFields();
    showSizeFields(!e.isLocked && !fixed.width, !e.isLocked && !fixed.height);
}

void ElementPropertiesViewController::fillFields(const Element& e) {
    xPosTextField->setText(rounded(e.position.x));
    yPosTextField->setText(rounded(e.position.y));
    widthTextField->setText(rounded(e.size.width));
    heightTextField->setText(rounded(e.size.height));
}

void ElementPropertiesViewController::clearRows() {
    // Taken off a copy: a text field that ends editing as it leaves may refill the popover.
    const auto rows = std::move(rowViews);
    // A moved-from vector has no promised contents, so it is cleared before anything can add new
    // rows to it.
    rowViews.clear();
    for (const auto& row : rows) row->removeFromSuperview();
}

void ElementPropertiesViewController::setupContentView() {
    const auto selected = selection();
    if (selected.size() != 1) return;
    // Asking for the view makes sure it is loaded; the labels, fields and buttons used below don't
    // exist before that.
    view();
    const auto element = selected.front();
    applyLockState(element->isLocked);
    applyClassRestrictions(*element);
    elementTitle->setText(element->name);
    fillFields(*element);
    clearRows();
    // shared_from_this needs the controller to be owned by a shared_ptr, so it can't be set up as
    // a plain local object.
    element->popCont = std::static_pointer_cast<ElementPropertiesViewController>(shared_from_this());
    element->setupPopoverView(*this);
    // The rows keep their own heights and are placed one under another: heights 40 and 60 put the
    // second at kTopBand + 40 and pass 100 to placeFixedControls.
    float y = kTopBand;
    for (const auto& row : rowViews) {
        const float h = row->frame().size.height;
        row->setFrame({0, y, kWidth, h});
        view()->addSubview(row);
        y += h;
    }
    placeFixedControls(y - kTopBand, element->hasColorPanel());
    moveColorFrame();
}

void ElementPropertiesViewController::setupContentViewForMultiple() {
    const auto selected = selection();
    if (selected.empty()) return;
    view();
    bool anyUnlocked = false;
    for (const auto& e : selected) anyUnlocked = anyUnlocked || !e->isLocked;
    // The selection shows as locked only when all of it is. With one locked and one free element
    // the button reads Lock, and tapping it locks both.
    applyLockState(!anyUnlocked);
    elementTitle->setText("Selected");
    // The fields show the first element's numbers, but a value typed into one goes to the whole
    // selection.
    fillFields(*selected.front());
    clearRows();
    placeFixedControls(0, false);
}

void ElementPropertiesViewController::viewWillDisappear(bool) {
    if (AlignmentGuideManager* guides = mainViewController ? mainViewController->guides() : nullptr)
        guides->hideGuidelines();
}

void ElementPropertiesViewController::textFieldDidEndEditing(ui::TextField& field) {
    const auto selected = selection();
    auto* history = mainViewController ? mainViewController->history() : nullptr;
    if (history) history->logMoveAction(selected);
    for (const auto& e : selected) {
        // The field is recognised by its address, and just the matching value changes. All
        // selected elements get the same number, so typing an X lines them up instead of moving
        // them by an equal distance.
        if (&field == xPosTextField.get()) e->position.x = typedNumber(field.text());
        if (&field == yPosTextField.get()) e->position.y = typedNumber(field.text());
        if (&field == widthTextField.get()) e->size.width = typedSide(field.text());
        if (&field == heightTextField.get()) e->size.height = typedSide(field.text());
        if (e->elementView) e->elementView->setFrame(e->viewFrame());
        e->resize();
    }
    if (field.isFirstResponder()) field.resignFirstResponder();
    if (history) history->logMoveAction(selected);
}

void ElementPropertiesViewController::nudgeButtonClick(int tag) {
    const auto selected = selection();
    if (!mainViewController) return;
    auto* history = mainViewController->history();
    if (history) history->logMoveAction(selected);
    AlignmentGuideManager* guides = mainViewController->guides();
    PositionReadout* readout = mainViewController->readout();
    if (readout) readout->show();
    if (guides) guides->setAlignmentBoundsWithElements(selected);
    // One point a tap, with y growing downwards: tag 20 gives dy = -1 and tag 23 gives dx = 1. Any
    // other tag moves nothing.
    const float dx = tag == 22 ? -1.0f : tag == 23 ? 1.0f : 0.0f;
    const float dy = tag == 20 ? -1.0f : tag == 21 ? 1.0f : 0.0f;
    for (const auto& e : selected) {
        e->position.x += dx;
        e->position.y += dy;
        // The bounds were taken before the move, so the step is added here, and 12 leads from the
        // view frame's edge to the element's own: minX = 88 and a nudge right read 101.
        if (guides && readout) readout->showPosition(guides->minX + 12 + dx, guides->minY + 12 + dy);
        if (e->elementView) e->elementView->setFrame(e->viewFrame());
        // Refreshes the fields after the move, but returns at once unless exactly one element is
        // selected.
        setupContentView();
    }
    if (history) history->logMoveAction(selected);
}

void ElementPropertiesViewController::lockElementButtonClick() {
    // The new state comes from the button, not from the elements, so a mixed selection ends up all
    // locked or all unlocked.
    const bool locked = !lockButton->selected();
    applyLockState(locked);
    const auto selected = selection();
    // Unlocking must not lift what the class fixes (an arrow's or a line's fixed side).
    if (selected.size() == 1) applyClassRestrictions(*selected.front());
    for (const auto& e : selected) {
        e->isLocked = locked;
        e->resize();
        e->setResizeFrameDisplay();
    }
}

// The expected order is the canvas picture first, if there is one, then each element's view in the
// order of page.elements. With a picture and three elements there must be four children, and child
// 1 is the view of element 0. A page without a view counts as matching.
bool ElementPropertiesViewController::pageViewOrderMatches(const Page& page) {
    if (!page.pageView) return true;
    const auto& children = page.pageView->subviews();
    const size_t offset = page.bgCanvasImageView ? 1 : 0;
    if (children.size() != page.elements.size() + offset) return false;
    if (offset && children.front() != page.bgCanvasImageView) return false;
    for (size_t i = 0; i < page.elements.size(); ++i)
        if (children[i + offset] != std::static_pointer_cast<ui::View>(page.elements[i]->elementView))
            return false;
    return true;
}

// Applies one layer step twice, to the view's place among its siblings and to the element's place
// in the page, because the two orders must agree. Elements go in selection order, so bringing A
// and then B to the front leaves B on top. An element whose view has no superview changes only in
// the page.
void ElementPropertiesViewController::layerCommand(void (*viewOp)(ui::View&),
                                                   void (*pageOp)(Page&, const std::shared_ptr<Element>&),
                                                   bool backgroundToBack) {
    if (!mainViewController) return;
    const auto page = mainViewController->currentPage();
    const auto selected = selection();
    auto* history = mainViewController->history();
    if (history) history->logLayerAction(selected);
    for (const auto& e : selected) {
        if (e->elementView && e->elementView->superview()) viewOp(*e->elementView);
        if (page) pageOp(*page, e);
    }
    // An element view sent back can end up beneath the canvas picture, which would cover it, so
    // the picture is put at the very back again.
    if (page && backgroundToBack && page->bgCanvasImageView && page->bgCanvasImageView->superview())
        sentToBack(*page->bgCanvasImageView);
    // Only reports a mismatch; neither order is changed to repair it.
    if (page && !pageViewOrderMatches(*page))
        ui::log("Layer order: the page view no longer matches its elements");
    if (history) history->logLayerAction(selected);
}

void ElementPropertiesViewController::bringToFrontButtonClick() {
    layerCommand(
        &wm::bringToFront, [](Page& p, const ElementPtr& e) { p.bringElementToFront(e); }, false);
}

void ElementPropertiesViewController::sendToBackButtonClick() {
    layerCommand(
        &wm::sentToBack, [](Page& p, const ElementPtr& e) { p.sendElementToBack(e); }, true);
}

void ElementPropertiesViewController::upOneLayerButtonClick() {
    layerCommand(
        &wm::bringOneLevelUp, [](Page& p, const ElementPtr& e) { p.bringElementOneLevelUp(e); }, false);
}

void ElementPropertiesViewController::downOneLayerButtonClick() {
    // Passes true like the Back button, since a step down from the lowest element would also pass
    // the canvas picture.
    layerCommand(
        &wm::sendOneLevelDown, [](Page& p, const ElementPtr& e) { p.sendElementOneLevelDown(e); }, true);
}

void ElementPropertiesViewController::deleteElement() {
    if (!mainViewController) return;
    const auto selected = selection();
    const auto page = mainViewController->currentPage();
    // Logged while the elements are still on the page, before the loop takes them off.
    if (HistoryManager* history = mainViewController->history()) history->logDeleteAction(selected);
    for (const auto& e : selected) {
        if (page) page->removeElementFromPage(e);
        e->exitSelectedMode();
    }
    // Once, after the last removal, so the preview is not drawn for each element; the thumbnail
    // notice follows it.
    if (page) page->updatePreviewImg();
    mainViewController->currentPageThumbnailChanged();
    if (ui::PopoverController* popover = mainViewController->sharedPopover())
        popover->dismissPopoverAnimated(true);
    // The local copy still holds the elements here. The controller's list is emptied before
    // selectionDeleted, so that call finds nothing selected.
    mainViewController->selectedElements.clear();
    mainViewController->selectionDeleted();
}

void ElementPropertiesViewController::changeAreaColor(int area) {
    // Kept for changeColor and moveColorFrame, which read it to know which of an element's three
    // colours is meant. Any area above 1 is the border.
    currentSelectedButton = area;
    textColorButton->setSelected(area == 0);
    bgColorButton->setSelected(area == 1);
    borderColorButton->setSelected(area > 1);
    // The chosen area's picture is ringed.
    for (const auto& b : {textColorButton, bgColorButton, borderColorButton}) {
        b->layer()->setBorderWidth(b->selected() ? 3 : 0);
        b->layer()->setBorderColor(ui::Color::rgba(0.25f, 0.5f, 1));
    }
    moveColorFrame();
}

// Button and picture are separate views at the same place, so both are hidden or shown together; a
// button left alone would still take taps.
void ElementPropertiesViewController::showAreaButton(int area, bool shown) {
    auto& button = area == 0 ? textColorButton : area == 1 ? bgColorButton : borderColorButton;
    auto& image = area == 0 ? textColorBtnImg : area == 1 ? bgColorBtnImg : borderColorBtnImg;
    button->setHidden(!shown);
    image->setHidden(!shown);
}

void ElementPropertiesViewController::changeColor(int swatchTag) {
    // Swatch tags run from 0 to 49 and colours from 1 to 50, so tag 7 sets colour 8.
    const int c = swatchTag + 1;
    const int area = currentSelectedButton == 0 ? 0 : currentSelectedButton == 1 ? 1 : 2;
    auto* history = mainViewController ? mainViewController->history() : nullptr;
    for (const auto& e : selection()) {
        // Each element is logged on its own, around its own change, so the first call sees the old
        // colour still in place.
        if (history) history->logColorAction(e, c, area);
        (area == 0 ? e->textColor : area == 1 ? e->bgColor : e->borderColor) = c;
        e->resize();
        if (history) history->logColorAction(e, c, area);
    }
    moveColorFrame();
}

void ElementPropertiesViewController::moveColorFrame() {
    // There is one frame for the whole selection, so with several elements the last one decides
    // where it stands and whether it shows.
    for (const auto& e : selection()) {
        const int area = currentSelectedButton;
        const int c = area == 0 ? e->textColor : area == 1 ? e->bgColor : e->borderColor;
        // Colours outside 1 to 50 have no swatch to ring. The loop goes on, as a later element may
        // show the frame again.
        if (c <= 0 || c > 50) {
            colorFrame->setHidden(true);
            continue;
        }
        colorFrame->setHidden(false);
        ui::Rect frame = colorFrame->frame();
        // Undoes the swatch layout: colour 8 gives 7 / 5 = 1 and 7 % 5 = 2, so the frame moves to
        // x = 71 and y = 58.
        frame.origin = {46 + 25.0f * static_cast<float>((c - 1) / 5),
                        8 + 25.0f * static_cast<float>((c - 1) % 5)};
        colorFrame->setFrame(frame);
    }
}

}  // namespace wm
