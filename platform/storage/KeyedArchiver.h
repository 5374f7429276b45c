#pragma once
// Writes an object graph as the tablet's keyed archive: a binary property list with
// "$archiver" "NSKeyedArchiver", "$version" 100000, "$top" {rootKey: UID} and "$objects"
// ("$null" first, then every object once, each with a "$class" reference to a dictionary of
// "$classname" and "$classes"). Graphs that the unarchiver would refuse (an object inside
// itself, nesting deeper than kMaxDepth) throw ui::Exception instead of being written.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/storage/ArchiveValue.h"
#include "platform/storage/ClassRegistry.h"
#include "platform/storage/PlistWriter.h"

namespace ui {

class Codable;
class Image;

class KeyedArchiver {
  public:
    // Objects with keys (arrays included) inside each other. A project with groups 32 deep
    // needs about 70.
    static constexpr int kMaxDepth = 128;

    static std::vector<std::uint8_t> archivedData(const std::shared_ptr<const Codable>& root,
                                                  const std::string& rootKey = "root",
                                                  const ClassRegistry& registry = ClassRegistry::shared());
    // Archives, then writes the file atomically. False when the file could not be written.
    static bool archiveRootObject(const std::shared_ptr<const Codable>& root, const std::string& path,
                                  const std::string& rootKey = "root",
                                  const ClassRegistry& registry = ClassRegistry::shared());

  private:
    friend class Coder;
    explicit KeyedArchiver(const ClassRegistry& registry) : registry_(registry) {}

    std::vector<std::uint8_t> finish(std::uint64_t rootUid, const std::string& rootKey);
    std::uint64_t uidForObject(const std::shared_ptr<const Codable>& object);
    std::uint64_t uidForPlain(const ArchiveValue& value);
    std::uint64_t uidForString(const std::string& value);
    std::uint64_t uidForClass(const Codable& object);
    std::uint64_t append(PlistWriter::Ref ref);
    PlistWriter::Ref valueRef(const ArchiveValue& value);

    const ClassRegistry& registry_;
    // Objects go straight into the property list; objects_ maps each uid to its entry there.
    PlistWriter writer_;
    std::vector<PlistWriter::Ref> objects_;
    std::unordered_map<const Codable*, std::uint64_t> objectUids_;
    std::unordered_set<const Codable*> inProgress_;
    std::unordered_map<std::string, std::uint64_t> stringUids_;
    std::unordered_map<std::string, std::uint64_t> classUids_;
    // One image object per image, so that an image used twice is stored once.
    std::unordered_map<const Image*, std::shared_ptr<const Codable>> images_;
    // Keeps every archived object alive until the end, so no address is reused for another.
    std::vector<std::shared_ptr<const Codable>> retained_;
};

}  // namespace ui
