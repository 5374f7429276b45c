#pragma once
// The classes an unarchiver may create, by stored class name. It is also the allow-list: a
// stored object of any other class is a decoding error. Every registry starts with the
// platform's arrays, dictionaries, strings, data and images.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class Codable;
class Decoder;

class ClassRegistry {
  public:
    // Builds the object from the decoder, which is positioned on the object's keys.
    using Factory = std::function<std::shared_ptr<Codable>(Decoder&)>;

    struct Entry {
        std::string name;
        std::vector<std::string> classChain;
        Factory factory;
    };

    ClassRegistry();

    // The registry that archives use unless they are given one.
    static ClassRegistry& shared();

    // classChain is what is written as "$classes", most derived first. alternativeNames are
    // further stored names read with the same factory. A later registration of a name wins.
    void registerClass(const std::string& name, std::vector<std::string> classChain, Factory factory,
                       const std::vector<std::string>& alternativeNames = {});
    // Objects of this class are kept as RawObject: class name, chain and every key.
    void registerRawClass(const std::string& name);

    // nullptr when the stored name is not allowed.
    const Entry* find(const std::string& storedName) const;
    // As registered, else {name, "NSObject"}.
    std::vector<std::string> classChainFor(const std::string& name) const;

  private:
    std::map<std::string, std::shared_ptr<const Entry>> byName_;
};

}  // namespace ui
