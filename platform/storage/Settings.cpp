#include "platform/storage/Settings.h"

#include <cctype>
#include <cstdlib>
#include <map>

#include "platform/base/Exception.h"
#include "platform/base/Log.h"
#include "platform/base/StringUtil.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/BinaryPlist.h"
#include "platform/storage/Files.h"

namespace ui {

namespace {

constexpr std::size_t kMaxFileSize = 1 << 20;

using Table = std::map<std::string, std::string>;

std::optional<Table>& cachedFile() {
    static std::optional<Table> table;
    return table;
}

PlistNode parse(const std::vector<std::uint8_t>& bytes) {
    if (BinaryPlist::looksBinary(bytes)) return BinaryPlist::parse(bytes);
    plist_t root = nullptr;
    plist_from_xml(reinterpret_cast<const char*>(bytes.data()), static_cast<std::uint32_t>(bytes.size()),
                   &root);
    return PlistNode(root);
}

Table readFile() {
    Table table;
    const std::string path = Settings::filePath();
    auto bytes = Files::readFile(path, kMaxFileSize);
    if (!bytes || bytes->empty()) return table;
    PlistNode root;
    try {
        root = parse(*bytes);
    } catch (const Exception& e) {
        logf("settings file %@ is unreadable: %@", path, e.reason());
        return table;
    }
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT) {
        logf("settings file %@ is not a dictionary", path);
        return table;
    }
    forEachDictItem(root.get(), [&](const std::string& key, plist_t value) {
        if (plist_get_node_type(value) != PLIST_STRING) return;
        std::uint64_t length = 0;
        const char* s = plist_get_string_ptr(value, &length);
        if (s) table[key] = sanitizeUtf8(std::string(s, length));
    });
    return table;
}

}  // namespace

std::string Settings::environmentName(const std::string& key) {
    std::string name = "WIREMARK_";
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        const bool wordStart = i > 0 && std::isupper(c) &&
                               (std::islower(static_cast<unsigned char>(key[i - 1])) ||
                                std::isdigit(static_cast<unsigned char>(key[i - 1])));
        if (wordStart) name += '_';
        name += std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '_';
    }
    return name;
}

std::string Settings::filePath() { return AppFolders::configuration() + "/settings.plist"; }

std::optional<std::string> Settings::value(const std::string& key) {
    if (const char* env = std::getenv(environmentName(key).c_str()); env && *env) return std::string(env);
    if (!cachedFile()) cachedFile() = readFile();
    auto it = cachedFile()->find(key);
    if (it == cachedFile()->end() || it->second.empty()) return std::nullopt;
    return it->second;
}

void Settings::reset() { cachedFile().reset(); }

}  // namespace ui
