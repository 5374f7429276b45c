/*
 * Stacks a row's layers from back to front: optional background, selection colour, then the
 * content view with image and labels. The style decides at construction whether a detail label
 * exists, and layoutSubviews picks the arrangement from that. Selected and highlighted are
 * separate flags, which every setter passes through showSelection to decide whether the colour
 * shows.
 */
#include "platform/views/TableViewCell.h"

#include <algorithm>

namespace ui {

namespace {

constexpr float kMargin = 10;

LabelPtr makeLabel(const Font& font, Color color) {
    auto l = std::make_shared<Label>();
    l->setBackgroundColor(Color::clear());
    l->setFont(font);
    l->setTextColor(color);
    return l;
}

}  // namespace

TableViewCell::TableViewCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : View(Rect{0, 0, 320, 44}),
      style_(style),
      reuseIdentifier_(reuseIdentifier),
      contentView_(std::make_shared<View>()),
      textLabel_(makeLabel(Font::boldSystemFont(20), Color::black())),
      imageView_(std::make_shared<ImageView>()),
      selectionView_(std::make_shared<View>()) {
    setBackgroundColor(Color::whiteColor());
    contentView_->setBackgroundColor(Color::clear());
    selectionView_->setHidden(true);
    // Added before the content view so that the colour lies behind the text.
    addSubview(selectionView_);
    addSubview(contentView_);
    contentView_->addSubview(imageView_);
    contentView_->addSubview(textLabel_);
    switch (style_) {
        case TableViewCellStyle::Default:
            break;
        case TableViewCellStyle::Value1:
        case TableViewCellStyle::Value2:
            detailTextLabel_ = makeLabel(Font::systemFont(17), Color::rgba(0.22f, 0.33f, 0.53f));
            detailTextLabel_->setTextAlignment(TextAlignment::Right);
            break;
        case TableViewCellStyle::Subtitle:
            textLabel_->setFont(Font::boldSystemFont(18));
            detailTextLabel_ = makeLabel(Font::systemFont(14), Color::gray());
            break;
    }
    if (detailTextLabel_) contentView_->addSubview(detailTextLabel_);
}

void TableViewCell::setBackgroundView(ViewPtr view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    // Index 0 puts it behind the selection view too, so the colour still covers it.
    if (backgroundView_) insertSubview(backgroundView_, 0);
    setNeedsLayout();
}

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style) {
    selectionStyle_ = style;
    showSelection();
}

void TableViewCell::setSelected(bool selected, bool animated) {
    (void)animated;
    selected_ = selected;
    showSelection();
}

void TableViewCell::setHighlighted(bool highlighted, bool animated) {
    (void)animated;
    highlighted_ = highlighted;
    showSelection();
}

void TableViewCell::showSelection() {
    // Either flag is enough, so a selected row keeps its colour when the finger lifts; the None
    // style overrules both.
    bool on = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    selectionView_->setBackgroundColor(selectionStyle_ == TableViewCellSelectionStyle::Gray
                                           ? Color::white(0.72f)
                                           : Color::rgba(0.02f, 0.45f, 0.93f));
    selectionView_->setHidden(!on);
}

// Clears only the two flags. Text and image stay from the previous row, so the data source must
// set them anew.
void TableViewCell::prepareForReuse() {
    setSelected(false);
    setHighlighted(false);
}

void TableViewCell::layoutSubviews() {
    Rect b{0, 0, bounds().width(), bounds().height()};
    if (backgroundView_) backgroundView_->setFrame(b);
    selectionView_->setFrame(b);
    contentView_->setFrame(b);
    float x = kMargin;
    if (const ImagePtr& image = imageView_->image()) {
        Size s = image->size();
        // Only the height is limited: a 60 by 60 image in a 44 point row gets a 60 by 44 frame,
        // and the text starts at 10 + 60 + 10 = 80.
        s.height = std::min(s.height, b.height());
        imageView_->setFrame({x, (b.height() - s.height) / 2, s.width, s.height});
        x += s.width + kMargin;
    } else {
        imageView_->setFrame({});
    }
    float w = std::max(0.0f, b.width() - x - kMargin);
    if (!detailTextLabel_) {
        textLabel_->setFrame({x, 0, w, b.height()});
        return;
    }
    if (style_ == TableViewCellStyle::Subtitle) {
        // In a 44 point row the title runs from 2 to 22 and the detail from 22 to 42.
        float h = b.height() / 2;
        textLabel_->setFrame({x, 2, w, h - 2});
        detailTextLabel_->setFrame({x, h, w, h - 2});
        return;
    }
    // Side by side: the title takes what the detail leaves.
    float dw = std::min(w, measureText(detailTextLabel_->text(), detailTextLabel_->font()).width);
    // With 300 points free from x = 10 and a detail 80 wide, the title gets 210 and the detail
    // runs from 230 to 310. A detail that fills the whole width leaves the title none.
    textLabel_->setFrame({x, 0, std::max(0.0f, w - dw - kMargin), b.height()});
    detailTextLabel_->setFrame({x + w - dw, 0, dw, b.height()});
}

}  // namespace ui
