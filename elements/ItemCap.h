#pragma once
// How many item pieces a list element builds at most. The text is kept whole; the items past
// the cap are not drawn. A file may hold millions of commas, and every item is a label.

#include <cstddef>
#include <string>
#include <vector>

namespace wm {

constexpr std::size_t kMaxItemPieces = 1000;

// The text cut at every separator, empty pieces kept, stopping after limit pieces.
std::vector<std::string> splitAtMost(const std::string& text, char separator, std::size_t limit);

}  // namespace wm
