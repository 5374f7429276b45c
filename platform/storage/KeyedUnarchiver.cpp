#include "platform/storage/KeyedUnarchiver.h"

#include "platform/base/Exception.h"
#include "platform/base/StringUtil.h"
#include "platform/storage/BinaryPlist.h"
#include "platform/storage/Codable.h"
#include "platform/storage/DataObject.h"
#include "platform/storage/Decoder.h"
#include "platform/storage/Files.h"
#include "platform/storage/NumberObject.h"
#include "platform/storage/StringObject.h"

namespace ui {

namespace {

[[noreturn]] void fail(const std::string& reason) { throw Exception("InvalidArchive", reason); }

plist_t item(plist_t dict, const char* key, plist_type type) {
    plist_t node = plist_dict_get_item(dict, key);
    return node && plist_get_node_type(node) == type ? node : nullptr;
}

std::string stringOf(plist_t node) {
    std::uint64_t length = 0;
    const char* s = plist_get_string_ptr(node, &length);
    return s ? sanitizeUtf8(std::string(s, length)) : std::string();
}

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
    if (!bytes) return nullptr;
    return unarchiveObject(*bytes, rootKey, registry);
}

KeyedUnarchiver::KeyedUnarchiver(const std::vector<std::uint8_t>& data, const ClassRegistry& registry,
                                 int maxDepth)
    : registry_(registry), maxDepth_(maxDepth), archive_(BinaryPlist::parse(data)) {
    plist_t root = archive_.get();
    if (plist_get_node_type(root) != PLIST_DICT) fail("not a keyed archive");
    plist_t archiver = item(root, "$archiver", PLIST_STRING);
    if (!archiver || stringOf(archiver) != "NSKeyedArchiver") fail("not a keyed archive");
    plist_t version = item(root, "$version", PLIST_UINT);
    std::uint64_t v = 0;
    if (version) plist_get_uint_val(version, &v);
    if (v != 100000) fail("unknown archive version");
    plist_t objects = item(root, "$objects", PLIST_ARRAY);
    top_ = item(root, "$top", PLIST_DICT);
    if (!objects || !top_) fail("archive without objects or top");
    objects_ = arrayItems(objects);
    count_ = objects_.size();
    plist_t null = count_ ? objects_[0] : nullptr;
    if (!null || plist_get_node_type(null) != PLIST_STRING || stringOf(null) != "$null")
        fail("archive without $null");
    states_.assign(count_, State::New);
    decoded_.resize(count_);
}

std::shared_ptr<Codable> KeyedUnarchiver::root(const std::string& rootKey) {
    plist_t ref = plist_dict_get_item(top_, rootKey.c_str());
    if (!ref) return nullptr;
    if (plist_get_node_type(ref) != PLIST_UID) fail("root is not an object reference");
    std::uint64_t uid = 0;
    plist_get_uid_val(ref, &uid);
    return objectForUid(uid);
}

std::shared_ptr<Codable> KeyedUnarchiver::objectForUid(std::uint64_t uid) {
    if (uid >= count_) fail("object reference out of range");
    if (uid == 0) return nullptr;
    if (states_[uid] == State::Done) return decoded_[uid];
    if (states_[uid] == State::Decoding) fail("an object contains itself");
    plist_t node = objects_[uid];
    // Only objects with keys nest; strings, data and numbers are leaves.
    const bool nests = plist_get_node_type(node) == PLIST_DICT;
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
    decoded_[uid] = decodeEntry(node);
    entering.done = true;
    return decoded_[uid];
}

std::shared_ptr<Codable> KeyedUnarchiver::decodeEntry(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_STRING:
            return std::make_shared<StringObject>(stringOf(node));
        case PLIST_DATA: {
            std::uint64_t length = 0;
            const char* p = plist_get_data_ptr(node, &length);
            auto bytes = reinterpret_cast<const std::uint8_t*>(p);
            return std::make_shared<DataObject>(p ? std::vector<std::uint8_t>(bytes, bytes + length)
                                                  : std::vector<std::uint8_t>());
        }
        case PLIST_UINT: {
            std::uint64_t v = 0;
            plist_get_uint_val(node, &v);
            return std::make_shared<NumberObject>(static_cast<std::int64_t>(v));
        }
        case PLIST_REAL: {
            double v = 0;
            plist_get_real_val(node, &v);
            return std::make_shared<NumberObject>(v);
        }
        case PLIST_BOOLEAN: {
            std::uint8_t v = 0;
            plist_get_bool_val(node, &v);
            return std::make_shared<NumberObject>(v != 0);
        }
        case PLIST_DICT:
            return decodeClassed(node);
        default:
            fail("unexpected entry in the archive's objects");
    }
}

std::shared_ptr<Codable> KeyedUnarchiver::decodeClassed(plist_t dict) {
    plist_t classRef = item(dict, "$class", PLIST_UID);
    if (!classRef) fail("object without a class");
    std::uint64_t classUid = 0;
    plist_get_uid_val(classRef, &classUid);
    if (classUid == 0 || classUid >= count_) fail("class reference out of range");
    plist_t classDict = objects_[classUid];
    if (plist_get_node_type(classDict) != PLIST_DICT) fail("class reference is not a class");
    plist_t nameNode = item(classDict, "$classname", PLIST_STRING);
    if (!nameNode) fail("class without a name");
    const std::string name = stringOf(nameNode);
    std::vector<std::string> chain;
    if (plist_t classes = plist_dict_get_item(classDict, "$classes")) {
        if (plist_get_node_type(classes) != PLIST_ARRAY) fail("class chain is not a list");
        for (std::uint32_t i = 0; i < plist_array_get_size(classes); ++i) {
            plist_t c = plist_array_get_item(classes, i);
            if (plist_get_node_type(c) != PLIST_STRING) fail("class chain holds a non-string");
            chain.push_back(stringOf(c));
        }
    }
    const ClassRegistry::Entry* entry = registry_.find(name);
    if (!entry) fail("class not allowed: " + name);
    Decoder decoder(*this, dict, name, std::move(chain));
    std::shared_ptr<Codable> object;
    try {
        object = entry->factory(decoder);
    } catch (const Exception&) {
        throw;
    } catch (const std::exception& e) {
        fail("decoding " + name + " failed: " + e.what());
    }
    if (!object) fail("could not decode an object of class " + name);
    return object;
}

}  // namespace ui
