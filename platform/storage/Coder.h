#pragma once
// Writes the keys of one object while a KeyedArchiver archives it. Numbers and flags are stored
// in the object itself; objects, strings, data and arrays are stored once in the archive and
// referenced, so an object encoded twice is one shared entry.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Image.h"
#include "platform/storage/ArchiveValue.h"
#include "platform/storage/ArrayObject.h"

namespace ui {

class Codable;
class KeyedArchiver;

class Coder {
  public:
    // nullptr is stored as the archive's null object.
    void encodeObject(const std::shared_ptr<const Codable>& object, const std::string& key);
    // A mutable array of the objects, in order. No entry may be nullptr.
    template <typename T>
    void encodeArray(const std::vector<std::shared_ptr<T>>& objects, const std::string& key) {
        auto array = std::make_shared<ArrayObject>();
        array->objects.assign(objects.begin(), objects.end());
        encodeObject(array, key);
    }
    void encodeFloat(float value, const std::string& key);
    void encodeDouble(double value, const std::string& key);
    void encodeInt32(std::int32_t value, const std::string& key);
    void encodeBool(bool value, const std::string& key);
    void encodeString(const std::string& value, const std::string& key);
    void encodeStringArray(const std::vector<std::string>& values, const std::string& key);
    void encodeData(const std::vector<std::uint8_t>& value, const std::string& key);
    // An image object ("UIImage" with its PNG data); one entry per image in an archive.
    void encodeImage(const ImagePtr& image, const std::string& key);
    // An inline list of object references, as arrays and dictionaries store them. No entry
    // may be nullptr.
    void encodeReferenceList(const std::vector<std::shared_ptr<Codable>>& objects, const std::string& key);
    // A value as a Decoder gave it back, references included.
    void encodeValue(const ArchiveValue& value, const std::string& key);

  private:
    friend class KeyedArchiver;
    Coder(KeyedArchiver& archiver, void* dict) : archiver_(archiver), dict_(dict) {}
    void set(const std::string& key, void* node);

    KeyedArchiver& archiver_;
    void* dict_;
};

}  // namespace ui
