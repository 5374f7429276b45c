#pragma once
// The photo picker over the photo library. Its view is a chooser of the pictures in a folder
// (PictureFolder::defaultFolder() unless told otherwise): a grid of thumbnails, a page at a time,
// with Cancel. A tap on a thumbnail reads that picture afresh, upright, and hands it to the
// delegate; Cancel tells the delegate so. The caller shows the picker (in a popover or modally)
// and takes it away again. Tests hand a picture in with ui::testing::pickImage.

#include <memory>
#include <string>
#include <vector>

#include "platform/services/ImagePickerControllerDelegate.h"
#include "platform/views/ViewController.h"

namespace ui {

class Label;
class LayoutView;
class ServiceButton;

// The platform's numbering; only the photo library is offered here.
enum class ImagePickerSourceType { PhotoLibrary = 0, Camera = 1, SavedPhotosAlbum = 2 };

class ImagePickerController : public ViewController {
  public:
    static constexpr float kThumbnailSize = 75;
    static constexpr float kGap = 4;

    ImagePickerController();
    ~ImagePickerController() override;

    ImagePickerSourceType sourceType = ImagePickerSourceType::PhotoLibrary;
    bool allowsEditing = false;  // nothing is edited here; kept for callers that set it
    std::weak_ptr<ImagePickerControllerDelegate> delegate;
    // Empty: PictureFolder::defaultFolder(), read when the view loads.
    std::string folder;

    // What a tap on a thumbnail and on Cancel do. The delegate hears of a pick only once.
    void choose(ImagePtr original);
    void cancel();

    // The pictures offered, and the page of them on show.
    const std::vector<std::string>& pictureNames() const { return names_; }
    int page() const { return page_; }
    int pageCount() const;
    void showPage(int page);
    // The thumbnail buttons of the page on show, in order.
    const std::vector<std::shared_ptr<ServiceButton>>& thumbnailButtons() const { return thumbnails_; }
    const std::shared_ptr<ServiceButton>& cancelButton() const { return cancelButton_; }

    void loadView() override;

  private:
    int perPage() const;
    void layoutChooser(Rect bounds);
    void chooseFile(const std::string& name);

    std::string shownFolder_;
    std::vector<std::string> names_;
    int page_ = 0;
    int shownPerPage_ = 0;
    bool finished_ = false;

    std::shared_ptr<View> grid_;
    std::vector<std::shared_ptr<ServiceButton>> thumbnails_;
    std::shared_ptr<ServiceButton> cancelButton_;
    std::shared_ptr<ServiceButton> previousButton_;
    std::shared_ptr<ServiceButton> nextButton_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Label> emptyLabel_;
};

using ImagePickerControllerPtr = std::shared_ptr<ImagePickerController>;

}  // namespace ui
