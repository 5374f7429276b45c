/*
 * Makes the ids that serve as project file names: a cleaned name, a number of seconds and a fixed
 * ending. makeUniqueProjectId counts the seconds up until the id is neither in the given list nor
 * the name of a file in the documents folder, or is the project's own. The cleaning works on whole
 * UTF-8 characters, so the length limit leaves no half of one behind. The time comes from the
 * system clock unless a replacement has been set.
 */
#include "model/ProjectId.h"

#include <algorithm>
#include <ctime>

#include "platform/base/Format.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Files.h"

namespace wm {

namespace {

std::function<std::int64_t()>& clockOverride() {
    static std::function<std::int64_t()> clock;
    return clock;
}

// The length of the valid UTF-8 sequence at s[i], or 0 when the byte there starts none.
std::size_t sequenceLength(const std::string& s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    std::uint32_t cp = 0;
    // C0 and C1 could start only overlong forms, and F5 and above only values past U+10FFFF, so
    // neither range is accepted. For C3 A9 the bits become 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4, cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF) return 0;
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
    return n;
}

bool unsafeAscii(unsigned char c) { return c == '/' || c < 0x20 || c == 0x7F; }

bool taken(const std::string& id, const std::vector<std::string>& takenIds) {
    if (std::find(takenIds.begin(), takenIds.end(), id) != takenIds.end()) return true;
    return ui::Files::fileExists(ui::AppFolders::documents() + "/" + id);
}

}  // namespace

std::string fileSafeName(const std::string& name, std::size_t maxBytes) {
    std::string out;
    out.reserve(std::min(name.size(), maxBytes));
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t n = sequenceLength(name, i);
        const bool bad = n == 0 || (n == 1 && unsafeAscii(static_cast<unsigned char>(name[i])));
        const std::size_t width = bad ? 1 : n;
        // A character that does not fit ends the name: with 1 byte left, a 2-byte character is
        // dropped whole, along with what follows.
        if (out.size() + width > maxBytes) break;
        out += bad ? std::string("_") : name.substr(i, n);
        i += n == 0 ? 1 : n;
    }
    return out;
}

std::string makeProjectId(const std::string& name, std::int64_t seconds, ProjectIdForm form) {
    // The stored form has always been a 32-bit number; C++20 defines the wrap.
    const auto seconds32 = static_cast<std::int32_t>(seconds);
    // Create puts the number straight after the name, as in Shop100, and Rename sets an underscore
    // between them, as in Shop_100.
    const char* format = form == ProjectIdForm::Rename ? "%@_%d.Wiremark" : "%@%d.Wiremark";
    return ui::stringWithFormat(format, fileSafeName(name), seconds32);
}

std::string makeUniqueProjectId(const std::string& name, std::int64_t seconds, ProjectIdForm form,
                                const std::vector<std::string>& takenIds, const std::string& ownId) {
    for (;; ++seconds) {
        std::string id = makeProjectId(name, seconds, form);
        // Asked before taken, which could find the project's own id in the list or its file in the
        // folder.
        if (!ownId.empty() && id == ownId) return id;
        if (!taken(id, takenIds)) return id;
    }
}

std::int64_t projectIdSeconds() {
    if (clockOverride()) return clockOverride()();
    return static_cast<std::int64_t>(std::time(nullptr));
}

void setProjectIdClock(std::function<std::int64_t()> clock) { clockOverride() = std::move(clock); }

}  // namespace wm
