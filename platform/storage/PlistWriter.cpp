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

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint64_t value, std::size_t width) {
    for (std::size_t i = width; i-- > 0;) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The smallest of 1, 2, 4 and 8 bytes that holds value.
std::size_t widthFor(std::uint64_t value) {
    if (value <= 0xFF) return 1;
    if (value <= 0xFFFF) return 2;
    if (value <= 0xFFFFFFFF) return 4;
    return 8;
}

// A marker with its count: in the low nibble up to 14, else an integer object after it.
void appendMarker(std::vector<std::uint8_t>& out, std::uint8_t kind, std::uint64_t count) {
    if (count < 15) {
        out.push_back(static_cast<std::uint8_t>(kind | count));
        return;
    }
    out.push_back(static_cast<std::uint8_t>(kind | 0x0F));
    const std::size_t width = widthFor(count);
    out.push_back(static_cast<std::uint8_t>(0x10 | std::countr_zero(width)));
    appendBigEndian(out, count, width);
}

bool isAscii(std::string_view s) {
    for (char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// FNV-1a over 8 bytes at a time where it can: the values are short and this is called for
// every one of them.
std::uint64_t hashBytes(const std::uint8_t* data, std::size_t size) {
    std::uint64_t hash = 0xcbf29ce484222325ull ^ size;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        hash = (hash ^ word) * 0x100000001b3ull;
        hash ^= hash >> 29;
    }
    for (; i < size; ++i) hash = (hash ^ data[i]) * 0x100000001b3ull;
    hash ^= hash >> 32;
    return hash;
}

}  // namespace

PlistWriter::Ref PlistWriter::keepScalar(std::size_t start) {
    const std::size_t length = scalars_.size() - start;
    if (scalars_.size() > std::numeric_limits<std::uint32_t>::max()) fail("property list too large");
    const std::uint64_t hash = hashBytes(scalars_.data() + start, length);
    if (slots_.empty() || (scalarCount_ + 1) * 2 > slots_.size()) growTable();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t held = slots_[slot];
        if (held == 0) {
            entries_.push_back(
                {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(length), Kind::Scalar, hash});
            slots_[slot] = static_cast<std::uint32_t>(entries_.size());
            ++scalarCount_;
            return static_cast<Ref>(entries_.size() - 1);
        }
        const Entry& other = entries_[held - 1];
        if (other.hash == hash && other.length == length &&
            std::memcmp(scalars_.data() + other.start, scalars_.data() + start, length) == 0) {
            scalars_.resize(start);
            return held - 1;
        }
    }
}

void PlistWriter::growTable() {
    std::vector<std::uint32_t> slots(slots_.empty() ? 1024 : slots_.size() * 2, 0);
    const std::size_t mask = slots.size() - 1;
    for (std::uint32_t held : slots_) {
        if (held == 0) continue;
        std::size_t slot = entries_[held - 1].hash & mask;
        while (slots[slot] != 0) slot = (slot + 1) & mask;
        slots[slot] = held;
    }
    slots_ = std::move(slots);
}

PlistWriter::Ref PlistWriter::addString(std::string_view utf8) {
    const std::size_t start = scalars_.size();
    if (isAscii(utf8)) {
        appendMarker(scalars_, 0x50, utf8.size());
        scalars_.insert(scalars_.end(), utf8.begin(), utf8.end());
        return keepScalar(start);
    }
    const std::u16string units = toUtf16(sanitizeUtf8(std::string(utf8)));
    appendMarker(scalars_, 0x60, units.size());
    for (char16_t unit : units) appendBigEndian(scalars_, unit, 2);
    return keepScalar(start);
}

PlistWriter::Ref PlistWriter::addInteger(std::int64_t value) {
    const std::size_t start = scalars_.size();
    // Negative numbers take all eight bytes, which readers take as signed.
    const auto bits = static_cast<std::uint64_t>(value);
    const std::size_t width = value < 0 ? 8 : widthFor(bits);
    scalars_.push_back(static_cast<std::uint8_t>(0x10 | std::countr_zero(width)));
    appendBigEndian(scalars_, bits, width);
    return keepScalar(start);
}

PlistWriter::Ref PlistWriter::addReal(double value) {
    const std::size_t start = scalars_.size();
    const auto narrow = static_cast<float>(value);
    if (static_cast<double>(narrow) == value) {
        scalars_.push_back(0x22);
        appendBigEndian(scalars_, std::bit_cast<std::uint32_t>(narrow), 4);
    } else {
        scalars_.push_back(0x23);
        appendBigEndian(scalars_, std::bit_cast<std::uint64_t>(value), 8);
    }
    return keepScalar(start);
}

PlistWriter::Ref PlistWriter::addBool(bool value) {
    const std::size_t start = scalars_.size();
    scalars_.push_back(value ? 0x09 : 0x08);
    return keepScalar(start);
}

PlistWriter::Ref PlistWriter::addData(std::span<const std::uint8_t> bytes) {
    const std::size_t start = scalars_.size();
    appendMarker(scalars_, 0x40, bytes.size());
    scalars_.insert(scalars_.end(), bytes.begin(), bytes.end());
    return keepScalar(start);
}

PlistWriter::Ref PlistWriter::addUid(std::uint64_t value) {
    const std::size_t start = scalars_.size();
    const std::size_t width = widthFor(value);
    scalars_.push_back(static_cast<std::uint8_t>(0x80 | (width - 1)));
    appendBigEndian(scalars_, value, width);
    return keepScalar(start);
}

PlistWriter::Ref PlistWriter::addContainer(Kind kind, std::span<const Ref> first,
                                           std::span<const Ref> second) {
    for (auto part : {first, second}) {
        for (Ref ref : part) {
            if (ref >= entries_.size()) fail("reference to an object not yet written");
        }
    }
    const std::size_t start = refs_.size();
    refs_.insert(refs_.end(), first.begin(), first.end());
    refs_.insert(refs_.end(), second.begin(), second.end());
    if (refs_.size() > std::numeric_limits<std::uint32_t>::max()) fail("property list too large");
    entries_.push_back(
        {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(refs_.size() - start), kind});
    return static_cast<Ref>(entries_.size() - 1);
}

PlistWriter::Ref PlistWriter::addArray(std::span<const Ref> items) {
    return addContainer(Kind::Array, items, {});
}

PlistWriter::Ref PlistWriter::addDictionary(std::span<const Ref> keys, std::span<const Ref> values) {
    if (keys.size() != values.size()) fail("a dictionary needs as many values as keys");
    return addContainer(Kind::Dictionary, keys, values);
}

std::vector<std::uint8_t> PlistWriter::finish(Ref top) {
    if (top >= entries_.size()) fail("the top object was not written");
    const std::size_t count = entries_.size();
    const std::size_t refWidth = count <= 0x100 ? 1 : count <= 0x10000 ? 2 : 4;

    static constexpr std::uint8_t kMagic[] = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
    out.reserve(8 + scalars_.size() + refs_.size() * refWidth + count * 16 + 32);
    std::vector<std::uint64_t> offsets(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& entry = entries_[i];
        offsets[i] = out.size();
        if (entry.kind == Kind::Scalar) {
            out.insert(out.end(), scalars_.begin() + entry.start,
                       scalars_.begin() + entry.start + entry.length);
            continue;
        }
        const bool dictionary = entry.kind == Kind::Dictionary;
        appendMarker(out, dictionary ? 0xD0 : 0xA0, dictionary ? entry.length / 2 : entry.length);
        for (std::uint32_t r = 0; r < entry.length; ++r)
            appendBigEndian(out, refs_[entry.start + r], refWidth);
    }
    const std::uint64_t tableOffset = out.size();
    // 1, 2, 4 or 8 bytes, the widths every reader of the format knows.
    const std::size_t offsetWidth = widthFor(tableOffset);
    for (std::uint64_t offset : offsets) appendBigEndian(out, offset, offsetWidth);

    // The trailer: 6 unused bytes, the two widths, the object count, the top and the table.
    out.insert(out.end(), 6, 0);
    out.push_back(static_cast<std::uint8_t>(offsetWidth));
    out.push_back(static_cast<std::uint8_t>(refWidth));
    appendBigEndian(out, count, 8);
    appendBigEndian(out, top, 8);
    appendBigEndian(out, tableOffset, 8);

    *this = PlistWriter();
    return out;
}

}  // namespace ui
