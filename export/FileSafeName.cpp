#include "export/FileSafeName.h"

#include <limits>

#include "model/ProjectId.h"

namespace wm::exports {

std::string fileSafeName(const std::string& name) {
    // The project id rules already replace "/", NUL, controls and bad bytes and cut at a
    // character boundary; the rest is what a file name on another system needs.
    std::string safe = wm::fileSafeName(name, std::numeric_limits<std::size_t>::max());
    for (char& c : safe) {
        if (c == '\\' || c == ':') c = '_';
    }
    safe.erase(0, safe.find_first_not_of(". "));
    safe = wm::fileSafeName(safe, kMaxNameBytes);
    return safe.empty() ? "Project" : safe;
}

}  // namespace wm::exports
