/*
 * Turns the touches on a palette entry into a copy of its template on the current page. Touch
 * handlers and animation completions both advance touchStatus, which separates a tap, a hold and a
 * drag. One ghost view is reused from touch to touch: it hangs in the root view over the palette
 * and during a tap's flight, and in the page view over the page. Drag and tap meet in
 * createCopyAt, which checks the point and places the copy. Delayed steps hold the button weakly,
 * and touchSerial_ tells a finished flight whether a newer touch has taken the ghost.
 */
#include "panels/ElementPaletteButton.h"

#include "canvas/AlignmentGuideManager.h"
#include "canvas/PageView.h"
#include "canvas/PositionReadout.h"
#include "canvas/ViewHelpers.h"
#include "model/ElementHost.h"
#include "model/Page.h"
#include "platform/base/Format.h"
#include "platform/services/Analytics.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/Touch.h"

namespace wm {

namespace {

constexpr double kButtonSeconds = 0.15;
constexpr double kGhostSeconds = 0.25;
// Longer than kGhostSeconds, so the shrink has run its course before the ghost is taken off its
// superview.
constexpr double kRemoveGhostDelay = 0.5;
constexpr float kButtonScale = 0.75f;
constexpr float kMarkerMargin = 12;  // the element view frame's margin on the left and top

// The drop keeps the element this far inside the canvas.
constexpr float kLeadingInset = 20;
constexpr float kTrailingInset = 15;

// Left of the open palette's edge the ghost is over the page.
float paletteEdgeX(bool landscape) { return landscape ? 900 : 644; }

// Centred on the point, then kept inside: the leading rule first, the trailing one only when the
// leading one did not apply.
float clampedOrigin(float centre, float ghostExtent, float elementExtent, float canvasExtent) {
    // The ghost's extent centres and the element's own extent limits the far side. On a canvas 768
    // wide with both extents 60, a centre of 100 gives 70, a centre of 30 gives 0 and is raised to
    // 20, and a centre of 750 gives 720, whose end at 780 passes 753, so the result is 693.
    float v = centre - ghostExtent / 2;
    if (v < kLeadingInset) {
        v = kLeadingInset;
    } else if (v + elementExtent > canvasExtent - kTrailingInset) {
        v = canvasExtent - elementExtent - kTrailingInset;
    }
    return v;
}

// Takes the marker margin off as well, since a view's frame starts that much before the element's
// content. A point at x 100 with a width of 80 gives 100 - 40 - 12 = 48. The caller must pass the
// point in the coordinates of the ghost's current superview.
ui::Rect centredFrame(ui::Point at, ui::Size size, ui::Point adjustment = {}) {
    return {at.x - size.width / 2 - kMarkerMargin + adjustment.x,
            at.y - size.height / 2 - kMarkerMargin + adjustment.y, size.width, size.height};
}

// Fits the 20-point gap between two buttons of the column.
constexpr float kNameHeight = 14;

// True while the finger is still down. The other states are final, and a cancel or reset must not
// end such a touch a second time.
bool isActive(TouchStatus s) {
    return s == TouchStatus::Pressed || s == TouchStatus::DraggingOverPalette ||
           s == TouchStatus::DraggingOverPage || s == TouchStatus::Held;
}

}  // namespace

ElementPaletteButton::ElementPaletteButton(ElementPtr element)
    : ui::View(ui::Rect{10, 5, 80, 80}), theElement(std::move(element)) {
    setBackgroundColor(ui::Color::clear());
    // Comes first because the palette picture and the preview read below belong to the views built
    // here. A null element is tolerated and gives an entry without picture or name.
    if (theElement) theElement->constructViewForPalette();
    buttonView = std::make_shared<ui::ImageView>(theElement ? theElement->paletteImage : nullptr);
    buttonView->setContentMode(ui::ContentMode::ScaleAspectFit);
    buttonView->setFrame({0, 0, 80, 80});
    addSubview(buttonView);
    nameLabel = std::make_shared<ui::Label>(ui::Rect{0, 0, 96, kNameHeight});
    nameLabel->setText(theElement ? theElement->name : std::string());
    nameLabel->setFont(ui::Font::systemFont(10));
    nameLabel->setTextAlignment(ui::TextAlignment::Center);
    nameLabel->setTextColor(ui::Color::white(0.2f));
    nameLabel->setBackgroundColor(ui::Color::clear());
    nameLabel->userInteractionEnabled = false;
    addSubview(nameLabel);
    placeNameLabel();
    ui::ImagePtr preview = theElement ? theElement->getPreviewImage() : nullptr;
    ghostView = std::make_shared<ui::ImageView>(preview);
    ghostView->setContentMode(ui::ContentMode::ScaleAspectFit);
    const ui::Size previewSize = preview ? preview->size() : ui::Size{};
    // The ghost starts at the preview's natural size and without a superview; a hold, a drag onto
    // the page or a tap attaches it later.
    ghostView->setFrame({0, 0, previewSize.width, previewSize.height});
}

// The delayed block holds the button only weakly, so cancelling just drops a task that would find
// nobody.
ElementPaletteButton::~ElementPaletteButton() { cancelPendingRemoval(); }

void ElementPaletteButton::placeNameLabel() {
    if (!nameLabel || !buttonView) return;
    const ui::Rect picture = buttonView->frame();
    // Half of the label's width of 96 is taken from the picture's middle. An 80 by 80 picture at
    // the origin puts the label at x -8, y 82. Call this again after each change of the picture's
    // frame.
    nameLabel->setFrame({picture.midX() - 48, picture.maxY() + 2, 96, kNameHeight});
}

// Captured by completions and delayed blocks in place of the raw pointer, so that a button
// destroyed in the meantime is skipped.
std::weak_ptr<ElementPaletteButton> ElementPaletteButton::weakSelf() {
    return std::static_pointer_cast<ElementPaletteButton>(sharedView());
}

// ---- Touches ----

void ElementPaletteButton::touchesBegan(const ui::TouchSet& touches, const ui::Event&) {
    if (touches.empty()) return;
    // A shrink-away of the last touch may still have its removal pending; it must not take the
    // ghost of this one.
    cancelPendingRemoval();
    // Also undoes the 0.01 scale and zero alpha of a shrink-away, so the frame set below applies
    // to a ghost in its normal state.
    removeGhostView();
    ++touchSerial_;

    animateButtonSmall();
    touchStatus = TouchStatus::Pressed;
    alignmentAdjustment = {};
    if (!mainViewController || !mainViewController->rootView()) return;
    const ui::Point loc = touches.front()->locationInView(mainViewController->rootView());
    const ui::Size shrunk = buttonView->frame().size;
    const ui::Size full = theElement ? theElement->getButtonSize() : ui::Size{80, 80};
    // Only the size comes from the template; the offset uses the pressed picture's frame. With a
    // 60 by 60 picture frame and the finger at (200, 300), the origin is (150, 253). These are
    // root view coordinates, although the ghost is attached there only later.
    ghostView->setFrame({loc.x - shrunk.width / 2 - kMarkerMargin - 8,
                         loc.y - shrunk.height / 2 - kMarkerMargin - 5, full.width, full.height});
    bringToFront(*ghostView);
}

void ElementPaletteButton::touchesMoved(const ui::TouchSet& touches, const ui::Event&) {
    if (touches.empty() || !mainViewController) return;
    PagePtr page = mainViewController->currentPage();
    if (!page || !page->pageView) return;
    const ui::Touch& touch = *touches.front();
    const ui::Point g = touch.locationInView(mainViewController->rootView());
    // g is in root view coordinates, for the palette edge, the readout and a ghost over the
    // palette. m is in page view coordinates, for a ghost that is a child of the page view. Mixing
    // them up would misplace the ghost on a scrolled or zoomed page.
    const ui::Point m = touch.locationInView(page->pageView.get());

    // Held is included because animateButtonBack can set it after a drag has already begun; the
    // next move brings the drag back.
    if (touchStatus == TouchStatus::Pressed || touchStatus == TouchStatus::Held)
        touchStatus = TouchStatus::DraggingOverPalette;
    if (touchStatus == TouchStatus::DraggingOverPalette) {
        ghostView->setFrame(centredFrame(g, ghostView->frame().size));
    } else if (touchStatus == TouchStatus::DraggingOverPage) {
        dragOverPage(g, m);
    }

    // Tested after the state changes above, so a single quick move can go from Pressed straight
    // onto the page. There is no way back during a drag: a ghost moved over the palette again
    // stays a child of the page view.
    if (touchStatus == TouchStatus::DraggingOverPalette &&
        g.x < paletteEdgeX(mainViewController->isLandscape()))
        enterPage(m);
}

void ElementPaletteButton::enterPage(ui::Point m) {
    ElementHost& editor = *mainViewController;
    PagePtr page = editor.currentPage();
    if (!page || !page->pageView) return;
    // The ghost stays visible where it hangs over the canvas's edge.
    page->pageView->setClipsToBounds(false);
    if (PositionReadout* readout = editor.readout()) readout->show();
    const ui::Size now = ghostView->frame().size;
    ghostView->removeFromSuperview();
    page->pageView->addSubview(ghostView);
    // The first frame keeps the present size under the finger in the new superview, so the growth
    // to the preview's natural size starts from there without a jump. With no preview image both
    // sizes are equal and nothing grows.
    ghostView->setFrame(centredFrame(m, now));
    const ui::Size natural = ghostView->image() ? ghostView->image()->size() : now;
    auto ghost = ghostView;
    ui::View::animate(kGhostSeconds, 0, ui::AnimationOptionCurveEaseOut,
                      [&] { ghost->setFrame(centredFrame(m, natural)); });
    touchStatus = TouchStatus::DraggingOverPage;
}

void ElementPaletteButton::dragOverPage(ui::Point g, ui::Point m) {
    ElementHost& editor = *mainViewController;
    PagePtr page = editor.currentPage();
    const ui::Size size = ghostView->frame().size;
    ui::Point adj;
    if (editor.guides() && page) {
        AlignmentGuideManager& guides = *editor.guides();
        const ui::Rect ghostFrame = centredFrame(m, size);
        // The guides compare the unsnapped ghost frame, enlarged by 10 each way, with the page's
        // elements and return the shift that lines them up. Without guides the shift stays zero
        // and the ghost simply follows the finger.
        guides.setAlignmentBounds({ghostFrame.origin, {size.width + 10, size.height + 10}});
        adj = guides.checkNewAlignmentsWithElements(page->elements);
        if (PositionReadout* readout = editor.readout())
            readout->showPosition(guides.minX + adj.x + kMarkerMargin, guides.minY + adj.y + kMarkerMargin);
    }
    // Kept for the release, where touchesEnded adds it to the drop point so that the element lands
    // where the ghost was snapped. With m.x 300, a width of 100 and a shift of 4, the ghost's x is
    // 300 - 50 - 12 + 4 = 242.
    alignmentAdjustment = adj;
    ghostView->setFrame(centredFrame(m, size, adj));
    if (PositionReadout* readout = editor.readout()) readout->placeAbove(g);
}

void ElementPaletteButton::touchesEnded(const ui::TouchSet& touches, const ui::Event& event) {
    if (touches.empty() || !mainViewController) return;
    PagePtr page = mainViewController->currentPage();
    if (!page || !page->pageView) {
        // Nothing to create on, but the ghost that the hold showed must not stay on screen.
        touchesCancelled(touches, event);
        return;
    }
    page->pageView->setClipsToBounds(true);
    const ui::Point loc = touches.front()->locationInView(page->pageView.get());
    switch (touchStatus) {
        // Still Pressed means that the finger was lifted before the 0.15-second shrink completed,
        // which counts as a tap. After that animateButtonBack has made it Held, and a release
        // without a drag creates nothing.
        case TouchStatus::Pressed:
            touchStatus = TouchStatus::Released;
            flyToMiddle();
            break;
        case TouchStatus::Held:
            touchStatus = TouchStatus::Released;
            shrinkAwayGhostView();
            break;
        case TouchStatus::DraggingOverPalette:
            touchStatus = TouchStatus::DroppedOnPalette;
            shrinkAwayGhostView();
            break;
        case TouchStatus::DraggingOverPage:
            touchStatus = TouchStatus::DroppedOnPage;
            if (PositionReadout* readout = mainViewController->readout()) readout->hide();
            // loc is in page coordinates and already free of the marker margin, which belongs to
            // the view's frame and not to the element's position.
            createElementAtPoint({loc.x + alignmentAdjustment.x, loc.y + alignmentAdjustment.y});
            if (AlignmentGuideManager* guides = mainViewController->guides()) guides->hideGuidelines();
            break;
        default:
            break;
    }
}

void ElementPaletteButton::touchesCancelled(const ui::TouchSet&, const ui::Event&) {
    if (!isActive(touchStatus)) return;
    // Read before the status is overwritten, since only a drag over the page has clipping, readout
    // and guides to put back.
    const bool overPage = touchStatus == TouchStatus::DraggingOverPage;
    touchStatus = TouchStatus::DroppedOnPalette;
    if (overPage && mainViewController) {
        restorePageClipping();
        if (PositionReadout* readout = mainViewController->readout()) readout->hide();
        if (AlignmentGuideManager* guides = mainViewController->guides()) guides->hideGuidelines();
    }
    shrinkAwayGhostView();
}

void ElementPaletteButton::resetTouch() {
    cancelPendingRemoval();
    // Makes a tap's flight that is still under way treat the ghost as no longer its own. Unlike a
    // cancel, this method then removes the ghost at once, without an animation or a delayed task.
    ++touchSerial_;
    if (touchStatus == TouchStatus::DraggingOverPage && mainViewController) {
        restorePageClipping();
        if (PositionReadout* readout = mainViewController->readout()) readout->hide();
        if (AlignmentGuideManager* guides = mainViewController->guides()) guides->hideGuidelines();
    }
    if (isActive(touchStatus)) touchStatus = TouchStatus::DroppedOnPalette;
    removeGhostView();
    buttonView->setTransform(ui::AffineTransform::identity());
}

void ElementPaletteButton::restorePageClipping() const {
    PagePtr page = mainViewController ? mainViewController->currentPage() : nullptr;
    if (page && page->pageView) page->pageView->setClipsToBounds(true);
}

// ---- Animation steps ----

void ElementPaletteButton::animateButtonSmall() {
    auto image = buttonView;
    auto weak = weakSelf();
    ui::View::animate(
        kButtonSeconds, 0, ui::AnimationOptionBeginFromCurrentState | ui::AnimationOptionCurveEaseOut,
        [&] { image->setTransform(ui::AffineTransform::scale(kButtonScale, kButtonScale)); },
        [weak](bool) {
            // The completion ignores its finished flag, so an interrupted shrink goes on to the
            // return step as well.
            if (auto self = weak.lock()) self->animateButtonBack();
        });
}

void ElementPaletteButton::animateButtonBack() {
    auto image = buttonView;
    ui::View::animate(kButtonSeconds, 0,
                      ui::AnimationOptionBeginFromCurrentState | ui::AnimationOptionCurveEaseIn,
                      [&] { image->setTransform(ui::AffineTransform::identity()); });
    // Decides what the press has become. A finished touch must not show the ghost again, and one
    // already over the page must not have its ghost pulled back into the root view. A press or a
    // drag over the palette goes on and becomes Held.
    const TouchStatus s = touchStatus;
    if (s == TouchStatus::Released || s == TouchStatus::DroppedOnPalette ||
        s == TouchStatus::DraggingOverPage || s == TouchStatus::DroppedOnPage)
        return;
    if (!mainViewController || !mainViewController->rootView()) return;
    mainViewController->rootView()->addSubview(ghostView);
    touchStatus = TouchStatus::Held;
}

void ElementPaletteButton::shrinkAwayGhostView() {
    auto ghost = ghostView;
    ui::View::animate(kGhostSeconds, 0,
                      ui::AnimationOptionBeginFromCurrentState | ui::AnimationOptionCurveEaseOut, [&] {
                          ghost->setTransform(ui::AffineTransform::scale(0.01f, 0.01f));
                          ghost->setAlpha(0);
                      });
    // Drops an earlier task before its id is overwritten, so at most one removal is pending.
    cancelPendingRemoval();
    auto weak = weakSelf();
    pendingRemoval_ = ui::performAfterDelay(kRemoveGhostDelay, [weak] {
        auto self = weak.lock();
        if (!self) return;
        // Zero stands for no pending task; cleared here because this one has already run.
        self->pendingRemoval_ = 0;
        self->removeGhostView();
    });
}

void ElementPaletteButton::removeGhostView() {
    // The view is only detached, not destroyed, and its scale and alpha are restored for the next
    // touch.
    ghostView->removeFromSuperview();
    ghostView->setTransform(ui::AffineTransform::identity());
    ghostView->setAlpha(1);
}

void ElementPaletteButton::cancelPendingRemoval() {
    if (pendingRemoval_) ui::RunLoop::main().cancel(pendingRemoval_);
    pendingRemoval_ = 0;
}

void ElementPaletteButton::flyToMiddle() {
    ElementHost& editor = *mainViewController;
    PagePtr page = editor.currentPage();
    if (!page || !editor.rootView()) return;
    const ui::Point c = editor.isLandscape() ? ui::Point{512, 384} : ui::Point{384, 512};
    const float s = page->pageScale;
    const ui::Size image = ghostView->image() ? ghostView->image()->size() : ghostView->frame().size;
    // The flight ends at the size the preview has at the page's scale: a 100 by 40 image at scale
    // 1.5 becomes 150 by 60, with its frame at (425, 342) in landscape.
    const ui::Size scaled{image.width * s, image.height * s};
    editor.rootView()->addSubview(ghostView);
    auto ghost = ghostView;
    auto weak = weakSelf();
    ui::View::animate(
        kGhostSeconds, 0, ui::AnimationOptionCurveEaseOut, [&] { ghost->setFrame(centredFrame(c, scaled)); },
        [weak](bool) {
            if (auto self = weak.lock()) self->animateCreateNewElement();
        });
    // Read after the block: the frame is already the flight's end.
    tapGhostSize_ = ghostView->frame().size;
    // Size and serial are saved together because a new touch during the flight may resize the
    // ghost before the completion uses them.
    tapSerial_ = touchSerial_;
}

void ElementPaletteButton::animateCreateNewElement() {
    // A touch that began during the flight owns the ghost now; the tap still creates its element.
    const bool ghostIsOurs = tapSerial_ == touchSerial_;
    PagePtr page = mainViewController ? mainViewController->currentPage() : nullptr;
    if (!page || !page->pageView || !mainViewController->rootView()) {
        if (ghostIsOurs) ghostView->removeFromSuperview();
        return;
    }
    // The ghost size passed on is scaled by s while the element's is not, and d makes up for most
    // of that. With an element and preview 100 wide, s = 2 centres by 200 / 2 = 100 and d.x is 55;
    // s = 0.5 centres by 25 and d.x is -20. Both put the left edge 45 before q.x. At scale 1, d
    // stays zero.
    const double s = page->pageScale;
    const double w = theElement ? theElement->size.width : 0;
    const double h = theElement ? theElement->size.height : 0;
    ui::Point d;
    if (s > 1) {
        d = {static_cast<float>((s - 1) * w * 0.55), static_cast<float>((s - 1) * h * 0.57)};
    } else if (s < 1) {
        d = {static_cast<float>(-(w * 0.1) / s), static_cast<float>(-(h * 0.1) / s)};
    }
    const ui::Point p = mainViewController->isLandscape() ? ui::Point{512, 404} : ui::Point{484, 462};
    // p is a fixed point on the screen; converting it finds the page position that lies under it
    // at the current scroll and zoom.
    const ui::Point q = page->pageView->convertPointFrom(p, mainViewController->rootView());
    createCopyAt({q.x + d.x, q.y + d.y}, tapGhostSize_);
    if (ghostIsOurs) ghostView->removeFromSuperview();
}

// ---- Creating ----

void ElementPaletteButton::createElementAtPoint(ui::Point point) {
    // Uses the ghost's size as it is at the release, so it must be read before anything resizes
    // the ghost.
    createCopyAt(point, ghostView->frame().size);
    ghostView->removeFromSuperview();
}

void ElementPaletteButton::createCopyAt(ui::Point point, ui::Size ghostSize) {
    if (!mainViewController || !theElement) return;
    ElementHost& editor = *mainViewController;
    PagePtr page = editor.currentPage();
    if (!page) return;
    const ui::Size canvas = page->canvasSize;
    // Points on the border are refused too, so x = 0 creates nothing. The test stands before the
    // unselect call, and a drop outside the canvas therefore leaves the selection as it was.
    if (!(point.x > 0 && point.x < canvas.width && point.y > 0 && point.y < canvas.height)) return;

    editor.unselectAllControls();
    ElementPtr c = theElement->copyWithZone();
    if (!c) return;
    // The copy's views are built with its own page and controller, never the template's.
    c->page = page;
    c->mainViewController = &editor;
    page->addElementToPage(c, false);
    // Centring uses the ghost's size and the limits use the copy's own, as the two can differ on a
    // scaled page.
    c->position = {clampedOrigin(point.x, ghostSize.width, c->size.width, canvas.width),
                   clampedOrigin(point.y, ghostSize.height, c->size.height, canvas.height)};
    c->resize();
    c->enterSelectedMode();
    // Runs once the copy is on the page, placed and selected, so the pipeline sees the finished
    // state.
    editor.runChangePipeline(page);
    ui::Analytics::logEvent("Add Control", {{"Control", c->name}});
}

}  // namespace wm
