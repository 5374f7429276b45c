/*
 * Carries one small object graph through a coder and back, so a test can compare what went in with
 * what came out. encodeWithCoder writes no key for an unset title, an empty vector or a null link,
 * and decode turns a missing key back into that same state. The two therefore have to change
 * together, key for key.
 */
#pragma once
// A codable with one key of every kind, standing in for the model's classes in the tests.

#include <memory>
#include <string>
#include <vector>

#include "platform/storage/ClassRegistry.h"
#include "platform/storage/Codable.h"
#include "platform/storage/Coder.h"
#include "platform/storage/Decoder.h"

struct TestNode : ui::Codable {
    float width = 0;
    double ratio = 0;
    std::int32_t index = 0;
    bool on = false;
    std::optional<std::string> title;
    std::vector<std::string> tags;
    std::vector<std::uint8_t> bytes;
    std::vector<std::shared_ptr<TestNode>> children;
    std::shared_ptr<TestNode> link;

    std::string className() const override { return "TestNode"; }

    void encodeWithCoder(ui::Coder& c) const override {
        c.encodeFloat(width, "width");
        c.encodeDouble(ratio, "ratio");
        c.encodeInt32(index, "index");
        c.encodeBool(on, "on");
        // The numbers and the flag above are written even when zero or false; from here on, a
        // value that holds nothing writes no key. A vector that was empty and a key that was
        // absent read back alike.
        if (title) c.encodeString(*title, "title");
        if (!tags.empty()) c.encodeStringArray(tags, "tags");
        if (!bytes.empty()) c.encodeData(bytes, "bytes");
        if (!children.empty()) c.encodeArray(children, "children");
        if (link) c.encodeObject(link, "link");
    }

    static std::shared_ptr<ui::Codable> decode(ui::Decoder& d) {
        auto n = std::make_shared<TestNode>();
        n->width = d.decodeFloatForKey("width");
        n->ratio = d.decodeDoubleForKey("ratio");
        n->index = d.decodeInt32ForKey("index");
        n->on = d.decodeBoolForKey("on");
        n->title = d.decodeStringForKey("title");
        n->tags = d.decodeStringArrayForKey("tags").value_or(std::vector<std::string>{});
        n->bytes = d.decodeDataForKey("bytes").value_or(std::vector<std::uint8_t>{});
        n->children =
            d.decodeArrayForKey<TestNode>("children").value_or(std::vector<std::shared_ptr<TestNode>>{});
        n->link = d.decodeObjectForKey<TestNode>("link");
        return n;
    }

    // The lambda runs once, on the first call. Later calls return the same registry by reference,
    // so a change one test makes to it is seen by the next.
    static ui::ClassRegistry& registry() {
        static ui::ClassRegistry r = [] {
            ui::ClassRegistry reg;
            reg.registerClass("TestNode", {"TestNode", "NSObject"}, decode, {"OldTestNode"});
            return reg;
        }();
        return r;
    }
};
