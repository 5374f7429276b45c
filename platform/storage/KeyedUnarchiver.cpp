/*
 * Rebuilds objects from a keyed archive, decoding an entry when something first refers to it. The
 * constructor checks the archive's frame and sets its budgets, then root follows the named
 * reference into objectForUid. From there decodeEntry makes leaves directly, while decodeClassed
 * finds the class and runs its factory with a Decoder, through which nested references can come
 * back to this unarchiver. The lists states_ and decoded_, both indexed by uid, make shared
 * references yield one object and expose cycles. Malformed input throws InvalidArchive; a missing
 * root gives nullptr.
 */
#include "platform/storage/KeyedUnarchiver.h"

#include <algorithm>

#include "platform/base/Exception.h"
#include "platform/storage/Codable.h"
#include "platform/storage/DataObject.h"
#include "platform/storage/Decoder.h"
#include "platform/storage/Files.h"
#include "platform/storage/NumberObject.h"
#include "platform/storage/StringObject.h"

namespace ui {

namespace {

[[noreturn]] void fail(const std::string& reason) { throw Exception("InvalidArchive", reason); }

using Type = PlistReader::Type;

}  // namespace

std::shared_ptr<Codable> KeyedUnarchiver::unarchiveObject(const std::vector<std::uint8_t>& data,
                                                          const std::string& rootKey,
                                                          const ClassRegistry& registry, int maxDepth) {
    KeyedUnarchiver unarchiver(data, registry, maxDepth);
    return unarchiver.root(rootKey);
}

std::shared_ptr<Codable> KeyedUnarchiver::unarchiveObjectWithFile(const std::string& path,
                                                                  const std::string& rootKey,
                                                                  const ClassRegistry& registry) {
    auto bytes = Files::readFile(path);
    // nullptr stands for a file that couldn't be read as well as for a missing root key. A file
    // that was read but isn't a proper archive throws instead.
    if (!bytes) return nullptr;
    return unarchiveObject(*bytes, rootKey, registry);
}

KeyedUnarchiver::KeyedUnarchiver(const std::vector<std::uint8_t>& data, const ClassRegistry& registry,
                                 int maxDepth)
    : registry_(registry), maxDepth_(maxDepth), reader_(data) {
    // Shared entries let a small archive unfold into a great deal of memory, so both budgets grow
    // with the input's size. The fixed minimum leaves room for very small archives.
    valuesLeft_ = kMinValues + kValuesPerByte * data.size();
    textBytesLeft_ = kMinTextBytes + kTextBytesPerByte * data.size();
    const PlistReader::Ref root = reader_.top();
    if (reader_.type(root) != Type::Dictionary) fail("not a keyed archive");
    auto archiver = item(root, "$archiver", Type::String);
    if (!archiver || reader_.string(*archiver) != "NSKeyedArchiver") fail("not a keyed archive");
    auto version = item(root, "$version", Type::Integer);
    if (!version || reader_.integer(*version) != 100000) fail("unknown archive version");
    auto objects = item(root, "$objects", Type::Array);
    auto top = item(root, "$top", Type::Dictionary);
    if (!objects || !top) fail("archive without objects or top");
    objects_ = *objects;
    top_ = *top;
    count_ = reader_.count(objects_);
    // Uid 0 must be "$null", since objectForUid answers nullptr for it without looking at the
    // entry.
    if (count_ == 0) fail("archive without $null");
    const PlistReader::Ref null = reader_.item(objects_, 0);
    if (reader_.type(null) != Type::String || reader_.string(null) != "$null") fail("archive without $null");
    // One state and one slot for each entry. Indexing them is valid only for a uid below count_,
    // which must be checked first.
    states_.assign(count_, State::New);
    decoded_.resize(count_);
}

std::optional<PlistReader::Ref> KeyedUnarchiver::item(PlistReader::Ref dictionary, const char* key,
                                                      PlistReader::Type type) const {
    // A value of the wrong type reads as missing, so callers have one case to test.
    auto value = reader_.find(dictionary, key);
    return value && reader_.type(*value) == type ? value : std::nullopt;
}

std::shared_ptr<Codable> KeyedUnarchiver::root(const std::string& rootKey) {
    auto ref = reader_.find(top_, rootKey);
    if (!ref) return nullptr;
    // A root that is present but isn't a reference is an error, unlike an absent one. A reference
    // to uid 0 gives nullptr too.
    if (reader_.type(*ref) != Type::Uid) fail("root is not an object reference");
    return objectForUid(reader_.uid(*ref));
}

std::shared_ptr<Codable> KeyedUnarchiver::objectForUid(std::uint64_t uid) {
    // The range check has to precede the lookups in states_ and decoded_ below.
    if (uid >= count_) fail("object reference out of range");
    if (uid == 0) return nullptr;
    if (states_[uid] == State::Done) return decoded_[uid];
    // If A holds B and B refers back to A, A is still Decoding when it is asked for again; without
    // this the two would recurse without end.
    if (states_[uid] == State::Decoding) fail("an object contains itself");
    const PlistReader::Ref entry = reader_.item(objects_, static_cast<std::size_t>(uid));
    // Only objects with keys nest; strings, data and numbers are leaves.
    const bool nests = reader_.type(entry) == Type::Dictionary;
    // With maxDepth_ 2, the root enters at depth 0 and its child at 1; an object with keys inside
    // that child finds depth_ at 2 and is refused, while a string there is still read.
    if (nests && depth_ >= maxDepth_) fail("objects nested too deeply");
    // Restores the bookkeeping when decoding throws, in case a factory catches and goes on.
    struct Entering {
        KeyedUnarchiver& u;
        std::uint64_t uid;
        int step;
        bool done = false;
        Entering(KeyedUnarchiver& un, std::uint64_t id, int s) : u(un), uid(id), step(s) {
            u.states_[uid] = State::Decoding;
            u.depth_ += step;
        }
        ~Entering() {
            u.depth_ -= step;
            u.states_[uid] = done ? State::Done : State::New;
        }
    } entering(*this, uid, nests ? 1 : 0);
    decoded_[uid] = decodeEntry(entry);
    // Set only once the result is stored. If decodeEntry throws, the state goes back to New and a
    // later request decodes the entry afresh.
    entering.done = true;
    return decoded_[uid];
}

std::optional<std::string> KeyedUnarchiver::stringForUid(std::uint64_t uid) {
    std::string text;
    if (!assignStringForUid(uid, text)) return std::nullopt;
    return text;
}

bool KeyedUnarchiver::assignStringForUid(std::uint64_t uid, std::string& text) {
    // A string not yet decoded is copied straight from the archive, without making a StringObject.
    // decoded_ stays empty, so each such copy is charged again: 100 copies of 1000 bytes use
    // 100000 of the budget.
    if (uid != 0 && uid < count_ && !decoded_[uid]) {
        const PlistReader::Ref entry = reader_.item(objects_, static_cast<std::size_t>(uid));
        if (reader_.type(entry) == Type::String) {
            reader_.assignString(entry, text);
            countBytes(text.size());
            return true;
        }
    }
    // The general path covers the rest: an out-of-range uid throws, while uid 0 or an object of
    // another kind gives false and leaves text unchanged.
    const auto object = objectForUid(uid);
    const auto* string = dynamic_cast<const StringObject*>(object.get());
    if (!string) return false;
    text = string->value;
    return true;
}

void KeyedUnarchiver::countBytes(std::size_t bytes) {
    // Comparing before subtracting keeps the unsigned counter from wrapping: with 10 left, 10
    // bytes pass and 11 throw.
    if (bytes > textBytesLeft_) fail("the archive's texts and data expand to more than its size allows");
    textBytesLeft_ -= bytes;
}

void KeyedUnarchiver::countValue() {
    // The last unit may still be spent; the call after it throws.
    if (valuesLeft_ == 0) fail("the archive's shared values expand to more than its size allows");
    --valuesLeft_;
}

std::shared_ptr<Codable> KeyedUnarchiver::decodeEntry(PlistReader::Ref entry) {
    switch (reader_.type(entry)) {
        case Type::String: {
            auto object = std::make_shared<StringObject>(reader_.string(entry));
            countBytes(object->value.size());
            return object;
        }
        case Type::Data: {
            const auto bytes = reader_.data(entry);
            // Charged before the copy is made, so data over the budget is refused without
            // allocating for it.
            countBytes(bytes.size());
            return std::make_shared<DataObject>(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        }
        case Type::Integer:
            return std::make_shared<NumberObject>(reader_.integer(entry));
        case Type::Real:
            return std::make_shared<NumberObject>(reader_.real(entry));
        case Type::Bool:
            return std::make_shared<NumberObject>(reader_.boolean(entry));
        case Type::Dictionary:
            return decodeClassed(entry);
        // An array or a bare reference is valid only inside an object, not as an entry of its own.
        default:
            fail("unexpected entry in the archive's objects");
    }
}

// Gives the checked class for a uid, reading its dictionary only the first time. The caller must
// have made sure that the uid is within range. A class that fails a check is not kept, so asking
// again fails again.
const KeyedUnarchiver::ClassInfo& KeyedUnarchiver::classFor(std::uint64_t classUid) {
    // Every object asks for its class: open addressing by uid over a table at most half full.
    std::size_t mask = classSlots_.size() - 1;
    // mask is captured by reference, so the same function fits the new size after the table grows.
    // While the table is empty mask is meaningless, and it is set before slotOf is first called.
    auto slotOf = [&](std::uint64_t uid) {
        return static_cast<std::size_t>((uid * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    };
    if (!classSlots_.empty()) {
        // The search ends at an empty slot, and there is one because at most half are filled.
        for (std::size_t i = slotOf(classUid);; i = (i + 1) & mask) {
            const ClassInfo* known = classSlots_[i];
            if (!known) break;
            if (known->uid == classUid) return *known;
        }
    }
    const PlistReader::Ref classDict = reader_.item(objects_, static_cast<std::size_t>(classUid));
    if (reader_.type(classDict) != Type::Dictionary) fail("class reference is not a class");
    auto nameNode = item(classDict, "$classname", Type::String);
    if (!nameNode) fail("class without a name");
    ClassInfo info;
    info.uid = classUid;
    info.name = reader_.string(*nameNode);
    // The chain is optional and stays empty when absent; when present, it must be a list of
    // strings.
    if (auto classes = reader_.find(classDict, "$classes")) {
        if (reader_.type(*classes) != Type::Array) fail("class chain is not a list");
        for (std::size_t i = 0; i < reader_.count(*classes); ++i) {
            const PlistReader::Ref c = reader_.item(*classes, i);
            if (reader_.type(c) != Type::String) fail("class chain holds a non-string");
            info.chain.push_back(reader_.string(c));
        }
    }
    // The registry decides which classes an archive may create; a name it doesn't know stops the
    // decoding.
    info.entry = registry_.find(info.name);
    if (!info.entry) fail("class not allowed: " + info.name);
    // Each on its own, so what was handed out stays where it is as more classes are read.
    classes_.push_back(std::make_unique<ClassInfo>(std::move(info)));
    // The new class is already counted: the first one makes 64 slots, 32 classes fill half of
    // them, and the 33rd gives 66 > 64 and so 128 slots. Places depend on mask, so growth puts the
    // known classes in again.
    if (classes_.size() * 2 > classSlots_.size()) {
        classSlots_.assign(std::max<std::size_t>(64, classSlots_.size() * 2), nullptr);
        mask = classSlots_.size() - 1;
        for (const auto& known : classes_) {
            std::size_t i = slotOf(known->uid);
            while (classSlots_[i]) i = (i + 1) & mask;
            classSlots_[i] = known.get();
        }
    } else {
        std::size_t i = slotOf(classUid);
        while (classSlots_[i]) i = (i + 1) & mask;
        classSlots_[i] = classes_.back().get();
    }
    return *classes_.back();
}

std::shared_ptr<Codable> KeyedUnarchiver::decodeClassed(PlistReader::Ref dictionary) {
    // Writers put "$class" after the object's own keys: the last pair is tried first.
    const std::size_t pairs = reader_.count(dictionary);
    // An object without pairs starts at 0, as 0 - 1 would wrap around.
    std::uint32_t last = pairs > 0 ? static_cast<std::uint32_t>(pairs - 1) : 0;
    const PlistReader::Ref classRef = reader_.lookup(dictionary, "$class", last);
    if (classRef == PlistReader::kNone || reader_.type(classRef) != Type::Uid) fail("object without a class");
    const std::uint64_t classUid = reader_.uid(classRef);
    if (classUid == 0 || classUid >= count_) fail("class reference out of range");
    // The references into info stay in use while the factory runs, during which nested objects may
    // add further classes.
    const ClassInfo& info = classFor(classUid);
    const ClassRegistry::Entry* entry = info.entry;
    const std::string& name = info.name;
    Decoder decoder(*this, dictionary, name, info.chain);
    std::shared_ptr<Codable> object;
    try {
        object = entry->factory(decoder);
    } catch (const Exception&) {
        throw;
    } catch (const std::exception& e) {
        fail("decoding " + name + " failed: " + e.what());
    }
    // A factory may not answer null. This lets an empty slot in decoded_ mean that the entry has
    // not been decoded.
    if (!object) fail("could not decode an object of class " + name);
    return object;
}

}  // namespace ui
