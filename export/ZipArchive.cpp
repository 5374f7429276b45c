/*
 * Builds a zip through minizip, one entry at a time. addFile reads a file and hands its bytes to
 * addData, which checks the name and writes the entry. The first failure in either sets failed_,
 * which is not cleared again, so later entries are refused and close() reports false. An archive
 * that is not closed with success has its file removed, by close() or by the destructor.
 */
#include "export/ZipArchive.h"

#include <minizip/zip.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <utility>

#include "platform/base/Log.h"
#include "platform/storage/Files.h"

namespace wm {

namespace {

// Marks the entry name as UTF-8, so that names like "Grüße - Page 1.jpg" read back as typed.
constexpr uLong kUtf8NameFlag = 1u << 11;
// minizip takes unsigned lengths; large entries go in pieces.
constexpr std::size_t kWriteChunk = 1u << 20;

tm_zip zipDate(std::time_t time) {
    std::tm local{};
    tm_zip date{};
    if (!localtime_r(&time, &local) || local.tm_year + 1900 < 1980) {
        // The format starts in 1980.
        date.tm_mday = 1;
        // The month stays 0, which is January here, so the entry is dated 1 January 1980.
        date.tm_year = 1980;
        return date;
    }
    date.tm_sec = static_cast<uInt>(local.tm_sec);
    date.tm_min = static_cast<uInt>(local.tm_min);
    date.tm_hour = static_cast<uInt>(local.tm_hour);
    date.tm_mday = static_cast<uInt>(local.tm_mday);
    date.tm_mon = static_cast<uInt>(local.tm_mon);
    date.tm_year = static_cast<uInt>(local.tm_year + 1900);
    return date;
}

}  // namespace

ZipArchive::ZipArchive(std::string path) : path_(std::move(path)) {
    // A link or an older archive under the name is replaced, not written through.
    ui::Files::removeFile(path_);
    // When this fails the handle stays null, and addData and close() then return false.
    handle_ = zipOpen64(path_.c_str(), APPEND_STATUS_CREATE);
    if (!handle_) ui::logf("zip: cannot create %@", path_);
}

ZipArchive::~ZipArchive() {
    // close() clears the handle whatever its result, so a handle still set here means the archive
    // was never closed.
    if (handle_) abandon();
}

bool ZipArchive::isPlainEntryName(const std::string& entryName) {
    if (entryName.empty() || entryName == "." || entryName == "..") return false;
    return std::none_of(entryName.begin(), entryName.end(), [](char c) {
        // Where char is signed, the bytes of a UTF-8 name from 0x80 up are negative and would
        // count as control characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7f;
    });
}

bool ZipArchive::addFile(const std::string& filePath, const std::string& entryName) {
    struct stat info {};
    auto bytes = ui::Files::readFile(filePath);
    if (!bytes || ::stat(filePath.c_str(), &info) != 0) {
        ui::logf("zip: cannot read %@", filePath);
        failed_ = true;
        return false;
    }
    return addData(*bytes, entryName, info.st_mtime);
}

bool ZipArchive::addData(const std::vector<std::uint8_t>& data, const std::string& entryName,
                         std::time_t modified) {
    if (!handle_ || failed_) return false;
    if (!isPlainEntryName(entryName)) {
        ui::logf("zip: refused the entry name %@", entryName);
        failed_ = true;
        return false;
    }
    zip_fileinfo info{};
    info.tmz_date = zipDate(modified);
    // Negative window bits give raw deflate without a zlib header, as zip entries need. The last
    // argument turns on Zip64 for data too long for the 32-bit size fields.
    if (zipOpenNewFileInZip4_64(handle_, entryName.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                Z_DEFAULT_STRATEGY, nullptr, 0, 0, kUtf8NameFlag,
                                data.size() >= 0xffffffffu ? 1 : 0) != ZIP_OK) {
        failed_ = true;
        return false;
    }
    // Empty data skips the loop and still makes an entry. 2.5 MiB goes out as two full chunks and
    // one of 0.5 MiB.
    for (std::size_t at = 0; at < data.size() && !failed_; at += kWriteChunk) {
        const auto length = static_cast<unsigned>(std::min(kWriteChunk, data.size() - at));
        failed_ = zipWriteInFileInZip(handle_, data.data() + at, length) != ZIP_OK;
    }
    // The entry is closed even after a failed write, and a good close does not reset failed_.
    if (zipCloseFileInZip(handle_) != ZIP_OK) failed_ = true;
    if (failed_) ui::logf("zip: cannot write the entry %@ into %@", entryName, path_);
    return !failed_;
}

bool ZipArchive::close() {
    if (!handle_) return false;
    // Called even when failed_ is set, because it also frees the handle. Clearing the pointer
    // right after keeps the destructor from closing it twice.
    const bool closed = zipClose(handle_, nullptr) == ZIP_OK;
    handle_ = nullptr;
    if (closed && !failed_) return true;
    ui::logf("zip: %@ was not written", path_);
    ui::Files::removeFile(path_);
    return false;
}

// Needs an open handle. The file is closed first and then removed.
void ZipArchive::abandon() {
    zipClose(handle_, nullptr);
    handle_ = nullptr;
    ui::Files::removeFile(path_);
}

}  // namespace wm
