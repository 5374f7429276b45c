#pragma once
// Writes a zip archive: entries compressed with deflate at the default level, no password, no
// comment. An archive that is dropped before close() succeeded leaves no file behind, so a
// half-written zip is never mailed.
//
//   ZipArchive zip(path);
//   if (!zip.isOpen() || !zip.addFile(jpegPath, "Plan - Page 1.jpg") || !zip.close()) fail();
//
// Entry names are plain file names: a name with a folder part, "." or "..", a control
// character or an absolute form is refused, so that no entry can land outside the folder a
// recipient unpacks into.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace wm {

class ZipArchive {
  public:
    // Creates the archive at path, replacing (never writing through) what is there.
    explicit ZipArchive(std::string path);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool isOpen() const { return handle_ != nullptr; }
    const std::string& path() const { return path_; }

    // The file read whole, stored under entryName, dated by the file's modification time in the
    // local calendar.
    bool addFile(const std::string& filePath, const std::string& entryName);
    bool addData(const std::vector<std::uint8_t>& data, const std::string& entryName, std::time_t modified);
    // Writes the central directory. False when any step since opening failed.
    bool close();

    static bool isPlainEntryName(const std::string& entryName);

  private:
    void abandon();

    std::string path_;
    void* handle_ = nullptr;  // minizip's zipFile
    bool failed_ = false;
};

}  // namespace wm
