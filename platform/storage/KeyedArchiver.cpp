/*
 * Turns a graph of objects into the bytes of a keyed archive, numbering objects by their place in
 * one list. uidForObject is the centre: it reserves a place, lets the object write its keys
 * through a Coder, then fills the place with the finished dictionary. Values that refer to other
 * objects lead back into it through valueRef, so the graph is walked depth first. The maps of
 * objects, strings and classes make repeated ones share a uid. An archiver serves one archive:
 * archivedData puts "$null" first, walks the root, and calls finish last.
 */
#include "platform/storage/KeyedArchiver.h"

#include <algorithm>
#include <cstring>

#include "platform/base/Exception.h"
#include "platform/base/StringUtil.h"
#include "platform/storage/Codable.h"
#include "platform/storage/Coder.h"
#include "platform/storage/Files.h"

namespace ui {

namespace {

[[noreturn]] void fail(const std::string& reason) { throw Exception("InvalidArchiveOperation", reason); }

// The archive reserves keys that begin with "$"; the platform escapes them with one more "$".
std::string escapedKey(std::string_view key) {
    // The repair comes first, so the test for "$" sees the text that will be stored: "$class"
    // becomes "$$class" and can't collide with the archive's own key.
    const std::string k = sanitizeUtf8(std::string(key));
    return !k.empty() && k[0] == '$' ? "$" + k : k;
}

// True when the key can be stored exactly as given. An empty key answers false and takes the
// slower path, which leaves it empty.
bool plainKey(std::string_view key) {
    if (key.empty() || key[0] == '$') return false;
    for (char c : key) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

}  // namespace

PlistWriter::Ref KeyedArchiver::keyRef(std::string_view key) {
    // The top bits of a multiplicative hash: constants that lie side by side spread apart.
    const auto place = reinterpret_cast<std::uintptr_t>(key.data()) + key.size();
    // The table is made at the first key and keeps its size of 1024. The shift by 64 - 10 leaves
    // ten bits, a place from 0 to 1023; keys that meet in one place replace each other.
    if (keyCache_.empty()) keyCache_.resize(kCachedKeys);
    CachedKey& cached = keyCache_[(place * 0x9E3779B97F4A7C15ull) >> (64 - kCachedKeyBits)];
    // The characters are compared as well: a key held in a string may lie where another lay.
    if (cached.data == key.data() && cached.size == key.size() &&
        std::memcmp(cached.text, key.data(), key.size()) == 0)
        return cached.ref;
    // Almost every key is plain ASCII and needs no escaping or repair.
    if (!plainKey(key)) return writer_.addString(escapedKey(key));
    const PlistWriter::Ref ref = writer_.addString(key);
    // Longer keys don't fit in text and are looked up in the writer each time. As only sizes up to
    // 40 are remembered, the comparison above can't read past the array.
    if (key.size() <= sizeof cached.text) {
        cached.data = key.data();
        cached.size = key.size();
        cached.ref = ref;
        std::memcpy(cached.text, key.data(), key.size());
    }
    return ref;
}

std::vector<std::uint8_t> KeyedArchiver::archivedData(const std::shared_ptr<const Codable>& root,
                                                      const std::string& rootKey,
                                                      const ClassRegistry& registry) {
    KeyedArchiver archiver(registry);
    // "$null" has to take uid 0, which uidForObject answers for a null pointer. It is appended
    // without an entry in stringUids_, so a real string "$null" still gets a uid of its own.
    archiver.append(archiver.writer_.addString("$null"));
    const std::uint64_t rootUid = archiver.uidForObject(root);
    return archiver.finish(rootUid, rootKey);
}

bool KeyedArchiver::archiveRootObject(const std::shared_ptr<const Codable>& root, const std::string& path,
                                      const std::string& rootKey, const ClassRegistry& registry) {
    return Files::writeAtomically(path, archivedData(root, rootKey, registry));
}

// Closes the list of objects, so nothing may be appended after this: the array is built from
// objects_ as it stands now.
std::vector<std::uint8_t> KeyedArchiver::finish(std::uint64_t rootUid, const std::string& rootKey) {
    PlistWriter& w = writer_;
    const PlistWriter::Ref objects = w.addArray(objects_);
    const PlistWriter::Ref topKey = w.addString(rootKey);
    const PlistWriter::Ref topValue = w.addUid(rootUid);
    const PlistWriter::Ref top = w.addDictionary({&topKey, 1}, {&topValue, 1});
    const PlistWriter::Ref keys[] = {w.addString("$version"), w.addString("$archiver"), w.addString("$top"),
                                     w.addString("$objects")};
    const PlistWriter::Ref values[] = {w.addInteger(100000), w.addString("NSKeyedArchiver"), top, objects};
    return w.finish(w.addDictionary(keys, values));
}

std::uint64_t KeyedArchiver::append(PlistWriter::Ref ref) {
    objects_.push_back(ref);
    return objects_.size() - 1;
}

std::uint64_t KeyedArchiver::uidForObject(const std::shared_ptr<const Codable>& object) {
    if (!object) return 0;
    // Plain values come before the identity map, so they have no keys, no class and no part in the
    // nesting depth.
    if (auto plain = object->plainValue()) return uidForPlain(*plain);
    const auto [it, added] = objectUids_.try_emplace(object.get(), 0);
    if (!added) {
        // The top bit is still set while the object's own keys are being written, so meeting it
        // here means that a path leads back to the object. A finished object just gives its uid
        // again.
        if (it->second & kInProgress) fail("object " + object->className() + " contains itself");
        return it->second;
    }
    // The check precedes the increment: 128 objects may be open inside each other and the 129th is
    // refused. Its map entry is taken out again because it got no uid.
    if (depth_ >= kMaxDepth) {
        objectUids_.erase(it);
        fail("objects nested too deeply");
    }
    // Elements stay where they are while other objects are added.
    std::uint64_t& state = it->second;

    // The maps use addresses, so an object made only for this encoding must outlive the walk.
    retained_.push_back(object);
    const std::uint64_t uid = append(0);  // the object's place comes before its contents
    state = uid | kInProgress;
    ++depth_;
    Coder coder(*this);
    object->encodeWithCoder(coder);
    // "$class" goes in after the object's own keys, which is where the unarchiver looks first.
    const PlistWriter::Ref classRef = writer_.addUid(uidForClass(*object));
    if (!classKey_) classKey_ = writer_.addString("$class");
    coder.setKey(*classKey_, classRef);
    --depth_;
    state = uid;
    // Nested objects have cut the pending lists back to their own start, so what lies from
    // coder.start_ on belongs to this object alone. The spans are taken only now because growing
    // the vectors could have moved their contents.
    const std::span<const PlistWriter::Ref> keys(pendingKeys_.data() + coder.start_,
                                                 pendingKeys_.size() - coder.start_);
    const std::span<const PlistWriter::Ref> values(pendingValues_.data() + coder.start_,
                                                   pendingValues_.size() - coder.start_);
    objects_[uid] = writer_.addDictionary(keys, values);
    pendingKeys_.resize(coder.start_);
    pendingValues_.resize(coder.start_);
    return uid;
}

std::uint64_t KeyedArchiver::uidForPlain(const ArchiveValue& value) {
    if (auto* s = std::get_if<std::string>(&value.value)) return uidForString(*s);
    if (std::holds_alternative<ArchiveValue::Reference>(value.value) ||
        std::holds_alternative<ArchiveValue::Array>(value.value) ||
        std::holds_alternative<ArchiveValue::Dictionary>(value.value)) {
        fail("a plain value must be a string, data or a number");
    }
    // Unlike strings, numbers and data are not shared: two equal numbers get two entries.
    return append(valueRef(value));
}

std::uint64_t KeyedArchiver::uidForString(std::string_view value) {
    const PlistWriter::Ref ref = writer_.addString(value);
    // Doubling keeps repeated growth cheap, and the maximum covers a large jump: with 4 slots, ref
    // 5 gives 8 slots and ref 20 gives 21.
    if (ref >= stringUids_.size())
        stringUids_.resize(std::max<std::size_t>(ref + 1, stringUids_.size() * 2), 0);
    // Zero can mean "none yet" because uid 0 belongs to "$null".
    if (stringUids_[ref] != 0) return stringUids_[ref];
    const std::uint64_t uid = append(ref);
    stringUids_[ref] = static_cast<std::uint32_t>(uid);
    return uid;
}

std::uint64_t KeyedArchiver::uidForClass(const Codable& object) {
    const std::string name = object.className();
    // Classes are shared by name, so the first object of a name settles the chain for later ones.
    if (auto it = classUids_.find(name); it != classUids_.end()) return it->second;
    std::vector<std::string> chain = object.classChain();
    // An object that gives no chain of its own gets the registry's.
    if (chain.empty()) chain = registry_.classChainFor(name);
    std::vector<PlistWriter::Ref> classes;
    for (const auto& c : chain) classes.push_back(writer_.addString(c));
    const PlistWriter::Ref keys[] = {writer_.addString("$classes"), writer_.addString("$classname")};
    const PlistWriter::Ref values[] = {writer_.addArray(classes), writer_.addString(name)};
    const std::uint64_t uid = append(writer_.addDictionary(keys, values));
    classUids_.emplace(name, uid);
    return uid;
}

PlistWriter::Ref KeyedArchiver::valueRef(const ArchiveValue& value) {
    struct Visitor {
        KeyedArchiver& self;
        PlistWriter& w = self.writer_;
        PlistWriter::Ref operator()(bool v) const { return w.addBool(v); }
        PlistWriter::Ref operator()(std::int64_t v) const { return w.addInteger(v); }
        PlistWriter::Ref operator()(double v) const { return w.addReal(v); }
        PlistWriter::Ref operator()(const std::string& v) const { return w.addString(v); }
        PlistWriter::Ref operator()(const ArchiveValue::Data& v) const { return w.addData(v); }
        // A reference is stored as a uid, and the object behind it is archived first if it is new.
        // This is where the walk goes deeper.
        PlistWriter::Ref operator()(const ArchiveValue::Reference& v) const {
            return w.addUid(self.uidForObject(v.object));
        }
        PlistWriter::Ref operator()(const ArchiveValue::Array& v) const {
            std::vector<PlistWriter::Ref> items;
            items.reserve(v.size());
            for (const auto& item : v) items.push_back(self.valueRef(item));
            return w.addArray(items);
        }
        PlistWriter::Ref operator()(const ArchiveValue::Dictionary& v) const {
            // A key given twice keeps its first place and its last value, as a dictionary does.
            std::vector<PlistWriter::Ref> keys, values;
            for (const auto& [k, item] : v) {
                const PlistWriter::Ref keyRef = w.addString(k);
                const PlistWriter::Ref valueRef = self.valueRef(item);
                // Refs stand in for the texts here, which needs equal strings to have equal refs.
                // For a=1, b=2, a=3 the keys are a, b and the values 3, 2.
                auto at = std::find(keys.begin(), keys.end(), keyRef);
                if (at != keys.end()) {
                    values[static_cast<std::size_t>(at - keys.begin())] = valueRef;
                } else {
                    keys.push_back(keyRef);
                    values.push_back(valueRef);
                }
            }
            return w.addDictionary(keys, values);
        }
    };
    return std::visit(Visitor{*this}, value.value);
}

}  // namespace ui
