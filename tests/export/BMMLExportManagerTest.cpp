/*
 * Checks the BMML writer by building small pages, exporting them and comparing the result, either
 * as an exact string or after parseMockup() has read it back. exportToBMML() writes a whole page,
 * convertElementToBMML() one element at an offset. Both draw control numbers from the writer's
 * currentZOrder, which runs on from call to call, so a test that expects numbers from 0 uses a new
 * BMMLExportManager. Elements come mainly from stored(), which takes a stored class name; the last
 * test uses the real element classes.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>

#include "elements/basic/ButtonElem.h"
#include "elements/basic/ContainerElem.h"
#include "elements/basic/InputElem.h"
#include "elements/basic/ParagraphElem.h"
#include "export/BMMLExportManager.h"
#include "export/BmmlConverters.h"
#include "model/GroupedElement.h"
#include "model/Page.h"
#include "model/Project.h"
#include "tests/export/BmmlTestSupport.h"
#include "tests/model/ModelTestSupport.h"

namespace wm::testing {
namespace {

// A page as a file gives it: no canvas view, no thumbnail.
PagePtr barePage(ui::Size canvas = {1338, 968}) {
    auto page = std::make_shared<Page>(Page::FromArchive{});
    // The canvas size reaches the header twice, as measured size and as mockup size, rounded to
    // whole numbers both times.
    page->canvasSize = canvas;
    return page;
}

// Member positions are relative to the group with an inset of 12, so an element lies at group +
// member - 12. A member at (20, 30) in a group at (50, 40) is at (58, 58) in the space the group
// itself is placed in.
std::shared_ptr<GroupedElement> group(float x, float y, std::vector<ElementPtr> members) {
    auto g = std::make_shared<GroupedElement>();
    g->position = {x, y};
    g->elementsInGroup = std::move(members);
    return g;
}

// The numbers come in document order, so comparing the list also checks the order of the controls.
std::vector<std::string> ids(const ParsedMockup& doc) {
    std::vector<std::string> out;
    for (const auto& c : doc.controls) out.push_back(c.controlID);
    return out;
}

// The output starts with a line feed and ends without one, and a page without elements uses up no
// number.
TEST(BMMLExportManager, EmptyPageIsTheHeaderAndTheFooter) {
    BMMLExportManager writer;
    EXPECT_EQ(
        writer.exportToBMML(*barePage()),
        "\n<mockup version=\"1.0\" skin=\"sketch\" measuredW=\"1338\" measuredH=\"968\" mockupW=\"1338\" "
        "mockupH=\"968\">\n\t<controls>\n\t</controls>\n</mockup>");
    EXPECT_EQ(writer.currentZOrder, 0);
}

// A button, a hot spot (no control), a group holding a link and a nested group with a locked
// paragraph, and a picture at rounding edges. The group members come out at page coordinates in
// the group's place, numbered on.
TEST(BMMLExportManager, SmallPageIsWrittenByteForByteAndParses) {
    // Halves round to the even neighbour in the header: 800.5 becomes 800 and 599.5 becomes 600.
    auto page = barePage({800.5f, 599.5f});
    auto button = stored("ButtonElem", 100, 50, 80, 26);
    button->text = "Button";
    button->fontSize = 16;
    // Index 1 is white, written as 255*65536 + 255*256 + 255 = 16777215.
    button->bgColor = 1;
    auto link = stored("LinkElem", 12, 12, 60, 20);
    link->text = "More";
    auto paragraph = stored("ParagraphElem", 20, 30, 100, 40);
    paragraph->text = "Line one\nline two";
    paragraph->isLocked = true;
    // Each value sits near a rounding edge: -0.25 keeps its sign as "-0", 10.5 goes down to 10,
    // 11.5 up to 12 and 12.5 down to 12.
    auto picture = stored("ImageElem", -0.25f, 10.5f, 11.5f, 12.5f);
    // The paragraph adds up both groups: x = 200+50-12+20-12 = 246 and y = 100+40-12+30-12 = 146.
    // The hot spot uses up no number, so the link follows the button as 1.
    page->elements = {button, stored("PageLinkAreaElem", 5, 5),
                      group(200, 100, {link, group(50, 40, {paragraph})}), picture};

    const std::string document = BMMLExportManager().exportToBMML(*page);
    EXPECT_EQ(
        document,
        "\n<mockup version=\"1.0\" skin=\"sketch\" measuredW=\"800\" measuredH=\"600\" mockupW=\"800\" "
        "mockupH=\"600\">\n"
        "\t<controls>\n"
        "\t\t<control controlID=\"0\" controlTypeID=\"com.balsamiq.mockups::Button\" w=\"80\" h=\"26\" "
        "measuredH=\"26\" measuredW=\"80\" x=\"100\" y=\"50\" zOrder=\"0\" isInGroup=\"-1\" locked=\"false\" "
        ">\n"
        "\t\t\t<controlProperties>\n"
        "\t\t\t\t<text>Button</text>\n"
        "\t\t\t\t<size>16</size>\n"
        "\t\t\t\t<align>center</align>\n"
        "\t\t\t\t<color>16777215</color>\n"
        "\t\t\t</controlProperties>\n"
        "\t\t</control>\n"
        "\t\t<control controlID=\"1\" controlTypeID=\"com.balsamiq.mockups::Link\" w=\"60\" h=\"20\" "
        "measuredH=\"20\" measuredW=\"60\" x=\"200\" y=\"100\" zOrder=\"1\" isInGroup=\"-1\" "
        "locked=\"false\" >\n"
        "\t\t\t<controlProperties>\n"
        "\t\t\t\t<text>More</text>\n"
        "\t\t\t\t<size>14</size>\n"
        "\t\t\t\t<align>left</align>\n"
        "\t\t\t</controlProperties>\n"
        "\t\t</control>\n"
        "\t\t<control controlID=\"2\" controlTypeID=\"com.balsamiq.mockups::Paragraph\" w=\"100\" h=\"40\" "
        "measuredH=\"40\" measuredW=\"100\" x=\"246\" y=\"146\" zOrder=\"2\" isInGroup=\"-1\" "
        "locked=\"true\" >\n"
        "\t\t\t<controlProperties>\n"
        "\t\t\t\t<text>Line one\nline two</text>\n"
        "\t\t\t\t<size>14</size>\n"
        "\t\t\t\t<align>left</align>\n"
        "\t\t\t\t<color>0</color>\n"
        "\t\t\t</controlProperties>\n"
        "\t\t</control>\n"
        "\t\t<control controlID=\"3\" controlTypeID=\"com.balsamiq.mockups::Image\" w=\"12\" h=\"12\" "
        "measuredH=\"12\" measuredW=\"12\" x=\"-0\" y=\"10\" zOrder=\"3\" isInGroup=\"-1\" locked=\"false\" "
        ">\n"
        "\t\t</control>\n"
        "\t</controls>\n"
        "</mockup>");

    // Reading the document back shows that it is well-formed XML, which the string comparison
    // alone does not.
    const ParsedMockup parsed = parseMockup(document);
    ASSERT_TRUE(parsed.wellFormed);
    EXPECT_EQ(parsed.rootName, "mockup");
    ASSERT_EQ(parsed.controls.size(), 4u);
    EXPECT_EQ(ids(parsed), (std::vector<std::string>{"0", "1", "2", "3"}));
    EXPECT_EQ(parsed.controls[2].property("text"), "Line one\nline two");
    EXPECT_TRUE(parsed.controls[3].properties.empty());
}

TEST(BMMLExportManager, GroupsTakeNoNumberAndEmptyGroupsYieldNothing) {
    BMMLExportManager writer;
    EXPECT_EQ(writer.convertElementToBMML(*group(100, 50, {}), {0, 0}), "");
    EXPECT_EQ(writer.convertElementToBMML(*group(100, 50, {group(30, 30, {})}), {0, 0}), "");
    EXPECT_EQ(writer.currentZOrder, 0);

    // A member stored at (12, 12) lies at the group's position; the offset of an outer caller adds.
    const std::string out =
        writer.convertElementToBMML(*group(100, 50, {stored("RedXElem", 12, 12)}), {5, 7});
    // x is 100+12-12+5 = 105 and y is 50+12-12+7 = 57. The counter then stands at 1 for the member
    // alone.
    EXPECT_NE(out.find("x=\"105\" y=\"57\" "), std::string::npos) << out;
    EXPECT_EQ(writer.currentZOrder, 1);
}

TEST(BMMLExportManager, OneWriterNumbersOnAcrossTheProjectsPages) {
    Project project;
    project.pages = {barePage(), barePage(), barePage()};
    // AlertBoxElem has no converter, and neither has PageLinkAreaElem on the third page, so four
    // elements give three controls here and three give two there.
    project.pages[0]->elements = {stored("ButtonElem"), stored("AlertBoxElem"), stored("LinkElem"),
                                  stored("MapElem")};
    project.pages[2]->elements = {group(0, 0, {stored("RedXElem"), stored("PageLinkAreaElem")}),
                                  stored("CalendarElem")};

    BMMLExportManager writer;
    std::vector<std::vector<std::string>> numbers;
    for (const auto& page : project.pages) {
        // The same writer serves all three pages, so the empty middle page does not reset the
        // count and the third goes on at 3.
        const ParsedMockup parsed = parseMockup(writer.exportToBMML(*page));
        ASSERT_TRUE(parsed.wellFormed);
        for (const auto& c : parsed.controls) EXPECT_EQ(c.zOrder, c.controlID);
        numbers.push_back(ids(parsed));
    }
    EXPECT_EQ(numbers, (std::vector<std::vector<std::string>>{{"0", "1", "2"}, {}, {"3", "4"}}));
    EXPECT_EQ(writer.currentZOrder, 5);

    // A page on its own gets a new writer and starts from 0.
    EXPECT_EQ(ids(parseMockup(BMMLExportManager().exportToBMML(*project.pages[2]))),
              (std::vector<std::string>{"0", "1"}));
}

TEST(BMMLExportManager, PositionsAndColoursAreSinglePrecisionAndRoundHalfToEven) {
    BMMLExportManager writer;
    // Ties go to the even neighbour, and a negative value that rounds to zero keeps its minus
    // sign: -1.5 gives "-2", -0.5 gives "-0".
    const std::pair<float, const char*> positions[] = {
        {10.5f, "10"}, {11.5f, "12"}, {-0.25f, "-0"}, {-0.5f, "-0"}, {-1.5f, "-2"}};
    for (const auto& [value, text] : positions) {
        const std::string out = writer.convertElementToBMML(*stored("RedXElem", value, 0), {0, 0});
        EXPECT_NE(out.find(std::string(" x=\"") + text + "\" "), std::string::npos) << value << out;
    }
    // In single precision 0.3 + 0.2 is exactly one half and rounds to "0"; summed in double it
    // lies just above and would give "1".
    const std::string out = writer.convertElementToBMML(*stored("RedXElem", 0.2f, 0), {0.3f, 0});
    EXPECT_NE(out.find(" x=\"0\" "), std::string::npos) << out;
}

TEST(BMMLExportManager, EveryTableColourIsItsRgbNumber) {
    // A line writes its border colour as its color property, which makes it a short carrier for
    // the whole table.
    auto e = stored("LineElem");
    for (int index = 1; index <= 50; ++index) {
        e->borderColor = index;
        // Slot 2 of getColorFor() is the border colour just set. The result is dereferenced
        // unchecked, so it must hold a colour for each index from 1 to 50.
        const ui::Color c = *e->getColorFor(2);
        // The parts go from 0..1 to 0..255 and are packed with red highest, so pure red is
        // 255*65536 = 16711680.
        const long rgb =
            std::lround(c.r * 255) * 65536 + std::lround(c.g * 255) * 256 + std::lround(c.b * 255);
        // A control on its own is wrapped in the two outer elements to give the parser a whole
        // document.
        const ParsedMockup parsed =
            parseMockup("<mockup><controls>" + BMMLExportManager().convertElementToBMML(*e, {0, 0}) +
                        "</controls></mockup>");
        ASSERT_EQ(parsed.controls.size(), 1u);
        EXPECT_EQ(parsed.controls[0].property("color"), std::to_string(rgb)) << index;
    }
    // A damaged index gives black.
    e->borderColor = 51;
    EXPECT_NE(BMMLExportManager().convertElementToBMML(*e, {0, 0}).find("<color>0</color>"),
              std::string::npos);
}

// Texts typed or received must never break the document or add controls to it.
TEST(BMMLExportManager, HostileTextsGiveWellFormedDocuments) {
    using namespace std::string_literals;
    struct Hostile {
        std::string text;
        std::string parsed;  // what a reader gets back
    };
    // What comes back differs from what went in for three reasons. Each "%" is written as "%25";
    // control characters, broken UTF-8, U+FFFE and U+FFFF are dropped because XML or the encoding
    // has no place for them; and a carriage return reads back as a line feed, as XML parsers
    // normalise line ends. The text with a NUL needs the s suffix, or it would end there. No text
    // holds a comma or line feed, since the list classes turn those into "%0A" and would not
    // match.
    const Hostile hostiles[] = {
        {"Terms & Conditions", "Terms & Conditions"},
        {"</text></controlProperties></control><control controlID=\"99\">",
         "</text></controlProperties></control><control controlID=\"99\">"},
        {"a ]]> b <![CDATA[ c", "a ]]> b <![CDATA[ c"},
        {"quotes \" and ' stay", "quotes \" and ' stay"},
        {"%s%n%d%@%%0A", "%25s%25n%25d%25@%25%250A"},
        {"nul\0ctl\x01\x08\x0b\x0c\x1f tab\tcr\rdel\x7f"s, "nulctl tab\tcr\ndel\x7f"},
        {"bad \xff\xfe \xc3 \xe2\x82 \xc0\xaf \xed\xa0\x80 end", "bad      end"},
        {"non \xef\xbf\xbe\xef\xbf\xbf chars \xef\xbf\xbd ok", "non  chars \xef\xbf\xbd ok"},
        {"Grüße ✓ 😀", "Grüße ✓ 😀"},
    };
    for (const Hostile& h : hostiles) {
        auto page = barePage();
        // One element per converter carries the text, so a single document tries it in each
        // convertible class.
        for (const auto& converter : bmmlConverters()) {
            auto e = stored(elementRow(converter.kind).storedName);
            e->text = h.text;
            page->elements.push_back(e);
        }
        const ParsedMockup parsed = parseMockup(BMMLExportManager().exportToBMML(*page));
        ASSERT_TRUE(parsed.wellFormed) << h.text;
        // A text that closed its control early or opened another would move the count away from
        // 49.
        ASSERT_EQ(parsed.controls.size(), 49u) << h.text;
        for (const auto& c : parsed.controls) {
            const std::string text = c.property("text");
            // Leaves out controls that do not carry the typed text, such as the fixed "lorem" of
            // LoremIpsumElem and the empty text of BracketsElem.
            if (text == "(none)" || text == "lorem" || text.empty()) continue;
            // The browser writes a title line ahead of its address.
            if (c.controlTypeID == "com.balsamiq.mockups::BrowserWindow") {
                EXPECT_EQ(text, "A Web Page\n" + h.parsed) << h.text;
            } else {
                EXPECT_EQ(text, h.parsed) << c.controlTypeID << " " << h.text;
            }
        }
    }
    // The injection attempt is written as text: only the escaped form reaches the document.
    auto e = stored("ButtonElem");
    e->text = "a<b>&c";
    EXPECT_NE(BMMLExportManager().convertElementToBMML(*e, {0, 0}).find("<text>a&lt;b&gt;&amp;c</text>"),
              std::string::npos);
}

// What a BMML reader does with a control's text after the XML parser: "%XX" becomes that byte.
std::string percentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so a "%" among the last two characters, as in
        // "100%", is copied as it is. The casts are needed because isxdigit() is undefined for
        // negative values, which UTF-8 bytes can be where char is signed.
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            // Skips the two digits, so decoded output is not read again: "%250A" gives "%0A" and
            // stays that way.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

TEST(BMMLExportManager, PeersReadEveryTextAsTyped) {
    // Texts that a percent-decoding reader would change if "%" went in as it is.
    const std::string texts[] = {"100%25 done", "50%A", "%0A", "Su%20%20Mo", "100%", "%%", "a%b"};
    // "100%25 done" goes out as "100%2525 done", and one decoding pass brings the typed text back.
    for (const std::string& typed : texts) {
        auto page = barePage();
        for (const auto& converter : bmmlConverters()) {
            auto e = stored(elementRow(converter.kind).storedName);
            e->text = typed;
            page->elements.push_back(e);
        }
        const ParsedMockup parsed = parseMockup(BMMLExportManager().exportToBMML(*page));
        ASSERT_TRUE(parsed.wellFormed) << typed;
        for (const auto& c : parsed.controls) {
            const std::string text = c.property("text");
            if (text == "(none)" || text == "lorem" || text.empty()) continue;
            const bool browser = c.controlTypeID == "com.balsamiq.mockups::BrowserWindow";
            EXPECT_EQ(percentDecoded(text), (browser ? "A Web Page\n" : "") + typed) << c.controlTypeID;
        }
    }
    // A list's own breaks still read as breaks, its "%" signs as signs.
    auto list = stored("OrderedListElem");
    // The typed "%" signs are escaped before the comma becomes a break. In the other order the
    // break's own "%" would turn into "%25" and a reader would see "%0A" as text.
    list->text = "5%,10%0A";
    const std::string out = BMMLExportManager().convertElementToBMML(*list, {0, 0});
    EXPECT_NE(out.find("<text>5%25%0A10%250A</text>"), std::string::npos) << out;
}

TEST(BMMLExportManager, LineBreakListsWriteThreeCharactersAndEscapeAfterwards) {
    auto list = stored("OrderedListElem");
    list->text = "Fish & Chips,<b>";
    auto grid = stored("DataGridElem");
    // A grid breaks at its line feeds and keeps its commas, while the ordered list breaks at its
    // commas.
    grid->text = "A,B\n1&2,3";
    const std::string out = BMMLExportManager().convertElementToBMML(*list, {0, 0}) +
                            BMMLExportManager().convertElementToBMML(*grid, {0, 0});
    EXPECT_NE(out.find("<text>Fish &amp; Chips%0A&lt;b&gt;</text>"), std::string::npos) << out;
    EXPECT_NE(out.find("<text>A,B%0A1&amp;2,3</text>"), std::string::npos) << out;
    // A doubled sign would mean the break had been written in printf style, "%%0A".
    EXPECT_EQ(out.find("%%"), std::string::npos);
}

// The element classes that are built write what their new elements hold.
class BMMLBuiltClassesTest : public ModelTest {};

TEST_F(BMMLBuiltClassesTest, NewElementsWriteTheirDefaults) {
    auto page = barePage();
    // These objects bring the defaults of their own constructors, so a changed default in an
    // element class shows up here.
    auto button = std::make_shared<ButtonElem>();
    button->position = {100, 50};
    page->elements = {button, std::make_shared<InputElem>(), std::make_shared<ParagraphElem>(),
                      std::make_shared<ContainerElem>()};
    const ParsedMockup parsed = parseMockup(BMMLExportManager().exportToBMML(*page));
    ASSERT_TRUE(parsed.wellFormed);
    ASSERT_EQ(parsed.controls.size(), 4u);
    using Lines = std::vector<std::pair<std::string, std::string>>;
    // There is no color line, because a new button has no background colour chosen.
    EXPECT_EQ(parsed.controls[0].properties,
              (Lines{{"text", "Button"}, {"size", "16"}, {"align", "center"}}));
    EXPECT_EQ(parsed.controls[1].properties, (Lines{{"text", "Input"}, {"size", "16"}}));
    // A paragraph ends with a color line even when no text colour is chosen, and then it is black.
    EXPECT_EQ(parsed.controls[2].properties.back(), (std::pair<std::string, std::string>{"color", "0"}));
    // Without colours a container writes its alpha only; border and fill lines appear once their
    // indexes are set.
    EXPECT_EQ(parsed.controls[3].properties, (Lines{{"backgroundAlpha", "1"}}));
    EXPECT_NE(BMMLExportManager()
                  .convertElementToBMML(*button, {0, 0})
                  .find("\t\t<control controlID=\"0\" controlTypeID=\"com.balsamiq.mockups::Button\" "
                        "w=\"80\" h=\"26\" "
                        "measuredH=\"26\" measuredW=\"80\" x=\"100\" y=\"50\" zOrder=\"0\" isInGroup=\"-1\" "
                        "locked=\"false\" >\n"),
              std::string::npos);
}

}  // namespace
}  // namespace wm::testing
