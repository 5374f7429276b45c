/*
 * Fills a popover table with two fixed rows followed by one row per project id, and reports the
 * chosen row to the delegate. The ids are read from the DataManager at each call and not cached,
 * so the row count, the cells and the selection follow its list as it stands, and each lookup
 * checks its index again. Without a store the fixed rows remain.
 */
#include "panels/ProjectListViewController.h"

#include <algorithm>

#include "model/DataManager.h"
#include "panels/ProjectListViewControllerDelegate.h"
#include "platform/base/StringUtil.h"
#include "platform/graphics/Image.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/TableView.h"
#include "platform/views/TableViewCell.h"

namespace wm {

namespace {

constexpr int kHeadRows = 2;  // "Go to project view" and the separator
// The ten digits of the seconds and ".Wiremark".
constexpr size_t kIdTailLength = 19;

size_t projectCount(const DataManager* store) { return store ? store->projectIds.size() : 0; }

}  // namespace

// The 62 covers the two head rows, 44 + 18. Three projects give 194; from ten on, 502 and more is
// cut to 480 and the table scrolls.
ui::Size ProjectListViewController::getPopoverSize() const {
    const float count = static_cast<float>(projectCount(dataMgr));
    return {300, std::min(count * 44 + 62, 480.0f)};
}

// "Shop_1234567890.Wiremark" has 24 units; dropping 19 leaves "Shop_", and the underscore goes
// too. An id of 19 units or fewer is returned whole. Just one underscore is removed, so a name
// that itself ends in one keeps it.
std::string ProjectListViewController::rowTitleForProjectId(const std::string& projectId) {
    const size_t length = ui::utf16Length(projectId);
    if (length <= kIdTailLength) return projectId;
    std::string title = ui::utf16Prefix(projectId, length - kIdTailLength);
    if (!title.empty() && title.back() == '_') title.pop_back();
    return title;
}

int ProjectListViewController::numberOfSectionsInTableView(ui::TableView&) { return 1; }

int ProjectListViewController::tableViewNumberOfRowsInSection(ui::TableView&, int) {
    return static_cast<int>(projectCount(dataMgr)) + kHeadRows;
}

float ProjectListViewController::tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
    return indexPath.row == 1 ? 18 : 44;
}

ui::TableViewCellPtr ProjectListViewController::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                               ui::IndexPath indexPath) {
    ui::TableViewCellPtr cell = tableView.dequeueReusableCellWithIdentifier("Cell");
    if (!cell) {
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "Cell");
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
        cell->textLabel()->setFont(ui::Font::systemFont(18));
        cell->textLabel()->setTextColor(ui::Color::rgba(195 / 255.0f, 195 / 255.0f, 195 / 255.0f, 1));
        cell->textLabel()->setBackgroundColor(ui::Color::clear());
    }
    const int row = indexPath.row;
    if (row == 1) {
        // A reused cell may still carry a project's title and icon, so both are cleared here. For
        // the same reason each kind of row sets its text, image and background.
        cell->textLabel()->setText("");
        cell->imageView()->setImage(nullptr);
        auto separator = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 300, 18});
        separator->setImage(ui::Image::named("toolsMenuMockup.png"));
        cell->setBackgroundView(separator);
        return cell;
    }
    auto background = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 300, 44});
    background->setImage(ui::Image::named("editMenuItem_320x44.png"));
    cell->setBackgroundView(background);
    if (row == 0) {
        cell->textLabel()->setText("Go to project view");
        cell->imageView()->setImage(ui::Image::named("icon_projects.png"));
        return cell;
    }
    const size_t index = static_cast<size_t>(row - kHeadRows);
    // A row past the end of the list, or a missing store, gets an empty title instead of a read
    // out of range.
    const std::string id = dataMgr && index < dataMgr->projectIds.size() ? dataMgr->projectIds[index] : "";
    cell->textLabel()->setText(rowTitleForProjectId(id));
    cell->imageView()->setImage(ui::Image::named("icon_project.png"));
    return cell;
}

void ProjectListViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
    if (!delegate) return;
    const int row = indexPath.row;
    if (row == 0) {
        delegate->projectViewSelected();
        return;
    }
    const size_t index = static_cast<size_t>(row - kHeadRows);
    // For the separator, row 1, the subtraction above gives -1, which wraps to a huge index; the
    // row test stops it here.
    if (row < kHeadRows || !dataMgr || index >= dataMgr->projectIds.size()) return;
    // A copy: the switch changes the list.
    const std::string id = dataMgr->projectIds[index];
    delegate->projectSelected(id);
}

}  // namespace wm
