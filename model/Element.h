#pragma once
// The base of every mock control on a page: the state all controls share (rectangle, text, font
// size, thickness, flags, index, colour indexes, page link, display name), the canvas editing
// state (view, markers, drag flags, marker adjustments), the links to its page, group and the
// main controller, and the operations that element classes replace.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/ResizeMarker.h"
#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/graphics/Image.h"
#include "platform/storage/Codable.h"

namespace ui {
class Decoder;
class ImageView;
class Label;
class View;
}  // namespace ui

namespace wm {

class ElementPropertiesViewController;
class ElementView;
class GroupedElement;
class ElementHost;
class HistoryManager;
class Page;

class Element : public ui::Codable, public std::enable_shared_from_this<Element> {
  public:
    Element();
    ~Element() override;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    ui::Point position;  // top-left corner in page points (in the group for a member)
    ui::Size size{200, 400};
    std::string text;
    float fontSize = 14;
    float thickness = 3;
    bool isOn = true;
    bool isRotated = false;
    bool isLocked = false;
    std::int32_t activeTabIndex = 0;
    std::int32_t textColor = 0;  // indexes into ElementColorTable, 0 for none
    std::int32_t borderColor = 0;
    std::int32_t bgColor = 0;
    std::int32_t linkPage = 0;  // 1-based page number, 0 for none
    ui::ImagePtr paletteImage;
    std::shared_ptr<ElementView> elementView;
    std::string name;  // the kind's display name
    // Both empty while the element has no markers (its page is not shown).
    std::vector<std::shared_ptr<ui::ImageView>> resizerMarkerViews;  // in ResizeMarker order
    std::vector<std::shared_ptr<ui::ImageView>> resizerLineViews;    // top, right, bottom, left
    bool isSelected = false;
    bool hasMoved = false;
    bool hasResized = false;
    std::weak_ptr<GroupedElement> group;
    ElementHost* mainViewController = nullptr;  // the editor; outlives every element it edits
    // Rows of the properties popover while it shows this element; rebuilt with every popover.
    std::weak_ptr<ElementPropertiesViewController> popCont;
    std::weak_ptr<Page> page;
    // Marker adjustments: the alignment snap of a live marker drag, one per marker.
    ui::Point tl, t, tr, r, br, b, bl, l;
    std::weak_ptr<ui::Label> linkTextField;

    // Area 0 reads textColor, 1 bgColor, any other borderColor. Index 0 gives black text and no
    // colour for the other areas; an index outside 0..50 gives black.
    std::optional<ui::Color> getColorFor(int area) const;
    // The top-left (width + 15) x (height + 15) points of the element view: the drag ghost.
    ui::ImagePtr getPreviewImage() const;
    // The editor's undo history, or none outside an editor.
    HistoryManager* history() const;
    void constructViewForPalette() { constructView(); }

    // What element classes replace. The base builds no pieces.
    virtual void startResizing() {}
    virtual void endResizing() {}
    // Never when locked; only the corners while the width or height is under 100.
    virtual bool canResizeWithMarker(ResizeMarker marker) const;
    virtual void constructView() {}
    // Safe on pieces that were never built or are half built.
    virtual void destroyView() {}
    virtual void setupPopoverView(ElementPropertiesViewController& popover) { (void)popover; }
    virtual void doRotate() {}
    virtual void doActiveIndex(std::int32_t index) { (void)index; }
    virtual void doOnOff() {}
    // List classes rebuild one label per item of their text.
    virtual void createLabelsAndDividers() {}
    virtual void setResizeFrameDisplay();
    // A new element of the same class with the base fields its class copies, then what the class
    // adds; views are not built and it lies on no page until added.
    virtual std::shared_ptr<Element> copyWithZone() const;
    virtual ui::Size getButtonSize() const { return {80, 80}; }
    // Lays out the element view (and, in classes, the pieces) from position and size.
    virtual void resize();
    // What the properties popover asks of the element's class: whether it offers the colour
    // panel, and which size fields it fixes whatever the lock says.
    struct FixedSizeFields {
        bool width = false;
        bool height = false;
    };
    virtual bool hasColorPanel() const;
    virtual FixedSizeFields fixedSizeFields() const;
    // The page-link hot spot's view of a page-link element while its views are built.
    virtual std::shared_ptr<ui::View> pageLinkArea() const { return nullptr; }

    // Selected mode: joins the controller's selection (callers send it only to elements that are
    // not selected) and shows the frame and markers; leaving takes them away, and the caller takes
    // the element out of the selection.
    void enterSelectedMode();
    void exitSelectedMode();
    // The element's edit menu, shown or hidden 0.25 s later; it shows only while the element is
    // still selected on the current page.
    void showQuickMenu();
    void hideQuickMenu();
    void doShowQuickMenu();
    void doHideQuickMenu();

    // The eight markers and four frame lines, made as subviews of the element view (markers made
    // before are dropped first) and dropped; both safe when there are none.
    void createResizerMarkers();
    void destroyResizerMarkers();

    // The view frame of a rectangle: 12 points more on the left and top, 13 on the right and
    // bottom. Alignment, nudging and the marker hit test rely on it.
    static ui::Rect viewFrameFor(ui::Point position, ui::Size size) {
        return {position.x - 12, position.y - 12, size.width + 25, size.height + 25};
    }
    ui::Rect viewFrame() const { return viewFrameFor(position, size); }
    // One step of a marker drag, in page points. A member scales with the change the marker makes
    // to its group (send it to the members before the group); neither side goes below 3.
    virtual void resizeWithMarker(ResizeMarker marker, ui::Point byPoint);
    // A move by the touch's step; the view shows the snap adjustment on top of the stored
    // position, which does not include it.
    void moveTo(ui::Point to, ui::Point withOffset, ui::Point withAdjustment);

    // The group this element is, for walks over every element; none for other classes.
    virtual GroupedElement* asGroup() { return nullptr; }
    virtual const GroupedElement* asGroup() const { return nullptr; }
    // Every element class: a Codable that gives this tag is an Element.
    static const void* family() { return &kFamily; }
    const void* familyTag() const final { return &kFamily; }

    // The 16 base keys, in their stored order.
    std::string className() const override { return "Element"; }
    std::vector<std::string> classChain() const override;
    void encodeWithCoder(ui::Coder& coder) const override;
    // Every base field from its key (missing keys read as 0, NO and ""; the name as the class's
    // display name), repaired: non-finite numbers as 0, geometry and sizes clamped.
    virtual void initWithCoder(ui::Decoder& decoder);

  protected:
    // Element classes start constructView with this, passing their first piece: pieces built
    // before are torn down, so building twice never duplicates them.
    void beginConstructView(const std::shared_ptr<ui::View>& firstPiece) {
        if (firstPiece) destroyView();
    }
    // The base copy's fields, in the order it sets them (group included).
    void copyBaseFieldsTo(Element& copy) const;
    // The base fields a copy takes. The group, flags, thickness and index keep the copy's own
    // values unless the set is Every.
    enum class CopiedFields {
        Every,           // every base field, the group included
        TextAndColours,  // text, font size, name, controller, page, rectangle, lock, colours, link
        Colours,         // the same without text and font size
        Placement,       // name, controller, page, rectangle, lock and page link
    };
    virtual CopiedFields copiedFields() const { return CopiedFields::Every; }
    // What a class copies beyond its set, once the set is on the copy.
    virtual void copyExtraFieldsTo(Element& copy) const { (void)copy; }
    // A new element of this class, as its init makes it.
    virtual std::shared_ptr<Element> makeOfSameClass() const { return std::make_shared<Element>(); }

  private:
    static constexpr char kFamily = 0;
    // The sets short of Every.
    void copyClassFieldsTo(Element& copy, CopiedFields fields) const;
    // A member's share of its group's step: the axes the marker changes scale by sx and sy;
    // nested members follow with the same factors.
    void scaleWithGroup(ResizeMarker marker, float sx, float sy);
    void keepMinimumSize(ui::Point oldPosition);
    void setMarkerAdjustments();
    void layoutResizerMarkers();
    void showMidEdgeMarkers(bool show);
};

using ElementPtr = std::shared_ptr<Element>;

// Reading a stored number: NaN and infinities as 0, then clamped to [-limit, limit].
float finiteClamped(float value, float limit);

}  // namespace wm
