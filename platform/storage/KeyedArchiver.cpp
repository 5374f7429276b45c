#include "platform/storage/KeyedArchiver.h"

#include <algorithm>

#include "platform/base/Exception.h"
#include "platform/storage/Codable.h"
#include "platform/storage/Coder.h"
#include "platform/storage/Files.h"

namespace ui {

namespace {

[[noreturn]] void fail(const std::string& reason) { throw Exception("InvalidArchiveOperation", reason); }

}  // namespace

std::vector<std::uint8_t> KeyedArchiver::archivedData(const std::shared_ptr<const Codable>& root,
                                                      const std::string& rootKey,
                                                      const ClassRegistry& registry) {
    KeyedArchiver archiver(registry);
    archiver.append(archiver.writer_.addString("$null"));
    const std::uint64_t rootUid = archiver.uidForObject(root);
    return archiver.finish(rootUid, rootKey);
}

bool KeyedArchiver::archiveRootObject(const std::shared_ptr<const Codable>& root, const std::string& path,
                                      const std::string& rootKey, const ClassRegistry& registry) {
    return Files::writeAtomically(path, archivedData(root, rootKey, registry));
}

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
    if (auto plain = object->plainValue()) return uidForPlain(*plain);
    const Codable* key = object.get();
    if (inProgress_.count(key)) fail("object " + object->className() + " contains itself");
    if (auto it = objectUids_.find(key); it != objectUids_.end()) return it->second;
    if (static_cast<int>(inProgress_.size()) >= kMaxDepth) fail("objects nested too deeply");

    retained_.push_back(object);
    const std::uint64_t uid = append(0);  // the object's place comes before its contents
    objectUids_[key] = uid;
    inProgress_.insert(key);
    Coder coder(*this);
    object->encodeWithCoder(coder);
    coder.setReserved("$class", writer_.addUid(uidForClass(*object)));
    inProgress_.erase(key);
    objects_[uid] = writer_.addDictionary(coder.keys_, coder.values_);
    return uid;
}

std::uint64_t KeyedArchiver::uidForPlain(const ArchiveValue& value) {
    if (auto* s = std::get_if<std::string>(&value.value)) return uidForString(*s);
    if (std::holds_alternative<ArchiveValue::Reference>(value.value) ||
        std::holds_alternative<ArchiveValue::Array>(value.value) ||
        std::holds_alternative<ArchiveValue::Dictionary>(value.value)) {
        fail("a plain value must be a string, data or a number");
    }
    return append(valueRef(value));
}

std::uint64_t KeyedArchiver::uidForString(const std::string& value) {
    if (auto it = stringUids_.find(value); it != stringUids_.end()) return it->second;
    const std::uint64_t uid = append(writer_.addString(value));
    stringUids_.emplace(value, uid);
    return uid;
}

std::uint64_t KeyedArchiver::uidForClass(const Codable& object) {
    const std::string name = object.className();
    if (auto it = classUids_.find(name); it != classUids_.end()) return it->second;
    std::vector<std::string> chain = object.classChain();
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
