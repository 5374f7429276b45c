#pragma once
// A note picture with text in a handwriting face. It takes no colours; the text insets scale
// with the note.

#include <memory>

#include "elements/ElementClassOf.h"

namespace wm {

class StickyNoteElem : public ElementClassOf<StickyNoteElem, ElementKind::StickyNote> {
  public:
    StickyNoteElem();

    std::shared_ptr<ui::ImageView> stickyNoteBG;
    std::shared_ptr<ui::TextView> stickyNoteView;

    void constructView() override;
    void destroyView() override;
    void resize() override;
    std::weak_ptr<ui::TextField> fontTextField;  // the popover's font field while it shows
    void setupPopoverView(ElementPropertiesViewController& popover) override;

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::TextAndColours; }
    void copyExtraFieldsTo(Element& copy) const override;
};

}  // namespace wm
