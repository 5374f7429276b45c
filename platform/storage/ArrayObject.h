#pragma once
// The platform's array as an archive stores it: "NS.objects", a list of object references.

#include <memory>
#include <string>
#include <vector>

#include "platform/storage/Codable.h"

namespace ui {

class Decoder;

class ArrayObject : public Codable {
  public:
    std::vector<std::shared_ptr<Codable>> objects;
    // "NSMutableArray" or "NSArray"; kept from the file so that a copy writes it back.
    std::string name = "NSMutableArray";

    static std::shared_ptr<Codable> decode(Decoder& decoder);

    std::string className() const override { return name; }
    void encodeWithCoder(Coder& coder) const override;
};

}  // namespace ui
