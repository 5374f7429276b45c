#pragma once
// A picture imported from the photo library and stored inside the project. The picture is
// scaled once, at the import, to the element's size; afterwards it is only stretched. Its view
// lives as long as the element and only moves in and out of the element view.

#include <memory>

#include "elements/ElementClassOf.h"
#include "platform/services/ImagePickerControllerDelegate.h"
#include "platform/storage/ImageObject.h"

namespace wm {

class ImageElem : public ElementClassOf<ImageElem, ElementKind::Image>,
                  public ui::ImagePickerControllerDelegate {
  public:
    static constexpr const char* kPlaceholderPicture = "obj_image.png";
    static constexpr const char* kImageAreaKey = "imageArea";

    ImageElem();

    // The picture's view: made with the element, never absent.
    std::shared_ptr<ui::ImageView> imageArea;
    // A stored picture this editor cannot show (too many pixels, or data that is no whole PNG):
    // the placeholder stands in for it, and a save writes it back as it was read until another
    // picture replaces it.
    std::shared_ptr<ui::ImageObject> unshownPicture;

    void constructView() override;
    void destroyView() override;
    void resize() override;
    void setupPopoverView(ElementPropertiesViewController& popover) override;

    // Shows the photo picker in the controller's shared popover, from the info button.
    void importImageButtonClicked(ui::Button& button);
    void imagePickerControllerDidFinishPickingMediaWithInfo(ui::ImagePickerController* picker,
                                                            const ui::ImagePickerMediaInfo& info) override;
    void imagePickerControllerDidCancel(ui::ImagePickerController* picker) override;

    // The picture as it is stored: exactly `size` in pixels, upright, unless that is past what a
    // project file may hold, when it is the largest picture of the same shape that fits; at
    // least one pixel each way.
    static ui::ImagePtr importedPicture(const ui::ImagePtr& photo, ui::Size size);

    void encodeWithCoder(ui::Coder& coder) const override;
    void initWithCoder(ui::Decoder& decoder) override;

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::Placement; }
    void copyExtraFieldsTo(Element& copy) const override;
};

}  // namespace wm
