#include "model/Element.h"

#include <algorithm>
#include <cmath>

#include "canvas/ElementView.h"
#include "model/ArchiveReading.h"
#include "model/ElementColorTable.h"
#include "model/PageRendering.h"
#include "platform/storage/Coder.h"
#include "platform/storage/Decoder.h"
#include "platform/views/ImageView.h"

namespace wm {

namespace {

// Element geometry read from a file stays within this many points of the origin.
constexpr float kMaxGeometry = 100000;
// Thickness and font size, before anything turns them into integers.
constexpr float kMaxMetric = 10000;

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

}  // namespace

float readFiniteFloat(const ui::Decoder& decoder, const std::string& key) {
    const float v = decoder.decodeFloatForKey(key);
    return std::isfinite(v) ? v : 0.0f;
}

float finiteClamped(float value, float limit) {
    if (!std::isfinite(value)) return 0;
    return std::clamp(value, -limit, limit);
}

Element::Element() : elementView(std::make_shared<ElementView>()) { elementView->parentElement = this; }

Element::~Element() {
    if (elementView && elementView->parentElement == this) elementView->parentElement = nullptr;
}

std::optional<ui::Color> Element::getColorFor(int area) const {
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
    if (size.width < 100 || size.height < 100) return isCornerMarker(marker);
    return true;
}

void Element::setResizeFrameDisplay() {
    for (const auto& line : resizerLineViews) line->setHidden(!isSelected);
    for (std::size_t i = 0; i < resizerMarkerViews.size(); ++i) {
        const auto marker = resizeMarkerFromInt(static_cast<std::int32_t>(i));
        const bool midEdgeHidden = !isCornerMarker(marker) && (size.width < 100 || size.height < 100);
        resizerMarkerViews[i]->setHidden(!isSelected || isLocked || midEdgeHidden);
    }
}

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
    auto copy = makeOfSameClass();
    copyBaseFieldsTo(*copy);
    return copy;
}

void Element::resize() {
    tl = t = tr = r = br = b = bl = l = ui::Point{};
    if (elementView) {
        elementView->setFrame({position.x - 12, position.y - 12, size.width + 25, size.height + 25});
    }
}

void Element::createResizerMarkers() {
    destroyResizerMarkers();
    if (!elementView) return;
    for (int i = 0; i < 8; ++i) {
        auto marker = std::make_shared<ui::ImageView>(ui::Image::named("blue_dot.png"));
        marker->setHidden(true);
        elementView->addSubview(marker);
        resizerMarkerViews.push_back(std::move(marker));
    }
    for (int i = 0; i < 4; ++i) {
        const bool horizontal = i % 2 == 0;
        auto line = std::make_shared<ui::ImageView>(
            ui::Image::named(horizontal ? "blue_horizontal.png" : "blue_vertical.png"));
        line->setHidden(true);
        elementView->addSubview(line);
        resizerLineViews.push_back(std::move(line));
    }
}

void Element::destroyResizerMarkers() {
    for (const auto& v : resizerMarkerViews) v->removeFromSuperview();
    for (const auto& v : resizerLineViews) v->removeFromSuperview();
    resizerMarkerViews.clear();
    resizerLineViews.clear();
}

std::vector<std::string> Element::classChain() const { return {className(), "Element", "NSObject"}; }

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
    text = readString(decoder, kText);
    fontSize = finiteClamped(decoder.decodeFloatForKey(kFontSize), kMaxMetric);
    isOn = decoder.decodeBoolForKey(kIsOn);
    isRotated = decoder.decodeBoolForKey(kIsRotated);
    isLocked = decoder.decodeBoolForKey(kIsLocked);
    activeTabIndex = decoder.decodeInt32ForKey(kActiveTabIndex);
    // Without a stored name the class's own display name stays.
    if (auto stored = readOptionalString(decoder, kName)) name = *stored;
    thickness = finiteClamped(decoder.decodeFloatForKey(kThickness), kMaxMetric);
    textColor = decoder.decodeInt32ForKey(kTextColor);
    borderColor = decoder.decodeInt32ForKey(kBorderColor);
    bgColor = decoder.decodeInt32ForKey(kBGColor);
    linkPage = decoder.decodeInt32ForKey(kLinkPage);
    isSelected = hasMoved = hasResized = false;
}

}  // namespace wm
