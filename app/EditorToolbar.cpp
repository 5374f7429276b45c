/*
 * Builds the bar above the page editor, answers its buttons, and repaints or rearranges the
 * controller's views when the theme or the orientation changes. The views and popovers belong to
 * the controller; only the theme sheet and its answer are tracked here. Info, Tools and Edit share
 * one popover: a button swaps its own panel in, or closes the popover when that panel is already
 * showing. A theme choice goes from the sheet through the button mapping into changeThemes, which
 * stores the index that later rotations read back. The first rotation call also lays out the start
 * screen.
 */
#include "app/EditorToolbar.h"

#include <string>
#include <vector>

#include "app/CanvasGestures.h"
#include "app/EditorModes.h"
#include "app/WiremarkViewController.h"
#include "canvas/ElementPropertiesViewController.h"
#include "model/DataManager.h"
#include "model/HistoryManager.h"
#include "model/InterfaceOrientation.h"
#include "model/Project.h"
#include "model/StateManager.h"
#include "panels/EditOptionsViewController.h"
#include "panels/ElementPalette.h"
#include "panels/ElementPaletteCategoryView.h"
#include "panels/PageViewerPanel.h"
#include "panels/ToolsViewController.h"
#include "platform/base/Log.h"
#include "platform/views/ActionSheet.h"
#include "platform/views/ActionSheetDelegate.h"
#include "platform/views/Animation.h"
#include "platform/views/BarButtonItem.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/PageControl.h"
#include "platform/views/PopoverController.h"
#include "platform/views/TextField.h"
#include "platform/views/Toolbar.h"

namespace wm {

namespace {

constexpr float kBarHeight = 44;
constexpr double kThemeSwitchSeconds = 0.5;
// These index the picture tables in StateManager and run opposite to the sheet, which lists
// Classic as button 0 while its theme is 1.
constexpr int kClassicTheme = 1;
constexpr int kRiriduTheme = 0;

void setFrameOrigin(ui::View& view, ui::Point origin) {
    ui::Rect frame = view.frame();
    frame.origin = origin;
    view.setFrame(frame);
}

void setFrameY(ui::View& view, float y) {
    ui::Rect frame = view.frame();
    frame.origin.y = y;
    view.setFrame(frame);
}

// The table's picture for a theme; "" and a theme outside the table name none.
ui::ImagePtr themeImage(const std::vector<std::string>& table, int themeIndex) {
    // With two names in the table, 0 and 1 can give a picture while -1 and 2 give null, so callers
    // may pass a stored index without checking it against each table.
    if (themeIndex < 0 || static_cast<std::size_t>(themeIndex) >= table.size()) return nullptr;
    const std::string& name = table[static_cast<std::size_t>(themeIndex)];
    return name.empty() ? nullptr : ui::Image::named(name);
}

}  // namespace

// The sheet's one answer, told to the toolbar it was asked by while that still exists.
class EditorToolbar::SheetAnswer : public ui::ActionSheetDelegate {
  public:
    std::function<void(int)> answered;

    void actionSheetClickedButtonAtIndex(ui::ActionSheet*, int buttonIndex) override {
        // The callback is moved out and the member cleared before it runs, so a second report
        // finds nothing to call and the closure stays alive even if this object is replaced
        // meanwhile. The explicit null is needed because a moved-from std::function is left in an
        // unspecified state.
        auto run = std::move(answered);
        answered = nullptr;
        if (run) run(buttonIndex);
    }
};

EditorToolbar::EditorToolbar(WiremarkViewController& controller) : vc_(controller) {}

EditorToolbar::~EditorToolbar() {
    // The sheet may outlive the toolbar, and its delegate is a bare pointer to the answer that
    // dies with themeAnswer_, so the link is cut here.
    if (auto sheet = themeSheet_.lock()) sheet->delegate = nullptr;
}

// Turns a button's position into a theme index: button 0 gives theme 1 and button 1 gives theme 0.
// Anything else gives -1, which the sheet's callback ignores.
int EditorToolbar::themeIndexForSheetButton(int buttonIndex) {
    switch (buttonIndex) {
        case ClassicButton:
            return kClassicTheme;
        case RiriduButton:
            return kRiriduTheme;
        default:
            return -1;
    }
}

// ---- The bar ----

void EditorToolbar::buildToolbar() {
    auto root = vc_.view();
    const float width = root->bounds().size.width;
    vc_.topPageToolbar = std::make_shared<ui::Toolbar>(ui::Rect{0, 0, width, kBarHeight});
    vc_.topPageToolbar->autoresizingMask = ui::AutoresizingFlexibleWidth;
    const auto item = [](const std::string& title, std::function<void()> action) {
        return std::make_shared<ui::BarButtonItem>(title, ui::BarButtonItemStyle::Bordered,
                                                   [action](ui::BarButtonItem&) { action(); });
    };
    const auto systemItem = [](ui::BarButtonSystemItem kind, std::function<void()> action) {
        return std::make_shared<ui::BarButtonItem>(kind, [action](ui::BarButtonItem&) { action(); });
    };
    vc_.projectsButton = item("Projects", [this] { vc_.projectsButtonClick(); });
    vc_.undoButton = systemItem(ui::BarButtonSystemItem::Undo, [this] { undoButtonClicked(); });
    vc_.redoButton = systemItem(ui::BarButtonSystemItem::Redo, [this] { redoButtonClicked(); });
    // The history starts empty.
    vc_.undoButton->setEnabled(false);
    vc_.redoButton->setEnabled(false);
    vc_.flexibleSpace1 = std::make_shared<ui::BarButtonItem>(ui::BarButtonSystemItem::FlexibleSpace);
    vc_.infoButton = item("Info", [this] { infoButtonClicked(); });
    vc_.editButton = item("Edit", [this] { editOptionsButtonClicked(); });
    vc_.toolsButton = item("Tools", [this] { toolsButtonClicked(); });
    vc_.presentationModeButton =
        systemItem(ui::BarButtonSystemItem::Play, [this] { vc_.presentationModeButtonClick(); });
    root->addSubview(vc_.topPageToolbar);

    // An inset of 184 on both sides keeps the title centred: a width of 768 leaves 400 for it,
    // 1024 leaves 656, and the flexible width keeps both margins when the view is resized.
    vc_.toolbarTitle = std::make_shared<ui::Label>(ui::Rect{184, 0, width - 368, kBarHeight});
    vc_.toolbarTitle->autoresizingMask = ui::AutoresizingFlexibleWidth;
    vc_.toolbarTitle->setBackgroundColor(ui::Color::clear());
    vc_.toolbarTitle->setTextColor(ui::Color::white(1));
    vc_.toolbarTitle->setShadowColor(ui::Color::white(0, 0.5f));
    root->addSubview(vc_.toolbarTitle);
}

// ---- The shared popover's panels ----

void EditorToolbar::dismissProjectList() {
    if (vc_.projectListPopover) vc_.projectListPopover->dismissPopoverAnimated(true);
}

bool EditorToolbar::isShowing(const void* content) const {
    // Compares object identity, so a popover that is open with another panel counts as not showing
    // this one, and the button then swaps panels instead of closing it.
    return vc_.genericPopover && vc_.genericPopover->isPopoverVisible() &&
           vc_.genericPopover->contentViewController().get() == content;
}

void EditorToolbar::infoButtonClicked() {
    dismissProjectList();
    if (isShowing(vc_.elementPropVC.get())) {
        vc_.genericPopover->dismissPopoverAnimated(true);
        return;
    }
    showPropertiesPopover();
}

// Filled before presenting; the first showing fills it again once its controls are in place.
void EditorToolbar::showPropertiesPopover() {
    ElementPropertiesViewController* properties = vc_.elementPropVC.get();
    if (!properties || !vc_.genericPopover || !vc_.infoButton) return;
    // An empty selection returns before the popover is touched, so a panel that is already open
    // stays as it is.
    if (vc_.selectedElements.empty()) {
        // Only a showing with a selection is ever filled twice.
        properties->hasPopoverOpenedBefore = true;
        return;
    }
    const auto fill = [this, properties] {
        if (vc_.selectedElements.size() == 1)
            properties->setupContentView();
        else
            properties->setupContentViewForMultiple();
    };
    // The panel has to be the popover's content before it is filled and presented; setting it
    // again is skipped when an earlier tap left it there.
    if (vc_.genericPopover->contentViewController() != vc_.elementPropVC)
        vc_.genericPopover->setContentViewController(vc_.elementPropVC, false);
    fill();
    vc_.genericPopover->presentPopoverFromBarButtonItem(*vc_.infoButton, ui::PopoverArrowDirectionAny, false);
    if (properties->hasPopoverOpenedBefore) return;
    fill();
    properties->hasPopoverOpenedBefore = true;
}

void EditorToolbar::toolsButtonClicked() {
    dismissProjectList();
    if (!vc_.genericPopover || !vc_.toolsOptionsVC || !vc_.toolsButton) return;
    if (isShowing(vc_.toolsOptionsVC.get())) {
        vc_.genericPopover->dismissPopoverAnimated(true);
        return;
    }
    // The size is set after the panel becomes the content and before presenting, so the popover
    // doesn't open at a size left by another panel.
    vc_.genericPopover->setContentViewController(vc_.toolsOptionsVC, true);
    vc_.toolsOptionsVC->setPopoverSize(*vc_.genericPopover);
    vc_.genericPopover->presentPopoverFromBarButtonItem(*vc_.toolsButton, ui::PopoverArrowDirectionUp, true);
}

void EditorToolbar::editOptionsButtonClicked() {
    dismissProjectList();
    EditOptionsViewController* edit = vc_.editOptionsVC.get();
    if (!vc_.genericPopover || !edit || !vc_.editButton) return;
    if (isShowing(edit)) {
        vc_.genericPopover->dismissPopoverAnimated(true);
        return;
    }
    // Only enabled here; the selection and the clipboard commands disable them.
    if (!vc_.selectedElements.empty()) {
        edit->cutButton->setEnabled(true);
        edit->copyButton->setEnabled(true);
    }
    // Paste depends on the clipboard alone, so it can become available with nothing selected.
    if (!vc_.canvas->clipboardElements.empty()) edit->pasteButton->setEnabled(true);
    vc_.genericPopover->setContentViewController(vc_.editOptionsVC, true);
    edit->setPopoverSize(*vc_.genericPopover);
    vc_.genericPopover->presentPopoverFromBarButtonItem(*vc_.editButton, ui::PopoverArrowDirectionUp, false);
}

void EditorToolbar::undoButtonClicked() {
    if (vc_.genericPopover) vc_.genericPopover->dismissPopoverAnimated(true);
    dismissProjectList();
    if (vc_.historyMgr) vc_.historyMgr->undoLastAction();
}

void EditorToolbar::redoButtonClicked() {
    if (vc_.genericPopover) vc_.genericPopover->dismissPopoverAnimated(true);
    dismissProjectList();
    if (vc_.historyMgr) vc_.historyMgr->redoNextAction();
}

// ---- Themes ----

void EditorToolbar::themeButtonClicked() {
    auto root = vc_.view();
    if (!root) return;
    // An older sheet that is still open is closed first, while its answer object still exists;
    // assigning themeAnswer_ below releases that object.
    if (auto open = themeSheet_.lock(); open && open->isVisible())
        open->dismissWithClickedButtonIndex(open->cancelButtonIndex, false);
    auto answer = std::make_shared<SheetAnswer>();
    answer->answered = [this](int buttonIndex) {
        const int theme = themeIndexForSheetButton(buttonIndex);
        if (theme >= 0) changeThemes(theme);
    };
    // Listed Classic first; the answer maps each button to its theme.
    auto sheet = std::make_shared<ui::ActionSheet>("Select Theme", answer.get(), "", "",
                                                   std::vector<std::string>{"Classic", "Riridu"});
    // The sheet takes the answer as a bare pointer, so this member keeps it alive. The sheet
    // itself is held weakly, and lock() gives null once it has gone.
    themeAnswer_ = answer;
    themeSheet_ = sheet;
    sheet->showInView(root.get());
}

// Stores the theme first and repaints afterwards; a failed save is only logged and the new look
// still applies. The index is checked against the canvas table alone, and other tables may be
// shorter because themeImage returns null past their end.
void EditorToolbar::changeThemes(int themeIndex) {
    StateManager* state = vc_.stateMgr.get();
    if (!state || themeIndex < 0 || static_cast<std::size_t>(themeIndex) >= state->canvasFilenames.size())
        return;
    state->themeIndex = themeIndex;
    if (!state->saveStateInfo()) ui::log("EditorToolbar: could not save the state");

    const bool landscape = vc_.isLandscape();
    const int t = themeIndex;
    ui::ImagePtr panel =
        themeImage(landscape ? state->pagePanelLandscapeFilenames : state->pagePanelPortraitFilenames, t);
    ui::ImagePtr background =
        themeImage(landscape ? state->bgLandscapeFilenames : state->bgPortraitFilenames, t);
    ui::ImagePtr palette =
        themeImage(landscape ? state->elementPalLandscapeFilenames : state->elementPalPortraitFilenames, t);

    // The block captures the pictures and the index by reference, so it relies on animate running
    // it before this method returns.
    ui::View::animate(kThemeSwitchSeconds, 0, ui::AnimationOptionCurveEaseInOut, [&] {
        if (vc_.backgroundImgView) {
            // A theme without a background is shown by making the view transparent, so alpha has
            // to go back to 1 when a later theme does have a picture.
            if (background) {
                vc_.backgroundImgView->setAlpha(1);
                vc_.backgroundImgView->setImage(background);
            } else {
                vc_.backgroundImgView->setAlpha(0);
            }
        }
        if (PageViewerPanel* strip = vc_.pageViewer.get()) {
            // Its own pictures first; then the strip's background for the orientation.
            strip->setupImages();
            if (strip->bgImgView) strip->bgImgView->setImage(panel);
        }
        if (ElementPalette* elements = vc_.elementPalette.get()) {
            if (elements->bgImgView) elements->bgImgView->setImage(palette);
            // Pairs each category with its header table, held by reference to avoid copying the
            // name lists.
            const struct {
                PaletteCategory category;
                const std::vector<std::string>& table;
            } headers[] = {{PaletteCategory::All, state->allPalButtonFilenames},
                           {PaletteCategory::Markup, state->markupPalButtonFilenames},
                           {PaletteCategory::Web, state->webPalButtonFilenames},
                           {PaletteCategory::IOS, state->iPhonePalButtonFilenames}};
            for (const auto& header : headers) {
                ElementPaletteCategoryView* view = elements->category(header.category);
                if (view && view->categoryHeader) view->categoryHeader->setImage(themeImage(header.table, t));
            }
            for (const auto& view : elements->categoryViews) {
                if (view && view->backgroundImage)
                    view->backgroundImage->setImage(themeImage(state->elementPalPaneFilenames, t));
            }
        }
        // Every page whose canvas is built: the current one, and one sliding out beside it.
        if (vc_.dataMgr && vc_.dataMgr->currentProject) {
            for (const auto& page : vc_.dataMgr->currentProject->pages) {
                if (page && page->bgCanvasImageView)
                    page->bgCanvasImageView->setImage(themeImage(state->canvasFilenames, t));
            }
        }
    });
    // The strip's thumbnail of the page shows its new canvas too.
    if (PagePtr page = vc_.currentPage(); page && page->pageView) {
        page->updatePreviewImg();
        vc_.currentPageThumbnailChanged();
    }
}

// ---- The rotation layout ----

void EditorToolbar::willAnimateRotationToInterfaceOrientation(int orientation) {
    if (!vc_.stateMgr) return;
    const bool portrait = !isLandscape(orientation);
    const StateManager& state = *vc_.stateMgr;

    const auto& bgTable = portrait ? state.bgPortraitFilenames : state.bgLandscapeFilenames;
    // A theme without a picture for this orientation leaves the current one in place. Only before
    // the start screen has been laid out may Classic's picture stand in for it.
    if (ui::ImagePtr background = themeImage(bgTable, state.themeIndex)) {
        vc_.backgroundImgView->setImage(background);
    } else if (!vc_.doneStartAnimation) {
        if (ui::ImagePtr classic = themeImage(bgTable, kClassicTheme))
            vc_.backgroundImgView->setImage(classic);
    }

    setFrameY(*vc_.projectTitle, 50);
    vc_.projectTitleTxt->setFrame(vc_.projectTitle->frame());
    for (const auto& button : {vc_.projectDeleteButton, vc_.projectSendEmailButton, vc_.projectAddNewButton,
                               vc_.projectDuplicateButton}) {
        setFrameY(*button, portrait ? 950 : 700);
    }
    setFrameOrigin(*vc_.topPageToolbar, {0, 0});

    if (vc_.pageViewer) vc_.pageViewer->layoutForOrientation(portrait);
    if (vc_.elementPalette) vc_.elementPalette->layoutForOrientation(portrait);

    const bool presenting = state.appViewState == AppViewState::Presentation;
    if (vc_.projectPageControl) {
        // In portrait the control normally runs from 900 to 950, ending where the project buttons
        // begin. When presenting it moves down to 960 and ends at 1010, 14 points above the bottom
        // edge.
        if (portrait) {
            vc_.projectPageControl->setFrame({0, presenting ? 960.0f : 900.0f, 768, 50});
        } else {
            vc_.projectPageControl->setFrame({0, presenting ? 710.0f : 653.0f, 1024, 50});
        }
    }

    // Until the start-up restore has put the saved mode on screen, the panels, canvas and previews
    // are not placed here, because the restore slides that mode in.
    if (vc_.modes->hasRestoredMode) {
        if (state.appViewState == AppViewState::PageView) {
            if (vc_.elementPalette) vc_.elementPalette->placeForOrientation(portrait);
            if (vc_.pageViewer) vc_.pageViewer->placeForOrientation(portrait);
            vc_.adjustCanvasPosition();
        } else {
            vc_.setProjectPreviewImagePosition();
        }
    }

    // What follows runs once. The flag is set only now because the background fallback above still
    // has to see it false during the first layout.
    if (vc_.doneStartAnimation) return;
    vc_.doneStartAnimation = true;
    if (vc_.elementPalette) vc_.elementPalette->placeOffScreen();
    if (vc_.pageViewer) vc_.pageViewer->placeOffScreen();
    placeStartArtwork(portrait);
}

void EditorToolbar::placeStartArtwork(bool portrait) {
    // The pieces keep their size and only move between orientations. The 622-wide logo is centred
    // in portrait, as (768 - 622) / 2 gives 73. The stencil runs from 418 to 1001 there, past the
    // right edge at 768.
    const struct {
        const std::shared_ptr<ui::ImageView>& view;
        ui::Rect portrait, landscape;
    } artwork[] = {
        {vc_.pencil, {-21, 17, 269, 357}, {-46, 10, 269, 357}},
        {vc_.stencil, {418, 572, 583, 515}, {752, 312, 583, 515}},
        {vc_.wiremarkLogo, {73, 313, 622, 196}, {202, 180, 622, 196}},
        {vc_.quorvelLogo, {221, 529, 326, 59}, {350, 392, 326, 59}},
    };
    for (const auto& piece : artwork) {
        if (piece.view) piece.view->setFrame(portrait ? piece.portrait : piece.landscape);
    }
}

}  // namespace wm
