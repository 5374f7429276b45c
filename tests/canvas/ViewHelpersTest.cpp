/*
 * Checks the helpers that reorder a view among its siblings and report its place there. Each table
 * row builds a fresh parent with four tagged children, applies one operation to one child and
 * compares the tags read back from the parent. The last test turns to a view without a parent,
 * where the two index functions give different answers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "canvas/ViewHelpers.h"
#include "platform/views/View.h"

namespace wm {
namespace {

struct Family {
    std::shared_ptr<ui::View> parent = std::make_shared<ui::View>();
    std::vector<std::shared_ptr<ui::View>> kids;

    Family() {
        for (int i = 0; i < 4; ++i) {
            kids.push_back(std::make_shared<ui::View>());
            // The tag is the starting position, so order() reads as a permutation: {1, 2, 3, 0}
            // means child 0 went to the end of the list, which is the front.
            kids.back()->tag = i;
            parent->addSubview(kids.back());
        }
    }
    std::vector<int> order() const {
        std::vector<int> tags;
        for (const auto& v : parent->subviews()) tags.push_back(v->tag);
        return tags;
    }
};

using Op = void (*)(ui::View&);

TEST(ViewHelpersTest, EachOperationOnEachPlace) {
    struct Case {
        const char* name;
        Op op;
        int child;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"front from the back", bringToFront, 0, {1, 2, 3, 0}},
        {"front when in front", bringToFront, 3, {0, 1, 2, 3}},
        {"back from the middle", sentToBack, 2, {2, 0, 1, 3}},
        {"back when at the back", sentToBack, 0, {0, 1, 2, 3}},
        {"up one from the middle", bringOneLevelUp, 1, {0, 2, 1, 3}},
        {"up one when frontmost", bringOneLevelUp, 3, {0, 1, 2, 3}},
        {"down one from the middle", sendOneLevelDown, 2, {0, 2, 1, 3}},
        {"down one when backmost", sendOneLevelDown, 0, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        Family f;
        c.op(*f.kids[static_cast<size_t>(c.child)]);
        EXPECT_EQ(f.order(), c.expected) << c.name;
    }
}

TEST(ViewHelpersTest, IndexAndViewsWithoutSuperview) {
    Family f;
    EXPECT_EQ(getSubviewIndex(*f.kids[2]), 2);
    EXPECT_EQ(subviewIndex(*f.kids[0]), 0);
    auto loose = std::make_shared<ui::View>();
    EXPECT_EQ(getSubviewIndex(*loose), 0);  // the public answer cannot tell it from the backmost
    EXPECT_EQ(subviewIndex(*loose), std::nullopt);
    // Without a superview there is no list to reorder, so the four calls must return quietly and
    // leave the view unattached.
    bringToFront(*loose);
    sentToBack(*loose);
    bringOneLevelUp(*loose);
    sendOneLevelDown(*loose);
    EXPECT_EQ(loose->superview(), nullptr);
}

}  // namespace
}  // namespace wm
