// The element palette of the booted editor: the palette table, the four category columns and
// their layout, the accordion and the panel's slides.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "panels/ElementPalette.h"
#include "panels/ElementPaletteButton.h"
#include "panels/ElementPaletteCategoryView.h"
#include "panels/ElementPaletteView.h"
#include "panels/PaletteTable.h"
#include "platform/views/Button.h"
#include "platform/views/ScrollView.h"
#include "tests/app/AppFixture.h"

namespace wm::testing {
namespace {

using C = PaletteCategory;

// The heights come out in the order of the kinds given, so the two lists handed to
// layoutPaletteColumn match entry by entry.
std::vector<float> tableHeights(const std::vector<ElementKind>& kinds) {
    std::vector<float> heights;
    for (ElementKind k : kinds) heights.push_back(elementRow(k).buttonHeight);
    return heights;
}

// Pins the palette table without any view: for each category the number of classes and the total
// column height that the layout computes from their button heights. A class added to the table or
// given another button height changes these figures, so they must be updated together with it.
TEST(PaletteTableTest, CategoriesHoldTheirClassesWithTheTableLayout) {
    struct Case {
        C category;
        std::size_t entries;
        float contentHeight;
    };
    for (const Case& c :
         {Case{C::All, 50, 3379}, Case{C::Web, 14, 958}, Case{C::IOS, 17, 1283}, Case{C::Markup, 7, 490}}) {
        SCOPED_TRACE(toInt(c.category));
        const auto& kinds = paletteCategoryKinds(c.category);
        EXPECT_EQ(kinds.size(), c.entries);
        EXPECT_EQ(layoutPaletteColumn(kinds, tableHeights(kinds)).contentHeight, c.contentHeight);
    }
    // The gap after the web browser is 40, the others 20.
    const auto& web = paletteCategoryKinds(C::Web);
    const PaletteColumnLayout layout = layoutPaletteColumn(web, tableHeights(web));
    // The column starts at 25. With the gaps of 40 and 20, the first two heights follow from these
    // positions: 118 - 25 - 40 = 53 for the web browser and 188 - 118 - 20 = 50 for the button
    // after it.
    EXPECT_EQ(layout.ys[0], 25);
    EXPECT_EQ(layout.ys[1], 118);
    EXPECT_EQ(layout.ys[2], 188);
    // Every class but the alert box is offered, once (groups are no class of the registry).
    const auto& all = paletteCategoryKinds(C::All);
    // The set counts distinct kinds, and the one row subtracted is the alert box, which the next
    // check names.
    EXPECT_EQ(std::set<ElementKind>(all.begin(), all.end()).size(), elementRows().size() - 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), ElementKind::AlertBox), 0);
}

TEST(PaletteTableTest, BuiltClassesGiveTheirRowsNamePictureAndHeight) {
    int built = 0;
    for (const auto& row : elementRows()) {
        // A row with no make function has no class to build, so it is passed over here; the
        // columns leave it out too.
        if (!row.make) continue;
        ++built;
        SCOPED_TRACE(row.storedName);
        ElementPtr e = row.make();
        EXPECT_EQ(e->className(), row.storedName);
        EXPECT_EQ(e->name, row.displayName);
        EXPECT_EQ(e->paletteImage, ui::Image::named(row.picture));
        // Two missing pictures would compare equal above, so the picture must also exist.
        EXPECT_TRUE(e->paletteImage);
        EXPECT_EQ(e->getButtonSize(), (ui::Size{80, row.buttonHeight}));
    }
    // Keeps the loop from passing with hardly a row checked, since rows without a make function
    // are skipped.
    EXPECT_GE(built, 9);
}

// Boots the editor on a saved page and reaches the palette through its view controller. The
// accessors dereference without a check, so they depend on the assertion in SetUp, whose failure
// keeps the test body from running.
class ElementPaletteTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        startOnSavedPage("Palette", 1);
        ASSERT_TRUE(vc().elementPalette);
    }
    ElementPalette& palette() const { return *vc().elementPalette; }
    ElementPaletteCategoryView& category(C c) const { return *palette().category(c); }
    // A category is open when its scroll view is attached to it. The scroll view exists and keeps
    // its frame while closed, so only its superview tells the two states apart.
    bool showsColumn(C c) const { return category(c).categoryScrollView->superview() == &category(c); }
    void tapHeader(C c) {
        // The point is the middle of the 96 by 35 header, converted to window coordinates because
        // touches are given in those. It is computed at each call, as headers move when another
        // category opens.
        touches().tap(category(c).categoryHeader->convertPointTo({48, 17}, nullptr));
        runFor(0.5);
    }
};

TEST_F(ElementPaletteTest, FreshStartOpensAllWithTheOtherHeadersStackedBelow) {
    EXPECT_EQ(palette().paletteView->frame(), (ui::Rect{900, 44, 124, 704}));
    EXPECT_EQ(palette().bgImgView->frame(), (ui::Rect{0, 0, 124, 704}));
    ASSERT_EQ(palette().categoryViews.size(), 4u);
    EXPECT_EQ(palette().paletteView->subviews().front(), palette().bgImgView);
    // The open category covers 13 to 592, and the closed ones follow at 33 points each: 592, 625
    // and 658.
    EXPECT_EQ(category(C::All).frame(), (ui::Rect{28, 13, 96, 579}));
    EXPECT_EQ(category(C::Web).frame(), (ui::Rect{28, 592, 96, 33}));
    EXPECT_EQ(category(C::IOS).frame(), (ui::Rect{28, 625, 96, 33}));
    EXPECT_EQ(category(C::Markup).frame(), (ui::Rect{28, 658, 96, 33}));
    for (int i = 0; i < 4; ++i) {
        const C c = paletteCategoryFromInt(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(showsColumn(c), c == C::All);
        EXPECT_EQ(category(c).isShowing, c == C::All);
        EXPECT_EQ(category(c).categoryHeader->tag, i);
        EXPECT_EQ(category(c).categoryHeader->frame(), (ui::Rect{0, 0, 96, 35}));
        // The scroll view reaches 35 + 553 = 588, past the category's 579, and a closed category
        // is lower than its own header. Clipping to bounds, checked below, hides what sticks out.
        EXPECT_EQ(category(c).categoryScrollView->frame(), (ui::Rect{0, 35, 96, 553}));
        EXPECT_EQ(category(c).backgroundImage->frame(), (ui::Rect{0, 0, 96, 579}));
        EXPECT_TRUE(category(c).clipsToBounds());
        EXPECT_TRUE(category(c).categoryHeader->imageForState(ui::ControlStateNormal));
    }
}

TEST_F(ElementPaletteTest, ColumnsHoldABuiltButtonPerClassInTableOrderAndLayout) {
    for (int i = 0; i < 4; ++i) {
        const C c = paletteCategoryFromInt(i);
        SCOPED_TRACE(i);
        // Only classes that can be built get a button. The layout is computed from this shortened
        // list, so a class left out leaves no hole in the column.
        std::vector<ElementKind> expected;
        for (ElementKind k : paletteCategoryKinds(c))
            if (elementRow(k).make) expected.push_back(k);
        const auto buttons = category(c).buttons();
        // This has to stop the test on a mismatch, because the loop below indexes both expected
        // and the layout by button number.
        ASSERT_EQ(buttons.size(), expected.size());
        const PaletteColumnLayout layout = layoutPaletteColumn(expected, tableHeights(expected));
        for (std::size_t b = 0; b < buttons.size(); ++b) {
            const ElementPaletteButton& button = *buttons[b];
            EXPECT_EQ(button.theElement->className(), elementRow(expected[b]).storedName);
            EXPECT_EQ(button.frame(), (ui::Rect{10, layout.ys[b], 80, elementRow(expected[b]).buttonHeight}));
            EXPECT_EQ(button.buttonView->frame(), (ui::Rect{0, 0, 80, elementRow(expected[b]).buttonHeight}));
            EXPECT_EQ(button.mainViewController, &vc());
            // Templates belong to no page; they keep the controller link.
            EXPECT_TRUE(button.theElement->page.expired());
            EXPECT_EQ(button.theElement->mainViewController, &vc());
            EXPECT_EQ(button.touchStatus, TouchStatus::None);
            EXPECT_TRUE(button.ghostView->image());
            // The ghost has its picture ready but hangs in no view as long as the button is
            // untouched.
            EXPECT_EQ(button.ghostView->superview(), nullptr);
        }
        // The content size is compared only where the column has buttons; an empty column's size
        // is left open.
        if (!buttons.empty()) {
            EXPECT_EQ(category(c).categoryScrollView->contentSize(), (ui::Size{96, layout.contentHeight}));
        }
    }
    // Two categories offering a class hold two templates of their own.
    const auto all = category(C::All).buttons();
    const auto web = category(C::Web).buttons();
    ASSERT_FALSE(web.empty());
    // The pointers are compared, not the class names: the same class may appear in both columns,
    // but never as the same template object.
    for (const auto& a : all) EXPECT_NE(a->theElement, web.front()->theElement);
}

TEST_F(ElementPaletteTest, HeaderTapsOpenTheirCategory) {
    tapHeader(C::IOS);
    // Categories down to the open one keep the full height of 579 and start 33 apart, at 13, 46
    // and 79, so they overlap. Those after it stack below its end: 79 + 579 = 658.
    EXPECT_EQ(category(C::All).frame(), (ui::Rect{28, 13, 96, 579}));
    EXPECT_EQ(category(C::Web).frame(), (ui::Rect{28, 46, 96, 579}));
    EXPECT_EQ(category(C::IOS).frame(), (ui::Rect{28, 79, 96, 579}));
    EXPECT_EQ(category(C::Markup).frame(), (ui::Rect{28, 658, 96, 33}));
    EXPECT_TRUE(showsColumn(C::IOS));
    EXPECT_FALSE(showsColumn(C::All));
    EXPECT_TRUE(category(C::IOS).isShowing);
    EXPECT_FALSE(category(C::All).isShowing);

    tapHeader(C::All);
    EXPECT_EQ(category(C::All).frame(), (ui::Rect{28, 13, 96, 579}));
    EXPECT_EQ(category(C::Web).frame(), (ui::Rect{28, 592, 96, 33}));
    EXPECT_TRUE(showsColumn(C::All));
    // Tapping the open one keeps it open.
    tapHeader(C::All);
    EXPECT_TRUE(showsColumn(C::All));
    EXPECT_EQ(category(C::IOS).frame(), (ui::Rect{28, 625, 96, 33}));
}

TEST_F(ElementPaletteTest, TouchOnThePanelBackgroundTogglesAndOnACategoryDoesNot) {
    // Both flags are set beforehand so that the checks after the tap show it clearing them.
    vc().isPinchingPage = vc().isPanningPageView = true;
    // x 10 of the panel is left of the categories.
    touches().tap({910, 400});
    runFor(0.5);
    // The panel slides 97 points right. Its right edge stood at 900 + 124 = 1024, so 27 points
    // remain left of that line, and the categories, which begin at 28, lie beyond it.
    EXPECT_EQ(palette().paletteView->frame().origin.x, 997);
    EXPECT_FALSE(palette().isShowing);
    EXPECT_FALSE(vc().isPinchingPage);
    EXPECT_FALSE(vc().isPanningPageView);
    // Again x 10 of the panel, which has moved by 97; the strip still in view is what opens it.
    touches().tap({910 + 97, 400});
    runFor(0.5);
    EXPECT_EQ(palette().paletteView->frame().origin.x, 900);
    EXPECT_TRUE(palette().isShowing);

    // The background of the open category, below its last button.
    touches().tap(category(C::All).convertPointTo({48, 570}, nullptr));
    runFor(0.5);
    EXPECT_EQ(palette().paletteView->frame().origin.x, 900);

    palette().hidePalette();
    runFor(0.5);
    EXPECT_EQ(palette().paletteView->frame().origin.x, 1100);
    // Hiding moves the whole panel out, past 1024, yet isShowing stays true: the flag follows the
    // background toggle, not whether the panel can be seen. Code that asks whether it is on screen
    // must look at the frame.
    EXPECT_TRUE(palette().isShowing);
    palette().slideInPalette();
    runFor(0.5);
    EXPECT_EQ(palette().paletteView->frame().origin.x, 900);
}

}  // namespace
}  // namespace wm::testing
