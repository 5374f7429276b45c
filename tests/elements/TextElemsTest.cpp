// The text elements: layouts for a few sizes and marker snaps, colours, live resize, copies,
// store round trips and hooks on elements whose pieces are absent.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "canvas/ElementView.h"
#include "elements/basic/ButtonElem.h"
#include "elements/basic/LinkElem.h"
#include "elements/basic/LoremIpsumElem.h"
#include "elements/basic/ParagraphElem.h"
#include "elements/basic/StickyNoteElem.h"
#include "elements/basic/TextAreaElem.h"
#include "model/ElementColorTable.h"
#include "model/Page.h"
#include "model/Project.h"
#include "model/ProjectArchive.h"
#include "platform/graphics/TextLayout.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/TextView.h"
#include "tests/elements/ElementTestSupport.h"

namespace wm {
namespace {

using testing::tinted;

using ui::Rect;

// Checks the text elements on their own: where their pieces land, which fields reach which piece
// and what a store round trip keeps. built() makes an element of the asked class, constructs its
// pieces, plants a Snap's marker and adjustment on the element view and lays out, so a test
// compares finished frames. Later tests change fields on such an element and call resize() again,
// because that carries the fields to the pieces. The kClasses table feeds the tests that start
// from a new element of each class with no pieces built.
struct Snap {
    ui::Size size;
    // Marker 0 is the top-left corner and marker 4 the bottom-right one in the snaps below.
    int marker;  // -1: no drag
    // How far the snap moves the dragged corner. At the top left it shifts the origin and shrinks
    // the size by the same amount; at the bottom right it is added to the size alone.
    ui::Point adjustment;
};

// At rest, the top-left marker snapped by (4, 6), the bottom-right marker snapped by (5, -2).
const Snap kRest{{200, 100}, -1, {}};
// The opposite corner must stay put: the origin goes from (12, 12) to (16, 18) and the size from
// 200x100 to 196x94, so the right edge is still at 212 and the bottom edge at 112.
const Snap kTopLeft{{200, 100}, 0, {4, 6}};
// The signs differ on purpose of the sum: 80 + 5 gives a width of 85 and 26 - 2 a height of 24,
// with the origin left at (12, 12).
const Snap kBottomRight{{80, 26}, 4, {5, -2}};

// Position and size are set before the pieces are constructed, the marker and adjustment after.
// The closing resize() is needed for the snap to show in the frames, since constructView() ran
// before it was known.
template <class E>
std::shared_ptr<E> built(const Snap& snap) {
    auto e = std::make_shared<E>();
    e->position = {50, 40};
    e->size = snap.size;
    e->constructView();
    e->elementView->lastHitResizer = snap.marker;
    e->elementView->alignmentAdjustment = snap.adjustment;
    e->resize();
    return e;
}

// The borders follow the snapped text rectangle, not the stored size. The right line starts where
// the text ends (12 + 200 = 212), while the bottom line lies inside it (12 + 100 - 3 = 109).
TEST(TextElemsTest, TextAreaLayouts) {
    struct Row {
        Snap snap;
        Rect text, top, right, bottom, left;
    } rows[] = {
        {kRest, {12, 12, 200, 100}, {12, 12, 200, 3}, {212, 12, 3, 100}, {12, 109, 200, 3}, {12, 12, 3, 100}},
        {kTopLeft, {16, 18, 196, 94}, {16, 18, 196, 3}, {212, 18, 3, 94}, {16, 109, 196, 3}, {16, 18, 3, 94}},
        {kBottomRight, {12, 12, 85, 24}, {12, 12, 85, 3}, {97, 12, 3, 24}, {12, 33, 85, 3}, {12, 12, 3, 24}},
    };
    for (const auto& row : rows) {
        auto e = built<TextAreaElem>(row.snap);
        // The index comes from the address of the row, so the loop variable must stay a reference
        // into the array; a copy would give a meaningless difference.
        const int i = int(&row - rows);
        // The outer frame takes no part in the snap: it starts 12 before the position (50 - 12 =
        // 38, 40 - 12 = 28) and is 25 larger than the stored size in both directions, whichever
        // marker is dragged.
        EXPECT_EQ(e->elementView->frame(),
                  (Rect{38, 28, row.snap.size.width + 25, row.snap.size.height + 25}));
        EXPECT_EQ(e->textAreaView->frame(), row.text) << i;
        EXPECT_EQ(e->textAreaTopLine->frame(), row.top) << i;
        EXPECT_EQ(e->textAreaRightLine->frame(), row.right) << i;
        EXPECT_EQ(e->textAreaBottomLine->frame(), row.bottom) << i;
        EXPECT_EQ(e->textAreaLeftLine->frame(), row.left) << i;
    }
}

// Unlike the text area, the link ignores the adjustment, so kTopLeft expects the same frames as
// kRest. The underline sits in the last 3 points of the height: 12 + 30 - 3 = 39 for the first
// row, 12 + 26 - 3 = 35 for the last.
TEST(TextElemsTest, LinkKeepsTheRectangleAtRestWhileAMarkerIsDragged) {
    struct Row {
        Snap snap;
        Rect line, label;
    } rows[] = {
        {{{100, 30}, -1, {}}, {12, 39, 100, 3}, {12, 12, 100, 30}},
        {kRest, {12, 109, 200, 3}, {12, 12, 200, 100}},
        {kTopLeft, {12, 109, 200, 3}, {12, 12, 200, 100}},
        {kBottomRight, {12, 35, 80, 3}, {12, 12, 80, 26}},
    };
    for (const auto& row : rows) {
        auto e = built<LinkElem>(row.snap);
        EXPECT_EQ(e->linkLine->frame(), row.line) << int(&row - rows);
        EXPECT_EQ(e->linkLabel->frame(), row.label) << int(&row - rows);
    }
}

TEST(TextElemsTest, ParagraphAndFillerTextFillTheContentRectangle) {
    struct Row {
        Snap snap;
        Rect text;
    } rows[] = {{kRest, {12, 12, 200, 100}}, {kTopLeft, {16, 18, 196, 94}}, {kBottomRight, {12, 12, 85, 24}}};
    for (const auto& row : rows) {
        // The element is a temporary here; it lives until the comparison is done, which is long
        // enough to read its view's frame.
        EXPECT_EQ(built<ParagraphElem>(row.snap)->paragraphView->frame(), row.text) << int(&row - rows);
        EXPECT_EQ(built<LoremIpsumElem>(row.snap)->loremIpsumView->frame(), row.text) << int(&row - rows);
    }
}

// The text frame scales from a 150 point note, where it is {24, 12, 125, 150}. At 300 the factor
// is 2 and all four numbers double, giving {48, 24, 250, 300}. A snap is added afterwards,
// unscaled: 24 + 4 = 28 and 125 - 4 = 121 for the top-left marker, 125 + 5 = 130 for the
// bottom-right one.
TEST(TextElemsTest, StickyNoteTextInsetsScaleWithTheNote) {
    struct Row {
        Snap snap;
        Rect picture, text;
    } rows[] = {
        {{{150, 150}, -1, {}}, {12, 12, 150, 150}, {24, 12, 125, 150}},
        {{{300, 300}, -1, {}}, {12, 12, 300, 300}, {48, 24, 250, 300}},
        {{{150, 150}, 0, {4, 6}}, {16, 18, 146, 144}, {28, 18, 121, 144}},
        {{{150, 150}, 4, {5, -2}}, {12, 12, 155, 148}, {24, 12, 130, 148}},
    };
    for (const auto& row : rows) {
        auto e = built<StickyNoteElem>(row.snap);
        EXPECT_EQ(e->stickyNoteBG->frame(), row.picture) << int(&row - rows);
        EXPECT_EQ(e->stickyNoteView->frame(), row.text) << int(&row - rows);
    }
}

TEST(TextElemsTest, PiecesBackToFrontAndReadOnlyTextViews) {
    using Views = std::vector<std::shared_ptr<ui::View>>;
    auto area = built<TextAreaElem>(kRest);
    // The vectors hold shared pointers, so this compares identity as well as order: the borders
    // have to come after the text view to be drawn over it.
    EXPECT_EQ(area->elementView->subviews(),
              (Views{area->textAreaView, area->textAreaTopLine, area->textAreaRightLine,
                     area->textAreaBottomLine, area->textAreaLeftLine}));
    auto link = built<LinkElem>(kRest);
    EXPECT_EQ(link->elementView->subviews(), (Views{link->linkLine, link->linkLabel}));
    EXPECT_EQ(link->linkLabel->textAlignment(), ui::TextAlignment::Left);
    EXPECT_EQ(link->linkLabel->font(), ui::Font::named("Helvetica", 18));
    auto note = built<StickyNoteElem>(kRest);
    EXPECT_EQ(note->elementView->subviews(), (Views{note->stickyNoteBG, note->stickyNoteView}));
    auto paragraph = built<ParagraphElem>(kRest);
    auto lorem = built<LoremIpsumElem>(kRest);
    const std::shared_ptr<ui::TextView> views[] = {area->textAreaView, note->stickyNoteView,
                                                   paragraph->paragraphView, lorem->loremIpsumView};
    // Touches must pass the text views by, so that the element itself can be selected and dragged
    // on the canvas.
    for (const auto& v : views) {
        EXPECT_FALSE(v->editable);
        EXPECT_FALSE(v->userInteractionEnabled);
        EXPECT_FALSE(v->exclusiveTouch);
    }
    EXPECT_EQ(paragraph->paragraphView->backgroundColor(), ui::Color::clear());
    EXPECT_EQ(note->stickyNoteView->backgroundColor(), ui::Color::clear());
    EXPECT_EQ(note->stickyNoteView->font(), ui::Font::named("MarkerFelt-Thin", 20));
    EXPECT_EQ(lorem->loremIpsumView->text(), LoremIpsumElem::loremString());
    // Building again replaces the pieces instead of adding a second set.
    area->constructView();
    note->constructView();
    // Five pieces, not ten, after the second constructView(); the same holds for the note's two
    // below.
    EXPECT_EQ(area->elementView->subviews().size(), 5u);
    EXPECT_EQ(note->elementView->subviews().size(), 2u);
}

TEST(TextElemsTest, FillerTextIsFiveParagraphsWithOneEmptyLineBetween) {
    const std::string& s = LoremIpsumElem::loremString();
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // prefix test.
    EXPECT_EQ(s.rfind("Lorem ipsum dolor sit amet, consectetur", 0), 0u);
    // The expected ending is 29 characters long. The text must be at least that long, or the
    // unsigned subtraction wraps and substr() throws.
    EXPECT_EQ(s.substr(s.size() - 29), "Pellentesque ac euismod nisi.");
    std::size_t breaks = 0;
    // Each search resumes two characters on, past the pair just found, so no newline is counted
    // twice. Four breaks separate five paragraphs.
    for (std::size_t at = s.find("\n\n"); at != std::string::npos; at = s.find("\n\n", at + 2)) ++breaks;
    EXPECT_EQ(breaks, 4u);
    // The count above would take three newlines in a row for a single break, so a second empty
    // line has to be ruled out separately.
    EXPECT_EQ(s.find("\n\n\n"), std::string::npos);
    EXPECT_NE(s.back(), '\n');
}

// One row per text element class, with the values a new element must have before anything is
// edited.
struct ClassCase {
    // The class name as className() reports it; the name field further down is the one shown to
    // people, such as "Text Area" for TextAreaElem.
    const char* storedName;
    // A factory rather than an element, so that tests sharing the table never see each other's
    // changes.
    std::function<ElementPtr()> make;
    const char* name;
    ui::Size size;
    ui::Size button;
    float fontSize;
    std::string text;
};

// The table is filled during static initialisation, so the constructors wait inside the lambdas,
// but loremString() is called right then and must not depend on globals that another source file
// sets up.
const ClassCase kClasses[] = {
    {"TextAreaElem",
     [] { return std::make_shared<TextAreaElem>(); },
     "Text Area",
     {200, 100},
     {80, 50},
     16,
     "Text Area"},
    {"LinkElem", [] { return std::make_shared<LinkElem>(); }, "A Link", {100, 30}, {80, 30}, 18, "A Link"},
    {"ParagraphElem",
     [] { return std::make_shared<ParagraphElem>(); },
     "Paragraph",
     {200, 100},
     {80, 30},
     16,
     "Paragraph"},
    {"LoremIpsumElem",
     [] { return std::make_shared<LoremIpsumElem>(); },
     "Lorem Ipsum",
     {200, 100},
     {80, 30},
     16,
     LoremIpsumElem::loremString()},
    {"StickyNoteElem",
     [] { return std::make_shared<StickyNoteElem>(); },
     "Sticky Note",
     {150, 150},
     {80, 50},
     20,
     ""},
};

TEST(TextElemsTest, DefaultsOfANewElement) {
    for (const auto& c : kClasses) {
        auto e = c.make();
        EXPECT_EQ(e->className(), c.storedName);
        EXPECT_EQ(e->name, c.name);
        EXPECT_EQ(e->size, c.size) << c.storedName;
        EXPECT_EQ(e->getButtonSize(), c.button) << c.storedName;
        EXPECT_EQ(e->fontSize, c.fontSize) << c.storedName;
        EXPECT_EQ(e->text, c.text) << c.storedName;
        EXPECT_TRUE(e->paletteImage) << c.storedName;
        // The element view exists from the start and points back to its element; built() relies on
        // this view when it plants the marker.
        EXPECT_EQ(e->elementView->parentElement, e.get());
        // Pieces come with constructView(), so a new element has none.
        EXPECT_TRUE(e->elementView->subviews().empty()) << "init builds no pieces";
    }
}

// The filler text replaces whatever a file stored, and is what a read element shows.
TEST(TextElemsTest, AStoredFillerShowsItsOwnText) {
    auto e = std::make_shared<LoremIpsumElem>();
    // An edited text goes into the store, so that reading it back can prove the edit is dropped.
    e->text = "Edited";
    std::vector<std::uint8_t> bytes;
    const auto read = testing::storedAndReadBack({e}, bytes);
    // Stops here on a failed read, before read[0] would index an empty vector.
    ASSERT_EQ(read.size(), 1u);
    auto lorem = std::static_pointer_cast<LoremIpsumElem>(read[0]);
    EXPECT_EQ(lorem->text, LoremIpsumElem::loremString());
    // The view is checked too, because the pieces are built from the element's text after reading.
    lorem->constructView();
    EXPECT_EQ(lorem->loremIpsumView->text(), LoremIpsumElem::loremString());
}

TEST(TextElemsTest, TextAreaColours) {
    auto e = built<TextAreaElem>(kRest);
    EXPECT_EQ(e->textAreaView->backgroundColor(), ui::Color::whiteColor());
    EXPECT_EQ(e->textAreaView->textColor(), ui::Color::black());
    EXPECT_EQ(e->textAreaView->font(), ui::Font::systemFont(16));
    // A border colour of 0 means no tint at all, not a default colour.
    EXPECT_FALSE(e->textAreaTopLine->overlayColor);

    // Assigning the fields does not touch the views; the resize() after it does. The five values
    // differ from the defaults, so a field that reaches the wrong piece shows up.
    e->bgColor = 5, e->textColor = 7, e->borderColor = 9, e->fontSize = 30, e->text = "New";
    e->resize();
    EXPECT_EQ(e->textAreaView->backgroundColor(), ElementColorTable::colorAt(5));
    EXPECT_EQ(e->textAreaView->textColor(), ElementColorTable::colorAt(7));
    EXPECT_EQ(e->textAreaView->font(), ui::Font::systemFont(30));
    EXPECT_EQ(e->textAreaView->text(), "New");
    for (const auto& line :
         {e->textAreaTopLine, e->textAreaRightLine, e->textAreaBottomLine, e->textAreaLeftLine})
        EXPECT_EQ(line->overlayColor, ElementColorTable::colorAt(9));

    // Undo brings the fields back and lays out: every piece follows.
    e->bgColor = 0, e->borderColor = 0;
    // Index 0 has to undo the earlier colours: the ground returns to white and the overlay is
    // removed, rather than both keeping what was set last.
    e->resize();
    EXPECT_EQ(e->textAreaView->backgroundColor(), ui::Color::whiteColor());
    EXPECT_FALSE(e->textAreaLeftLine->overlayColor);
}

// The four cases cross a set and an unset background with a set and an unset border. With {0, 5}
// the borders are tinted, lose the tint during the drag and get it back; with {5, 0} they must
// still be plain at the end.
TEST(TextElemsTest, TextAreaLiveResizeKeepsTheBackgroundAndPutsBackSetBorders) {
    struct Case {
        int bg, border;
    } cases[] = {{0, 0}, {5, 0}, {0, 5}, {5, 5}};
    for (const auto& c : cases) {
        auto e = built<TextAreaElem>(kRest);
        e->bgColor = c.bg, e->borderColor = c.border;
        e->resize();
        // Taken before the drag starts, so the comparison during it works for the default white
        // and for a table colour alike.
        const ui::Color ground = e->textAreaView->backgroundColor();
        e->startResizing();
        e->resize();  // each step of the drag lays out again
        // Checked after the layout inside the drag: a resize() that applied the border colour
        // again would bring the tint back too early.
        for (const auto& line :
             {e->textAreaTopLine, e->textAreaRightLine, e->textAreaBottomLine, e->textAreaLeftLine})
            EXPECT_FALSE(tinted(*line)) << c.bg << "," << c.border;
        EXPECT_EQ(e->textAreaView->backgroundColor(), ground);
        e->endResizing();
        for (const auto& line :
             {e->textAreaTopLine, e->textAreaRightLine, e->textAreaBottomLine, e->textAreaLeftLine})
            EXPECT_EQ(tinted(*line), c.border > 0) << c.bg << "," << c.border;
    }
}

// The underline has no colour field of its own. Where a text area's border with index 0 has no
// overlay, the underline with text colour 0 is still tinted, in black.
TEST(TextElemsTest, LinkUnderlineAlwaysTakesTheTextColourAndComesBackAfterADrag) {
    for (int colour : {0, 7}) {
        auto e = built<LinkElem>({{100, 30}, -1, {}});
        e->textColor = colour;
        e->resize();
        // Index 0 stands for the default black and is not looked up in the colour table.
        const ui::Color want = colour ? ElementColorTable::colorAt(colour) : ui::Color::black();
        EXPECT_EQ(e->linkLabel->textColor(), want);
        EXPECT_EQ(e->linkLine->overlayColor, want);
        EXPECT_TRUE(tinted(*e->linkLine));
        e->startResizing();
        e->resize();
        // The resize() before this sets the layout again in mid-drag, and the underline must stay
        // plain through it.
        EXPECT_FALSE(tinted(*e->linkLine)) << colour;
        e->endResizing();
        EXPECT_TRUE(tinted(*e->linkLine)) << colour;
        EXPECT_EQ(e->linkLine->overlayColor, want);
    }
}

TEST(TextElemsTest, ParagraphAndFillerTakeTheTextColourButTheNoteTakesNone) {
    auto paragraph = built<ParagraphElem>(kRest);
    auto lorem = built<LoremIpsumElem>(kRest);
    auto note = built<StickyNoteElem>(kRest);
    // The list type is spelled out because the three pointers have different classes, and a bare
    // braced list could not settle on one.
    for (Element* e : std::initializer_list<Element*>{paragraph.get(), lorem.get(), note.get()}) {
        // Every element gets the same changes, and the checks below sort out which are taken: the
        // background index 3 by none of them, the text by paragraph and note but not by the
        // filler.
        e->textColor = 7, e->bgColor = 3, e->fontSize = 25, e->text = "Changed";
        e->resize();
    }
    EXPECT_EQ(paragraph->paragraphView->textColor(), ElementColorTable::colorAt(7));
    EXPECT_EQ(paragraph->paragraphView->backgroundColor(), ui::Color::clear());
    EXPECT_EQ(paragraph->paragraphView->text(), "Changed");
    EXPECT_EQ(lorem->loremIpsumView->textColor(), ElementColorTable::colorAt(7));
    EXPECT_EQ(lorem->loremIpsumView->font(), ui::Font::systemFont(25));
    EXPECT_EQ(lorem->loremIpsumView->text(), LoremIpsumElem::loremString()) << "the filler never changes";
    EXPECT_EQ(note->stickyNoteView->textColor(), ui::Color::black());
    EXPECT_EQ(note->stickyNoteView->backgroundColor(), ui::Color::clear());
    // The size follows the field while the face stays the note's own.
    EXPECT_EQ(note->stickyNoteView->font(), ui::Font::named("MarkerFelt-Thin", 25));
    EXPECT_EQ(note->stickyNoteView->text(), "Changed");
}

TEST(TextElemsTest, HooksOnAbsentPiecesDoNothing) {
    for (const auto& c : kClasses) {
        auto e = c.make();
        // These elements come straight from make(), with constructView() never called, so their
        // piece pointers are still unset.
        testing::expectHooksSafeWithoutPieces(*e, c.storedName);
    }
}

TEST(TextElemsTest, ATenMegabyteTextShowsWhatFitsAndIsStoredWhole) {
    std::string text;
    // Grows until 10 << 20 = 10485760 bytes are reached. A newline follows words 0, 9, 18 and so
    // on, so the text has many real lines besides those made by wrapping.
    for (int i = 0; text.size() < (10u << 20); ++i)
        text += "word " + std::to_string(i) + (i % 9 ? " " : "\n");
    Project project;
    project.pages.push_back(std::make_shared<Page>());
    // Both entries are wrapped as ElementPtr so that the list has a single type.
    for (ElementPtr e :
         {ElementPtr(std::make_shared<ButtonElem>()), ElementPtr(std::make_shared<ParagraphElem>())}) {
        e->text = text;
        project.pages[0]->elements.push_back(e);
    }
    auto back = ProjectArchive::readProject(ProjectArchive::archivedData(project));
    ASSERT_TRUE(back);
    const PagePtr& page = back->pages.at(0);
    ASSERT_EQ(page->elements.size(), 2u);
    page->createPageView(false);
    ASSERT_TRUE(page->getPreviewImg());
    // Showing the page must not shorten the elements' own text, even where a view lays out part of
    // it.
    for (const auto& e : page->elements) EXPECT_EQ(e->text, text);
    // The paragraph's text view lays out a few thousand lines at most.
    auto paragraph = std::dynamic_pointer_cast<ParagraphElem>(page->elements[1]);
    ASSERT_TRUE(paragraph && paragraph->paragraphView);
    // The ceiling depends on the line limit and the font, not on the length of the text, so it
    // holds for a longer text as well.
    EXPECT_LE(paragraph->paragraphView->contentSize().height,
              float(ui::TextLayout::kMaxLines) * ui::Font::systemFont(paragraph->fontSize).lineHeight() + 16);
    // Written again, the text is whole.
    auto again = ProjectArchive::readProject(ProjectArchive::archivedData(*back));
    // This copy was written from elements that had already been shown, so a cut made for display
    // would be caught here.
    ASSERT_TRUE(again);
    for (const auto& e : again->pages.at(0)->elements) EXPECT_EQ(e->text, text);
    page->destroyPageView();
}

}  // namespace
}  // namespace wm
