#pragma once
// File operations the application needs, every result checked. Nothing here runs a command or
// interprets a name beyond the path it is.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace ui {

class Files {
  public:
    // Writes a temporary file in the same folder, flushes it to the disk and renames it over
    // path. On any failure the temporary file is removed, the old file is left whole and the
    // answer is false; error then holds the errno of the step that failed (ENOSPC, EACCES,
    // EFBIG...), so that a caller can say why.
    static bool writeAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);
    static bool writeAtomically(const std::string& path, std::string_view text);
    static bool writeAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                std::error_code& error);
    static bool writeAtomically(const std::string& path, std::string_view text, std::error_code& error);
    // Whether a file can be made in folder, found by making and removing a temporary file there
    // (never one a write in progress could be using). False with the errno when it cannot.
    static bool canCreateFilesIn(const std::string& folder, std::error_code& error);
    // Removes what writes cut short left in folder: its temporary files, which only a write in
    // progress uses. Call it only while no write into folder can be running. Answers how many
    // were removed.
    static int removeInterruptedWrites(const std::string& folder);

    // The whole of a regular file; none when it is missing, unreadable, not a regular file or
    // larger than maxBytes.
    static std::optional<std::vector<std::uint8_t>> readFile(
        const std::string& path, std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
    // The same; when there is none, error says why: the errno of the step that failed, EISDIR or
    // EINVAL for what is not a regular file, EFBIG for a file over maxBytes.
    static std::optional<std::vector<std::uint8_t>> readFile(const std::string& path, std::size_t maxBytes,
                                                             std::error_code& error);

    // The names of the regular files directly in folder (subfolders are not entered or
    // listed), ending in suffix when one is given, sorted bytewise. Empty when the folder
    // cannot be read.
    static std::vector<std::string> listDirectory(const std::string& folder, const std::string& suffix = "");

    // Removes one file (never a folder). False when nothing was removed.
    static bool removeFile(const std::string& path);
    // Removes everything inside folder, subfolders included; symbolic links are removed, not
    // followed. True when the folder is empty afterwards (or does not exist).
    static bool removeContentsOfFolder(const std::string& folder);

    static bool fileExists(const std::string& path);
    static bool isDirectory(const std::string& path);
    // Creates the folder and its missing parents. True when it exists afterwards.
    static bool createFolders(const std::string& path);
};

}  // namespace ui
