/*
 * Turns each encode call into a key reference and a value reference and collects the pairs in the
 * archiver's pending lists, where setKey keeps one pair per key. Values that need an entry of
 * their own go to the archiver first and come back as a UID, which is what the key stores.
 * Encoding an object may run another Coder on the same lists before the outer key is added.
 */
#include "platform/storage/Coder.h"

#include "platform/base/Exception.h"
#include "platform/storage/ImageObject.h"
#include "platform/storage/KeyedArchiver.h"
#include "platform/storage/StringObject.h"

namespace ui {

Coder::Coder(KeyedArchiver& archiver)
    : archiver_(archiver), writer_(archiver.writer_), start_(archiver.pendingKeys_.size()) {}

void Coder::set(std::string_view key, PlistWriter::Ref value) { setKey(archiver_.keyRef(key), value); }

void Coder::setKey(PlistWriter::Ref key, PlistWriter::Ref value) {
    // Equal keys are one entry of the writer, so a key given again is found by its reference and
    // keeps its first place with the last value.
    auto& keys = archiver_.pendingKeys_;
    auto& values = archiver_.pendingValues_;
    // Keys 5 and 69 share bit 5, so a set bit only means that the key may be present and the scan
    // decides.
    const std::uint64_t bit = std::uint64_t{1} << (key & 63);
    if (keyMask_ & bit) {
        // Starts at start_ so that an equal key of an enclosing object, lower in the list, is not
        // overwritten.
        for (std::size_t i = start_; i < keys.size(); ++i) {
            if (keys[i] == key) {
                values[i] = value;
                return;
            }
        }
    }
    keyMask_ |= bit;
    keys.push_back(key);
    values.push_back(value);
}

void Coder::encodeObject(const std::shared_ptr<const Codable>& object, std::string_view key) {
    set(key, writer_.addUid(archiver_.uidForObject(object)));
}

void Coder::encodeFloat(float value, std::string_view key) { set(key, writer_.addReal(value)); }

void Coder::encodeDouble(double value, std::string_view key) { set(key, writer_.addReal(value)); }

void Coder::encodeInt32(std::int32_t value, std::string_view key) { set(key, writer_.addInteger(value)); }

void Coder::encodeBool(bool value, std::string_view key) { set(key, writer_.addBool(value)); }

void Coder::encodeString(const std::string& value, std::string_view key) {
    set(key, writer_.addUid(archiver_.uidForString(value)));
}

void Coder::encodeStringArray(const std::vector<std::string>& values, std::string_view key) {
    auto array = std::make_shared<ArrayObject>();
    for (const auto& v : values) array->objects.push_back(std::make_shared<StringObject>(v));
    encodeObject(array, key);
}

void Coder::encodeData(const std::vector<std::uint8_t>& value, std::string_view key) {
    set(key, writer_.addUid(archiver_.append(writer_.addData(value))));
}

void Coder::encodeImage(const ImagePtr& image, std::string_view key) {
    // The key is still written, pointing at the null object, so it differs from a key never given.
    if (!image) {
        encodeObject(nullptr, key);
        return;
    }
    // Looked up by address: the same image reuses its object, while another image with equal
    // pixels gets its own.
    auto& object = archiver_.images_[image.get()];
    if (!object) {
        auto coded = std::make_shared<ImageObject>();
        coded->image = image;
        object = coded;
    }
    encodeObject(object, key);
}

void Coder::encodeReferenceList(const std::vector<std::shared_ptr<Codable>>& objects, std::string_view key) {
    std::vector<PlistWriter::Ref> list;
    list.reserve(objects.size());
    for (const auto& o : objects) {
        // decodeReferenceListForKey refuses null objects, so such a list could not be read back.
        if (!o) throw Exception("InvalidArgument", "a list of references cannot hold a null object");
        list.push_back(writer_.addUid(archiver_.uidForObject(o)));
    }
    set(key, writer_.addArray(list));
}

void Coder::encodeValue(const ArchiveValue& value, std::string_view key) {
    set(key, archiver_.valueRef(value));
}

}  // namespace ui
