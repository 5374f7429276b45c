#pragma once
// What the radio button and the check box share: a 20 x 20 picture of the control, on or off by
// isOn, followed by a one-line label, and the same rows. The two classes differ only in their
// look (pictures, default text, placeholder) and the class name they store.

#include <memory>
#include <string>

#include "elements/PieceViews.h"
#include "model/Element.h"

namespace wm {

class TwoStateElem : public Element {
  public:
    struct Look {
        std::string title;  // the default text
        std::string onPicture;
        std::string offPicture;
        std::string placeholder;
    };

    std::shared_ptr<ui::ImageView> controlPicture;
    std::shared_ptr<ui::Label> controlLabel;
    std::weak_ptr<ui::TextField> fontTextField;  // the popover's font field while it shows

    void constructView() override;
    void destroyView() override;
    // The picture keeps 20 x 20, centred on the content's height; the label widens with the
    // element. The picture is chosen where the state changes, not here.
    void resize() override;
    void setupPopoverView(ElementPropertiesViewController& popover) override;

    // "Selected:": the state and its picture at once; nothing is logged and nothing re-laid.
    void switchChanged(ui::Switch& control);

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::TextAndColours; }
    void copyExtraFieldsTo(Element& copy) const override;
    explicit TwoStateElem(const Look& look);

  private:
    ui::ImagePtr statePicture() const;

    const Look& look_;
};

}  // namespace wm
