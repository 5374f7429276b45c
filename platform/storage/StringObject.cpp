/*
 * Builds a string object from one keyed entry: a missing entry gives an empty string, an entry of
 * another type gives nullptr.
 */
#include "platform/storage/StringObject.h"

#include "platform/storage/Decoder.h"

namespace ui {

std::shared_ptr<Codable> StringObject::decode(Decoder& decoder) {
    auto v = decoder.decodeValueForKey("NS.string");
    auto s = std::make_shared<StringObject>();
    if (v) {
        auto* text = std::get_if<std::string>(&v->value);
        if (!text) return nullptr;
        s->value = *text;
    }
    return s;
}

}  // namespace ui
