/*
 * Pins what each element class writes to BMML, with one table row per class and variant.
 * elementFor() turns a row into an element, expectedControl() builds the full text the row should
 * give, and the first test compares the two character by character. The other tests hold the table
 * against bmmlConverters(), so a class cannot be converted without a case, and check the classes
 * that have no converter and the list of icon names.
 */
#include <gtest/gtest.h>

#include <set>

#include "export/BMMLExportManager.h"
#include "export/BmmlConverters.h"
#include "tests/export/BmmlTestSupport.h"

namespace wm::testing {
namespace {

// The stored fields a converter may read; a case names only those it changes.
struct Fields {
    // The cases set fields with designated initializers, which C++ accepts only in declaration
    // order, so moving a field here can stop the table from compiling.
    std::string text = "Hi";
    float fontSize = 16;
    // Picks the state word of check boxes, radio buttons and switches, the direction of a back
    // button and the left head of an arrow.
    bool isOn = true;
    // Turns HRule, HSlider and HorizontalScrollBar into their vertical types and portrait into
    // landscape. For an arrow it sets the right head, while iPadFrameElem writes the same Canvas
    // either way.
    bool isRotated = false;
    // The meaning depends on the class: selected item, icon number, arrow direction, shape or
    // chart kind. Out of range, charts fall back to BarChart, TabBarElem goes to its last item,
    // and icons and shapes write no line.
    std::int32_t index = 0;  // activeTabIndex
    // Icons read their size from this: 3 writes "|24", while 2 and 0 both write "|48".
    float thickness = 3;
    // Index 0 means that no colour is chosen. Paragraphs and titles then still write color 0, and
    // InputElem writes no color line even for index 13 here.
    std::int32_t textColor = 0;
    // For several classes a chosen background adds a color line, and InputElem gains an align line
    // with it. ToolBarElem writes its fixed number whatever is set, and iPadTabBarElem and
    // VideoPlayerElem write none.
    std::int32_t bgColor = 0;
    // A line writes it as color; a container writes it as borderColor together with a square
    // borderStyle.
    std::int32_t borderColor = 0;
};

struct Case {
    // The stored name selects the converter, and a class may have several rows, one for each
    // variant.
    std::string className;
    Fields fields;
    // Only the part after "com.balsamiq.mockups::". Several classes can share one type, as
    // NavBarElem and TabBarElem share MenuBar.
    std::string type;
    // The order counts, because the whole control is compared as one string: titles write color
    // before align, buttons after it.
    std::vector<std::string> lines;  // each without its four tabs and line feed
    // False for a control with no controlProperties element at all, as for images and maps. True
    // with no lines still expects the opening and closing tags with nothing between them.
    bool pair = true;
};

// Colour numbers of the table: index 1 white, 3 0x707070, 13 pure red, 38 pure blue.
const std::vector<Case>& cases() {
    // Built on the first call and then shared by the two tests that walk it. Texts stand here as
    // they appear in the document, after escaping: "&" is "&amp;" and a list break is "%0A". The
    // trailing commas of "One,Two,Three,,," each give a break, so empty items at the end are kept.
    static const std::vector<Case> table = {
        {"DropdownElem", {}, "ComboBox", {"<text>Hi</text>", "<size>16</size>", "<align>left</align>"}},
        {"BreadCrumbsElem",
         {.text = "Home,Products,Wiremark"},
         "BreadCrumbs",
         {"<text>Home,Products,Wiremark</text>", "<size>16</size>", "<align>left</align>"}},
        {"LinkBarElem",
         {.text = "Home,Blog,About", .fontSize = 22},
         "LinkBar",
         {"<text>Home,Blog,About</text>", "<size>22</size>", "<align>left</align>"}},
        {"LinkElem", {}, "Link", {"<text>Hi</text>", "<size>16</size>", "<align>left</align>"}},
        {"StickyNoteElem", {}, "StickyNote", {"<text>Hi</text>", "<size>16</size>", "<align>left</align>"}},
        {"NavBarElem",
         {.text = "Home,Blog,About", .index = 2},
         "MenuBar",
         {"<text>Home,Blog,About</text>", "<size>16</size>", "<selectedIndex>2</selectedIndex>",
          "<align>left</align>"}},
        {"TabBarElem",
         {.text = "Hi,There", .index = 1},
         "MenuBar",
         {"<text>Hi,There</text>", "<size>16</size>", "<selectedIndex>1</selectedIndex>",
          "<align>left</align>"}},
        // An index past the items is written where the bar draws it: on the last.
        {"TabBarElem",
         {.text = "Hi,There", .index = 9},
         "MenuBar",
         {"<text>Hi,There</text>", "<size>16</size>", "<selectedIndex>1</selectedIndex>",
          "<align>left</align>"}},
        {"iPadTabBarElem",
         {.bgColor = 13},
         "MenuBar",
         {"<text>Hi</text>", "<size>16</size>", "<selectedIndex>0</selectedIndex>", "<align>left</align>"}},
        {"SegmentedControlElem",
         {.text = "A,B,C,D", .index = 3},
         "ButtonBar",
         {"<text>A,B,C,D</text>", "<size>16</size>", "<selectedIndex>3</selectedIndex>",
          "<align>left</align>"}},
        {"TabPanelElem",
         {.text = "Hi,There", .index = 1},
         "TabBar",
         {"<text>Hi,There</text>", "<selectedIndex>1</selectedIndex>"}},
        {"TabPanelElem",
         {.bgColor = 38},
         "TabBar",
         {"<text>Hi</text>", "<selectedIndex>0</selectedIndex>", "<color>255</color>"}},
        {"TextAreaElem", {}, "TextArea", {"<text>Hi</text>", "<size>16</size>", "<align>left</align>"}},
        {"TextAreaElem",
         {.bgColor = 1},
         "TextArea",
         {"<text>Hi</text>", "<size>16</size>", "<align>left</align>", "<color>16777215</color>"}},
        {"ParagraphElem",
         {},
         "Paragraph",
         {"<text>Hi</text>", "<size>16</size>", "<align>left</align>", "<color>0</color>"}},
        {"ParagraphElem",
         {.textColor = 13},
         "Paragraph",
         {"<text>Hi</text>", "<size>16</size>", "<align>left</align>", "<color>16711680</color>"}},
        {"LoremIpsumElem",
         {.text = "not written"},
         "Paragraph",
         {"<text>lorem</text>", "<size>16</size>", "<align>left</align>", "<color>0</color>"}},
        {"BigTitleElem",
         {.fontSize = 34},
         "Title",
         {"<text>Hi</text>", "<size>34</size>", "<color>0</color>", "<align>left</align>"}},
        {"SmallTitleElem",
         {.fontSize = 22, .textColor = 3},
         "Title",
         {"<text>Hi</text>", "<size>22</size>", "<color>7368816</color>", "<align>left</align>"}},
        {"ButtonElem", {}, "Button", {"<text>Hi</text>", "<size>16</size>", "<align>center</align>"}},
        {"ButtonElem",
         {.bgColor = 1},
         "Button",
         {"<text>Hi</text>", "<size>16</size>", "<align>center</align>", "<color>16777215</color>"}},
        {"InputElem", {.textColor = 13}, "TextInput", {"<text>Hi</text>", "<size>16</size>"}},
        {"InputElem",
         {.bgColor = 1},
         "TextInput",
         {"<text>Hi</text>", "<size>16</size>", "<color>16777215</color>", "<align>left</align>"}},
        {"ToolBarElem",
         {.textColor = 13, .bgColor = 13, .borderColor = 13},
         "TextInput",
         {"<text>Hi</text>", "<size>16</size>", "<align>center</align>", "<color>8554646</color>"}},
        {"SplitViewControllerElem",
         {},
         "TitleWindow",
         {"<text>Hi</text>", "<size>16</size>", "<align>center</align>"}},
        {"iPadPopoverElem", {}, "TitleWindow", {"<text>Hi</text>", "<align>center</align>"}},
        {"PickerElem", {.text = "a,b\nc,d"}, "iPhonePicker", {"<text>a,b\nc,d</text>", "<size>16</size>"}},
        {"WebBrowserElem",
         {.text = "http://x.example/?a=1&b=2"},
         "BrowserWindow",
         {"<text>A Web Page\nhttp://x.example/?a=1&amp;b=2</text>"}},
        {"TableViewElem",
         {.text = "One,Two"},
         "iPhoneMenu",
         {"<text>One%0ATwo</text>", "<size>16</size>", "<align>left</align>"}},
        {"OrderedListElem",
         {.text = "One,Two,Three,,,"},
         "List",
         {"<text>One%0ATwo%0AThree%0A%0A%0A</text>", "<size>16</size>", "<borderStyle>none</borderStyle>",
          "<align>left</align>"}},
        {"DataGridElem",
         {.text = "Column1,Column2,Column3\nRow2,Row2,Row2"},
         "DataGrid",
         {"<text>Column1,Column2,Column3%0ARow2,Row2,Row2</text>", "<size>16</size>",
          "<align>center</align>"}},
        {"RadioButtonElem",
         {},
         "RadioButton",
         {"<text>Hi</text>", "<size>16</size>", "<state>selected</state>", "<align>left</align>"}},
        {"CheckBoxElem",
         {.isOn = false},
         "CheckBox",
         {"<text>Hi</text>", "<size>16</size>", "<state>up</state>", "<align>left</align>"}},
        {"OnOffSwitchElem",
         {},
         "Switch",
         {"<text>Hi</text>", "<size>16</size>", "<onOffState>on</onOffState>", "<align>left</align>"}},
        {"OnOffSwitchElem",
         {.isOn = false},
         "Switch",
         {"<text>Hi</text>", "<size>16</size>", "<onOffState>off</onOffState>", "<align>left</align>"}},
        {"BackButtonElem",
         {},
         "PointyButton",
         {"<text>Hi</text>", "<size>16</size>", "<direction>right</direction>"}},
        {"BackButtonElem",
         {.isOn = false},
         "PointyButton",
         {"<text>Hi</text>", "<size>16</size>", "<direction>left</direction>"}},
        {"BracketsElem", {.isRotated = true}, "VCurly", {"<direction>right</direction>", "<text></text>"}},
        {"BracketsElem", {}, "VCurly", {"<direction>left</direction>", "<text></text>"}},
        {"ContainerElem", {}, "Canvas", {"<backgroundAlpha>1</backgroundAlpha>"}},
        {"ContainerElem",
         {.bgColor = 1, .borderColor = 38},
         "Canvas",
         {"<backgroundAlpha>1</backgroundAlpha>", "<borderColor>255</borderColor>",
          "<borderStyle>square</borderStyle>", "<color>16777215</color>"}},
        {"IconElem", {}, "Icon", {}},
        {"IconElem", {.index = 1}, "Icon", {"<icon>DownloadIcon|24</icon>"}},
        {"IconElem", {.index = 1, .thickness = 2}, "Icon", {"<icon>DownloadIcon|48</icon>"}},
        {"IconElem", {.index = 119, .thickness = 0}, "Icon", {"<icon>TwitterIcon|48</icon>"}},
        {"IconElem", {.index = 2}, "Icon", {}},
        {"IconElem", {.index = 120}, "Icon", {}},
        {"IconElem", {.index = -1}, "Icon", {}},
        {"LineElem", {.isRotated = true}, "VRule", {}},
        {"LineElem", {.borderColor = 13}, "HRule", {"<color>16711680</color>"}},
        {"ArrowElem",
         {.isRotated = true},
         "Arrow",
         {"<curvature>0</curvature>", "<leftArrow>true</leftArrow>", "<rightArrow>true</rightArrow>"}},
        {"ArrowElem",
         {.isOn = false, .index = 1},
         "Arrow",
         {"<curvature>0</curvature>", "<leftArrow>false</leftArrow>", "<rightArrow>false</rightArrow>",
          "<direction>bottom</direction>"}},
        {"ArrowElem",
         {.index = 2},
         "Arrow",
         {"<curvature>0</curvature>", "<leftArrow>true</leftArrow>", "<rightArrow>false</rightArrow>",
          "<direction>top</direction>"}},
        {"ArrowElem",
         {.index = 3},
         "Arrow",
         {"<curvature>0</curvature>", "<leftArrow>true</leftArrow>", "<rightArrow>false</rightArrow>"}},
        {"GeoShapesElem", {}, "RoundButton", {"<shape>circle</shape>"}},
        {"GeoShapesElem", {.index = 1}, "RoundButton", {"<shape>rectangle</shape>"}},
        {"GeoShapesElem", {.index = 2}, "RoundButton", {"<shape>parallelogram</shape>"}},
        {"GeoShapesElem", {.index = 3}, "RoundButton", {"<shape>diamond</shape>"}},
        {"GeoShapesElem", {.index = 4}, "RoundButton", {"<shape>star</shape>"}},
        {"GeoShapesElem", {.index = 5}, "RoundButton", {}},
        {"iPhoneFrameElem", {.isRotated = true}, "iPhone", {"<orientation>landscape</orientation>"}},
        {"iPhoneFrameElem", {}, "iPhone", {"<orientation>portrait</orientation>"}},
        {"iPhoneKeyboardElem", {}, "iPhoneKeyboard", {"<orientation>portrait</orientation>"}},
        {"iPadKeyboardElem", {.isRotated = true}, "iPhoneKeyboard", {"<orientation>landscape</orientation>"}},
        {"iPadFrameElem", {.isRotated = true}, "Canvas", {}},
        {"iPadFrameElem", {}, "Canvas", {}},
        {"VideoPlayerElem", {.bgColor = 13}, "VideoPlayer", {}},
        {"ScratchOutElem", {}, "ScratchOut", {}},
        {"RedXElem", {}, "RedX", {}},
        {"CoverFlowElem", {}, "CoverFlow", {}},
        {"CalendarElem", {}, "Calendar", {}},
        {"SliderElem", {.isRotated = true}, "VSlider", {}},
        {"SliderElem", {}, "HSlider", {}},
        {"ScrollBarElem", {.isRotated = true}, "VerticalScrollBar", {}},
        {"ScrollBarElem", {}, "HorizontalScrollBar", {}},
        {"ChartElem", {}, "BarChart", {}},
        {"ChartElem", {.index = 1}, "ColumnChart", {}},
        {"ChartElem", {.index = 2}, "LineChart", {}},
        {"ChartElem", {.index = 3}, "PieChart", {}},
        {"ChartElem", {.index = 7}, "BarChart", {}},
        {"ImageElem", {}, "Image", {}, false},
        {"MapElem", {}, "Map", {}, false},
    };
    return table;
}

std::shared_ptr<PlainElement> elementFor(const Case& c) {
    // Position and size are the same for all rows and must match the numbers written out in
    // expectedControl().
    auto e = stored(c.className, 10, 20, 30, 40);
    const Fields& f = c.fields;
    // Each field of the row is copied, defaults included, so a value that stored() sets itself
    // cannot slip in; its font size, for one, is 14 and not 16.
    e->text = f.text;
    e->fontSize = f.fontSize;
    e->isOn = f.isOn;
    e->isRotated = f.isRotated;
    e->activeTabIndex = f.index;
    e->thickness = f.thickness;
    e->textColor = f.textColor;
    e->bgColor = f.bgColor;
    e->borderColor = f.borderColor;
    return e;
}

std::string expectedControl(const Case& c) {
    // Number and zOrder are 0 because the test takes a new writer for each row, and (10, 20) comes
    // out unchanged because the offset is zero.
    std::string out = "\t\t<control controlID=\"0\" controlTypeID=\"com.balsamiq.mockups::" + c.type +
                      "\" w=\"30\" h=\"40\" measuredH=\"40\" measuredW=\"30\" x=\"10\" y=\"20\" zOrder=\"0\" "
                      "isInGroup=\"-1\" locked=\"false\" >\n";
    // The tabs and line feeds that the rows leave out are added here.
    if (c.pair) {
        out += "\t\t\t<controlProperties>\n";
        for (const auto& line : c.lines) out += "\t\t\t\t" + line + "\n";
        out += "\t\t\t</controlProperties>\n";
    }
    return out + "\t\t</control>\n";
}

TEST(BmmlConverters, EveryClassWritesItsTypeAndPropertyLines) {
    for (const Case& c : cases()) {
        // A writer kept over the loop would number the second row 1 and fail the comparison.
        BMMLExportManager writer;
        auto e = elementFor(c);
        EXPECT_EQ(writer.convertElementToBMML(*e, {0, 0}), expectedControl(c)) << c.className;
        // Each row must use up one number, including those that write no property lines.
        EXPECT_EQ(writer.currentZOrder, 1) << c.className;
    }
}

TEST(BmmlConverters, TheTableCoversTheFortyNineClassesOnce) {
    // Sets drop repeats, so 49 entries in the table and 49 in the set together mean that no class
    // occurs twice.
    std::set<std::string> converted;
    std::set<std::string> operations;
    for (const auto& c : bmmlConverters()) {
        converted.insert(elementRow(c.kind).storedName);
        // The converter names must differ too, so two classes cannot share an entry's operation by
        // mistake.
        operations.insert(std::string(c.converter));
    }
    EXPECT_EQ(bmmlConverters().size(), 49u);
    EXPECT_EQ(converted.size(), 49u);
    EXPECT_EQ(operations.size(), 49u);
    // count() gives 0 or 1 for a set, so the sum is 0 only when both classes are absent.
    EXPECT_EQ(converted.count("AlertBoxElem") + converted.count("PageLinkAreaElem"), 0u);

    std::set<std::string> tested;
    for (const Case& c : cases()) tested.insert(c.className);
    // Equality works both ways: a converter without a case fails, and so does a case for a class
    // without a converter.
    EXPECT_EQ(tested, converted);
}

TEST(BmmlConverters, ClassesWithoutAConverterYieldNothingAndTakeNoNumber) {
    BMMLExportManager writer;
    // The last two are the base name and an invented one, so a stored name that matches no
    // converter is covered as well as the two known classes.
    for (const std::string name : {"AlertBoxElem", "PageLinkAreaElem", "Element", "SomeFutureElem"}) {
        EXPECT_EQ(writer.convertElementToBMML(*stored(name), {0, 0}), "") << name;
    }
    EXPECT_EQ(writer.currentZOrder, 0);
}

TEST(BmmlConverters, IconTableHasOneNameOrNoneForEachOfTheIconPictures) {
    // Binding to a data member of a temporary keeps the temporary alive to the end of the test, so
    // the names need no copy.
    const auto& names = BMMLExportManager().bIconFilenames;
    // Fatal on a mismatch, since the fixed positions below are read without a range check. 120
    // names put the last icon at 119, as in the cases above.
    ASSERT_EQ(names.size(), 120u);
    int empty = 0;
    for (const auto& n : names) {
        if (n.empty()) {
            ++empty;
        } else {
            // More than four characters are required, so a bare "Icon" does not pass as a name.
            EXPECT_TRUE(n.size() > 4 && n.substr(n.size() - 4) == "Icon") << n;
        }
    }
    // An empty name marks a picture without a counterpart, for which IconElem writes no icon line;
    // 120-21 leaves 99 named ones.
    EXPECT_EQ(empty, 21);
    // The counts would not notice names shifted by one place, so a few positions across the list
    // are fixed, empty ones among them.
    const std::pair<int, const char*> spots[] = {
        {0, ""},          {4, "JumpBackIcon"}, {58, "SearchIcon"}, {99, ""}, {100, "CalendarIcon"},
        {113, "RSSIcon"}, {115, "BaloonIcon"}, {117, ""}};
    for (const auto& [i, name] : spots) EXPECT_EQ(names[static_cast<std::size_t>(i)], name) << i;
}

}  // namespace
}  // namespace wm::testing
