/*
 * Decodes the keyed form of data: a missing NS.data gives an empty object, a value of another type
 * gives nullptr.
 */
#include "platform/storage/DataObject.h"

#include "platform/storage/Decoder.h"

namespace ui {

std::shared_ptr<Codable> DataObject::decode(Decoder& decoder) {
    auto v = decoder.decodeValueForKey("NS.data");
    auto d = std::make_shared<DataObject>();
    if (v) {
        auto* bytes = std::get_if<ArchiveValue::Data>(&v->value);
        if (!bytes) return nullptr;
        d->value = *bytes;
    }
    return d;
}

}  // namespace ui
