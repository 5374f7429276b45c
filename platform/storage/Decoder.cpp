#include "platform/storage/Decoder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/base/Exception.h"
#include "platform/base/StringUtil.h"
#include "platform/storage/DataObject.h"
#include "platform/storage/ImageObject.h"
#include "platform/storage/KeyedUnarchiver.h"
#include "platform/storage/StringObject.h"

namespace ui {

namespace {

[[noreturn]] void fail(const std::string& reason) { throw Exception("InvalidArchive", reason); }

std::string escapedKey(const std::string& key) {
    const std::string k = sanitizeUtf8(key);
    return !k.empty() && k[0] == '$' ? "$" + k : k;
}

// A stored number as a double; none for other types.
std::optional<double> numberOf(plist_t node) {
    if (!node) return std::nullopt;
    switch (plist_get_node_type(node)) {
        case PLIST_REAL: {
            double v = 0;
            plist_get_real_val(node, &v);
            return v;
        }
        case PLIST_UINT: {
            std::uint64_t v = 0;
            plist_get_uint_val(node, &v);
            return static_cast<double>(static_cast<std::int64_t>(v));
        }
        case PLIST_BOOLEAN: {
            std::uint8_t v = 0;
            plist_get_bool_val(node, &v);
            return v ? 1.0 : 0.0;
        }
        default:
            return std::nullopt;
    }
}

std::string stringOf(plist_t node) {
    std::uint64_t length = 0;
    const char* s = plist_get_string_ptr(node, &length);
    return s ? sanitizeUtf8(std::string(s, length)) : std::string();
}

}  // namespace

void* Decoder::item(const std::string& key) const {
    // Almost every key is plain ASCII and needs no escaping or repair.
    const bool plain = !key.empty() && key[0] != '$' && std::all_of(key.begin(), key.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x80;
    });
    if (plain) return plist_dict_get_item(static_cast<plist_t>(dict_), key.c_str());
    return plist_dict_get_item(static_cast<plist_t>(dict_), escapedKey(key).c_str());
}

bool Decoder::containsValueForKey(const std::string& key) const { return item(key) != nullptr; }

std::vector<std::string> Decoder::allKeys() const {
    std::vector<std::string> keys;
    forEachDictItem(static_cast<plist_t>(dict_), [&](const std::string& k, plist_t) {
        if (k.size() > 1 && k[0] == '$' && k[1] == '$') {
            keys.push_back(k.substr(1));
        } else if (k.empty() || k[0] != '$') {
            keys.push_back(k);
        }
    });
    return keys;
}

float Decoder::decodeFloatForKey(const std::string& key) const {
    plist_t node = static_cast<plist_t>(item(key));
    if (!node || plist_get_node_type(node) == PLIST_BOOLEAN) return 0;
    const double d = numberOf(node).value_or(0);
    // Out of float's range is undefined behaviour for a plain cast.
    if (d > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (d < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

double Decoder::decodeDoubleForKey(const std::string& key) const {
    plist_t node = static_cast<plist_t>(item(key));
    if (!node || plist_get_node_type(node) == PLIST_BOOLEAN) return 0;
    return numberOf(node).value_or(0);
}

std::int32_t Decoder::decodeInt32ForKey(const std::string& key) const {
    plist_t node = static_cast<plist_t>(item(key));
    if (!node) return 0;
    if (plist_get_node_type(node) == PLIST_UINT) {
        std::uint64_t raw = 0;
        plist_get_uint_val(node, &raw);
        const auto v = static_cast<std::int64_t>(raw);
        if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
        if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
        return static_cast<std::int32_t>(v);
    }
    const double d = numberOf(node).value_or(0);
    if (!std::isfinite(d)) return 0;
    if (d >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (d <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(d);
}

bool Decoder::decodeBoolForKey(const std::string& key) const {
    plist_t node = static_cast<plist_t>(item(key));
    if (!node) return false;
    if (plist_get_node_type(node) == PLIST_REAL) return false;
    return numberOf(node).value_or(0) != 0;
}

std::shared_ptr<Codable> Decoder::decodeObjectForKey(const std::string& key) {
    plist_t node = static_cast<plist_t>(item(key));
    if (!node) return nullptr;
    if (plist_get_node_type(node) != PLIST_UID) fail("value for key " + key + " is not an object reference");
    std::uint64_t uid = 0;
    plist_get_uid_val(node, &uid);
    return unarchiver_.objectForUid(uid);
}

std::shared_ptr<Codable> Decoder::decodeObjectIfReferenceForKey(const std::string& key) {
    plist_t node = static_cast<plist_t>(item(key));
    if (!node || plist_get_node_type(node) != PLIST_UID) return nullptr;
    return decodeObjectForKey(key);
}

std::optional<std::string> Decoder::decodeStringForKey(const std::string& key) {
    auto s = decodeObjectForKey<StringObject>(key);
    if (!s) return std::nullopt;
    return s->value;
}

std::optional<std::vector<std::uint8_t>> Decoder::decodeDataForKey(const std::string& key) {
    auto d = decodeObjectForKey<DataObject>(key);
    if (!d) return std::nullopt;
    return d->value;
}

ImagePtr Decoder::decodeImageForKey(const std::string& key) {
    auto object = decodeObjectForKey<ImageObject>(key);
    return object ? object->image : nullptr;
}

std::optional<std::vector<std::string>> Decoder::decodeStringArrayForKey(const std::string& key) {
    auto strings = decodeArrayForKey<StringObject>(key);
    if (!strings) return std::nullopt;
    std::vector<std::string> out;
    out.reserve(strings->size());
    for (const auto& s : *strings) out.push_back(s->value);
    return out;
}

namespace {

using ObjectForUid = std::function<std::shared_ptr<Codable>(std::uint64_t)>;

ArchiveValue valueOf(plist_t node, const ObjectForUid& object) {
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            std::uint8_t v = 0;
            plist_get_bool_val(node, &v);
            return ArchiveValue{v != 0};
        }
        case PLIST_UINT: {
            std::uint64_t v = 0;
            plist_get_uint_val(node, &v);
            return ArchiveValue{static_cast<std::int64_t>(v)};
        }
        case PLIST_REAL: {
            double v = 0;
            plist_get_real_val(node, &v);
            return ArchiveValue{v};
        }
        case PLIST_STRING:
            return ArchiveValue{stringOf(node)};
        case PLIST_DATA: {
            std::uint64_t length = 0;
            auto p = reinterpret_cast<const std::uint8_t*>(plist_get_data_ptr(node, &length));
            return ArchiveValue{p ? ArchiveValue::Data(p, p + length) : ArchiveValue::Data()};
        }
        case PLIST_UID: {
            std::uint64_t uid = 0;
            plist_get_uid_val(node, &uid);
            return ArchiveValue{ArchiveValue::Reference{object(uid)}};
        }
        case PLIST_ARRAY: {
            ArchiveValue::Array array;
            for (plist_t item : arrayItems(node)) array.push_back(valueOf(item, object));
            return ArchiveValue{std::move(array)};
        }
        case PLIST_DICT: {
            ArchiveValue::Dictionary dict;
            forEachDictItem(node, [&](const std::string& k, plist_t value) {
                dict.emplace_back(k, valueOf(value, object));
            });
            return ArchiveValue{std::move(dict)};
        }
        default:
            fail("unsupported value type");
    }
}

}  // namespace

std::optional<ArchiveValue> Decoder::decodeValueForKey(const std::string& key) {
    plist_t node = static_cast<plist_t>(item(key));
    if (!node) return std::nullopt;
    return valueOf(node, [this](std::uint64_t uid) { return unarchiver_.objectForUid(uid); });
}

ArchiveValue::Dictionary Decoder::decodeAllValues() {
    ArchiveValue::Dictionary values;
    for (const auto& key : allKeys()) values.emplace_back(key, *decodeValueForKey(key));
    return values;
}

std::vector<std::shared_ptr<Codable>> Decoder::decodeReferenceListForKey(const std::string& key) {
    std::vector<std::shared_ptr<Codable>> out;
    plist_t node = static_cast<plist_t>(item(key));
    if (!node) return out;
    if (plist_get_node_type(node) != PLIST_ARRAY) fail(key + " is not a list of references");
    const std::vector<plist_t> items = arrayItems(node);
    out.reserve(items.size());
    for (plist_t ref : items) {
        if (plist_get_node_type(ref) != PLIST_UID) fail(key + " holds a value that is not a reference");
        std::uint64_t uid = 0;
        plist_get_uid_val(ref, &uid);
        auto object = unarchiver_.objectForUid(uid);
        if (!object) fail(key + " holds the null object");
        out.push_back(std::move(object));
    }
    return out;
}

}  // namespace ui
