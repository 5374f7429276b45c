#pragma once
// Project ids, which are also the project files' names: the name made safe for a file name, the
// whole seconds since 1970 as a 32-bit number, and ".Wiremark". Every id is built here.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace wm {

enum class ProjectIdForm {
    Create,  // "%@%d.Wiremark": new, cloned, imported and migrated projects
    Rename,  // "%@_%d.Wiremark"
};

// The name with "/", NUL, every control character and every invalid UTF-8 byte as "_", cut to
// at most maxBytes at a character boundary.
constexpr std::size_t kMaxNameBytes = 200;
std::string fileSafeName(const std::string& name, std::size_t maxBytes = kMaxNameBytes);

std::string makeProjectId(const std::string& name, std::int64_t seconds, ProjectIdForm form);

// makeProjectId with the seconds raised by one until the id is neither in takenIds nor a file in
// the Documents folder. ownId (a rename's current id) may be given back.
std::string makeUniqueProjectId(const std::string& name, std::int64_t seconds, ProjectIdForm form,
                                const std::vector<std::string>& takenIds, const std::string& ownId = "");

// Whole seconds since 1970, from the clock that ids use.
std::int64_t projectIdSeconds();
// Tests fix the clock; an empty function restores the system's.
void setProjectIdClock(std::function<std::int64_t()> clock);

}  // namespace wm
