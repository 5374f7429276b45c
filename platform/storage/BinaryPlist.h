#pragma once
// Binary property lists in and out of memory. Parsing checks the container structure first
// (offsets, references, nesting, cycles) so that hostile files fail with an exception before
// libplist's recursive parser sees them.

#include <cstdint>
#include <vector>

#include "platform/storage/PlistNode.h"

namespace ui {

class BinaryPlist {
  public:
    // Arrays and dictionaries nested deeper than this are refused. Our files need about five.
    static constexpr int kMaxNesting = 32;

    // Throws ui::Exception when the bytes are not a well-formed binary property list.
    static PlistNode parse(const std::vector<std::uint8_t>& bytes);
    // Throws ui::Exception when libplist cannot serialise the tree.
    static std::vector<std::uint8_t> write(plist_t root);
    // True when the bytes start like a binary property list.
    static bool looksBinary(const std::vector<std::uint8_t>& bytes);
};

}  // namespace ui
