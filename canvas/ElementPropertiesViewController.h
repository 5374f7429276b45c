#pragma once
// The properties popover of the selected elements: title, position and size fields, nudge
// arrows, lock, layer order, delete, the colour panel, and between them the rows that the
// element's class builds. It is the content of the controller's shared popover.

#include <array>
#include <memory>
#include <vector>

#include "platform/views/ViewController.h"

namespace ui {
class Button;
class ImageView;
class Label;
class TextField;
class View;
}  // namespace ui

namespace wm {

class Element;
class RowFieldDelegate;
class ElementHost;

class ElementPropertiesViewController : public ui::ViewController {
  public:
    static constexpr float kWidth = 300;
    static constexpr float kTopBand = 84;
    static constexpr float kBottomBand = 200;
    static constexpr float kColorPanelHeight = 146;

    ElementPropertiesViewController();
    ~ElementPropertiesViewController() override;

    ElementHost* mainViewController = nullptr;  // outlives the panel

    std::shared_ptr<ui::Label> elementTitle;
    std::shared_ptr<ui::TextField> xPosTextField, yPosTextField, widthTextField, heightTextField;
    std::shared_ptr<ui::Button> nudgeUp, nudgeDown, nudgeLeft, nudgeRight;
    std::shared_ptr<ui::Button> bringToFront, sendToBack, upOneLayer, downOneLayer;
    std::shared_ptr<ui::Button> deleteButton, layersButton;
    std::vector<std::shared_ptr<ui::View>> rowViews;
    bool hasPopoverOpenedBefore = false;
    std::shared_ptr<ui::Button> lockButton;
    std::shared_ptr<ui::View> colorPanel;
    std::shared_ptr<ui::Button> textColorButton, bgColorButton, borderColorButton;
    std::shared_ptr<ui::ImageView> textColorBtnImg, bgColorBtnImg, borderColorBtnImg;
    int currentSelectedButton = 0;
    std::array<std::shared_ptr<ui::Button>, 50> colorSwatches;  // tag t is colour t + 1
    std::shared_ptr<ui::ImageView> colorFrame;

    void loadView() override;
    void viewWillDisappear(bool animated) override;
    bool shouldAutorotateToInterfaceOrientation(int) override { return true; }

    // Fills the popover for exactly one selected element; nothing otherwise.
    void setupContentView();
    // Fills it for two or more.
    void setupContentViewForMultiple();
    // The width and height fields open or closed for the element as it is now: closed when it
    // is locked or its class fixes that side.
    void showSizeFieldsFor(const Element& element);
    // The content size last set: 300 x (rows + 284), or + 430 with the colour panel.
    ui::Size contentSize() const { return contentSize_; }

    // The position and size fields: a typed number (its leading decimal, else 0), sizes at
    // least 3, logged as a move before and after.
    void textFieldDidEndEditing(ui::TextField& field);
    void nudgeButtonClick(int tag);
    void lockElementButtonClick();
    void bringToFrontButtonClick();
    void sendToBackButtonClick();
    void upOneLayerButtonClick();
    void downOneLayerButtonClick();
    void layersButtonClick() {}
    void deleteElementButtonClick() { deleteElement(); }
    void deleteElement();

    // Colour areas: 0 text, 1 background, any other border.
    void setCurrentSelectedButton(int area) { currentSelectedButton = area; }
    void changeAreaColor(int area);
    // Swatch tag t sets colour index t + 1 in the current area of every selected element.
    void changeColor(int swatchTag);
    void moveColorFrame();
    void showAreaButton(int area, bool shown);

    // The page view holds its background, then one view per element in the page's order.
    static bool pageViewOrderMatches(const class Page& page);

  private:
    std::vector<std::shared_ptr<Element>> selection() const;
    void buildTopBand(ui::View& root);
    void buildBottomBand(ui::View& root);
    void buildColorPanel();
    void placeFixedControls(float rowsHeight, bool withColorPanel);
    void showSizeFields(bool widthEnabled, bool heightEnabled);
    void applyLockState(bool locked);
    void applyClassRestrictions(const Element& element);
    void fillFields(const Element& element);
    void clearRows();
    void setContentSize(ui::Size size);
    void layerCommand(void (*viewOp)(ui::View&), void (*pageOp)(class Page&, const std::shared_ptr<Element>&),
                      bool backgroundToBack);

    std::shared_ptr<RowFieldDelegate> fieldDelegate_;
    std::shared_ptr<ui::View> bottomBand_;
    ui::Size contentSize_{300, 600};
};

}  // namespace wm
