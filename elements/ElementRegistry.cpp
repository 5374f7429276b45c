/*
 * Keeps the table that joins each element class's stored name, display name, palette picture and
 * button height to the functions that read and make it. The table is built on first use, and the
 * name index and the archive's class list are filled from it, once each. Control runs both ways:
 * an element asks for its row by its kind, while a name from a file or an element leads through
 * the index to a kind and from there to the row. All of this rests on the rows standing in the
 * enum's order and on no element being made while the table is still being built.
 */
#include "elements/ElementRegistry.h"

#include <unordered_map>

#include "elements/basic/ArrowElem.h"
#include "elements/basic/BigTitleElem.h"
#include "elements/basic/BracketsElem.h"
#include "elements/basic/BreadCrumbsElem.h"
#include "elements/basic/ButtonElem.h"
#include "elements/basic/CalendarElem.h"
#include "elements/basic/ChartElem.h"
#include "elements/basic/CheckBoxElem.h"
#include "elements/basic/ContainerElem.h"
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
#include "elements/basic/NavBarElem.h"
#include "elements/basic/OrderedListElem.h"
#include "elements/basic/PageLinkAreaElem.h"
#include "elements/basic/ParagraphElem.h"
#include "elements/basic/RadioButtonElem.h"
#include "elements/basic/RedXElem.h"
#include "elements/basic/ScratchOutElem.h"
#include "elements/basic/ScrollBarElem.h"
#include "elements/basic/SmallTitleElem.h"
#include "elements/basic/StickyNoteElem.h"
#include "elements/basic/TabPanelElem.h"
#include "elements/basic/TextAreaElem.h"
#include "elements/basic/VideoPlayerElem.h"
#include "elements/basic/WebBrowserElem.h"
#include "elements/ios/AlertBoxElem.h"
#include "elements/ios/BackButtonElem.h"
#include "elements/ios/CoverFlowElem.h"
#include "elements/ios/MapElem.h"
#include "elements/ios/OnOffSwitchElem.h"
#include "elements/ios/PickerElem.h"
#include "elements/ios/SegmentedControlElem.h"
#include "elements/ios/SliderElem.h"
#include "elements/ios/SplitViewControllerElem.h"
#include "elements/ios/TabBarElem.h"
#include "elements/ios/TableViewElem.h"
#include "elements/ios/ToolBarElem.h"
#include "elements/ios/iPadFrameElem.h"
#include "elements/ios/iPadKeyboardElem.h"
#include "elements/ios/iPadPopoverElem.h"
#include "elements/ios/iPadTabBarElem.h"
#include "elements/ios/iPhoneFrameElem.h"
#include "elements/ios/iPhoneKeyboardElem.h"

namespace wm {

namespace {

constexpr bool kColours = true;  // the popover offers the colour areas
constexpr bool kNoPanel = false;

// Fills the part of a row that is plain data. read keeps its default and make stays empty, so a
// row that comes straight from here can be named and shown but has no init to call; built adds
// both functions.
ElementRow unbuilt(ElementKind kind, std::string stored, std::string display, std::string picture,
                   float buttonHeight, bool colorPanel) {
    ElementRow row;
    row.storedName = std::move(stored);
    row.displayName = std::move(display);
    row.kind = kind;
    row.picture = std::move(picture);
    row.buttonHeight = buttonHeight;
    row.hasColorPanel = colorPanel;
    return row;
}

// The kind is the class's own.
template <class T>
ElementRow built(std::string stored, std::string display, std::string picture, float buttonHeight,
                 bool colorPanel) {
    // T::kind is the constant the class passed to ElementClassOf, so a row can't be labelled with
    // a kind other than its class's. It doesn't check the row's place in the table, which has to
    // be kept right by hand.
    ElementRow row =
        unbuilt(T::kind, std::move(stored), std::move(display), std::move(picture), buttonHeight, colorPanel);
    // Only the function is stored here; nothing is decoded until the row is used.
    row.read = decodeElement<T>;
    // The lambda puts off making the element, and must. T's constructor takes its name and picture
    // from elementRow(T::kind), which needs the finished table; making a T here would enter
    // elementRows() again while its static is being initialised, which is undefined behaviour.
    // Each call gives a new element, held by a shared_ptr.
    row.make = [] { return std::make_shared<T>(); };
    return row;
}

}  // namespace

// Rows must stand in the enum's order, as elementRow finds them by position alone. Calendar has
// the value 7; with an extra row at the front, position 7 would hold "ButtonElem", and a
// CalendarElem would then give that as its class name, take the button's display name and picture,
// and be stored as a button. A new class therefore needs its enumerator and its row at the same
// place. Stored names must differ from one another, while display names and pictures may repeat:
// two rows are "Tab Bar", and AlertBoxElem and StickyNoteElem share a picture. The table lives
// until the program ends, so references to its rows can be kept.
const std::vector<ElementRow>& elementRows() {
    // clang-format off
    static const std::vector<ElementRow> table = {
        built<AlertBoxElem>(            "AlertBoxElem",            "Alert Box",             "pal_obj_stickynote.png",      50,  kNoPanel),
        built<ArrowElem>(               "ArrowElem",               "Arrow",                 "pal_obj_arrow.png",           30,  kNoPanel),
        built<BackButtonElem>(          "BackButtonElem",          "Back Button",           "pal_obj_backbtn.png",         30,  kColours),
        built<BigTitleElem>(            "BigTitleElem",            "Big Title",             "pal_obj_bigtitle.png",        30,  kColours),
        built<BracketsElem>(            "BracketsElem",            "Brackets",              "pal_obj_brackets.png",        50,  kNoPanel),
        built<BreadCrumbsElem>(         "BreadCrumbsElem",         "Cookie Crumbs",         "pal_object_cookiecrumbs.png", 30,  kColours),
        built<ButtonElem>(              "ButtonElem",              "Button",                "pal_obj_button.png",          31,  kColours),
        built<CalendarElem>(            "CalendarElem",            "Calendar",              "pal_obj_calendar.png",        80,  kNoPanel),
        built<ChartElem>(               "ChartElem",               "Chart",                 "pal_obj_chart.png",           50,  kNoPanel),
        built<CheckBoxElem>(            "CheckBoxElem",            "Check Box",             "pal_obj_checkbox.png",        30,  kColours),
        built<ContainerElem>(           "ContainerElem",           "Container",             "pal_obj_container.png",       50,  kColours),
        built<CoverFlowElem>(           "CoverFlowElem",           "Cover Flow",            "pal_obj_coverflow.png",       50,  kNoPanel),
        built<DataGridElem>(            "DataGridElem",            "Data Grid",             "pal_obj_data_grid.png",       80,  kColours),
        built<DropdownElem>(            "DropdownElem",            "Select",                "pal_obj_select.png",          30,  kColours),
        built<GeoShapesElem>(           "GeoShapesElem",           "Shape",                 "pal_obj_shape.png",           50,  kNoPanel),
        built<IconElem>(                "IconElem",                "Icon",                  "obj_icon.png",                40,  kNoPanel),
        built<ImageElem>(               "ImageElem",               "Image",                 "pal_obj_image.png",           77,  kNoPanel),
        built<InputElem>(               "InputElem",               "Input Box",             "pal_obj_inputbox.png",        30,  kColours),
        built<LineElem>(                "LineElem",                "Line",                  "pal_obj_line.png",            30,  kColours),
        built<LinkBarElem>(             "LinkBarElem",             "Link Bar",              "pal_object_linkbar.png",      30,  kColours),
        built<LinkElem>(                "LinkElem",                "A Link",                "pal_object_link.png",         30,  kColours),
        built<LoremIpsumElem>(          "LoremIpsumElem",          "Lorem Ipsum",           "pal_object_loremipsum.png",   30,  kColours),
        built<MapElem>(                 "MapElem",                 "Map",                   "pal_obj_map.png",             77,  kNoPanel),
        built<NavBarElem>(              "NavBarElem",              "Navigation Bar",        "pal_obj_navbar.png",          30,  kColours),
        built<OnOffSwitchElem>(         "OnOffSwitchElem",         "On / Off Switch",       "pal_obj_onoff.png",           30,  kColours),
        built<OrderedListElem>(         "OrderedListElem",         "Ordered List",          "pal_obj_ordered_list.png",    50,  kColours),
        built<PageLinkAreaElem>(        "PageLinkAreaElem",        "Page Link",             "pal_obj_page_link.png",       50,  kNoPanel),
        built<ParagraphElem>(           "ParagraphElem",           "Paragraph",             "pal_obj_paragraph.png",       30,  kColours),
        built<PickerElem>(              "PickerElem",              "Picker",                "pal_obj_picker.png",          50,  kColours),
        built<RadioButtonElem>(         "RadioButtonElem",         "Radio Button",          "pal_obj_radio.png",           30,  kColours),
        built<RedXElem>(                "RedXElem",                "Red X",                 "pal_obj_redx.png",            30,  kNoPanel),
        built<ScratchOutElem>(          "ScratchOutElem",          "Scratch Out",           "pal_obj_scratch.png",         50,  kNoPanel),
        built<ScrollBarElem>(           "ScrollBarElem",           "Scroll Bar",            "pal_obj_scrollbar.png",       45,  kColours),
        built<SegmentedControlElem>(    "SegmentedControlElem",    "Segmented Control",     "pal_obj_segmented.png",       30,  kColours),
        built<SliderElem>(              "SliderElem",              "Slider",                "pal_obj_slider.png",          30,  kColours),
        built<SmallTitleElem>(          "SmallTitleElem",          "Small Title",           "pal_obj_smalltitle.png",      30,  kColours),
        built<SplitViewControllerElem>( "SplitViewControllerElem", "Split View Controller", "pal_obj_splitview.png",       70,  kColours),
        built<StickyNoteElem>(          "StickyNoteElem",          "Sticky Note",           "pal_obj_stickynote.png",      50,  kNoPanel),
        built<TabBarElem>(              "TabBarElem",              "Tab Bar",               "pal_obj_iphone_tabs.png",     60,  kColours),
        built<TabPanelElem>(            "TabPanelElem",            "Tab Panel",             "pal_obj_tabpanel.png",        50,  kColours),
        built<TableViewElem>(           "TableViewElem",           "List View",             "pal_obj_listview.png",        50,  kColours),
        built<TextAreaElem>(            "TextAreaElem",            "Text Area",             "pal_obj_textarea.png",        50,  kColours),
        built<ToolBarElem>(             "ToolBarElem",             "Tool Bar",              "pal_obj_toolbar.png",         31,  kNoPanel),
        built<VideoPlayerElem>(         "VideoPlayerElem",         "Video Player",          "pal_obj_videoplayer.png",     60,  kColours),
        built<WebBrowserElem>(          "WebBrowserElem",          "Web Browser",           "pal_obj_browser.png",         53,  kColours),
        built<iPadFrameElem>(           "iPadFrameElem",           "iPad",                  "pal_obj_ipad.png",            65,  kNoPanel),
        built<iPadKeyboardElem>(        "iPadKeyboardElem",        "iPad Keyboard",         "pal_obj_ipad_kb.png",         40,  kNoPanel),
        built<iPadPopoverElem>(         "iPadPopoverElem",         "Pop Over",              "pal_obj_ipadpopover.png",     70,  kColours),
        built<iPadTabBarElem>(          "iPadTabBarElem",          "Tab Bar",               "pal_obj_ipad_tabs.png",       60,  kColours),
        built<iPhoneFrameElem>(         "iPhoneFrameElem",         "iPhone",                "pal_obj_iphone.png",          120, kNoPanel),
        built<iPhoneKeyboardElem>(      "iPhoneKeyboardElem",      "iPhone Keyboard",       "pal_obj_iphone_kb.png",       40,  kNoPanel),
    };
    // clang-format on
    return table;
}

// The enum value is the index: ElementKind::Arrow is 1 and gets the second row, "ArrowElem" with a
// height of 30. A number cast to a kind outside the table makes at() throw std::out_of_range
// instead of reading past the end.
const ElementRow& elementRow(ElementKind kind) { return elementRows().at(static_cast<std::size_t>(kind)); }

std::optional<ElementKind> kindNamed(std::string_view storedName) {
    // Filled from the rows on the first call and kept, so later calls cost one hash lookup, not a
    // walk through the table. emplace keeps the first entry for a repeated key: of two rows with
    // the same stored name, the later one's kind could not be found by name.
    static const auto byName = [] {
        std::unordered_map<std::string, ElementKind> map;
        for (const auto& row : elementRows()) map.emplace(row.storedName, row.kind);
        return map;
    }();
    // The keys are std::string, so the view is copied to search with. Case and the "Elem" ending
    // count: "ButtonElem" gives Button, while "Button" and "buttonelem" give nothing.
    auto it = byName.find(std::string(storedName));
    // An unknown name is an ordinary answer, not an error, so callers have to test the result
    // before using it as a kind; isKind's comparison is simply false then.
    if (it == byName.end()) return std::nullopt;
    return it->second;
}

// Goes by the name className() returns, not by the C++ type. For a class built on ElementClassOf
// that name comes from its own row, so the trip closes: a CalendarElem gives "CalendarElem", which
// leads back to Calendar and row 7. It builds a string and hashes it on each call, so a caller
// with several kinds to test does better to keep the result.
std::optional<ElementKind> kindOf(const Element& element) { return kindNamed(element.className()); }

// The archive's class list, declared by the model, which knows no element class.
const std::vector<ElementClass>& storedElementClasses() {
    // Copying rows into a vector of ElementClass keeps just their base part, the names and the
    // read function; kind, picture, button height, colour flag and make are left behind. The order
    // is still the table's. The copy is made once, on the first call, and the returned reference
    // stays good until the program ends.
    static const std::vector<ElementClass> classes(elementRows().begin(), elementRows().end());
    return classes;
}

}  // namespace wm
