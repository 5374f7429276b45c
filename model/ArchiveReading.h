#pragma once
// Reading values of a project file that nobody vouches for: a value of the wrong type reads as
// missing, a missing string as "", a missing list as empty, and list entries of another class
// are dropped.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/Element.h"
#include "platform/storage/ArrayObject.h"
#include "platform/storage/Decoder.h"
#include "platform/storage/StringObject.h"

namespace wm {

inline std::optional<std::string> readOptionalString(ui::Decoder& decoder, std::string_view key) {
    return decoder.decodeStringIfReferenceForKey(key);
}

inline std::string readString(ui::Decoder& decoder, std::string_view key) {
    return readOptionalString(decoder, key).value_or("");
}

template <typename T>
std::vector<std::shared_ptr<T>> readList(ui::Decoder& decoder, std::string_view key) {
    std::vector<std::shared_ptr<T>> out;
    auto array = std::dynamic_pointer_cast<ui::ArrayObject>(decoder.decodeObjectIfReferenceForKey(key));
    if (!array) return out;
    out.reserve(array->objects.size());
    for (const auto& o : array->objects) {
        if constexpr (std::is_same_v<T, Element>) {
            // Every page and group holds a list of elements: their tag is the cast.
            if (o && o->familyTag() == Element::family()) out.push_back(std::static_pointer_cast<Element>(o));
        } else if (auto t = std::dynamic_pointer_cast<T>(o)) {
            out.push_back(std::move(t));
        }
    }
    return out;
}

// A float with NaN and infinities read as 0.
float readFiniteFloat(const ui::Decoder& decoder, const std::string& key);

}  // namespace wm
