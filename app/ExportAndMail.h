#pragma once
// The export menus of the page editor and the delivery of what they make: the current page saved
// to the photo album or mailed as PNG, PDF or BMML; the current project mailed as a zip of JPEG
// pages, one PDF, a zip of BMML pages or its own project file.
//
// Every step is checked: one that fails takes the loading overlay down, shows "Could not create
// the export file." and sends nothing. File, entry and attachment names come from the project
// name made safe for files; the name as typed goes into subjects only. The project exports work
// a page per turn of the run loop under the overlay, so the window keeps drawing while they run;
// the overlay takes the touches meanwhile.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/AppViewState.h"
#include "model/Page.h"
#include "model/Project.h"
#include "platform/services/MailComposeViewControllerDelegate.h"

namespace ui {
class ActionSheet;
class View;
}  // namespace ui

namespace wm {

class WiremarkViewController;
class ProjectExportJob;

class ExportAndMail : public ui::MailComposeViewControllerDelegate,
                      public std::enable_shared_from_this<ExportAndMail> {
  public:
    // The buttons of the two menus, by index.
    enum PageMenuButton {
        SaveToPhotoLibrary = 0,
        EmailPageAsPNG = 1,
        EmailPageAsPDF = 2,
        EmailPageAsBMML = 3
    };
    // The controller's exportMethod: the project menu's answer.
    enum ExportMethod { NoExport = -1, JPGZip = 1, ProjectPDF = 2, BMMLZip = 3, ProjectFile = 4 };

    explicit ExportAndMail(WiremarkViewController& controller);
    ~ExportAndMail() override;
    ExportAndMail(const ExportAndMail&) = delete;
    ExportAndMail& operator=(const ExportAndMail&) = delete;

    // A project export is working through its pages.
    bool isExporting() const { return job_ != nullptr; }

    void exportPageButtonClicked();
    void exportProjectButtonClicked();
    // Empties the app's own temporary folder; links in it are removed, never followed.
    void deleteTempFiles();

    void emailAsPNG(const ui::ImagePtr& image);
    void emailPageAsPDF(const ProjectPtr& project);
    void emailPageAsBMML();
    void emailProjectAsJPGZip(const std::string& path);
    void emailProjectAsPDF(const ProjectPtr& project);
    // Writes the zip a page per turn, then mails it.
    void emailProjectAsBMMLZip();
    void emailProjectAsWiremark();
    void imageSavedToLibrary(bool saved, const std::string& error);
    void mailComposeControllerDidFinishWithResult(ui::MailComposeViewController* controller,
                                                  ui::MailComposeResult result,
                                                  const std::string& error) override;

    // The text of every mail: the version, then the store page when the "storeURL" setting names one.
    static std::string mailBody();
    // The page as exported pictures show it: its elements on white, without the canvas picture
    // and the page-link hot spots. None without a canvas view.
    static ui::ImagePtr exportImage(Page& page);

  private:
    // What a menu was opened for; its answer is dropped when any of it changed.
    struct MenuContext {
        AppViewState mode;
        std::weak_ptr<Project> project;
        std::weak_ptr<Page> page;
    };
    class MenuAnswer;

    MenuContext currentContext() const;
    bool isCurrent(const MenuContext& context) const;
    void openMenu(const std::string& title, const std::vector<std::string>& buttons,
                  std::function<void(ExportAndMail&, const MenuContext&, int)> answered);
    void pageMenuAnswered(const MenuContext& context, int buttonIndex);
    void projectMenuAnswered(const MenuContext& context, int buttonIndex);

    void saveToPhotoLibrary();
    void emailCurrentPageAsPNG();
    void startJob(ExportMethod method);
    void scheduleStep();
    void runStep();
    void finishJob();
    void mailZip(ExportMethod method, const std::string& name, const std::string& path);

    bool saveStateAndProject();
    bool canMail();
    void presentMail(const std::string& subject, const std::vector<std::uint8_t>& data,
                     const std::string& mimeType, const std::string& fileName, const std::string& event);
    void failExport(const std::string& why);

    void showLoadingScreen();
    void hideLoadingScreen();

    WiremarkViewController& vc_;
    std::shared_ptr<MenuAnswer> menuAnswer_;
    std::weak_ptr<ui::ActionSheet> menuSheet_;
    std::unique_ptr<ProjectExportJob> job_;
    std::shared_ptr<ui::View> touchSink_;
};

}  // namespace wm
