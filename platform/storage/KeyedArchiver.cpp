#include "platform/storage/KeyedArchiver.h"

#include "platform/base/Exception.h"
#include "platform/base/StringUtil.h"
#include "platform/storage/BinaryPlist.h"
#include "platform/storage/Codable.h"
#include "platform/storage/Coder.h"
#include "platform/storage/Files.h"

namespace ui {

namespace {

[[noreturn]] void fail(const std::string& reason) { throw Exception("InvalidArchiveOperation", reason); }

PlistNode stringNode(const std::string& s) { return PlistNode(plist_new_string(sanitizeUtf8(s).c_str())); }

}  // namespace

std::vector<std::uint8_t> KeyedArchiver::archivedData(const std::shared_ptr<const Codable>& root,
                                                      const std::string& rootKey,
                                                      const ClassRegistry& registry) {
    KeyedArchiver archiver(registry);
    archiver.append(stringNode("$null"));
    const std::uint64_t rootUid = archiver.uidForObject(root);
    return archiver.finish(rootUid, rootKey);
}

bool KeyedArchiver::archiveRootObject(const std::shared_ptr<const Codable>& root, const std::string& path,
                                      const std::string& rootKey, const ClassRegistry& registry) {
    return Files::writeAtomically(path, archivedData(root, rootKey, registry));
}

std::vector<std::uint8_t> KeyedArchiver::finish(std::uint64_t rootUid, const std::string& rootKey) {
    PlistNode objects(plist_new_array());
    for (auto& node : objects_) plist_array_append_item(objects.get(), node.release());
    objects_.clear();
    PlistNode top(plist_new_dict());
    plist_dict_set_item(top.get(), sanitizeUtf8(rootKey).c_str(), plist_new_uid(rootUid));
    PlistNode archive(plist_new_dict());
    plist_dict_set_item(archive.get(), "$version", plist_new_uint(100000));
    plist_dict_set_item(archive.get(), "$archiver", stringNode("NSKeyedArchiver").release());
    plist_dict_set_item(archive.get(), "$top", top.release());
    plist_dict_set_item(archive.get(), "$objects", objects.release());
    return BinaryPlist::write(archive.get());
}

std::uint64_t KeyedArchiver::append(PlistNode node) {
    objects_.push_back(std::move(node));
    return objects_.size() - 1;
}

std::uint64_t KeyedArchiver::uidForObject(const std::shared_ptr<const Codable>& object) {
    if (!object) return 0;
    if (auto plain = object->plainValue()) return uidForPlain(*plain);
    const Codable* key = object.get();
    if (inProgress_.count(key)) fail("object " + object->className() + " contains itself");
    if (auto it = objectUids_.find(key); it != objectUids_.end()) return it->second;
    if (static_cast<int>(inProgress_.size()) >= kMaxDepth) fail("objects nested too deeply");

    retained_.push_back(object);
    const std::uint64_t uid = append(nullptr);  // the object's place comes before its contents
    objectUids_[key] = uid;
    inProgress_.insert(key);
    PlistNode dict(plist_new_dict());
    Coder coder(*this, dict.get());
    object->encodeWithCoder(coder);
    plist_dict_set_item(dict.get(), "$class", plist_new_uid(uidForClass(*object)));
    inProgress_.erase(key);
    objects_[uid] = std::move(dict);
    return uid;
}

std::uint64_t KeyedArchiver::uidForPlain(const ArchiveValue& value) {
    if (auto* s = std::get_if<std::string>(&value.value)) return uidForString(*s);
    if (std::holds_alternative<ArchiveValue::Reference>(value.value) ||
        std::holds_alternative<ArchiveValue::Array>(value.value) ||
        std::holds_alternative<ArchiveValue::Dictionary>(value.value)) {
        fail("a plain value must be a string, data or a number");
    }
    return append(valueNode(value));
}

std::uint64_t KeyedArchiver::uidForString(const std::string& value) {
    if (auto it = stringUids_.find(value); it != stringUids_.end()) return it->second;
    const std::uint64_t uid = append(stringNode(value));
    stringUids_[value] = uid;
    return uid;
}

std::uint64_t KeyedArchiver::uidForClass(const Codable& object) {
    const std::string name = object.className();
    if (auto it = classUids_.find(name); it != classUids_.end()) return it->second;
    std::vector<std::string> chain = object.classChain();
    if (chain.empty()) chain = registry_.classChainFor(name);
    PlistNode classes(plist_new_array());
    for (const auto& c : chain) plist_array_append_item(classes.get(), stringNode(c).release());
    PlistNode dict(plist_new_dict());
    plist_dict_set_item(dict.get(), "$classes", classes.release());
    plist_dict_set_item(dict.get(), "$classname", stringNode(name).release());
    const std::uint64_t uid = append(std::move(dict));
    classUids_[name] = uid;
    return uid;
}

PlistNode KeyedArchiver::valueNode(const ArchiveValue& value) {
    struct Visitor {
        KeyedArchiver& self;
        PlistNode operator()(bool v) const { return PlistNode(plist_new_bool(v ? 1 : 0)); }
        PlistNode operator()(std::int64_t v) const {
            return PlistNode(plist_new_uint(static_cast<std::uint64_t>(v)));
        }
        PlistNode operator()(double v) const { return PlistNode(plist_new_real(v)); }
        PlistNode operator()(const std::string& v) const { return stringNode(v); }
        PlistNode operator()(const ArchiveValue::Data& v) const {
            return PlistNode(plist_new_data(reinterpret_cast<const char*>(v.data()), v.size()));
        }
        PlistNode operator()(const ArchiveValue::Reference& v) const {
            return PlistNode(plist_new_uid(self.uidForObject(v.object)));
        }
        PlistNode operator()(const ArchiveValue::Array& v) const {
            PlistNode array(plist_new_array());
            for (const auto& item : v) plist_array_append_item(array.get(), self.valueNode(item).release());
            return array;
        }
        PlistNode operator()(const ArchiveValue::Dictionary& v) const {
            PlistNode dict(plist_new_dict());
            for (const auto& [k, item] : v)
                plist_dict_set_item(dict.get(), sanitizeUtf8(k).c_str(), self.valueNode(item).release());
            return dict;
        }
    };
    return std::visit(Visitor{*this}, value.value);
}

}  // namespace ui
