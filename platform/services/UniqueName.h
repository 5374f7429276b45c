#pragma once
// Fresh names for the files the services write (mails, photos): a time stamp and random digits,
// checked against what the folder already holds.

#include <optional>
#include <string>

namespace ui {

class UniqueName {
  public:
    // digits random hexadecimal digits.
    static std::string randomHex(int digits);
    // "folder/prefix20250213-140300-1a2b3c4d.suffix" (local time) that does not exist yet; none
    // after a few tries.
    static std::optional<std::string> freePath(const std::string& folder, const std::string& prefix,
                                               const std::string& suffix);
};

}  // namespace ui
