/*
 * Turns taps on two segmented controls and moves of two sliders into the current page's canvas
 * size, and shows that size back. A preset tap writes the page first, refreshFromPage copies the
 * size to the labels and sliders, and adjustCanvasSize then writes the sliders' values to the page
 * and has the editor reposition the canvas. A slider move starts at that last step, after which
 * checkCanvasSize selects the segments that match. The page is fetched from the editor on each
 * action rather than kept, and with no page no size is written.
 */
#include "panels/CanvasSizeViewController.h"

#include "model/ElementHost.h"
#include "model/Page.h"
#include "platform/base/Format.h"
#include "platform/views/Label.h"
#include "platform/views/PopoverController.h"
#include "platform/views/SegmentedControl.h"
#include "platform/views/Slider.h"

namespace wm {

namespace {

const ui::Color kDarkGrey = ui::Color::white(0.33f);
const ui::Color kLightGrey = ui::Color::white(0.67f);

// The index is not checked here, so preset must be 0 to 2. Preset 0 gives 1338 by 968, or 968 by
// 1338 when tall.
ui::Size presetSize(int preset, bool tall) {
    const ui::Size wide = CanvasSizeViewController::kPresets[preset];
    return tall ? ui::Size{wide.height, wide.width} : wide;
}

// A control with nothing selected reports -1, which must not reach kPresets as an index.
bool isPreset(int segment) { return segment >= 0 && segment < 3; }

std::shared_ptr<ui::Label> valueLabel(ui::Rect frame) {
    auto label = std::make_shared<ui::Label>(frame);
    label->setBackgroundColor(ui::Color::clear());
    label->setTextAlignment(ui::TextAlignment::Right);
    return label;
}

std::shared_ptr<ui::Label> captionLabel(ui::Rect frame, const std::string& text) {
    auto label = std::make_shared<ui::Label>(frame);
    label->setBackgroundColor(ui::Color::clear());
    label->setText(text);
    return label;
}

}  // namespace

// The controls are made here and only placed in loadView, so they exist before the view is loaded.
CanvasSizeViewController::CanvasSizeViewController() {
    canvasSizeSegment =
        std::make_shared<ui::SegmentedControl>(std::vector<std::string>{"Small", "Medium", "Large"});
    // The segments and sliders are 271 wide, which leaves 10 on each side of the 291-wide panel.
    // The last slider ends at 216 of the panel's 223.
    canvasSizeSegment->setFrame({10, 10, 271, 36});
    canvasOrientationSegment =
        std::make_shared<ui::SegmentedControl>(std::vector<std::string>{"Landscape", "Portrait"});
    canvasOrientationSegment->setFrame({10, 56, 271, 36});
    widthLabel = valueLabel({221, 102, 60, 24});
    heightLabel = valueLabel({221, 162, 60, 24});
    widthSlider = std::make_shared<ui::Slider>(ui::Rect{10, 126, 271, 30});
    heightSlider = std::make_shared<ui::Slider>(ui::Rect{10, 186, 271, 30});

    canvasSizeSegment->addTarget(
        this, [this](ui::Control&, const ui::Event*) { canvasSizeButtonClicked(); },
        ui::ControlEventValueChanged);
    canvasOrientationSegment->addTarget(
        this, [this](ui::Control&, const ui::Event*) { canvasOrientationButtonClicked(); },
        ui::ControlEventValueChanged);
    // Both sliders share one handler, which tells them apart by the sender's address.
    for (const auto& slider : {widthSlider, heightSlider}) {
        slider->addTarget(
            this, [this](ui::Control& sender, const ui::Event*) { sliderChanged(sender); },
            ui::ControlEventValueChanged);
    }
}

void CanvasSizeViewController::loadView() {
    auto root = std::make_shared<ui::View>(ui::Rect{{0, 0}, kPopoverSize});
    root->addSubview(canvasSizeSegment);
    root->addSubview(canvasOrientationSegment);
    root->addSubview(captionLabel({10, 102, 100, 24}, "Width"));
    root->addSubview(widthLabel);
    root->addSubview(widthSlider);
    root->addSubview(captionLabel({10, 162, 100, 24}, "Height"));
    root->addSubview(heightLabel);
    root->addSubview(heightSlider);
    setView(root);
}

void CanvasSizeViewController::viewDidLoad() {
    canvasSizeSegment->setTintColor(kDarkGrey);
    canvasOrientationSegment->setTintColor(kDarkGrey);
    // The range has to be in place before loadPageValues sets the values, because a slider clamps
    // what it is given to the range it has at that moment.
    for (const auto& slider : {widthSlider, heightSlider}) {
        slider->setMinimumValue(kMinimumSide);
        slider->setMaximumValue(kMaximumSide);
    }
    loadPageValues();
}

void CanvasSizeViewController::setPopoverSize(ui::PopoverController& popover) const {
    popover.setPopoverContentSize(kPopoverSize, false);
}

void CanvasSizeViewController::loadPageValues() {
    // The first load also runs viewDidLoad, which calls this method itself.
    view();  // the sliders take their range when the view loads
    refreshFromPage();
    checkCanvasSize();
}

// A size outside the sliders' range shows clamped, and a later slider move writes the clamped value.
void CanvasSizeViewController::refreshFromPage() {
    PagePtr page = mainViewController ? mainViewController->currentPage() : nullptr;
    if (!page) return;
    widthLabel->setText(ui::stringWithFormat("%0.0f", page->canvasSize.width));
    heightLabel->setText(ui::stringWithFormat("%0.0f", page->canvasSize.height));
    widthSlider->setValue(page->canvasSize.width);
    heightSlider->setValue(page->canvasSize.height);
}

// Orientation has a meaning only for a preset, whose sides can be swapped; a free size leaves the
// control disabled and light grey.
void CanvasSizeViewController::enableOrientation(bool enabled) {
    canvasOrientationSegment->setEnabled(enabled);
    canvasOrientationSegment->setTintColor(enabled ? kDarkGrey : kLightGrey);
}

void CanvasSizeViewController::checkCanvasSize() {
    // Cleared first, so that a missing page or a size that matches no preset leaves both controls
    // unselected.
    canvasSizeSegment->setSelectedSegmentIndex(-1);
    canvasOrientationSegment->setSelectedSegmentIndex(-1);
    enableOrientation(false);
    PagePtr page = mainViewController ? mainViewController->currentPage() : nullptr;
    if (!page) return;
    for (int preset = 0; preset < 3; ++preset) {
        for (const bool tall : {false, true}) {
            // The comparison is exact: 968 by 1338 selects Small and Portrait, while 969 by 1338
            // selects nothing. The six possible sizes all differ, so the first match is the only
            // one.
            if (page->canvasSize != presetSize(preset, tall)) continue;
            canvasSizeSegment->setSelectedSegmentIndex(preset);
            canvasOrientationSegment->setSelectedSegmentIndex(tall ? Tall : Wide);
            enableOrientation(true);
            return;
        }
    }
}

void CanvasSizeViewController::canvasSizeButtonClicked() {
    PagePtr page = mainViewController ? mainViewController->currentPage() : nullptr;
    if (!page) return;
    const int preset = canvasSizeSegment->selectedSegmentIndex();
    // Only Tall swaps the sides; an unselected orientation counts as wide, so Medium chosen from a
    // free size gives 1482 by 1112.
    if (isPreset(preset))
        page->canvasSize = presetSize(preset, canvasOrientationSegment->selectedSegmentIndex() == Tall);
    enableOrientation(true);
    // The sliders must take the new size before adjustCanvasSize, which copies them to the page;
    // the other way round, the old slider values would overwrite the preset.
    refreshFromPage();
    adjustCanvasSize();
}

void CanvasSizeViewController::canvasOrientationButtonClicked() {
    PagePtr page = mainViewController ? mainViewController->currentPage() : nullptr;
    if (!page) return;
    const int preset = canvasSizeSegment->selectedSegmentIndex();
    const int orientation = canvasOrientationSegment->selectedSegmentIndex();
    if (isPreset(preset) && (orientation == Wide || orientation == Tall))
        page->canvasSize = presetSize(preset, orientation == Tall);
    refreshFromPage();
    adjustCanvasSize();
}

// The label is set straight from the slider and rounds only the text: at 1200.4 it shows 1200,
// while the page takes 1200.4.
void CanvasSizeViewController::sliderChanged(ui::Control& sender) {
    if (&sender == widthSlider.get())
        widthLabel->setText(ui::stringWithFormat("%0.0f", widthSlider->value()));
    if (&sender == heightSlider.get())
        heightLabel->setText(ui::stringWithFormat("%0.0f", heightSlider->value()));
    adjustCanvasSize();
    // Compares the page's size, so it has to follow adjustCanvasSize, which stores the new one.
    checkCanvasSize();
}

void CanvasSizeViewController::adjustCanvasSize() {
    PagePtr page = mainViewController ? mainViewController->currentPage() : nullptr;
    if (!page) return;
    page->canvasSize = {widthSlider->value(), heightSlider->value()};
    mainViewController->adjustCanvasPosition();
}

}  // namespace wm
