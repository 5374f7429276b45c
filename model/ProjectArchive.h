#pragma once
// Project files: a project written as the tablet's keyed archive under one root key, and the
// guarded reading of such files from anywhere (the store, the import, the migration).
//
// Reading refuses, with ui::Exception, anything that is not a sound project: bytes that are not
// a keyed archive, files over kMaxFileBytes, classes outside the allow-list, objects inside
// themselves, a page or element referenced twice, too many pages or elements, groups nested too
// deeply. What it accepts is repaired, linked (every element to its page, the main controller
// and its group, at every depth), given a page if it has none, and has its missing thumbnails
// rendered, in that order.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace wm {

class ElementHost;
class Project;

class ProjectArchive {
  public:
    static constexpr const char* kRootKey = "WiremarkPrjData";
    static constexpr std::size_t kMaxFileBytes = 50u * 1024 * 1024;

    // Throws ui::Exception when the project cannot be archived.
    static std::vector<std::uint8_t> archivedData(const Project& project,
                                                  const std::string& rootKey = kRootKey);
    // Archives and writes atomically (the previous file stays whole on failure). False, logged,
    // on any failure.
    static bool writeProject(const Project& project, const std::string& path,
                             const std::string& rootKey = kRootKey);
    // The same; a failed write leaves its errno in error (a project that cannot be archived
    // leaves it clear: that is no fault of the disk).
    static bool writeProject(const Project& project, const std::string& path, std::error_code& error,
                             const std::string& rootKey = kRootKey);

    // The project read comes linked to host, the editor that opens it (none outside one).
    static std::shared_ptr<Project> readProject(const std::vector<std::uint8_t>& data,
                                                const std::string& rootKey = kRootKey,
                                                ElementHost* host = nullptr);
    static std::shared_ptr<Project> readProjectFile(const std::string& path,
                                                    const std::string& rootKey = kRootKey,
                                                    ElementHost* host = nullptr);
};

}  // namespace wm
