/*
 * Holds what the kinds of element have in common: geometry, text, colours, the view on the canvas,
 * and the frame of lines and markers shown while selected. Changes of size alter position and size
 * first, then apply the minimum, then call resize, which works out marker adjustments, places the
 * view and lays out the markers in that order. Elements in a group scale with it instead of taking
 * the marker's step directly. Selection sets isSelected before anything is laid out, because the
 * layout reads it. The quick menu opens and closes after a delay and checks the situation again
 * when its turn comes.
 */
#include "model/Element.h"

#include <algorithm>
#include <cmath>

#include "canvas/ElementView.h"
#include "canvas/PageView.h"
#include "model/ArchiveReading.h"
#include "model/ElementColorTable.h"
#include "model/ElementHost.h"
#include "model/GroupedElement.h"
#include "model/HistoryManager.h"
#include "model/Page.h"
#include "model/PageRendering.h"
#include "platform/base/RunLoop.h"
#include "platform/storage/Coder.h"
#include "platform/storage/Decoder.h"
#include "platform/views/ImageView.h"
#include "platform/views/MenuController.h"

namespace wm {

namespace {

// Element geometry read from a file stays within this many points of the origin.
constexpr float kMaxGeometry = 100000;
// Thickness and font size, before anything turns them into integers.
constexpr float kMaxMetric = 10000;

// These strings are the file format: encodeWithCoder and initWithCoder share them, and a changed
// key would leave the value in existing files unread.
constexpr const char* kPositionX = "elementPositionXKey";
constexpr const char* kPositionY = "elementPositionYKey";
constexpr const char* kSizeW = "elementSizeWKey";
constexpr const char* kSizeH = "elementSizeHKey";
constexpr const char* kText = "elementTextKey";
constexpr const char* kFontSize = "elementFontSizeKey";
constexpr const char* kIsOn = "elementIsOnKey";
constexpr const char* kIsRotated = "elementIsRotatedKey";
constexpr const char* kIsLocked = "elementIsLockedKey";
constexpr const char* kActiveTabIndex = "activeTabIndexKey";
constexpr const char* kName = "name";
constexpr const char* kThickness = "elementThicknessKey";
constexpr const char* kTextColor = "elementTextColorKey";
constexpr const char* kBorderColor = "elementBorderColorKey";
constexpr const char* kBGColor = "elementBGColorKey";
constexpr const char* kLinkPage = "elementLinkPageKey";

// In points. keepMinimumSize applies it after each marker step, which also catches a side that
// turned negative when a marker was dragged past the opposite edge.
constexpr float kMinimumSide = 3;
// Hidden, in this order, while the element is under 100 points in width or height.
constexpr std::size_t kMidEdgeMarkers[] = {1, 5, 7, 3};

// One short side is enough: 300 by 99 is small, 100 by 100 is not.
bool isSmall(ui::Size s) { return s.width < 100 || s.height < 100; }

// What a marker's step does to the rectangle of an element that is in no group.
struct MarkerStep {
    float dx = 0, dy = 0, dw = 0, dh = 0;
};

// Left and top markers move the origin and take the same amount off the size, which holds the
// opposite edge still. TopLeft by (10, 5) turns a 100 by 80 rectangle at (50, 50) into 90 by 75 at
// (60, 55); right and bottom edges stay at 150 and 130.
MarkerStep markerStep(ResizeMarker marker, ui::Point d) {
    switch (marker) {
        case ResizeMarker::TopLeft:
            return {d.x, d.y, -d.x, -d.y};
        case ResizeMarker::Top:
            return {0, d.y, 0, -d.y};
        case ResizeMarker::TopRight:
            return {0, d.y, d.x, -d.y};
        case ResizeMarker::Right:
            return {0, 0, d.x, 0};
        case ResizeMarker::BottomRight:
            return {0, 0, d.x, d.y};
        case ResizeMarker::Bottom:
            return {0, 0, 0, d.y};
        case ResizeMarker::BottomLeft:
            return {d.x, 0, -d.x, d.y};
        case ResizeMarker::Left:
            return {d.x, 0, -d.x, 0};
        case ResizeMarker::None:
            break;
    }
    return {};
}

// Corners count for both this and changesHeight; an edge marker counts for one of them.
bool changesWidth(ResizeMarker m) {
    return m != ResizeMarker::None && m != ResizeMarker::Top && m != ResizeMarker::Bottom;
}

bool changesHeight(ResizeMarker m) {
    return m != ResizeMarker::None && m != ResizeMarker::Right && m != ResizeMarker::Left;
}

}  // namespace

// NaN and infinity become 0. Unlike finiteClamped, this sets no limit on how large a finite value
// may be.
float readFiniteFloat(const ui::Decoder& decoder, const std::string& key) {
    const float v = decoder.decodeFloatForKey(key);
    return std::isfinite(v) ? v : 0.0f;
}

float finiteClamped(float value, float limit) {
    // Tested before the clamp, because std::clamp returns NaN for NaN. Infinity becomes 0 rather
    // than the limit, while a finite 250000 with limit 100000 becomes 100000.
    if (!std::isfinite(value)) return 0;
    return std::clamp(value, -limit, limit);
}

// The view points back with a raw pointer, which the destructor has to clear.
Element::Element() : elementView(std::make_shared<ElementView>()) { elementView->parentElement = this; }

Element::~Element() {
    // The view is shared and may outlive the element. It is cleared only while it still points
    // here, so a view handed to another element keeps its new parent.
    if (elementView && elementView->parentElement == this) elementView->parentElement = nullptr;
}

std::optional<ui::Color> Element::getColorFor(int area) const {
    // Area 0 is the text, 1 the background, any other value the border. Index 0 means no colour
    // chosen: black for text, no colour at all for the other two.
    const std::int32_t index = area == 0 ? textColor : area == 1 ? bgColor : borderColor;
    if (index == 0) return area == 0 ? std::optional<ui::Color>(ui::Color::black()) : std::nullopt;
    return ElementColorTable::colorAt(index);
}

ui::ImagePtr Element::getPreviewImage() const {
    if (!elementView) return nullptr;
    return renderViewImage(*elementView, {size.width + 15, size.height + 15}, 1);
}

bool Element::canResizeWithMarker(ResizeMarker marker) const {
    if (isLocked || marker == ResizeMarker::None) return false;
    // The same limit as isSmall. The two must agree, or a marker that is hidden could still resize
    // the element.
    if (size.width < 100 || size.height < 100) return isCornerMarker(marker);
    return true;
}

// Gives one of three looks: nothing when not selected, lines alone when selected but locked, lines
// and markers otherwise. Bringing them to the front keeps the element's own subviews from covering
// them.
void Element::setResizeFrameDisplay() {
    if (!isSelected) {
        for (const auto& line : resizerLineViews) line->setHidden(true);
        for (const auto& marker : resizerMarkerViews) marker->setHidden(true);
        return;
    }
    for (const auto& line : resizerLineViews) {
        line->setHidden(false);
        if (elementView) elementView->bringSubviewToFront(line.get());
    }
    for (const auto& marker : resizerMarkerViews) {
        marker->setHidden(isLocked);
        if (!isLocked && elementView) elementView->bringSubviewToFront(marker.get());
    }
    // Has to follow the loop above, which has just shown the mid-edge markers along with the
    // corners.
    if (isSmall(size)) showMidEdgeMarkers(false);
}

void Element::showMidEdgeMarkers(bool show) {
    for (const std::size_t i : kMidEdgeMarkers) {
        // The list is empty until createResizerMarkers has run, so each index is tested.
        if (i < resizerMarkerViews.size()) resizerMarkerViews[i]->setHidden(!show);
    }
}

// Leaves out the views and the selected, moved and resized flags, so the copy keeps its own. Page
// and group are set as references; the copy is not entered in the lists of either.
void Element::copyBaseFieldsTo(Element& copy) const {
    copy.text = std::string(text);
    copy.fontSize = fontSize;
    copy.thickness = thickness;
    copy.isOn = isOn;
    copy.name = name;
    copy.isRotated = isRotated;
    copy.mainViewController = mainViewController;
    copy.page = page;
    copy.position = position;
    copy.size = size;
    copy.isLocked = isLocked;
    copy.activeTabIndex = activeTabIndex;
    copy.group = group;
    copy.textColor = textColor;
    copy.borderColor = borderColor;
    copy.bgColor = bgColor;
    copy.linkPage = linkPage;
}

std::shared_ptr<Element> Element::copyWithZone() const {
    // The new object has the subclass's type and defaults. copiedFields then decides how much is
    // carried over, and what the subclass adds comes last.
    auto copy = makeOfSameClass();
    const CopiedFields fields = copiedFields();
    if (fields == CopiedFields::Every) {
        copyBaseFieldsTo(*copy);
    } else {
        copyClassFieldsTo(*copy, fields);
    }
    copyExtraFieldsTo(*copy);
    return copy;
}

// The reduced copy: Placement leaves out text and colours, TextAndColours takes both, any other
// value takes colours without text. Thickness, the on and rotated flags, the tab index and the
// group stay as the new object has them.
void Element::copyClassFieldsTo(Element& copy, CopiedFields fields) const {
    if (fields == CopiedFields::TextAndColours) {
        copy.text = std::string(text);
        copy.fontSize = fontSize;
    }
    copy.name = name;
    copy.mainViewController = mainViewController;
    copy.page = page;
    copy.position = position;
    copy.size = size;
    copy.isLocked = isLocked;
    if (fields != CopiedFields::Placement) {
        copy.textColor = textColor;
        copy.borderColor = borderColor;
        copy.bgColor = bgColor;
    }
    copy.linkPage = linkPage;
}

void Element::resize() {
    // Comes before layoutResizerMarkers, which adds these adjustments to the marker positions.
    setMarkerAdjustments();
    if (elementView) elementView->setFrame(viewFrame());
    layoutResizerMarkers();
}

void Element::setMarkerAdjustments() {
    // All eight are cleared first, so markers the last drag did not touch get no shift left over
    // from an earlier one.
    tl = t = tr = r = br = b = bl = l = ui::Point{};
    if (!elementView) return;
    const ui::Point a = elementView->alignmentAdjustment;
    const ui::Point half{a.x * 0.5f, a.y};      // the mid-edge marker beside a corner, across
    const ui::Point halfDown{a.x, a.y * 0.5f};  // and down
    switch (resizeMarkerFromInt(elementView->lastHitResizer)) {
        case ResizeMarker::TopLeft:
            // The dragged corner takes the whole shift and its neighbours a part. With a = (6, 4):
            // tl (6, 4), t (3, 4), l (6, 2), bl (6, 0), tr (0, 4), and r, br and b stay at zero.
            // The other corners mirror this.
            tl = a, l = halfDown, bl = {a.x, 0}, t = half, tr = {0, a.y};
            break;
        case ResizeMarker::Top:
            // A dragged edge carries both its corners along by the whole shift.
            tl = tr = t = a;
            break;
        case ResizeMarker::TopRight:
            tr = a, r = halfDown, br = {a.x, 0}, t = half, tl = {0, a.y};
            break;
        case ResizeMarker::Right:
            r = tr = br = a;
            break;
        case ResizeMarker::BottomRight:
            br = a, r = halfDown, tr = {a.x, 0}, b = half, bl = {0, a.y};
            break;
        case ResizeMarker::Bottom:
            bl = br = b = a;
            break;
        case ResizeMarker::BottomLeft:
            bl = a, l = halfDown, tl = {a.x, 0}, b = half, br = {0, a.y};
            break;
        case ResizeMarker::Left:
            l = tl = bl = a;
            break;
        case ResizeMarker::None:
            break;
    }
}

void Element::layoutResizerMarkers() {
    if (!mainViewController || !elementView) return;
    PageView* pageView = currentPageView(mainViewController);
    // Without a canvas view there is no zoom to convert by, and the markers keep the frames they
    // have.
    if (!pageView) return;
    const ui::View* root = mainViewController->rootView();
    // Markers and lines keep their size on screen whatever the zoom.
    const ui::Size marker = pageView->convertRectFrom({0, 0, 17, 19}, root).size;
    // u is one screen point in page units, v one page point in screen units. With the page shown
    // at twice its size, u is 0.5, v is 2 and the marker measures 8.5 by 9.5.
    const float u = pageView->convertRectFrom({0, 0, 1, 1}, root).size.width;
    const float v = pageView->convertRectTo({0, 0, 1, 1}, root).size.width;
    // A size read from a file can be negative, as finiteClamped keeps the sign.
    const float w = std::fabs(size.width);
    const float h = std::fabs(size.height);
    const float mw = marker.width;
    const float mh = marker.height;

    // Clockwise from the top left, the order in which createResizerMarkers fills the list. For a
    // 200 by 100 element without zoom or adjustment, the top left marker is at (-3.5, -9.5), the
    // top one at (103.5, -9.5) and the right one at (212, 52.5).
    const ui::Point origins[8] = {
        {bl.x + 8.5f * v - 12, tl.y - mh / 2}, {w / 2 + 12 - mw / 2 + b.x, t.y - mh / 2},
        {w + 12 + br.x, tr.y - mh / 2},        {w + 12 + r.x, h / 2 + 12 - mh / 2 + r.y},
        {w + 12 + br.x, h + 9 + br.y},         {w / 2 + 12 - mw / 2 + b.x, h + 9 + b.y},
        {bl.x + 8.5f * v - 12, h + 9 + bl.y},  {l.x + 8.5f * v - 12, h / 2 + 12 - mh / 2 + l.y},
    };
    for (std::size_t i = 0; i < resizerMarkerViews.size() && i < 8; ++i)
        resizerMarkerViews[i]->setFrame({origins[i], marker});

    const float across = size.width + 25.5f + r.x;
    const float down = size.height + 25.5f + b.y;
    // Top, right, bottom, left, as created. The thickness u keeps a line one point wide on screen
    // at any zoom.
    const ui::Rect lines[4] = {
        {t.x, tl.y, across, u},
        {across, r.y, u, down},
        {b.x, down, across, u},
        {t.x, l.y, u, down},
    };
    for (std::size_t i = 0; i < resizerLineViews.size() && i < 4; ++i)
        resizerLineViews[i]->setFrame(lines[i]);

    // Markers of a locked element were hidden by setResizeFrameDisplay and must not come back
    // through a layout.
    if (isLocked) return;
    // Run on every layout because a drag can carry the element across the 100 point limit in
    // either direction.
    if (isSmall(size)) {
        showMidEdgeMarkers(false);
    } else if (isSelected) {
        showMidEdgeMarkers(true);
    }
}

void Element::resizeWithMarker(ResizeMarker marker, ui::Point d) {
    const ui::Point oldPosition = position;
    auto owner = group.lock();
    // An element whose group no longer exists is resized as one in no group.
    if (!owner) {
        const MarkerStep step = markerStep(marker, d);
        position.x += step.dx;
        position.y += step.dy;
        size.width += step.dw;
        size.height += step.dh;
        keepMinimumSize(oldPosition);
        resize();
        return;
    }
    const MarkerStep step = markerStep(marker, d);
    const ui::Size g = owner->size;
    // A group of no width or height has nothing to scale against on that axis.
    const float sx = g.width != 0 ? (g.width + step.dw) / g.width : 1;
    const float sy = g.height != 0 ? (g.height + step.dh) / g.height : 1;
    scaleWithGroup(marker, sx, sy);
}

void Element::scaleWithGroup(ResizeMarker marker, float sx, float sy) {
    const ui::Point oldPosition = position;
    if (changesWidth(marker)) {
        position.x *= sx;
        size.width *= sx;
    }
    if (changesHeight(marker)) {
        position.y *= sy;
        size.height *= sy;
    }
    // Members of a nested group scale with it by the same factors; sending them the step again
    // would scale them against the inner group's new size and let them grow out of it.
    if (auto inner = dynamic_cast<GroupedElement*>(this)) {
        for (const auto& member : inner->elementsInGroup) member->scaleWithGroup(marker, sx, sy);
    }
    keepMinimumSize(oldPosition);
    resize();
}

// Belongs between the change of size and resize(). An element 10 wide at x 50 whose left edge is
// dragged by 9 would be 1 wide at 59; it becomes 3 wide and goes back to 50, so further dragging
// cannot push it along.
void Element::keepMinimumSize(ui::Point oldPosition) {
    if (size.width < kMinimumSide) {
        size.width = kMinimumSide;
        position.x = oldPosition.x;
    }
    if (size.height < kMinimumSide) {
        size.height = kMinimumSide;
        position.y = oldPosition.y;
    }
}

// The position changes by the difference of the two points: to (120, 80) with offset (100, 70)
// moves it by (20, 10). withAdjustment shifts the view alone and is not stored. Markers are
// subviews, so they follow without a new layout.
void Element::moveTo(ui::Point to, ui::Point withOffset, ui::Point withAdjustment) {
    position.x += to.x - withOffset.x;
    position.y += to.y - withOffset.y;
    if (!elementView) return;
    ui::Rect frame = viewFrame();
    frame.origin.x += withAdjustment.x;
    frame.origin.y += withAdjustment.y;
    elementView->setFrame(frame);
}

void Element::createResizerMarkers() {
    // Lets the method be called again without leaving a second set of markers on the view.
    destroyResizerMarkers();
    if (!elementView) return;
    const float w = size.width;
    const float h = size.height;
    // The order is relied on elsewhere: kMidEdgeMarkers picks the edges by index, and
    // layoutResizerMarkers replaces these first frames with ones that allow for the zoom.
    const ui::Point origins[8] = {{0, 0},         {w / 2 + 4, 0},     {w + 8, 0}, {w + 8, h / 2 + 3},
                                  {w + 8, h + 6}, {w / 2 + 4, h + 6}, {0, h + 6}, {0, h / 2 + 4}};
    for (const ui::Point origin : origins) {
        auto marker = std::make_shared<ui::ImageView>(ui::Image::named("blue_dot.png"));
        marker->setFrame({origin, {17, 19}});
        marker->setHidden(true);
        elementView->addSubview(marker);
        resizerMarkerViews.push_back(std::move(marker));
    }
    if (isSmall(size)) {
        showMidEdgeMarkers(false);
    } else if (isSelected) {
        showMidEdgeMarkers(true);
    }
    const ui::Rect lines[4] = {
        {17, 16, w - 9, 1}, {w + 7, 16, 1, h - 10}, {17, h + 5, w - 9, 1}, {16, 16, 1, h - 10}};
    for (int i = 0; i < 4; ++i) {
        const bool horizontal = i % 2 == 0;
        auto line = std::make_shared<ui::ImageView>(
            ui::Image::named(horizontal ? "blue_horizontal.png" : "blue_vertical.png"));
        line->setFrame(lines[i]);
        line->setHidden(true);
        elementView->addSubview(line);
        resizerLineViews.push_back(std::move(line));
    }
}

void Element::destroyResizerMarkers() {
    // The element's view holds its subviews too, so emptying the lists alone would leave the
    // markers on screen.
    for (const auto& v : resizerMarkerViews) v->removeFromSuperview();
    for (const auto& v : resizerLineViews) v->removeFromSuperview();
    resizerMarkerViews.clear();
    resizerLineViews.clear();
}

// From the element's own class up to the root, the order in which a keyed archive lists class
// names.
std::vector<std::string> Element::classChain() const { return {className(), "Element", "NSObject"}; }

// Page, group, selection and views are not written here. A new field needs its line in
// initWithCoder and in the copying methods as well.
void Element::encodeWithCoder(ui::Coder& coder) const {
    coder.encodeFloat(position.x, kPositionX);
    coder.encodeFloat(position.y, kPositionY);
    coder.encodeFloat(size.width, kSizeW);
    coder.encodeFloat(size.height, kSizeH);
    coder.encodeString(text, kText);
    coder.encodeFloat(fontSize, kFontSize);
    coder.encodeBool(isOn, kIsOn);
    coder.encodeBool(isRotated, kIsRotated);
    coder.encodeBool(isLocked, kIsLocked);
    coder.encodeInt32(activeTabIndex, kActiveTabIndex);
    coder.encodeString(name, kName);
    coder.encodeFloat(thickness, kThickness);
    coder.encodeInt32(textColor, kTextColor);
    coder.encodeInt32(borderColor, kBorderColor);
    coder.encodeInt32(bgColor, kBGColor);
    coder.encodeInt32(linkPage, kLinkPage);
}

void Element::initWithCoder(ui::Decoder& decoder) {
    position.x = finiteClamped(decoder.decodeFloatForKey(kPositionX), kMaxGeometry);
    position.y = finiteClamped(decoder.decodeFloatForKey(kPositionY), kMaxGeometry);
    size.width = finiteClamped(decoder.decodeFloatForKey(kSizeW), kMaxGeometry);
    size.height = finiteClamped(decoder.decodeFloatForKey(kSizeH), kMaxGeometry);
    // Into the strings the element has, whose room serves again.
    if (!decoder.decodeStringIfReferenceForKey(kText, text)) text.clear();
    fontSize = finiteClamped(decoder.decodeFloatForKey(kFontSize), kMaxMetric);
    isOn = decoder.decodeBoolForKey(kIsOn);
    isRotated = decoder.decodeBoolForKey(kIsRotated);
    isLocked = decoder.decodeBoolForKey(kIsLocked);
    activeTabIndex = decoder.decodeInt32ForKey(kActiveTabIndex);
    // Without a stored name the class's own display name stays.
    decoder.decodeStringIfReferenceForKey(kName, name);
    thickness = finiteClamped(decoder.decodeFloatForKey(kThickness), kMaxMetric);
    textColor = decoder.decodeInt32ForKey(kTextColor);
    borderColor = decoder.decodeInt32ForKey(kBorderColor);
    bgColor = decoder.decodeInt32ForKey(kBGColor);
    linkPage = decoder.decodeInt32ForKey(kLinkPage);
    // Not stored in the file, so an element that has been read starts unselected and unchanged.
    isSelected = hasMoved = hasResized = false;
}

HistoryManager* Element::history() const {
    return mainViewController ? mainViewController->history() : nullptr;
}

// ---- Selected mode and the edit menu ----

void Element::enterSelectedMode() {
    isSelected = true;
    // shared_from_this requires that a shared_ptr already owns the element, so this cannot be
    // called from a constructor.
    if (mainViewController) mainViewController->elementDidEnterSelectedMode(shared_from_this());
    resize();
    // Follows resize so that it has the last word on which lines and markers are visible.
    setResizeFrameDisplay();
}

void Element::exitSelectedMode() {
    isSelected = false;
    if (mainViewController) mainViewController->elementDidExitSelectedMode(*this);
    resize();
    setResizeFrameDisplay();
}

void Element::showQuickMenu() {
    // The deferred call holds the element, which may leave the page before it runs.
    auto self = shared_from_this();
    ui::performAfterDelay(
        0.25, [self] { self->doShowQuickMenu(); }, this);
}

void Element::hideQuickMenu() {
    auto self = shared_from_this();
    ui::performAfterDelay(
        0.25, [self] { self->doHideQuickMenu(); }, this);
}

void Element::doShowQuickMenu() {
    // The selection may have changed during the delay, so everything is tested again here.
    if (!isSelected || !elementView || !mainViewController) return;
    std::shared_ptr<Page> shown = wm::currentPage(mainViewController);
    PageView* pageView = currentPageView(mainViewController);
    if (!shown || !pageView || page.lock() != shown) return;
    const auto& onPage = shown->elements;
    // The element may have been removed from its page while the deferred call kept it alive; no
    // menu opens for it then.
    if (std::find(onPage.begin(), onPage.end(), shared_from_this()) == onPage.end()) return;

    // Menu actions go to the first responder, so the view takes that role before the menu is
    // shown.
    elementView->becomeFirstResponder();
    pageView->setNeedsDisplay();
    auto& vc = *mainViewController;
    // Ungroup is offered for a group selected alone; with two groups selected the entry is Group.
    const bool ungroup = dynamic_cast<GroupedElement*>(this) && vc.selectedElements.size() == 1;
    ui::MenuController& menu = ui::MenuController::shared();
    menu.menuItems = {
        {"Info", "infoElementMenuClick:"},
        {isLocked ? "Unlock" : "Lock", "lockElementMenuClick:"},
        {"Copy", "copyElementMenuClick:"},
        {"Clone", "cloneElementMenuClick:"},
        {"Delete", "deleteElementMenuClick:"},
        ungroup ? ui::MenuItem{"Ungroup", "ungroupElementMenuClick:"}
                : ui::MenuItem{"Group", "groupElementMenuClick:"},
    };
    menu.arrowDirection = ui::MenuArrowDirection::Down;
    // The bounds are in the view's own coordinates and the menu is placed in the page's, hence the
    // conversion.
    menu.setTargetRect(elementView->convertRectTo(elementView->bounds(), pageView), pageView);
    menu.setMenuVisible(true, true);
}

// There is one shared menu, so this closes it whichever element opened it.
void Element::doHideQuickMenu() { ui::MenuController::shared().setMenuVisible(false, true); }

}  // namespace wm
