#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/views/View.h"

using ui::Rect;
using ui::View;

namespace {

void expectRectNear(Rect a, Rect b) {
    EXPECT_NEAR(a.origin.x, b.origin.x, 1e-3f) << "x";
    EXPECT_NEAR(a.origin.y, b.origin.y, 1e-3f) << "y";
    EXPECT_NEAR(a.size.width, b.size.width, 1e-3f) << "width";
    EXPECT_NEAR(a.size.height, b.size.height, 1e-3f) << "height";
}

}  // namespace

TEST(Autoresizing, MasksShareTheChangeAmongFlexibleParts) {
    // The parent grows from 200 x 100 to 300 x 150; the child starts at (20, 10, 100, 50), so its
    // right margin is 80 and its bottom margin 40.
    struct Case {
        unsigned mask;
        Rect result;
    } cases[] = {
        {0, {20, 10, 100, 50}},
        {18, {20, 10, 200, 100}},    // flexible width and height
        {1, {120, 10, 100, 50}},     // left margin takes it all
        {4, {20, 10, 100, 50}},      // right margin: the child stays
        {1 | 4, {40, 10, 100, 50}},  // 20 : 80
        {1 | 2, {20 + 100 * 20 / 120.0f, 10, 100 + 100 * 100 / 120.0f, 50}},
        {1 | 2 | 4, {30, 10, 150, 50}},                  // 20 : 100 : 80
        {8, {20, 60, 100, 50}},                          // top margin
        {16 | 32, {20, 10, 100, 50 + 50 * 50 / 90.0f}},  // height 50 : bottom 40
        {8 | 32, {20, 20, 100, 50}},                     // 10 : 40
        {2 | 8, {20, 60, 200, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        auto parent = std::make_shared<View>(Rect{0, 0, 200, 100});
        auto child = std::make_shared<View>(Rect{20, 10, 100, 50});
        child->autoresizingMask = c.mask;
        parent->addSubview(child);
        parent->setFrame({0, 0, 300, 150});
        expectRectNear(child->frame(), c.result);
    }
}

TEST(Autoresizing, FlexibleWidthAndHeightFollowTheParentBothWays) {
    auto parent = std::make_shared<View>(Rect{0, 0, 200, 100});
    auto child = std::make_shared<View>(Rect{20, 10, 160, 80});
    auto grandchild = std::make_shared<View>(Rect{0, 0, 160, 80});
    child->autoresizingMask = 18;
    grandchild->autoresizingMask = 18;
    parent->addSubview(child);
    child->addSubview(grandchild);

    parent->setBounds({0, 0, 300, 200});
    EXPECT_EQ(child->frame(), (Rect{20, 10, 260, 180}));
    EXPECT_EQ(grandchild->frame(), (Rect{0, 0, 260, 180}));

    parent->setFrame({50, 50, 40, 20});  // down to nothing inside the margins
    EXPECT_EQ(child->frame(), (Rect{20, 10, 0, 0}));
    EXPECT_EQ(grandchild->frame(), (Rect{0, 0, 0, 0}));
    // A move alone resizes nothing.
    parent->setCenter({500, 500});
    EXPECT_EQ(child->frame(), (Rect{20, 10, 0, 0}));
}

TEST(Autoresizing, OffOrWithNothingFlexibleToShare) {
    auto parent = std::make_shared<View>(Rect{0, 0, 200, 100});
    auto child = std::make_shared<View>(Rect{20, 10, 100, 50});
    child->autoresizingMask = 18;
    parent->autoresizesSubviews = false;
    parent->addSubview(child);
    parent->setFrame({0, 0, 300, 150});
    EXPECT_EQ(child->frame(), (Rect{20, 10, 100, 50}));

    // All flexible parts of zero size share the change evenly.
    auto empty = std::make_shared<View>(Rect{0, 0, 0, 0});
    empty->autoresizingMask = ui::AutoresizingFlexibleWidth;
    auto box = std::make_shared<View>(Rect{0, 0, 0, 0});
    box->addSubview(empty);
    box->setFrame({0, 0, 100, 100});
    EXPECT_EQ(empty->frame(), (Rect{0, 0, 100, 0}));
}

TEST(Autoresizing, ABoundsSizeChangeAsksForLayout) {
    struct Counting : View {
        int layouts = 0;
        void layoutSubviews() override { ++layouts; }
    };
    auto v = std::make_shared<Counting>();
    v->layoutIfNeeded();
    int before = v->layouts;
    v->setFrame({0, 0, 10, 10});
    v->setFrame({0, 0, 10, 20});
    v->layoutIfNeeded();
    v->layoutIfNeeded();
    EXPECT_EQ(v->layouts, before + 1);
    v->setCenter({40, 40});
    v->layoutIfNeeded();
    EXPECT_EQ(v->layouts, before + 1);
}

// A pass from the root reaches every view asked to lay out, however deep, and only those; a view
// marked by another's layout in the same pass is laid out in it when the walk has yet to reach it.
TEST(Autoresizing, ALayoutPassReachesEachMarkedViewOnly) {
    struct Counting : View {
        int layouts = 0;
        std::function<void()> whileLayingOut;
        void layoutSubviews() override {
            ++layouts;
            if (whileLayingOut) whileLayingOut();
        }
    };
    auto root = std::make_shared<Counting>();
    std::shared_ptr<Counting> kids[2], grandkids[2];
    for (int i = 0; i < 2; ++i) {
        kids[i] = std::make_shared<Counting>();
        grandkids[i] = std::make_shared<Counting>();
        root->addSubview(kids[i]);
        kids[i]->addSubview(grandkids[i]);
    }
    root->layoutIfNeeded();
    const auto counts = [&] {
        return std::vector<int>{root->layouts, kids[0]->layouts, grandkids[0]->layouts, kids[1]->layouts,
                                grandkids[1]->layouts};
    };
    const std::vector<int> start = counts();

    grandkids[1]->setNeedsLayout();
    root->layoutIfNeeded();
    std::vector<int> expected = start;
    expected[4] += 1;
    EXPECT_EQ(counts(), expected);
    root->layoutIfNeeded();
    EXPECT_EQ(counts(), expected) << "nothing is marked any more";

    // The first child's layout marks the second's child, which the walk reaches next, and the
    // root, which it has passed: that one waits for the next pass.
    grandkids[0]->whileLayingOut = [&] {
        grandkids[1]->setNeedsLayout();
        root->setNeedsLayout();
    };
    grandkids[0]->setNeedsLayout();
    root->layoutIfNeeded();
    expected[2] += 1;
    expected[4] += 1;
    EXPECT_EQ(counts(), expected);
    grandkids[0]->whileLayingOut = nullptr;
    root->layoutIfNeeded();
    expected[0] += 1;
    EXPECT_EQ(counts(), expected);

    // A marked view moved under another parent is still reached.
    auto moved = std::make_shared<Counting>();
    moved->setNeedsLayout();
    grandkids[0]->addSubview(moved);
    root->layoutIfNeeded();
    EXPECT_EQ(moved->layouts, 1);
}
