/*
 * Turns the open project into a mail with its own file attached. emailProjectAsWiremark writes the
 * project to disk, reads that same file back as the attachment and takes the body and file name
 * from the two helpers, so the mail carries what was stored; a project that cannot be written or
 * read back ends in an alert before a sheet is built.
 */
#include "app/ProjectFileMail.h"

#include <memory>

#include "app/AppVersion.h"
#include "app/WiremarkViewController.h"
#include "export/FileSafeName.h"
#include "model/DataManager.h"
#include "model/ModelAlerts.h"
#include "model/Project.h"
#include "model/ProjectArchive.h"
#include "model/StateManager.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/MailComposeViewController.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Files.h"
#include "platform/storage/Settings.h"

namespace wm {

std::string mailBodyText() {
    // With no store URL in the settings the text simply ends after "here: ".
    return ui::stringWithFormat(
        "\n\nCreated with Wiremark for iPad %@\n\nGet the latest version of Wiremark for iPad here: %@",
        std::string(kAppVersion), ui::Settings::value("storeURL").value_or(""));
}

std::string projectFileAttachmentName(const std::string& projectName) {
    return exports::fileSafeName(projectName) + ".Wiremark";
}

void emailProjectAsWiremark(WiremarkViewController& vc) {
    if (!vc.stateMgr || !vc.dataMgr || !vc.dataMgr->currentProject) return;
    // A failed state save is only logged, because the attachment is read from the project file
    // alone; the result of the project save decides whether there is a file to mail.
    if (!vc.stateMgr->saveStateInfo()) ui::log("ProjectFileMail: could not save the state");
    const bool saved = vc.dataMgr->saveCurrentProject();
    if (!ui::MailComposeViewController::canSendMail()) {
        showAlert("No Email Access", "Please setup your Email first before exporting.", "Ok");
        return;
    }
    const Project& project = *vc.dataMgr->currentProject;
    // A failed save skips the read and gives the same empty result as an unreadable file, so one
    // check covers both.
    const auto data = saved ? ui::Files::readFile(ui::AppFolders::documents() + "/" + project.projectId,
                                                  ProjectArchive::kMaxFileBytes)
                            : std::nullopt;
    if (!data) {
        // Never a mail with a stale or empty project attached.
        showAlert("Error", "Could not create the export file.", "OK");
        return;
    }
    auto sheet = std::make_shared<ui::MailComposeViewController>();
    sheet->setSubject("Wiremark Project File \"" + project.name + "\"");
    sheet->setMessageBody(mailBodyText(), false);
    sheet->addAttachmentData(*data, "application/octet-stream", projectFileAttachmentName(project.name));
    vc.presentModalViewController(sheet, true);
    ui::Analytics::logEvent("Email Project File as .Wiremark");
}

}  // namespace wm
