#pragma once
// Writes the keys of one object while a KeyedArchiver archives it. Numbers and flags are stored
// in the object itself; objects, strings, data and arrays are stored once in the archive and
// referenced, so an object encoded twice is one shared entry.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/Image.h"
#include "platform/storage/ArchiveValue.h"
#include "platform/storage/ArrayObject.h"
#include "platform/storage/PlistWriter.h"

namespace ui {

class Codable;
class KeyedArchiver;

class Coder {
  public:
    // nullptr is stored as the archive's null object.
    void encodeObject(const std::shared_ptr<const Codable>& object, std::string_view key);
    // A mutable array of the objects, in order. No entry may be nullptr.
    template <typename T>
    void encodeArray(const std::vector<std::shared_ptr<T>>& objects, std::string_view key) {
        auto array = std::make_shared<ArrayObject>();
        array->objects.assign(objects.begin(), objects.end());
        encodeObject(array, key);
    }
    void encodeFloat(float value, std::string_view key);
    void encodeDouble(double value, std::string_view key);
    void encodeInt32(std::int32_t value, std::string_view key);
    void encodeBool(bool value, std::string_view key);
    void encodeString(const std::string& value, std::string_view key);
    void encodeStringArray(const std::vector<std::string>& values, std::string_view key);
    void encodeData(const std::vector<std::uint8_t>& value, std::string_view key);
    // An image object ("UIImage" with its PNG data); one entry per image in an archive.
    void encodeImage(const ImagePtr& image, std::string_view key);
    // An inline list of object references, as arrays and dictionaries store them. No entry
    // may be nullptr.
    void encodeReferenceList(const std::vector<std::shared_ptr<Codable>>& objects, std::string_view key);
    // A value as a Decoder gave it back, references included.
    void encodeValue(const ArchiveValue& value, std::string_view key);

  private:
    friend class KeyedArchiver;
    explicit Coder(KeyedArchiver& archiver);
    void set(std::string_view key, PlistWriter::Ref value);
    void setKey(PlistWriter::Ref key, PlistWriter::Ref value);

    KeyedArchiver& archiver_;
    PlistWriter& writer_;
    // The object's dictionary so far, in the order the keys were first given: the archiver's
    // pending keys and values from start_ on. Objects encoded meanwhile stack theirs above and
    // take them away when they are done.
    std::size_t start_;
    // A bit per key given (its reference mod 64): a key whose bit is clear is new, unscanned.
    std::uint64_t keyMask_ = 0;
};

}  // namespace ui
