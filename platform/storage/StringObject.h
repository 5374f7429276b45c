#pragma once
// A string in an archive: a plain string entry, or the dictionary form of the mutable string
// ("NS.string") that other writers use.

#include <memory>
#include <string>

#include "platform/storage/Codable.h"

namespace ui {

class Decoder;

class StringObject : public Codable {
  public:
    std::string value;

    StringObject() = default;
    explicit StringObject(std::string v) : value(std::move(v)) {}

    static std::shared_ptr<Codable> decode(Decoder& decoder);

    std::string className() const override { return "NSString"; }
    void encodeWithCoder(Coder&) const override {}  // stored as a plain value
    std::optional<ArchiveValue> plainValue() const override { return ArchiveValue{value}; }
};

}  // namespace ui
