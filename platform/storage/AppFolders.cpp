/*
 * Resolves the app home once, keeps it in a cached value and derives the data folders from it.
 * Asking for the home or a folder in it also runs the creation step every time, not just at the
 * first call. A failed creation is only logged and the path is returned all the same, so a caller
 * that depends on the folder has to check it.
 */
#include "platform/storage/AppFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "platform/base/Log.h"
#include "platform/storage/Files.h"

namespace ui {

namespace {

std::optional<std::string>& cachedHome() {
    static std::optional<std::string> home;
    return home;
}

std::string environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// XDG base folders only count when absolute.
std::string xdg(const char* name) {
    std::string v = environment(name);
    return !v.empty() && v[0] == '/' ? v : std::string();
}

std::string userHome() {
    // An empty HOME counts as unset; then the password database is asked, and /tmp is the last
    // resort.
    std::string home = environment("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

// Turns /data// into /data but leaves a lone / as it is.
std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string resolveHome() {
    if (std::string home = environment("WIREMARK_HOME"); !home.empty()) return withoutTrailingSlash(home);
    if (std::string data = xdg("XDG_DATA_HOME"); !data.empty())
        return withoutTrailingSlash(data) + "/wiremark";
    return userHome() + "/.local/share/wiremark";
}

std::string created(const std::string& path) {
    if (!Files::createFolders(path)) logf("cannot create the folder %@", path);
    return path;
}

}  // namespace

std::string AppFolders::home() {
    if (!cachedHome()) cachedHome() = resolveHome();
    return created(*cachedHome());
}

std::string AppFolders::documents() { return created(home() + "/Documents"); }

std::string AppFolders::temporary() { return created(home() + "/tmp"); }

std::string AppFolders::outbox() { return created(home() + "/Outbox"); }

std::string AppFolders::photos() { return created(home() + "/Photos"); }

// Reads the environment at every call, so the cached home and reset have no bearing on it.
std::string AppFolders::configuration() {
    if (std::string config = xdg("XDG_CONFIG_HOME"); !config.empty()) {
        return withoutTrailingSlash(config) + "/wiremark";
    }
    return userHome() + "/.config/wiremark";
}

void AppFolders::reset() { cachedHome().reset(); }

}  // namespace ui
