/*
 * Turns a data source's sections and rows into absolute y positions once, then keeps cells only
 * for the rows that cross the bounds. readData fills sections_ and headers_; each layout pass
 * loads if needed, places the headers and lets layoutCells bring visible_ in line with what is in
 * sight, trading cells with the pools in reusable_. Queries load the data themselves, so they work
 * before the first layout. Touches move a row through pressed_ to selected_, which are index paths
 * rather than cells, so both outlive a cell that scrolls away.
 */
#include "platform/views/TableView.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/views/Label.h"
#include "platform/views/Touch.h"

namespace ui {

namespace {

constexpr float kPlainHeader = 22;
constexpr float kGroupedHeader = 40;
constexpr float kGroupedGap = 10;
constexpr float kGroupedInset = 10;

// Builds the band without a frame, since layoutHeaders places it later. The label must stay the
// band's first subview, because layoutHeaders finds it by that position.
ViewPtr makeHeader(const std::string& title, bool grouped) {
    auto band = std::make_shared<View>();
    band->userInteractionEnabled = false;
    band->setBackgroundColor(grouped ? Color::clear() : Color::rgba(0.56f, 0.61f, 0.67f, 0.95f));
    auto label = std::make_shared<Label>();
    label->setBackgroundColor(Color::clear());
    label->setFont(Font::boldSystemFont(grouped ? 17 : 16));
    label->setTextColor(grouped ? Color::rgba(0.30f, 0.34f, 0.42f) : Color::whiteColor());
    label->setText(title);
    label->autoresizingMask = AutoresizingFlexibleWidth | AutoresizingFlexibleHeight;
    band->addSubview(label);
    return band;
}

}  // namespace

TableView::TableView() : TableView(Rect{}) {}

TableView::TableView(Rect frame, TableViewStyle style) : ScrollView(frame), style_(style) {
    setBackgroundColor(style_ == TableViewStyle::Grouped ? Color::rgba(0.77f, 0.80f, 0.84f)
                                                         : Color::whiteColor());
    setNeedsLayout();
}

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    setNeedsLayout();
}

void TableView::setRowHeight(float height) {
    rowHeight_ = height;
    // Before the first load there is nothing to recompute; readData will pick up the new height
    // then.
    if (loaded_) reloadData();
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style) {
    separatorStyle_ = style;
    // Layout is needed as well as drawing, because cells are one point shorter while separators
    // show.
    setNeedsLayout();
    setNeedsDisplay();
}

void TableView::setSeparatorColor(Color color) {
    separatorColor_ = color;
    setNeedsDisplay();
}

// Gives nullptr when the delegate is gone or is only a scroll view delegate; callers then use the
// default height or tell nobody.
std::shared_ptr<TableViewDelegate> TableView::tableDelegate() const {
    return std::dynamic_pointer_cast<TableViewDelegate>(delegate.lock());
}

// Data ---------------------------------------------------------------------------------------------

void TableView::loadIfNeeded() {
    // The addresses are only compared, never followed. A source that has been destroyed locks to
    // null, which also counts as replaced, so the table empties itself at the next load.
    bool replaced = dataSource_.lock().get() != readSource_ || delegate.lock().get() != readDelegate_;
    if (loaded_ && !replaced) return;
    if (loaded_) {
        // The old cells belong to index paths that may now mean other rows, so they go back to the
        // pools before the new data is read.
        for (auto& [ip, cell] : visible_) enqueue(cell);
        visible_.clear();
    }
    // Set before reading, so that a data source which queries the table from inside its callbacks
    // does not start a second read.
    loaded_ = true;
    readData();
}

void TableView::reloadData() {
    // Holds the table alive in case a data source or delegate callback drops the last other
    // reference to it. When no shared_ptr owns the table this is just null.
    auto keep = weak_from_this().lock();
    for (auto& [ip, cell] : visible_) enqueue(cell);
    visible_.clear();
    loaded_ = true;
    readData();
    setNeedsLayout();
    setNeedsDisplay();
}

// Walks down the content with y, giving each section and row its absolute top. A grouped table
// with one titled section of two 44 point rows starts at 10, puts the header there, the rows at 50
// and 94, and ends at 138; the closing gap makes the content 148 high. In the plain style the same
// section has its rows at 22 and 66 and ends at 110.
void TableView::readData() {
    for (auto& h : headers_) {
        if (h) h->removeFromSuperview();
    }
    headers_.clear();
    sections_.clear();
    auto ds = dataSource_.lock();
    auto del = tableDelegate();
    readSource_ = ds.get();
    readDelegate_ = delegate.lock().get();
    bool grouped = style_ == TableViewStyle::Grouped;
    float y = grouped ? kGroupedGap : 0;
    // No source means no sections, and negative counts are taken as zero.
    int count = ds ? std::max(0, ds->numberOfSectionsInTableView(*this)) : 0;
    for (int s = 0; s < count; ++s) {
        Section sec;
        sec.top = y;
        sec.title = ds->tableViewTitleForHeaderInSection(*this, s);
        sec.headerHeight = sec.title.empty() ? 0 : (grouped ? kGroupedHeader : kPlainHeader);
        y += sec.headerHeight;
        int rows = std::max(0, ds->tableViewNumberOfRowsInSection(*this, s));
        for (int r = 0; r < rows; ++r) {
            float h = del ? del->tableViewHeightForRowAtIndexPath(*this, {s, r}) : -1;
            // A negative height from the delegate asks for the default. Zero is kept, and such a
            // row never gets a cell.
            if (h < 0) h = rowHeight_;
            sec.rowTops.push_back(y);
            sec.rowHeights.push_back(h);
            y += h;
        }
        if (grouped) y += kGroupedGap;
        // An untitled section still adds an entry, so that headers_ and sections_ share their
        // indexes.
        headers_.push_back(sec.title.empty() ? nullptr : makeHeader(sec.title, grouped));
        sections_.push_back(std::move(sec));
    }
    for (auto& h : headers_) {
        if (h) addSubview(h);
    }
    // Selection survives a reload by position, not by content: it is dropped only when that row no
    // longer exists.
    if (selected_ && !valid(*selected_)) selected_.reset();
    if (pressed_ && !valid(*pressed_)) pressed_.reset();
    setContentSize({bounds().width(), y});
}

// Judges against the sections last read, so callers load first.
bool TableView::valid(IndexPath ip) const {
    if (ip.section < 0 || ip.section >= static_cast<int>(sections_.size())) return false;
    return ip.row >= 0 &&
           ip.row < static_cast<int>(sections_[static_cast<size_t>(ip.section)].rowTops.size());
}

int TableView::numberOfSections() {
    loadIfNeeded();
    return static_cast<int>(sections_.size());
}

int TableView::numberOfRowsInSection(int section) {
    loadIfNeeded();
    if (section < 0 || section >= static_cast<int>(sections_.size())) return 0;
    return static_cast<int>(sections_[static_cast<size_t>(section)].rowTops.size());
}

Rect TableView::rectForRowAtIndexPath(IndexPath ip) {
    loadIfNeeded();
    if (!valid(ip)) return {};
    const Section& sec = sections_[static_cast<size_t>(ip.section)];
    float inset = style_ == TableViewStyle::Grouped ? kGroupedInset : 0;
    auto r = static_cast<size_t>(ip.row);
    return {inset, sec.rowTops[r], std::max(0.0f, bounds().width() - 2 * inset), sec.rowHeights[r]};
}

// Only y is compared, so a point in the side margin of a grouped row still finds it. The bottom
// edge belongs to the next row: with rows at 0 and 44, y = 44 gives the second. Headers and gaps
// give nullopt.
std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) {
    loadIfNeeded();
    for (size_t s = 0; s < sections_.size(); ++s) {
        const Section& sec = sections_[s];
        for (size_t r = 0; r < sec.rowTops.size(); ++r) {
            if (point.y >= sec.rowTops[r] && point.y < sec.rowTops[r] + sec.rowHeights[r]) {
                return IndexPath{static_cast<int>(s), static_cast<int>(r)};
            }
        }
    }
    return std::nullopt;
}

// Cells -------------------------------------------------------------------------------------------

TableViewCellPtr TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
    auto it = reusable_.find(identifier);
    if (identifier.empty() || it == reusable_.end() || it->second.empty()) return nullptr;
    TableViewCellPtr cell = it->second.back();
    // Taken out of the pool at once, so the same cell cannot be handed out for two rows.
    it->second.pop_back();
    cell->prepareForReuse();
    return cell;
}

// Detaches the cell and pools it. One without an identifier is not kept, and lives on only if
// someone else holds it. The caller removes the entry in visible_.
void TableView::enqueue(const TableViewCellPtr& cell) {
    cell->removeFromSuperview();
    if (cell->reuseIdentifier().empty()) return;
    reusable_[cell->reuseIdentifier()].push_back(cell);
}

TableViewCellPtr TableView::cellForRowAtIndexPath(IndexPath ip) {
    // visible_ is filled only during layout, so a pending one has to run before the lookup.
    layoutIfNeeded();
    auto it = visible_.find(ip);
    return it == visible_.end() ? nullptr : it->second;
}

std::vector<TableViewCellPtr> TableView::visibleCells() {
    layoutIfNeeded();
    std::vector<TableViewCellPtr> cells;
    for (auto& [ip, cell] : visible_) cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
    layoutIfNeeded();
    std::vector<IndexPath> paths;
    for (auto& [ip, cell] : visible_) paths.push_back(ip);
    return paths;
}

void TableView::layoutSubviews() {
    auto keep = weak_from_this().lock();
    loadIfNeeded();
    // After a resize the content width follows the bounds, while the height from the last read
    // stays.
    if (contentSize().width != bounds().width()) setContentSize({bounds().width(), contentSize().height});
    layoutHeaders();
    layoutCells();
}

// Bands sit at the top of their section in content coordinates, so they scroll away with its rows.
void TableView::layoutHeaders() {
    for (size_t s = 0; s < sections_.size() && s < headers_.size(); ++s) {
        if (!headers_[s]) continue;
        float inset = style_ == TableViewStyle::Grouped ? kGroupedInset + 10 : 12;
        headers_[s]->setFrame({0, sections_[s].top, bounds().width(), sections_[s].headerHeight});
        if (!headers_[s]->subviews().empty()) {
            headers_[s]->subviews().front()->setFrame(
                {inset, 0, std::max(0.0f, bounds().width() - 2 * inset), sections_[s].headerHeight});
        }
    }
}

void TableView::layoutCells() {
    // The bounds are in content coordinates, so they are compared with row tops directly.
    Rect sight = bounds();
    std::map<IndexPath, Rect> wanted;
    for (size_t s = 0; s < sections_.size(); ++s) {
        for (size_t r = 0; r < sections_[s].rowTops.size(); ++r) {
            IndexPath ip{static_cast<int>(s), static_cast<int>(r)};
            float top = sections_[s].rowTops[r], h = sections_[s].rowHeights[r];
            // A row that shows only in part counts; one that merely touches an edge does not. With
            // 44 point rows and a sight from 50 to 150, the rows at 44, 88 and 132 are wanted, and
            // the one ending at 44 is not.
            if (h > 0 && top < sight.maxY() && top + h > sight.minY()) wanted[ip] = rectForRowAtIndexPath(ip);
        }
    }
    // Cells that left the view go back to their pools first, so the new rows can reuse them.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (wanted.count(it->first)) {
            ++it;
            continue;
        }
        enqueue(it->second);
        it = visible_.erase(it);
    }
    auto ds = dataSource_.lock();
    float gap = separatorStyle_ == TableViewCellSeparatorStyle::SingleLine ? 1 : 0;
    for (auto& [ip, rect] : wanted) {
        TableViewCellPtr cell;
        if (auto it = visible_.find(ip); it != visible_.end()) {
            cell = it->second;
        } else if (ds) {
            cell = ds->tableViewCellForRowAtIndexPath(*this, ip);
            if (!cell) {
                logf("TableView: the data source gave no cell for row %d of section %d", ip.row, ip.section);
                // The row stays blank and, being absent from visible_, is asked for again at the
                // next layout.
                continue;
            }
            visible_[ip] = cell;
            // Below the section headers.
            insertSubview(cell, 0);
        } else {
            continue;
        }
        // The point left free at the bottom uncovers the separator that drawRect paints on the
        // table itself.
        cell->setFrame({rect.origin, {rect.size.width, std::max(0.0f, rect.size.height - gap)}});
        // Set on every pass, since a cell may be new to this row and the row may have been
        // selected while out of sight.
        cell->setSelected(selected_ == ip);
        cell->setHighlighted(pressed_ == ip);
    }
}

// Selection ----------------------------------------------------------------------------------------

void TableView::selectRowAtIndexPath(std::optional<IndexPath> ip, bool animated,
                                     TableViewScrollPosition position) {
    loadIfNeeded();
    // A row that does not exist is treated like nullopt and clears the selection.
    if (ip && !valid(*ip)) ip.reset();
    if (selected_) {
        if (auto it = visible_.find(*selected_); it != visible_.end())
            it->second->setSelected(false, animated);
    }
    selected_ = ip;
    if (!ip) return;
    if (auto it = visible_.find(*ip); it != visible_.end()) it->second->setSelected(true, animated);
    if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(*ip, position, animated);
}

void TableView::deselectRowAtIndexPath(IndexPath ip, bool animated) {
    if (selected_ != ip) return;
    if (auto it = visible_.find(ip); it != visible_.end()) it->second->setSelected(false, animated);
    selected_.reset();
}

void TableView::scrollToRowAtIndexPath(IndexPath ip, TableViewScrollPosition position, bool animated) {
    // Comes before the check because it loads the data that valid looks at.
    Rect r = rectForRowAtIndexPath(ip);
    if (!valid(ip)) return;
    float h = bounds().height();
    Point o = contentOffset();
    switch (position) {
        case TableViewScrollPosition::None:
            scrollRectToVisible(r, animated);
            return;
        case TableViewScrollPosition::Top:
            o.y = r.minY();
            break;
        case TableViewScrollPosition::Middle:
            o.y = r.midY() - h / 2;
            break;
        case TableViewScrollPosition::Bottom:
            o.y = r.maxY() - h;
            break;
    }
    // Rows near the ends cannot reach the asked position. In a 400 point view, Middle for a 44
    // point row at 440 gives 462 - 200 = 262, but for the first row 22 - 200 = -178, which becomes
    // 0.
    o.y = std::clamp(o.y, 0.0f, maximumContentOffset().y);
    setContentOffset(o, animated);
}

void TableView::unhighlight() {
    if (!pressed_) return;
    if (auto it = visible_.find(*pressed_); it != visible_.end()) it->second->setHighlighted(false);
    pressed_.reset();
}

void TableView::touchesBegan(const TouchSet& touches, const Event& event) {
    (void)event;
    // While one row is pressed, further fingers are ignored.
    if (!allowsSelection || touches.empty() || pressed_) return;
    auto ip = indexPathForRowAtPoint(touches.front()->locationInView(this));
    if (!ip) return;
    pressed_ = ip;
    if (auto it = visible_.find(*ip); it != visible_.end()) it->second->setHighlighted(true);
}

void TableView::touchesMoved(const TouchSet& touches, const Event& event) {
    (void)event;
    if (!pressed_ || touches.empty()) return;
    // Leaving the row ends the press for good: sliding back does not restore it, as pressed_ is
    // set only in touchesBegan.
    if (indexPathForRowAtPoint(touches.front()->locationInView(this)) != pressed_) unhighlight();
}

void TableView::touchesEnded(const TouchSet& touches, const Event& event) {
    (void)event;
    if (!pressed_ || touches.empty()) return;
    // The delegate may let go of the table while being told of the selection.
    auto keep = weak_from_this().lock();
    // Copied because unhighlight empties pressed_.
    IndexPath ip = *pressed_;
    bool onRow = indexPathForRowAtPoint(touches.front()->locationInView(this)) == ip;
    unhighlight();
    if (!onRow) return;
    // Selects first, so the delegate already finds the row in indexPathForSelectedRow. Tapping the
    // selected row again tells it again.
    selectRowAtIndexPath(ip, false);
    if (auto d = tableDelegate()) d->tableViewDidSelectRowAtIndexPath(*this, ip);
}

void TableView::touchesCancelled(const TouchSet& touches, const Event& event) {
    (void)touches, (void)event;
    unhighlight();
}

// Drawing ------------------------------------------------------------------------------------------

void TableView::drawRect(GraphicsContext& ctx, Rect rect) {
    if (separatorStyle_ != TableViewCellSeparatorStyle::SingleLine) return;
    ctx.setFillColor(separatorColor_);
    for (const Section& sec : sections_) {
        for (size_t r = 0; r < sec.rowTops.size(); ++r) {
            // The line takes the last point of the row: a row from 44 to 88 has it at 87, just
            // under its shortened cell. Rows outside the rect are skipped.
            float bottom = sec.rowTops[r] + sec.rowHeights[r];
            if (bottom < rect.minY() || bottom - 1 > rect.maxY()) continue;
            float inset = style_ == TableViewStyle::Grouped ? kGroupedInset : 0;
            ctx.fillRect({inset, bottom - 1, std::max(0.0f, rect.width() - 2 * inset), 1});
        }
    }
}

}  // namespace ui
