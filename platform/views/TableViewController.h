#pragma once
// A controller whose view is a table view that it feeds and hears itself: subclasses answer the
// data source and delegate calls. Each time it is about to appear the selection is cleared
// unless told otherwise.

#include <memory>

#include "platform/views/TableView.h"
#include "platform/views/ViewController.h"

namespace ui {

class TableViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
  public:
    explicit TableViewController(TableViewStyle style = TableViewStyle::Plain);

    // Loads the view on first use.
    TableViewPtr tableView();
    bool clearsSelectionOnViewWillAppear = true;

    void loadView() override;
    void viewWillAppear(bool animated) override;

    // No rows unless a subclass says otherwise.
    int tableViewNumberOfRowsInSection(TableView& tableView, int section) override;
    TableViewCellPtr tableViewCellForRowAtIndexPath(TableView& tableView, IndexPath indexPath) override;

  private:
    TableViewStyle style_;
};

}  // namespace ui
