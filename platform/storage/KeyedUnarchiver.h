#pragma once
// Reads a keyed archive written by KeyedArchiver or by any writer of the tablet's keyed
// archives. Only classes of the registry are created. Everything else throws ui::Exception:
// bytes that are not such an archive, truncated or malformed files, references out of range,
// unknown class names, an object that contains itself, objects nested deeper than the limit,
// and a file whose shared values would expand to more than kValuesPerByte values for each of
// its bytes (an array holding the next one twice, forty deep, is a few hundred bytes), or whose
// strings and data, one stored text referenced many times, would come to more than
// kTextBytesPerByte bytes for each of its bytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/ClassRegistry.h"
#include "platform/storage/PlistReader.h"

namespace ui {

class Codable;

class KeyedUnarchiver {
  public:
    // Objects with keys (arrays included) inside each other. A project with groups 32 deep
    // needs about 70.
    static constexpr int kMaxDepth = 128;
    // Inline values (numbers, strings, arrays...) decoded for each byte of the file, on top of
    // kMinValues. A file whose values are stored once each holds well under one per byte.
    static constexpr std::size_t kValuesPerByte = 4;
    static constexpr std::size_t kMinValues = 4096;
    // Bytes of strings and data decoded for each byte of the file, on top of kMinTextBytes. Each
    // stored once, they come to less than the file (UTF-16 text grows by half as UTF-8).
    static constexpr std::size_t kTextBytesPerByte = 2;
    static constexpr std::size_t kMinTextBytes = 1 << 20;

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
    // The string a uid refers to; none for the null object and objects of other classes. A
    // stored string not decoded yet is read without making an object of it.
    std::optional<std::string> stringForUid(std::uint64_t uid);
    // The same into text, whose room is reused; false, and text left as it was, for none.
    bool assignStringForUid(std::uint64_t uid, std::string& text);
    std::shared_ptr<Codable> decodeEntry(PlistReader::Ref entry);
    std::shared_ptr<Codable> decodeClassed(PlistReader::Ref dictionary);
    // A stored class, read and checked against the registry once however many objects use it.
    struct ClassInfo {
        std::uint64_t uid = 0;
        std::string name;
        std::vector<std::string> chain;
        const ClassRegistry::Entry* entry = nullptr;
    };
    const ClassInfo& classFor(std::uint64_t classUid);
    // Counts one inline value against the file's budget; throws past it.
    void countValue();
    // Counts the bytes of one decoded string or data value against the file's budget.
    void countBytes(std::size_t bytes);
    // The value under key when it has that type.
    std::optional<PlistReader::Ref> item(PlistReader::Ref dictionary, const char* key,
                                         PlistReader::Type type) const;

    const ClassRegistry& registry_;
    int maxDepth_;
    int depth_ = 0;
    // Reads the caller's bytes in place; they outlive the unarchiver.
    PlistReader reader_;
    PlistReader::Ref objects_ = 0;
    PlistReader::Ref top_ = 0;
    std::uint64_t count_ = 0;
    std::size_t valuesLeft_ = 0;
    std::size_t textBytesLeft_ = 0;
    enum class State : std::uint8_t { New, Decoding, Done };
    std::vector<State> states_;
    std::vector<std::shared_ptr<Codable>> decoded_;
    std::vector<std::unique_ptr<ClassInfo>> classes_;  // in the order they were read
    std::vector<const ClassInfo*> classSlots_;         // by uid, for classFor
};

}  // namespace ui
