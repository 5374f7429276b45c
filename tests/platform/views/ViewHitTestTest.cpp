/*
 * Checks which view a point lands on. Each case changes a small fixed tree, asks the root for the
 * hit view and compares its name with the expected one. The remaining tests cover a scaled view
 * and the view classes that let touches through until told otherwise.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/View.h"

using ui::Point;
using ui::Rect;
using ui::View;

namespace {

// root (0, 0, 300, 300)
//   back (0, 0, 200, 200)
//     inner (150, 150, 100, 100): sticks out of back by 50 on two sides
//   front (100, 100, 40, 40): over back
struct Tree {
    std::shared_ptr<View> root = std::make_shared<View>(Rect{0, 0, 300, 300});
    std::shared_ptr<View> back = std::make_shared<View>(Rect{0, 0, 200, 200});
    std::shared_ptr<View> inner = std::make_shared<View>(Rect{150, 150, 100, 100});
    std::shared_ptr<View> front = std::make_shared<View>(Rect{100, 100, 40, 40});
    Tree() {
        // Subviews added later lie on top, so front covers back where they overlap.
        root->addSubview(back);
        back->addSubview(inner);
        root->addSubview(front);
    }
};

}  // namespace

TEST(ViewHitTest, Rules) {
    struct Case {
        const char* name;
        std::function<void(Tree&)> change;
        Point at;
        const char* expected;
    };
    // The point (240, 240) lies within inner, which spans 150 to 250, but outside back, which ends
    // at 200. The search does not enter back at all, so root is hit. Switching off interaction on
    // back likewise cuts off inner. For alpha the limit itself still counts: 0.01 is hit, 0.009 is
    // not.
    const Case cases[] = {
        {"frontmost wins", [](Tree&) {}, {120, 120}, "front"},
        {"back where nothing covers it", [](Tree&) {}, {50, 50}, "back"},
        {"nested inside its parent", [](Tree&) {}, {160, 160}, "inner"},
        {"outside the parent's bounds is skipped", [](Tree&) {}, {240, 240}, "root"},
        {"hidden front lets back through", [](Tree& t) { t.front->setHidden(true); }, {120, 120}, "back"},
        {"alpha just below 0.01", [](Tree& t) { t.front->setAlpha(0.009f); }, {120, 120}, "back"},
        {"alpha 0.01 still takes touches", [](Tree& t) { t.front->setAlpha(0.01f); }, {120, 120}, "front"},
        {"no user interaction", [](Tree& t) { t.front->userInteractionEnabled = false; }, {120, 120}, "back"},
        {"parent without interaction hides its children",
         [](Tree& t) { t.back->userInteractionEnabled = false; },
         {160, 160},
         "root"},
        {"hidden root", [](Tree& t) { t.root->setHidden(true); }, {50, 50}, "none"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        // The changes stick to the views, so each case needs a new tree.
        Tree t;
        cases[i].change(t);
        // The root is tested by the same rules as its subviews, so a hidden root gives null.
        View* hit = t.root->hitTest(cases[i].at);
        // Turned into a name so that a failure shows which view was hit instead of an address.
        std::string name = hit == t.root.get()    ? "root"
                           : hit == t.back.get()  ? "back"
                           : hit == t.inner.get() ? "inner"
                           : hit == t.front.get() ? "front"
                           : hit == nullptr       ? "none"
                                                  : "other";
        EXPECT_EQ(name, cases[i].expected);
    }
}

TEST(ViewHitTest, TransformedViewsAreHitWhereTheyShow) {
    auto root = std::make_shared<View>(Rect{0, 0, 400, 400});
    auto v = std::make_shared<View>(Rect{100, 100, 100, 100});
    root->addSubview(v);
    // Scaling is about the center (150, 150). The point 60 maps back to 150 - 90 / 2 = 105, inside
    // the view, while 45 maps to 97.5, just left of its edge at 100.
    v->setTransform(ui::AffineTransform::scale(2, 2));  // shows over (50, 50, 200, 200)
    EXPECT_EQ(root->hitTest({60, 60}), v.get());
    EXPECT_EQ(root->hitTest({45, 60}), root.get());
}

TEST(ViewHitTest, ImageViewsAndLabelsTakeNoTouchesByDefault) {
    auto root = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto image = std::make_shared<ui::ImageView>(Rect{0, 0, 50, 50});
    auto label = std::make_shared<ui::Label>(Rect{50, 0, 50, 50});
    root->addSubview(image);
    root->addSubview(label);
    // The point lies on the image view but falls through to the root, until the flag is switched
    // on below.
    EXPECT_EQ(root->hitTest({10, 10}), root.get());
    EXPECT_EQ(root->hitTest({60, 10}), root.get());
    image->userInteractionEnabled = true;
    EXPECT_EQ(root->hitTest({10, 10}), image.get());
}
