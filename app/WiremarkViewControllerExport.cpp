// The controller's export and mail entry points, all forwarded to ExportAndMail, and the Tools
// button that opens the panel holding the export buttons.

#include "app/EditorToolbar.h"
#include "app/ExportAndMail.h"
#include "app/WiremarkViewController.h"
#include "panels/ToolsViewController.h"
#include "platform/views/BarButtonItem.h"
#include "platform/views/PopoverController.h"

namespace wm {

// Gives the tools panel, the mail sheet and the photo album one address on the controller for
// export work, while the work and its state stay in ExportAndMail. Commands go in through the two
// export buttons and the mailing calls, and outcomes come back through the image-saved and
// mail-finished handlers. The exports object, and the toolbar for the Tools button, must be made
// before any of these run, as neither is checked.
void WiremarkViewController::toolsButtonClicked() { toolbar->toolsButtonClicked(); }

void WiremarkViewController::exportPageButtonClicked() { exports->exportPageButtonClicked(); }
void WiremarkViewController::exportProjectButtonClicked() { exports->exportProjectButtonClicked(); }
void WiremarkViewController::deleteTempFiles() { exports->deleteTempFiles(); }
void WiremarkViewController::emailAsPNG(const ui::ImagePtr& image) { exports->emailAsPNG(image); }
void WiremarkViewController::emailPageAsPDF(const std::shared_ptr<Project>& project) {
    exports->emailPageAsPDF(project);
}
void WiremarkViewController::emailPageAsBMML() { exports->emailPageAsBMML(); }
void WiremarkViewController::emailProjectAsJPGZip(const std::string& path) {
    exports->emailProjectAsJPGZip(path);
}
void WiremarkViewController::emailProjectAsPDF(const std::shared_ptr<Project>& project) {
    exports->emailProjectAsPDF(project);
}
void WiremarkViewController::emailProjectAsBMMLZip() { exports->emailProjectAsBMMLZip(); }
void WiremarkViewController::emailProjectAsWiremark() { exports->emailProjectAsWiremark(); }
// Reports the outcome of saving an image; error is passed on untouched, so ExportAndMail decides
// what to make of a failure.
void WiremarkViewController::imageSavedToLibrary(bool saved, const std::string& error) {
    exports->imageSavedToLibrary(saved, error);
}
void WiremarkViewController::mailComposeControllerDidFinishWithResult(
    ui::MailComposeViewController* controller, ui::MailComposeResult result, const std::string& error) {
    exports->mailComposeControllerDidFinishWithResult(controller, result, error);
}

}  // namespace wm
