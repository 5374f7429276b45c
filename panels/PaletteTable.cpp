/*
 * Holds the palette's fixed lists of element kinds and stacks a column of buttons from their
 * heights. The two halves meet in the kinds list: the layout needs it beside the heights because
 * the gap depends on the kind above.
 */
#include "panels/PaletteTable.h"

namespace wm {

namespace {

constexpr float kFirstY = 25;
constexpr float kGap = 20;
constexpr float kGapAfterBrowser = 40;
constexpr float kBottomMargin = 35;

}  // namespace

// The lists are function-local statics, built on the first call and kept until the program ends,
// so callers may hold on to the reference.
const std::vector<ElementKind>& paletteCategoryKinds(PaletteCategory category) {
    using K = ElementKind;
    // Every class but the alert box.
    static const std::vector<ElementKind> all = {
        K::WebBrowser,
        K::TabPanel,
        K::DataGrid,
        K::Container,
        K::TextArea,
        K::Image,
        K::VideoPlayer,
        K::NavBar,
        K::ScrollBar,
        K::Line,
        K::BreadCrumbs,
        K::LinkBar,
        K::BigTitle,
        K::SmallTitle,
        K::Paragraph,
        K::LoremIpsum,
        K::OrderedList,
        K::Input,
        K::Button,
        K::Dropdown,
        K::Link,
        K::RadioButton,
        K::CheckBox,
        K::Calendar,
        K::Chart,
        K::Icon,
        K::iPhoneFrame,
        K::TabBar,
        K::ToolBar,
        K::TableView,
        K::Map,
        K::BackButton,
        K::OnOffSwitch,
        K::SegmentedControl,
        K::Slider,
        K::Picker,
        K::iPhoneKeyboard,
        K::CoverFlow,
        K::iPadFrame,
        K::SplitViewController,
        K::iPadTabBar,
        K::iPadPopover,
        K::iPadKeyboard,
        K::GeoShapes,
        K::Arrow,
        K::StickyNote,
        K::Brackets,
        K::ScratchOut,
        K::RedX,
        K::PageLinkArea,
    };
    // Not a filtered copy of the full list: Dropdown and Link come last here but ahead of
    // RadioButton there. Kinds such as TextArea and Image are in no narrower category.
    static const std::vector<ElementKind> web = {
        K::WebBrowser,  K::TabPanel,    K::DataGrid, K::NavBar,   K::ScrollBar, K::Line,     K::BreadCrumbs,
        K::OrderedList, K::RadioButton, K::CheckBox, K::Calendar, K::Chart,     K::Dropdown, K::Link,
    };
    static const std::vector<ElementKind> ios = {
        K::iPhoneFrame,
        K::TabBar,
        K::ToolBar,
        K::TableView,
        K::Map,
        K::BackButton,
        K::OnOffSwitch,
        K::SegmentedControl,
        K::Slider,
        K::Picker,
        K::iPhoneKeyboard,
        K::CoverFlow,
        K::iPadFrame,
        K::SplitViewController,
        K::iPadTabBar,
        K::iPadPopover,
        K::iPadKeyboard,
    };
    static const std::vector<ElementKind> markup = {
        K::GeoShapes, K::Arrow, K::StickyNote, K::Brackets, K::ScratchOut, K::RedX, K::PageLinkArea,
    };
    switch (category) {
        case PaletteCategory::Web:
            return web;
        case PaletteCategory::IOS:
            return ios;
        case PaletteCategory::Markup:
            return markup;
        case PaletteCategory::All:
            // Falls out to the full list, as would a value outside the enum.
            break;
    }
    return all;
}

// A web browser 100 high followed by a button 50 high gives ys 25 and 165, and a content height of
// 165 + 50 + 35 = 250. Empty input gives no ys and height 0.
PaletteColumnLayout layoutPaletteColumn(const std::vector<ElementKind>& kinds,
                                        const std::vector<float>& heights) {
    PaletteColumnLayout layout;
    float y = kFirstY;
    for (std::size_t i = 0; i < kinds.size() && i < heights.size(); ++i) {
        layout.ys.push_back(y);
        // Overwritten on each pass, so the last button decides and no gap is counted after it.
        layout.contentHeight = y + heights[i] + kBottomMargin;
        y += heights[i] + (kinds[i] == ElementKind::WebBrowser ? kGapAfterBrowser : kGap);
    }
    return layout;
}

}  // namespace wm
