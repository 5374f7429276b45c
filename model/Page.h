#pragma once
// A named canvas holding its elements in z-order (first is backmost), with the editor's zoom and
// position for it, a thumbnail for the page strip, and, only while the page is shown or drawn,
// its canvas view.

#include <memory>
#include <string>
#include <vector>

#include "model/Element.h"
#include "platform/base/Geometry.h"
#include "platform/graphics/Image.h"
#include "platform/storage/Codable.h"

namespace ui {
class Decoder;
class ImageView;
}  // namespace ui

namespace wm {

class ElementHost;
class KeptPagePreview;
class PageView;

class Page : public ui::Codable, public std::enable_shared_from_this<Page> {
  public:
    // Reading starts from a page that has rendered nothing.
    struct FromArchive {};

    // The defaults, with the thumbnail of the empty canvas already rendered.
    Page();
    explicit Page(FromArchive) {}
    // Takes a canvas view that is still shown off its superview before tearing it down.
    ~Page() override;
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    std::string name = "Page Name";
    std::vector<ElementPtr> elements;  // top-level elements only; group members are in their group
    ui::Size canvasSize{1338, 968};
    float pageScale = 0.75f;
    ui::Point position{10, 38};  // the canvas view's origin in the controller's view
    ui::ImagePtr thumbnail;
    std::shared_ptr<PageView> pageView;  // only between createPageView and destroyPageView
    std::shared_ptr<ui::ImageView> bgCanvasImageView;
    bool hasThumbnail = false;
    // The editor that shows the page, whose theme gives the canvas picture; none outside one.
    ElementHost* host = nullptr;

    // Builds the canvas view (a view already built is torn down first); the caller puts it on
    // screen and applies pageScale.
    void createPageView(bool withMarkers);
    // Builds every element's view on the canvas view; elements that fail are removed with one
    // alert.
    void loadElementsOntoPageView(bool withMarkers);
    // Tears down the element views and drops the canvas view; the caller detaches a shown view.
    void destroyPageView();

    // Appends the element in front; with a canvas view its views are built (unless it comes out
    // of a group with its view built), its markers made and its view put on top.
    void addElementToPage(const ElementPtr& element, bool inGroup);
    void removeElementFromPage(const ElementPtr& element);
    // Only the order of elements changes; an element not on the page is left alone.
    void sendElementOneLevelDown(const ElementPtr& element);
    void bringElementOneLevelUp(const ElementPtr& element);
    void sendElementToBack(const ElementPtr& element);
    void bringElementToFront(const ElementPtr& element);

    // The page-link hot spots, in groups too: translucent green for editing, clear for showing.
    void showAllPageLinkControls();
    void hideAllPageLinkControls();

    // Without a canvas view these give nullptr (updatePreviewImg does nothing).
    ui::ImagePtr getPreviewImg() const;  // the page at a tenth of its size, drawn whole
    // The thumbnail from the preview, kept with the canvas view: what changed on the canvas view
    // since the last update is drawn again, the rest is kept (the same pictures as
    // thumbnailFromPreview(getPreviewImg())).
    void updatePreviewImg();
    // The kept preview as of the last updatePreviewImg, for tests; nullptr without one.
    ui::ImagePtr keptPreviewImg() const;
    ui::ImagePtr getExportImg() const;  // the page at full size
    // For an external display of target size: scaled down to fit, never enlarged.
    ui::ImagePtr getVGAOutImage(ui::Size target) const;

    std::string className() const override { return "Page"; }
    std::vector<std::string> classChain() const override { return {"Page", "NSObject"}; }
    void encodeWithCoder(ui::Coder& coder) const override;
    // The stored fields with their repairs; links and missing thumbnails are the reader's.
    void initWithCoder(ui::Decoder& decoder);

  private:
    void setPageLinkAreaColor(ui::Color color);

    // The preview and thumbnail of the canvas view, between createPageView and destroyPageView.
    std::shared_ptr<KeptPagePreview> keptPreview_;
};

using PagePtr = std::shared_ptr<Page>;

}  // namespace wm
