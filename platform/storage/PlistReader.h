#pragma once
// Reads a binary property list ("bplist00") in place. The constructor checks the whole file
// once, without recursion: the trailer, the offset table, every object's size against the file,
// strings that are valid UTF-8 or UTF-16, references in range, dictionary keys that are strings,
// no container inside itself and nesting no deeper than kMaxNesting. Everything after that reads
// the checked bytes on demand. The bytes must outlive the reader.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class PlistReader {
  public:
    using Ref = std::uint32_t;
    enum class Type : std::uint8_t { Null, Bool, Integer, Real, Date, Data, String, Uid, Array, Dictionary };

    // Arrays and dictionaries inside each other. A keyed archive needs about five.
    static constexpr int kMaxNesting = 32;

    // Throws ui::Exception ("BinaryPlistError") with the reason when the bytes are refused.
    explicit PlistReader(std::span<const std::uint8_t> bytes);

    Ref top() const { return top_; }
    std::size_t objectCount() const { return objects_.size(); }
    Type type(Ref object) const { return objects_[object].type; }

    // Items of an array, pairs of a dictionary; 0 for other types.
    std::size_t count(Ref object) const {
        const Object& o = objects_[object];
        return o.type == Type::Array || o.type == Type::Dictionary ? o.count : 0;
    }
    Ref item(Ref array, std::size_t index) const {
        return reference(objects_[array].payload + index * refWidth_);
    }
    Ref key(Ref dictionary, std::size_t index) const {
        return reference(objects_[dictionary].payload + index * refWidth_);
    }
    Ref value(Ref dictionary, std::size_t index) const {
        const Object& o = objects_[dictionary];
        return reference(o.payload + (std::size_t{o.count} + index) * refWidth_);
    }
    // What the lookups below give when there is no such key.
    static constexpr Ref kNone = ~Ref{0};

    // The value stored under key; none when there is none. Equal key texts share one number,
    // given while the file is checked, so a lookup hashes the text once and then compares
    // numbers: small dictionaries are scanned, larger ones indexed on their first lookup.
    std::optional<Ref> find(Ref dictionary, std::string_view key) const;
    // The same, for a reader that looks up several keys of one dictionary: next is where the
    // last lookup found its key (start at 0), tried first.
    std::optional<Ref> find(Ref dictionary, std::string_view key, std::uint32_t& next) const;
    // Only the pair at next, compared as stored in one-byte characters; none when it is not key.
    std::optional<Ref> findAtNext(Ref dictionary, std::string_view key, std::uint32_t& next) const;
    // find and findAtNext for the readers that look up every value of every object: kNone for
    // none, and the pair at next tried inline.
    Ref lookup(Ref dictionary, std::string_view key, std::uint32_t& next) const {
        const Ref found = lookupAtNext(dictionary, key, next);
        return found != kNone ? found : lookupIndexed(dictionary, key, next);
    }
    Ref lookupAtNext(Ref dictionary, std::string_view key, std::uint32_t& next) const {
        // Objects are mostly read in the order they were written: the pair after the last one
        // found is tried by its characters, where no other pair can hold the same key.
        const Object& o = objects_[dictionary];
        if (o.type != Type::Dictionary || !o.distinct || next >= o.count) return kNone;
        const Object& k = objects_[reference(o.payload + std::size_t{next} * refWidth_)];
        // A two-byte key has the top bit of its count set, so it never matches here.
        if (k.count != key.size() || !sameBytes(bytes_.data() + k.payload, key)) return kNone;
        return reference(o.payload + (std::size_t{o.count} + next++) * refWidth_);
    }
    // The lookup without the try at next.
    Ref lookupIndexed(Ref dictionary, std::string_view key, std::uint32_t& next) const;

    // The value of an object of that type; false, 0 or empty for another type.
    bool boolean(Ref object) const {
        const Object& o = objects_[object];
        return o.type == Type::Bool && bytes_[o.payload] == 0x09;
    }
    // Integers of 1, 2 and 4 bytes are unsigned, of 8 bytes signed; of 16 bytes the low 8.
    std::int64_t integer(Ref object) const {
        const Object& o = objects_[object];
        if (o.type != Type::Integer) return 0;
        if (o.count == 16) return static_cast<std::int64_t>(bigEndian(bytes_.data() + o.payload + 8, 8));
        return static_cast<std::int64_t>(bigEndian(bytes_.data() + o.payload, o.count));
    }
    double real(Ref object) const {  // reals and dates
        const Object& o = objects_[object];
        if (o.type != Type::Real && o.type != Type::Date) return 0;
        if (o.count == 4)
            return std::bit_cast<float>(static_cast<std::uint32_t>(bigEndian(bytes_.data() + o.payload, 4)));
        return std::bit_cast<double>(bigEndian(bytes_.data() + o.payload, 8));
    }
    std::uint64_t uid(Ref object) const {
        const Object& o = objects_[object];
        return o.type == Type::Uid ? bigEndian(bytes_.data() + o.payload, o.count) : 0;
    }
    std::string string(Ref object) const;  // as UTF-8
    // The same into text, whose room is reused; false (text left as it was) for another type.
    bool assignString(Ref object, std::string& text) const;
    std::span<const std::uint8_t> data(Ref object) const;

    // A big-endian number of 1 to 8 bytes.
    static std::uint64_t bigEndian(const std::uint8_t* p, std::size_t size) {
        switch (size) {
            case 1:
                return p[0];
            case 2:
                return (std::uint64_t{p[0]} << 8) | p[1];
            case 4: {
                std::uint32_t v;
                std::memcpy(&v, p, 4);
                return __builtin_bswap32(v);
            }
            case 8: {
                std::uint64_t v;
                std::memcpy(&v, p, 8);
                return __builtin_bswap64(v);
            }
            default: {
                std::uint64_t value = 0;
                for (std::size_t i = 0; i < size; ++i) value = (value << 8) | p[i];
                return value;
            }
        }
    }

  private:
    struct Object {
        std::uint32_t payload = 0;  // where the value, characters or references start
        std::uint32_t count = 0;    // bytes of a number or data, characters, items or pairs
        Type type = Type::Null;
        bool distinct = true;  // a dictionary in which no key comes twice
    };
    // Equal to the one-byte characters of key, which has as many.
    static bool sameBytes(const std::uint8_t* stored, std::string_view key) {
        const std::size_t size = key.size();
        const char* k = key.data();
        if (size >= 8) {
            // Eight bytes at a time, the last eight overlapping what came before.
            std::uint64_t a, b;
            for (std::size_t i = 0; i + 8 < size; i += 8) {
                std::memcpy(&a, stored + i, 8);
                std::memcpy(&b, k + i, 8);
                if (a != b) return false;
            }
            std::memcpy(&a, stored + size - 8, 8);
            std::memcpy(&b, k + size - 8, 8);
            return a == b;
        }
        return size == 0 || std::memcmp(stored, k, size) == 0;
    }
    // The hash index of one dictionary's keys, in index_: table size, then slots (pair + 1).
    struct KeyIndex {
        std::uint32_t start = 0;
        std::uint32_t size = 0;
    };
    // One distinct key text: its hash and the first string object that holds it.
    struct KeyText {
        std::uint64_t hash = 0;
        Ref object = 0;
    };

    void readTrailer();
    void readObject(Ref object);
    // True when it has also checked the structure.
    bool checkReferences();
    void checkStructure() const;
    Ref reference(std::size_t at) const {
        const std::uint8_t* p = bytes_.data() + at;
        switch (refWidth_) {
            case 1:
                return p[0];
            case 2:
                return static_cast<Ref>((p[0] << 8) | p[1]);
            case 4:
                return (Ref{p[0]} << 24) | (Ref{p[1]} << 16) | (Ref{p[2]} << 8) | p[3];
            default:
                return referenceOfWidth(p);
        }
    }
    Ref referenceOfWidth(const std::uint8_t* p) const;

    // The key text of a string object: in place for one-byte strings, else decoded into scratch.
    std::string_view keyText(Ref key, std::string& scratch) const;
    void numberKey(Ref key);
    // The number of a key text (1 and up); 0 when no dictionary has that key.
    std::uint32_t keyNumber(std::string_view text) const;
    const KeyIndex& indexFor(Ref dictionary) const;

    std::span<const std::uint8_t> bytes_;
    std::size_t objectsEnd_ = 0;
    std::size_t offsetTable_ = 0;
    std::size_t offsetWidth_ = 0;
    std::size_t refWidth_ = 0;
    Ref top_ = 0;
    std::vector<Object> objects_;
    std::vector<std::uint32_t> keyNumbers_;  // per object: the key number of a key string, else 0
    std::vector<KeyText> keyTexts_;          // by key number - 1
    std::vector<std::uint32_t> keyTable_;    // open addressing over keyTexts_: number, 0 empty
    struct CachedText {
        const char* data = nullptr;
        std::size_t size = 0;
        std::uint32_t number = 0;
        char text[40];  // the characters that lay there
    };
    static constexpr int kCachedTextBits = 10;
    static constexpr std::size_t kCachedTexts = std::size_t{1} << kCachedTextBits;
    mutable std::vector<CachedText> textCache_;  // by where the text lies
    mutable std::vector<KeyIndex> indexes_;      // per object; size 0: not yet built
    std::vector<std::uint32_t> keySeen_;         // per key number: the last object (+ 1) that had it
    mutable std::vector<std::uint32_t> index_;
};

}  // namespace ui
