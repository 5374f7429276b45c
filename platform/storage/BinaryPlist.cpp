/*
 * Reads and writes binary property lists through libplist, but checks the structure itself before
 * libplist sees the bytes. parse runs readLayout, which validates the trailer at the end of the
 * buffer, then checkStructure, which follows references from the top object, and only then hands
 * the buffer over. Layout points into the caller's bytes and owns nothing, so it must not outlive
 * them. Refusals are thrown as BinaryPlistError exceptions.
 */
#include "platform/storage/BinaryPlist.h"

#include <cstring>
#include <limits>
#include <optional>

#include "platform/base/Exception.h"

namespace ui {

namespace {

constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kTrailerSize = 32;

[[noreturn]] void fail(const std::string& reason) { throw Exception("BinaryPlistError", reason); }

// The most significant byte comes first: 01 02 gives 258. size must be at most 8, or the leading
// bytes are shifted out.
std::uint64_t readBigEndian(const std::uint8_t* p, std::size_t size) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < size; ++i) v = (v << 8) | p[i];
    return v;
}

// The layout facts the structure check needs, all validated against the buffer.
struct Layout {
    const std::uint8_t* data = nullptr;
    std::size_t objectsEnd = 0;  // objects live in [kHeaderSize, objectsEnd)
    std::size_t offsetSize = 0;
    std::size_t refSize = 0;
    std::uint64_t count = 0;
    std::uint64_t top = 0;
    std::size_t offsetTable = 0;
};

Layout readLayout(const std::vector<std::uint8_t>& bytes) {
    // At least 41 bytes, so the trailer cannot overlap the header and one byte or more lies
    // between them.
    if (bytes.size() < kHeaderSize + kTrailerSize + 1) fail("too short");
    if (std::memcmp(bytes.data(), "bplist00", kHeaderSize) != 0) fail("not a binary property list");
    // plist_from_bin takes a 32-bit length, so parse would cut the size of a larger buffer in its
    // cast.
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) fail("too large");
    Layout l;
    l.data = bytes.data();
    const std::uint8_t* t = bytes.data() + bytes.size() - kTrailerSize;
    l.offsetSize = t[6];
    l.refSize = t[7];
    l.count = readBigEndian(t + 8, 8);
    l.top = readBigEndian(t + 16, 8);
    const std::uint64_t tableOffset = readBigEndian(t + 24, 8);
    const std::size_t trailerStart = bytes.size() - kTrailerSize;
    if (l.offsetSize < 1 || l.offsetSize > 8 || l.refSize < 1 || l.refSize > 8) fail("bad trailer sizes");
    if (l.count == 0 || l.top >= l.count) fail("bad object count");
    if (tableOffset <= kHeaderSize || tableOffset >= trailerStart) fail("offset table out of range");
    // Divides, because count times offsetSize could overflow. With 20 bytes left and 2-byte
    // offsets, a count of 10 passes and 11 fails.
    if (l.count > (trailerStart - tableOffset) / l.offsetSize) fail("offset table truncated");
    l.offsetTable = static_cast<std::size_t>(tableOffset);
    l.objectsEnd = l.offsetTable;
    return l;
}

struct Container {
    std::size_t refsStart = 0;
    std::uint64_t refCount = 0;
    std::uint64_t keyCount = 0;  // a dictionary's first references are its keys
};

// Where an object starts, checked to lie inside the object area.
std::size_t objectOffset(const Layout& l, std::uint64_t index) {
    // index must be below count; the table check in readLayout then keeps this read inside the
    // table.
    const std::uint64_t off =
        readBigEndian(l.data + l.offsetTable + static_cast<std::size_t>(index) * l.offsetSize, l.offsetSize);
    if (off < kHeaderSize || off >= l.objectsEnd) fail("object offset out of range");
    return static_cast<std::size_t>(off);
}

// The element count of a string, data or container object at pos (just after its marker),
// which moves past an extended count.
std::uint64_t countAt(const Layout& l, std::uint8_t marker, std::size_t& pos) {
    // A low nibble of 0 to 14 is the count itself, and 15 means that an integer object holds it.
    // Marker 0x5F followed by 0x10 0x14 gives a width of 1, a count of 20 and a pos two bytes
    // further on.
    std::uint64_t n = marker & 0x0F;
    if (n != 0x0F) return n;
    if (pos >= l.objectsEnd) fail("truncated count");
    const std::uint8_t intMarker = l.data[pos++];
    if ((intMarker >> 4) != 0x1 || (intMarker & 0x0F) > 3) fail("bad count");
    const std::size_t width = std::size_t{1} << (intMarker & 0x0F);
    if (width > l.objectsEnd - pos) fail("truncated count");
    n = readBigEndian(l.data + pos, width);
    pos += width;
    return n;
}

// For arrays, sets and dictionaries: where their references are and how many there are.
std::optional<Container> containerAt(const Layout& l, std::uint64_t index) {
    std::size_t pos = objectOffset(l, index);
    const std::uint8_t marker = l.data[pos++];
    const int kind = marker >> 4;
    if (kind != 0xA && kind != 0xC && kind != 0xD) return std::nullopt;
    const std::uint64_t n = countAt(l, marker, pos);
    const std::uint64_t refs = kind == 0xD ? n * 2 : n;
    // n * 2 can wrap to a small number for a huge n. Testing n itself against objectsEnd, which
    // fits in 32 bits, rules that out.
    if (n > l.objectsEnd || refs > (l.objectsEnd - pos) / l.refSize)
        fail("container references out of range");
    return Container{pos, refs, kind == 0xD ? n : 0};
}

// Dictionary keys must be strings without NUL characters: libplist aborts on such keys.
void checkKey(const Layout& l, std::uint64_t index) {
    std::size_t pos = objectOffset(l, index);
    const std::uint8_t marker = l.data[pos++];
    const int kind = marker >> 4;
    if (kind != 0x5 && kind != 0x6) fail("dictionary key is not a string");
    const std::uint64_t n = countAt(l, marker, pos);
    // Kind 6 strings are counted in two-byte units, where only a unit with both bytes zero is a
    // NUL; the letter A is 00 41 and passes.
    const std::size_t unit = kind == 0x6 ? 2 : 1;
    if (n > (l.objectsEnd - pos) / unit) fail("string out of range");
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint8_t* c = l.data + pos + i * unit;
        if (c[0] == 0 && (unit == 1 || c[1] == 0)) fail("dictionary key holds a NUL character");
    }
}

// Walks the containers from the top object without recursion: refuses references out of
// range, cycles, nesting deeper than kMaxNesting and bad dictionary keys. Each container and
// each key is scanned once.
void checkStructure(const Layout& l) {
    // kActive marks the containers on the current path and kDone whatever is finished. Meeting an
    // active child means a cycle, while a done one may be shared by several parents and is not
    // walked again.
    enum : std::uint8_t { kNew, kActive, kDone };
    std::vector<std::uint8_t> state(static_cast<std::size_t>(l.count), kNew);
    // Kept apart from state, because a string may first be reached as a value, be marked done, and
    // only later turn up as a key.
    std::vector<bool> keyChecked(static_cast<std::size_t>(l.count), false);
    struct Frame {
        std::uint64_t index;
        Container c;
        std::uint64_t next;
    };
    std::vector<Frame> stack;
    auto enter = [&](std::uint64_t index) {
        auto c = containerAt(l, index);
        if (!c) {
            state[index] = kDone;
            return;
        }
        if (static_cast<int>(stack.size()) >= BinaryPlist::kMaxNesting) fail("nested too deeply");
        state[index] = kActive;
        stack.push_back({index, *c, 0});
    };
    enter(l.top);
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next == f.c.refCount) {
            state[f.index] = kDone;
            stack.pop_back();
            continue;
        }
        const std::uint64_t child =
            readBigEndian(l.data + f.c.refsStart + static_cast<std::size_t>(f.next) * l.refSize, l.refSize);
        const bool isKey = f.next < f.c.keyCount;
        // Advanced before enter is called, because its push_back may reallocate the stack and
        // leave f dangling.
        ++f.next;
        if (child >= l.count) fail("object reference out of range");
        if (isKey && !keyChecked[child]) {
            checkKey(l, child);
            keyChecked[child] = true;
        }
        if (state[child] == kActive) fail("container contains itself");
        if (state[child] == kNew) enter(child);
    }
}

}  // namespace

bool BinaryPlist::looksBinary(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= kHeaderSize && std::memcmp(bytes.data(), "bplist00", kHeaderSize) == 0;
}

PlistNode BinaryPlist::parse(const std::vector<std::uint8_t>& bytes) {
    checkStructure(readLayout(bytes));
    plist_t root = nullptr;
    plist_from_bin(reinterpret_cast<const char*>(bytes.data()), static_cast<std::uint32_t>(bytes.size()),
                   &root);
    if (!root) fail("unreadable property list");
    return PlistNode(root);
}

std::vector<std::uint8_t> BinaryPlist::write(plist_t root) {
    char* out = nullptr;  // libplist refuses to write into a non-null pointer
    std::uint32_t length = 0;
    plist_to_bin(root, &out, &length);
    if (!out || length == 0) {
        // The buffer may be set even though the length is 0, so it is released before fail throws.
        if (out) plist_to_bin_free(out);
        fail("could not serialise the property list");
    }
    std::vector<std::uint8_t> bytes(out, out + length);
    plist_to_bin_free(out);
    return bytes;
}

}  // namespace ui
