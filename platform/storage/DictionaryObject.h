#pragma once
// The platform's dictionary as an archive stores it: "NS.keys" and "NS.objects", two lists of
// object references of the same length.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage/Codable.h"

namespace ui {

class Decoder;

class DictionaryObject : public Codable {
  public:
    std::vector<std::pair<std::shared_ptr<Codable>, std::shared_ptr<Codable>>> entries;
    std::string name = "NSDictionary";

    static std::shared_ptr<Codable> decode(Decoder& decoder);
    // The object stored under a string key; nullptr when there is none.
    std::shared_ptr<Codable> objectForKey(const std::string& key) const;

    std::string className() const override { return name; }
    void encodeWithCoder(Coder& coder) const override;
};

}  // namespace ui
