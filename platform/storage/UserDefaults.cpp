/*
 * Holds typed values in a map that is filled from a property list on first access and written back
 * as a whole by synchronize(). Accessors and setters go through load(), which reads the file once
 * per instance; DefaultsReader turns list nodes into the Value variant and add() does the reverse.
 * Setters change the map and mark it dirty, so nothing reaches the disk before synchronize(). The
 * typed getters build on objectForKey(), the numeric ones by way of number().
 */
#include "platform/storage/UserDefaults.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <span>

#include "platform/base/Exception.h"
#include "platform/base/Log.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlistReader.h"
#include "platform/storage/PlistWriter.h"

namespace ui {

namespace {

constexpr std::size_t kMaxFileSize = 16 << 20;
// What a file may expand to while it is read: a stored array may be referenced by every key, so
// the values visited are counted against its size.
constexpr std::size_t kValuesPerByte = 4;
// A floor for small files: below 1024 bytes it applies, while a file of 2000 bytes may yield 8000
// values.
constexpr std::size_t kMinValues = 4096;

std::unique_ptr<UserDefaults>& standardInstance() {
    static std::unique_ptr<UserDefaults> instance;
    return instance;
}

[[noreturn]] void refuse(const std::string& reason) { throw Exception("UserDefaultsError", reason); }

class DefaultsReader {
  public:
    explicit DefaultsReader(std::span<const std::uint8_t> bytes)
        : reader_(bytes), budget_(std::max(kMinValues, bytes.size() * kValuesPerByte)) {}

    // A value of a kind the defaults do not hold leaves its key out of the map. Since
    // synchronize() writes the map, the next save no longer contains that key.
    std::map<std::string, UserDefaults::Value> values() {
        const PlistReader::Ref top = reader_.top();
        if (reader_.type(top) != PlistReader::Type::Dictionary) refuse("not a dictionary");
        std::map<std::string, UserDefaults::Value> out;
        for (std::size_t i = 0; i < reader_.count(top); ++i) {
            visit();
            UserDefaults::Value v;
            if (valueOf(reader_.value(top, i), v)) out[reader_.string(reader_.key(top, i))] = std::move(v);
        }
        return out;
    }

  private:
    void visit() {
        if (budget_ == 0) refuse("expands to more values than its size allows");
        --budget_;
    }

    // False for types the defaults do not hold.
    bool valueOf(PlistReader::Ref node, UserDefaults::Value& out) {
        using Type = PlistReader::Type;
        switch (reader_.type(node)) {
            case Type::Bool:
                out = reader_.boolean(node);
                return true;
            case Type::Integer:
                out = reader_.integer(node);
                return true;
            case Type::Real:
                out = reader_.real(node);
                return true;
            case Type::String:
                out = reader_.string(node);
                return true;
            case Type::Data: {
                const auto bytes = reader_.data(node);
                out = UserDefaults::Data(bytes.begin(), bytes.end());
                return true;
            }
            case Type::Array: {
                UserDefaults::StringArray strings;
                // Items are charged one by one, even if another key already led to the same array.
                // One item that is not a string rejects the whole array, and out is set only after
                // the loop, so it is not left half filled.
                for (std::size_t i = 0; i < reader_.count(node); ++i) {
                    visit();
                    const PlistReader::Ref item = reader_.item(node, i);
                    if (reader_.type(item) != Type::String) return false;
                    strings.push_back(reader_.string(item));
                }
                out = std::move(strings);
                return true;
            }
            default:
                return false;
        }
    }

    PlistReader reader_;
    std::size_t budget_;
};

PlistWriter::Ref add(PlistWriter& w, const UserDefaults::Value& value) {
    // The overload follows the stored type, so a flag is written as a flag and not as the integer
    // 1.
    struct Visitor {
        PlistWriter& w;
        PlistWriter::Ref operator()(bool v) const { return w.addBool(v); }
        PlistWriter::Ref operator()(std::int64_t v) const { return w.addInteger(v); }
        PlistWriter::Ref operator()(double v) const { return w.addReal(v); }
        PlistWriter::Ref operator()(const std::string& v) const { return w.addString(v); }
        PlistWriter::Ref operator()(const UserDefaults::Data& v) const { return w.addData(v); }
        PlistWriter::Ref operator()(const UserDefaults::StringArray& v) const {
            std::vector<PlistWriter::Ref> items;
            items.reserve(v.size());
            // The array is made from references to its items, so the strings have to be added
            // before it.
            for (const auto& s : v) items.push_back(w.addString(s));
            return w.addArray(items);
        }
    };
    return std::visit(Visitor{w}, value);
}

// Data/Defaults.plist gives Data; a bare file name gives the current folder.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// A file that cannot be read is moved aside rather than replaced at the next save, so that
// what it held can still be looked at.
void setAside(const std::string& path, const std::string& reason) {
    const std::string aside = path + ".unreadable";
    std::error_code error;
    // The error_code form reports a failure instead of throwing, so load() goes on with empty
    // values either way. If the rename fails, the file stays in place and a later save replaces
    // it.
    std::filesystem::rename(path, aside, error);
    if (error) {
        logf("user defaults %@ are unreadable and start empty: %@", path, reason);
    } else {
        logf("user defaults %@ are unreadable and start empty, kept as %@: %@", path, aside, reason);
    }
}

}  // namespace

UserDefaults::UserDefaults(std::string path) : path_(std::move(path)) {}

UserDefaults& UserDefaults::standard() {
    auto& instance = standardInstance();
    // The path is fixed here, so a changed app home takes effect only after resetStandard().
    if (!instance) instance = std::make_unique<UserDefaults>(AppFolders::home() + "/Defaults.plist");
    return *instance;
}

// References obtained from standard() before this call are invalid after it.
void UserDefaults::resetStandard() { standardInstance().reset(); }

void UserDefaults::load() {
    if (loaded_) return;
    // Set before the read, so a missing or bad file is tried once and not at each access.
    loaded_ = true;
    auto bytes = Files::readFile(path_, kMaxFileSize);
    if (!bytes) {
        std::error_code error;
        // A file that does not exist is the normal first start, so only one that is there and
        // could not be read is moved.
        if (std::filesystem::is_regular_file(path_, error)) setAside(path_, "too large or unreadable");
        return;
    }
    try {
        values_ = DefaultsReader(*bytes).values();
    } catch (const Exception& e) {
        values_.clear();
        setAside(path_, e.reason());
    }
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

// Goes by the stored type alone: a string such as "12" is not parsed and gives none.
std::optional<double> UserDefaults::number(const std::string& key) {
    auto v = objectForKey(key);
    if (!v) return std::nullopt;
    if (auto* b = std::get_if<bool>(&*v)) return *b ? 1.0 : 0.0;
    if (auto* i = std::get_if<std::int64_t>(&*v)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&*v)) return *d;
    return std::nullopt;
}

// Any number other than zero is true, so 0.5 is too, while a string reads as false whatever it
// says.
bool UserDefaults::boolForKey(const std::string& key) { return number(key).value_or(0) != 0; }

int UserDefaults::integerForKey(const std::string& key) {
    auto v = objectForKey(key);
    if (v) {
        // Integers are clamped as integers, without a detour through double: 5000000000 gives
        // 2147483647.
        if (auto* i = std::get_if<std::int64_t>(&*v)) {
            if (*i > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
            if (*i < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
            return static_cast<int>(*i);
        }
    }
    const double d = number(key).value_or(0);
    // Casting a double outside the range of int is undefined, so NaN and the infinities become 0
    // and large values are clamped first. The cast then drops the fraction: -3.9 gives -3.
    if (!std::isfinite(d)) return 0;
    if (d >= 2147483647.0) return std::numeric_limits<int>::max();
    if (d <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

float UserDefaults::floatForKey(const std::string& key) {
    const double d = number(key).value_or(0);
    // A double beyond the float range, such as 1e39, is mapped to an infinity here instead of
    // being cast. NaN fails both tests and passes through as NaN.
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
    // Loading has to come first: a load after the assignment would replace the map and lose the
    // new value.
    load();
    values_[key] = std::move(value);
    dirty_ = true;
}

void UserDefaults::removeObjectForKey(const std::string& key) {
    load();
    // Removing an absent key changes nothing and so causes no write.
    if (values_.erase(key)) dirty_ = true;
}

bool UserDefaults::synchronize() {
    load();
    // With no change there is nothing to write, and the call succeeds even if no file exists.
    if (!dirty_) return true;
    // The whole list is encoded in memory first, so a failure there leaves the old file untouched.
    std::vector<std::uint8_t> bytes;
    try {
        PlistWriter w;
        std::vector<PlistWriter::Ref> keys, values;
        for (const auto& [key, value] : values_) {
            // Both lists grow in step: a key and its value share the same index.
            keys.push_back(w.addString(key));
            values.push_back(add(w, value));
        }
        bytes = w.finish(w.addDictionary(keys, values));
    } catch (const Exception& e) {
        logf("cannot encode the user defaults: %@", e.reason());
        return false;
    }
    Files::createFolders(folderOf(path_));
    if (!Files::writeAtomically(path_, bytes)) return false;
    // Cleared only once the write has succeeded, so after a failure another call tries again.
    dirty_ = false;
    return true;
}

}  // namespace ui
