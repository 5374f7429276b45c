#pragma once
// Reads a keyed archive written by KeyedArchiver or by any writer of the tablet's keyed
// archives. Only classes of the registry are created. Everything else throws ui::Exception:
// bytes that are not such an archive, truncated or malformed files, references out of range,
// unknown class names, an object that contains itself, objects nested deeper than the limit.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/ClassRegistry.h"
#include "platform/storage/PlistNode.h"

namespace ui {

class Codable;

class KeyedUnarchiver {
  public:
    // Objects with keys (arrays included) inside each other. A project with groups 32 deep
    // needs about 70.
    static constexpr int kMaxDepth = 128;

    // The object under rootKey in "$top"; nullptr when there is no such key.
    static std::shared_ptr<Codable> unarchiveObject(const std::vector<std::uint8_t>& data,
                                                    const std::string& rootKey = "root",
                                                    const ClassRegistry& registry = ClassRegistry::shared(),
                                                    int maxDepth = kMaxDepth);
    template <typename T>
    static std::shared_ptr<T> unarchiveObject(const std::vector<std::uint8_t>& data,
                                              const std::string& rootKey = "root",
                                              const ClassRegistry& registry = ClassRegistry::shared()) {
        return std::dynamic_pointer_cast<T>(unarchiveObject(data, rootKey, registry));
    }
    // nullptr when the file cannot be read; throws as above when its contents are bad.
    static std::shared_ptr<Codable> unarchiveObjectWithFile(
        const std::string& path, const std::string& rootKey = "root",
        const ClassRegistry& registry = ClassRegistry::shared());

  private:
    friend class Decoder;
    KeyedUnarchiver(const std::vector<std::uint8_t>& data, const ClassRegistry& registry, int maxDepth);

    std::shared_ptr<Codable> root(const std::string& rootKey);
    std::shared_ptr<Codable> objectForUid(std::uint64_t uid);
    std::shared_ptr<Codable> decodeEntry(plist_t node);
    std::shared_ptr<Codable> decodeClassed(plist_t dict);

    const ClassRegistry& registry_;
    int maxDepth_;
    int depth_ = 0;
    PlistNode archive_;
    std::vector<plist_t> objects_;
    plist_t top_ = nullptr;
    std::uint64_t count_ = 0;
    enum class State : std::uint8_t { New, Decoding, Done };
    std::vector<State> states_;
    std::vector<std::shared_ptr<Codable>> decoded_;
};

}  // namespace ui
