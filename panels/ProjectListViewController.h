#pragma once
// The project list of the Projects toolbar button: a row back to the project view, a separator,
// then one row per project, titled from its id. Choosing a row tells the delegate.

#include <string>

#include "platform/base/Geometry.h"
#include "platform/views/TableViewController.h"

namespace wm {

class DataManager;
class ProjectListViewControllerDelegate;

class ProjectListViewController : public ui::TableViewController {
  public:
    ProjectListViewControllerDelegate* delegate = nullptr;  // not owned
    DataManager* dataMgr = nullptr;                         // not owned

    // 300 wide, 44 per project and 62 for the head, at most 480 high.
    ui::Size getPopoverSize() const;
    // The id without its seconds and ".Wiremark" (and the "_" a rename puts before them).
    static std::string rowTitleForProjectId(const std::string& projectId);

    int numberOfSectionsInTableView(ui::TableView& tableView) override;
    int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
    float tableViewHeightForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    ui::TableViewCellPtr tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                        ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) override { return orientation == 1; }
};

}  // namespace wm
