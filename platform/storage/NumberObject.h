#pragma once
// A number or flag stored as an object (a plain integer, real or boolean entry of the archive).

#include <cstdint>
#include <memory>
#include <variant>

#include "platform/storage/Codable.h"

namespace ui {

class NumberObject : public Codable {
  public:
    std::variant<bool, std::int64_t, double> value = std::int64_t{0};

    NumberObject() = default;
    explicit NumberObject(std::variant<bool, std::int64_t, double> v) : value(v) {}

    double doubleValue() const;

    std::string className() const override { return "NSNumber"; }
    void encodeWithCoder(Coder&) const override {}  // stored as a plain value
    std::optional<ArchiveValue> plainValue() const override;
};

}  // namespace ui
