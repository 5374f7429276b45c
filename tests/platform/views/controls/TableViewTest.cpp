/*
 * Checks a table view against a data source with known counts and heights: where rows lie, which
 * of them have cells, how touches select and highlight them, and what reloading and scrolling to a
 * row do. The table asks the source for counts, heights and cells, and the source counts the cells
 * it had to make, which shows whether scrolled out cells come back. Row positions are in the
 * table's content, so tests that touch a row first turn them into window points. A second, smaller
 * list checks a controller that supplies its own table.
 */
#include <set>

#include "platform/base/Format.h"
#include "platform/views/TableView.h"
#include "platform/views/TableViewController.h"
#include "tests/platform/views/controls/ControlsFixture.h"

using controls_test::ControlsFixture;
using ui::IndexPath;
using ui::Point;

namespace {

// Two sections, "Recent" with 3 rows and "Archived" with 40; row 1 of the first is a thin
// 18-point separator; every cell comes from the pool when it can.
struct Projects : ui::TableViewDataSource, ui::TableViewDelegate {
    // Goes up when the pool had nothing to give, so it measures reuse and not the number of rows
    // shown.
    int cellsMade = 0;
    // Tests lower this and then call reloadData to see the table drop what is gone.
    int sections = 2;
    std::vector<IndexPath> selected;
    std::set<ui::TableViewCell*> handedOut;

    int numberOfSectionsInTableView(ui::TableView&) override { return sections; }
    int tableViewNumberOfRowsInSection(ui::TableView&, int section) override { return section == 0 ? 3 : 40; }
    std::string tableViewTitleForHeaderInSection(ui::TableView&, int section) override {
        return section == 0 ? "Recent" : "Archived";
    }
    ui::TableViewCellPtr tableViewCellForRowAtIndexPath(ui::TableView& table, IndexPath ip) override {
        auto cell = table.dequeueReusableCellWithIdentifier("Cell");
        if (!cell) {
            cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "Cell");
            cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
            ++cellsMade;
        }
        handedOut.insert(cell.get());
        // Set for reused cells too, which would otherwise still show the text of their former row.
        cell->textLabel()->setText(ui::stringWithFormat("%d.%d", ip.section, ip.row));
        return cell;
    }
    float tableViewHeightForRowAtIndexPath(ui::TableView&, IndexPath ip) override {
        return ip == IndexPath{0, 1} ? 18 : 44;
    }
    void tableViewDidSelectRowAtIndexPath(ui::TableView&, IndexPath ip) override { selected.push_back(ip); }
};

// The table is 458 high so that the first ten rows, with both headers, fill it exactly.
class TableRows : public ControlsFixture {
  protected:
    std::shared_ptr<ui::TableView> table = add(std::make_shared<ui::TableView>(ui::Rect{100, 100, 300, 458}));
    std::shared_ptr<Projects> projects = std::make_shared<Projects>();

    void SetUp() override {
        ControlsFixture::SetUp();
        table->setDataSource(projects);
        table->delegate = projects;
    }
    // A row out of sight has no cell, and "(none)" keeps that apart from a cell with empty text.
    std::string textAt(IndexPath ip) {
        auto cell = table->cellForRowAtIndexPath(ip);
        return cell ? cell->textLabel()->text() : "(none)";
    }
    // Window point of the middle of a row.
    Point rowCentre(IndexPath ip) {
        // The conversion takes in the table's place and its scroll offset. Unscrolled, row {0, 2}
        // has its centre at (150, 106) in the content and at (250, 206) in the window. Ask again
        // after a scroll, since the point moves.
        return table->convertPointTo(table->rectForRowAtIndexPath(ip).center(), nullptr);
    }
};

}  // namespace

TEST_F(TableRows, RowsStackUnderTheirSectionHeaders) {
    EXPECT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->numberOfRowsInSection(1), 40);
    // Headers of 22, then the rows: 44, 18, 44 | 22 | 40 x 44.
    const std::vector<std::pair<IndexPath, ui::Rect>> rects{
        {{0, 0}, {0, 22, 300, 44}},
        {{0, 1}, {0, 66, 300, 18}},
        {{0, 2}, {0, 84, 300, 44}},
        {{1, 0}, {0, 150, 300, 44}},
        {{1, 39}, {0, 150 + 39 * 44, 300, 44}},
    };
    for (const auto& [ip, rect] : rects)
        EXPECT_EQ(table->rectForRowAtIndexPath(ip), rect) << ip.section << ip.row;
    // The second section's rows start at 150: 22 + 44 + 18 + 44 for the first section, and 22 for
    // the next header.
    EXPECT_EQ(table->contentSize().height, 150 + 40 * 44);
    // Rows run from 0 to 39, so 40 is one too many and gives an empty rectangle.
    EXPECT_EQ(table->rectForRowAtIndexPath({1, 40}), ui::Rect{});
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 70}), (IndexPath{0, 1}));
    // The second header takes y 128 to 150.
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 140}), std::nullopt);  // on a header
}

TEST_F(TableRows, OnlyTheRowsInSightHaveCellsAndScrolledOutCellsAreReused) {
    auto visible = table->indexPathsForVisibleRows();
    ASSERT_FALSE(visible.empty());
    EXPECT_EQ(visible.front(), (IndexPath{0, 0}));
    EXPECT_EQ(visible.back(), (IndexPath{1, 6}));  // 150 + 7 x 44 = 458: row 6 ends at the bottom edge
    // Taken before scrolling, as the measure for reuse below.
    int madeAtFirst = projects->cellsMade;
    EXPECT_EQ(madeAtFirst, static_cast<int>(visible.size()));
    EXPECT_EQ(textAt({0, 2}), "0.2");

    // Scroll down through the list in steps, as a finger would.
    for (int i = 0; i < 4; ++i) {
        touches.down(0, {250, 500});
        for (int s = 1; s <= 8; ++s) {
            touches.wait(1.0 / 60);
            touches.move(0, {250, 500 - 40.0f * static_cast<float>(s)});
        }
        // No fling may follow, or the offset after four rounds could not be foretold.
        touches.wait(0.2);
        touches.up(0, {250, 180});
    }
    // Each round moves 320 points and loses the first 10, so four give 1240, short of the furthest
    // offset of 1452.
    EXPECT_NEAR(table->contentOffset().y, 4 * 310, 0.01);
    visible = table->indexPathsForVisibleRows();
    // Whole number division gives 24. That row spans 1206 to 1250 and is still partly in sight at
    // 1240.
    EXPECT_EQ(visible.front(), (IndexPath{1, (1240 - 150) / 44}));
    EXPECT_EQ(textAt(visible.front()), ui::stringWithFormat("1.%d", (1240 - 150) / 44));
    EXPECT_EQ(textAt({0, 0}), "(none)");
    // Rows kept coming, cells did not: a handful more than fit at once at most.
    EXPECT_LE(projects->cellsMade, madeAtFirst + 2);
    EXPECT_EQ(table->visibleCells().size(), visible.size());
}

TEST_F(TableRows, ATapSelectsTheRowAndTellsTheDelegate) {
    touches.tap(rowCentre({0, 2}));
    EXPECT_EQ(projects->selected, (std::vector<IndexPath>{{0, 2}}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 2}));
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 2})->selected());

    // A second tap must also take the selection from the first row.
    touches.tap(rowCentre({1, 3}));
    EXPECT_EQ(projects->selected.back(), (IndexPath{1, 3}));
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 2})->selected());
    EXPECT_TRUE(table->cellForRowAtIndexPath({1, 3})->selected());

    // A scroll is no tap.
    touches.drag(rowCentre({1, 4}), {250, 150}, 6);
    // Still the two taps from above.
    EXPECT_EQ(projects->selected.size(), 2u);
    // Selecting from code tells nobody.
    table->selectRowAtIndexPath(IndexPath{0, 0}, false);
    EXPECT_EQ(projects->selected.size(), 2u);
    table->deselectRowAtIndexPath({0, 0}, false);
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
}

TEST_F(TableRows, AHeldRowIsHighlightedUntilTheFingerLeavesIt) {
    Point p = rowCentre({0, 0});
    touches.down(0, p);
    // The highlight waits until the finger has rested, so a check right after the touch would come
    // too early.
    touches.wait(0.2);
    auto cell = table->cellForRowAtIndexPath({0, 0});
    EXPECT_TRUE(cell->highlighted());
    // The row is 44 high, so 50 points down from its middle are well off it.
    touches.move(0, {p.x + 4, p.y + 50});  // onto the next row, within the tap's slack
    EXPECT_FALSE(cell->highlighted());
    touches.up(0, {p.x + 4, p.y + 50});
    EXPECT_TRUE(projects->selected.empty());
}

TEST_F(TableRows, ReloadDataReadsEverythingAgain) {
    // Lets the table take in both sections before the source drops to one, so the reload has
    // something to remove.
    table->layoutIfNeeded();
    projects->sections = 1;
    table->selectRowAtIndexPath(IndexPath{1, 5}, false);
    table->reloadData();
    EXPECT_EQ(table->numberOfSections(), 1);
    // One header and three rows, 128 in all.
    EXPECT_EQ(table->contentSize().height, 22 + 44 + 18 + 44);
    EXPECT_EQ(table->indexPathsForVisibleRows().size(), 3u);
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);  // that row is gone
    projects->sections = 0;
    table->reloadData();
    EXPECT_TRUE(table->visibleCells().empty());
    EXPECT_EQ(table->contentSize().height, 0);
}

TEST_F(TableRows, ScrollingToARowPutsItWhereAsked) {
    const float h = 458;
    table->scrollToRowAtIndexPath({1, 20}, ui::TableViewScrollPosition::Top, false);
    EXPECT_EQ(table->contentOffset().y, 150 + 20 * 44);
    table->scrollToRowAtIndexPath({1, 20}, ui::TableViewScrollPosition::Bottom, false);
    // The row ends at 1074, and 1074 - 458 = 616 puts that edge at the bottom of the view.
    EXPECT_EQ(table->contentOffset().y, 150 + 21 * 44 - h);
    table->scrollToRowAtIndexPath({1, 39}, ui::TableViewScrollPosition::Top, true);
    // The top of row 39 is at 1866, but the offset can go no further than 1910 - 458 = 1452.
    EXPECT_EQ(table->contentOffset().y, table->contentSize().height - h);  // no further than the end
    EXPECT_EQ(textAt({1, 39}), "1.39");
}

namespace {

// A list shown in a popover, as the project list is.
struct ProjectList : ui::TableViewController {
    // The table does not watch this list, so a change needs reloadData before rows are asked for
    // by index again.
    std::vector<std::string> names{"Plan", "Roadmap"};
    std::vector<std::string> chosen;
    int tableViewNumberOfRowsInSection(ui::TableView&, int) override {
        return static_cast<int>(names.size());
    }
    ui::TableViewCellPtr tableViewCellForRowAtIndexPath(ui::TableView& table, IndexPath ip) override {
        auto cell = table.dequeueReusableCellWithIdentifier("Cell");
        if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "Cell");
        // The index is not checked here. It holds as long as the table asks within the row count
        // given above.
        cell->textLabel()->setText(names[static_cast<size_t>(ip.row)]);
        return cell;
    }
    void tableViewDidSelectRowAtIndexPath(ui::TableView&, IndexPath ip) override {
        chosen.push_back(names[static_cast<size_t>(ip.row)]);
    }
};

}  // namespace

TEST_F(TableRows, ATableViewControllerFeedsItsOwnTable) {
    auto list = std::make_shared<ProjectList>();
    auto view = list->view();
    view->setFrame({600, 100, 300, 300});
    window->addSubview(view);
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 2);
    // The list has no header, so its second row covers 44 to 88 and this is its middle.
    touches.tap({700, 100 + 44 + 22});
    EXPECT_EQ(list->chosen, (std::vector<std::string>{"Roadmap"}));
    list->names.push_back("Sketches");
    list->tableView()->reloadData();
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 3);
    // Shown again, it comes without the old selection.
    list->viewWillAppear(false);
    EXPECT_EQ(list->tableView()->indexPathForSelectedRow(), std::nullopt);
}
