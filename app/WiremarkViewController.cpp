/*
 * Builds the editor's screen in code and hands events on to helper objects that the constructor
 * makes, each with a reference back to the controller. Start-up has a fixed order: the views are
 * loaded first, awakeFromNib() then creates the managers, popovers and recognizers, and
 * loadInitialProject() adds the palette, page viewer and page control, for which it needs those
 * managers. From then on stateMgr->appViewState decides what an event means: the same swipe or
 * page control change moves between projects in the project view and between pages in the
 * presentation. Many methods are plain forwards to the helper that does the work.
 */
#include "app/WiremarkViewController.h"

#include <algorithm>

#include "app/AppVersion.h"
#include "app/CanvasGestures.h"
#include "app/EditorModes.h"
#include "app/EditorToolbar.h"
#include "app/ExportAndMail.h"
#include "app/PageCommands.h"
#include "app/Presentation.h"
#include "app/ProjectView.h"
#include "app/VGAOutManager.h"
#include "app/ViewerMenuViewController.h"
#include "app/WiremarkAppDelegate.h"
#include "canvas/AlignmentGuideManager.h"
#include "canvas/ElementPropertiesViewController.h"
#include "canvas/PagePinchGestureRecognizer.h"
#include "canvas/PageView.h"
#include "canvas/PositionReadout.h"
#include "model/DataManager.h"
#include "model/GroupingManager.h"
#include "model/HistoryManager.h"
#include "model/StateManager.h"
#include "panels/CanvasSizeViewController.h"
#include "panels/EditOptionsViewController.h"
#include "panels/ElementPalette.h"
#include "panels/HelpViewController.h"
#include "panels/PageViewerPanel.h"
#include "panels/ProjectListViewController.h"
#include "panels/SplashScreenViewController.h"
#include "panels/ToolsViewController.h"
#include "panels/TutorialsViewController.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "platform/gestures/LongPressGestureRecognizer.h"
#include "platform/gestures/PanGestureRecognizer.h"
#include "platform/gestures/SwipeGestureRecognizer.h"
#include "platform/views/ActivityIndicator.h"
#include "platform/views/BarButtonItem.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/PageControl.h"
#include "platform/views/PopoverController.h"
#include "platform/views/ScrollView.h"
#include "platform/views/TextField.h"
#include "platform/views/Toolbar.h"

namespace wm {

namespace {

// The nib's size: the tablet held upright. The first rotation turns it to the device.
constexpr float kNibWidth = 768;
constexpr float kNibHeight = 1024;
// Behind everything when the theme has no background picture of its own.
const ui::Color kBackdropColor = ui::Color::rgba(0.29f, 0.27f, 0.25f);

// With the x values used below (99, 249, 409, 559) and a width of 110, the last button ends at
// 669, which leaves 99 points on the right of the 768 wide view, as many as on the left. Both side
// margins are flexible, so a wider screen spreads the row without stretching the buttons. A button
// starts hidden and without an action; buildProjectViewControls() adds the action.
std::shared_ptr<ui::Button> projectButton(const std::string& title, float x) {
    auto button = std::make_shared<ui::Button>(ui::Rect{x, 950, 110, 37}, ui::ButtonType::RoundedRect);
    button->setTitle(title);
    button->autoresizingMask = ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin;
    button->setHidden(true);
    return button;
}

}  // namespace

// The helpers receive a controller that is still being constructed, so their constructors can
// count on none of its views or managers: the views come with loadView(), the managers with
// awakeFromNib(). Two helpers are held by shared_ptr; a copy of such a pointer kept elsewhere does
// not keep this controller alive, although the helper refers to it.
WiremarkViewController::WiremarkViewController()
    : modes(std::make_unique<EditorModes>(*this)),
      canvas(std::make_unique<CanvasGestures>(*this)),
      pageCommands(std::make_unique<PageCommands>(*this)),
      presentation(std::make_unique<Presentation>(*this)),
      toolbar(std::make_unique<EditorToolbar>(*this)),
      exports(std::make_shared<ExportAndMail>(*this)),
      projects(std::make_shared<ProjectView>(*this)) {}

// Work queued on the main run loop under this controller is cancelled first, while the members
// still exist; a callback that ran later would use a destroyed object.
WiremarkViewController::~WiremarkViewController() { ui::RunLoop::main().cancelAll(this); }

// The cast is needed because shared_from_this() yields a pointer to the base type. It works only
// once a shared_ptr owns the controller, so it cannot be used from the constructor.
std::shared_ptr<WiremarkViewController> WiremarkViewController::self() {
    return std::static_pointer_cast<WiremarkViewController>(shared_from_this());
}

// ---- What the nib provides ----

void WiremarkViewController::loadView() {
    auto root = std::make_shared<ui::View>(ui::Rect{0, 0, kNibWidth, kNibHeight});
    root->autoresizingMask = ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight;
    root->setBackgroundColor(kBackdropColor);
    root->multipleTouchEnabled = true;
    // The root has to be installed before the build calls below, because
    // buildProjectViewControls() fetches it again through view().
    setView(root);

    // Goes in as the first subview, so that whatever is added later is drawn over it. When it is
    // faded out, the root's backdrop colour shows.
    backgroundImgView = std::make_shared<ui::ImageView>(root->bounds());
    backgroundImgView->autoresizingMask = ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight;
    root->addSubview(backgroundImgView);

    buildToolbar();
    buildProjectViewControls();

    loadingView = std::make_shared<ui::View>(root->bounds());
    loadingView->autoresizingMask = ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight;
    loadingView->setBackgroundColor(ui::Color::black());
    loadingView->setAlpha(0);
    loadingView->setHidden(true);
    // Index 1 puts the black screen just above the background picture and below the controls built
    // before it, although it is added after them. It starts both hidden and fully transparent, so
    // showing it takes a change to both.
    root->insertSubview(loadingView, 1);

    loadingIndicator = std::make_shared<ui::ActivityIndicator>(ui::ActivityIndicatorStyle::WhiteLarge);
    loadingIndicator->setCenter({kNibWidth / 2, kNibHeight / 2});
    // With all four margins flexible the indicator stays in the middle when the root changes size,
    // for example when the 768 x 1024 layout is turned to landscape.
    loadingIndicator->autoresizingMask =
        ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin |
        ui::AutoresizingFlexibleTopMargin | ui::AutoresizingFlexibleBottomMargin;
    showLoadingIndicator(true);
    root->addSubview(loadingIndicator);
}

void WiremarkViewController::buildToolbar() { toolbar->buildToolbar(); }

void WiremarkViewController::buildProjectViewControls() {
    auto root = view();
    // The inset of 84 on each side leaves 768 - 168 = 600 points, so the title is centred; the
    // flexible width keeps the insets when the view gets wider.
    projectTitle = std::make_shared<ui::Label>(ui::Rect{84, 50, kNibWidth - 168, 40});
    projectTitle->autoresizingMask = ui::AutoresizingFlexibleWidth;
    projectTitle->setBackgroundColor(ui::Color::clear());
    projectTitle->setTextColor(ui::Color::white(1));
    projectTitle->setFont(ui::Font::boldSystemFont(26));
    projectTitle->setTextAlignment(ui::TextAlignment::Center);
    projectTitle->setHidden(true);
    root->addSubview(projectTitle);

    // The field takes the label's frame, font and alignment, so the title keeps its place when one
    // is shown instead of the other. Its delegate is the project view helper, which therefore gets
    // the editing events directly and not through this controller.
    projectTitleTxt = std::make_shared<ui::TextField>(projectTitle->frame());
    projectTitleTxt->autoresizingMask = ui::AutoresizingFlexibleWidth;
    projectTitleTxt->setFont(ui::Font::boldSystemFont(26));
    projectTitleTxt->setTextAlignment(ui::TextAlignment::Center);
    projectTitleTxt->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    projectTitleTxt->delegate = projects;
    projectTitleTxt->setHidden(true);
    root->addSubview(projectTitleTxt);

    projectDeleteButton = projectButton("Delete", 99);
    projectSendEmailButton = projectButton("Send", 249);
    projectDuplicateButton = projectButton("Clone", 409);
    projectAddNewButton = projectButton("New", 559);
    // The inner lambda copies the member pointer, since wire and its parameters are gone by the
    // time a button is tapped. It holds a plain this, so the buttons must not fire after the
    // controller is destroyed.
    const auto wire = [this](const std::shared_ptr<ui::Button>& button,
                             void (WiremarkViewController::*action)()) {
        button->addTarget(
            this, [this, action](ui::Control&, const ui::Event*) { (this->*action)(); },
            ui::ControlEventTouchUpInside);
    };
    wire(projectDeleteButton, &WiremarkViewController::deleteProjectButtonClick);
    wire(projectSendEmailButton, &WiremarkViewController::emailProjectButtonClick);
    wire(projectDuplicateButton, &WiremarkViewController::duplicateProjectButtonClick);
    wire(projectAddNewButton, &WiremarkViewController::addNewProjectButtonClick);
    for (const auto& b :
         {projectDeleteButton, projectSendEmailButton, projectDuplicateButton, projectAddNewButton}) {
        root->addSubview(b);
    }
}

// ---- Start-up ----

void WiremarkViewController::awakeFromNib() {
    view();  // the nib's views exist before it is woken
    showLoadingIndicator(true);
    // Order matters from here on. The managers need the views loaded above, as the guidelines are
    // added to them, and createPopovers() passes dataMgr to the project list, so it has to follow
    // createManagers().
    createManagers();
    selectedElements.clear();
    currentTouches.clear();
    canvas->clipboardElements.clear();
    createPopovers();

    // The box gets no superview here; to appear it must be added to a view as well as unhidden.
    selectionBox = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 100, 100});
    selectionBox->setAlpha(0.3f);
    selectionBox->setBackgroundColor(ui::Color::blue());
    selectionBox->setHidden(true);

    createPositionLabel();
    createRecognizers();

    toolbarTitle->setText("Wiremark");
    toolbarTitle->opaque = false;
    toolbarTitle->setTextAlignment(ui::TextAlignment::Center);
    toolbarTitle->setFont(ui::Font::boldSystemFont(20));

    tempPageOrder.clear();
    tempPageNumber = 0;
}

void WiremarkViewController::createManagers() {
    // The store reads the state (through the application delegate) while it is being built.
    stateMgr = std::make_shared<StateManager>();
    // The store gets a plain pointer to the state manager, which does not keep it alive: stateMgr
    // has to exist first and must last as long as the store uses it.
    dataMgr = std::make_shared<DataManager>(stateMgr.get(), this);
    historyMgr = std::make_shared<HistoryManager>();
    historyMgr->mainViewController = this;
    // An empty optional means that this button's state has not changed. A call with (true,
    // nullopt) enables undo and leaves redo as it was. The buttons are tested too, so a notice
    // that comes without a toolbar does nothing.
    historyMgr->onButtonsChange = [this](std::optional<bool> canUndo, std::optional<bool> canRedo) {
        if (canUndo && undoButton) undoButton->setEnabled(*canUndo);
        if (canRedo && redoButton) redoButton->setEnabled(*canRedo);
    };
    alignGuideMgr = std::make_shared<AlignmentGuideManager>();
    // The back pointer is set before addGuidelinesToView(), so that the manager already knows its
    // controller when it adds the guidelines.
    alignGuideMgr->mainViewController = this;
    alignGuideMgr->addGuidelinesToView();
    groupingMgr = std::make_shared<GroupingManager>();
    groupingMgr->mainViewController = this;
    vgaOutMgr = std::make_shared<VGAOutManager>();
    vgaOutMgr->mainViewController = this;
}

// Runs after createManagers(), because the project list is given its store before getPopoverSize()
// is asked for the size of the popover.
void WiremarkViewController::createPopovers() {
    elementPropVC = std::make_shared<ElementPropertiesViewController>();
    elementPropVC->mainViewController = this;
    projectListVC = std::make_shared<ProjectListViewController>();
    projectListVC->delegate = this;
    projectListVC->dataMgr = dataMgr.get();

    projectListPopover = std::make_shared<ui::PopoverController>(projectListVC);
    projectListPopover->delegate = this;
    projectListPopover->setPopoverContentSize(projectListVC->getPopoverSize(), false);
    // This popover starts with the element properties as its content. The edit options, tools,
    // canvas size and viewer menu controllers below are created without a popover of their own.
    genericPopover = std::make_shared<ui::PopoverController>(elementPropVC);
    genericPopover->delegate = this;

    editOptionsVC = std::make_shared<EditOptionsViewController>();
    editOptionsVC->mainViewController = this;
    toolsOptionsVC = std::make_shared<ToolsViewController>();
    toolsOptionsVC->mainViewController = this;
    canvasSizeVC = std::make_shared<CanvasSizeViewController>();
    canvasSizeVC->mainViewController = this;
    viewerMenuVC = std::make_shared<ViewerMenuViewController>();
    viewerMenuVC->mainViewController = this;
}

// The readout creates both views; positionLabelView and positionLabel are second references to its
// parts. Whoever replaces the readout has to renew all three together, or the members would point
// at views that are no longer used.
void WiremarkViewController::createPositionLabel() {
    positionReadout = std::make_shared<PositionReadout>(*view());
    positionLabelView = positionReadout->view;
    positionLabel = positionReadout->label;
}

// Only pan, two-finger press and pinch get this controller as delegate, so these are the ones that
// pass through gestureRecognizerShouldBegin(). The swipes make their own check for a running
// transition in their handlers.
void WiremarkViewController::createRecognizers() {
    auto root = view();
    auto swipeRight = std::make_shared<ui::SwipeGestureRecognizer>(
        [this](ui::GestureRecognizer* r) { handleSwipeRight(r); });
    swipeRight->numberOfTouchesRequired = 1;
    swipeRight->direction = ui::SwipeGestureRecognizerDirectionRight;

    auto swipeLeft = std::make_shared<ui::SwipeGestureRecognizer>(
        [this](ui::GestureRecognizer* r) { handleSwipeLeft(r); });
    swipeLeft->numberOfTouchesRequired = 1;
    swipeLeft->direction = ui::SwipeGestureRecognizerDirectionLeft;

    auto pan =
        std::make_shared<ui::PanGestureRecognizer>([this](ui::GestureRecognizer* r) { handlePanGesture(r); });
    // One or two fingers are accepted, so a pan can overlap with the two-finger press and the
    // pinch; the delegate method for simultaneous recognition settles which of them may run
    // together.
    pan->minimumNumberOfTouches = 1;
    pan->maximumNumberOfTouches = 2;
    pan->delegate = this;

    auto longPress = std::make_shared<ui::LongPressGestureRecognizer>(
        [this](ui::GestureRecognizer* r) { handleLongPress(r); });
    longPress->numberOfTouchesRequired = 1;
    longPress->minimumPressDuration = 0.25;

    auto multiSelect = std::make_shared<ui::LongPressGestureRecognizer>(
        [this](ui::GestureRecognizer* r) { handleMultiSelectLongPressGesture(r); });
    // Two fingers for half a second, against one finger for a quarter of a second above: the
    // number of touches, not the time alone, tells the two presses apart.
    multiSelect->numberOfTouchesRequired = 2;
    multiSelect->minimumPressDuration = 0.5;
    multiSelect->delegate = this;

    auto pinch = std::make_shared<PagePinchGestureRecognizer>(
        [this](ui::GestureRecognizer* r) { handlePinchGesture(r); });
    pinch->delegate = this;

    // The vector's type is spelled out because the six pointers have different types and a bare
    // braced list could not deduce a common one. With cancelsTouchesInView off, the views below
    // still receive their touches after a gesture has been recognized.
    for (const std::shared_ptr<ui::GestureRecognizer>& r :
         std::vector<std::shared_ptr<ui::GestureRecognizer>>{swipeRight, swipeLeft, pan, longPress,
                                                             multiSelect, pinch}) {
        r->cancelsTouchesInView = false;
        root->addGestureRecognizer(r);
    }
}

void WiremarkViewController::viewDidLoad() {
    // awakeFromNib() loads the view before it calls createManagers(), so nothing in this method
    // may rely on stateMgr, dataMgr or the other managers. The indicator call is fine here,
    // because it goes to the modes helper, which exists from construction on.
    showLoadingIndicator(true);
    auto root = view();
    const auto artwork = [&](const char* name, ui::Rect frame) {
        auto v = std::make_shared<ui::ImageView>(frame);
        v->setImage(ui::Image::named(name));
        root->addSubview(v);
        return v;
    };
    pencil = artwork("pencil.png", {-21, 17, 269, 357});
    stencil = artwork("stencil.png", {418, 572, 583, 515});
    wiremarkLogo = artwork("wiremark_logo.png", {73, 313, 622, 196});
    quorvelLogo = artwork("an_quorvel_app.png", {221, 529, 326, 59});
    topPageToolbar->setHidden(true);
    toolbarTitle->setHidden(true);
    exportMethod = -1;
    isPanningPageView = false;
    isPinchingPage = false;
    isSwipingProject = false;
}

void WiremarkViewController::firstAnimation() {
    // One branch is a temporary string, so the whole expression is a temporary as well; binding it
    // to a const reference keeps it alive to the end of the function. Without a state manager the
    // name is empty and the code goes on as for a theme without a picture.
    const std::string& name = stateMgr ? stateMgr->themed(stateMgr->bgPortraitFilenames) : std::string();
    ui::ImagePtr background = name.empty() ? nullptr : ui::Image::named(name);
    // The block captures background by reference, so it depends on animate() running it before
    // this function returns. Only the changes made inside it are spread over the 1.5 seconds.
    ui::View::animate(1.5, 0, ui::AnimationOptionCurveEaseInOut | ui::AnimationOptionBeginFromCurrentState,
                      [&] {
                          for (const auto& v : {pencil, stencil, wiremarkLogo, quorvelLogo}) {
                              if (v) v->setAlpha(0);
                          }
                          if (background) {
                              backgroundImgView->setImage(background);
                          } else {
                              // No picture to show: the image view fades out and uncovers the
                              // root's backdrop colour.
                              backgroundImgView->setAlpha(0);
                          }
                      });
}

// Returns null while no view is loaded, where view() would cause it to be loaded. Callers have to
// test the result.
ui::View* WiremarkViewController::rootView() const { return viewIfLoaded(); }

// Needs the managers, as dataMgr and stateMgr are used without a test. The page may be null: the
// title then stays as it was and the palette is created with a null page. For a project "Shop" and
// a page "Home" the title becomes "Shop : Home".
void WiremarkViewController::loadInitialProject() {
    auto root = view();
    PagePtr page = currentPage();
    if (page && dataMgr->currentProject) {
        title = ui::stringWithFormat("%@ : %@", dataMgr->currentProject->name, page->name);
    }

    // The superview holds its own reference to the old view, so replacing the member alone would
    // leave the old palette on the screen when this method runs again. The page viewer and the
    // page control are replaced in the same way for the same reason.
    if (elementPalette && elementPalette->paletteView) elementPalette->paletteView->removeFromSuperview();
    elementPalette = std::make_shared<ElementPalette>(this, page);
    root->addSubview(elementPalette->paletteView);

    if (pageViewer && pageViewer->pageViewerView) pageViewer->pageViewerView->removeFromSuperview();
    pageViewer = std::make_shared<PageViewerPanel>();
    pageViewer->mainViewController = this;
    pageViewer->setupImages();
    root->addSubview(pageViewer->pageViewerView);

    if (projectPageControl) projectPageControl->removeFromSuperview();
    // The 50 points from 900 end at 950, exactly where the row of project buttons begins. The
    // control is shared: it counts projects here, and pageControlValueChanged() reads it as a page
    // number outside the project view.
    projectPageControl = std::make_shared<ui::PageControl>(ui::Rect{0, 900, 768, 50});
    projectPageControl->setNumberOfPages(static_cast<int>(dataMgr->projectIds.size()));
    projectPageControl->setHidden(true);
    projectPageControl->setHidesForSinglePage(true);
    // Set after the number of pages, so that the index is applied to a control that already knows
    // its range.
    projectPageControl->setCurrentPage(stateMgr->currentProjectIndex);
    projectPageControl->addTarget(
        this, [this](ui::Control& sender, const ui::Event*) { pageControlValueChanged(sender); },
        ui::ControlEventValueChanged);
    root->addSubview(projectPageControl);

    // Comes last, when the palette, the page viewer and the page control are all in place.
    stateMgr->isRunning = true;
}

void WiremarkViewController::startingAnimation() { modes->startingAnimation(); }

// The parameters have the shape of an animation-end callback. They are dropped, so loading goes on
// even when the animation was cut short.
void WiremarkViewController::loadPageView(const std::string&, bool, void*) { modes->loadPageView(); }

void WiremarkViewController::loadProjectsView(const std::string&, bool, void*) { modes->loadProjectsView(); }

bool WiremarkViewController::canStartTransition() const { return modes->canStartTransition(); }

void WiremarkViewController::showLoadingIndicator(bool shown) { modes->showLoadingIndicator(shown); }

void WiremarkViewController::showLoadingScreen() { modes->showLoadingScreen(); }

void WiremarkViewController::hideLoadingScreen() { modes->hideLoadingScreen(); }

// firstAnimation() only fades the artwork to alpha 0; this hides the views outright. They stay in
// the hierarchy and keep their members.
void WiremarkViewController::hideStartArtwork() {
    for (const auto& v : {pencil, stencil, wiremarkLogo, quorvelLogo}) {
        if (v) v->setHidden(true);
    }
}

// Each call lifts its view above all those lifted before, so the order of calls is the stacking
// order: the page viewer ends up lowest of this group and the toolbar title highest. Moving a line
// changes which view covers which.
void WiremarkViewController::resetUIToFront() {
    auto root = view();
    const auto front = [&](const std::shared_ptr<ui::View>& v) {
        // A view that is missing or that currently sits in another superview is skipped, as the
        // root can only reorder its own subviews.
        if (v && v->superview() == root.get()) root->bringSubviewToFront(v.get());
    };
    if (pageViewer) front(pageViewer->pageViewerView);
    if (elementPalette) front(elementPalette->paletteView);
    front(topPageToolbar);
    front(projectPageControl);
    front(projectTitle);
    front(projectDeleteButton);
    front(projectSendEmailButton);
    front(projectDuplicateButton);
    front(projectAddNewButton);
    front(toolbarTitle);
}

// ---- Life cycle ----

void WiremarkViewController::didReceiveMemoryWarning() {
    // The system may end the application when memory stays short, so the state and the project are
    // saved now. The managers are tested because a warning can arrive before awakeFromNib() has
    // created them. A failed state save is only logged, and the project is still saved.
    if (stateMgr && !stateMgr->saveStateInfo()) ui::log("WiremarkViewController: could not save the state");
    if (dataMgr) dataMgr->saveCurrentProject();
}

bool WiremarkViewController::shouldAutorotateToInterfaceOrientation(int) { return true; }

// The duration is not used: the frames change inside the platform's rotation animation.
void WiremarkViewController::willAnimateRotationToInterfaceOrientation(int orientation, double) {
    toolbar->willAnimateRotationToInterfaceOrientation(orientation);
}

void WiremarkViewController::themeButtonClicked() { toolbar->themeButtonClicked(); }
void WiremarkViewController::changeThemes(int themeIndex) { toolbar->changeThemes(themeIndex); }

// ---- Placement and toolbars ----

void WiremarkViewController::resetPageCanvasZoom() { canvas->resetPageCanvasZoom(); }

void WiremarkViewController::adjustCanvasPosition() {
    PagePtr page = currentPage();
    if (!page || !page->pageView) return;
    const ui::Size size = page->canvasSize;
    ui::View::animate(0.25, 0, ui::AnimationOptionBeginFromCurrentState | ui::AnimationOptionCurveEaseInOut,
                      [&] {
                          // The old transform has to go first: a frame set while a scale is in
                          // force describes the scaled rectangle, so the canvas would not get its
                          // true size.
                          page->pageView->setTransform(ui::AffineTransform::identity());
                          if (page->bgCanvasImageView)
                              page->bgCanvasImageView->setFrame({0, 0, size.width, size.height});
                          page->pageView->setFrame({page->position, size});
                          resetPageCanvasZoom();
                          // A scale works around the view's centre and so shifts its corner. If
                          // the zoom halved a 768 x 1024 canvas, the corner would move by 192 and
                          // 256 points. The size left by the zoom is therefore read back and the
                          // frame is placed at page->position once more.
                          const ui::Size scaled = page->pageView->frame().size;
                          page->pageView->setFrame({page->position, scaled});
                      });
}

// Scales the current page to fit the room left in the project view or the presentation, and
// centres it. The page view is left alone, as there the page has its own position and zoom.
void WiremarkViewController::setProjectPreviewImagePosition() {
    if (!stateMgr || stateMgr->appViewState == AppViewState::PageView) return;
    PagePtr page = currentPage();
    if (!page || !page->pageView) return;
    const bool project = stateMgr->appViewState == AppViewState::ProjectView;
    const bool landscape = isLandscape();
    const float W = landscape ? 1024 : 768;
    const float H = project ? (landscape ? 592 : 848) : (landscape ? 742 : 998);
    const float w = page->canvasSize.width;
    const float h = page->canvasSize.height;
    // A page without an area cannot be fitted: the height is a divisor below, and a scale from
    // such a size would mean nothing.
    if (w <= 0 || h <= 0) return;
    // The width is tried first, with 10 points to spare; if the page would then be too high, the
    // height decides, with 38 to spare. Upright in the project view, a 768 x 1024 page gives 768 /
    // 778 = 0.987, more than 848 / 1024 = 0.828, so s becomes 848 / 1062 = 0.798. A 1024 x 768
    // page keeps 768 / 1034 = 0.743.
    float s = W / (w + 10);
    if (s > H / h) s = H / (h + 38);
    pinchScale = s;
    page->pageView->setTransform(ui::AffineTransform::scale(s, s));
    // Vertical positions grow downwards, so 85 moves the page down. The 768 x 1024 page of the
    // example gets its top edge at about 424 - 409 + 85 = 100, just below the project title, which
    // ends at 90.
    const float lift = project ? 85 : 0;
    page->pageView->setFrame({W / 2 - s * w / 2, H / 2 - s * h / 2 + lift, s * w, s * h});
}

void WiremarkViewController::setTopToolbarForPageView(bool animated) {
    // The flexible space takes up the free width, so the first three buttons stay at the left and
    // the rest are pushed to the right.
    topPageToolbar->setItems({projectsButton, undoButton, redoButton, flexibleSpace1, infoButton, editButton,
                              toolsButton, presentationModeButton},
                             animated);
}

void WiremarkViewController::setTopToolbarForProjectView(bool animated) {
    topPageToolbar->setItems({projectsButton, flexibleSpace1}, animated);
}

// ---- Modes ----

void WiremarkViewController::projectViewSelected() { modes->projectViewSelected(); }
void WiremarkViewController::transitionFromProjectToPageViewStart() {
    modes->transitionFromProjectToPageViewStart();
}
// The finished flag is ignored here as well: an interrupted animation still runs the second half
// of the mode change, so the change is not left half done.
void WiremarkViewController::transitionFromProjectToPageViewFinish(const std::string&, bool, void*) {
    modes->transitionFromProjectToPageViewFinish();
}
void WiremarkViewController::transitionFromPageToProjectViewStart() {
    modes->transitionFromPageToProjectViewStart();
}
void WiremarkViewController::transitionFromPageToProjectViewFinish() {
    modes->transitionFromPageToProjectViewFinish();
}
void WiremarkViewController::presentationModeButtonClick() { modes->presentationModeButtonClick(); }
void WiremarkViewController::transitionFromPageToPresentationStart() {
    modes->transitionFromPageToPresentationStart();
}
void WiremarkViewController::transitionFromPageToPresentationFinish() {
    modes->transitionFromPageToPresentationFinish();
}
void WiremarkViewController::transitionFromPresentationToPageViewStart() {
    modes->transitionFromPresentationToPageViewStart();
}
void WiremarkViewController::transitionFromPresentationToPageViewFinish(const std::string&, bool, void*) {
    modes->transitionFromPresentationToPageViewFinish();
}

// ---- The project view ----

void WiremarkViewController::projectSelected(const std::string& projectId) {
    projects->projectSelected(projectId);
}
void WiremarkViewController::projectsButtonClick() { projects->projectsButtonClick(); }
void WiremarkViewController::startChangeProjectTitle() { projects->startChangeProjectTitle(); }
void WiremarkViewController::stopChangeProjectTitle() { projects->stopChangeProjectTitle(); }
void WiremarkViewController::addNewProjectButtonClick() { projects->addNewProjectButtonClick(); }
void WiremarkViewController::doAddNewProject() { projects->doAddNewProject(); }
void WiremarkViewController::duplicateProjectButtonClick() { projects->duplicateProjectButtonClick(); }
void WiremarkViewController::doCloneProject() { projects->doCloneProject(); }
void WiremarkViewController::deleteProjectButtonClick() { projects->deleteProjectButtonClick(); }
void WiremarkViewController::deleteProjectStart() { projects->deleteProjectStart(); }
void WiremarkViewController::emailProjectButtonClick() { projects->emailProjectButtonClick(); }
// No range check takes place here. handleSwipeLeft() and handleSwipeRight() compare the index with
// the project list before they call this method or the next one.
void WiremarkViewController::switchToNextProjectStart() { projects->switchToNextProjectStart(); }
void WiremarkViewController::switchToPrevProjectStart() { projects->switchToPrevProjectStart(); }
void WiremarkViewController::switchToNewProjectStart() { projects->switchToNewProjectStart(); }
void WiremarkViewController::bounceProjectViewStart(ui::Point offset) {
    projects->bounceProjectViewStart(offset);
}

// ---- Presentation and the external display ----

void WiremarkViewController::pageControlValueChanged(ui::Control&) {
    // The sender is not used; the value comes from the member, which is why the member is tested.
    // Any state other than the project view counts as a page change and goes to the presentation
    // helper.
    if (!projectPageControl || !stateMgr) return;
    if (stateMgr->appViewState == AppViewState::ProjectView) {
        projects->pageControlValueChanged(projectPageControl->currentPage());
    } else {
        presentation->pageControlValueChanged(projectPageControl->currentPage());
    }
}

void WiremarkViewController::pushToVGA() { presentation->pushToVGA(); }

void WiremarkViewController::showSplashScreen() {
    auto splash = std::make_shared<SplashScreenViewController>();
    // The lambda captures nothing, so the splash screen does not depend on this controller's
    // lifetime. The delegate is looked up at the time of the sign-up; if current() returns null,
    // the request is dropped.
    splash->onSignUp = [](const std::string& email, bool showActivity) {
        if (WiremarkAppDelegate* app = WiremarkAppDelegate::current()) app->signUp(email, showActivity);
    };
    splash->modalPresentationStyle = ui::ModalPresentationStyle::FormSheet;
    presentModalViewController(splash, true);
    // Recorded as soon as the screen is presented, not when it is closed, and held in the state
    // manager until the state is saved.
    stateMgr->hasSeenSplashForVersion = kAppVersion;
}

void WiremarkViewController::helpButtonClicked() {
    auto help = std::make_shared<HelpViewController>();
    // The version and the orientation are filled in before presenting, so that they are there when
    // the help view is built.
    help->versionText = kAppVersion;
    help->interfaceOrientation = interfaceOrientation;
    presentModalViewController(help, true);
}

void WiremarkViewController::tutorialsButtonClicked() {
    auto tutorials = std::make_shared<TutorialsViewController>();
    tutorials->interfaceOrientation = interfaceOrientation;
    presentModalViewController(tutorials, true);
}

// ---- Recognizers ----

void WiremarkViewController::handleSwipeLeft(ui::GestureRecognizer* recognizer) {
    // A left swipe moves forward. It is ignored during a transition and with more than one finger,
    // and in the page view neither branch below applies.
    if (!canStartTransition() || !recognizer || recognizer->numberOfTouches() > 1) return;
    if (stateMgr->appViewState == AppViewState::ProjectView) {
        isSwipingProject = true;
        // The cast keeps the comparison signed. With three projects, index 2 gives 3 < 3, so the
        // last project stays; an empty list never passes either. The flag above is set before this
        // test, so it is raised at the end of the list too.
        if (stateMgr->currentProjectIndex + 1 < static_cast<int>(dataMgr->projectIds.size()))
            switchToNextProjectStart();
    } else if (stateMgr->appViewState == AppViewState::Presentation && dataMgr->currentProject) {
        isSwipingProject = true;
        if (stateMgr->currentPage + 1 < static_cast<int>(dataMgr->currentProject->pages.size()))
            switchToNextPageStart();
    }
}

void WiremarkViewController::handleSwipeRight(ui::GestureRecognizer* recognizer) {
    if (!canStartTransition() || !recognizer || recognizer->numberOfTouches() > 1) return;
    if (stateMgr->appViewState == AppViewState::ProjectView) {
        isSwipingProject = true;
        // Going back needs only an index above 0, so unlike the left swipe neither the project
        // list nor the current project has to be read.
        if (stateMgr->currentProjectIndex > 0) switchToPrevProjectStart();
    } else if (stateMgr->appViewState == AppViewState::Presentation) {
        isSwipingProject = true;
        if (stateMgr->currentPage > 0) switchToPrevPageStart();
    }
}

// The canvas gestures: their handlers live with the canvas side.
void WiremarkViewController::handlePanGesture(ui::GestureRecognizer* recognizer) {
    canvas->handlePanGesture(recognizer);
}
void WiremarkViewController::handleLongPress(ui::GestureRecognizer* recognizer) {
    canvas->handleLongPress(recognizer);
}
void WiremarkViewController::handleMultiSelectLongPressGesture(ui::GestureRecognizer* recognizer) {
    canvas->handleMultiSelectLongPressGesture(recognizer);
}
void WiremarkViewController::handlePinchGesture(ui::GestureRecognizer* recognizer) {
    canvas->handlePinchGesture(recognizer);
}

bool WiremarkViewController::gestureRecognizerShouldBegin(ui::GestureRecognizer* recognizer) {
    // A pan or pinch on top of a mode change would move a page view that is being replaced.
    if (!canStartTransition()) return false;
    // Nothing moves under the overlay while a project is being exported.
    if (exports->isExporting()) return false;
    // The canvas is asked last, so it decides only when no mode change or export stands in the
    // way.
    return canvas->gestureRecognizerShouldBegin(recognizer);
}

bool WiremarkViewController::gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(
    ui::GestureRecognizer* recognizer, ui::GestureRecognizer* otherGestureRecognizer) {
    return canvas->shouldRecognizeSimultaneously(recognizer, otherGestureRecognizer);
}

// Expects that a next page exists; the left swipe tests this against the number of pages before
// calling.
void WiremarkViewController::switchToNextPageStart() { presentation->switchToNextPageStart(); }
void WiremarkViewController::switchToNextPageFinish(const std::string&, bool, void*) {
    presentation->switchToNextPageFinish();
}
void WiremarkViewController::switchToPrevPageStart() { presentation->switchToPrevPageStart(); }
void WiremarkViewController::switchToPrevPageFinish(const std::string&, bool, void*) {
    presentation->switchToPrevPageFinish();
}
void WiremarkViewController::switchToPageFinish(const std::string&, bool, void*) {
    presentation->switchToPageFinish();
}

}  // namespace wm
