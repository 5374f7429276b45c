#pragma once
// A note picture with text in a handwriting face. It takes no colours; the text insets scale
// with the note.

#include <memory>

#include "model/Element.h"

namespace ui {
class TextField;
class ImageView;
class TextView;
}  // namespace ui

namespace wm {

class StickyNoteElem : public Element {
  public:
    StickyNoteElem();

    std::shared_ptr<ui::ImageView> stickyNoteBG;
    std::shared_ptr<ui::TextView> stickyNoteView;

    ui::Size getButtonSize() const override { return {80, 50}; }
    void constructView() override;
    void destroyView() override;
    void resize() override;
    std::weak_ptr<ui::TextField> fontTextField;  // the popover's font field while it shows
    void setupPopoverView(ElementPropertiesViewController& popover) override;
    std::shared_ptr<Element> copyWithZone() const override;

    std::string className() const override { return "StickyNoteElem"; }

  protected:
    std::shared_ptr<Element> makeOfSameClass() const override { return std::make_shared<StickyNoteElem>(); }
};

}  // namespace wm
