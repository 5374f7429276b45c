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
#include <string_view>
#include <vector>

#include "platform/graphics/Image.h"
#include "platform/storage/ArchiveValue.h"
#include "platform/storage/ArrayObject.h"
#include "platform/storage/PlistReader.h"

namespace ui {

class Codable;
class KeyedUnarchiver;

class Decoder {
  public:
    // The stored "$classname" and "$classes" of this object.
    const std::string& className() const { return className_; }
    const std::vector<std::string>& classChain() const { return classChain_; }

    bool containsValueForKey(std::string_view key) const;
    // The object's keys in stored order, without the archive's own ("$class").
    std::vector<std::string> allKeys() const;

    float decodeFloatForKey(std::string_view key) const;  // a real or an integer
    double decodeDoubleForKey(std::string_view key) const;
    std::int32_t decodeInt32ForKey(std::string_view key) const;  // clamped to 32 bits
    bool decodeBoolForKey(std::string_view key) const;

    std::shared_ptr<Codable> decodeObjectForKey(std::string_view key);
    // As decodeObjectForKey, but a value that is not an object reference reads as missing
    // (readers that treat wrongly typed values as absent).
    std::shared_ptr<Codable> decodeObjectIfReferenceForKey(std::string_view key);
    // nullptr when missing or of another class.
    template <typename T>
    std::shared_ptr<T> decodeObjectForKey(std::string_view key) {
        return std::dynamic_pointer_cast<T>(decodeObjectForKey(key));
    }
    // As decodeObjectIfReferenceForKey, then the string it is; none when it is none.
    std::optional<std::string> decodeStringIfReferenceForKey(std::string_view key);
    // The same into text, whose room is reused; false, and text left as it was, when it is none.
    bool decodeStringIfReferenceForKey(std::string_view key, std::string& text);
    // none when missing or not a string (data, array...).
    std::optional<std::string> decodeStringForKey(std::string_view key);
    std::optional<std::vector<std::uint8_t>> decodeDataForKey(std::string_view key);
    // Entries that are not strings are left out.
    std::optional<std::vector<std::string>> decodeStringArrayForKey(std::string_view key);
    // The picture of an image object; none when missing, undecodable or too large.
    ImagePtr decodeImageForKey(std::string_view key);
    // An array of objects of class T; entries of other classes are left out.
    template <typename T>
    std::optional<std::vector<std::shared_ptr<T>>> decodeArrayForKey(std::string_view key) {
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
    std::optional<ArchiveValue> decodeValueForKey(std::string_view key);
    // Every key (allKeys order) with its value.
    ArchiveValue::Dictionary decodeAllValues();
    // An inline list of object references, as arrays and dictionaries store them. Empty when
    // missing; anything but references to objects throws.
    std::vector<std::shared_ptr<Codable>> decodeReferenceListForKey(std::string_view key);

  private:
    friend class KeyedUnarchiver;
    // The name and chain belong to the unarchiver and outlive the decoder.
    Decoder(KeyedUnarchiver& unarchiver, PlistReader::Ref dictionary, const std::string& className,
            const std::vector<std::string>& classChain);
    std::optional<PlistReader::Ref> item(std::string_view key) const;
    // The value under key, PlistReader::kNone when missing.
    PlistReader::Ref lookup(std::string_view key) const;
    // A stored number as a double; none for other types and kNone.
    std::optional<double> numberOf(PlistReader::Ref value) const;
    ArchiveValue valueOf(PlistReader::Ref value);
    std::string keyText(PlistReader::Ref key) const;

    KeyedUnarchiver& unarchiver_;
    const PlistReader& reader_;
    PlistReader::Ref dictionary_;
    const std::string& className_;
    const std::vector<std::string>& classChain_;
    // Keys are mostly read in the order they were written: where the next one is looked for first.
    mutable std::uint32_t next_ = 0;
};

}  // namespace ui
