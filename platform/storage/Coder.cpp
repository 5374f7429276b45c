#include "platform/storage/Coder.h"

#include "platform/base/Exception.h"
#include "platform/base/StringUtil.h"
#include "platform/storage/ImageObject.h"
#include "platform/storage/KeyedArchiver.h"
#include "platform/storage/StringObject.h"

namespace ui {

namespace {
// The archive reserves keys that begin with "$"; the platform escapes them with one more "$".
std::string escapedKey(const std::string& key) {
    const std::string k = sanitizeUtf8(key);
    return !k.empty() && k[0] == '$' ? "$" + k : k;
}

bool plainKey(const std::string& key) {
    if (key.empty() || key[0] == '$') return false;
    for (char c : key) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}
}  // namespace

void Coder::set(const std::string& key, void* node) {
    // Almost every key is plain ASCII and needs no escaping or repair.
    const std::string escaped = plainKey(key) ? std::string() : escapedKey(key);
    const char* k = escaped.empty() ? key.c_str() : escaped.c_str();
    plist_dict_set_item(static_cast<plist_t>(dict_), k, static_cast<plist_t>(node));
}

void Coder::encodeObject(const std::shared_ptr<const Codable>& object, const std::string& key) {
    set(key, plist_new_uid(archiver_.uidForObject(object)));
}

void Coder::encodeFloat(float value, const std::string& key) { set(key, plist_new_real(value)); }

void Coder::encodeDouble(double value, const std::string& key) { set(key, plist_new_real(value)); }

void Coder::encodeInt32(std::int32_t value, const std::string& key) {
    set(key, plist_new_uint(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))));
}

void Coder::encodeBool(bool value, const std::string& key) { set(key, plist_new_bool(value ? 1 : 0)); }

void Coder::encodeString(const std::string& value, const std::string& key) {
    set(key, plist_new_uid(archiver_.uidForString(value)));
}

void Coder::encodeStringArray(const std::vector<std::string>& values, const std::string& key) {
    auto array = std::make_shared<ArrayObject>();
    for (const auto& v : values) array->objects.push_back(std::make_shared<StringObject>(v));
    encodeObject(array, key);
}

void Coder::encodeData(const std::vector<std::uint8_t>& value, const std::string& key) {
    set(key, plist_new_uid(archiver_.uidForPlain(ArchiveValue{value})));
}

void Coder::encodeImage(const ImagePtr& image, const std::string& key) {
    if (!image) {
        encodeObject(nullptr, key);
        return;
    }
    auto& object = archiver_.images_[image.get()];
    if (!object) {
        auto coded = std::make_shared<ImageObject>();
        coded->image = image;
        object = coded;
    }
    encodeObject(object, key);
}

void Coder::encodeReferenceList(const std::vector<std::shared_ptr<Codable>>& objects,
                                const std::string& key) {
    PlistNode list(plist_new_array());
    for (const auto& o : objects) {
        if (!o) throw Exception("InvalidArgument", "a list of references cannot hold a null object");
        plist_array_append_item(list.get(), plist_new_uid(archiver_.uidForObject(o)));
    }
    set(key, list.release());
}

void Coder::encodeValue(const ArchiveValue& value, const std::string& key) {
    set(key, archiver_.valueNode(value).release());
}

}  // namespace ui
