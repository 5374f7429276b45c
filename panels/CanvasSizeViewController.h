#pragma once
// The canvas-size panel of the shared popover, shown from the page strip's "Canvas Size": three
// preset sizes, each wide or tall, and free width and height sliders. It changes the current
// page's canvas size itself; the page is written at the editor's next save point.

#include <memory>

#include "platform/base/Geometry.h"
#include "platform/views/ViewController.h"

namespace ui {
class Control;
class Label;
class PopoverController;
class SegmentedControl;
class Slider;
}  // namespace ui

namespace wm {

class ElementHost;

class CanvasSizeViewController : public ui::ViewController {
  public:
    static constexpr ui::Size kPopoverSize{291, 223};
    static constexpr float kMinimumSide = 968;
    static constexpr float kMaximumSide = 3412;
    // The wide form of each preset; the tall form swaps the sides.
    static constexpr ui::Size kPresets[3] = {{1338, 968}, {1482, 1112}, {1706, 1280}};
    // The orientation segment: a page orientation, not the device's.
    enum CanvasOrientation { Wide = 0, Tall = 1 };

    CanvasSizeViewController();

    ElementHost* mainViewController = nullptr;  // outlives the panel
    std::shared_ptr<ui::SegmentedControl> canvasSizeSegment;
    std::shared_ptr<ui::SegmentedControl> canvasOrientationSegment;
    std::shared_ptr<ui::Label> widthLabel;
    std::shared_ptr<ui::Label> heightLabel;
    std::shared_ptr<ui::Slider> widthSlider;
    std::shared_ptr<ui::Slider> heightSlider;

    void loadView() override;
    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int) override { return true; }
    void setPopoverSize(ui::PopoverController& popover) const;

    void canvasSizeButtonClicked();
    void canvasOrientationButtonClicked();
    void sliderChanged(ui::Control& sender);
    // Fills the labels, sliders and segments from the current page's canvas size.
    void loadPageValues();
    // Selects the segments that match the page's size exactly, if any.
    void checkCanvasSize();
    // The page takes the sliders' values.
    void adjustCanvasSize();

  private:
    void refreshFromPage();
    void enableOrientation(bool enabled);
};

}  // namespace wm
