#include "panels/PaletteTable.h"

#include <algorithm>

#include "elements/basic/BackButtonElem.h"
#include "elements/basic/BigTitleElem.h"
#include "elements/basic/BracketsElem.h"
#include "elements/basic/BreadCrumbsElem.h"
#include "elements/basic/ButtonElem.h"
#include "elements/basic/CalendarElem.h"
#include "elements/basic/ChartElem.h"
#include "elements/basic/CheckBoxElem.h"
#include "elements/basic/ContainerElem.h"
#include "elements/basic/CoverFlowElem.h"
#include "elements/basic/DataGridElem.h"
#include "elements/basic/DropdownElem.h"
#include "elements/basic/GeoShapesElem.h"
#include "elements/basic/IconElem.h"
#include "elements/basic/ImageElem.h"
#include "elements/basic/InputElem.h"
#include "elements/basic/LineElem.h"
#include "elements/basic/LinkBarElem.h"
#include "elements/basic/LinkElem.h"
#include "elements/basic/LoremIpsumElem.h"
#include "elements/basic/MapElem.h"
#include "elements/basic/NavBarElem.h"
#include "elements/basic/OnOffSwitchElem.h"
#include "elements/basic/OrderedListElem.h"
#include "elements/basic/PageLinkAreaElem.h"
#include "elements/basic/ParagraphElem.h"
#include "elements/basic/PickerElem.h"
#include "elements/basic/RadioButtonElem.h"
#include "elements/basic/RedXElem.h"
#include "elements/basic/ScratchOutElem.h"
#include "elements/basic/ScrollBarElem.h"
#include "elements/basic/SegmentedControlElem.h"
#include "elements/basic/SliderElem.h"
#include "elements/basic/SmallTitleElem.h"
#include "elements/basic/SplitViewControllerElem.h"
#include "elements/basic/StickyNoteElem.h"
#include "elements/basic/TabBarElem.h"
#include "elements/basic/TabPanelElem.h"
#include "elements/basic/TableViewElem.h"
#include "elements/basic/TextAreaElem.h"
#include "elements/basic/ToolBarElem.h"
#include "elements/basic/VideoPlayerElem.h"
#include "elements/basic/WebBrowserElem.h"
#include "elements/basic/iPadFrameElem.h"
#include "elements/basic/iPadKeyboardElem.h"
#include "elements/basic/iPadPopoverElem.h"
#include "elements/basic/iPadTabBarElem.h"
#include "elements/basic/iPhoneFrameElem.h"
#include "elements/basic/iPhoneKeyboardElem.h"

namespace wm {

namespace {

template <typename T>
ElementPtr make() {
    return std::make_shared<T>();
}

constexpr float kFirstY = 25;
constexpr float kGap = 20;
constexpr float kGapAfterBrowser = 40;
constexpr float kBottomMargin = 35;

}  // namespace

const std::vector<PaletteEntry>& paletteEntries() {
    using K = ElementKind;
    static const std::vector<PaletteEntry> table = {
        {K::WebBrowser, "pal_obj_browser.png", 53, make<WebBrowserElem>},
        {K::TabPanel, "pal_obj_tabpanel.png", 50, make<TabPanelElem>},
        {K::DataGrid, "pal_obj_data_grid.png", 80, make<DataGridElem>},
        {K::Container, "pal_obj_container.png", 50, make<ContainerElem>},
        {K::TextArea, "pal_obj_textarea.png", 50, make<TextAreaElem>},
        {K::Image, "pal_obj_image.png", 77, make<ImageElem>},
        {K::VideoPlayer, "pal_obj_videoplayer.png", 60, make<VideoPlayerElem>},
        {K::NavBar, "pal_obj_navbar.png", 30, make<NavBarElem>},
        {K::ScrollBar, "pal_obj_scrollbar.png", 45, make<ScrollBarElem>},
        {K::Line, "pal_obj_line.png", 30, make<LineElem>},
        {K::BreadCrumbs, "pal_object_cookiecrumbs.png", 30, make<BreadCrumbsElem>},
        {K::LinkBar, "pal_object_linkbar.png", 30, make<LinkBarElem>},
        {K::BigTitle, "pal_obj_bigtitle.png", 30, make<BigTitleElem>},
        {K::SmallTitle, "pal_obj_smalltitle.png", 30, make<SmallTitleElem>},
        {K::Paragraph, "pal_obj_paragraph.png", 30, make<ParagraphElem>},
        {K::LoremIpsum, "pal_object_loremipsum.png", 30, make<LoremIpsumElem>},
        {K::OrderedList, "pal_obj_ordered_list.png", 50, make<OrderedListElem>},
        {K::Input, "pal_obj_inputbox.png", 30, make<InputElem>},
        {K::Button, "pal_obj_button.png", 31, make<ButtonElem>},
        {K::Dropdown, "pal_obj_select.png", 30, make<DropdownElem>},
        {K::Link, "pal_object_link.png", 30, make<LinkElem>},
        {K::RadioButton, "pal_obj_radio.png", 30, make<RadioButtonElem>},
        {K::CheckBox, "pal_obj_checkbox.png", 30, make<CheckBoxElem>},
        {K::Calendar, "pal_obj_calendar.png", 80, make<CalendarElem>},
        {K::Chart, "pal_obj_chart.png", 50, make<ChartElem>},
        {K::Icon, "obj_icon.png", 40, make<IconElem>},
        {K::iPhoneFrame, "pal_obj_iphone.png", 120, make<iPhoneFrameElem>},
        {K::TabBar, "pal_obj_iphone_tabs.png", 60, make<TabBarElem>},
        {K::ToolBar, "pal_obj_toolbar.png", 31, make<ToolBarElem>},
        {K::TableView, "pal_obj_listview.png", 50, make<TableViewElem>},
        {K::Map, "pal_obj_map.png", 77, make<MapElem>},
        {K::BackButton, "pal_obj_backbtn.png", 30, make<BackButtonElem>},
        {K::OnOffSwitch, "pal_obj_onoff.png", 30, make<OnOffSwitchElem>},
        {K::SegmentedControl, "pal_obj_segmented.png", 30, make<SegmentedControlElem>},
        {K::Slider, "pal_obj_slider.png", 30, make<SliderElem>},
        {K::Picker, "pal_obj_picker.png", 50, make<PickerElem>},
        {K::iPhoneKeyboard, "pal_obj_iphone_kb.png", 40, make<iPhoneKeyboardElem>},
        {K::CoverFlow, "pal_obj_coverflow.png", 50, make<CoverFlowElem>},
        {K::iPadFrame, "pal_obj_ipad.png", 65, make<iPadFrameElem>},
        {K::SplitViewController, "pal_obj_splitview.png", 70, make<SplitViewControllerElem>},
        {K::iPadTabBar, "pal_obj_ipad_tabs.png", 60, make<iPadTabBarElem>},
        {K::iPadPopover, "pal_obj_ipadpopover.png", 70, make<iPadPopoverElem>},
        {K::iPadKeyboard, "pal_obj_ipad_kb.png", 40, make<iPadKeyboardElem>},
        {K::GeoShapes, "pal_obj_shape.png", 50, make<GeoShapesElem>},
        {K::Arrow, "pal_obj_arrow.png", 30, {}},
        {K::StickyNote, "pal_obj_stickynote.png", 50, make<StickyNoteElem>},
        {K::Brackets, "pal_obj_brackets.png", 50, make<BracketsElem>},
        {K::ScratchOut, "pal_obj_scratch.png", 50, make<ScratchOutElem>},
        {K::RedX, "pal_obj_redx.png", 30, make<RedXElem>},
        {K::PageLinkArea, "pal_obj_page_link.png", 50, make<PageLinkAreaElem>},
    };
    return table;
}

const PaletteEntry* paletteEntry(ElementKind kind) {
    const auto& table = paletteEntries();
    auto it =
        std::find_if(table.begin(), table.end(), [kind](const PaletteEntry& e) { return e.kind == kind; });
    return it != table.end() ? &*it : nullptr;
}

const std::vector<ElementKind>& paletteCategoryKinds(PaletteCategory category) {
    using K = ElementKind;
    static const std::vector<ElementKind> all = [] {
        std::vector<ElementKind> kinds;
        for (const auto& e : paletteEntries()) kinds.push_back(e.kind);
        return kinds;
    }();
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
            break;
    }
    return all;
}

PaletteColumnLayout layoutPaletteColumn(const std::vector<ElementKind>& kinds,
                                        const std::vector<float>& heights) {
    PaletteColumnLayout layout;
    float y = kFirstY;
    for (std::size_t i = 0; i < kinds.size() && i < heights.size(); ++i) {
        layout.ys.push_back(y);
        layout.contentHeight = y + heights[i] + kBottomMargin;
        y += heights[i] + (kinds[i] == ElementKind::WebBrowser ? kGapAfterBrowser : kGap);
    }
    return layout;
}

}  // namespace wm
