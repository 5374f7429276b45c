#pragma once
// The main view controller, the hub of the editor: it owns the managers, the panels, the
// popovers, the selection and the clipboard, and holds the interaction flags that the canvas,
// the panels and the element classes read and set through their link to it. This part covers
// what it is made of, the start-up restore of the saved mode and its life-cycle hooks.
//
// The views a nib would provide (the toolbar and its items, the background, the labels, the
// project-view buttons, the loading overlay and indicator) are built by loadView.

#include <memory>
#include <string>
#include <vector>

#include "model/Element.h"
#include "model/ElementHost.h"
#include "model/InterfaceOrientation.h"
#include "model/Page.h"
#include "panels/ProjectListViewControllerDelegate.h"
#include "platform/gestures/GestureRecognizer.h"
#include "platform/services/MailComposeViewControllerDelegate.h"
#include "platform/views/PopoverControllerDelegate.h"
#include "platform/views/Touch.h"
#include "platform/views/ViewController.h"

namespace ui {
class ActivityIndicator;
class BarButtonItem;
class Button;
class Control;
class Event;
class ImageView;
class Label;
class PageControl;
class PopoverController;
class TextField;
class Toolbar;
class View;
}  // namespace ui

namespace wm {

class AlignmentGuideManager;
class CanvasGestures;
class EditorModes;
class EditorToolbar;
class ExportAndMail;
class ProjectView;
class CanvasSizeViewController;
class PageCommands;
class Presentation;
class DataManager;
class EditOptionsViewController;
class ElementPalette;
class ElementPropertiesViewController;
class GroupingManager;
class HistoryManager;
class PageViewerPanel;
class PositionReadout;
class Project;
class ProjectListViewController;
class StateManager;
class ToolsViewController;
class VGAOutManager;
class ViewerMenuViewController;

class WiremarkViewController : public ui::ViewController,
                               public ui::GestureRecognizerDelegate,
                               public ui::PopoverControllerDelegate,
                               public ProjectListViewControllerDelegate,
                               public ElementHost {
  public:
    using BarItem = std::shared_ptr<ui::BarButtonItem>;

    WiremarkViewController();
    ~WiremarkViewController() override;

    // Managers and panels, in the order they are made.
    std::shared_ptr<StateManager> stateMgr;
    std::shared_ptr<DataManager> dataMgr;
    std::shared_ptr<HistoryManager> historyMgr;
    std::shared_ptr<AlignmentGuideManager> alignGuideMgr;
    std::shared_ptr<GroupingManager> groupingMgr;
    std::shared_ptr<VGAOutManager> vgaOutMgr;
    std::shared_ptr<ElementPalette> elementPalette;  // from loadInitialProject
    std::shared_ptr<PageViewerPanel> pageViewer;     // from loadInitialProject

    // Toolbar and main view.
    std::shared_ptr<ui::Toolbar> topPageToolbar;
    std::shared_ptr<ui::ImageView> backgroundImgView;
    std::shared_ptr<ui::Label> toolbarTitle;
    BarItem projectsButton, undoButton, redoButton, flexibleSpace1, infoButton, editButton, toolsButton,
        presentationModeButton;

    // Project view.
    std::shared_ptr<ui::PageControl> projectPageControl;  // from loadInitialProject
    std::shared_ptr<ui::Label> projectTitle;
    std::shared_ptr<ui::TextField> projectTitleTxt;
    std::shared_ptr<ui::Button> projectSendEmailButton, projectAddNewButton, projectDuplicateButton,
        projectDeleteButton;

    // Page strip drag.
    std::weak_ptr<ui::Button> currentPageButtonTouched;
    ui::Point currentPageButtonLoc;
    // The old 1-based page numbers in their new order while pages are reordered or deleted.
    std::vector<int> tempPageOrder;
    int tempPageNumber = 0;

    // Popovers and panel controllers.
    std::shared_ptr<ui::PopoverController> projectListPopover;
    std::shared_ptr<ui::PopoverController> genericPopover;
    std::shared_ptr<ProjectListViewController> projectListVC;
    std::shared_ptr<ElementPropertiesViewController> elementPropVC;
    std::shared_ptr<EditOptionsViewController> editOptionsVC;
    std::shared_ptr<ToolsViewController> toolsOptionsVC;
    std::shared_ptr<CanvasSizeViewController> canvasSizeVC;
    std::shared_ptr<ViewerMenuViewController> viewerMenuVC;

    // Numbers and flags.
    float pinchScale = 0;
    std::shared_ptr<ui::ActivityIndicator> loadingIndicator;
    std::shared_ptr<ui::ImageView> pencil, stencil, wiremarkLogo, quorvelLogo;
    bool doneStartAnimation = false;
    int pagesExported = 0;
    int exportMethod = -1;
    int switchToPage = 0;
    // The read-out and its views (the views are the read-out's own).
    std::shared_ptr<PositionReadout> positionReadout;
    std::shared_ptr<ui::View> positionLabelView;
    std::shared_ptr<ui::Label> positionLabel;
    float pinchPercentageWidth = 0;
    float pinchPercentageHeight = 0;
    ui::Point lastQuickMenuPos;
    std::shared_ptr<ui::View> loadingView;

    // The concerns of the shell, each with its own state.
    std::unique_ptr<EditorModes> modes;
    std::unique_ptr<CanvasGestures> canvas;
    std::unique_ptr<PageCommands> pageCommands;
    std::unique_ptr<Presentation> presentation;
    std::unique_ptr<EditorToolbar> toolbar;
    // Shared: the album's and the mail sheet's answers hold it weakly.
    std::shared_ptr<ExportAndMail> exports;
    std::shared_ptr<ProjectView> projects;  // shared: it is the title field's delegate

    // Start-up.
    void awakeFromNib();
    void loadView() override;
    void viewDidLoad() override;
    void firstAnimation();
    void loadInitialProject();
    void startingAnimation();
    void loadPageView(const std::string& animationID, bool finished, void* context);
    void loadProjectsView(const std::string& animationID, bool finished, void* context);
    void resetUIToFront();

    // Mode commands, project switches, swipes and pinches are refused while this is false.
    bool canStartTransition() const;
    void showLoadingIndicator(bool shown);
    void showLoadingScreen();
    void hideLoadingScreen();

    // Life cycle.
    void didReceiveMemoryWarning() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) override;
    void willAnimateRotationToInterfaceOrientation(int orientation, double duration) override;

    // What the document and the canvas ask of the editor.
    HistoryManager* history() const override { return historyMgr.get(); }
    StateManager* state() const override { return stateMgr.get(); }
    DataManager* data() const override { return dataMgr.get(); }
    AlignmentGuideManager* guides() const override { return alignGuideMgr.get(); }
    PositionReadout* readout() const override { return positionReadout.get(); }
    GroupingManager* grouping() const override { return groupingMgr.get(); }
    ElementPropertiesViewController* properties() const override { return elementPropVC.get(); }
    ui::View* rootView() const override;
    bool isLandscape() const override { return wm::isLandscape(interfaceOrientation); }
    void elementDidEnterSelectedMode(const ElementPtr& element) override;
    void elementDidExitSelectedMode(Element& element) override;
    void selectionDeleted() override;
    void currentPageThumbnailChanged() override;
    ui::PopoverController* sharedPopover() const override;
    void presentInSharedPopover(const std::shared_ptr<ui::ViewController>& content, ui::Size size) override;

    // Placement and toolbars.
    void adjustCanvasPosition() override;
    void setProjectPreviewImagePosition();
    void resetPageCanvasZoom();
    void setTopToolbarForPageView(bool animated);
    void setTopToolbarForProjectView(bool animated);

    // Modes, each change a Start and a deferred Finish.
    void projectViewSelected() override;
    void transitionFromProjectToPageViewStart();
    void transitionFromProjectToPageViewFinish(const std::string& animationID, bool finished, void* context);
    void transitionFromPageToProjectViewStart();
    void transitionFromPageToProjectViewFinish();
    void presentationModeButtonClick();
    void transitionFromPageToPresentationStart();
    void transitionFromPageToPresentationFinish();
    void transitionFromPresentationToPageViewStart();
    void transitionFromPresentationToPageViewFinish(const std::string& animationID, bool finished,
                                                    void* context);
    // The same for the current page.
    void refreshPreviewThenSave() { refreshPreviewThenSave(currentPage()); }

    // The project view and the project commands.
    void projectSelected(const std::string& projectId) override;
    void projectsButtonClick();
    void startChangeProjectTitle();
    void stopChangeProjectTitle();
    void addNewProjectButtonClick();
    void doAddNewProject();
    void duplicateProjectButtonClick();
    void doCloneProject();
    void deleteProjectButtonClick();
    void deleteProjectStart();
    void emailProjectButtonClick();
    void switchToNewProjectStart();
    void bounceProjectViewStart(ui::Point offset);

    // The canvas: the controller's own touch handling, which the page view and the element
    // views pass touches up to, and the selection.
    void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
    void touchesMoved(const ui::TouchSet& touches, const ui::Event& event) override;
    void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;
    void touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) override;
    // Every selected element leaves selected mode and the selection is emptied.
    void unselectAllControls() override;
    // Selects by the two-finger selection box and hides it.
    void doMultiSelectControls() override;
    // The first selected element is being moved or resized.
    bool isDraggingSelection() const;
    // What follows a creation on the page (a palette drop or a paste): its preview and strip
    // thumbnail are refreshed, the selection is recorded as created, and state and project are
    // saved.
    void runChangePipeline(const PagePtr& page) override;

    // The clipboard (the edit panel, the element's menu, the canvas quick menu).
    void cutButtonClicked() override;
    void copyButtonClicked() override;
    void pasteButtonClicked() override;

    // Toolbar commands (EditorToolbar). Info, Edit and Tools show their panel in the shared
    // popover, or close it when it shows.
    void infoButtonClicked();
    void editOptionsButtonClicked();
    void undoButtonClicked();
    void redoButtonClicked();
    void showPropertiesPopover() override;
    // Presentation: go to the page at this 0-based index.
    void switchToPageStart(int pageIndex) override;

    // What every save point does to the page being left or changed: its preview and its strip
    // thumbnail are refreshed first, so that the saved file holds them, then state and project
    // are saved. Without a page only the saving is done.
    void refreshPreviewThenSave(const PagePtr& page);

    // The page commands (the strip, its page menu and the tools panel).
    void addPage() override;
    void doSwitchPagesStart(int pageIndex) override;
    void duplicateCurrentPage() override;
    void deletePageButtonClick() override;
    void presentCanvasSizePanel(ui::Rect rect, ui::View* inView) override;
    void pageButtonTouchDown(ui::Button& button) override;
    void pageButtonDragInside(ui::Button& button, const ui::Event& event) override;
    void pageButtonTouchUp(ui::Button& button) override;

    // Presentation and the external display.
    void pageControlValueChanged(ui::Control& sender);
    void pushToVGA();

    void showSplashScreen() override;
    // The quick-help and tutorials screens, presented modally.
    void helpButtonClicked() override;
    void tutorialsButtonClicked() override;

    // The tools panel's theme command and the theme switch it asks for.
    void themeButtonClicked() override;
    void changeThemes(int themeIndex);

    // Export and mail (ExportAndMail): the two menus of the tools panel and what they run.
    // Shows the tools panel in the shared popover, or closes it when it shows.
    void toolsButtonClicked();
    void exportPageButtonClicked() override;
    void exportProjectButtonClicked() override;
    void deleteTempFiles();
    void emailAsPNG(const ui::ImagePtr& image);
    void emailPageAsPDF(const std::shared_ptr<Project>& project);
    void emailPageAsBMML();
    void emailProjectAsJPGZip(const std::string& path);
    void emailProjectAsPDF(const std::shared_ptr<Project>& project);
    void emailProjectAsBMMLZip();
    void emailProjectAsWiremark();
    void imageSavedToLibrary(bool saved, const std::string& error);
    void mailComposeControllerDidFinishWithResult(ui::MailComposeViewController* controller,
                                                  ui::MailComposeResult result, const std::string& error);

    // Recognizer actions.
    void handleSwipeRight(ui::GestureRecognizer* recognizer);
    void handleSwipeLeft(ui::GestureRecognizer* recognizer);
    void handlePanGesture(ui::GestureRecognizer* recognizer);
    void handleLongPress(ui::GestureRecognizer* recognizer);
    void handleMultiSelectLongPressGesture(ui::GestureRecognizer* recognizer);
    void handlePinchGesture(ui::GestureRecognizer* recognizer);
    bool gestureRecognizerShouldBegin(ui::GestureRecognizer* recognizer) override;
    bool gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(
        ui::GestureRecognizer* recognizer, ui::GestureRecognizer* otherGestureRecognizer) override;

    void switchToNextProjectStart();
    void switchToPrevProjectStart();
    // Presentation paging: each Start calls its Finish at once; the Finishes ignore their arguments.
    void switchToNextPageStart();
    void switchToNextPageFinish(const std::string& animationID, bool finished, void* context);
    void switchToPrevPageStart();
    void switchToPrevPageFinish(const std::string& animationID, bool finished, void* context);
    void switchToPageFinish(const std::string& animationID, bool finished, void* context);

  private:
    friend class EditorModes;
    friend class EditorToolbar;
    friend class ProjectView;

    std::shared_ptr<WiremarkViewController> self();
    void buildToolbar();
    void buildProjectViewControls();
    void createManagers();
    void createPopovers();
    void createPositionLabel();
    void createRecognizers();
    void hideStartArtwork();
};

}  // namespace wm
