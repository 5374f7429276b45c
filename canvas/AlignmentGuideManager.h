#pragma once
// Snapping while something moves on the canvas: the bounds of the moving thing (in the element
// view frame convention, page-view points), the check against the other elements' edges and
// centres (tolerance 5 points) that answers the snap adjustment, and six guide lines over the
// canvas. The lines live in the controller's view, never among the page view's element views.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/ResizeMarker.h"
#include "platform/base/Geometry.h"

namespace ui {
class ImageView;
}

namespace wm {

class Element;
class ElementHost;

class AlignmentGuideManager {
  public:
    AlignmentGuideManager();

    ElementHost* mainViewController = nullptr;
    std::shared_ptr<ui::ImageView> topGuideLine, middleGuideLine, bottomGuideLine;
    std::shared_ptr<ui::ImageView> leftGuideLine, centerGuideLine, rightGuideLine;
    float minX = 0, midX = 0, maxX = 0, minY = 0, midY = 0, maxY = 0;

    // Once, after mainViewController is set.
    void addGuidelinesToView();
    void hideGuidelines();
    void setAlignmentBounds(ui::Rect rect);
    // The first element's view frame (locked or not) widened by every later unlocked one's; an
    // empty list keeps the bounds.
    void setAlignmentBoundsWithElements(const std::vector<std::shared_ptr<Element>>& elements);
    void adjustBounds(ui::Point offset);
    // The selection's snap against the other elements. The caller names what is dragged: None
    // for a move, else the marker, which limits the rules to the edges that marker moves.
    ui::Point checkAlignmentsWithElements(const std::vector<std::shared_ptr<Element>>& elements,
                                          ResizeMarker forMarker);
    // A palette ghost's snap against every element, with every rule.
    ui::Point checkNewAlignmentsWithElements(const std::vector<std::shared_ptr<Element>>& elements);

  private:
    void setBounds(float x0, float y0, float x1, float y1);
    void bringGuidesToFront();
    ui::Point check(const std::vector<std::shared_ptr<Element>>& elements, bool skipSelected,
                    ResizeMarker marker);
    // Shows the line there, or hides it when there is no place.
    void placeVertical(ui::ImageView& line, std::optional<float> x);
    void placeHorizontal(ui::ImageView& line, std::optional<float> y);
    std::vector<ui::ImageView*> lines() const;
};

}  // namespace wm
