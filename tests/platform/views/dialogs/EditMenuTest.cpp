#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "platform/views/Application.h"
#include "platform/views/EditMenuView.h"
#include "platform/views/MenuController.h"

using dialogs_test::Log;
using ui::MenuController;
using ui::Rect;

namespace {

// Answers the actions it knows and notes what the menu looked like while each ran.
struct Editor : dialogs_test::NotingView {
    std::vector<std::string> known{"selectAllQuickMenuClick:", "pasteQuickMenuClick:"};
    std::function<void()> onAction;
    bool canBecomeFirstResponder() const override { return true; }
    bool canPerformAction(const std::string& action, const void*) const override {
        return std::find(known.begin(), known.end(), action) != known.end();
    }
    bool performAction(const std::string& action, const void*) override {
        auto& menu = MenuController::shared();
        log->push_back(action + (menu.isMenuVisible() ? " visible " : " hidden ") +
                       std::to_string(menu.visibleItems().size()));
        if (onAction) onAction();
        return true;
    }
};

class EditMenu : public dialogs_test::DialogTest {
  protected:
    std::shared_ptr<Editor> editor = std::make_shared<Editor>();
    MenuController& menu = MenuController::shared();

    void SetUp() override {
        DialogTest::SetUp();
        editor->log = &log;
        editor->name = "editor";
        editor->setFrame({100, 200, 600, 400});
        background->addSubview(editor);
        ASSERT_TRUE(editor->becomeFirstResponder());
        menu.menuItems = {
            {"Select All", "selectAllQuickMenuClick:"}, {"Cut", "cut:"}, {"Paste", "pasteQuickMenuClick:"}};
    }
    void showAt(Rect target, ui::MenuArrowDirection direction = ui::MenuArrowDirection::Down) {
        menu.arrowDirection = direction;
        menu.setTargetRect(target, editor.get());
        menu.setMenuVisible(true, true);
    }
};

}  // namespace

TEST_F(EditMenu, ShowsWhatTheFirstResponderCanPerformAboveTheTarget) {
    showAt({200, 100, 1, 1});
    ASSERT_TRUE(menu.isMenuVisible());
    EXPECT_EQ(ui::testing::visibleMenuItemTitles(), (std::vector<std::string>{"Select All", "Paste"}));
    EXPECT_EQ(menu.menuItems.size(), 3u);  // the items as set stay as they are
    // The target is (300, 300) in the window; the bar stands above it, centred on it.
    Rect f = menu.menuFrame();
    EXPECT_FLOAT_EQ(f.maxY(), 300);
    EXPECT_NEAR(f.midX(), 300.5f, 0.01);
    EXPECT_FLOAT_EQ(f.height(), ui::EditMenuView::kBarHeight + ui::EditMenuView::kArrowSize);
    EXPECT_EQ(menu.menuView()->window(), window.get());
}

TEST_F(EditMenu, AnItemSendsItsActionWhileTheMenuStillShows) {
    showAt({200, 100, 1, 1});
    ASSERT_TRUE(ui::testing::tapMenuItem("Paste"));
    EXPECT_EQ(log, Log{"pasteQuickMenuClick: visible 2"});
    EXPECT_FALSE(menu.isMenuVisible());
    EXPECT_TRUE(menu.visibleItems().empty());
    EXPECT_EQ(menu.menuView(), nullptr);
    EXPECT_FALSE(ui::testing::tapMenuItem("Paste"));

    // An action that shows the menu again leaves it up.
    log.clear();
    showAt({200, 100, 1, 1});
    editor->onAction = [&] {
        menu.menuItems = {{"Paste", "pasteQuickMenuClick:"}};
        menu.setMenuVisible(true, true);
    };
    ASSERT_FALSE(ui::testing::tapMenuItem("Select All"));  // the tap ran it; the menu stays
    EXPECT_EQ(log, Log{"selectAllQuickMenuClick: visible 2"});
    EXPECT_EQ(ui::testing::visibleMenuItemTitles(), std::vector<std::string>{"Paste"});
}

TEST_F(EditMenu, NothingToOfferOrNowhereToStandShowsNothing) {
    editor->known.clear();
    showAt({200, 100, 1, 1});
    EXPECT_FALSE(menu.isMenuVisible());
    EXPECT_TRUE(menu.menuFrame().isNull());

    editor->known = {"pasteQuickMenuClick:"};
    auto loose = std::make_shared<ui::View>(Rect{0, 0, 100, 100});
    menu.setTargetRect({0, 0, 10, 10}, loose.get());
    menu.setMenuVisible(true, false);
    EXPECT_FALSE(menu.isMenuVisible());

    ASSERT_TRUE(editor->resignFirstResponder());
    showAt({200, 100, 1, 1});
    EXPECT_FALSE(menu.isMenuVisible());
}

TEST_F(EditMenu, ATouchElsewhereHidesItBeforeAnyoneSeesTheTouch) {
    // The view that gets the touch sees the menu gone, and can tell that this touch put it away
    // (a tap that toggles the menu must not show it again).
    struct Toggle : dialogs_test::NotingView {
        bool sawMenuAtStart = true, sawMenuAtEnd = true, hiddenByThisTouch = false;
        void touchesBegan(const ui::TouchSet&, const ui::Event&) override {
            sawMenuAtStart = MenuController::shared().isMenuVisible();
        }
        void touchesEnded(const ui::TouchSet& touches, const ui::Event&) override {
            sawMenuAtEnd = MenuController::shared().isMenuVisible();
            hiddenByThisTouch = MenuController::shared().wasHiddenByTouch(*touches.front());
        }
    };
    auto other = std::make_shared<Toggle>();
    other->setFrame({800, 600, 100, 100});
    background->addSubview(other);
    showAt({200, 100, 1, 1});
    fingers.down(0, {850, 650});
    EXPECT_FALSE(menu.isMenuVisible());
    EXPECT_TRUE(menu.menuView() == nullptr);
    fingers.up(0, {850, 650});
    EXPECT_FALSE(other->sawMenuAtStart);
    EXPECT_FALSE(other->sawMenuAtEnd);
    EXPECT_TRUE(other->hiddenByThisTouch);

    // Shown again, the menu forgets the touches that hid it before.
    showAt({200, 100, 1, 1});
    fingers.down(0, {850, 650});
    fingers.up(0, {850, 650});
    EXPECT_TRUE(other->hiddenByThisTouch);
    showAt({200, 100, 1, 1});
    fingers.tap({10, 10});  // on the bare background: hidden too
    EXPECT_FALSE(menu.isMenuVisible());

    // A finger that was already down when the menu came (a long press) leaves it up; a tap on
    // one of its items is no touch elsewhere.
    fingers.down(0, {850, 650});
    showAt({200, 100, 1, 1});
    fingers.up(0, {850, 650});
    harness.runFor(0.01);
    EXPECT_TRUE(menu.isMenuVisible());
    const Rect frame = menu.menuFrame();
    fingers.down(1, {frame.minX() + 20, frame.midY()});
    EXPECT_TRUE(menu.isMenuVisible());
    fingers.up(1, {frame.minX() + 20, frame.midY()});
}

TEST_F(EditMenu, TheArrowDecidesTheSide) {
    struct Case {
        const char* what;
        ui::MenuArrowDirection direction;
        Rect target;  // in the editor, which starts at (100, 200)
        bool below, above, right, left;
    };
    const Case cases[] = {
        {"down", ui::MenuArrowDirection::Down, {200, 100, 50, 20}, false, true, false, false},
        {"up", ui::MenuArrowDirection::Up, {200, 100, 50, 20}, true, false, false, false},
        {"left", ui::MenuArrowDirection::Left, {200, 100, 50, 20}, false, false, true, false},
        {"right", ui::MenuArrowDirection::Right, {300, 100, 50, 20}, false, false, false, true},
        {"default with room above",
         ui::MenuArrowDirection::Default,
         {200, 100, 50, 20},
         false,
         true,
         false,
         false},
        {"default at the top",
         ui::MenuArrowDirection::Default,
         {200, -190, 50, 20},
         true,
         false,
         false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        showAt(c.target, c.direction);
        Rect t = editor->convertRectTo(c.target, nullptr);
        Rect f = menu.menuFrame();
        ASSERT_FALSE(f.isNull());
        EXPECT_EQ(f.minY() >= t.maxY(), c.below);
        EXPECT_EQ(f.maxY() <= t.minY(), c.above);
        EXPECT_EQ(f.minX() >= t.maxX(), c.right);
        EXPECT_EQ(f.maxX() <= t.minX(), c.left);
        EXPECT_TRUE(window->bounds().contains(f));
        menu.setMenuVisible(false, false);
    }
}
