/*
 * Keeps an ordered list of elements and turns it into pictures by way of a canvas view that exists
 * only while needed. Building that view lays down the background, then the element views in list
 * order, and ends by refreshing the thumbnail; tearing it down leaves the elements and the
 * thumbnail in place. The drawing methods work from the live view and give nothing without one, so
 * createPageView has to come first. Adding and removing elements also works without a view and
 * then changes just the list. Archiving stores the list, the geometry and the thumbnail, and
 * reading back repairs values that are out of range.
 */
#include "model/Page.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

#include "canvas/ElementView.h"
#include "canvas/PageView.h"
#include "model/ArchiveReading.h"
#include "model/ElementHost.h"
#include "model/GroupedElement.h"
#include "model/ModelAlerts.h"
#include "model/PageRendering.h"
#include "model/StateManager.h"
#include "platform/base/Log.h"
#include "platform/storage/Coder.h"
#include "platform/storage/ImageObject.h"
#include "platform/views/ImageView.h"

namespace wm {

namespace {

// encodeWithCoder writes under these keys and initWithCoder reads them back, so changing a string
// cuts off the values already stored under it.
constexpr const char* kName = "pageNameKey";
constexpr const char* kElements = "pageElementsKey";
constexpr const char* kCanvasW = "pageCanvasSizeWKey";
constexpr const char* kCanvasH = "pageCanvasSizeHKey";
constexpr const char* kScale = "pageCanvasScaleKey";
constexpr const char* kPosX = "pageCanvasPosXKey";
constexpr const char* kPosY = "pageCanvasPosYKey";
constexpr const char* kThumbnail = "pageCanvasThumbnailKey";
constexpr const char* kHasThumbnail = "pageCanvasHasThumbnailKey";

constexpr float kMaxCanvasSide = 4096;
// Differs from the 1338 x 968 a new page starts with; it applies only to a page read without two
// usable sides.
constexpr ui::Size kStoredDefaultCanvas{1706, 1280};
constexpr float kMaxPosition = 2000;

// Gives nullptr without a host, as during the constructor, so the first thumbnail of a new page
// has no theme picture in it.
ui::ImagePtr themeCanvasImage(const ElementHost* host) {
    const StateManager* state = host ? host->state() : nullptr;
    if (!state) return nullptr;
    const std::string& name = state->themed(state->canvasFilenames);
    return name.empty() ? nullptr : ui::Image::named(name);
}

// Visits a group before its members, at any depth. The callback must not add to or remove from the
// list being walked.
void forEachElement(const std::vector<ElementPtr>& list, const std::function<void(const ElementPtr&)>& f) {
    for (const auto& e : list) {
        f(e);
        if (auto g = std::dynamic_pointer_cast<GroupedElement>(e)) forEachElement(g->elementsInGroup, f);
    }
}

}  // namespace

Page::Page() {
    try {
        createPageView(false);
        destroyPageView();
    } catch (const std::exception& e) {
        ui::logf("Page: could not draw a new page: %@", std::string(e.what()));
        // A new page has no elements yet, so dropping the two views is enough here and
        // destroyPageView is not needed.
        pageView.reset();
        bgCanvasImageView.reset();
        thumbnail = whitePageThumbnail();
    }
    // The failure path may not have reached updatePreviewImg, which otherwise sets this.
    hasThumbnail = true;
}

// An exception leaving a destructor would end the program, so failures in the teardown are logged
// and go no further.
Page::~Page() {
    if (!pageView) return;
    try {
        pageView->removeFromSuperview();
        destroyPageView();
    } catch (const std::exception& e) {
        ui::logf("Page: tearing down the canvas view failed: %@", std::string(e.what()));
    }
}

void Page::createPageView(bool withMarkers) {
    if (pageView) {
        // Has to come before destroyPageView, which drops the pointer needed to detach the old
        // view.
        pageView->removeFromSuperview();
        destroyPageView();
    }
    pageView = std::make_shared<PageView>(ui::Rect{position, canvasSize});
    // Empty while the constructor runs, because no shared_ptr owns the page yet.
    pageView->parentPage = weak_from_this();
    pageView->setClipsToBounds(true);
    pageView->autoresizesSubviews = true;

    bgCanvasImageView = std::make_shared<ui::ImageView>(ui::Rect{0, 0, canvasSize.width, canvasSize.height});
    bgCanvasImageView->setImage(themeCanvasImage(host));
    bgCanvasImageView->setContentMode(ui::ContentMode::ScaleToFill);
    // Added before the elements so that it lies behind them.
    pageView->addSubview(bgCanvasImageView);

    loadElementsOntoPageView(withMarkers);
    updatePreviewImg();
}

// Each element is built in its own try, so one that fails doesn't keep the rest off the canvas.
// The failed ones leave the page's list for good, and a later save no longer contains them.
void Page::loadElementsOntoPageView(bool withMarkers) {
    if (!pageView) return;
    std::vector<ElementPtr> failed;
    const std::vector<ElementPtr> walk = elements;  // removal below changes the list
    for (const auto& element : walk) {
        try {
            element->constructView();
            if (withMarkers) element->createResizerMarkers();
            pageView->addSubview(element->elementView);
        } catch (const std::exception& e) {
            ui::logf("Page: an element failed to build: %@", std::string(e.what()));
            // Holds its own pointer, which keeps the element alive after it is erased from the
            // list.
            failed.push_back(element);
        }
    }
    if (failed.empty()) return;
    showAlert("Error Loading Page",
              "This page contains one or more corrupted elements.  These elements have been deleted and "
              "the page has been repaired.",
              "OK");
    for (const auto& element : failed) {
        try {
            removeElementFromPage(element);
        } catch (const std::exception&) {
            // The element is out of the list before anything else can fail; the rest is cleanup.
        }
    }
}

void Page::destroyPageView() {
    for (const auto& element : elements) {
        element->destroyResizerMarkers();
        element->destroyView();
    }
    // The kept preview's destructor takes its damage record off the view's layer, which it can
    // reach only while that layer lives, so it goes before the view.
    keptPreview_.reset();
    pageView.reset();
    bgCanvasImageView.reset();
}

// Without a canvas view the element is only listed, and createPageView builds its view later. The
// thumbnail is not refreshed here; that takes a call to updatePreviewImg.
void Page::addElementToPage(const ElementPtr& element, bool inGroup) {
    if (!element) return;
    elements.push_back(element);
    if (!pageView) return;
    if (!inGroup) element->constructView();
    element->createResizerMarkers();
    pageView->addSubview(element->elementView);
}

// Matches by pointer among the top-level elements, so a member of a group is not found and nothing
// happens.
void Page::removeElementFromPage(const ElementPtr& element) {
    auto it = std::find(elements.begin(), elements.end(), element);
    if (it == elements.end()) return;
    elements.erase(it);
    element->destroyResizerMarkers();
    element->destroyView();
    if (element->elementView) element->elementView->removeFromSuperview();
}

void Page::sendElementOneLevelDown(const ElementPtr& element) {
    auto it = std::find(elements.begin(), elements.end(), element);
    if (it == elements.end() || it == elements.begin()) return;
    // The list runs from back to front: lowering C in A, B, C gives A, C, B.
    std::iter_swap(it, it - 1);
}

void Page::bringElementOneLevelUp(const ElementPtr& element) {
    auto it = std::find(elements.begin(), elements.end(), element);
    if (it == elements.end() || it + 1 == elements.end()) return;
    std::iter_swap(it, it + 1);
}

void Page::sendElementToBack(const ElementPtr& element) {
    auto it = std::find(elements.begin(), elements.end(), element);
    if (it == elements.end()) return;
    // Moves one element and keeps the order of the others: sending C back in A, B, C, D gives C,
    // A, B, D.
    std::rotate(elements.begin(), it, it + 1);
}

void Page::bringElementToFront(const ElementPtr& element) {
    auto it = std::find(elements.begin(), elements.end(), element);
    if (it == elements.end()) return;
    // The mirror of sendElementToBack: bringing B forward in A, B, C, D gives A, C, D, B.
    std::rotate(it, it + 1, elements.end());
}

void Page::setPageLinkAreaColor(ui::Color color) {
    forEachElement(elements, [&](const ElementPtr& e) {
        // An element may have no link area, and is then passed over.
        if (auto area = e->pageLinkArea()) area->setBackgroundColor(color);
    });
}

void Page::showAllPageLinkControls() { setPageLinkAreaColor(ui::Color::rgba(0, 1, 0, 0.2f)); }

void Page::hideAllPageLinkControls() { setPageLinkAreaColor(ui::Color::clear()); }

// Draws the whole view anew on every call, unlike updatePreviewImg. A 1338 x 968 canvas gives
// 133.8 x 96.8 points.
ui::ImagePtr Page::getPreviewImg() const {
    if (!pageView) return nullptr;
    return renderViewImage(*pageView, {canvasSize.width * kPreviewScale, canvasSize.height * kPreviewScale},
                           kPreviewScale);
}

void Page::updatePreviewImg() {
    if (!pageView) return;
    // A kept preview belongs to one view's layer, so it is replaced when it was made for another
    // view.
    if (!keptPreview_ || !keptPreview_->isOf(*pageView))
        keptPreview_ = std::make_shared<KeptPagePreview>(*pageView);
    // The result can be ignored: when nothing changed, thumbnail() still gives the image of the
    // last update.
    keptPreview_->update(canvasSize);
    thumbnail = keptPreview_->thumbnail();
    hasThumbnail = true;
}

ui::ImagePtr Page::keptPreviewImg() const { return keptPreview_ ? keptPreview_->preview() : nullptr; }

ui::ImagePtr Page::getExportImg() const {
    if (!pageView) return nullptr;
    return renderViewImage(*pageView, canvasSize, 1);
}

ui::ImagePtr Page::getVGAOutImage(ui::Size target) const {
    if (!pageView || canvasSize.width <= 0 || canvasSize.height <= 0) return nullptr;
    const float a = target.width / canvasSize.width;
    const float b = target.height / canvasSize.height;
    // The smaller ratio makes both sides fit. A 1338 x 968 canvas on a 1024 x 768 target has
    // ratios of about 0.765 and 0.793, so it is drawn at 0.765, about 1024 x 741. On 1920 x 1080
    // both exceed 1 and it stays at full size.
    const float s = a > 1 && b > 1 ? 1.0f : std::min(a, b);
    ui::ImagePtr image = renderViewImage(*pageView, {canvasSize.width * s, canvasSize.height * s}, s);
    return image ? ui::Image::fromPNG(image->pngData()) : nullptr;
}

// Stores the thumbnail as it stands without drawing it again, so it shows the page as of the last
// updatePreviewImg. The host and the views are not stored.
void Page::encodeWithCoder(ui::Coder& coder) const {
    coder.encodeString(name, kName);
    coder.encodeArray(elements, kElements);
    coder.encodeFloat(canvasSize.width, kCanvasW);
    coder.encodeFloat(canvasSize.height, kCanvasH);
    coder.encodeFloat(pageScale, kScale);
    coder.encodeFloat(position.x, kPosX);
    coder.encodeFloat(position.y, kPosY);
    coder.encodeImage(thumbnail, kThumbnail);
    coder.encodeBool(hasThumbnail, kHasThumbnail);
}

void Page::initWithCoder(ui::Decoder& decoder) {
    name = readString(decoder, kName);
    elements = readList<Element>(decoder, kElements);

    // A side that is missing, not finite, 0 or negative has no size to keep: the page reads as
    // one of the canvas size a file without sides has.
    const float w = readFiniteFloat(decoder, kCanvasW);
    const float h = readFiniteFloat(decoder, kCanvasH);
    // One bad side discards both: 800 x 0 becomes 1706 x 1280. Two positive sides are limited
    // separately, so 5000 x 900 becomes 4096 x 900.
    if (w > 0 && h > 0) {
        canvasSize = {std::clamp(w, 1.0f, kMaxCanvasSide), std::clamp(h, 1.0f, kMaxCanvasSide)};
    } else {
        canvasSize = kStoredDefaultCanvas;
    }

    pageScale = readFiniteFloat(decoder, kScale);
    // A zoom out of range goes back to the default and not to the nearest limit: 1.5 is kept, 2
    // becomes 0.75.
    if (pageScale <= 0 || pageScale > 1.5f) pageScale = 0.75f;

    const float x = readFiniteFloat(decoder, kPosX);
    const float y = readFiniteFloat(decoder, kPosY);
    const bool outside = std::fabs(x) > kMaxPosition || std::fabs(y) > kMaxPosition;
    // The point is kept or replaced as a whole: (0, 50) stays, while (0, 0) and (2500, 100) both
    // become (10, 38). Exactly 2000 either way still counts as inside.
    position = (x == 0 && y == 0) || outside ? ui::Point{10, 38} : ui::Point{x, y};

    // Only provisional: it is cleared below if no image comes with it, but a stored false stays
    // false even with an image.
    hasThumbnail = decoder.decodeBoolForKey(kHasThumbnail);
    auto stored =
        std::dynamic_pointer_cast<ui::ImageObject>(decoder.decodeObjectIfReferenceForKey(kThumbnail));
    thumbnail = stored ? stored->image : nullptr;
    // A thumbnail that is missing, too large or undecodable is drawn again once the page is linked.
    if (!thumbnail) hasThumbnail = false;
}

}  // namespace wm
