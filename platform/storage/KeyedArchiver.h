#pragma once
// Writes an object graph as the tablet's keyed archive: a binary property list with
// "$archiver" "NSKeyedArchiver", "$version" 100000, "$top" {rootKey: UID} and "$objects"
// ("$null" first, then every object once, each with a "$class" reference to a dictionary of
// "$classname" and "$classes"). Graphs that the unarchiver would refuse (an object inside
// itself, nesting deeper than kMaxDepth) throw ui::Exception instead of being written.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
    std::uint64_t uidForString(std::string_view value);
    std::uint64_t uidForClass(const Codable& object);
    std::uint64_t append(PlistWriter::Ref ref);
    PlistWriter::Ref valueRef(const ArchiveValue& value);
    // An object's key as stored: escaped when it begins with "$", repaired when not UTF-8.
    PlistWriter::Ref keyRef(std::string_view key);

    const ClassRegistry& registry_;
    // Objects go straight into the property list; objects_ maps each uid to its entry there.
    PlistWriter writer_;
    std::vector<PlistWriter::Ref> objects_;
    // Each object's uid, with kInProgress while its keys are being written.
    static constexpr std::uint64_t kInProgress = std::uint64_t{1} << 63;
    std::unordered_map<const Codable*, std::uint64_t> objectUids_;
    int depth_ = 0;
    std::vector<std::uint32_t> stringUids_;  // by the string's entry in writer_; 0 for none yet
    std::unordered_map<std::string, std::uint64_t> classUids_;
    std::optional<PlistWriter::Ref> classKey_;  // written when the first object is
    // The keys of the objects being written, innermost last (see Coder).
    std::vector<PlistWriter::Ref> pendingKeys_;
    std::vector<PlistWriter::Ref> pendingValues_;
    // The stored keys of recently given key texts, by where the text lies: most keys are the
    // same few constants, each given once per object.
    struct CachedKey {
        const char* data = nullptr;
        std::size_t size = 0;
        PlistWriter::Ref ref = 0;
        char text[40];  // the characters that lay there
    };
    static constexpr int kCachedKeyBits = 10;
    static constexpr std::size_t kCachedKeys = std::size_t{1} << kCachedKeyBits;
    std::vector<CachedKey> keyCache_;
    // One image object per image, so that an image used twice is stored once.
    std::unordered_map<const Image*, std::shared_ptr<const Codable>> images_;
    // Keeps every archived object alive until the end, so no address is reused for another.
    std::vector<std::shared_ptr<const Codable>> retained_;
};

}  // namespace ui
