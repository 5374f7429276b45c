#pragma once
// The BMML converters as data: for every element class that has a BMML control, its control type
// and its property lines. The writer fills the control template around them.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "elements/ElementRegistry.h"

namespace wm {

class Element;

// What one property line reads: the element and the writer's icon table.
struct BmmlSource {
    const Element& element;
    const std::vector<std::string>& iconNames;
};

// The complete lines (four tabs, the pair, a line feed) a rule writes, "" when it writes none.
using BmmlLineRule = std::function<std::string(const BmmlSource&)>;

struct BmmlConverter {
    ElementKind kind;
    std::string_view converter;  // the writer's operation for the class
    // The name after "com.balsamiq.mockups::"; some classes choose it by a field.
    std::function<std::string_view(const Element&)> controlType;
    std::vector<BmmlLineRule> lines;
    bool writesProperties = true;  // the controlProperties pair, even when it holds no line
};

// The 49 converters; classes without one (the alert box, the page-link area) are not listed.
const std::vector<BmmlConverter>& bmmlConverters();
const BmmlConverter* bmmlConverterFor(ElementKind kind);

// The BMML icon name of each of the icon element's 120 pictures, "" where there is none.
const std::vector<std::string>& bmmlIconNames();

}  // namespace wm
