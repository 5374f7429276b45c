#pragma once
// The platform's user defaults: typed values by key, kept in memory and written to a property
// list file (the app home's Defaults.plist for the standard instance) by synchronize(). The
// file is read at first use, so a new instance sees what an earlier one synchronized.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ui {

class UserDefaults {
  public:
    using Data = std::vector<std::uint8_t>;
    using StringArray = std::vector<std::string>;
    using Value = std::variant<bool, std::int64_t, double, std::string, Data, StringArray>;

    explicit UserDefaults(std::string path);

    // The instance over AppFolders::home()/Defaults.plist, made at first use.
    static UserDefaults& standard();
    // Drops the standard instance without saving, as the end of the process would; the next
    // standard() reads the file of the then current app home.
    static void resetStandard();

    bool hasKey(const std::string& key);
    std::optional<Value> objectForKey(const std::string& key);
    // Numbers convert among flag, integer and real; anything else, or nothing, reads as 0 / NO.
    bool boolForKey(const std::string& key);
    int integerForKey(const std::string& key);  // clamped to int
    float floatForKey(const std::string& key);
    double doubleForKey(const std::string& key);
    // none when absent or of another type.
    std::optional<std::string> stringForKey(const std::string& key);
    std::optional<Data> dataForKey(const std::string& key);
    std::optional<StringArray> stringArrayForKey(const std::string& key);

    void setObject(Value value, const std::string& key);
    void setBool(bool value, const std::string& key) { setObject(value, key); }
    void setInteger(std::int64_t value, const std::string& key) { setObject(value, key); }
    void setFloat(float value, const std::string& key) { setObject(static_cast<double>(value), key); }
    void setDouble(double value, const std::string& key) { setObject(value, key); }
    void setString(const std::string& value, const std::string& key) { setObject(value, key); }
    void setData(const Data& value, const std::string& key) { setObject(value, key); }
    void setStringArray(const StringArray& value, const std::string& key) { setObject(value, key); }
    void removeObjectForKey(const std::string& key);

    // Writes the file atomically when something changed. False when it could not be written.
    bool synchronize();

    const std::string& path() const { return path_; }

  private:
    void load();
    std::optional<double> number(const std::string& key);

    std::string path_;
    bool loaded_ = false;
    bool dirty_ = false;
    std::map<std::string, Value> values_;
};

}  // namespace ui
