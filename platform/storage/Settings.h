#pragma once
// Settings the services read: keys, addresses, pages. A setting comes from the environment,
// WIREMARK_ and the key in upper snake case ("analyticsKey" is WIREMARK_ANALYTICS_KEY), else
// from the settings file, $XDG_CONFIG_HOME/wiremark/settings.plist (else
// ~/.config/wiremark/settings.plist), a dictionary of strings in XML or binary form. An empty
// value counts as not set; a setting that is not set turns its service off.

#include <optional>
#include <string>

namespace ui {

class Settings {
  public:
    static std::optional<std::string> value(const std::string& key);
    static std::string environmentName(const std::string& key);
    static std::string filePath();
    // Reads the settings file again at the next call.
    static void reset();
};

}  // namespace ui
