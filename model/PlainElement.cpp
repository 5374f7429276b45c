/*
 * Carries an element through reading, copying and writing under its stored class name. Reading
 * lets Element take its own keys first and then gathers the remaining keys, in the decoder's
 * order, into extraValues. Writing runs the other way: the base fields, then extraValues. Copying
 * builds a fresh element, fills in the base fields and clones the extra values recursively, with
 * cloneValue and cloneObject calling each other for nested contents.
 */
#include "model/PlainElement.h"

#include <unordered_set>

#include "platform/storage/ArrayObject.h"
#include "platform/storage/Coder.h"
#include "platform/storage/Decoder.h"
#include "platform/storage/RawObject.h"

namespace wm {

namespace {

// Keys found here are skipped when the extra values are gathered. A key that Element writes but
// that is missing from the set would be kept in extraValues too and written a second time.
bool isBaseKey(const std::string& key) {
    static const std::unordered_set<std::string> keys = {
        "elementPositionXKey",
        "elementPositionYKey",
        "elementSizeWKey",
        "elementSizeHKey",
        "elementTextKey",
        "elementFontSizeKey",
        "elementIsOnKey",
        "elementIsRotatedKey",
        "elementIsLockedKey",
        "activeTabIndexKey",
        "name",
        "elementThicknessKey",
        "elementTextColorKey",
        "elementBorderColorKey",
        "elementBGColorKey",
        "elementLinkPageKey",
    };
    return keys.count(key) != 0;
}

ui::ArchiveValue cloneValue(const ui::ArchiveValue& value);

// Kept objects with keys are copied, so that a copied element shares none of them with its
// original (a file may share only strings, data and images); strings, data and images are
// shared as they are.
std::shared_ptr<ui::Codable> cloneObject(const std::shared_ptr<ui::Codable>& object) {
    if (auto raw = std::dynamic_pointer_cast<ui::RawObject>(object)) {
        auto copy = std::make_shared<ui::RawObject>();
        copy->storedName = raw->storedName;
        copy->storedChain = raw->storedChain;
        for (const auto& [k, v] : raw->values) copy->values.emplace_back(k, cloneValue(v));
        return copy;
    }
    if (auto array = std::dynamic_pointer_cast<ui::ArrayObject>(object)) {
        auto copy = std::make_shared<ui::ArrayObject>();
        copy->name = array->name;
        for (const auto& o : array->objects) copy->objects.push_back(cloneObject(o));
        return copy;
    }
    // A null pointer also ends here, since both casts give null for it, so an empty reference
    // stays empty.
    return object;
}

ui::ArchiveValue cloneValue(const ui::ArchiveValue& value) {
    if (auto* ref = std::get_if<ui::ArchiveValue::Reference>(&value.value)) {
        return ui::ArchiveValue{ui::ArchiveValue::Reference{cloneObject(ref->object)}};
    }
    if (auto* array = std::get_if<ui::ArchiveValue::Array>(&value.value)) {
        ui::ArchiveValue::Array copy;
        for (const auto& v : *array) copy.push_back(cloneValue(v));
        return ui::ArchiveValue{std::move(copy)};
    }
    if (auto* dict = std::get_if<ui::ArchiveValue::Dictionary>(&value.value)) {
        ui::ArchiveValue::Dictionary copy;
        for (const auto& [k, v] : *dict) copy.emplace_back(k, cloneValue(v));
        return ui::ArchiveValue{std::move(copy)};
    }
    return value;
}

}  // namespace

PlainElement::PlainElement(std::string stored, std::string displayName)
    : storedName(std::move(stored)), displayName_(std::move(displayName)) {
    name = displayName_;
}

std::shared_ptr<Element> PlainElement::makeOfSameClass() const {
    return std::make_shared<PlainElement>(storedName, displayName_);
}

std::shared_ptr<Element> PlainElement::copyWithZone() const {
    // The cast needs no check: makeOfSameClass above makes a PlainElement, and the class is final,
    // so no subclass can override it.
    auto copy = std::static_pointer_cast<PlainElement>(makeOfSameClass());
    copyBaseFieldsTo(*copy);
    // Class copies belong to no group.
    copy->group.reset();
    for (const auto& [k, v] : extraValues) copy->extraValues.emplace_back(k, cloneValue(v));
    return copy;
}

void PlainElement::encodeWithCoder(ui::Coder& coder) const {
    Element::encodeWithCoder(coder);
    for (const auto& [key, value] : extraValues) coder.encodeValue(value, key);
}

void PlainElement::initWithCoder(ui::Decoder& decoder) {
    Element::initWithCoder(decoder);
    // Without this a second read into the same element would append to the values of the first.
    extraValues.clear();
    for (const auto& key : decoder.allKeys()) {
        if (isBaseKey(key)) continue;
        // A key whose value does not decode is left out, so it is not written back either.
        if (auto value = decoder.decodeValueForKey(key)) extraValues.emplace_back(key, std::move(*value));
    }
}

}  // namespace wm
