#pragma once
// The folder that sent mail goes to (the app home's Outbox/), one .eml file per message under a
// name no other message has, written atomically so that a reader never sees half a mail.

#include <optional>
#include <string>

namespace ui {

class Outbox {
  public:
    // Creates the folder when needed and checks that a file can be made in it.
    static bool isWritable();
    // The path of the new file, or nullopt with the reason in error.
    static std::optional<std::string> deliver(const std::string& message, std::string& error);
};

}  // namespace ui
