// The tutorials screen opened from the tools panel: its list and first video, a row chosen by
// a tap, the turn that moves the video, the support mail with and without its settings, and a
// video address that would break out of its attribute.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "panels/ToolsViewController.h"
#include "panels/TutorialsViewController.h"
#include "platform/services/MailComposeViewController.h"
#include "platform/testing/ServiceAnswers.h"
#include "platform/views/Label.h"
#include "platform/views/TableView.h"
#include "platform/views/TableViewCell.h"
#include "platform/views/WebView.h"
#include "tests/app/PageEditingFixture.h"

namespace wm::testing {
namespace {

// Opens the tutorials screen by real taps and feeds it settings through environment variables.
// Each variable set is remembered and removed in TearDown, because the environment belongs to the
// whole process and would otherwise reach later tests.
class TutorialsTest : public PageEditingFixture {
  protected:
    void TearDown() override {
        for (const auto& name : set_) unsetenv(name.c_str());
        PageEditingFixture::TearDown();
    }
    void setSetting(const std::string& key, const std::string& value) {
        const std::string name = ui::Settings::environmentName(key);
        setenv(name.c_str(), value.c_str(), 1);
        set_.push_back(name);
        // Settings are reset after each change so that the next read finds the new value.
        ui::Settings::reset();
    }
    // Gives null when no modal screen is up or it is of another class, so callers assert the
    // result before using it. Settings that decide the first video must be set before this call.
    std::shared_ptr<TutorialsViewController> open() {
        tapItem(vc().toolsButton);
        tapView(*vc().toolsOptionsVC->tutorialsButton);
        runFor(0.5);
        return std::dynamic_pointer_cast<TutorialsViewController>(vc().modalViewController());
    }
    // A missing cell or label comes back as a readable text, so the comparison fails with a reason
    // instead of a crash. The section comes first here, while indexPathForRow takes the row first.
    static std::string rowText(TutorialsViewController& t, int section, int row) {
        auto cell = t.tutorialTableView->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(row, section));
        if (!cell) return "(no cell)";
        auto label = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(9));
        return label ? label->text() : "(no label)";
    }

  private:
    std::vector<std::string> set_;
};

TEST_F(TutorialsTest, TheListOpensOnTheFirstVideoAndARowTapShowsItsOwn) {
    setSetting("tutorialVideoURL0", "https://video.example/watch?v=first");
    // The number in the key is the video's place in the list, not its row: the tap below on
    // section 2, row 1 shows this address.
    setSetting("tutorialVideoURL4", "https://video.example/watch?v=fourth");
    auto t = open();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->tutorialTitle->text(), "Wiremark 1.2: VGA Out, Color, Page Linking");
    EXPECT_EQ(t->currentUrl, "https://video.example/watch?v=first");
    EXPECT_NE(t->youtubeWebView->displayedText().find("watch?v=first"), std::string::npos);
    EXPECT_EQ(t->youtubeWebView->frame(), (ui::Rect{296, 140, 640, 480}));
    struct Row {
        int section, row;
        const char* text;
    };
    const std::vector<Row> rows = {
        {0, 0, "1. Wiremark 1.2: VGA Out, Color, Page Linking"},
        {1, 0, "1. How to create, reorder, duplicate and delete pages"},
        {2, 1, "2. Supporting Portrait and Landscape controls"},
        {4, 0, "1. Wiremark 1.0.9: Sharing Wiremark Projects, Project Cloning"},
        {4, 4, "5. Wiremark 1.0.3: Quick Add, Alignment Lines, Locking"},
    };
    for (const auto& r : rows) {
        const ui::Rect at =
            t->tutorialTableView->rectForRowAtIndexPath(ui::IndexPath::indexPathForRow(r.row, r.section));
        // The row is brought into view before its cell is asked for, as a table view need not hold
        // cells for rows out of sight.
        t->tutorialTableView->scrollRectToVisible(at, false);
        EXPECT_EQ(rowText(*t, r.section, r.row), r.text);
    }
    // An index outside the list gives -1, both for a section past the last, 5, and for a row past
    // the end of its section, row 2 of section 0.
    EXPECT_EQ(TutorialsViewController::listIndex(5, 0), -1);
    EXPECT_EQ(TutorialsViewController::listIndex(0, 2), -1);

    // A tap on row 2 of "UI Control Tutorials".
    const ui::Rect row = t->tutorialTableView->rectForRowAtIndexPath(ui::IndexPath::indexPathForRow(1, 2));
    t->tutorialTableView->scrollRectToVisible(row, false);
    // The scroll has to be laid out first, so that the cell stands at its final place when the tap
    // point is taken from it.
    window()->layoutIfNeeded();
    auto cell = t->tutorialTableView->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(1, 2));
    ASSERT_TRUE(cell);
    tapView(*cell);
    // The title drops the number that the row's text carries in front.
    EXPECT_EQ(t->tutorialTitle->text(), "Supporting Portrait and Landscape controls");
    EXPECT_EQ(t->currentUrl, "https://video.example/watch?v=fourth");

    // The turn moves the video; the question alone does not.
    EXPECT_TRUE(t->shouldAutorotateToInterfaceOrientation(1));
    EXPECT_EQ(t->youtubeWebView->frame(), (ui::Rect{296, 140, 640, 480}));
    ASSERT_TRUE(window()->rotateToInterfaceOrientation(1, 0));
    EXPECT_EQ(t->youtubeWebView->frame(), (ui::Rect{252, 300, 480, 320}));
    // Turned back before the close button is tapped, so the rest runs in the other orientation
    // again.
    ASSERT_TRUE(window()->rotateToInterfaceOrientation(3, 0));

    tapView(*t->closeButton);
    runFor(0.5);
    EXPECT_EQ(vc().modalViewController(), nullptr);
    // The test's own pointer keeps the controller alive after it is dismissed, so its web view can
    // still be read.
    EXPECT_EQ(t->youtubeWebView->lastLoadedHTML(), "");
}

// The address is data: it stays inside its attribute and nothing in it runs.
TEST_F(TutorialsTest, AVideoAddressIsEscapedAndAMissingOneIsSaid) {
    // The quote would end the attribute and the bracket its tag, letting the script element stand
    // on its own. The checks look for the escaped form of just these characters.
    setSetting("tutorialVideoURL0", "https://video.example/\"><script>alert(1)</script>");
    auto t = open();
    ASSERT_TRUE(t);
    const std::string html = t->youtubeWebView->lastLoadedHTML();
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_NE(html.find("&quot;&gt;&lt;script&gt;"), std::string::npos);
    EXPECT_EQ(html.find("embed"), std::string::npos);
    EXPECT_EQ(html.find("shockwave"), std::string::npos);
    // The row is selected by a direct call, without a tap. This test gives its video no address,
    // so the web view must say so in words.
    t->tableViewDidSelectRowAtIndexPath(*t->tutorialTableView, ui::IndexPath::indexPathForRow(0, 1));
    EXPECT_NE(t->youtubeWebView->displayedText().find("not set"), std::string::npos);
}

// Walks one button through three outcomes: no address gives an alert, an address without a mail
// account gives another, and with both the mail sheet opens.
TEST_F(TutorialsTest, TheSupportMailNeedsItsAddressAndAMailAccount) {
    auto t = open();
    ASSERT_TRUE(t);
    // Alerts raised earlier are dropped, so the lists compared hold only what this tap raises.
    clearRaisedAlerts();
    tapView(*t->supportButton);
    EXPECT_EQ(alertTitles(), (std::vector<std::string>{"Email Support"}));
    EXPECT_FALSE(ui::testing::visibleMailSheet());
    ui::testing::answerAlert(0);

    // Set while the screen is already open: the address is looked up at the tap, not when the
    // screen loads.
    setSetting("supportEmail", "support@example.org");
    const std::string outbox = home() + "/Outbox";
    std::filesystem::remove_all(outbox);
    // A plain file where the outbox folder belongs stands for a device without a mail account.
    // Whatever was there is removed first, since a file cannot be written over a folder, and the
    // temporary stream closes at the end of the statement.
    std::ofstream(outbox) << "not a folder";
    clearRaisedAlerts();
    tapView(*t->supportButton);
    EXPECT_EQ(
        raisedAlerts(),
        (std::vector<ModelAlert>{
            {"No Email Access", "Please setup your Email in order to send us a support email.", "Ok"}}));
    ui::testing::answerAlert(0);
    runFor(0.5);

    // With the file gone the same tap gets through to the sheet, on the same open screen.
    std::filesystem::remove(outbox);
    tapView(*t->supportButton);
    runFor(0.5);
    auto sheet = ui::testing::visibleMailSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->toRecipients(), (std::vector<std::string>{"support@example.org"}));
    EXPECT_EQ(sheet->subject(), "Wiremark Support Request");
}

}  // namespace
}  // namespace wm::testing
