#pragma once
// One attachment of a mail: its bytes, MIME type and file name as the caller gave them.

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

struct MailAttachment {
    std::vector<std::uint8_t> data;
    std::string mimeType;
    std::string fileName;
};

}  // namespace ui
