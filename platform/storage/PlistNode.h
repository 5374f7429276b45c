#pragma once
// Owns one libplist node tree. A node handed to a parent (dict, array) belongs to the parent, so
// release() it at that moment.

#include <plist/plist.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace ui {

struct PlistFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};

using PlistNode = std::unique_ptr<void, PlistFree>;

// Calls f(key, value) for each item of a dictionary in stored order. Exceptions from f pass
// through without leaking the iterator.
template <typename F>
void forEachDictItem(plist_t dict, F&& f) {
    plist_dict_iter raw = nullptr;
    plist_dict_new_iter(dict, &raw);
    std::unique_ptr<void, decltype(&std::free)> iter(raw, &std::free);
    while (iter) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(dict, iter.get(), &key, &value);
        if (!key) return;
        std::string k(key);
        std::free(key);
        f(k, value);
    }
}

// The items of an array in order. libplist finds an item of a parsed array by walking the list,
// so readers that index into large arrays take them all once.
inline std::vector<plist_t> arrayItems(plist_t array) {
    std::vector<plist_t> items;
    items.reserve(plist_array_get_size(array));
    plist_array_iter raw = nullptr;
    plist_array_new_iter(array, &raw);
    std::unique_ptr<void, decltype(&std::free)> iter(raw, &std::free);
    for (plist_t item = nullptr; iter; items.push_back(item)) {
        item = nullptr;
        plist_array_next_item(array, iter.get(), &item);
        if (!item) break;
    }
    return items;
}

}  // namespace ui
