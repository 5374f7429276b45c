#pragma once
// Bytes in an archive: a plain data entry, or the dictionary form of mutable data ("NS.data").

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/storage/Codable.h"

namespace ui {

class Decoder;

class DataObject : public Codable {
  public:
    std::vector<std::uint8_t> value;

    DataObject() = default;
    explicit DataObject(std::vector<std::uint8_t> v) : value(std::move(v)) {}

    static std::shared_ptr<Codable> decode(Decoder& decoder);

    std::string className() const override { return "NSData"; }
    void encodeWithCoder(Coder&) const override {}  // stored as a plain value
    std::optional<ArchiveValue> plainValue() const override { return ArchiveValue{value}; }
};

}  // namespace ui
