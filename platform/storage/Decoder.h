#pragma once
// Reads the keys of one object while a KeyedUnarchiver decodes it; a class's factory gets one.
// Missing keys read as 0, NO and none. A number or flag of another stored type also reads as
// missing; an object key that holds no object reference is a malformed archive and throws.
// Referenced objects are decoded on first use and shared: two keys that reference one stored
// object give one shared_ptr.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/Image.h"
#include "platform/storage/ArchiveValue.h"
#include "platform/storage/ArrayObject.h"

namespace ui {

class Codable;
class KeyedUnarchiver;

class Decoder {
  public:
    // The stored "$classname" and "$classes" of this object.
    const std::string& className() const { return className_; }
    const std::vector<std::string>& classChain() const { return classChain_; }

    bool containsValueForKey(const std::string& key) const;
    // The object's keys in stored order, without the archive's own ("$class").
    std::vector<std::string> allKeys() const;

    float decodeFloatForKey(const std::string& key) const;  // a real or an integer
    double decodeDoubleForKey(const std::string& key) const;
    std::int32_t decodeInt32ForKey(const std::string& key) const;  // clamped to 32 bits
    bool decodeBoolForKey(const std::string& key) const;

    std::shared_ptr<Codable> decodeObjectForKey(const std::string& key);
    // As decodeObjectForKey, but a value that is not an object reference reads as missing
    // (readers that treat wrongly typed values as absent).
    std::shared_ptr<Codable> decodeObjectIfReferenceForKey(const std::string& key);
    // nullptr when missing or of another class.
    template <typename T>
    std::shared_ptr<T> decodeObjectForKey(const std::string& key) {
        return std::dynamic_pointer_cast<T>(decodeObjectForKey(key));
    }
    // none when missing or not a string (data, array...).
    std::optional<std::string> decodeStringForKey(const std::string& key);
    std::optional<std::vector<std::uint8_t>> decodeDataForKey(const std::string& key);
    // Entries that are not strings are left out.
    std::optional<std::vector<std::string>> decodeStringArrayForKey(const std::string& key);
    // The picture of an image object; none when missing, undecodable or too large.
    ImagePtr decodeImageForKey(const std::string& key);
    // An array of objects of class T; entries of other classes are left out.
    template <typename T>
    std::optional<std::vector<std::shared_ptr<T>>> decodeArrayForKey(const std::string& key) {
        auto array = decodeObjectForKey<ArrayObject>(key);
        if (!array) return std::nullopt;
        std::vector<std::shared_ptr<T>> out;
        out.reserve(array->objects.size());
        for (const auto& o : array->objects) {
            if (auto t = std::dynamic_pointer_cast<T>(o)) out.push_back(std::move(t));
        }
        return out;
    }

    // The stored value with references decoded; none when missing.
    std::optional<ArchiveValue> decodeValueForKey(const std::string& key);
    // Every key (allKeys order) with its value.
    ArchiveValue::Dictionary decodeAllValues();
    // An inline list of object references, as arrays and dictionaries store them. Empty when
    // missing; anything but references to objects throws.
    std::vector<std::shared_ptr<Codable>> decodeReferenceListForKey(const std::string& key);

  private:
    friend class KeyedUnarchiver;
    Decoder(KeyedUnarchiver& unarchiver, void* dict, std::string className,
            std::vector<std::string> classChain)
        : unarchiver_(unarchiver),
          dict_(dict),
          className_(std::move(className)),
          classChain_(std::move(classChain)) {}
    void* item(const std::string& key) const;

    KeyedUnarchiver& unarchiver_;
    void* dict_;
    std::string className_;
    std::vector<std::string> classChain_;
};

}  // namespace ui
