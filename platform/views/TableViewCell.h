#pragma once
// One row of a table view: a content view holding an image view and a text label (and a detail
// label in the styles that have one), over an optional background view. While the cell is
// highlighted (finger down) or selected, its selection colour shows between the background and
// the content. Cells that scroll out of sight are kept by their reuse identifier for
// TableView::dequeueReusableCellWithIdentifier.

#include <memory>
#include <string>

#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/View.h"

namespace ui {

// The platform's numbering.
enum class TableViewCellStyle { Default = 0, Value1 = 1, Value2 = 2, Subtitle = 3 };
enum class TableViewCellSelectionStyle { None = 0, Blue = 1, Gray = 2 };

class TableViewCell : public View {
  public:
    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                           const std::string& reuseIdentifier = {});

    TableViewCellStyle style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }

    const ViewPtr& contentView() const { return contentView_; }
    const LabelPtr& textLabel() const { return textLabel_; }
    // nullptr in the default style, which has none.
    const LabelPtr& detailTextLabel() const { return detailTextLabel_; }
    const ImageViewPtr& imageView() const { return imageView_; }
    const ViewPtr& backgroundView() const { return backgroundView_; }
    // Fills the cell behind everything else.
    void setBackgroundView(ViewPtr view);

    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle style);
    bool selected() const { return selected_; }
    void setSelected(bool selected, bool animated = false);
    bool highlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted, bool animated = false);

    // Called before the table hands the cell out again.
    virtual void prepareForReuse();

    void layoutSubviews() override;

  private:
    void showSelection();

    TableViewCellStyle style_;
    std::string reuseIdentifier_;
    ViewPtr contentView_;
    LabelPtr textLabel_;
    LabelPtr detailTextLabel_;
    ImageViewPtr imageView_;
    ViewPtr backgroundView_;
    ViewPtr selectionView_;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Blue;
    bool selected_ = false;
    bool highlighted_ = false;
};

using TableViewCellPtr = std::shared_ptr<TableViewCell>;

}  // namespace ui
