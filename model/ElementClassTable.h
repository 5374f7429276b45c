#pragma once
// Every element class a project file may name, with the display name its init gives and how a
// stored one is read. A class that is not built yet has no reader: its elements are kept as
// PlainElement. The model knows no element class: the element registry defines the list.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/Element.h"
#include "platform/storage/Decoder.h"

namespace wm {

using ElementReader = std::function<ElementPtr(ui::Decoder&)>;

struct ElementClass {
    std::string storedName;
    std::string displayName;
    ElementReader read;  // empty: kept as a PlainElement
};

// The 51 element classes (groups are registered on their own); defined with the element rows.
const std::vector<ElementClass>& storedElementClasses();

// The reader of a built class: its init, then its initWithCoder.
template <typename T>
ElementPtr decodeElement(ui::Decoder& decoder) {
    auto element = std::make_shared<T>();
    element->initWithCoder(decoder);
    return element;
}

}  // namespace wm
