/*
 * A test spells out a stored object graph by hand here. Small wrappers turn C++ values into
 * archive values, `object` joins a class name to its keys, and `archiveOf` encodes the finished
 * graph as bytes. The element, page and project value sets serve as starting points: a test bends
 * one with `setKey` or `removeKey`, wraps it in `object`, and hands the result to the next level
 * up, so a graph is built from the elements outwards.
 */
#pragma once
// Builds keyed archives of any shape for reading tests: objects of any stored class with any
// keys and values, written by the platform's archiver without our classes' own rules.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/ArrayObject.h"
#include "platform/storage/ClassRegistry.h"
#include "platform/storage/KeyedArchiver.h"
#include "platform/storage/RawObject.h"
#include "platform/storage/StringObject.h"

namespace wm::testing {

using Values = ui::ArchiveValue::Dictionary;

inline ui::ArchiveValue real(double v) { return ui::ArchiveValue{v}; }
inline ui::ArchiveValue integer(std::int64_t v) { return ui::ArchiveValue{v}; }
inline ui::ArchiveValue flag(bool v) { return ui::ArchiveValue{v}; }
inline ui::ArchiveValue objectRef(std::shared_ptr<ui::Codable> o) {
    return ui::ArchiveValue{ui::ArchiveValue::Reference{std::move(o)}};
}
inline ui::ArchiveValue str(const std::string& s) { return objectRef(std::make_shared<ui::StringObject>(s)); }

// The class name is kept as plain text and is not looked up here, so it may name a class that no
// reader knows.
inline std::shared_ptr<ui::RawObject> object(const std::string& cls, Values values) {
    auto o = std::make_shared<ui::RawObject>();
    o->storedName = cls;
    o->values = std::move(values);
    return o;
}

// An array is an object of its own in the archive, so the value returned is a reference to it, not
// the items themselves.
inline ui::ArchiveValue list(std::vector<std::shared_ptr<ui::Codable>> items) {
    auto array = std::make_shared<ui::ArrayObject>();
    array->objects = std::move(items);
    return objectRef(array);
}

// Sets a key, replacing it when it is there; a value-less optional removes it.
inline void setKey(Values& values, const std::string& key, const ui::ArchiveValue& value) {
    // Entries are pairs in a sequence, searched from the front. Replacing in place keeps the order
    // of the keys, and a new key goes to the end.
    for (auto& [k, v] : values) {
        if (k == key) {
            v = value;
            return;
        }
    }
    values.emplace_back(key, value);
}

// Takes out all entries with this key; a key that is not there changes nothing.
inline void removeKey(Values& values, const std::string& key) {
    std::erase_if(values, [&](const auto& kv) { return kv.first == key; });
}

inline Values elementValues(const std::string& text = "") {
    return {{"elementPositionXKey", real(10)},   {"elementPositionYKey", real(20)},
            {"elementSizeWKey", real(100)},      {"elementSizeHKey", real(30)},
            {"elementTextKey", str(text)},       {"elementFontSizeKey", real(14)},
            {"elementIsOnKey", flag(true)},      {"elementIsRotatedKey", flag(false)},
            {"elementIsLockedKey", flag(false)}, {"activeTabIndexKey", integer(0)},
            {"name", str("Stored Name")},        {"elementThicknessKey", real(3)},
            {"elementTextColorKey", integer(0)}, {"elementBorderColorKey", integer(0)},
            {"elementBGColorKey", integer(0)},   {"elementLinkPageKey", integer(0)}};
}

// The thumbnail flag is false and no thumbnail is stored, so the two agree until a test changes
// one of them.
inline Values pageValues(std::vector<std::shared_ptr<ui::Codable>> elements = {}) {
    return {{"pageNameKey", str("Page")},       {"pageElementsKey", list(std::move(elements))},
            {"pageCanvasSizeWKey", real(1338)}, {"pageCanvasSizeHKey", real(968)},
            {"pageCanvasScaleKey", real(0.75)}, {"pageCanvasPosXKey", real(10)},
            {"pageCanvasPosYKey", real(38)},    {"pageCanvasHasThumbnailKey", flag(false)}};
}

inline Values projectValues(std::vector<std::shared_ptr<ui::Codable>> pages) {
    return {{"projectNameKey", str("Built")},
            {"projectPagesKey", list(std::move(pages))},
            {"projectIdKey", str("Built1.Wiremark")}};
}

// The reader has to ask for the same root key, so a test of a wrong root passes another one here.
inline std::vector<std::uint8_t> archiveOf(const std::shared_ptr<ui::Codable>& root,
                                           const std::string& rootKey = "WiremarkPrjData") {
    static const ui::ClassRegistry anyClass;
    return ui::KeyedArchiver::archivedData(root, rootKey, anyClass);
}

}  // namespace wm::testing
