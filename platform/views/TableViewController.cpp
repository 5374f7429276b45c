/*
 * Creates a table view as the controller's view and makes the controller its data source and
 * delegate, so the table's questions come back to the overridable methods here.
 */
#include "platform/views/TableViewController.h"

#include "platform/views/Screen.h"

namespace ui {

TableViewController::TableViewController(TableViewStyle style) : style_(style) {}

TableViewPtr TableViewController::tableView() { return std::dynamic_pointer_cast<TableView>(view()); }

void TableViewController::loadView() {
    auto table = std::make_shared<TableView>(Screen::mainScreen()->bounds(), style_);
    table->autoresizingMask = AutoresizingFlexibleWidth | AutoresizingFlexibleHeight;
    // The lock succeeds only while a shared_ptr owns the controller. Otherwise the table is still
    // made, but with no data source or delegate.
    if (auto self = std::static_pointer_cast<TableViewController>(weak_from_this().lock())) {
        table->setDataSource(self);
        table->delegate = self;
    }
    setView(table);
}

void TableViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    auto table = tableView();
    if (!table || !clearsSelectionOnViewWillAppear) return;
    if (auto selected = table->indexPathForSelectedRow()) table->deselectRowAtIndexPath(*selected, animated);
}

int TableViewController::tableViewNumberOfRowsInSection(TableView& tableView, int section) {
    (void)tableView, (void)section;
    return 0;
}

TableViewCellPtr TableViewController::tableViewCellForRowAtIndexPath(TableView& tableView,
                                                                     IndexPath indexPath) {
    (void)tableView, (void)indexPath;
    // A subclass that reports rows must override this too, or the table is handed null cells.
    return nullptr;
}

}  // namespace ui
