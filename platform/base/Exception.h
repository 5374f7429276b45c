#pragma once
// The one exception type of the toolkit: a name (the kind of failure) and a reason for the log.

#include <stdexcept>
#include <string>

namespace ui {

class Exception : public std::runtime_error {
  public:
    Exception(std::string name, std::string reason)
        : std::runtime_error(name + ": " + reason), name_(std::move(name)), reason_(std::move(reason)) {}

    const std::string& name() const { return name_; }
    const std::string& reason() const { return reason_; }

  private:
    std::string name_;
    std::string reason_;
};

}  // namespace ui
