#include "elements/basic/ImageElem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "canvas/PropertyRow.h"
#include "elements/ElementRows.h"
#include "model/ElementHost.h"
#include "model/HistoryManager.h"
#include "platform/base/Format.h"
#include "platform/services/ImagePickerController.h"
#include "platform/storage/Coder.h"
#include "platform/storage/Decoder.h"
#include "platform/storage/ImageObject.h"
#include "platform/storage/RawObject.h"
#include "platform/storage/StringObject.h"
#include "platform/views/BarButtonItem.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/PopoverController.h"

namespace wm {

namespace {

std::shared_ptr<ui::ImageView> placeholderView() {
    auto view = std::make_shared<ui::ImageView>(ui::Image::named(ImageElem::kPlaceholderPicture));
    view->opaque = false;
    view->setBackgroundColor(ui::Color::clear());
    return view;
}

// The element's image view as the platform's view archive stores it: its bounds and its picture
// (the image coding's "UIImage" object, one per picture in a file).
class StoredImageView : public ui::Codable {
  public:
    StoredImageView(ui::Rect bounds, ui::ImagePtr picture, std::shared_ptr<ui::ImageObject> unshown)
        : bounds_(bounds), picture_(std::move(picture)), unshown_(std::move(unshown)) {}

    std::string className() const override { return "UIImageView"; }
    std::vector<std::string> classChain() const override {
        return {"UIImageView", "UIView", "UIResponder", "NSObject"};
    }
    void encodeWithCoder(ui::Coder& coder) const override {
        coder.encodeString(
            ui::stringWithFormat("{{%g, %g}, {%g, %g}}", double(bounds_.origin.x), double(bounds_.origin.y),
                                 double(bounds_.size.width), double(bounds_.size.height)),
            "UIBounds");
        if (unshown_)
            coder.encodeObject(unshown_, "UIImage");
        else if (picture_)
            coder.encodeImage(picture_, "UIImage");
    }

  private:
    ui::Rect bounds_;
    ui::ImagePtr picture_;
    std::shared_ptr<ui::ImageObject> unshown_;
};

// The picture object a stored image view holds, if any.
std::shared_ptr<ui::ImageObject> storedPictureObject(const std::shared_ptr<ui::Codable>& stored) {
    auto view = std::dynamic_pointer_cast<ui::RawObject>(stored);
    if (!view || view->storedName != "UIImageView") return nullptr;
    const ui::ArchiveValue* value = view->valueForKey("UIImage");
    if (!value) return nullptr;
    const auto* ref = std::get_if<ui::ArchiveValue::Reference>(&value->value);
    return ref ? std::dynamic_pointer_cast<ui::ImageObject>(ref->object) : nullptr;
}

// The size of the bounds a stored image view was written with, "{{x, y}, {w, h}}"; none when it
// has none of finite sides. Kept so that a project read and written without its page being shown
// writes back the bounds it read, not the placeholder's; the layout replaces it before any drawing
// (a laid-out side may come out a rounding error below 0).
std::optional<ui::Size> storedBoundsSize(const std::shared_ptr<ui::Codable>& stored) {
    auto view = std::dynamic_pointer_cast<ui::RawObject>(stored);
    const ui::ArchiveValue* value = view ? view->valueForKey("UIBounds") : nullptr;
    const auto* ref = value ? std::get_if<ui::ArchiveValue::Reference>(&value->value) : nullptr;
    auto text = ref ? std::dynamic_pointer_cast<ui::StringObject>(ref->object) : nullptr;
    if (!text) return std::nullopt;
    float x = 0, y = 0, w = 0, h = 0;
    if (std::sscanf(text->value.c_str(), "{{%f, %f}, {%f, %f}}", &x, &y, &w, &h) != 4) return std::nullopt;
    if (!std::isfinite(w) || !std::isfinite(h)) return std::nullopt;
    return ui::Size{w, h};
}

// Whole pixels for a side in points, as the image scaling rounds them. A side of no length (or
// a negative one a file may carry) still keeps a pixel of the picture rather than losing it.
double pixelsFor(float points) {
    if (!std::isfinite(points)) return 1;
    const double px = std::ceil(std::fabs(double(points)) - 0.001);
    return px >= 1 ? px : 1;
}

}  // namespace

ImageElem::ImageElem() : imageArea(placeholderView()) { size = {200, 200}; }

void ImageElem::constructView() {
    if (!elementView || !imageArea) return;
    elementView->addSubview(imageArea);
    elementView->parentElement = this;
    resize();
}

void ImageElem::destroyView() {
    if (imageArea) imageArea->removeFromSuperview();
}

void ImageElem::resize() {
    Element::resize();
    if (!imageArea) return;
    // As wide as a box with its right line, so the picture reaches as far right as a box does.
    imageArea->setFrame({tl.x + 12, tl.y + 12, size.width + br.x - tl.x + 3, size.height + br.y - tl.y});
}

void ImageElem::setupPopoverView(ElementPropertiesViewController& popover) {
    auto row = std::make_shared<PropertyRow>(ui::Rect{0, 0, 300, 110});
    auto field = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 300, 110});
    field->setImage(ui::Image::named("popup_field.png"));
    row->addSubview(field);
    auto warning = std::make_shared<ui::ImageView>(ui::Rect{10, 15, 40, 40});
    warning->setImage(ui::Image::named("warning_triangle.png"));
    row->addSubview(warning);
    auto note = std::make_shared<ui::Label>(ui::Rect{55, 3, 240, 66});
    note->setNumberOfLines(3);
    note->setFont(ui::Font::boldSystemFont(14));
    note->setBackgroundColor(ui::Color::clear());
    note->setText(
        "Images are memory intensive.  Do not import more than a few per page and avoid large images.");
    row->addSubview(note);
    auto button = std::make_shared<ui::Button>(ui::Rect{5, 69, 290, 37}, ui::ButtonType::Custom);
    button->setBackgroundImage(ui::Image::named("popup_import_btn.png"));
    button->setTitle("Import Image");
    button->addTarget(
        row.get(),
        [weak = weak_from_this()](ui::Control& sender, const ui::Event*) {
            if (auto self = std::static_pointer_cast<ImageElem>(weak.lock()))
                self->importImageButtonClicked(static_cast<ui::Button&>(sender));
        },
        ui::ControlEventTouchUpInside);
    row->addSubview(button);
    popover.rowViews.push_back(row);
    popover.rowViews.push_back(ElementRows::linkRow(*this));
}

void ImageElem::copyExtraFieldsTo(Element& copy) const {
    // Copies share the picture itself; each has its own view of it.
    auto& image = static_cast<ImageElem&>(copy);
    if (imageArea && image.imageArea) image.imageArea->setImage(imageArea->image());
    image.unshownPicture = unshownPicture;
}

void ImageElem::importImageButtonClicked(ui::Button&) {
    if (!mainViewController) return;
    auto picker = std::make_shared<ui::ImagePickerController>();
    picker->sourceType = ui::ImagePickerSourceType::PhotoLibrary;
    picker->delegate = std::static_pointer_cast<ImageElem>(shared_from_this());
    picker->allowsEditing = false;
    mainViewController->presentInSharedPopover(picker, {320, 480});
}

ui::ImagePtr ImageElem::importedPicture(const ui::ImagePtr& photo, ui::Size target) {
    if (!photo || photo->scale() <= 0) return nullptr;
    double w = pixelsFor(target.width), h = pixelsFor(target.height);
    // A picture past the decoding limits would be saved but never read back.
    const double side = ui::Image::kMaxPixels;
    const double fit =
        std::min({1.0, side / w, side / h, std::sqrt(double(ui::ImageObject::kMaxPixelCount) / (w * h))});
    if (fit < 1) {
        w = std::max(1.0, std::floor(w * fit));
        h = std::max(1.0, std::floor(h * fit));
    }
    const float scale = photo->scale();
    auto scaled = photo->scaledTo({float(w) / scale, float(h) / scale});
    if (!scaled) return nullptr;
    // What is shown is what a file will give back.
    return ui::Image::fromPNG(scaled->pngData());
}

void ImageElem::imagePickerControllerDidFinishPickingMediaWithInfo(ui::ImagePickerController*,
                                                                   const ui::ImagePickerMediaInfo& info) {
    auto self = shared_from_this();  // the popover may hold the last link to the picker only
    if (auto picture = importedPicture(info.originalImage, size); picture && imageArea)
        imageArea->setImage(std::move(picture));
    if (ui::PopoverController* popover = mainViewController ? mainViewController->sharedPopover() : nullptr)
        popover->dismissPopoverAnimated(true);
}

void ImageElem::imagePickerControllerDidCancel(ui::ImagePickerController*) {
    if (ui::PopoverController* popover = mainViewController ? mainViewController->sharedPopover() : nullptr)
        popover->dismissPopoverAnimated(true);
}

void ImageElem::encodeWithCoder(ui::Coder& coder) const {
    Element::encodeWithCoder(coder);
    if (!imageArea) return;
    // Until another picture replaces the placeholder, the picture it stands in for is kept.
    auto unshown = imageArea->image() == ui::Image::named(kPlaceholderPicture) ? unshownPicture : nullptr;
    coder.encodeObject(
        std::make_shared<StoredImageView>(imageArea->bounds(), imageArea->image(), std::move(unshown)),
        kImageAreaKey);
}

void ImageElem::initWithCoder(ui::Decoder& decoder) {
    Element::initWithCoder(decoder);
    imageArea = placeholderView();
    const auto stored = decoder.decodeObjectIfReferenceForKey(kImageAreaKey);
    unshownPicture = nullptr;
    if (auto picture = storedPictureObject(stored)) {
        if (picture->image)
            imageArea->setImage(picture->image);
        else if (picture->png && !picture->png->empty())
            unshownPicture = std::move(picture);
    }
    if (auto size = storedBoundsSize(stored)) imageArea->setBounds({{0, 0}, *size});
    if (elementView) elementView->parentElement = this;
}

}  // namespace wm
