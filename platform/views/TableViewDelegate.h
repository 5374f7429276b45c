#pragma once
// What a table view asks and tells its delegate, besides what every scroll view tells it.

#include "platform/views/IndexPath.h"
#include "platform/views/ScrollViewDelegate.h"

namespace ui {

class TableView;

class TableViewDelegate : public virtual ScrollViewDelegate {
  public:
    // Negative: the table's rowHeight.
    virtual float tableViewHeightForRowAtIndexPath(TableView& tableView, IndexPath indexPath) {
        (void)tableView, (void)indexPath;
        return -1;
    }
    // After a tap has selected the row.
    virtual void tableViewDidSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath) {
        (void)tableView, (void)indexPath;
    }
};

}  // namespace ui
