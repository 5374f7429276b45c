#pragma once
// One value as an archived object stores it under a key, with references to other objects
// already decoded. Lets a reader keep the keys of a class it does not model and write them back.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace ui {

class Codable;

struct ArchiveValue {
    // A reference to another archived object; nullptr is the archive's null object.
    struct Reference {
        std::shared_ptr<Codable> object;
        bool operator==(const Reference& other) const { return object == other.object; }
    };
    // A key and its value. Not a std::pair: pair's traits need ArchiveValue complete, which
    // clang with libstdc++ refuses inside ArchiveValue's own definition.
    struct Entry;
    using Data = std::vector<std::uint8_t>;
    using Array = std::vector<ArchiveValue>;
    using Dictionary = std::vector<Entry>;

    std::variant<bool, std::int64_t, double, std::string, Data, Reference, Array, Dictionary> value;

    bool operator==(const ArchiveValue& other) const;
};

struct ArchiveValue::Entry {
    Entry() = default;
    Entry(std::string key, ArchiveValue value) : first(std::move(key)), second(std::move(value)) {}
    bool operator==(const Entry& other) const = default;

    std::string first;
    ArchiveValue second;
};

inline bool ArchiveValue::operator==(const ArchiveValue& other) const { return value == other.value; }

}  // namespace ui
