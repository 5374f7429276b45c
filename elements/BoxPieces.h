#pragma once
// The pieces of a box-shaped control: an area and four 3-point border lines, each a tinted
// picture stretched to its frame. The area takes the background colour, the lines the border
// colour. Every call is a no-op while the pieces are not built.

#include <memory>
#include <string>

#include "canvas/TintedUIImageView.h"
#include "elements/PieceViews.h"
#include "platform/base/Geometry.h"

namespace wm {

class Element;

struct BoxFrames {
    ui::Rect area, topLine, rightLine, bottomLine, leftLine;
};

class BoxPieces {
  public:
    std::shared_ptr<TintedUIImageView> topLine;
    std::shared_ptr<TintedUIImageView> rightLine;
    std::shared_ptr<TintedUIImageView> bottomLine;
    std::shared_ptr<TintedUIImageView> leftLine;
    std::shared_ptr<TintedUIImageView> area;

    // The content rectangle and the lines from the size and the marker adjustments, in element
    // view coordinates. The right line lies just outside the content, the others inside it.
    static BoxFrames framesFor(const Element& element);
    static ui::Rect contentRect(const Element& element) { return framesFor(element).area; }

    bool built() const { return area != nullptr; }
    // Makes the five pieces over their pictures; any built before are taken away first.
    void build(const std::string& areaPicture);
    void addAreaTo(ui::View& view) const;
    void addLinesTo(ui::View& view) const;  // top, right, bottom, left
    void layout(const Element& element) const;
    void colour(const Element& element) const;
    // Overlays off during a live marker drag; back after, each only where its colour is set.
    void startResizing() const;
    void endResizing(const Element& element) const;
    // Takes the pieces out of their superview and drops them: area, then the lines.
    void destroy();

  private:
    void forEachLine(void (*fn)(TintedUIImageView&)) const;
};

}  // namespace wm
