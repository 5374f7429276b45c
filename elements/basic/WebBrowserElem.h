#pragma once
// The mock of a whole browser window: a page area with an outline, a grey navigation strip with
// a picture of the buttons, an address bar with an outline of its own, and the address (the
// element's text) in it at 12 points whatever the font size.

#include <array>
#include <memory>

#include "canvas/TintedUIImageView.h"
#include "elements/ElementClassOf.h"

namespace wm {

class WebBrowserElem : public ElementClassOf<WebBrowserElem, ElementKind::WebBrowser> {
  public:
    static constexpr const char* kPlaceholderAddress = "http://www.example.com";

    WebBrowserElem();

    std::shared_ptr<TintedUIImageView> browserTopLine;
    std::shared_ptr<TintedUIImageView> browserRightLine;
    std::shared_ptr<TintedUIImageView> browserBottomLine;
    std::shared_ptr<TintedUIImageView> browserLeftLine;
    std::shared_ptr<TintedUIImageView> browserDividerLine;
    std::shared_ptr<TintedUIImageView> browserArea;
    std::shared_ptr<ui::ImageView> navGreyAreaView;
    std::shared_ptr<ui::ImageView> navButtonsImageView;
    std::shared_ptr<TintedUIImageView> addressBarTopLine;
    std::shared_ptr<TintedUIImageView> addressBarRightLine;
    std::shared_ptr<TintedUIImageView> addressBarBottomLine;
    std::shared_ptr<TintedUIImageView> addressBarLeftLine;
    std::shared_ptr<ui::ImageView> addressBarArea;
    std::shared_ptr<ui::Label> urlLabel;

    void constructView() override;
    void destroyView() override;
    void resize() override;
    void startResizing() override;
    void endResizing() override;
    void setupPopoverView(ElementPropertiesViewController& popover) override;
    // Tag 99: the address, logged before and after, shown at once; the field resigns either way.
    void textFieldDidEndEditing(ui::TextField& field);

  protected:
    CopiedFields copiedFields() const override { return CopiedFields::TextAndColours; }
    void copyExtraFieldsTo(Element& copy) const override;

  private:
    // The nine lines that take the border colour.
    std::array<std::shared_ptr<TintedUIImageView>, 9> lines() const {
        return {browserTopLine,       browserBottomLine,  browserLeftLine,
                browserDividerLine,   browserRightLine,   addressBarTopLine,
                addressBarBottomLine, addressBarLeftLine, addressBarRightLine};
    }
};

}  // namespace wm
