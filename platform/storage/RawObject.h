#pragma once
// An object of a class that the reader does not model, kept whole: its stored class name and
// chain and every key with its value, written back as they were read. Only names registered
// with ClassRegistry::registerRawClass (or a factory that builds one) are kept this way.

#include <memory>
#include <string>
#include <vector>

#include "platform/storage/ArchiveValue.h"
#include "platform/storage/Codable.h"

namespace ui {

class Decoder;

class RawObject : public Codable {
  public:
    std::string storedName;
    std::vector<std::string> storedChain;
    ArchiveValue::Dictionary values;  // in stored order

    static std::shared_ptr<Codable> decode(Decoder& decoder);
    // nullptr when the key is not there.
    const ArchiveValue* valueForKey(const std::string& key) const;

    std::string className() const override { return storedName; }
    std::vector<std::string> classChain() const override { return storedChain; }
    void encodeWithCoder(Coder& coder) const override;
};

}  // namespace ui
