/*
 * Both calls first resolve the outbox folder and give up if it is not a directory. isWritable
 * proves the folder usable by making and removing a temporary file, while deliver picks a free
 * name and writes the message under it. Each way deliver can fail leaves its own sentence in
 * error.
 */
#include "platform/services/Outbox.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/services/UniqueName.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Files.h"

namespace ui {

namespace {

std::optional<std::string> usableFolder(std::string& error) {
    const std::string folder = AppFolders::outbox();
    if (!Files::isDirectory(folder)) {
        error = "the outbox folder " + folder + " cannot be created";
        return std::nullopt;
    }
    return folder;
}

}  // namespace

bool Outbox::isWritable() {
    std::string error;
    auto folder = usableFolder(error);
    if (!folder) return false;
    std::string probe = *folder + "/.probe-XXXXXX";
    // mkstemp replaces the X characters in place, so probe must be mutable and afterwards holds
    // the real name for unlink.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

std::optional<std::string> Outbox::deliver(const std::string& message, std::string& error) {
    auto folder = usableFolder(error);
    if (!folder) return std::nullopt;
    const auto path = UniqueName::freePath(*folder, "", ".eml");
    if (!path) {
        error = "no free file name in " + *folder;
        return std::nullopt;
    }
    if (!Files::writeAtomically(*path, message)) {
        error = "the mail could not be written to " + *folder;
        return std::nullopt;
    }
    return path;
}

}  // namespace ui
