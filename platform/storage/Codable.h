#pragma once
// An object that a keyed archive can hold. Subclasses name their stored class and write their
// keys; reading is the factory registered for that name in a ClassRegistry.

#include <optional>
#include <string>
#include <vector>

#include "platform/storage/ArchiveValue.h"

namespace ui {

class Coder;

class Codable {
  public:
    virtual ~Codable() = default;

    // The class name stored in the archive ("$classname").
    virtual std::string className() const = 0;
    virtual void encodeWithCoder(Coder& coder) const = 0;
    // The stored class chain ("$classes"), most derived first. Empty means: as registered for
    // className(), else {className(), "NSObject"}.
    virtual std::vector<std::string> classChain() const { return {}; }
    // Strings, data and numbers are stored as plain values with no keys and no class.
    virtual std::optional<ArchiveValue> plainValue() const { return std::nullopt; }
    // What readers of many objects test instead of a dynamic_cast: the base of a family of
    // classes gives the address of a tag of its own, every class derived from it the same;
    // nullptr for classes of no family.
    virtual const void* familyTag() const { return nullptr; }
};

}  // namespace ui
