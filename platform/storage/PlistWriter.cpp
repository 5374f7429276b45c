/*
 * Turns values into their binary property list encoding as they are added, and joins them into one
 * file at the end. Each scalar goes as finished bytes into scalars_, after a hash table lookup
 * that returns the earlier entry when equal bytes are already there. Containers only append their
 * references to refs_, because the width of a reference depends on the final object count. A Ref
 * is an index into entries_, which lists both sorts in the order they were added, so children come
 * before their containers. finish walks that list, records where each object lands, then writes
 * the offset table and trailer and resets the writer.
 */
#include "platform/storage/PlistWriter.h"

#include <bit>
#include <cstring>
#include <limits>
#include <string>

#include "platform/base/Exception.h"
#include "platform/base/StringUtil.h"

namespace ui {

namespace {

[[noreturn]] void fail(const std::string& reason) { throw Exception("BinaryPlistError", reason); }

// The smallest of 1, 2, 4 and 8 bytes that holds value.
std::size_t widthFor(std::uint64_t value) {
    if (value <= 0xFF) return 1;
    if (value <= 0xFFFF) return 2;
    if (value <= 0xFFFFFFFF) return 4;
    return 8;
}

// Writes value in width bytes at out, most significant first.
void writeBigEndian(std::uint8_t* out, std::uint64_t value, std::size_t width) {
    // The first byte takes the highest shift: 300 in two bytes is shifted by 8, then 0, giving 01
    // 2C. Bits above width bytes are dropped, so the caller must pick a width that holds the
    // value.
    for (std::size_t i = 0; i < width; ++i)
        out[i] = static_cast<std::uint8_t>(value >> (8 * (width - 1 - i)));
}

// A marker with its count in at most 10 bytes at out; returns how many.
std::size_t writeMarker(std::uint8_t* out, std::uint8_t kind, std::uint64_t count) {
    // The low four bits hold the count, and 15 there means that an integer with the count follows.
    // A count of 15 itself therefore needs the long form: a string of 14 characters starts with
    // 5E, one of 15 with 5F 10 0F, one of 300 with 5F 11 01 2C.
    if (count < 15) {
        out[0] = static_cast<std::uint8_t>(kind | count);
        return 1;
    }
    out[0] = static_cast<std::uint8_t>(kind | 0x0F);
    const std::size_t width = widthFor(count);
    // The low bits of an integer marker are the power of two of its width: widths 1, 2, 4 and 8
    // give 10, 11, 12 and 13 in hex.
    out[1] = static_cast<std::uint8_t>(0x10 | std::countr_zero(width));
    writeBigEndian(out + 2, count, width);
    return 2 + width;
}

// The cast matters where char is signed: a byte of 0x80 or more would be negative there and pass
// the test. Empty text counts as ASCII, so it is stored as the marker 50 alone.
bool isAscii(std::string_view s) {
    for (char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// FNV-1a over 8 bytes at a time where it can: the values are short and this is called for
// every one of them.
std::uint64_t hashBytes(std::uint64_t seed, const std::uint8_t* data, std::size_t size) {
    std::uint64_t hash = seed ^ size;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        hash = (hash ^ word) * 0x100000001b3ull;
        // Multiplying carries differences only upwards, while the tables pick a slot from the low
        // bits. The shift brings the high bits back down, so values that differ only in the last
        // bytes of a word still spread out.
        hash ^= hash >> 29;
    }
    for (; i < size; ++i) hash = (hash ^ data[i]) * 0x100000001b3ull;
    hash ^= hash >> 32;
    return hash;
}

}  // namespace

// Head is the marker with any number that follows it, tail the characters or data. Equality is
// judged on the whole encoding, marker included, so the integer 5 (10 05) and the object reference
// 5 (80 05) stay separate entries.
PlistWriter::Ref PlistWriter::keepScalar(std::span<const std::uint8_t> head,
                                         std::span<const std::uint8_t> tail) {
    const std::size_t start = scalars_.size();
    const std::size_t length = head.size() + tail.size();
    // Entries hold start and length in 32 bits. The check comes before anything is stored, so a
    // refusal leaves the kept objects as they were.
    if (start + length > std::numeric_limits<std::uint32_t>::max()) fail("property list too large");
    // The hash of head seeds the hash of tail, so the two parts need not be copied together for a
    // lookup.
    const std::uint64_t hash =
        hashBytes(hashBytes(0xcbf29ce484222325ull, head.data(), head.size()), tail.data(), tail.size());
    // Keeping the table at most half full guarantees an empty slot, which is what ends the probing
    // below. It must grow before mask is taken. With 1024 slots, the call made when 512 scalars
    // are held doubles it, even if that call then finds a duplicate.
    if (slots_.empty() || (scalarCount_ + 1) * 2 > slots_.size()) growTable();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t held = slots_[slot];
        if (held == 0) {
            scalars_.insert(scalars_.end(), head.begin(), head.end());
            scalars_.insert(scalars_.end(), tail.begin(), tail.end());
            entries_.push_back(
                {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(length), Kind::Scalar, hash});
            slots_[slot] = static_cast<std::uint32_t>(entries_.size());
            ++scalarCount_;
            return static_cast<Ref>(entries_.size() - 1);
        }
        const Entry& other = entries_[held - 1];
        // Hash and length rule out nearly all other entries cheaply, but only the byte comparison
        // decides, since different scalars can share a hash. The equal length also keeps both
        // comparisons inside the other entry's bytes.
        if (other.hash == hash && other.length == length &&
            std::memcmp(scalars_.data() + other.start, head.data(), head.size()) == 0 &&
            (tail.empty() ||
             std::memcmp(scalars_.data() + other.start + head.size(), tail.data(), tail.size()) == 0)) {
            return held - 1;
        }
    }
}

namespace {
std::uint64_t shortHash(std::uint64_t low, std::uint64_t high, std::uint32_t length) {
    std::uint64_t hash = (low * 0x9E3779B97F4A7C15ull) ^ ((high + length) * 0xC2B2AE3D27D4EB4Full);
    return hash ^ (hash >> 31);
}
}  // namespace

// Numbers, flags, references and short strings: compared and hashed as two words, with no
// look at scalars_ (a table of its own, so lengths never meet the other table's).
PlistWriter::Ref PlistWriter::keepShortScalar(std::span<const std::uint8_t> head,
                                              std::span<const std::uint8_t> tail) {
    std::uint8_t packed[16] = {};
    std::memcpy(packed, head.data(), head.size());
    if (!tail.empty()) std::memcpy(packed + head.size(), tail.data(), tail.size());
    ShortSlot key;
    std::memcpy(&key.low, packed, 8);
    std::memcpy(&key.high, packed + 8, 8);
    key.length = static_cast<std::uint32_t>(head.size() + tail.size());
    if ((shortCount_ + 1) * 2 > shortSlots_.size()) growShortTable();
    const std::size_t mask = shortSlots_.size() - 1;
    for (std::size_t slot = shortHash(key.low, key.high, key.length) & mask;; slot = (slot + 1) & mask) {
        ShortSlot& held = shortSlots_[slot];
        if (held.entry == 0) {
            const std::size_t start = scalars_.size();
            scalars_.insert(scalars_.end(), packed, packed + key.length);
            entries_.push_back({static_cast<std::uint32_t>(start), key.length, Kind::Scalar, 0});
            key.entry = static_cast<std::uint32_t>(entries_.size());
            held = key;
            ++shortCount_;
            return key.entry - 1;
        }
        if (held.low == key.low && held.high == key.high && held.length == key.length) return held.entry - 1;
    }
}

void PlistWriter::growShortTable() {
    std::vector<ShortSlot> slots(shortSlots_.empty() ? 1024 : shortSlots_.size() * 2);
    const std::size_t mask = slots.size() - 1;
    for (const ShortSlot& held : shortSlots_) {
        if (held.entry == 0) continue;
        std::size_t slot = shortHash(held.low, held.high, held.length) & mask;
        while (slots[slot].entry != 0) slot = (slot + 1) & mask;
        slots[slot] = held;
    }
    shortSlots_ = std::move(slots);
}

void PlistWriter::growTable() {
    // The size starts at a power of two and only doubles, which lets a mask stand in for a
    // remainder when slots are chosen.
    std::vector<std::uint32_t> slots(slots_.empty() ? 1024 : slots_.size() * 2, 0);
    const std::size_t mask = slots.size() - 1;
    for (std::uint32_t held : slots_) {
        if (held == 0) continue;
        // The hash kept in the entry saves reading the bytes again. Held scalars are all
        // different, so the first free slot will do without comparing.
        std::size_t slot = entries_[held - 1].hash & mask;
        while (slots[slot] != 0) slot = (slot + 1) & mask;
        slots[slot] = held;
    }
    slots_ = std::move(slots);
}

PlistWriter::Ref PlistWriter::addString(std::string_view utf8) {
    std::uint8_t head[10];
    const auto* text = reinterpret_cast<const std::uint8_t*>(utf8.data());
    if (isAscii(utf8)) return keepScalar({head, writeMarker(head, 0x50, utf8.size())}, {text, utf8.size()});
    // Big-endian UTF-16, with invalid UTF-8 repaired as sanitizeUtf8 repairs it.
    scratch_.resize(utf8.size() * 2);
    // Counts UTF-16 units, which is what the marker holds, not characters or bytes. A character
    // above U+FFFF counts as two.
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = decodeUtf8(utf8, i);
        if (c >= 0x10000) {
            // Splits the character into a surrogate pair. U+1F600 leaves F600 after the
            // subtraction; its upper bits give D83D and its lower ten bits DE00.
            c -= 0x10000;
            writeBigEndian(scratch_.data() + 2 * units++, 0xD800 + (c >> 10), 2);
            c = 0xDC00 + (c & 0x3FF);
        }
        writeBigEndian(scratch_.data() + 2 * units++, c, 2);
    }
    return keepScalar({head, writeMarker(head, 0x60, units)}, {scratch_.data(), units * 2});
}

PlistWriter::Ref PlistWriter::addInteger(std::int64_t value) {
    // Negative numbers take all eight bytes, which readers take as signed.
    const auto bits = static_cast<std::uint64_t>(value);
    // Widths below eight are read as unsigned, so 200 can be stored as 10 C8, while -1 becomes 13
    // followed by eight FF bytes.
    const std::size_t width = value < 0 ? 8 : widthFor(bits);
    std::uint8_t head[9];
    head[0] = static_cast<std::uint8_t>(0x10 | std::countr_zero(width));
    writeBigEndian(head + 1, bits, width);
    return keepScalar({head, width + 1}, {});
}

PlistWriter::Ref PlistWriter::addReal(double value) {
    std::uint8_t head[9];
    const auto narrow = static_cast<float>(value);
    // 1.5 survives the trip through float and takes five bytes with its marker; 0.1 does not and
    // takes nine. NaN is unequal even to itself, so it takes the long form.
    if (static_cast<double>(narrow) == value) {
        head[0] = 0x22;
        writeBigEndian(head + 1, std::bit_cast<std::uint32_t>(narrow), 4);
        return keepScalar({head, 5}, {});
    }
    head[0] = 0x23;
    writeBigEndian(head + 1, std::bit_cast<std::uint64_t>(value), 8);
    return keepScalar({head, 9}, {});
}

PlistWriter::Ref PlistWriter::addBool(bool value) {
    const std::uint8_t head[1] = {static_cast<std::uint8_t>(value ? 0x09 : 0x08)};
    return keepScalar(head, {});
}

PlistWriter::Ref PlistWriter::addData(std::span<const std::uint8_t> bytes) {
    std::uint8_t head[10];
    return keepScalar({head, writeMarker(head, 0x40, bytes.size())}, bytes);
}

PlistWriter::Ref PlistWriter::addUid(std::uint64_t value) {
    const std::size_t width = widthFor(value);
    std::uint8_t head[9];
    // Here the marker holds the width less one, unlike the power of two in an integer's marker:
    // 300 is stored as 81 01 2C.
    head[0] = static_cast<std::uint8_t>(0x80 | (width - 1));
    writeBigEndian(head + 1, value, width);
    return keepScalar({head, width + 1}, {});
}

PlistWriter::Ref PlistWriter::addContainer(Kind kind, std::span<const Ref> first,
                                           std::span<const Ref> second) {
    for (auto part : {first, second}) {
        for (Ref ref : part) {
            // Accepting only indexes already handed out means that a container can never hold
            // itself, directly or through others. All references are checked before refs_ is
            // touched.
            if (ref >= entries_.size()) fail("reference to an object not yet written");
        }
    }
    const std::size_t start = refs_.size();
    refs_.insert(refs_.end(), first.begin(), first.end());
    refs_.insert(refs_.end(), second.begin(), second.end());
    if (refs_.size() > std::numeric_limits<std::uint32_t>::max()) fail("property list too large");
    // Containers are not looked up for equals: adding the same array twice gives two objects.
    // Their length counts references, so a dictionary of 3 pairs has length 6, its three keys
    // first and then its three values.
    entries_.push_back(
        {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(refs_.size() - start), kind});
    return static_cast<Ref>(entries_.size() - 1);
}

PlistWriter::Ref PlistWriter::addArray(std::span<const Ref> items) {
    return addContainer(Kind::Array, items, {});
}

PlistWriter::Ref PlistWriter::addDictionary(std::span<const Ref> keys, std::span<const Ref> values) {
    // Only the lengths are compared here. The caller must pass references to strings as keys,
    // since PlistReader refuses other kinds.
    if (keys.size() != values.size()) fail("a dictionary needs as many values as keys");
    return addContainer(Kind::Dictionary, keys, values);
}

std::vector<std::uint8_t> PlistWriter::finish(Ref top) {
    // A bad top is refused before anything changes, so the writer can still be used. Objects that
    // top does not reach are written all the same.
    if (top >= entries_.size()) fail("the top object was not written");
    const std::size_t count = entries_.size();
    // The highest reference is count - 1, so 256 objects still fit one byte each and 257 need two.
    const std::size_t refWidth = count <= 0x100 ? 1 : count <= 0x10000 ? 2 : 4;

    // The objects first, then the offset table once its width is known from the objects' size.
    static constexpr std::uint8_t kMagic[] = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    std::size_t objectsSize = sizeof kMagic + scalars_.size() + refs_.size() * refWidth;
    for (const Entry& entry : entries_) {
        if (entry.kind != Kind::Scalar) objectsSize += entry.length < 15 ? 1 : 10;  // at most
    }
    // An upper bound: markers counted at their longest, eight bytes for each offset and 32 for the
    // trailer. The writes below go through a bare pointer with no checks and rely on it; anything
    // that adds output must be counted here too.
    std::vector<std::uint8_t> out(objectsSize + count * 8 + 32);
    std::uint8_t* const begin = out.data();
    std::uint8_t* at = begin;
    std::memcpy(at, kMagic, sizeof kMagic);
    at += sizeof kMagic;
    std::vector<std::uint64_t> offsets(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& entry = entries_[i];
        offsets[i] = static_cast<std::uint64_t>(at - begin);
        if (entry.kind == Kind::Scalar) {
            std::memcpy(at, scalars_.data() + entry.start, entry.length);
            at += entry.length;
            continue;
        }
        const bool dictionary = entry.kind == Kind::Dictionary;
        // The marker of a dictionary counts pairs, half of its stored references.
        at += writeMarker(at, dictionary ? 0xD0 : 0xA0, dictionary ? entry.length / 2 : entry.length);
        const Ref* refs = refs_.data() + entry.start;
        if (refWidth == 1) {
            for (std::uint32_t r = 0; r < entry.length; ++r) *at++ = static_cast<std::uint8_t>(refs[r]);
        } else {
            for (std::uint32_t r = 0; r < entry.length; ++r, at += refWidth)
                writeBigEndian(at, refs[r], refWidth);
        }
    }
    const std::uint64_t tableOffset = static_cast<std::uint64_t>(at - begin);
    // 1, 2, 4 or 8 bytes, the widths every reader of the format knows.
    const std::size_t offsetWidth = widthFor(tableOffset);
    for (std::uint64_t offset : offsets) {
        writeBigEndian(at, offset, offsetWidth);
        at += offsetWidth;
    }

    // The trailer: 6 unused bytes, the two widths, the object count, the top and the table.
    std::memset(at, 0, 6);
    at[6] = static_cast<std::uint8_t>(offsetWidth);
    at[7] = static_cast<std::uint8_t>(refWidth);
    writeBigEndian(at + 8, count, 8);
    writeBigEndian(at + 16, top, 8);
    writeBigEndian(at + 24, tableOffset, 8);
    // Cuts off what the upper bound left over, because readers find the trailer by counting back
    // from the end of the file.
    out.resize(static_cast<std::size_t>(at + 32 - begin));

    *this = PlistWriter();
    return out;
}

}  // namespace ui
