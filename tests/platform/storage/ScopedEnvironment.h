#pragma once
// Sets environment variables for one test and puts the old values back at the end; the
// storage singletons are reset both times so that they read the environment afresh.

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "platform/storage/AppFolders.h"
#include "platform/storage/Settings.h"
#include "platform/storage/UserDefaults.h"

class ScopedEnvironment {
  public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
        resetStorage();
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    // nullopt unsets the variable.
    void set(const std::string& name, const std::optional<std::string>& value) {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
        resetStorage();
    }

  private:
    static void resetStorage() {
        ui::AppFolders::reset();
        ui::Settings::reset();
        ui::UserDefaults::resetStandard();
    }

    std::map<std::string, std::optional<std::string>> saved_;
};
