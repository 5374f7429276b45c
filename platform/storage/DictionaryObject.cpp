/*
 * Converts between a list of key and object pairs and the two parallel reference lists that the
 * archive stores, where position i of one belongs to position i of the other. Pair order is kept
 * both ways.
 */
#include "platform/storage/DictionaryObject.h"

#include "platform/base/Exception.h"
#include "platform/storage/Coder.h"
#include "platform/storage/Decoder.h"
#include "platform/storage/StringObject.h"

namespace ui {

std::shared_ptr<Codable> DictionaryObject::decode(Decoder& decoder) {
    auto keys = decoder.decodeReferenceListForKey("NS.keys");
    auto objects = decoder.decodeReferenceListForKey("NS.objects");
    if (keys.size() != objects.size())
        throw Exception("InvalidArchive", "dictionary keys and objects differ in number");
    auto dict = std::make_shared<DictionaryObject>();
    dict->name = decoder.className();
    // Equal keys are not merged: every stored pair is kept, and objectForKey returns the first
    // match.
    for (std::size_t i = 0; i < keys.size(); ++i) dict->entries.emplace_back(keys[i], objects[i]);
    return dict;
}

std::shared_ptr<Codable> DictionaryObject::objectForKey(const std::string& key) const {
    for (const auto& [k, v] : entries) {
        auto s = std::dynamic_pointer_cast<StringObject>(k);
        // Keys that are not strings are passed over, so their pairs can be reached only through
        // entries.
        if (s && s->value == key) return v;
    }
    return nullptr;
}

void DictionaryObject::encodeWithCoder(Coder& coder) const {
    std::vector<std::shared_ptr<Codable>> keys, objects;
    for (const auto& [k, v] : entries) {
        keys.push_back(k);
        objects.push_back(v);
    }
    // A null key or object makes encodeReferenceList throw.
    coder.encodeReferenceList(keys, "NS.keys");
    coder.encodeReferenceList(objects, "NS.objects");
}

}  // namespace ui
