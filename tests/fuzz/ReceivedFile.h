#pragma once
// The received-file path as the editor takes a file, as one check shared by the fuzz target and
// the test suite. The reading (codec, keyed unarchiver, class registry, graph check, repair)
// either refuses the bytes with an exception or gives a project; an accepted project has every
// page's canvas view built as the page editor builds it, is written again, and what was written
// must read back and write the same bytes.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "model/ElementHost.h"
#include "model/Page.h"
#include "model/Project.h"
#include "model/ProjectArchive.h"

namespace wm::testing {

struct ReceivedFile {
    bool accepted = false;
    std::string fault;  // empty when the path held
    // The project as written after it was shown, and as written again after it was read back.
    std::vector<std::uint8_t> written, again;
};

namespace detail {

inline std::string firstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
           ", first difference at byte " + std::to_string(i);
}

}  // namespace detail

// Exceptions other than refusals are left to the caller: they are faults of their own.
inline ReceivedFile receiveFile(const std::vector<std::uint8_t>& bytes, ElementHost* host) {
    ReceivedFile result;
    std::shared_ptr<Project> project;
    try {
        project = ProjectArchive::readProject(bytes, ProjectArchive::kRootKey, host);
    } catch (const std::exception&) {
        return result;  // refused: the import alerts and nothing else happens
    }
    result.accepted = true;
    if (!project || project->pages.empty()) {
        result.fault = "an accepted file gives no project or one without pages";
        return result;
    }
    for (const auto& page : project->pages) {
        page->createPageView(true);
        page->destroyPageView();
    }
    // Each step after the first reading must succeed; the fault names the step that did not.
    const char* step = "an accepted project cannot be written";
    try {
        result.written = ProjectArchive::archivedData(*project);
        step = "a written project is refused";
        auto back = ProjectArchive::readProject(result.written, ProjectArchive::kRootKey, host);
        step = "a project read back cannot be written";
        result.again = ProjectArchive::archivedData(*back);
    } catch (const std::exception& e) {
        result.fault = std::string(step) + ": " + e.what();
        return result;
    }
    if (result.again != result.written)
        result.fault = "a written project does not read back equal: " +
                       detail::firstDifference(result.written, result.again);
    return result;
}

}  // namespace wm::testing
