/*
 * Keeps a column of page thumbnails in step with the project and turns touches on it into requests
 * to the ElementHost. A full build goes through setupPageViewer, while adding or deleting a page
 * patches the button and label vectors in place. A button's tag is its page index plus one, and a
 * tap is turned back into a page index through it, so tags, slots and vector order have to move
 * together. The host holds the current page and shouldKeepPageLocked, which is raised when a
 * finger lands and lowered once it is done. Button actions and the delayed removal go through a
 * weak self_, so they do not touch a panel that is gone.
 */
#include "panels/PageViewerPanel.h"

#include <algorithm>

#include "canvas/PageView.h"
#include "model/ElementHost.h"
#include "model/StateManager.h"
#include "panels/PageViewerView.h"
#include "platform/base/Format.h"
#include "platform/base/RunLoop.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/MenuController.h"
#include "platform/views/ScrollView.h"
#include "platform/views/ScrollViewDelegate.h"

namespace wm {

namespace {

// Also the delay before a deleted thumbnail is taken out, so that its shrinking is seen to the
// end.
constexpr double kSlideSeconds = 0.25;
// The same 85 is written out in buttonSlot and labelSlot in the header; change all three together
// or the content height no longer fits the buttons.
constexpr float kSlotPitch = 85;

// The cast is unchecked. It holds because these actions are attached to ui::Button objects alone.
ui::Button& asButton(ui::Control& control) { return static_cast<ui::Button&>(control); }

}  // namespace

// A finger that scrolls the strip must not pan the canvas meanwhile.
class PageViewerPanel::ScrollDelegate : public ui::ScrollViewDelegate {
  public:
    explicit ScrollDelegate(PageViewerPanel& panel) : panel_(panel) {}

    void scrollViewWillBeginDragging(ui::ScrollView&) override {
        if (panel_.mainViewController) panel_.mainViewController->shouldKeepPageLocked = true;
    }
    // The finger has lifted by the time the strip coasts, so the canvas may pan again before the
    // scrolling stops.
    void scrollViewWillBeginDecelerating(ui::ScrollView&) override {
        if (panel_.mainViewController) panel_.mainViewController->shouldKeepPageLocked = false;
    }

  private:
    PageViewerPanel& panel_;  // owns this delegate
};

// The view starts at kHiddenX. The delegate is given *this before the body runs, which is fine
// because its constructor stores the reference without using the panel.
PageViewerPanel::PageViewerPanel()
    : pageViewerView(std::make_shared<PageViewerView>(ui::Rect{-170, 44, 170, 960})),
      pageScrollView(std::make_shared<ui::ScrollView>(ui::Rect{0, 70, 140, 860})),
      addPageButton(std::make_shared<ui::Button>(ui::Rect{30, 15, 109, 43})),
      bgImgView(std::make_shared<ui::ImageView>(ui::Rect{0, 0, 170, 960})),
      selectedPageImgView(std::make_shared<ui::ImageView>(ui::Image::named("obj_paperclip.png"))),
      scrollDelegate_(std::make_shared<ScrollDelegate>(*this)) {
    pageViewerView->panel = this;
    pageViewerView->setBackgroundColor(ui::Color::clear());
    pageScrollView->setBackgroundColor(ui::Color::clear());
    pageScrollView->showsVerticalScrollIndicator = true;
    pageScrollView->delegate = scrollDelegate_;
    // The action captures this weak pointer and not the panel: the button is shared and could be
    // held by others after the panel is destroyed.
    std::weak_ptr<PageViewerPanel*> weak = self_;
    addPageButton->addTarget(
        this,
        [weak](ui::Control&, const ui::Event*) {
            if (auto panel = weak.lock()) (*panel)->addPageClick();
        },
        ui::ControlEventTouchUpInside);
    // The background goes in first so that the add button and the thumbnails are drawn over it.
    pageViewerView->addSubview(bgImgView);
    pageViewerView->addSubview(addPageButton);
    pageViewerView->addSubview(pageScrollView);
    // Slot 1 is {35, 15, 102, 76}, so the clip starts at (39, 11), sticking out 4 points above the
    // first thumbnail.
    selectedPageImgView->setFrame({paperclipOrigin(buttonSlot(1)), {20, 29}});
    pageScrollView->addSubview(selectedPageImgView);
}

// The view is shared and may outlive the panel, so its raw back pointer is cleared; the view's
// handlers test it for null.
PageViewerPanel::~PageViewerPanel() {
    if (pageViewerView) pageViewerView->panel = nullptr;
}

void PageViewerPanel::setupImages() {
    if (!mainViewController || !mainViewController->state()) return;
    const StateManager& state = *mainViewController->state();
    bgImgView->setImage(ui::Image::named(state.themed(state.pagePanelPortraitFilenames)));
    addPageButton->setImage(ui::Image::named(state.themed(state.newPageButtonFilenames)));
}

// Gives -1 without a host or state. Callers that add 1 then look for tag 0, which matches no
// button because tags start at 1.
int PageViewerPanel::currentPageIndex() const {
    const StateManager* state = mainViewController ? mainViewController->state() : nullptr;
    return state ? state->currentPage : -1;
}

// ---- Thumbnails and labels ----

void PageViewerPanel::setupPageViewer(const ProjectPtr& shown) {
    // Set before the build, which reads the pages through this weak pointer. createPageButtons
    // also clears the strip and places the clip, so the calls around it are repeats; the closing
    // label update leaves the numbers above the clip.
    project = shown;
    clearAllPageButtons();
    createPageButtons();
    moveSelectedPageImage();
    pageScrollView->bringSubviewToFront(selectedPageImgView.get());
    updatePageNumberLabels();
}

// Views leave the scroll view before the vectors are emptied, since after that the panel has no
// handle left to remove them by.
void PageViewerPanel::clearAllPageButtons() {
    for (const auto& button : pageButtons) button->removeFromSuperview();
    for (const auto& label : pageNumberLabels) label->removeFromSuperview();
    pageButtons.clear();
    pageNumberLabels.clear();
}

// Makes and wires a button but does not show it: the caller adds it to the scroll view and to
// pageButtons. A null page gives a button with no picture.
std::shared_ptr<ui::Button> PageViewerPanel::makePageButton(int tag, const PagePtr& page) {
    auto button = std::make_shared<ui::Button>(buttonSlot(tag));
    button->tag = tag;
    // The 107 x 81 thumbnail holds the page in its top-left 102 x 76, the button's size.
    button->setClipsToBounds(true);
    button->imageView()->setContentMode(ui::ContentMode::TopLeft);
    if (page) button->setImage(page->thumbnail);

    // For one event the actions run in the order they are added: the strip's switch on a release
    // inside comes before the controller's end of a drag.
    std::weak_ptr<PageViewerPanel*> weak = self_;
    button->addTarget(
        this,
        [weak](ui::Control& sender, const ui::Event*) {
            if (auto panel = weak.lock()) (*panel)->switchPages(asButton(sender));
        },
        ui::ControlEventTouchUpInside);
    button->addTarget(
        this,
        [weak](ui::Control&, const ui::Event*) {
            if (auto panel = weak.lock()) (*panel)->pageButtonDown();
        },
        ui::ControlEventTouchDown);
    // Captured as a raw pointer when the button is made. A button made before mainViewController
    // is set therefore has no drag actions, and setting the host later does not add them; the
    // strip has to be rebuilt.
    ElementHost* vc = mainViewController;
    if (!vc) return button;
    button->addTarget(
        vc, [vc](ui::Control& sender, const ui::Event*) { vc->pageButtonTouchDown(asButton(sender)); },
        ui::ControlEventTouchDown);
    // A cancelled touch ends the drag as a release does, so that pages and links agree.
    button->addTarget(
        vc, [vc](ui::Control& sender, const ui::Event*) { vc->pageButtonTouchUp(asButton(sender)); },
        ui::ControlEventTouchUpInside | ui::ControlEventTouchUpOutside | ui::ControlEventTouchCancel);
    // The host's drag handler takes the event by reference, so a call that comes without one is
    // dropped.
    button->addTarget(
        vc,
        [vc](ui::Control& sender, const ui::Event* event) {
            if (event) vc->pageButtonDragInside(asButton(sender), *event);
        },
        ui::ControlEventTouchDragInside);
    return button;
}

std::shared_ptr<ui::Label> PageViewerPanel::makePageNumberLabel(int index) {
    auto label = std::make_shared<ui::Label>(labelSlot(index));
    label->setText(ui::stringWithFormat("%d", index + 1));
    label->setTextColor(ui::Color::gray());
    label->setFont(ui::Font::systemFont(12));
    label->setTextAlignment(ui::TextAlignment::Right);
    label->setBackgroundColor(ui::Color::clear());
    label->setShadowColor(ui::Color::white(0.9f, 0.5f));
    label->setShadowOffset({1, 1});
    return label;
}

// Three pages give 85 * 3 + 15 = 270. The third button ends at 185 + 76 = 261, which leaves 9
// points under it.
void PageViewerPanel::setContentHeightForPages(std::size_t count) {
    pageScrollView->setContentSize({140, kSlotPitch * static_cast<float>(count) + 15});
}

// An expired project counts as one with no pages and leaves an empty strip. The labels are made
// last, after the clip is raised, so they end up on top.
void PageViewerPanel::createPageButtons() {
    clearAllPageButtons();
    auto shown = project.lock();
    const std::size_t count = shown ? shown->pages.size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        auto button = makePageButton(static_cast<int>(i) + 1, shown->pages[i]);
        pageScrollView->addSubview(button);
        pageButtons.push_back(button);
    }
    setContentHeightForPages(count);
    moveSelectedPageImage();
    pageScrollView->bringSubviewToFront(selectedPageImgView.get());
    createPageNumberLabels();
}

void PageViewerPanel::createPageNumberLabels() {
    for (const auto& label : pageNumberLabels) label->removeFromSuperview();
    pageNumberLabels.clear();
    auto shown = project.lock();
    const std::size_t count = shown ? shown->pages.size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        auto label = makePageNumberLabel(static_cast<int>(i));
        pageScrollView->addSubview(label);
        pageNumberLabels.push_back(label);
    }
}

// Numbers follow the position in the vector, so after one label is erased the rest are moved and
// renumbered here.
void PageViewerPanel::updatePageNumberLabels() {
    for (std::size_t k = 0; k < pageNumberLabels.size(); ++k) {
        const auto& label = pageNumberLabels[k];
        label->setFrame(labelSlot(static_cast<int>(k)));
        label->setText(ui::stringWithFormat("%d", static_cast<int>(k) + 1));
        // Label slot 0 spans x 109 to 129, inside the 35 to 137 of button slot 1, so a label under
        // its thumbnail would be hidden.
        pageScrollView->bringSubviewToFront(label.get());
    }
}

// Expects the new page to be at the end of the project already, with no button yet. With four
// pages it makes tag 4 at y 270 and label 3, reading "4". Call it once per added page; it does not
// move the clip.
void PageViewerPanel::createNewPageButton() {
    auto shown = project.lock();
    if (!shown || shown->pages.empty()) return;
    const int n = static_cast<int>(shown->pages.size());
    auto button = makePageButton(n, shown->pages.back());
    pageScrollView->addSubview(button);
    pageButtons.push_back(button);
    // The content grows before the scroll: with a fourth page the new button starts at 270, just
    // where the old content ended.
    setContentHeightForPages(pageButtons.size());
    pageScrollView->scrollRectToVisible(button->frame(), true);
    auto label = makePageNumberLabel(n - 1);
    pageScrollView->addSubview(label);
    pageNumberLabels.push_back(label);
}

// Looks the button up by tag and not by position. Deleting index 1 of four pages removes tag 2,
// and tags 3 and 4 become 2 and 3 and slide up one slot.
void PageViewerPanel::deletePageButton(int index) {
    auto it = std::find_if(pageButtons.begin(), pageButtons.end(),
                           [index](const auto& button) { return button->tag == index + 1; });
    if (it == pageButtons.end()) return;
    // Keeps the button alive after the erase, for the shrinking and the delayed removal.
    std::shared_ptr<ui::Button> gone = *it;
    pageButtons.erase(it);
    // The block captures locals by reference, and the clip is placed by the new tags further down,
    // so this relies on animate running the block before it returns.
    ui::View::animate(kSlideSeconds, 0,
                      ui::AnimationOptionBeginFromCurrentState | ui::AnimationOptionCurveEaseInOut, [&] {
                          gone->setTransform(ui::AffineTransform::scale(0.1f, 0.1f));
                          for (const auto& button : pageButtons) {
                              if (button->tag <= index) continue;
                              button->tag -= 1;
                              button->setFrame(buttonSlot(button->tag));
                          }
                      });
    setContentHeightForPages(pageButtons.size());
    std::weak_ptr<PageViewerPanel*> weak = self_;
    // The captured button is taken out of the strip even if the panel has been destroyed in the
    // meantime.
    ui::performAfterDelay(kSlideSeconds, [weak, gone] {
        if (auto panel = weak.lock()) {
            (*panel)->removePageButton(gone);
        } else {
            gone->removeFromSuperview();
        }
    });
    // Has to follow the renumbering, because the current page's button is found by its tag.
    moveSelectedPageImage();
    pageScrollView->bringSubviewToFront(selectedPageImgView.get());
    // Which label goes hardly matters, as the update below gives those left new places and
    // numbers; what counts is that there is one fewer.
    if (index >= 0 && static_cast<std::size_t>(index) < pageNumberLabels.size()) {
        pageNumberLabels[static_cast<std::size_t>(index)]->removeFromSuperview();
        pageNumberLabels.erase(pageNumberLabels.begin() + index);
    }
    updatePageNumberLabels();
}

void PageViewerPanel::removePageButton(const std::shared_ptr<ui::Button>& button) {
    if (button) button->removeFromSuperview();
}

// Stops at the shorter of the two lists, so it can run while a page has no button yet.
void PageViewerPanel::updatePageButtonImages() {
    auto shown = project.lock();
    if (!shown) return;
    for (std::size_t i = 0; i < pageButtons.size() && i < shown->pages.size(); ++i)
        pageButtons[i]->setImage(shown->pages[i]->thumbnail);
}

void PageViewerPanel::updatePageButtonImageAtIndex(int index) {
    auto shown = project.lock();
    if (!shown || index < 0) return;
    const auto i = static_cast<std::size_t>(index);
    if (i >= shown->pages.size() || i >= pageButtons.size()) return;
    pageButtons[i]->setImage(shown->pages[i]->thumbnail);
}

// Takes the button's actual frame and not its slot, so the clip goes where the button stands at
// that moment.
void PageViewerPanel::moveSelectedPageImage() {
    const int tag = currentPageIndex() + 1;
    for (const auto& button : pageButtons) {
        if (button->tag != tag) continue;
        selectedPageImgView->setFrame({paperclipOrigin(button->frame()), {20, 29}});
        return;
    }
}

// ---- What a person does on the strip ----

void PageViewerPanel::addPageClick() {
    if (mainViewController) mainViewController->addPage();
}

// With page index 2 current, a tap on tag 3 opens the menu and a tap on tag 1 asks for page 0. A
// release that ends a drag does neither and just lifts the lock.
void PageViewerPanel::switchPages(ui::Button& sender) {
    ElementHost* vc = mainViewController;
    if (!vc) return;
    if (!vc->isDraggingPageButton) {
        if (sender.tag == currentPageIndex() + 1) {
            // Menu commands go to the first responder, so the view that answers them has to take
            // that role before the menu is shown.
            pageViewerView->becomeFirstResponder();
            // The button's frame is in the scroll view's content coordinates, while the menu is
            // aimed within the panel view.
            const ui::Rect target = pageScrollView->convertRectTo(sender.frame(), pageViewerView.get());
            pageViewerView->setNeedsDisplay();
            ui::MenuController& menu = ui::MenuController::shared();
            // The action strings must match the constants in PageViewerView.cpp to the letter,
            // colon included, or the view refuses the command.
            menu.menuItems = {{"Duplicate", "duplicatePageMenuClick:"},
                              {"Delete", "deletePageMenuClick:"},
                              {"Canvas Size", "canvasSizeMenuClick:"}};
            menu.arrowDirection = ui::MenuArrowDirection::Left;
            menu.setTargetRect(target, pageViewerView.get());
            menu.setMenuVisible(true, true);
        } else {
            vc->doSwitchPagesStart(sender.tag - 1);
        }
    }
    vc->shouldKeepPageLocked = false;
}

void PageViewerPanel::pageButtonDown() {
    if (mainViewController) mainViewController->shouldKeepPageLocked = true;
}

void PageViewerPanel::doSwitchPagesStart(int pageIndex) {
    if (mainViewController) mainViewController->doSwitchPagesStart(pageIndex);
}

void PageViewerPanel::duplicatePageMenuClick() {
    if (mainViewController) mainViewController->duplicateCurrentPage();
}

void PageViewerPanel::deletePageMenuClick() {
    if (mainViewController) mainViewController->deletePageButtonClick();
}

// Uses the page index directly as a position in pageButtons, so the vector must be in page order.
// The frame goes along with the scroll view it is measured in, and sliding the strip does not
// change it.
void PageViewerPanel::canvasSizeMenuClick() {
    const int index = currentPageIndex();
    if (!mainViewController || index < 0 || static_cast<std::size_t>(index) >= pageButtons.size()) return;
    slideOutViewer();
    mainViewController->presentCanvasSizePanel(pageButtons[static_cast<std::size_t>(index)]->frame(),
                                               pageScrollView.get());
}

// ---- Open, collapsed, hidden ----

void PageViewerPanel::slideTo(float x) {
    auto view = pageViewerView;
    // Starting from the current state lets a slide that interrupts another carry on from where the
    // strip is. Just x changes, so the height set for the orientation stays.
    ui::View::animate(kSlideSeconds, 0,
                      ui::AnimationOptionBeginFromCurrentState | ui::AnimationOptionCurveEaseInOut, [&] {
                          ui::Rect f = view->frame();
                          f.origin.x = x;
                          view->setFrame(f);
                      });
}

// isShowing also decides where placeForOrientation puts the strip after a turn, so it changes
// together with the slide.
void PageViewerPanel::slideInViewer() {
    isShowing = true;
    slideTo(kOpenX);
}

// A page left where the open strip's edge was follows it back.
void PageViewerPanel::slideOutViewer() {
    isShowing = false;
    slideTo(kClosedX);
    if (!mainViewController) return;
    PageView* view = mainViewController->currentPageView();
    // An exact comparison: a page at any other x, even 135.5, stays where it is.
    if (view && view->frame().origin.x == 136) mainViewController->adjustCanvasPosition();
}

// Leaves isShowing alone, so a later placeForOrientation brings the strip back open or collapsed
// as it was.
void PageViewerPanel::hideViewer() { slideTo(kHiddenX); }

namespace {

float stripHeight(bool portrait) { return portrait ? 960 : 704; }

}  // namespace

// Sizes the contents but not the panel view itself; placeAt gives that its height. The scroll view
// is 100 shorter than the strip either way: 70 above it and 30 below.
void PageViewerPanel::layoutForOrientation(bool portrait) {
    pageScrollView->setFrame({0, 70, 140, portrait ? 860.0f : 604.0f});
    if (const StateManager* state = mainViewController ? mainViewController->state() : nullptr) {
        bgImgView->setImage(ui::Image::named(state->themed(portrait ? state->pagePanelPortraitFilenames
                                                                    : state->pagePanelLandscapeFilenames)));
    }
    bgImgView->setFrame({0, 0, 170, stripHeight(portrait)});
}

void PageViewerPanel::placeAt(float x, bool portrait) {
    pageViewerView->setFrame({x, 44, 170, stripHeight(portrait)});
}

// Further left than kHiddenX, with the right edge at -230 and not 0. The height is the portrait
// one until placeAt sets another.
void PageViewerPanel::placeOffScreen() { pageViewerView->setFrame({-400, 44, 170, 960}); }

}  // namespace wm
