/*
 * Shows a sectioned list of videos beside a page that holds the chosen one's link. The constructor
 * fills two parallel vectors, titles from a fixed table and addresses from the settings, and
 * listIndex turns a table row into an index for both. loadView builds the views, then viewDidLoad
 * connects the table and opens the first entry. Opening an entry goes through show, which records
 * the address, so that a turn of the device can rebuild the page with a new frame. The support
 * button presents a mail sheet that reports back to this object.
 */
#include "panels/TutorialsViewController.h"

#include "model/InterfaceOrientation.h"
#include "model/ModelAlerts.h"
#include "platform/base/Format.h"
#include "platform/services/Analytics.h"
#include "platform/services/MailComposeViewController.h"
#include "platform/storage/Settings.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "platform/views/TableView.h"
#include "platform/views/TableViewCell.h"
#include "platform/views/WebView.h"

namespace wm {

namespace {

// The position in this list is also the number in the setting's name: the third title takes its
// address from "tutorialVideoURL2". Inserting or moving a title therefore shifts the settings too,
// and kRows and kFirstIndex must follow.
const std::vector<std::string> kTitles = {
    "Wiremark 1.2: VGA Out, Color, Page Linking",
    "Wiremark 1.1: Export to Balsamiq, New UI Theme",
    "How to create, reorder, duplicate and delete pages",
    "How to select, move, cut, copy and paste multiple items",
    "Supporting Portrait and Landscape controls",
    "How to use Presentation Mode",
    "Wiremark 1.0.9: Sharing Wiremark Projects, Project Cloning",
    "Wiremark 1.0.8: Select All, Grouping, Templating, Markup Controls",
    "Wiremark 1.0.7: Image import, Cloning",
    "Wiremark 1.0.6: Change Page Size, New controls & features, Support",
    "Wiremark 1.0.3: Quick Add, Alignment Lines, Locking",
};
const char* const kSectionTitles[TutorialsViewController::kSectionCount] = {
    "What's New", "Canvas Tutorials", "UI Control Tutorials", "Misc Tutorials", "Archived"};
// The counts add up to 2 + 1 + 2 + 1 + 5 = 11, the number of titles. A larger sum would let
// listIndex point past the end of pageTitles.
const int kRows[TutorialsViewController::kSectionCount] = {2, 1, 2, 1, 5};
// Running sums of kRows: 0, 0 + 2 = 2, 2 + 1 = 3, 3 + 2 = 5, 5 + 1 = 6. A change to one row count
// moves the start of every later section.
const int kFirstIndex[TutorialsViewController::kSectionCount] = {0, 2, 3, 5, 6};

// For a double-quoted attribute and for text alike.
std::string htmlEscaped(const std::string& text) {
    std::string out;
    // Each input character is looked at once and the output is not scanned again, so the "&" of an
    // inserted entity is not escaped twice: "a&b<" gives "a&amp;b&lt;".
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

TutorialsViewController::TutorialsViewController() : pageTitles(kTitles) {
    // One address is pushed for each title, even an empty one, so an index valid for pageTitles is
    // valid for videoUrls as well.
    for (std::size_t i = 0; i < pageTitles.size(); ++i)
        videoUrls.push_back(ui::Settings::value("tutorialVideoURL" + std::to_string(i)).value_or(""));
    ui::Analytics::logEvent("Access Tutorials Page");
}

// Section 2, row 1 gives 3 + 1 = 4, the fifth title. Section 1, row 1 gives -1, since that section
// has one row. The section is tested first because it indexes kRows in the same condition.
int TutorialsViewController::listIndex(int section, int row) {
    if (section < 0 || section >= kSectionCount || row < 0 || row >= kRows[section]) return -1;
    return kFirstIndex[section] + row;
}

ui::Rect TutorialsViewController::webViewFrame(int orientation) {
    return isLandscape(orientation) ? ui::Rect{296, 140, 640, 480} : ui::Rect{252, 300, 480, 320};
}

std::string TutorialsViewController::videoPage(const std::string& url, ui::Rect frame) {
    std::string body;
    if (url.empty()) {
        body = "<p>This video's address is not set.</p>";
    } else {
        // The address is passed as an argument and not joined to the format, so a "%" in it is not
        // read as a conversion. It is escaped in both places, as attribute and as text. "%0.0f"
        // prints the sizes without decimals: 640 becomes "640".
        body = ui::stringWithFormat("<p><a id=\"yt\" href=\"%@\" width=\"%0.0f\" height=\"%0.0f\">%@</a></p>",
                                    htmlEscaped(url), frame.size.width, frame.size.height, htmlEscaped(url));
    }
    return "<html><body style=\"margin:0;background-color:transparent;color:white\">" + body +
           "</body></html>";
}

void TutorialsViewController::loadView() {
    auto root = std::make_shared<ui::View>(ui::Rect{0, 0, 1024, 768});
    root->setBackgroundColor(ui::Color::white(0.15f));
    tutorialTableView = std::make_shared<ui::TableView>(ui::Rect{20, 60, 250, 680});
    root->addSubview(tutorialTableView);
    tutorialTitle = std::make_shared<ui::Label>(ui::Rect{296, 90, 640, 40});
    tutorialTitle->setBackgroundColor(ui::Color::clear());
    tutorialTitle->setTextColor(ui::Color::white(1));
    root->addSubview(tutorialTitle);
    youtubeWebView = std::make_shared<ui::WebView>(webViewFrame(interfaceOrientation));
    root->addSubview(youtubeWebView);
    const auto button = [&](ui::Rect frame, const char* title, void (TutorialsViewController::*action)()) {
        auto b = std::make_shared<ui::Button>(frame, ui::ButtonType::RoundedRect);
        b->setTitle(title);
        b->addTarget(
            this, [this, action](ui::Control&, const ui::Event*) { (this->*action)(); },
            ui::ControlEventTouchUpInside);
        root->addSubview(b);
        return b;
    };
    closeButton = button({20, 12, 90, 37}, "Close", &TutorialsViewController::closeButtonClicked);
    supportButton =
        button({130, 12, 140, 37}, "Email Support", &TutorialsViewController::supportButtonClicked);
    setView(root);
}

// Relies on the table made in loadView. The data source is set before reloadData, which asks it
// for the sections and rows.
void TutorialsViewController::viewDidLoad() {
    tutorialTableView->layer()->setBorderColor(ui::Color::black());
    tutorialTableView->layer()->setBorderWidth(1);
    auto self = std::static_pointer_cast<TutorialsViewController>(shared_from_this());
    tutorialTableView->setDataSource(self);
    tutorialTableView->delegate = self;
    tutorialTableView->reloadData();
    show(0);
}

// An index out of range, such as the -1 of listIndex, leaves the current video and title as they
// are. currentUrl is stored before the page is loaded because a later turn loads from it.
void TutorialsViewController::show(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= pageTitles.size()) return;
    currentIndex = index;
    currentUrl = videoUrls[static_cast<std::size_t>(index)];
    tutorialTitle->setText(pageTitles[static_cast<std::size_t>(index)]);
    embedYouTube(currentUrl, webViewFrame(interfaceOrientation));
}

// The frame serves twice: it places the web view and is written into the page as the link's width
// and height. That is why a change of frame loads the page again.
void TutorialsViewController::embedYouTube(const std::string& url, ui::Rect frame) {
    if (!youtubeWebView) return;
    youtubeWebView->setFrame(frame);
    youtubeWebView->loadHTMLString(videoPage(url, frame));
}

// The turn, not the question, moves the video.
void TutorialsViewController::willAnimateRotationToInterfaceOrientation(int orientation, double) {
    // The frame comes from the orientation passed in, the one being turned to, while show reads
    // interfaceOrientation.
    embedYouTube(currentUrl, webViewFrame(orientation));
}

int TutorialsViewController::numberOfSectionsInTableView(ui::TableView&) { return kSectionCount; }

int TutorialsViewController::tableViewNumberOfRowsInSection(ui::TableView&, int section) {
    return section >= 0 && section < kSectionCount ? kRows[section] : 0;
}

std::string TutorialsViewController::tableViewTitleForHeaderInSection(ui::TableView&, int section) {
    return section >= 0 && section < kSectionCount ? kSectionTitles[section] : "";
}

float TutorialsViewController::tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) { return 70; }

std::shared_ptr<ui::TableViewCell> TutorialsViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& tableView, ui::IndexPath indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    // The label is created with a new cell and found again by its tag, 9, when the cell is reused.
    // Both places must use the same number.
    if (!cell) {
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
        auto label = std::make_shared<ui::Label>(ui::Rect{10, 5, tableView.bounds().size.width - 20, 60});
        label->setTextAlignment(ui::TextAlignment::Left);
        label->setFont(ui::Font::boldSystemFont(14));
        label->setNumberOfLines(3);
        label->setBackgroundColor(ui::Color::clear());
        label->tag = 9;
        cell->contentView()->addSubview(label);
    }
    const int index = listIndex(indexPath.section, indexPath.row);
    if (auto label = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(9))) {
        // The text is set on every pass, empty for an index of -1, so a reused cell does not keep
        // its former title. Numbers restart in each section: section 3, row 0 reads "1. How to use
        // Presentation Mode".
        label->setText(index < 0 ? std::string()
                                 : ui::stringWithFormat("%d. %@", indexPath.row + 1,
                                                        pageTitles[static_cast<std::size_t>(index)]));
    }
    return cell;
}

void TutorialsViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
    show(listIndex(indexPath.section, indexPath.row));
}

// Two conditions come before the sheet: a non-empty address in the settings, then a device able to
// send mail. Each failure shows its own alert and returns, so the sheet is not created.
void TutorialsViewController::supportButtonClicked() {
    const std::optional<std::string> address = ui::Settings::value("supportEmail");
    if (!address || address->empty()) {
        showAlert("Email Support", "No support address is set.", "Ok");
        return;
    }
    if (!ui::MailComposeViewController::canSendMail()) {
        showAlert("No Email Access", "Please setup your Email in order to send us a support email.", "Ok");
        return;
    }
    auto sheet = std::make_shared<ui::MailComposeViewController>();
    sheet->mailComposeDelegate = std::static_pointer_cast<TutorialsViewController>(shared_from_this());
    sheet->setToRecipients({*address});
    sheet->setSubject("Wiremark Support Request");
    sheet->setMessageBody("", false);
    presentModalViewController(sheet, true);
}

// The result and the error text are ignored: the sheet closes in the same way whether the mail was
// sent, cancelled or failed.
void TutorialsViewController::mailComposeControllerDidFinishWithResult(ui::MailComposeViewController*,
                                                                       ui::MailComposeResult,
                                                                       const std::string&) {
    dismissModalViewControllerAnimated(true);
}

// The empty page replaces the video before the screen goes.
void TutorialsViewController::closeButtonClicked() {
    if (youtubeWebView) {
        youtubeWebView->setFrame(webViewFrame(3));
        youtubeWebView->loadHTMLString("");
    }
    dismissModalViewControllerAnimated(true);
}

}  // namespace wm
