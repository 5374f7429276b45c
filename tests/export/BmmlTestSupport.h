/*
 * Turns a BMML string into plain structs that tests can compare without touching libxml2, and
 * makes elements to export. parseMockup walks a fixed shape: the root, the lists under it, the
 * controls in each list, a wrapper under each control, then one element per property. The node
 * helpers return copied strings, so a ParsedMockup outlives the libxml2 document, which is freed
 * when parseMockup returns. A missing attribute or property reads as "(none)", which keeps it
 * apart from an empty one.
 */
#pragma once
// Reading BMML documents back with libxml2, and building the stored elements they come from.

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <string>
#include <vector>

#include "model/PlainElement.h"

namespace wm::testing {

// One control as a parser sees it: its attributes and its property elements in order.
struct ParsedControl {
    std::string controlID;
    std::string controlTypeID;
    std::string zOrder;
    std::vector<std::pair<std::string, std::string>> properties;  // name, decoded text

    // If a name occurs twice, the first value is returned; properties itself keeps both.
    std::string property(const std::string& name) const {
        for (const auto& [n, v] : properties)
            if (n == name) return v;
        return "(none)";
    }
};

struct ParsedMockup {
    bool wellFormed = false;
    std::string rootName;
    std::vector<ParsedControl> controls;
};

inline std::string attribute(xmlNode* node, const char* name) {
    // xmlGetProp hands back an allocated copy, so it is freed here once the string has been built.
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) return "(none)";
    std::string out(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return out;
}

inline std::string content(xmlNode* node) {
    xmlChar* value = xmlNodeGetContent(node);
    std::string out = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return out;
}

inline std::vector<xmlNode*> childElements(xmlNode* node) {
    std::vector<xmlNode*> out;
    // Text nodes, such as the whitespace of indentation, are left out, and a null node gives an
    // empty list.
    for (xmlNode* c = node ? node->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) out.push_back(c);
    return out;
}

inline std::string nameOf(xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

// A document that fails to parse comes back with wellFormed false and nothing else.
inline ParsedMockup parseMockup(const std::string& document) {
    ParsedMockup out;
    const std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> doc(
        xmlReadMemory(document.data(), static_cast<int>(document.size()), "page.bmml", "UTF-8",
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        xmlFreeDoc);
    if (!doc) return out;
    out.wellFormed = true;
    xmlNode* root = xmlDocGetRootElement(doc.get());
    out.rootName = nameOf(root);
    for (xmlNode* list : childElements(root)) {
        for (xmlNode* control : childElements(list)) {
            ParsedControl parsed{attribute(control, "controlID"),
                                 attribute(control, "controlTypeID"),
                                 attribute(control, "zOrder"),
                                 {}};
            // The wrapper's own name is dropped: properties from several wrappers run together in
            // document order.
            for (xmlNode* pair : childElements(control))
                for (xmlNode* p : childElements(pair)) parsed.properties.emplace_back(nameOf(p), content(p));
            out.controls.push_back(std::move(parsed));
        }
    }
    return out;
}

inline std::shared_ptr<PlainElement> stored(const std::string& className, float x = 0, float y = 0,
                                            float w = 30, float h = 40) {
    auto e = std::make_shared<PlainElement>(className, className);
    e->position = {x, y};
    e->size = {w, h};
    return e;
}

}  // namespace wm::testing
