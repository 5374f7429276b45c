#pragma once
// Mails the open project's own file, as the project view's Send button and the export menu's
// "Email as Wiremark File" do: state and project saved first, then the file on disk attached
// under the project's file-safe name.

#include <string>

namespace wm {

class WiremarkViewController;

// "\n\nCreated with Wiremark for iPad v1.3\n\nGet the latest version ... here: <store page>".
std::string mailBodyText();
// The attachment's name: the project's name made safe for a file, then ".Wiremark".
std::string projectFileAttachmentName(const std::string& projectName);
void emailProjectAsWiremark(WiremarkViewController& controller);

}  // namespace wm
