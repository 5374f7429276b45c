/*
 * Maps element kinds to BMML: a table row gives the control type and the rules that write the
 * property lines. Small factories such as text(), flag() and byIndex() return closures that read
 * the element only when they run, so a single table built on first use serves every export.
 * bmmlConverterFor finds a row through an index of pointers into that table. A rule that has
 * nothing to say returns an empty string, which adds no line to the output.
 */
#include "export/BmmlConverters.h"

#include <array>
#include <cstddef>

#include "elements/CommaListPieces.h"
#include "export/BmmlFormat.h"
#include "model/Element.h"
#include "platform/base/StringUtil.h"

namespace wm {

namespace {

using ControlType = std::function<std::string_view(const Element&)>;

// Escapes neither name nor value, so a rule that passes the element's own text has to escape it
// first. The four tabs set the line one level below the properties block that the exporter opens,
// and the closing line feed lets results be joined as they are.
std::string property(std::string_view name, std::string_view value) {
    std::string line = "\t\t\t\t<";
    line.append(name).append(">").append(value).append("</").append(name).append(">\n");
    return line;
}

// The closure keeps only a view of the name. Here and in the other factories that take a
// string_view, pass a literal: a temporary string would be gone by the time the rule runs.
ControlType type(std::string_view name) {
    return [name](const Element&) { return name; };
}

// Lines, sliders and scroll bars keep their orientation in isRotated.
ControlType rotatedType(std::string_view vertical, std::string_view horizontal) {
    // The vertical name comes first: a line with isRotated set becomes a VRule, otherwise an
    // HRule.
    return [vertical, horizontal](const Element& e) { return e.isRotated ? vertical : horizontal; };
}

// Index 0 and numbers outside 1 to 3 fall to the default, so a chart always gets a type. byIndex
// differs: it leaves its line out for a stray index.
ControlType chartType() {
    return [](const Element& e) -> std::string_view {
        switch (e.activeTabIndex) {
            case 1:
                return "ColumnChart";
            case 2:
                return "LineChart";
            case 3:
                return "PieChart";
            default:
                return "BarChart";
        }
    };
}

// For values that do not depend on the element, such as the border style of an ordered list; an
// empty value still writes its line.
BmmlLineRule fixed(std::string_view name, std::string_view value) {
    return [name, value](const BmmlSource&) { return property(name, value); };
}

// Two layers of escaping: the percent form for the readers' own decoding of the text, then XML for
// the document around it.
BmmlLineRule text() {
    return [](const BmmlSource& s) {
        return property("text", xmlEscapedText(bmmlPercentEscaped(s.element.text)));
    };
}

// Readers of the format decode "%0A" as a line break; the text's own "%" signs are escaped
// first, so that only the breaks written here read as breaks.
BmmlLineRule textBrokenAt(char separator) {
    // With a comma as separator "A,B" becomes "A%0AB", and a blank after the comma stays at the
    // start of the next line. The data grid passes a line feed instead, so its rows are broken and
    // its commas are kept.
    return [separator](const BmmlSource& s) {
        const std::string broken =
            ui::replaceAll(bmmlPercentEscaped(s.element.text), std::string(1, separator), "%0A");
        return property("text", xmlEscapedText(broken));
    };
}

// The browser's window title, then its address on the next line.
BmmlLineRule browserText() {
    // The break here is a real line feed, not the "%0A" of textBrokenAt. The first line is a
    // literal without special characters, so only the address is escaped.
    return [](const BmmlSource& s) {
        return property("text", "A Web Page\n" + xmlEscapedText(bmmlPercentEscaped(s.element.text)));
    };
}

BmmlLineRule fontSize() {
    return [](const BmmlSource& s) { return property("size", bmmlNumber(s.element.fontSize)); };
}

BmmlLineRule selectedIndex() {
    return [](const BmmlSource& s) {
        // Where the bar draws it: a stored index past the items is drawn on the last.
        const auto items = commaListItems(s.element.text).size();
        // With three items, a stored index of 5 is written as 2.
        return property("selectedIndex", std::to_string(shownItemIndex(s.element.activeTabIndex, items)));
    };
}

BmmlLineRule alignLeft() { return fixed("align", "left"); }
BmmlLineRule alignCenter() { return fixed("align", "center"); }

// Area 0 always has a colour; areas 1 and 2 only when an index is chosen.
BmmlLineRule color(std::string_view name, int area) {
    return [name, area](const BmmlSource& s) {
        // The rule tests the colour on each run, so one row serves elements with and without a
        // chosen colour; without one the line is left out, not written empty.
        const auto c = s.element.getColorFor(area);
        return c ? property(name, bmmlNumber(bmmlColorNumber(*c))) : std::string();
    };
}
// These three write the same property name, so a row should hold only one of them. Container needs
// two colours and writes its border under a name of its own through color("borderColor", 2).
BmmlLineRule textColor() { return color("color", 0); }
BmmlLineRule backgroundColor() { return color("color", 1); }
BmmlLineRule borderColor() { return color("color", 2); }

// The area tested need not be the one the inner rule writes. Input gets its alignment line only
// when a background is chosen, and Container its square border style only when a border colour is.
BmmlLineRule whenColor(int area, BmmlLineRule rule) {
    return [area, rule = std::move(rule)](const BmmlSource& s) {
        return s.element.getColorFor(area) ? rule(s) : std::string();
    };
}

// The member pointer lets one factory read different bools of the element, such as isOn or
// isRotated. Both states write a line; the word for true comes first.
BmmlLineRule flag(std::string_view name, bool Element::*field, std::string_view on, std::string_view off) {
    return
        [name, field, on, off](const BmmlSource& s) { return property(name, s.element.*field ? on : off); };
}

// For the phone frame and the keyboards, whose turned form is landscape. The iPad frame starts in
// landscape, so this mapping would be the wrong way round for it, and its row does not use it.
BmmlLineRule orientation() { return flag("orientation", &Element::isRotated, "landscape", "portrait"); }

// The value at activeTabIndex; no line for an index past the list or an empty value.
BmmlLineRule byIndex(std::string_view name, std::vector<std::string_view> values) {
    // The values are moved into the closure, which owns the list. An empty entry keeps its index
    // but writes nothing: an arrow with index 0 gets no direction line, while 1 writes "bottom"
    // and 2 writes "top".
    return [name, values = std::move(values)](const BmmlSource& s) {
        const auto index = s.element.activeTabIndex;
        if (index < 0 || static_cast<std::size_t>(index) >= values.size()) return std::string();
        const std::string_view value = values[static_cast<std::size_t>(index)];
        return value.empty() ? std::string() : property(name, value);
    };
}

// Only a damaged file holds an index outside the table; it gets no icon, like an empty entry.
BmmlLineRule icon() {
    return [](const BmmlSource& s) {
        const auto index = s.element.activeTabIndex;
        if (index < 0 || static_cast<std::size_t>(index) >= s.iconNames.size()) return std::string();
        const std::string& name = s.iconNames[static_cast<std::size_t>(index)];
        if (name.empty()) return std::string();
        const int pixels = s.element.thickness == 3 ? 24 : 48;  // size code 3 is the small icon
        // Name and size share one value: picture 1 gives "DownloadIcon|24" at thickness 3 and
        // "DownloadIcon|48" at another thickness.
        return property("icon", name + "|" + std::to_string(pixels));
    };
}

std::vector<BmmlConverter> makeConverters() {
    using K = ElementKind;
    using Lines = std::vector<BmmlLineRule>;
    // The order of the rules in a list is the order of the lines in the output. Rows that need the
    // same lines share one of these lists, so a change here reaches each of those rows.
    const Lines textSizeLeft = {text(), fontSize(), alignLeft()};
    const Lines menu = {text(), fontSize(), selectedIndex(), alignLeft()};
    const Lines titled = {text(), fontSize(), textColor(), alignLeft()};
    // The same rules as titled, but with the alignment written before the colour.
    const Lines paragraph = {text(), fontSize(), alignLeft(), textColor()};
    // For controls with two states: it reads isOn and takes the word for on first. Check boxes and
    // radio buttons write "selected" or "up", the switch "on" or "off".
    const auto state = [](std::string_view name, std::string_view on, std::string_view off) {
        return Lines{text(), fontSize(), flag(name, &Element::isOn, on, off), alignLeft()};
    };
    // The order of the rows does not matter to the look-up, but each kind may appear only once,
    // since a second row would replace the first in the index. A kind without a row exports
    // nothing. Several kinds may share a control type: the navigation bar and both tab bars all
    // become a MenuBar.
    return {
        {K::Dropdown, "convertDropdownToBMML", type("ComboBox"), textSizeLeft},
        {K::BreadCrumbs, "convertBreadCrumbsToBMML", type("BreadCrumbs"), textSizeLeft},
        {K::LinkBar, "convertLinkBarToBMML", type("LinkBar"), textSizeLeft},
        {K::Link, "convertLinkToBMML", type("Link"), textSizeLeft},
        {K::StickyNote, "convertStickyNoteToBMML", type("StickyNote"), textSizeLeft},
        {K::NavBar, "convertNavBarToBMML", type("MenuBar"), menu},
        {K::TabBar, "convertTabBarToBMML", type("MenuBar"), menu},
        {K::iPadTabBar, "convertiPadTabBarToBMML", type("MenuBar"), menu},
        {K::SegmentedControl, "convertSegmentToBMML", type("ButtonBar"), menu},
        {K::TabPanel, "convertTabPanelToBMML", type("TabBar"), {text(), selectedIndex(), backgroundColor()}},
        {K::TextArea,
         "convertTextAreaToBMML",
         type("TextArea"),
         {text(), fontSize(), alignLeft(), backgroundColor()}},
        {K::Paragraph, "convertParagraphToBMML", type("Paragraph"), paragraph},
        {K::LoremIpsum,
         "convertLoremIpsumToBMML",
         type("Paragraph"),
         {fixed("text", "lorem"), fontSize(), alignLeft(), textColor()}},
        {K::BigTitle, "convertBigTitleToBMML", type("Title"), titled},
        {K::SmallTitle, "convertSmallTitleToBMML", type("Title"), titled},
        {K::Button,
         "convertButtonToBMML",
         type("Button"),
         {text(), fontSize(), alignCenter(), backgroundColor()}},
        {K::Input,
         "convertInputToBMML",
         type("TextInput"),
         {text(), fontSize(), backgroundColor(), whenColor(1, alignLeft())}},
        {K::ToolBar,
         "convertToolBarToBMML",
         type("TextInput"),
         {text(), fontSize(), alignCenter(), fixed("color", "8554646")}},
        {K::SplitViewController,
         "convertSplitViewToBMML",
         type("TitleWindow"),
         {text(), fontSize(), alignCenter()}},
        {K::iPadPopover, "convertiPadPopoverToBMML", type("TitleWindow"), {text(), alignCenter()}},
        {K::Picker, "convertPickerToBMML", type("iPhonePicker"), {text(), fontSize()}},
        {K::WebBrowser, "convertWebBrowserToBMML", type("BrowserWindow"), {browserText()}},
        {K::TableView,
         "convertTableViewToBMML",
         type("iPhoneMenu"),
         {textBrokenAt(','), fontSize(), alignLeft()}},
        {K::OrderedList,
         "convertOrderedListToBMML",
         type("List"),
         {textBrokenAt(','), fontSize(), fixed("borderStyle", "none"), alignLeft()}},
        {K::DataGrid,
         "convertDataGridToBMML",
         type("DataGrid"),
         {textBrokenAt('\n'), fontSize(), alignCenter()}},
        {K::RadioButton, "convertRadioButtonToBMML", type("RadioButton"), state("state", "selected", "up")},
        {K::CheckBox, "convertCheckBoxToBMML", type("CheckBox"), state("state", "selected", "up")},
        {K::OnOffSwitch, "convertOnOffSwitchToBMML", type("Switch"), state("onOffState", "on", "off")},
        {K::BackButton,
         "convertBackButtonToBMML",
         type("PointyButton"),
         {text(), fontSize(), flag("direction", &Element::isOn, "right", "left")}},
        {K::Brackets,
         "convertBracketsToBMML",
         type("VCurly"),
         {flag("direction", &Element::isRotated, "right", "left"), fixed("text", "")}},
        {K::Container,
         "convertContainerToBMML",
         type("Canvas"),
         {fixed("backgroundAlpha", "1"), color("borderColor", 2),
          whenColor(2, fixed("borderStyle", "square")), backgroundColor()}},
        {K::Icon, "convertIconToBMML", type("Icon"), {icon()}},
        {K::Line, "convertLineToBMML", rotatedType("VRule", "HRule"), {borderColor()}},
        {K::Arrow,
         "convertArrowToBMML",
         type("Arrow"),
         {fixed("curvature", "0"), flag("leftArrow", &Element::isOn, "true", "false"),
          flag("rightArrow", &Element::isRotated, "true", "false"),
          byIndex("direction", {"", "bottom", "top"})}},
        {K::GeoShapes,
         "convertGeoShapesToBMML",
         type("RoundButton"),
         {byIndex("shape", {"circle", "rectangle", "parallelogram", "diamond", "star"})}},
        {K::iPhoneFrame, "convertiPhoneToBMML", type("iPhone"), {orientation()}},
        {K::iPhoneKeyboard, "convertiPhoneKeyboardToBMML", type("iPhoneKeyboard"), {orientation()}},
        {K::iPadKeyboard, "convertiPadKeyboardToBMML", type("iPhoneKeyboard"), {orientation()}},
        {K::iPadFrame, "convertiPadToBMML", type("Canvas"), {}},
        {K::VideoPlayer, "convertVideoPlayerToBMML", type("VideoPlayer"), {}},
        {K::ScratchOut, "convertScratchOutToBMML", type("ScratchOut"), {}},
        {K::RedX, "convertRedXToBMML", type("RedX"), {}},
        {K::CoverFlow, "convertCoverFlowElemToBMML", type("CoverFlow"), {}},
        {K::Calendar, "convertCalendarElemToBMML", type("Calendar"), {}},
        {K::Slider, "convertSliderToBMML", rotatedType("VSlider", "HSlider"), {}},
        {K::ScrollBar, "convertScrollBarToBMML", rotatedType("VerticalScrollBar", "HorizontalScrollBar"), {}},
        {K::Chart, "convertChartElemToBMML", chartType(), {}},
        {K::Image, "convertImageToBMML", type("Image"), {}, false},  // the picture is not exported
        {K::Map, "convertMapToBMML", type("Map"), {}, false},
    };
}

}  // namespace

// Built on the first call and constant from then on. The pointers that bmmlConverterFor hands out
// lead into this vector, so it must not grow or be rebuilt later.
const std::vector<BmmlConverter>& bmmlConverters() {
    static const std::vector<BmmlConverter> table = makeConverters();
    return table;
}

const BmmlConverter* bmmlConverterFor(ElementKind kind) {
    // Also built once, with one slot per element row. Slots start as null and stay so for kinds
    // without a converter, which the exporter turns into an empty string.
    static const auto byKind = [] {
        std::vector<const BmmlConverter*> index(elementRows().size(), nullptr);
        // The kind is used as a position without a check, so the number of every kind in the table
        // must be below the count of element rows.
        for (const auto& c : bmmlConverters()) index[static_cast<std::size_t>(c.kind)] = &c;
        return index;
    }();
    const auto i = static_cast<std::size_t>(kind);
    // A kind beyond the index gets null, the same answer as a kind without a converter.
    return i < byKind.size() ? byKind[i] : nullptr;
}

// The position is the key, so an empty string holds the place of a picture that has no icon to
// export: 1 is DownloadIcon, 2 and 3 are blank, 4 is JumpBackIcon. Taking a blank out would shift
// all later pictures to the wrong icon; fill it in place or add at the end.
const std::vector<std::string>& bmmlIconNames() {
    // The order is the icon element's picture order; stored projects keep only the index.
    static const std::vector<std::string> names = {
        "",
        "DownloadIcon",
        "",
        "",
        "JumpBackIcon",
        "",
        "RedoIcon",
        "ReloadIcon",
        "UndoIcon",
        "DownArrowIcon",
        "DownLeftArrowIcon",
        "DownRightArrowIcon",
        "LeftArrowIcon",
        "RightArrowIcon",
        "UpArrowIcon",
        "UpLeftArrowIcon",
        "UpRightArrowIcon",
        "HelpIcon",
        "InfoIcon",
        "",
        "DollarIcon",
        "EuroIcon",
        "MinusIcon",
        "PlusIcon",
        "PoundIcon",
        "CopyrightIcon",
        "RegisteredIcon",
        "TrademarkIcon",
        "",
        "DotIcon",
        "",
        "",
        "Info2Icon",
        "CircledPlusIcon",
        "CircledXIcon",
        "StopIcon",
        "EmoticonIcon",
        "SadFaceIcon",
        "LockIcon",
        "LockOpenIcon",
        "",
        "",
        "",
        "",
        "ForwardIcon",
        "RewindIcon",
        "PauseIcon",
        "CameraIcon",
        "",
        "MicIcon",
        "MusicIcon",
        "VideoCameraIcon",
        "",
        "VolumeIcon",
        "ThreeGIcon",
        "BatteryIcon",
        "ContactIcon",
        "ContactsIcon",
        "SearchIcon",
        "",
        "TelephoneIcon",
        "CellBarsIcon",
        "WirelessIcon",
        "TapeIcon",
        "HeartIcon",
        "StarIcon",
        "SquaredPlusIcon",
        "SquaredMinusIcon",
        "AlarmClockIcon",
        "ClockIcon",
        "AddPageIcon",
        "CopyIcon",
        "WriteIcon",
        "FileIcon",
        "",
        "PagesIcon",
        "PasteIcon",
        "PaperClipIcon",
        "CutIcon",
        "EmailIcon",
        "FolderClosedIcon",
        "FolderIcon",
        "EyeIcon",
        "ImageIcon",
        "LinkIcon",
        "PrintIcon",
        "BookIcon",
        "SaveIcon",
        "GearIcon",
        "TrashIcon",
        "DownFillTriangleIcon",
        "LeftFillTriangleIcon",
        "RightFillTriangleIcon",
        "UpFillTriangleIcon",
        "DownTriangleIcon",
        "LeftTriangleIcon",
        "RightTriangleIcon",
        "UpTriangleIcon",
        "LightBulbIcon",
        "",
        "CalendarIcon",
        "CheckMarkIcon",
        "CursorIcon",
        "FlagIcon",
        "GeoLocationIcon",
        "",
        "",
        "HomeIcon",
        "SpinningIcon",
        "ScreenIcon",
        "PencilIcon",
        "PushPinIcon",
        "",
        "RSSIcon",
        "CartIcon",
        "BaloonIcon",
        "ThumbnailsIcon",
        "",
        "FacebookIcon",
        "TwitterIcon",
    };
    return names;
}

}  // namespace wm
