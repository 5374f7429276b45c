#include "platform/storage/PlistReader.h"

#include <bit>
#include <cstring>
#include <limits>

#include "platform/base/Exception.h"

namespace ui {

namespace {

constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kTrailerSize = 32;

[[noreturn]] void fail(const std::string& reason) { throw Exception("BinaryPlistError", reason); }

std::uint64_t readBigEndian(const std::uint8_t* p, std::size_t size) {
    return PlistReader::bigEndian(p, size);
}

// Length of the UTF-8 sequence at text[i], or 0 when it is not a valid one (overlong forms,
// surrogates and code points past U+10FFFF are refused).
std::size_t utf8SequenceAt(const std::uint8_t* text, std::size_t size, std::size_t i) {
    const std::uint8_t lead = text[i];
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t codePoint = 0, least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (length > size - i) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((text[i + k] & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (text[i + k] & 0x3F);
    }
    if (codePoint < least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}

bool validUtf8(const std::uint8_t* text, std::size_t size) {
    for (std::size_t i = 0; i < size;) {
        if (i + 8 <= size) {
            std::uint64_t word;
            std::memcpy(&word, text + i, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const std::size_t length = utf8SequenceAt(text, size, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// Big-endian UTF-16 with every surrogate in a pair.
bool validUtf16(const std::uint8_t* text, std::size_t units) {
    for (std::size_t i = 0; i < units; ++i) {
        const auto unit = static_cast<std::uint16_t>(readBigEndian(text + 2 * i, 2));
        if (unit < 0xD800 || unit > 0xDFFF) continue;
        if (unit > 0xDBFF || i + 1 == units) return false;
        const auto next = static_cast<std::uint16_t>(readBigEndian(text + 2 * (i + 1), 2));
        if (next < 0xDC00 || next > 0xDFFF) return false;
        ++i;
    }
    return true;
}

// Eight bytes at a time: keys are looked up by text for every value an object decodes.
std::uint64_t hashText(std::string_view text) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    const std::size_t size = text.size();
    std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ size;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
    }
    if (i < size) {
        std::uint64_t word = 0;
        std::memcpy(&word, p + i, size - i);
        hash = (hash ^ word) * 0xC4CEB9FE1A85EC53ull;
    }
    return hash ^ (hash >> 29);
}

// Dictionaries of up to this many pairs are scanned rather than indexed.
constexpr std::uint32_t kScannedPairs = 24;

}  // namespace

PlistReader::PlistReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
    readTrailer();
    for (Ref object = 0; object < objects_.size(); ++object) readObject(object);
    // The structure is walked only when the containers do not come in an order that rules
    // out one inside itself.
    if (!checkReferences()) checkStructure();
}

void PlistReader::readTrailer() {
    if (bytes_.size() < kHeaderSize + kTrailerSize + 1) fail("too short");
    if (std::memcmp(bytes_.data(), "bplist00", kHeaderSize) != 0) fail("not a binary property list");
    if (bytes_.size() > std::numeric_limits<std::uint32_t>::max()) fail("too large");
    const std::size_t trailerStart = bytes_.size() - kTrailerSize;
    const std::uint8_t* trailer = bytes_.data() + trailerStart;
    offsetWidth_ = trailer[6];
    refWidth_ = trailer[7];
    const std::uint64_t count = readBigEndian(trailer + 8, 8);
    const std::uint64_t top = readBigEndian(trailer + 16, 8);
    const std::uint64_t tableOffset = readBigEndian(trailer + 24, 8);
    if (offsetWidth_ < 1 || offsetWidth_ > 8 || refWidth_ < 1 || refWidth_ > 8) fail("bad trailer sizes");
    if (count == 0 || top >= count) fail("bad object count");
    if (tableOffset <= kHeaderSize || tableOffset >= trailerStart) fail("offset table out of range");
    if (count > (trailerStart - tableOffset) / offsetWidth_) fail("offset table truncated");
    offsetTable_ = static_cast<std::size_t>(tableOffset);
    objectsEnd_ = offsetTable_;
    top_ = static_cast<Ref>(top);
    objects_.resize(static_cast<std::size_t>(count));
}

void PlistReader::readObject(Ref index) {
    const std::uint64_t offset =
        readBigEndian(bytes_.data() + offsetTable_ + std::size_t{index} * offsetWidth_, offsetWidth_);
    if (offset < kHeaderSize || offset >= objectsEnd_) fail("object offset out of range");
    std::size_t at = static_cast<std::size_t>(offset);
    const std::uint8_t marker = bytes_[at++];
    const std::uint8_t low = marker & 0x0F;
    Object& object = objects_[index];
    // The count of a string, data or container: in the marker, or an integer object after it.
    auto countAfterMarker = [&]() -> std::uint64_t {
        if (low != 0x0F) return low;
        if (at >= objectsEnd_) fail("truncated count");
        const std::uint8_t intMarker = bytes_[at++];
        if ((intMarker >> 4) != 0x1 || (intMarker & 0x0F) > 3) fail("bad count");
        const std::size_t width = std::size_t{1} << (intMarker & 0x0F);
        if (width > objectsEnd_ - at) fail("truncated count");
        const std::uint64_t n = readBigEndian(bytes_.data() + at, width);
        at += width;
        return n;
    };
    auto payload = [&](std::uint64_t items, std::size_t itemSize, Type type) {
        if (items > (objectsEnd_ - at) / itemSize) fail("object runs past the end of the objects");
        object = {static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(items), type};
    };
    switch (marker >> 4) {
        case 0x0:
            if (marker == 0x08 || marker == 0x09) {
                object = {static_cast<std::uint32_t>(at - 1), 1, Type::Bool};
            } else if (marker == 0x00) {
                object = {static_cast<std::uint32_t>(at), 0, Type::Null};
            } else {
                fail("unknown object marker");
            }
            return;
        case 0x1:
            if (low > 4) fail("bad integer size");
            return payload(std::size_t{1} << low, 1, Type::Integer);
        case 0x2:
            if (low != 2 && low != 3) fail("bad real size");
            return payload(std::size_t{1} << low, 1, Type::Real);
        case 0x3:
            if (marker != 0x33) fail("bad date");
            return payload(8, 1, Type::Date);
        case 0x4:
            return payload(countAfterMarker(), 1, Type::Data);
        case 0x5: {
            payload(countAfterMarker(), 1, Type::String);
            if (!validUtf8(bytes_.data() + object.payload, object.count)) fail("string is not valid UTF-8");
            return;
        }
        case 0x6: {
            payload(countAfterMarker(), 2, Type::String);
            if (!validUtf16(bytes_.data() + object.payload, object.count)) fail("string is not valid UTF-16");
            // Two-byte characters are told apart from one-byte ones by the top bit of count.
            object.count |= 0x80000000u;
            return;
        }
        case 0x8:
            if (low > 7) fail("bad object reference size");
            return payload(std::size_t{low} + 1, 1, Type::Uid);
        case 0xA:
        case 0xC:  // a set reads as an array, as other readers do
            return payload(countAfterMarker(), refWidth_, Type::Array);
        case 0xD: {
            const std::uint64_t pairs = countAfterMarker();
            if (pairs > objectsEnd_) fail("object runs past the end of the objects");
            payload(pairs * 2, refWidth_, Type::Dictionary);
            object.count = static_cast<std::uint32_t>(pairs);
            return;
        }
        default:
            fail("unknown object marker");
    }
}

PlistReader::Ref PlistReader::referenceOfWidth(const std::uint8_t* p) const {
    return static_cast<Ref>(readBigEndian(p, refWidth_));
}

bool PlistReader::checkReferences() {
    const std::size_t count = objects_.size();
    keyNumbers_.assign(count, 0);
    keySeen_.assign(1, 0);
    // While every container refers only to containers before it (as writers that add what a
    // container holds before the container do), none can be inside itself, and the height of each
    // (the deepest chain of containers below it and itself) is known when it is reached.
    bool ordered = true;
    std::vector<std::uint8_t> height(count, 0);
    auto reference64 = [&](std::size_t at) -> std::uint64_t {
        // Wider than a Ref on purpose: an eight-byte reference past 2^32 must not wrap.
        return refWidth_ <= 4 ? reference(at) : readBigEndian(bytes_.data() + at, refWidth_);
    };
    for (std::size_t index = 0; index < count; ++index) {
        const Object& object = objects_[index];
        if (object.type != Type::Array && object.type != Type::Dictionary) continue;
        const std::size_t keys = object.type == Type::Dictionary ? object.count : 0;
        const std::size_t refs = object.count + keys;
        for (std::size_t i = 0; i < keys; ++i) {
            const std::uint64_t ref = reference64(object.payload + i * refWidth_);
            if (ref >= count) fail("object reference out of range");
            // A key with a number was seen to be a string before.
            std::uint32_t number = keyNumbers_[static_cast<std::size_t>(ref)];
            if (number == 0) {
                if (objects_[static_cast<std::size_t>(ref)].type != Type::String)
                    fail("dictionary key is not a string");
                numberKey(static_cast<Ref>(ref));
                number = keyNumbers_[static_cast<std::size_t>(ref)];
            }
            // Whether a key comes twice in this dictionary.
            std::uint32_t& seen = keySeen_[number];
            if (seen == index + 1) objects_[index].distinct = false;
            seen = static_cast<std::uint32_t>(index + 1);
        }
        std::uint8_t own = 1;
        for (std::size_t i = keys; i < refs; ++i) {
            const std::uint64_t ref = reference64(object.payload + i * refWidth_);
            if (ref >= count) fail("object reference out of range");
            if (!ordered) continue;
            if (ref < index) {
                // 0 for what is not a container.
                const std::uint8_t below = height[static_cast<std::size_t>(ref)];
                // Saturated far above the limit, so a height never wraps.
                if (below >= own) own = below == 255 ? 255 : static_cast<std::uint8_t>(below + 1);
            } else {
                const Type type = objects_[static_cast<std::size_t>(ref)].type;
                if (type == Type::Array || type == Type::Dictionary) ordered = false;
            }
        }
        height[index] = own;
    }
    if (!ordered) return false;
    // The walk from the top refuses exactly the files whose top has a chain of more than
    // kMaxNesting containers.
    if (height[top_] > kMaxNesting) fail("nested too deeply");
    return true;
}

std::string_view PlistReader::keyText(Ref key, std::string& scratch) const {
    const Object& o = objects_[key];
    if (o.count & 0x80000000u) {
        scratch = string(key);
        return scratch;
    }
    return {reinterpret_cast<const char*>(bytes_.data() + o.payload), o.count};
}

// Gives the key the number of an equal text seen before, or the next number.
void PlistReader::numberKey(Ref key) {
    std::string scratch, otherScratch;
    const std::string_view text = keyText(key, scratch);
    const std::uint64_t hash = hashText(text);
    if ((keyTexts_.size() + 1) * 2 > keyTable_.size()) {
        std::vector<std::uint32_t> table(keyTable_.empty() ? 256 : keyTable_.size() * 2, 0);
        for (std::uint32_t number = 1; number <= keyTexts_.size(); ++number) {
            std::size_t slot = keyTexts_[number - 1].hash & (table.size() - 1);
            while (table[slot] != 0) slot = (slot + 1) & (table.size() - 1);
            table[slot] = number;
        }
        keyTable_ = std::move(table);
    }
    const std::size_t mask = keyTable_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t held = keyTable_[slot];
        if (held == 0) {
            keyTexts_.push_back({hash, key});
            keySeen_.push_back(0);
            keyTable_[slot] = static_cast<std::uint32_t>(keyTexts_.size());
            keyNumbers_[key] = keyTable_[slot];
            return;
        }
        const KeyText& other = keyTexts_[held - 1];
        if (other.hash == hash && keyText(other.object, otherScratch) == text) {
            keyNumbers_[key] = held;
            return;
        }
    }
}

std::uint32_t PlistReader::keyNumber(std::string_view text) const {
    if (keyTable_.empty()) return 0;
    // Readers ask for the same few constant keys over and over; the characters are compared as
    // well, since a key held in a string may lie where another lay.
    // The top bits of a multiplicative hash: constants that lie side by side spread apart.
    const auto place = reinterpret_cast<std::uintptr_t>(text.data()) + text.size();
    if (textCache_.empty()) textCache_.resize(kCachedTexts);
    CachedText& cached = textCache_[(place * 0x9E3779B97F4A7C15ull) >> (64 - kCachedTextBits)];
    if (cached.data == text.data() && cached.size == text.size() &&
        std::memcmp(cached.text, text.data(), text.size()) == 0)
        return cached.number;
    std::uint32_t number = 0;
    const std::uint64_t hash = hashText(text);
    const std::size_t mask = keyTable_.size() - 1;
    std::string scratch;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t held = keyTable_[slot];
        if (held == 0) break;
        const KeyText& other = keyTexts_[held - 1];
        if (other.hash == hash && keyText(other.object, scratch) == text) {
            number = held;
            break;
        }
    }
    if (text.size() <= sizeof cached.text) {
        cached.data = text.data();
        cached.size = text.size();
        cached.number = number;
        std::memcpy(cached.text, text.data(), text.size());
    }
    return number;
}

// Depth-first from the top with an explicit stack. A container's height (the deepest chain of
// containers below it and itself) is known when it is left, so the deepest path through shared
// containers is measured however they are reached.
void PlistReader::checkStructure() const {
    enum : std::uint8_t { kNew, kActive, kDone };
    std::vector<std::uint8_t> state(objects_.size(), kNew);
    std::vector<std::uint8_t> height(objects_.size(), 0);
    struct Frame {
        Ref object;
        std::uint32_t next;
        std::uint8_t height;
    };
    std::vector<Frame> stack;
    auto isContainer = [&](Ref r) {
        return objects_[r].type == Type::Array || objects_[r].type == Type::Dictionary;
    };
    // A dictionary's keys were checked to be strings, so only its values are walked.
    auto firstChild = [&](Ref r) { return objects_[r].type == Type::Dictionary ? objects_[r].count : 0; };
    if (!isContainer(top_)) return;
    state[top_] = kActive;
    stack.push_back({top_, firstChild(top_), 1});
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const Object& object = objects_[frame.object];
        const std::uint32_t refs = object.type == Type::Dictionary ? object.count * 2 : object.count;
        if (frame.next == refs) {
            state[frame.object] = kDone;
            height[frame.object] = frame.height;
            const std::uint8_t done = frame.height;
            stack.pop_back();
            if (!stack.empty() && done + 1 > stack.back().height) stack.back().height = done + 1;
            if (!stack.empty() && stack.back().height > kMaxNesting) fail("nested too deeply");
            continue;
        }
        const Ref child = reference(object.payload + std::size_t{frame.next} * refWidth_);
        ++frame.next;
        if (!isContainer(child)) continue;
        if (state[child] == kActive) fail("container contains itself");
        if (state[child] == kDone) {
            if (height[child] + 1 > frame.height) frame.height = static_cast<std::uint8_t>(height[child] + 1);
            if (frame.height > kMaxNesting) fail("nested too deeply");
            continue;
        }
        if (static_cast<int>(stack.size()) >= kMaxNesting) fail("nested too deeply");
        state[child] = kActive;
        stack.push_back({child, firstChild(child), 1});
    }
}

const PlistReader::KeyIndex& PlistReader::indexFor(Ref dictionary) const {
    if (indexes_.empty()) indexes_.assign(objects_.size(), KeyIndex{});
    KeyIndex& index = indexes_[dictionary];
    if (index.size != 0) return index;
    const std::uint32_t pairs = objects_[dictionary].count;
    std::uint32_t size = 4;
    while (size < pairs * 2) size *= 2;
    index.start = static_cast<std::uint32_t>(index_.size());
    index.size = size;
    index_.resize(index_.size() + size, 0);
    // The first of equal keys wins, as a scan from the front would find it.
    for (std::uint32_t pair = 0; pair < pairs; ++pair) {
        const std::uint32_t number = keyNumbers_[key(dictionary, pair)];
        for (std::uint32_t slot = (number * 0x9E3779B1u) & (size - 1);; slot = (slot + 1) & (size - 1)) {
            std::uint32_t& held = index_[index.start + slot];
            if (held == 0) {
                held = pair + 1;
                break;
            }
            if (keyNumbers_[key(dictionary, held - 1)] == number) break;
        }
    }
    return index;
}

std::optional<PlistReader::Ref> PlistReader::find(Ref dictionary, std::string_view text) const {
    std::uint32_t from = 0;
    return find(dictionary, text, from);
}

std::optional<PlistReader::Ref> PlistReader::findAtNext(Ref dictionary, std::string_view text,
                                                        std::uint32_t& next) const {
    const Ref found = lookupAtNext(dictionary, text, next);
    return found != kNone ? std::optional<Ref>(found) : std::nullopt;
}

std::optional<PlistReader::Ref> PlistReader::find(Ref dictionary, std::string_view text,
                                                  std::uint32_t& next) const {
    const Ref found = lookup(dictionary, text, next);
    return found != kNone ? std::optional<Ref>(found) : std::nullopt;
}

PlistReader::Ref PlistReader::lookupIndexed(Ref dictionary, std::string_view text,
                                            std::uint32_t& next) const {
    const Object& o = objects_[dictionary];
    if (o.type != Type::Dictionary || o.count == 0) return kNone;
    const std::uint32_t number = keyNumber(text);
    if (number == 0) return kNone;
    if (o.count <= kScannedPairs) {
        for (std::uint32_t pair = 0; pair < o.count; ++pair) {
            if (keyNumbers_[reference(o.payload + std::size_t{pair} * refWidth_)] == number) {
                next = pair + 1;
                return value(dictionary, pair);
            }
        }
        return kNone;
    }
    const KeyIndex& index = indexFor(dictionary);
    for (std::uint32_t slot = (number * 0x9E3779B1u) & (index.size - 1);;
         slot = (slot + 1) & (index.size - 1)) {
        const std::uint32_t held = index_[index.start + slot];
        if (held == 0) return kNone;
        if (keyNumbers_[key(dictionary, held - 1)] == number) return value(dictionary, held - 1);
    }
}

namespace {

// Two-byte characters as UTF-8 into out, which has room for three bytes a unit (a pair of units
// is four); the bytes written.
std::size_t utf8FromUtf16(const std::uint8_t* text, std::uint32_t units, char* out) {
    char* at = out;
    auto put = [&](std::uint32_t byte) { *at++ = static_cast<char>(byte); };
    for (std::uint32_t i = 0; i < units; ++i) {
        std::uint32_t c = (std::uint32_t{text[2 * i]} << 8) | text[2 * i + 1];
        if (c >= 0xD800 && c <= 0xDBFF) {  // checked to be followed by its low half
            ++i;
            const std::uint32_t low = (std::uint32_t{text[2 * i]} << 8) | text[2 * i + 1];
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        }
        if (c < 0x80) {
            put(c);
        } else if (c < 0x800) {
            put(0xC0 | (c >> 6)), put(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            put(0xE0 | (c >> 12)), put(0x80 | ((c >> 6) & 0x3F)), put(0x80 | (c & 0x3F));
        } else {
            put(0xF0 | (c >> 18)), put(0x80 | ((c >> 12) & 0x3F)), put(0x80 | ((c >> 6) & 0x3F)),
                put(0x80 | (c & 0x3F));
        }
    }
    return static_cast<std::size_t>(at - out);
}

}  // namespace

std::string PlistReader::string(Ref object) const {
    std::string out;
    assignString(object, out);
    return out;
}

bool PlistReader::assignString(Ref object, std::string& out) const {
    const Object& o = objects_[object];
    if (o.type != Type::String) return false;
    const std::uint8_t* text = bytes_.data() + o.payload;
    if (!(o.count & 0x80000000u)) {
        out.assign(reinterpret_cast<const char*>(text), o.count);
        return true;
    }
    const std::uint32_t units = o.count & 0x7FFFFFFFu;
    out.resize(std::size_t{units} * 3);
    out.resize(utf8FromUtf16(text, units, out.data()));
    return true;
}

std::span<const std::uint8_t> PlistReader::data(Ref object) const {
    const Object& o = objects_[object];
    if (o.type != Type::Data) return {};
    return bytes_.subspan(o.payload, o.count);
}

}  // namespace ui
