#include "platform/storage/UserDefaults.h"

#include <cmath>
#include <limits>

#include "platform/base/Exception.h"
#include "platform/base/Log.h"
#include "platform/base/StringUtil.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/BinaryPlist.h"
#include "platform/storage/Files.h"

namespace ui {

namespace {

constexpr std::size_t kMaxFileSize = 16 << 20;

std::unique_ptr<UserDefaults>& standardInstance() {
    static std::unique_ptr<UserDefaults> instance;
    return instance;
}

std::string stringOf(plist_t node) {
    std::uint64_t length = 0;
    const char* s = plist_get_string_ptr(node, &length);
    return s ? sanitizeUtf8(std::string(s, length)) : std::string();
}

// False for types the defaults do not hold.
bool valueOf(plist_t node, UserDefaults::Value& out) {
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            std::uint8_t v = 0;
            plist_get_bool_val(node, &v);
            out = v != 0;
            return true;
        }
        case PLIST_UINT: {
            std::uint64_t v = 0;
            plist_get_uint_val(node, &v);
            out = static_cast<std::int64_t>(v);
            return true;
        }
        case PLIST_REAL: {
            double v = 0;
            plist_get_real_val(node, &v);
            out = v;
            return true;
        }
        case PLIST_STRING:
            out = stringOf(node);
            return true;
        case PLIST_DATA: {
            std::uint64_t length = 0;
            auto p = reinterpret_cast<const std::uint8_t*>(plist_get_data_ptr(node, &length));
            out = p ? UserDefaults::Data(p, p + length) : UserDefaults::Data();
            return true;
        }
        case PLIST_ARRAY: {
            UserDefaults::StringArray strings;
            for (std::uint32_t i = 0; i < plist_array_get_size(node); ++i) {
                plist_t item = plist_array_get_item(node, i);
                if (plist_get_node_type(item) != PLIST_STRING) return false;
                strings.push_back(stringOf(item));
            }
            out = std::move(strings);
            return true;
        }
        default:
            return false;
    }
}

PlistNode nodeOf(const UserDefaults::Value& value) {
    struct Visitor {
        PlistNode operator()(bool v) const { return PlistNode(plist_new_bool(v ? 1 : 0)); }
        PlistNode operator()(std::int64_t v) const {
            return PlistNode(plist_new_uint(static_cast<std::uint64_t>(v)));
        }
        PlistNode operator()(double v) const { return PlistNode(plist_new_real(v)); }
        PlistNode operator()(const std::string& v) const {
            return PlistNode(plist_new_string(sanitizeUtf8(v).c_str()));
        }
        PlistNode operator()(const UserDefaults::Data& v) const {
            return PlistNode(plist_new_data(reinterpret_cast<const char*>(v.data()), v.size()));
        }
        PlistNode operator()(const UserDefaults::StringArray& v) const {
            PlistNode array(plist_new_array());
            for (const auto& s : v)
                plist_array_append_item(array.get(), plist_new_string(sanitizeUtf8(s).c_str()));
            return array;
        }
    };
    return std::visit(Visitor{}, value);
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

UserDefaults::UserDefaults(std::string path) : path_(std::move(path)) {}

UserDefaults& UserDefaults::standard() {
    auto& instance = standardInstance();
    if (!instance) instance = std::make_unique<UserDefaults>(AppFolders::home() + "/Defaults.plist");
    return *instance;
}

void UserDefaults::resetStandard() { standardInstance().reset(); }

void UserDefaults::load() {
    if (loaded_) return;
    loaded_ = true;
    auto bytes = Files::readFile(path_, kMaxFileSize);
    if (!bytes) return;
    PlistNode root;
    try {
        root = BinaryPlist::parse(*bytes);
    } catch (const Exception& e) {
        logf("user defaults %@ are unreadable and start empty: %@", path_, e.reason());
        return;
    }
    if (plist_get_node_type(root.get()) != PLIST_DICT) {
        logf("user defaults %@ are not a dictionary and start empty", path_);
        return;
    }
    forEachDictItem(root.get(), [&](const std::string& key, plist_t node) {
        UserDefaults::Value v;
        if (valueOf(node, v)) values_[key] = std::move(v);
    });
}

bool UserDefaults::hasKey(const std::string& key) {
    load();
    return values_.count(key) != 0;
}

std::optional<UserDefaults::Value> UserDefaults::objectForKey(const std::string& key) {
    load();
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::optional<double> UserDefaults::number(const std::string& key) {
    auto v = objectForKey(key);
    if (!v) return std::nullopt;
    if (auto* b = std::get_if<bool>(&*v)) return *b ? 1.0 : 0.0;
    if (auto* i = std::get_if<std::int64_t>(&*v)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&*v)) return *d;
    return std::nullopt;
}

bool UserDefaults::boolForKey(const std::string& key) { return number(key).value_or(0) != 0; }

int UserDefaults::integerForKey(const std::string& key) {
    auto v = objectForKey(key);
    if (v) {
        if (auto* i = std::get_if<std::int64_t>(&*v)) {
            if (*i > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
            if (*i < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
            return static_cast<int>(*i);
        }
    }
    const double d = number(key).value_or(0);
    if (!std::isfinite(d)) return 0;
    if (d >= 2147483647.0) return std::numeric_limits<int>::max();
    if (d <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

float UserDefaults::floatForKey(const std::string& key) {
    const double d = number(key).value_or(0);
    if (d > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (d < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

double UserDefaults::doubleForKey(const std::string& key) { return number(key).value_or(0); }

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) {
    auto v = objectForKey(key);
    if (!v || !std::holds_alternative<std::string>(*v)) return std::nullopt;
    return std::get<std::string>(*v);
}

std::optional<UserDefaults::Data> UserDefaults::dataForKey(const std::string& key) {
    auto v = objectForKey(key);
    if (!v || !std::holds_alternative<Data>(*v)) return std::nullopt;
    return std::get<Data>(*v);
}

std::optional<UserDefaults::StringArray> UserDefaults::stringArrayForKey(const std::string& key) {
    auto v = objectForKey(key);
    if (!v || !std::holds_alternative<StringArray>(*v)) return std::nullopt;
    return std::get<StringArray>(*v);
}

void UserDefaults::setObject(Value value, const std::string& key) {
    load();
    values_[key] = std::move(value);
    dirty_ = true;
}

void UserDefaults::removeObjectForKey(const std::string& key) {
    load();
    if (values_.erase(key)) dirty_ = true;
}

bool UserDefaults::synchronize() {
    load();
    if (!dirty_) return true;
    PlistNode root(plist_new_dict());
    for (const auto& [key, value] : values_)
        plist_dict_set_item(root.get(), sanitizeUtf8(key).c_str(), nodeOf(value).release());
    std::vector<std::uint8_t> bytes;
    try {
        bytes = BinaryPlist::write(root.get());
    } catch (const Exception& e) {
        logf("cannot encode the user defaults: %@", e.reason());
        return false;
    }
    Files::createFolders(folderOf(path_));
    if (!Files::writeAtomically(path_, bytes)) return false;
    dirty_ = false;
    return true;
}

}  // namespace ui
