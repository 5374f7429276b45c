/*
 * Holds the element kinds as a fixed table and answers two lookups over it, from a kind to its row
 * and from a stored class name to its kind. The table is built on first use and the name index is
 * filled from it, so a name is written once here and the two cannot disagree. An element is
 * resolved through the class name it gives, that name through the index, and the kind then finds
 * its row by position, which ties the rows to the enum's order.
 */
#include "elements/ElementKind.h"

#include <unordered_map>

#include "model/Element.h"

namespace wm {

const std::vector<ElementKindInfo>& elementKinds() {
    using K = ElementKind;
    // A row's position must equal its kind's enum value, because kindInfo indexes by it; a new
    // kind goes in at the same place in both lists. Display names can't serve as keys: TabBar and
    // iPadTabBar are both "Tab Bar".
    static const std::vector<ElementKindInfo> table = {
        {K::AlertBox, "AlertBoxElem", "Alert Box", false},
        {K::Arrow, "ArrowElem", "Arrow", false},
        {K::BackButton, "BackButtonElem", "Back Button", true},
        {K::BigTitle, "BigTitleElem", "Big Title", true},
        {K::Brackets, "BracketsElem", "Brackets", false},
        {K::BreadCrumbs, "BreadCrumbsElem", "Cookie Crumbs", true},
        {K::Button, "ButtonElem", "Button", true},
        {K::Calendar, "CalendarElem", "Calendar", false},
        {K::Chart, "ChartElem", "Chart", false},
        {K::CheckBox, "CheckBoxElem", "Check Box", true},
        {K::Container, "ContainerElem", "Container", true},
        {K::CoverFlow, "CoverFlowElem", "Cover Flow", false},
        {K::DataGrid, "DataGridElem", "Data Grid", true},
        {K::Dropdown, "DropdownElem", "Select", true},
        {K::GeoShapes, "GeoShapesElem", "Shape", false},
        {K::Icon, "IconElem", "Icon", false},
        {K::Image, "ImageElem", "Image", false},
        {K::Input, "InputElem", "Input Box", true},
        {K::Line, "LineElem", "Line", true},
        {K::LinkBar, "LinkBarElem", "Link Bar", true},
        {K::Link, "LinkElem", "A Link", true},
        {K::LoremIpsum, "LoremIpsumElem", "Lorem Ipsum", true},
        {K::Map, "MapElem", "Map", false},
        {K::NavBar, "NavBarElem", "Navigation Bar", true},
        {K::OnOffSwitch, "OnOffSwitchElem", "On / Off Switch", true},
        {K::OrderedList, "OrderedListElem", "Ordered List", true},
        {K::PageLinkArea, "PageLinkAreaElem", "Page Link", false},
        {K::Paragraph, "ParagraphElem", "Paragraph", true},
        {K::Picker, "PickerElem", "Picker", true},
        {K::RadioButton, "RadioButtonElem", "Radio Button", true},
        {K::RedX, "RedXElem", "Red X", false},
        {K::ScratchOut, "ScratchOutElem", "Scratch Out", false},
        {K::ScrollBar, "ScrollBarElem", "Scroll Bar", true},
        {K::SegmentedControl, "SegmentedControlElem", "Segmented Control", true},
        {K::Slider, "SliderElem", "Slider", true},
        {K::SmallTitle, "SmallTitleElem", "Small Title", true},
        {K::SplitViewController, "SplitViewControllerElem", "Split View Controller", true},
        {K::StickyNote, "StickyNoteElem", "Sticky Note", false},
        {K::TabBar, "TabBarElem", "Tab Bar", true},
        {K::TabPanel, "TabPanelElem", "Tab Panel", true},
        {K::TableView, "TableViewElem", "List View", true},
        {K::TextArea, "TextAreaElem", "Text Area", true},
        {K::ToolBar, "ToolBarElem", "Tool Bar", false},
        {K::VideoPlayer, "VideoPlayerElem", "Video Player", true},
        {K::WebBrowser, "WebBrowserElem", "Web Browser", true},
        {K::iPadFrame, "iPadFrameElem", "iPad", false},
        {K::iPadKeyboard, "iPadKeyboardElem", "iPad Keyboard", false},
        {K::iPadPopover, "iPadPopoverElem", "Pop Over", true},
        {K::iPadTabBar, "iPadTabBarElem", "Tab Bar", true},
        {K::iPhoneFrame, "iPhoneFrameElem", "iPhone", false},
        {K::iPhoneKeyboard, "iPhoneKeyboardElem", "iPhone Keyboard", false},
    };
    return table;
}

// Button is the enum's seventh name, value 6, so it gets row 6, "ButtonElem". A value past the
// last row makes at() throw std::out_of_range.
const ElementKindInfo& kindInfo(ElementKind kind) {
    return elementKinds().at(static_cast<std::size_t>(kind));
}

std::optional<ElementKind> kindNamed(std::string_view storedName) {
    static const auto byName = [] {
        std::unordered_map<std::string, ElementKind> map;
        for (const auto& info : elementKinds()) map.emplace(info.storedName, info.kind);
        return map;
    }();
    // The map's keys are std::string, so the view is copied for the search. The match is exact,
    // case included; an empty or unknown name gives no kind.
    auto it = byName.find(std::string(storedName));
    if (it == byName.end()) return std::nullopt;
    return it->second;
}

std::optional<ElementKind> kindOf(const Element& element) { return kindNamed(element.className()); }

}  // namespace wm
