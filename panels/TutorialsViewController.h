#pragma once
// The tutorials screen: eleven tutorial videos in five sections, the chosen one shown in a web
// view, and a button that writes to support. The video addresses and the support address are
// settings ("tutorialVideoURL0" to "tutorialVideoURL10", "supportEmail"); without them the
// screen says so and sends nothing. The web view shows the page's text only: no plugin, script
// or outside page ever runs in it.

#include <memory>
#include <string>
#include <vector>

#include "platform/services/MailComposeViewControllerDelegate.h"
#include "platform/views/TableViewDataSource.h"
#include "platform/views/TableViewDelegate.h"
#include "platform/views/ViewController.h"

namespace ui {
class Button;
class Label;
class TableView;
class WebView;
}  // namespace ui

namespace wm {

class TutorialsViewController : public ui::ViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public ui::MailComposeViewControllerDelegate {
  public:
    static constexpr int kSectionCount = 5;
    static constexpr const char* kCellIdentifier = "TutorialsCellIdentifier";

    TutorialsViewController();

    std::shared_ptr<ui::TableView> tutorialTableView;
    std::shared_ptr<ui::Label> tutorialTitle;
    std::shared_ptr<ui::WebView> youtubeWebView;
    std::shared_ptr<ui::Button> supportButton;
    std::shared_ptr<ui::Button> closeButton;
    std::vector<std::string> pageTitles;
    std::vector<std::string> videoUrls;  // "" where the setting is absent
    std::string currentUrl;
    int currentIndex = 0;

    // The list index of a row, or -1 for a row or section that names none.
    static int listIndex(int section, int row);
    static ui::Rect webViewFrame(int orientation);
    // The page that shows one video's address; the address is escaped for its attribute.
    static std::string videoPage(const std::string& url, ui::Rect frame);

    void loadView() override;
    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int) override { return true; }
    void willAnimateRotationToInterfaceOrientation(int orientation, double duration) override;

    int numberOfSectionsInTableView(ui::TableView& tableView) override;
    int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                      ui::IndexPath indexPath) override;
    std::string tableViewTitleForHeaderInSection(ui::TableView& tableView, int section) override;
    float tableViewHeightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    void embedYouTube(const std::string& url, ui::Rect frame);
    void supportButtonClicked();
    void closeButtonClicked();
    void mailComposeControllerDidFinishWithResult(ui::MailComposeViewController* controller,
                                                  ui::MailComposeResult result,
                                                  const std::string& error) override;

  private:
    void show(int index);
};

}  // namespace wm
