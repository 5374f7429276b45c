/*
 * Builds a paged grid of thumbnails from the pictures in one folder and reports a single outcome
 * to the delegate. loadView() creates the views, reads the file names once and ends in
 * layoutChooser(), which sizes the grid and calls showPage() when a different number of thumbnails
 * fits. A tap goes through chooseFile() to choose(), and Cancel goes to cancel(); the two share
 * finished_, so only the first of them counts.
 */
#include "platform/services/ImagePickerController.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/services/LayoutView.h"
#include "platform/services/PictureFolder.h"
#include "platform/services/ServiceButton.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"

namespace ui {

namespace {

constexpr float kBarHeight = 44;
const Color kBarColor = Color::white(0.93f);
const Color kGridColor = Color::white(0.98f);

// A picture of 600 x 400 at side 75 gets the scale 0.125 and becomes 75 x 50. The floor of 1
// matters for very long ones: 3000 x 10 would otherwise round to a height of 0.
ImagePtr thumbnailOf(const ImagePtr& image, float side) {
    if (!image) return nullptr;
    const Size size = image->size();
    if (size.width <= 0 || size.height <= 0) return nullptr;
    const float s = std::min(side / size.width, side / size.height);
    return image->scaledTo(
        {std::max(1.0f, std::round(size.width * s)), std::max(1.0f, std::round(size.height * s))});
}

}  // namespace

void ImagePickerControllerDelegate::imagePickerControllerDidCancel(ImagePickerController* picker) {
    if (picker) picker->dismissModalViewControllerAnimated(true);
}

ImagePickerController::ImagePickerController() { title = "Photos"; }

ImagePickerController::~ImagePickerController() = default;

void ImagePickerController::loadView() {
    auto root = std::make_shared<LayoutView>(Rect{0, 0, 320, 480});
    root->setBackgroundColor(kGridColor);
    root->setClipsToBounds(true);
    setView(root);
    // The actions and the layout function are held by views the controller owns, so a strong
    // pointer here would keep the controller alive for good. shared_from_this() also requires that
    // a shared_ptr already holds the controller.
    auto self = std::weak_ptr<ViewController>(std::static_pointer_cast<ViewController>(shared_from_this()));
    auto me = [self] { return std::static_pointer_cast<ImagePickerController>(self.lock()); };

    auto bar = std::make_shared<View>(Rect{0, 0, 320, kBarHeight});
    bar->setBackgroundColor(kBarColor);
    bar->autoresizingMask = AutoresizingFlexibleWidth;
    root->addSubview(bar);
    titleLabel_ = std::make_shared<Label>(Rect{0, 0, 320, kBarHeight});
    titleLabel_->setBackgroundColor(Color::clear());
    titleLabel_->setFont(Font::boldSystemFont(17));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setText(title);
    titleLabel_->autoresizingMask = AutoresizingFlexibleWidth;
    bar->addSubview(titleLabel_);
    cancelButton_ = std::make_shared<ServiceButton>(Rect{232, 7, 80, 30});
    cancelButton_->setTitle("Cancel");
    cancelButton_->autoresizingMask = AutoresizingFlexibleLeftMargin;
    cancelButton_->action = [me] {
        if (auto picker = me()) picker->cancel();
    };
    bar->addSubview(cancelButton_);

    grid_ = std::make_shared<View>(Rect{0, kBarHeight, 320, 480 - 2 * kBarHeight});
    grid_->setBackgroundColor(Color::clear());
    root->addSubview(grid_);
    emptyLabel_ = std::make_shared<Label>(Rect{16, kBarHeight + 16, 288, 80});
    emptyLabel_->setBackgroundColor(Color::clear());
    emptyLabel_->setNumberOfLines(0);
    emptyLabel_->setLineBreakMode(LineBreakMode::WordWrap);
    emptyLabel_->setTextAlignment(TextAlignment::Center);
    emptyLabel_->setTextColor(Color::darkGray());
    emptyLabel_->setFont(Font::systemFont(15));
    root->addSubview(emptyLabel_);

    previousButton_ = std::make_shared<ServiceButton>(Rect{8, 480 - kBarHeight + 7, 100, 30});
    previousButton_->setTitle("Previous");
    previousButton_->action = [me] {
        if (auto picker = me()) picker->showPage(picker->page() - 1);
    };
    root->addSubview(previousButton_);
    nextButton_ = std::make_shared<ServiceButton>(Rect{212, 480 - kBarHeight + 7, 100, 30});
    nextButton_->setTitle("Next");
    nextButton_->action = [me] {
        if (auto picker = me()) picker->showPage(picker->page() + 1);
    };
    root->addSubview(nextButton_);

    // Settled when the view loads: setting folder later changes neither the names nor where
    // chooseFile() looks.
    shownFolder_ = folder.empty() ? PictureFolder::defaultFolder() : folder;
    names_ = PictureFolder::pictureNames(shownFolder_);
    emptyLabel_->setText(names_.empty() ? "No pictures in " + shownFolder_ : "");
    emptyLabel_->setHidden(!names_.empty());
    // Set only now, because layoutChooser() uses the grid, label and buttons without checking
    // them.
    root->layout = [me](Rect bounds) {
        if (auto picker = me()) picker->layoutChooser(bounds);
    };
    // On the first load shownPerPage_ is 0 and perPage() is at least 1, so this call fills the
    // first page.
    layoutChooser(root->bounds());
}

// A grid of 320 x 392 has (320 - 4) / 79 = 4 columns and 388 / 79, cut to 4, rows: 16 a page. The
// result is never below 1, so pageCount() can divide by it.
int ImagePickerController::perPage() const {
    if (!grid_) return 1;
    const Size area = grid_->bounds().size;
    const int columns = std::max(1, static_cast<int>((area.width - kGap) / (kThumbnailSize + kGap)));
    const int rows = std::max(1, static_cast<int>((area.height - kGap) / (kThumbnailSize + kGap)));
    return columns * rows;
}

int ImagePickerController::pageCount() const {
    const int n = static_cast<int>(names_.size());
    // Rounds up: 33 names at 16 a page make 48 / 16 = 3 pages. No names still count as one page,
    // which keeps the clamp in showPage() valid.
    return std::max(1, (n + perPage() - 1) / perPage());
}

void ImagePickerController::layoutChooser(Rect bounds) {
    const float w = bounds.size.width, h = bounds.size.height;
    grid_->setFrame({0, kBarHeight, w, std::max(0.0f, h - 2 * kBarHeight)});
    emptyLabel_->setFrame({16, kBarHeight + 16, std::max(0.0f, w - 32), 80});
    previousButton_->setFrame({8, h - kBarHeight + 7, 100, 30});
    nextButton_->setFrame({w - 108, h - kBarHeight + 7, 100, 30});
    // Refilling loads the pictures again, so it is done only when the number per page changes. The
    // grid's frame must be set by now, since perPage() measures it.
    if (perPage() != shownPerPage_) showPage(page_);
}

void ImagePickerController::showPage(int page) {
    if (!grid_) return;
    // Out-of-range numbers are allowed; the page buttons just add or subtract 1 and rely on this
    // clamp.
    page_ = std::clamp(page, 0, pageCount() - 1);
    shownPerPage_ = perPage();
    for (auto& button : thumbnails_) button->removeFromSuperview();
    thumbnails_.clear();
    // Must match the column count in perPage(), or the rows would run past the grid. At 320 wide,
    // left becomes (320 - 316 + 4) / 2 = 4.
    const int columns =
        std::max(1, static_cast<int>((grid_->bounds().size.width - kGap) / (kThumbnailSize + kGap)));
    // Centre the columns in the width.
    const float left = (grid_->bounds().size.width - columns * (kThumbnailSize + kGap) + kGap) / 2;
    auto self = std::weak_ptr<ViewController>(std::static_pointer_cast<ViewController>(shared_from_this()));
    const std::size_t first = static_cast<std::size_t>(page_) * shownPerPage_;
    for (std::size_t i = first; i < names_.size() && i < first + shownPerPage_; ++i) {
        // With 4 columns and left at 4, slot 5 is column 1 of row 1 and lands at (83, 83).
        const int slot = static_cast<int>(i - first);
        const Rect frame{left + (slot % columns) * (kThumbnailSize + kGap),
                         kGap + (slot / columns) * (kThumbnailSize + kGap), kThumbnailSize, kThumbnailSize};
        auto button = std::make_shared<ServiceButton>(frame);
        button->setImage(thumbnailOf(PictureFolder::load(shownFolder_ + "/" + names_[i]), kThumbnailSize));
        button->action = [self, name = names_[i]] {
            if (auto picker = std::static_pointer_cast<ImagePickerController>(self.lock()))
                picker->chooseFile(name);
        };
        grid_->addSubview(button);
        thumbnails_.push_back(button);
    }
    const bool paged = pageCount() > 1;
    previousButton_->setHidden(!paged || page_ == 0);
    nextButton_->setHidden(!paged || page_ + 1 >= pageCount());
}

// A file that cannot be read leaves finished_ alone, so the person can still pick another picture
// or cancel.
void ImagePickerController::chooseFile(const std::string& name) {
    ImagePtr image = PictureFolder::load(shownFolder_ + "/" + name);
    if (!image) {
        logf("image picker: %@ can no longer be read", name);
        return;
    }
    choose(std::move(image));
}

void ImagePickerController::choose(ImagePtr original) {
    if (finished_ || !original) return;
    // Set before the delegate runs, so that a call back into choose() or cancel() from there does
    // nothing.
    finished_ = true;
    // The delegate usually takes the picker off the screen, which may release it.
    auto self = shared_from_this();
    if (auto d = delegate.lock())
        d->imagePickerControllerDidFinishPickingMediaWithInfo(this, {std::move(original)});
}

void ImagePickerController::cancel() {
    if (finished_) return;
    finished_ = true;
    // Keeps the picker alive until the delegate returns, as in choose().
    auto self = shared_from_this();
    if (auto d = delegate.lock()) {
        d->imagePickerControllerDidCancel(this);
        return;
    }
    dismissModalViewControllerAnimated(true);
}

}  // namespace ui
