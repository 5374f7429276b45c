/*
 * Cuts a text into pieces in one pass that ends at the limit, however long the text is.
 */
#include "elements/ItemCap.h"

namespace wm {

std::vector<std::string> splitAtMost(const std::string& text, char separator, std::size_t limit) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // "a,,b" gives "a", "" and "b"; with a limit of 2 the "b" is dropped, not joined to the last
    // piece. An empty text gives one empty piece.
    while (pieces.size() < limit) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

}  // namespace wm
