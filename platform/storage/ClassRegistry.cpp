/*
 * Keeps the map from stored class name to the entry that decodes it and gives the chain to write
 * for it. The constructor fills each new registry through registerClass, as callers may do later,
 * so a built-in class can be replaced. Entries are immutable and owned by the map, so a pointer
 * from find lasts only while some name still maps to that entry.
 */
#include "platform/storage/ClassRegistry.h"

#include "platform/storage/ArrayObject.h"
#include "platform/storage/DataObject.h"
#include "platform/storage/DictionaryObject.h"
#include "platform/storage/ImageObject.h"
#include "platform/storage/RawObject.h"
#include "platform/storage/StringObject.h"

namespace ui {

ClassRegistry::ClassRegistry() {
    registerClass("NSMutableArray", {"NSMutableArray", "NSArray", "NSObject"}, ArrayObject::decode);
    registerClass("NSArray", {"NSArray", "NSObject"}, ArrayObject::decode);
    registerClass("NSMutableDictionary", {"NSMutableDictionary", "NSDictionary", "NSObject"},
                  DictionaryObject::decode);
    registerClass("NSDictionary", {"NSDictionary", "NSObject"}, DictionaryObject::decode);
    registerClass("NSMutableString", {"NSMutableString", "NSString", "NSObject"}, StringObject::decode);
    registerClass("NSString", {"NSString", "NSObject"}, StringObject::decode);
    registerClass("NSMutableData", {"NSMutableData", "NSData", "NSObject"}, DataObject::decode);
    registerClass("NSData", {"NSData", "NSObject"}, DataObject::decode);
    registerClass("UIImage", {"UIImage", "NSObject"}, ImageObject::decode);
}

ClassRegistry& ClassRegistry::shared() {
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::registerClass(const std::string& name, std::vector<std::string> classChain,
                                  Factory factory, const std::vector<std::string>& alternativeNames) {
    // One entry serves the main name and its alternatives, so finding an alternative gives an
    // entry with the main name. Registering the main name again leaves the old alternatives on the
    // earlier entry.
    auto entry = std::make_shared<const Entry>(Entry{name, std::move(classChain), std::move(factory)});
    byName_[name] = entry;
    for (const auto& alt : alternativeNames) byName_[alt] = entry;
}

void ClassRegistry::registerRawClass(const std::string& name) { registerClass(name, {}, RawObject::decode); }

const ClassRegistry::Entry* ClassRegistry::find(const std::string& storedName) const {
    auto it = byName_.find(storedName);
    return it == byName_.end() ? nullptr : it->second.get();
}

std::vector<std::string> ClassRegistry::classChainFor(const std::string& name) const {
    const Entry* e = find(name);
    // Raw classes are registered with an empty chain and take the fallback too: Foo gives {Foo,
    // NSObject}.
    if (e && !e->classChain.empty()) return e->classChain;
    return {name, "NSObject"};
}

}  // namespace ui
