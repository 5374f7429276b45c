#pragma once
// Writes a binary property list ("bplist00") from objects added one by one, children before
// the containers that hold them. Strings, numbers, flags, data and object references that are
// equal are stored once: each is encoded, hashed and looked up before it is kept. Reference and
// offset widths are the smallest that fit the final counts and size.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace ui {

class PlistWriter {
  public:
    using Ref = std::uint32_t;

    // Invalid UTF-8 is repaired; ASCII is stored as is, anything else as UTF-16.
    Ref addString(std::string_view utf8);
    Ref addInteger(std::int64_t value);
    // Stored in four bytes when a float holds the value exactly, else in eight.
    Ref addReal(double value);
    Ref addBool(bool value);
    Ref addData(std::span<const std::uint8_t> bytes);
    // A keyed archive's object reference.
    Ref addUid(std::uint64_t value);
    Ref addArray(std::span<const Ref> items);
    // keys and values pair up by position; both must be the same length.
    Ref addDictionary(std::span<const Ref> keys, std::span<const Ref> values);

    std::size_t objectCount() const { return entries_.size(); }
    // The whole file with top as its root object. The writer is empty afterwards.
    std::vector<std::uint8_t> finish(Ref top);

  private:
    enum class Kind : std::uint8_t { Scalar, Array, Dictionary };
    struct Entry {
        std::uint32_t start = 0;   // into scalars_ or refs_
        std::uint32_t length = 0;  // bytes, or references (keys and values for a dictionary)
        Kind kind = Kind::Scalar;
        std::uint64_t hash = 0;  // scalars only
    };

    // The scalar encoded as head then tail: an equal one kept before, else kept now.
    Ref keepScalar(std::span<const std::uint8_t> head, std::span<const std::uint8_t> tail);
    Ref addContainer(Kind kind, std::span<const Ref> first, std::span<const Ref> second);
    void growTable();
    Ref keepShortScalar(std::span<const std::uint8_t> head, std::span<const std::uint8_t> tail);
    void growShortTable();
    // A scalar of up to 16 bytes, held in the slot itself.
    struct ShortSlot {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        std::uint32_t length = 0;
        std::uint32_t entry = 0;  // entry index + 1, 0 empty
    };

    std::vector<std::uint8_t> scalars_;
    std::vector<Ref> refs_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> slots_;  // open addressing over scalars: entry index + 1, 0 empty
    std::size_t scalarCount_ = 0;
    std::vector<ShortSlot> shortSlots_;
    std::size_t shortCount_ = 0;
    std::vector<std::uint8_t> scratch_;  // a string's UTF-16 form while it is kept
};

}  // namespace ui
