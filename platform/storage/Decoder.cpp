/*
 * Reads typed values out of one stored dictionary. Each getter finds its key through lookup, which
 * tries the expected next position before searching, and then converts by stored type. Object
 * references go to the unarchiver, which may decode further objects before it returns. Number
 * getters turn a wrong type into zero, while object getters throw on a value that is no reference,
 * unless they are the IfReference variants. valueOf expands a value of any supported type and
 * reports its size to the unarchiver as it goes.
 */
#include "platform/storage/Decoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/base/Exception.h"
#include "platform/base/StringUtil.h"
#include "platform/storage/DataObject.h"
#include "platform/storage/ImageObject.h"
#include "platform/storage/KeyedUnarchiver.h"
#include "platform/storage/StringObject.h"

namespace ui {

namespace {

using Type = PlistReader::Type;

[[noreturn]] void fail(const std::string& reason) { throw Exception("InvalidArchive", reason); }

// A leading "$" is doubled to keep an object's keys apart from the archive's own: "$class" is
// looked up as "$$class". visibleKey undoes this when keys are listed.
std::string escapedKey(std::string_view key) {
    const std::string k = sanitizeUtf8(std::string(key));
    return !k.empty() && k[0] == '$' ? "$" + k : k;
}

// Not empty, not "$..." and ASCII, checked eight bytes at a time.
bool plainKey(std::string_view key) {
    if (key.empty() || key[0] == '$') return false;
    // Collects the bits of every byte. A non-ASCII byte has its top bit set, and OR never clears
    // it, so one test at the end covers the whole key.
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; i + 8 <= key.size(); i += 8) {
        std::uint64_t word;
        // The key may start at any address, so the word is copied rather than read through a cast
        // pointer. Byte order does not matter, as the mask is the same for each byte.
        std::memcpy(&word, key.data() + i, 8);
        high |= word;
    }
    // The rest, such as the last two bytes of "NS.objects", falls in the lowest byte of high,
    // which the mask tests as well.
    for (; i < key.size(); ++i) high |= static_cast<unsigned char>(key[i]);
    return (high & 0x8080808080808080ull) == 0;
}

constexpr PlistReader::Ref kNone = PlistReader::kNone;

}  // namespace

Decoder::Decoder(KeyedUnarchiver& unarchiver, PlistReader::Ref dictionary, const std::string& className,
                 const std::vector<std::string>& classChain)
    : unarchiver_(unarchiver),
      reader_(unarchiver.reader_),
      dictionary_(dictionary),
      className_(className),
      classChain_(classChain) {}

PlistReader::Ref Decoder::lookup(std::string_view key) const {
    // A key that does not begin with "$" and stands in the file as given is valid UTF-8 (the file
    // was checked), so it needs no escaping or repair.
    if (!key.empty() && key[0] != '$') {
        // A miss here does not mean that the key is absent, only that the quick attempt failed, so
        // the searches below must still run.
        const PlistReader::Ref found = reader_.lookupAtNext(dictionary_, key, next_);
        if (found != kNone) return found;
        // Almost every key is plain ASCII and needs no escaping or repair.
        if (plainKey(key)) return reader_.lookupIndexed(dictionary_, key, next_);
    }
    // Reached by empty keys, keys that begin with "$" and non-ASCII keys that the quick attempt
    // did not find.
    return reader_.lookup(dictionary_, escapedKey(key), next_);
}

std::optional<PlistReader::Ref> Decoder::item(std::string_view key) const {
    const PlistReader::Ref found = lookup(key);
    return found != kNone ? std::optional<PlistReader::Ref>(found) : std::nullopt;
}

std::optional<double> Decoder::numberOf(PlistReader::Ref value) const {
    if (value == kNone) return std::nullopt;
    switch (reader_.type(value)) {
        case Type::Real:
            return reader_.real(value);
        case Type::Integer:
            // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
            // decodeInt32ForKey therefore reads integers directly.
            return static_cast<double>(reader_.integer(value));
        case Type::Bool:
            return reader_.boolean(value) ? 1.0 : 0.0;
        default:
            return std::nullopt;
    }
}

// A key that references the null object counts as present, although decodeObjectForKey gives
// nullptr for it.
bool Decoder::containsValueForKey(std::string_view key) const { return lookup(key) != kNone; }

namespace {

// The key as a reader of the object sees it; none for the archive's own keys ("$class").
std::optional<std::string> visibleKey(std::string stored) {
    // "$$class" was escaped and reads as "$class". This test must come before the next one, which
    // would hide it.
    if (stored.size() > 1 && stored[0] == '$' && stored[1] == '$') return stored.substr(1);
    if (!stored.empty() && stored[0] == '$') return std::nullopt;
    return stored;
}

}  // namespace

// A stored key's text, counted: many dictionaries may share one long key.
std::string Decoder::keyText(PlistReader::Ref key) const {
    std::string text = reader_.string(key);
    unarchiver_.countBytes(text.size());
    return text;
}

std::vector<std::string> Decoder::allKeys() const {
    std::vector<std::string> keys;
    const std::size_t pairs = reader_.count(dictionary_);
    keys.reserve(pairs);
    for (std::size_t i = 0; i < pairs; ++i) {
        // Hidden keys are dropped only after keyText has counted their bytes, so the result can be
        // shorter than pairs.
        if (auto key = visibleKey(keyText(reader_.key(dictionary_, i)))) keys.push_back(std::move(*key));
    }
    return keys;
}

float Decoder::decodeFloatForKey(std::string_view key) const {
    const PlistReader::Ref value = lookup(key);
    if (value == kNone) return 0;
    double d;
    switch (reader_.type(value)) {
        case Type::Real:
            d = reader_.real(value);
            break;
        case Type::Integer:
            d = static_cast<double>(reader_.integer(value));
            break;
        default:  // flags and other types read as 0
            return 0;
    }
    // Out of float's range is undefined behaviour for a plain cast.
    if (d > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (d < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    // NaN fails both comparisons above and stays NaN, while a stored 1e39 has already become
    // infinity.
    return static_cast<float>(d);
}

double Decoder::decodeDoubleForKey(std::string_view key) const {
    const PlistReader::Ref value = lookup(key);
    // Flags are excluded here because numberOf turns them into 1 or 0. A stored true thus reads as
    // 0 through this method but as 1 through decodeInt32ForKey.
    if (value == kNone || reader_.type(value) == Type::Bool) return 0;
    return numberOf(value).value_or(0);
}

std::int32_t Decoder::decodeInt32ForKey(std::string_view key) const {
    const PlistReader::Ref value = lookup(key);
    if (value == kNone) return 0;
    if (reader_.type(value) == Type::Integer) {
        const std::int64_t v = reader_.integer(value);
        // Clamped, as a narrowing cast would not keep the value: 3000000000 reads as 2147483647.
        if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
        if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
        return static_cast<std::int32_t>(v);
    }
    const double d = numberOf(value).value_or(0);
    // NaN and both infinities read as 0 instead of being clamped, whereas a finite 1e12 gives the
    // largest value.
    if (!std::isfinite(d)) return 0;
    if (d >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (d <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    // The range checks above make this cast defined. It drops the fraction towards zero, so 2.9
    // gives 2 and -2.9 gives -2.
    return static_cast<std::int32_t>(d);
}

bool Decoder::decodeBoolForKey(std::string_view key) const {
    const PlistReader::Ref value = lookup(key);
    if (value == kNone) return false;
    switch (reader_.type(value)) {
        case Type::Bool:
            return reader_.boolean(value);
        case Type::Integer:
            return reader_.integer(value) != 0;
        case Type::Real:  // a real reads as NO
        default:
            return false;
    }
}

std::shared_ptr<Codable> Decoder::decodeObjectForKey(std::string_view key) {
    const PlistReader::Ref value = lookup(key);
    if (value == kNone) return nullptr;
    // A wrong type is an error here, but a missing key is not, so callers can treat nullptr as an
    // absent or null object.
    if (reader_.type(value) != Type::Uid)
        fail("value for key " + std::string(key) + " is not an object reference");
    return unarchiver_.objectForUid(reader_.uid(value));
}

std::shared_ptr<Codable> Decoder::decodeObjectIfReferenceForKey(std::string_view key) {
    const PlistReader::Ref value = lookup(key);
    // The type is tested before the UID is read, and this is the only difference from
    // decodeObjectForKey: a number under the key gives nullptr instead of an exception.
    if (value == kNone || reader_.type(value) != Type::Uid) return nullptr;
    return unarchiver_.objectForUid(reader_.uid(value));
}

std::optional<std::string> Decoder::decodeStringIfReferenceForKey(std::string_view key) {
    const PlistReader::Ref value = lookup(key);
    if (value == kNone || reader_.type(value) != Type::Uid) return std::nullopt;
    return unarchiver_.stringForUid(reader_.uid(value));
}

bool Decoder::decodeStringIfReferenceForKey(std::string_view key, std::string& text) {
    const PlistReader::Ref value = lookup(key);
    if (value == kNone || reader_.type(value) != Type::Uid) return false;
    return unarchiver_.assignStringForUid(reader_.uid(value), text);
}

std::optional<std::string> Decoder::decodeStringForKey(std::string_view key) {
    // A reference to an object of another class gives none, but a value that is no reference still
    // throws from decodeObjectForKey.
    auto s = decodeObjectForKey<StringObject>(key);
    if (!s) return std::nullopt;
    return s->value;
}

std::optional<std::vector<std::uint8_t>> Decoder::decodeDataForKey(std::string_view key) {
    auto d = decodeObjectForKey<DataObject>(key);
    if (!d) return std::nullopt;
    return d->value;
}

ImagePtr Decoder::decodeImageForKey(std::string_view key) {
    auto object = decodeObjectForKey<ImageObject>(key);
    // The image object may exist without a picture, so nullptr does not prove that the key was
    // missing.
    return object ? object->image : nullptr;
}

std::optional<std::vector<std::string>> Decoder::decodeStringArrayForKey(std::string_view key) {
    auto strings = decodeArrayForKey<StringObject>(key);
    if (!strings) return std::nullopt;
    std::vector<std::string> out;
    out.reserve(strings->size());
    // decodeArrayForKey keeps only entries whose cast succeeded, so s is not null. Positions can
    // differ from the stored array where entries were left out.
    for (const auto& s : *strings) out.push_back(s->value);
    return out;
}

// Recursion here is bounded: the reader refused property lists nested deeper than its limit.
ArchiveValue Decoder::valueOf(PlistReader::Ref value) {
    // A stored array or dictionary may be referenced many times; each reference is expanded.
    unarchiver_.countValue();
    switch (reader_.type(value)) {
        case Type::Bool:
            return ArchiveValue{reader_.boolean(value)};
        case Type::Integer:
            return ArchiveValue{reader_.integer(value)};
        case Type::Real:
            return ArchiveValue{reader_.real(value)};
        case Type::String: {
            std::string text = reader_.string(value);
            unarchiver_.countBytes(text.size());
            return ArchiveValue{std::move(text)};
        }
        case Type::Data: {
            const auto bytes = reader_.data(value);
            unarchiver_.countBytes(bytes.size());
            return ArchiveValue{ArchiveValue::Data(bytes.begin(), bytes.end())};
        }
        case Type::Uid:
            // The reference may hold nullptr, when the UID names the archive's null object.
            return ArchiveValue{ArchiveValue::Reference{unarchiver_.objectForUid(reader_.uid(value))}};
        case Type::Array: {
            ArchiveValue::Array array;
            const std::size_t count = reader_.count(value);
            array.reserve(count);
            // Elements are decoded in stored order, and one unsupported element makes the whole
            // call throw.
            for (std::size_t i = 0; i < count; ++i) array.push_back(valueOf(reader_.item(value, i)));
            return ArchiveValue{std::move(array)};
        }
        case Type::Dictionary: {
            ArchiveValue::Dictionary dict;
            const std::size_t count = reader_.count(value);
            dict.reserve(count);
            for (std::size_t i = 0; i < count; ++i)
                dict.emplace_back(keyText(reader_.key(value, i)), valueOf(reader_.value(value, i)));
            return ArchiveValue{std::move(dict)};
        }
        default:
            fail("unsupported value type");
    }
}

std::optional<ArchiveValue> Decoder::decodeValueForKey(std::string_view key) {
    auto value = item(key);
    if (!value) return std::nullopt;
    return valueOf(*value);
}

ArchiveValue::Dictionary Decoder::decodeAllValues() {
    // Pair by pair: looking each key up again by name could miss one the lookup spells
    // differently from the stored key.
    ArchiveValue::Dictionary values;
    const std::size_t pairs = reader_.count(dictionary_);
    values.reserve(pairs);
    for (std::size_t i = 0; i < pairs; ++i) {
        if (auto key = visibleKey(keyText(reader_.key(dictionary_, i))))
            values.emplace_back(std::move(*key), valueOf(reader_.value(dictionary_, i)));
    }
    return values;
}

std::vector<std::shared_ptr<Codable>> Decoder::decodeReferenceListForKey(std::string_view key) {
    std::vector<std::shared_ptr<Codable>> out;
    auto list = item(key);
    // A missing list and an empty one look the same to the caller.
    if (!list) return out;
    if (reader_.type(*list) != Type::Array) fail(std::string(key) + " is not a list of references");
    const std::size_t count = reader_.count(*list);
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const PlistReader::Ref ref = reader_.item(*list, i);
        // Bad entries throw instead of being skipped, so positions match the stored list.
        // DictionaryObject::decode pairs two such lists by index and would otherwise join keys to
        // the wrong objects.
        if (reader_.type(ref) != Type::Uid) fail(std::string(key) + " holds a value that is not a reference");
        auto object = unarchiver_.objectForUid(reader_.uid(ref));
        if (!object) fail(std::string(key) + " holds the null object");
        out.push_back(std::move(object));
    }
    return out;
}

}  // namespace ui
