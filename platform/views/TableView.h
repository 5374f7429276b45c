#pragma once
// A scrolling column of rows in sections, filled by a data source. Only the rows in sight have
// cells; a cell that leaves the view goes to the reuse pool of its identifier, where the data
// source finds it again through dequeueReusableCellWithIdentifier. Sections with a title get a
// header band. A tap on a row highlights it while the finger is down, then selects it (the
// previous selection is cleared) and tells the delegate; selecting from code tells nobody.
//
// The delegate is the scroll view's `delegate`; when it is also a TableViewDelegate it is asked
// for row heights and told of selections. The data is read at the first layout (or query), again
// when the data source or delegate has been replaced since, and at every reloadData.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/views/IndexPath.h"
#include "platform/views/ScrollView.h"
#include "platform/views/TableViewCell.h"
#include "platform/views/TableViewDataSource.h"
#include "platform/views/TableViewDelegate.h"

namespace ui {

// The platform's numbering.
enum class TableViewStyle { Plain = 0, Grouped = 1 };
enum class TableViewScrollPosition { None = 0, Top = 1, Middle = 2, Bottom = 3 };
enum class TableViewCellSeparatorStyle { None = 0, SingleLine = 1 };

class TableView : public ScrollView {
  public:
    TableView();
    explicit TableView(Rect frame, TableViewStyle style = TableViewStyle::Plain);

    TableViewStyle style() const { return style_; }
    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    // The table reads the new source at its next layout.
    void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);

    float rowHeight() const { return rowHeight_; }
    void setRowHeight(float height);
    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style);
    Color separatorColor() const { return separatorColor_; }
    void setSeparatorColor(Color color);
    bool allowsSelection = true;

    // Reads the data source again: counts, heights, titles and the cells in sight.
    void reloadData();

    int numberOfSections();
    int numberOfRowsInSection(int section);
    // In content coordinates; empty for a row that does not exist.
    Rect rectForRowAtIndexPath(IndexPath indexPath);
    std::optional<IndexPath> indexPathForRowAtPoint(Point point);
    // The cell of a row in sight, else nullptr.
    TableViewCellPtr cellForRowAtIndexPath(IndexPath indexPath);
    std::vector<TableViewCellPtr> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleRows();
    TableViewCellPtr dequeueReusableCellWithIdentifier(const std::string& identifier);

    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    // nullopt clears the selection.
    void selectRowAtIndexPath(std::optional<IndexPath> indexPath, bool animated,
                              TableViewScrollPosition position = TableViewScrollPosition::None);
    void deselectRowAtIndexPath(IndexPath indexPath, bool animated);
    void scrollToRowAtIndexPath(IndexPath indexPath, TableViewScrollPosition position, bool animated);

    void layoutSubviews() override;
    void drawRect(GraphicsContext& ctx, Rect rect) override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

  private:
    struct Section {
        float top = 0;
        float headerHeight = 0;
        std::string title;
        std::vector<float> rowTops;
        std::vector<float> rowHeights;
    };

    void loadIfNeeded();
    void readData();
    void enqueue(const TableViewCellPtr& cell);
    void layoutHeaders();
    void layoutCells();
    bool valid(IndexPath indexPath) const;
    std::shared_ptr<TableViewDelegate> tableDelegate() const;
    void unhighlight();

    TableViewStyle style_ = TableViewStyle::Plain;
    float rowHeight_ = 44;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    Color separatorColor_ = Color::white(0.88f);
    bool loaded_ = false;
    std::weak_ptr<TableViewDataSource> dataSource_;
    // What the data was read from, to notice a new source or delegate.
    const void* readSource_ = nullptr;
    const void* readDelegate_ = nullptr;
    std::vector<Section> sections_;
    std::vector<ViewPtr> headers_;
    std::map<IndexPath, TableViewCellPtr> visible_;
    std::map<std::string, std::vector<TableViewCellPtr>> reusable_;
    std::optional<IndexPath> selected_;
    std::optional<IndexPath> pressed_;
};

using TableViewPtr = std::shared_ptr<TableView>;

}  // namespace ui
