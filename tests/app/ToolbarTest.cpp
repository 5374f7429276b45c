// The page toolbar as a person uses it: Info, Edit and Tools open their panel in the shared
// popover and close it on a second press; every button of the tools panel closes the popover and
// runs its command; the "Select Theme" sheet switches every themed picture on screen and keeps
// the choice over a relaunch.

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/EditorToolbar.h"
#include "canvas/ElementPropertiesViewController.h"
#include "panels/EditOptionsViewController.h"
#include "panels/ElementPalette.h"
#include "panels/ElementPaletteCategoryView.h"
#include "panels/HelpViewController.h"
#include "panels/PageViewerPanel.h"
#include "panels/SplashScreenViewController.h"
#include "panels/ToolsViewController.h"
#include "panels/TutorialsViewController.h"
#include "platform/views/ImageView.h"
#include "platform/views/PopoverController.h"
#include "platform/views/PopoverFrameView.h"
#include "tests/app/PageEditingFixture.h"

namespace wm::testing {
namespace {

// The tests drive the toolbar through taps on its items and buttons instead of calling handlers,
// so layout, hit testing and popover handling are all exercised. The page in p comes from the
// fixture, and add() and selectOnly() prepare the elements on it.
class ToolbarTest : public PageEditingFixture {
  protected:
    ui::PopoverController& popover() const { return *vc().genericPopover; }
    // Both conditions are needed: the popover keeps a content controller while it is closed, so a
    // matching content alone does not mean the panel is on screen.
    bool shows(const std::shared_ptr<ui::ViewController>& content) const {
        return popover().isPopoverVisible() && popover().contentViewController() == content;
    }
    // The popover must not be showing the tools on entry, since the item toggles and the tap would
    // close them. A failed ASSERT leaves only this helper, not the test that called it.
    void openTools() {
        tapItem(vc().toolsButton);
        ASSERT_TRUE(shows(vc().toolsOptionsVC));
    }
    // The button can be hit only while its panel is on screen, so every press opens the panel
    // first. The popover is expected to be closed again afterwards, which makes repeated calls
    // possible.
    void tapToolsButton(const std::shared_ptr<ui::Button>& button) {
        openTools();
        tapView(*button);
    }
};

TEST_F(ToolbarTest, EachPanelItemOpensItsPanelAndASecondPressClosesIt) {
    // Info opens its panel only when something is selected, so the loop needs an element even
    // though Tools and Edit do not.
    auto box = add({100, 100, 80, 40});
    selectOnly({box});
    // Members are named by pointer and read from the controller at the time of use. The panels
    // have different types, so a function converts each one to the common ViewController pointer.
    struct Case {
        const char* item;
        std::shared_ptr<ui::BarButtonItem> WiremarkViewController::*button;
        std::function<std::shared_ptr<ui::ViewController>(WiremarkViewController&)> content;
        ui::Size size;
    };
    const std::vector<Case> cases = {
        {"Info", &WiremarkViewController::infoButton, [](auto& c) { return c.elementPropVC; }, {}},
        {"Tools", &WiremarkViewController::toolsButton, [](auto& c) { return c.toolsOptionsVC; }, {200, 282}},
        {"Edit", &WiremarkViewController::editButton, [](auto& c) { return c.editOptionsVC; }, {200, 176}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        tapItem(vc().*c.button);
        EXPECT_TRUE(shows(c.content(vc())));
        // Info has an empty size in the table because its panel has no fixed size to compare; a
        // width of 0 skips the check.
        if (c.size.width > 0) {
            EXPECT_EQ(popover().popoverContentSize(), c.size);
        }
        tapItem(vc().*c.button);
        EXPECT_FALSE(popover().isPopoverVisible());
    }
    // One panel replaces another without a press in between.
    tapItem(vc().toolsButton);
    // A press on another item while a popover is up must swap the content at once, not just close
    // the first panel.
    tapItem(vc().editButton);
    EXPECT_TRUE(shows(vc().editOptionsVC));
}

TEST_F(ToolbarTest, InfoWithNothingSelectedShowsNothingAndTheFirstShowingIsNotFilledTwiceLater) {
    tapItem(vc().infoButton);
    EXPECT_FALSE(popover().isPopoverVisible());
    // The flag is set by a press with nothing selected too.
    EXPECT_TRUE(vc().elementPropVC->hasPopoverOpenedBefore);
    auto box = add({100, 100, 80, 40});
    selectOnly({box});
    tapItem(vc().infoButton);
    EXPECT_TRUE(shows(vc().elementPropVC));
}

// What lies under a popover never shows through it: its picture is the same with the editor
// under it hidden.
TEST_F(ToolbarTest, ThePopoversAreOpaqueOverTheirWholeBody) {
    // With an element selected all three items open a popover, including Info.
    auto box = add({100, 100, 80, 40});
    selectOnly({box});
    for (const auto& item : {vc().infoButton, vc().toolsButton, vc().editButton}) {
        tapItem(item);
        auto frame = popover().popoverView();
        ASSERT_TRUE(frame);
        // Converting to a nullptr view gives window coordinates, the ones the rendered picture
        // uses. Only the content area is taken, without the frame around it.
        const ui::Rect body = frame->convertRectTo(frame->contentRect(), nullptr);
        // This picture is taken with everything visible and the second one with the palette, page
        // and background hidden. If the popover is opaque, its body looks the same in both;
        // anything shining through makes the pixels differ.
        const ui::ImagePtr over = window()->renderToImage();
        for (const auto& v : {std::static_pointer_cast<ui::View>(vc().elementPalette->paletteView),
                              std::static_pointer_cast<ui::View>(p->pageView),
                              std::static_pointer_cast<ui::View>(vc().backgroundImgView)})
            v->setHidden(true);
        const ui::ImagePtr alone = window()->renderToImage();
        int differing = 0;
        // Sampling stays 2 points inside the edge, where blending with the surroundings is
        // expected, and takes every 7th point. A body of 200 by 282 gives 28 columns and 40 rows,
        // so 1120 samples.
        for (float y = body.minY() + 2; y < body.maxY() - 2; y += 7) {
            for (float x = body.minX() + 2; x < body.maxX() - 2; x += 7) {
                const ui::Color a = over->pixelAt(static_cast<int>(x), static_cast<int>(y));
                const ui::Color b = alone->pixelAt(static_cast<int>(x), static_cast<int>(y));
                // The differences of the three colour channels are added up. The limit of 0.02 is
                // about 5 steps of 255 in total, enough for rounding but not for a view showing
                // through.
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.02f) ++differing;
            }
        }
        EXPECT_EQ(differing, 0);
        for (const auto& v : {std::static_pointer_cast<ui::View>(vc().elementPalette->paletteView),
                              std::static_pointer_cast<ui::View>(p->pageView),
                              std::static_pointer_cast<ui::View>(vc().backgroundImgView)})
            v->setHidden(false);
        // The views are visible again and this second press closes the popover, so the next item
        // starts from the same screen as the first.
        tapItem(item);
    }
}

TEST_F(ToolbarTest, UndoAndRedoCloseThePopoverAndStepTheHistory) {
    auto box = add({100, 100, 80, 40});
    selectOnly({box});
    // The history learns of the new element only through this call. Without it, undo would have no
    // creation to take back.
    vc().runChangePipeline(p);  // recorded as created
    ASSERT_EQ(p->elements.size(), 1u);
    tapItem(vc().editButton);
    ASSERT_TRUE(popover().isPopoverVisible());
    // The popover is open on purpose: undo has to close it and also take its step on the same
    // press.
    tapItem(vc().undoButton);
    EXPECT_FALSE(popover().isPopoverVisible());
    EXPECT_TRUE(p->elements.empty());
    tapItem(vc().redoButton);
    EXPECT_EQ(p->elements.size(), 1u);
}

// Each round presses one button, checks that the popover is gone and that the right thing came up,
// then clears the screen for the next round.
TEST_F(ToolbarTest, EveryToolsButtonClosesThePopoverThenRunsItsCommand) {
    struct Case {
        const char* button;
        std::shared_ptr<ui::Button> ToolsViewController::*field;
        std::function<bool(ToolbarTest&)> ran;
    };
    // Returns a check for a sheet with the given title. The pointer is captured by value and stays
    // valid because the titles are string literals.
    const auto sheetTitled = [](const char* title) {
        return [title](ToolbarTest&) {
            auto sheet = ui::testing::visibleActionSheet();
            return sheet && sheet->title == title;
        };
    };
    const std::vector<Case> cases = {
        {"Newsletter", &ToolsViewController::registerButton,
         [](ToolbarTest& t) {
             // The newsletter button is recognized by the type of the screen it presents, which is
             // the SplashScreenViewController.
             return std::dynamic_pointer_cast<SplashScreenViewController>(t.vc().modalViewController()) !=
                    nullptr;
         }},
        {"Export Project", &ToolsViewController::exportProjectButton, sheetTitled("Export Project")},
        {"Export Page", &ToolsViewController::exportButton, sheetTitled("Export Page")},
        {"Tutorials", &ToolsViewController::tutorialsButton,
         [](ToolbarTest& t) {
             return std::dynamic_pointer_cast<TutorialsViewController>(t.vc().modalViewController()) !=
                    nullptr;
         }},
        {"Delete Page", &ToolsViewController::deleteButton,
         [](ToolbarTest&) {
             auto alert = ui::testing::visibleAlert();
             return alert && alert->title == "Delete this Page?";
         }},
        {"Theme", &ToolsViewController::themeButton, sheetTitled("Select Theme")},
        {"Help", &ToolsViewController::helpButton,
         [](ToolbarTest& t) {
             return std::dynamic_pointer_cast<HelpViewController>(t.vc().modalViewController()) != nullptr;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // A shared_ptr has no ->* operator, so the raw pointer is needed to apply the member
        // pointer from the table.
        tapToolsButton(vc().toolsOptionsVC.get()->*c.field);
        EXPECT_FALSE(popover().isPopoverVisible());
        EXPECT_TRUE(c.ran(*this));
        // Put away what it opened, as a person would.
        if (auto sheet = ui::testing::visibleActionSheet())
            sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex, false);
        // Answer 0 declines. For "Delete this Page?" the confirming button is
        // firstOtherButtonIndex(), and pressing that one would remove the page that the last check
        // of the round relies on.
        if (ui::testing::visibleAlert()) ui::testing::answerAlert(0);
        if (vc().modalViewController()) vc().dismissModalViewControllerAnimated(false);
        // Gives the closing animations time to finish, so the next tap does not land on a screen
        // that is still leaving.
        runFor(0.6);
        ASSERT_EQ(p, page());
    }
}

// "Delete this Page?" belongs to the page it was asked for: answered after a received file
// opened another project (and the project view), it deletes nothing there.
TEST_F(ToolbarTest, ADeleteAnsweredAfterAReceivedProjectOpenedDeletesNothing) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"a received project",
         [this] {
             EXPECT_TRUE(app().openFile(writeProjectFile(home() + "/in/Received.Wiremark", "Received", 2)));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A case can leave the editor in the project view, where the tools item is not available,
        // so a round first returns to the page view and waits for the transition.
        if (state().appViewState != AppViewState::PageView) {
            vc().transitionFromProjectToPageViewStart();
            runFor(2);
        }
        ASSERT_EQ(state().appViewState, AppViewState::PageView);
        const auto projects = store().projectIds;
        // This copy of the pointer keeps the old project alive after the store has moved on, so
        // its pages can still be counted at the end.
        const auto project = store().currentProject;
        const std::size_t pages = project->pages.size();
        tapToolsButton(vc().toolsOptionsVC->deleteButton);
        auto alert = ui::testing::visibleAlert();
        ASSERT_TRUE(alert);
        c.change();
        runFor(2);
        // Makes sure the change really took the editor away from the page the question was about.
        // Otherwise the test could pass without reaching the situation it is meant for.
        EXPECT_TRUE(state().appViewState != AppViewState::PageView || store().currentProject != project);
        // The question is still up (alerts are modal), answered now.
        ui::testing::answerAlert(alert->firstOtherButtonIndex());
        runFor(1);
        EXPECT_EQ(project->pages.size(), pages);
        // Only the projects known before the file arrived are checked, each by its file on disk,
        // so the received project does not matter here.
        for (const auto& id : projects) EXPECT_TRUE(std::filesystem::exists(documentPath(id))) << id;
        while (ui::testing::visibleAlert()) ui::testing::answerAlert(0);
    }
}

TEST_F(ToolbarTest, TheHelpScreenClosesOnAnyTouchAndTurnsItsPicture) {
    tapToolsButton(vc().toolsOptionsVC->helpButton);
    auto help = std::dynamic_pointer_cast<HelpViewController>(vc().modalViewController());
    ASSERT_TRUE(help);
    // The screen slides in, so the checks and the later touch wait until it has settled.
    runFor(0.5);
    EXPECT_EQ(help->helpImage->image(), ui::Image::named(HelpViewController::kLandscapePicture));
    EXPECT_EQ(help->versionLabel->text(), "v1.3");
    EXPECT_TRUE(help->shouldAutorotateToInterfaceOrientation(1));
    // Asking changes nothing; the turn does.
    EXPECT_EQ(help->helpImage->image(), ui::Image::named(HelpViewController::kLandscapePicture));
    // Orientation 1 is portrait and 3 landscape here, as the 768 by 1024 frame below shows. A
    // duration of 0 applies the turn at once, so no waiting is needed.
    ASSERT_TRUE(window()->rotateToInterfaceOrientation(1, 0));
    EXPECT_EQ(help->helpImage->image(), ui::Image::named(HelpViewController::kPortraitPicture));
    EXPECT_EQ(help->helpImage->frame(), (ui::Rect{0, 0, 768, 1024}));
    // Back to landscape, the orientation the other tests start in, before the touch that closes
    // the screen.
    ASSERT_TRUE(window()->rotateToInterfaceOrientation(3, 0));
    tapView(*help->view());
    runFor(0.5);
    EXPECT_EQ(vc().modalViewController(), nullptr);
}

// The pictures a person sees that the theme chooses, by the table that names each.
std::vector<std::pair<std::string, ui::ImagePtr>> themedPictures(WiremarkViewController& c) {
    // The names and their order must match expectedPictures() entry by entry, since the two lists
    // are compared as a whole. The name makes a mismatch readable.
    std::vector<std::pair<std::string, ui::ImagePtr>> shown = {
        {"page strip", c.pageViewer->bgImgView->image()},
        {"add page", c.pageViewer->addPageButton->imageForState(ui::ControlStateNormal)},
        {"palette", c.elementPalette->bgImgView->image()},
        {"canvas", c.currentPage()->bgCanvasImageView->image()},
    };
    // Each palette category adds a header and a pane, so four categories give 4 + 8 = 12 entries.
    // Another category needs another file name table in expectedPictures().
    for (const auto& view : c.elementPalette->categoryViews) {
        shown.emplace_back("header", view->categoryHeader->imageForState(ui::ControlStateNormal));
        shown.emplace_back("pane", view->backgroundImage->image());
    }
    return shown;
}

std::vector<std::pair<std::string, ui::ImagePtr>> expectedPictures(const StateManager& s, int t) {
    // Looks up the theme's file name and loads it by name. The pictures are compared as pointers,
    // so a match means the view holds the very image that the name gives, not just one that looks
    // alike.
    const auto at = [t](const std::vector<std::string>& table) { return ui::Image::named(table[t]); };
    std::vector<std::pair<std::string, ui::ImagePtr>> expected = {
        {"page strip", at(s.pagePanelLandscapeFilenames)},
        {"add page", at(s.newPageButtonFilenames)},
        {"palette", at(s.elementPalLandscapeFilenames)},
        {"canvas", at(s.canvasFilenames)},
    };
    // The tables follow the order of the palette's category views. The headers differ per
    // category, while the pane picture is the same for all four.
    for (const auto* table : {&s.allPalButtonFilenames, &s.webPalButtonFilenames, &s.iPhonePalButtonFilenames,
                              &s.markupPalButtonFilenames}) {
        expected.emplace_back("header", at(*table));
        expected.emplace_back("pane", at(s.elementPalPaneFilenames));
    }
    return expected;
}

TEST_F(ToolbarTest, TheThemeSheetSwitchesEveryThemedPictureAndTheChoiceIsKept) {
    struct Case {
        const char* choice;
        int button;
        int theme;
        bool background;
    };
    // The sheet order is the reverse of the theme numbers: button 0, "Classic", selects theme 1,
    // and button 1, "Riridu", selects theme 0. The last round goes back to Classic so that the
    // relaunch below has to bring back something other than the default 0.
    const std::vector<Case> cases = {
        {"Classic", EditorToolbar::ClassicButton, 1, true},
        {"Riridu", EditorToolbar::RiriduButton, 0, false},
        {"Classic again", EditorToolbar::ClassicButton, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        tapToolsButton(vc().toolsOptionsVC->themeButton);
        auto sheet = ui::testing::visibleActionSheet();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->title, "Select Theme");
        ASSERT_EQ(sheet->numberOfButtons(), 2);
        EXPECT_EQ(sheet->buttonTitleAtIndex(0), "Classic");
        EXPECT_EQ(sheet->buttonTitleAtIndex(1), "Riridu");
        // The sheet has no cancel button, which -1 stands for; it can be left without a choice
        // only by touching outside it.
        EXPECT_EQ(sheet->cancelButtonIndex, -1);
        ASSERT_TRUE(ui::testing::answerActionSheet(c.button));
        runFor(0.6);
        EXPECT_EQ(state().themeIndex, c.theme);
        EXPECT_EQ(themedPictures(vc()), expectedPictures(state(), c.theme));
        if (c.background) {
            // Classic shows a background picture, here the landscape one, while Riridu hides the
            // view through its alpha. Switching in both directions proves that the alpha is
            // restored too.
            EXPECT_EQ(vc().backgroundImgView->alpha(), 1);
            EXPECT_EQ(vc().backgroundImgView->image(), ui::Image::named("wood_1024x768.png"));
        } else {
            EXPECT_EQ(vc().backgroundImgView->alpha(), 0);
        }
    }
    // The stored choice comes back, and the pictures are made in it.
    relaunch();
    // There is no clean quit before the relaunch, so the theme must have been stored when it was
    // chosen and not on leaving the editor.
    EXPECT_EQ(state().themeIndex, 1);
    EXPECT_EQ(vc().elementPalette->bgImgView->image(), ui::Image::named("metal_drawer_704.png"));
}

TEST_F(ToolbarTest, ATouchOutsideTheThemeSheetChangesNothing) {
    tapToolsButton(vc().toolsOptionsVC->themeButton);
    ASSERT_TRUE(ui::testing::visibleActionSheet());
    // This point lies outside the sheet, so the touch closes it without pressing a button.
    touches().tap({500, 700});
    runFor(0.6);
    EXPECT_FALSE(ui::testing::visibleActionSheet());
    EXPECT_EQ(state().themeIndex, 0);
    // A sheet closed without a choice reports button -1. It has to map to -1, which is no theme; a
    // mapping to 0 would silently select Riridu.
    EXPECT_EQ(EditorToolbar::themeIndexForSheetButton(-1), -1);
}

}  // namespace
}  // namespace wm::testing
