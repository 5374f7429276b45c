#pragma once
// Writes a page as a BMML mock-up document: one control per element, groups flattened into their
// members at page coordinates. It reads only the model (no views), so a page that is not shown
// exports the same as the one on screen. It writes no file and never fails.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"

namespace wm {

struct BmmlConverter;
class Element;
class Page;

class BMMLExportManager {
  public:
    BMMLExportManager();

    // The next control's number, written as both its controlID and its zOrder. It is never
    // reset: one writer used for several pages numbers them in one run.
    std::int32_t currentZOrder = 0;
    const std::vector<std::string> bIconFilenames;  // indexed by the icon element's picture

    // The whole document: begins with a line feed, ends with "</mockup>", no declaration.
    std::string exportToBMML(const Page& page);
    // Every control the element yields, "" for none; withOffset takes its stored position to
    // page coordinates (a group member's offset includes its groups).
    std::string convertElementToBMML(const Element& element, ui::Point withOffset);

  private:
    std::string convert(const BmmlConverter& converter, const Element& element, ui::Point withOffset);
};

}  // namespace wm
