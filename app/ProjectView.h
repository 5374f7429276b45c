#pragma once
// The project view: one project at a time as a scaled preview of its current page, with the
// carousel to the others (edge taps, swipes and the page control slide the next or previous one
// in, the ends bounce), the title that is retitled in place, and the project commands: new,
// clone, delete and send. In the page editor it also owns the project list popover of the
// Projects button, which switches projects without leaving the page editor.

#include <memory>
#include <optional>
#include <string>

#include "model/Page.h"
#include "platform/base/Geometry.h"
#include "platform/views/TextFieldDelegate.h"
#include "platform/views/Touch.h"

namespace wm {

class Project;
class WiremarkViewController;

class ProjectView : public ui::TextFieldDelegate {
  public:
    // Where the next project comes from: the neighbours, the end of the list (a new project or a
    // clone), or a blank project made after the only one was deleted.
    enum class Switch { Next, Previous, New, Blank };

    explicit ProjectView(WiremarkViewController& controller) : vc_(controller) {}

    // The project-view step of the controller's touch end: retitling ends, else the edge zones,
    // the title zone and the preview.
    void touchesEnded(const ui::TouchSet& touches);

    void switchToNextProjectStart();
    void switchToPrevProjectStart();
    void switchToNewProjectStart();
    // `outgoing` is the page whose view slid or shrank away; the Finish tears its view down.
    void switchProjectFinish(Switch kind, const PagePtr& outgoing);
    void bounceProjectViewStart(ui::Point offset);
    void bounceProjectViewFinish();
    // The dot left or right of the current project's: one project that way.
    void pageControlValueChanged(int selectedDot);

    bool isRetitling() const { return retitledProject_.has_value(); }
    void startChangeProjectTitle();
    // Commits the typed title to the project the field was opened for.
    void stopChangeProjectTitle();
    bool textFieldShouldReturn(ui::TextField& textField) override;

    void addNewProjectButtonClick() { doAddNewProject(); }
    void doAddNewProject();
    void duplicateProjectButtonClick();
    void doCloneProject();
    void deleteProjectButtonClick();
    void deleteProjectStart();
    void emailProjectButtonClick();
    void projectsButtonClick();
    void projectSelected(const std::string& projectId);

  private:
    void switchStart(Switch kind, const PagePtr& outgoing, bool shrink);
    // Places the new current page's view off screen on the side it comes from, scaled to fit.
    void placeIncomingPage(float x);
    void showCurrentProjectInPreview();
    void updatePageControl();
    // The project the question was asked for is still the open one.
    bool isStillCurrent(const std::string& projectId) const;

    WiremarkViewController& vc_;
    // The open project's id when the title field was opened; empty when it is not open.
    std::optional<std::string> retitledProject_;
};

}  // namespace wm
