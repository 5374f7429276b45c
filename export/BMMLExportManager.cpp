/*
 * Builds the document as one string by walking the page's elements in their order.
 * convertElementToBMML opens groups recursively and looks up the converter for each other element,
 * and convert writes the attributes and property lines. currentZOrder is the state that calls
 * share, so the order of calls decides the numbers.
 */
#include "export/BMMLExportManager.h"

#include "export/BmmlConverters.h"
#include "export/BmmlFormat.h"
#include "model/Element.h"
#include "model/GroupedElement.h"
#include "model/Page.h"

namespace wm {

namespace {

// Writes the value unescaped, so pass only numbers and fixed words, as convert does.
void appendAttribute(std::string& out, std::string_view name, std::string_view value) {
    out.append(name).append("=\"").append(value).append("\" ");
}

}  // namespace

BMMLExportManager::BMMLExportManager() : bIconFilenames(bmmlIconNames()) {}

std::string BMMLExportManager::exportToBMML(const Page& page) {
    const std::string w = bmmlNumber(page.canvasSize.width);
    const std::string h = bmmlNumber(page.canvasSize.height);
    std::string out = "\n<mockup version=\"1.0\" skin=\"sketch\" ";
    out += "measuredW=\"" + w + "\" measuredH=\"" + h + "\" mockupW=\"" + w + "\" mockupH=\"" + h + "\">\n";
    out += "\t<controls>\n";
    for (const auto& element : page.elements) {
        if (element) out += convertElementToBMML(*element, {0, 0});
    }
    out += "\t</controls>\n</mockup>";
    return out;
}

std::string BMMLExportManager::convertElementToBMML(const Element& element, ui::Point withOffset) {
    // A group yields no control of its own. For one at 100, 50 on the page the members' offset is
    // 88, 38, so a member at 20, 20 lands at 108, 58; nested groups add up the same way.
    if (const auto* group = dynamic_cast<const GroupedElement*>(&element)) {
        // A member's position is relative to the group's view, 12 points left of and above the
        // group's own position.
        const ui::Point inner{withOffset.x + group->position.x - 12, withOffset.y + group->position.y - 12};
        std::string out;
        for (const auto& member : group->elementsInGroup) {
            if (member) out += convertElementToBMML(*member, inner);
        }
        return out;
    }
    const auto kind = kindOf(element);
    const BmmlConverter* converter = kind ? bmmlConverterFor(*kind) : nullptr;
    // Returns before convert, so an element without a converter uses up no number.
    if (!converter) return "";
    return convert(*converter, element, withOffset);
}

std::string BMMLExportManager::convert(const BmmlConverter& converter, const Element& element,
                                       ui::Point withOffset) {
    const std::string number = std::to_string(currentZOrder);
    const std::string w = bmmlNumber(element.size.width);
    const std::string h = bmmlNumber(element.size.height);
    std::string out = "\t\t<control ";
    appendAttribute(out, "controlID", number);
    appendAttribute(out, "controlTypeID",
                    "com.balsamiq.mockups::" + std::string(converter.controlType(element)));
    appendAttribute(out, "w", w);
    appendAttribute(out, "h", h);
    appendAttribute(out, "measuredH", h);
    appendAttribute(out, "measuredW", w);
    appendAttribute(out, "x", bmmlNumber(withOffset.x + element.position.x));
    appendAttribute(out, "y", bmmlNumber(withOffset.y + element.position.y));
    appendAttribute(out, "zOrder", number);
    // Groups are flattened, so each control is written as standing outside one.
    appendAttribute(out, "isInGroup", "-1");
    appendAttribute(out, "locked", element.isLocked ? "true" : "false");
    out += ">\n";
    // An empty rule list still writes an empty properties block; only a converter with this flag
    // off leaves the block out.
    if (converter.writesProperties) {
        out += "\t\t\t<controlProperties>\n";
        const BmmlSource source{element, bIconFilenames};
        for (const auto& line : converter.lines) out += line(source);
        out += "\t\t\t</controlProperties>\n";
    }
    out += "\t\t</control>\n";
    ++currentZOrder;
    return out;
}

}  // namespace wm
