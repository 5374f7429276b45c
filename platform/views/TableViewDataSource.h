#pragma once
// Where a table view gets its sections, rows and cells.

#include <memory>
#include <string>

#include "platform/views/IndexPath.h"

namespace ui {

class TableView;
class TableViewCell;

class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfSectionsInTableView(TableView& tableView) {
        (void)tableView;
        return 1;
    }
    virtual int tableViewNumberOfRowsInSection(TableView& tableView, int section) = 0;
    // Usually a cell from tableView.dequeueReusableCellWithIdentifier, else a new one.
    virtual std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& tableView,
                                                                          IndexPath indexPath) = 0;
    // An empty title: the section has no header.
    virtual std::string tableViewTitleForHeaderInSection(TableView& tableView, int section) {
        (void)tableView, (void)section;
        return {};
    }
};

}  // namespace ui
