/*
 * Checks that a view's subview list and its layer's sublayer list stay in step through adding,
 * reordering and removal. The tests build a small family of tagged views, change it through the
 * parent and read both orders back as strings. Others follow the links up to superview and window,
 * including what remains when a parent dies, and the order in which the move hooks run through a
 * subtree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/views/Window.h"

using ui::Rect;
using ui::View;
using ui::ViewPtr;

namespace {

// A parent with subviews tagged 1..n, and checks of both orders (views and their layers).
struct Family {
    ViewPtr parent = std::make_shared<View>(Rect{0, 0, 100, 100});
    // Strong references in creation order. They keep a removed view alive, and reordering the
    // parent's subviews does not disturb them.
    std::vector<ViewPtr> kids;
    explicit Family(int n) {
        for (int i = 1; i <= n; ++i) {
            auto v = std::make_shared<View>(Rect{0, 0, 10, 10});
            v->tag = i;
            kids.push_back(v);
            parent->addSubview(v);
        }
    }
    // Tags start at 1, so tag 3 is kids[2]. There is no range check: the tag must be between 1 and
    // n.
    View* kid(int tag) { return kids[tag - 1].get(); }
    std::string order() const {
        std::string s;
        // Tags are joined from the rearmost to the frontmost without a separator, so the string
        // reads clearly for one-digit tags.
        for (auto& v : parent->subviews()) s += std::to_string(v->tag);
        return s;
    }
    // The order of the subviews' layers among the parent layer's sublayers.
    std::string layerOrder() const {
        std::string s;
        for (auto& l : parent->layer()->sublayers()) {
            // A layer that belongs to no view has no tag to print and shows as "L".
            s += l->view() ? std::to_string(l->view()->tag) : "L";
        }
        return s;
    }
};

}  // namespace

TEST(ViewHierarchy, ZOrderOperations) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas can capture nothing and reach the views through
        // the Family they are given.
        void (*op)(Family&);
        const char* order;
    } cases[] = {
        {"add appends", [](Family&) {}, "1234"},
        {"bring to front", [](Family& f) { f.parent->bringSubviewToFront(f.kid(2)); }, "1342"},
        {"bring the frontmost to front", [](Family& f) { f.parent->bringSubviewToFront(f.kid(4)); }, "1234"},
        {"send to back", [](Family& f) { f.parent->sendSubviewToBack(f.kid(3)); }, "3124"},
        {"exchange", [](Family& f) { f.parent->exchangeSubviewAtIndex(0, 2); }, "3214"},
        {"exchange out of range", [](Family& f) { f.parent->exchangeSubviewAtIndex(1, 9); }, "1234"},
        {"insert at index", [](Family& f) { f.parent->insertSubview(f.kids[3], 1); }, "1423"},
        {"insert past the end", [](Family& f) { f.parent->insertSubview(f.kids[0], 99); }, "2341"},
        {"insert above", [](Family& f) { f.parent->insertSubviewAbove(f.kids[0], f.kid(3)); }, "2314"},
        {"insert below", [](Family& f) { f.parent->insertSubviewBelow(f.kids[3], f.kid(2)); }, "1423"},
        {"insert above the frontmost", [](Family& f) { f.parent->insertSubviewAbove(f.kids[1], f.kid(4)); },
         "1342"},
        {"remove", [](Family& f) { f.kids[1]->removeFromSuperview(); }, "134"},
        {"re-add moves to front", [](Family& f) { f.parent->addSubview(f.kids[0]); }, "2341"},
        {"one level up (exchange with the next)",
         [](Family& f) {
             // The view is known to be a subview, so the optional index holds a value. Tag 2 sits
             // at index 1, and exchanging 1 with 2 gives "1324".
             size_t i = *f.parent->indexOfSubview(f.kid(2));
             f.parent->exchangeSubviewAtIndex(i, i + 1);
         },
         "1324"},
    };
    // Inserting a view that is already a subview moves it, and the index counts in the list
    // without it: taking 4 out of "1234" and putting it at 1 gives "1423". An index past the end
    // means the front, while an exchange with an index out of range changes nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh family for each case, so the operations do not build on one another.
        Family f(4);
        c.op(f);
        EXPECT_EQ(f.order(), c.order);
        EXPECT_EQ(f.layerOrder(), c.order);
    }
}

TEST(ViewHierarchy, PlainSublayersKeepTheirPlaceAmongSubviewLayers) {
    Family f(2);
    auto overlay = std::make_shared<ui::Layer>();
    f.parent->layer()->insertSublayer(overlay, 0);
    EXPECT_EQ(f.layerOrder(), "L12");
    auto third = std::make_shared<View>();
    third->tag = 3;
    f.parent->addSubview(third);
    // Index 0 counts subviews, not sublayers: view 2 goes just beneath view 1's layer and stays
    // above the plain layer.
    f.parent->insertSubview(f.kids[1], 0);
    EXPECT_EQ(f.order(), "213");
    EXPECT_EQ(f.layerOrder(), "L213");
    // Sending to the back, unlike inserting at index 0, goes beneath the plain layer as well.
    f.parent->sendSubviewToBack(third.get());
    EXPECT_EQ(f.layerOrder(), "3L21");
}

TEST(ViewHierarchy, IndexTagAndDescendants) {
    Family f(3);
    auto grandchild = std::make_shared<View>();
    grandchild->tag = 99;
    f.kids[2]->addSubview(grandchild);
    EXPECT_EQ(f.parent->indexOfSubview(f.kid(3)), 2u);
    // The index covers direct subviews only, while viewWithTag below finds the same grandchild
    // deeper down.
    EXPECT_EQ(f.parent->indexOfSubview(grandchild.get()), std::nullopt);
    EXPECT_EQ(f.parent->viewWithTag(99), grandchild);
    EXPECT_EQ(f.parent->viewWithTag(2).get(), f.kid(2));
    EXPECT_EQ(f.parent->viewWithTag(7), nullptr);
    EXPECT_TRUE(grandchild->isDescendantOfView(f.parent.get()));
    // A view counts as its own descendant.
    EXPECT_TRUE(grandchild->isDescendantOfView(grandchild.get()));
    EXPECT_FALSE(f.parent->isDescendantOfView(grandchild.get()));
    EXPECT_FALSE(grandchild->isDescendantOfView(f.kid(1)));
}

TEST(ViewHierarchy, CyclesAreRefused) {
    Family f(1);
    auto child = f.kids[0];
    // This would make the parent its own grandchild, and the next line its own child. Both calls
    // are ignored and leave the lists as they were.
    child->addSubview(f.parent);
    f.parent->addSubview(f.parent);
    EXPECT_EQ(f.parent->superview(), nullptr);
    EXPECT_EQ(child->subviews().size(), 0u);
    EXPECT_EQ(f.order(), "1");
}

TEST(ViewHierarchy, TheSuperviewLinkIsClearedWhenTheParentDies) {
    // Held from outside the inner block, so the view outlives its parent and a link left behind
    // would dangle.
    auto kept = std::make_shared<View>();
    {
        auto parent = std::make_shared<View>();
        parent->addSubview(kept);
        EXPECT_EQ(kept->superview(), parent.get());
        EXPECT_EQ(kept->layer()->superlayer(), parent->layer().get());
    }
    EXPECT_EQ(kept->superview(), nullptr);
    EXPECT_EQ(kept->layer()->superlayer(), nullptr);
    // A parent's layer that outlives its view lets go of the subviews' layers.
    auto parent = std::make_shared<View>();
    // This reference keeps the layer alive after its view is gone.
    auto layer = parent->layer();
    parent->addSubview(kept);
    parent.reset();
    EXPECT_TRUE(layer->sublayers().empty());
    EXPECT_EQ(layer->view(), nullptr);
}

namespace {

// Writes each hook call to a shared log, with a null destination told apart. didMoveToWindow has
// no argument, so it asks window(), which must already hold the new value by then.
struct HookView : View {
    std::vector<std::string>* log;
    explicit HookView(std::vector<std::string>* l) : log(l) {}
    void willMoveToSuperview(View* s) override { log->push_back(s ? "willMove" : "willMove(null)"); }
    void didMoveToSuperview() override { log->push_back("didMove"); }
    void willMoveToWindow(ui::Window* w) override { log->push_back(w ? "willWindow" : "willWindow(null)"); }
    void didMoveToWindow() override { log->push_back(window() ? "didWindow" : "didWindow(null)"); }
};

}  // namespace

TEST(ViewHierarchy, MoveHooksRunInOrder) {
    // Declared before the views and so destroyed after them, since they write through a raw
    // pointer to it.
    std::vector<std::string> log;
    auto window = std::make_shared<ui::Window>();
    auto parent = std::make_shared<View>();
    auto v = std::make_shared<HookView>(&log);
    auto grand = std::make_shared<HookView>(&log);
    v->addSubview(grand);
    // Drops the entries that adding the grandchild has just produced.
    log.clear();
    // The parent is in no window yet, so no window hooks run, and the grandchild, whose own
    // superview stays the same, logs nothing.
    parent->addSubview(v);
    EXPECT_EQ(log, (std::vector<std::string>{"willMove", "didMove"}));
    log.clear();
    window->addSubview(parent);
    // The whole subtree hears of the window.
    EXPECT_EQ(log, (std::vector<std::string>{"willWindow", "willWindow", "didWindow", "didWindow"}));
    log.clear();
    // The order is fixed: the "will" hooks for superview and window come first, while the old
    // links still stand, then the "did" hooks. Window hooks run for the view and its grandchild,
    // superview hooks for the removed view alone.
    v->removeFromSuperview();
    EXPECT_EQ(log, (std::vector<std::string>{"willMove(null)", "willWindow(null)", "willWindow(null)",
                                             "didMove", "didWindow(null)", "didWindow(null)"}));
    EXPECT_EQ(grand->window(), nullptr);
}

TEST(ViewHierarchy, RemovingTheLastReferenceInsideAHookIsSafe) {
    struct SelfRemover : View {
        void didMoveToWindow() override {
            // Removal changes the window again and brings the hook back with a null window; the
            // condition stops a second removal.
            if (window()) removeFromSuperview();
        }
    };
    auto window = std::make_shared<ui::Window>();
    // The test keeps no pointer of its own, so the removal inside the hook takes away the window's
    // hold on the view while its method is still running.
    window->addSubview(std::make_shared<SelfRemover>());
    EXPECT_TRUE(window->subviews().empty());
}
