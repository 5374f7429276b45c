#pragma once
// Where the application keeps things. The app home is $WIREMARK_HOME, else
// $XDG_DATA_HOME/wiremark, else ~/.local/share/wiremark. Each folder is created when it is
// first asked for; the answers are read from the environment once, until reset().

#include <string>

namespace ui {

class AppFolders {
  public:
    static std::string home();
    static std::string documents();  // project files
    static std::string temporary();  // the app's own tmp folder; exports empty only this one
    static std::string outbox();     // mails sent, one .eml each
    static std::string photos();     // the photo album
    // $XDG_CONFIG_HOME/wiremark, else ~/.config/wiremark (not created).
    static std::string configuration();

    // Reads the environment again at the next call (tests point WIREMARK_HOME elsewhere).
    static void reset();
};

}  // namespace ui
