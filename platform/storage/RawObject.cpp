/*
 * Carries an archived object from a Decoder to a Coder, keeping its names and its key and value
 * pairs as plain data and handing the pairs on in the order they were read.
 */
#include "platform/storage/RawObject.h"

#include "platform/storage/Coder.h"
#include "platform/storage/Decoder.h"

namespace ui {

std::shared_ptr<Codable> RawObject::decode(Decoder& decoder) {
    auto raw = std::make_shared<RawObject>();
    raw->storedName = decoder.className();
    raw->storedChain = decoder.classChain();
    raw->values = decoder.decodeAllValues();
    return raw;
}

// Searches in stored order, so the first of two equal keys wins.
const ArchiveValue* RawObject::valueForKey(const std::string& key) const {
    for (const auto& [k, v] : values) {
        if (k == key) return &v;
    }
    return nullptr;
}

void RawObject::encodeWithCoder(Coder& coder) const {
    for (const auto& [k, v] : values) coder.encodeValue(v, k);
}

}  // namespace ui
