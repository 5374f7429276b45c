/*
 * Converts between an archived array and ArrayObject: decode takes the class name and the
 * reference list from the decoder, and encodeWithCoder writes the list back under the same key.
 */
#include "platform/storage/ArrayObject.h"

#include "platform/storage/Coder.h"
#include "platform/storage/Decoder.h"

namespace ui {

namespace {
constexpr const char* kObjectsKey = "NS.objects";
}

std::shared_ptr<Codable> ArrayObject::decode(Decoder& decoder) {
    auto array = std::make_shared<ArrayObject>();
    array->name = decoder.className();
    array->objects = decoder.decodeReferenceListForKey(kObjectsKey);
    return array;
}

void ArrayObject::encodeWithCoder(Coder& coder) const { coder.encodeReferenceList(objects, kObjectsKey); }

}  // namespace ui
