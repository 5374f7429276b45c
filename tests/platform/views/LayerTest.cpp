/*
 * Tests a layer tree on its own, without views: the order and ownership of sublayers, and how
 * position, anchor point and transform combine into a frame.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/views/Layer.h"

using ui::Layer;
using ui::LayerPtr;
using ui::Rect;

namespace {

// The map is keyed by bare pointer and owns nothing, so the returned LayerPtr must be kept for the
// name to stay meaningful.
LayerPtr named(const char* name, std::map<const Layer*, std::string>& names) {
    auto l = std::make_shared<Layer>();
    names[l.get()] = name;
    return l;
}

}  // namespace

TEST(Layer, SublayerOperations) {
    std::map<const Layer*, std::string> names;
    auto root = named("root", names);
    auto a = named("a", names), b = named("b", names), c = named("c", names);
    auto order = [&] {
        std::string s;
        for (auto& l : root->sublayers()) s += names[l.get()];
        return s;
    };
    root->addSublayer(a);
    root->addSublayer(b);
    root->insertSublayer(c, 0);
    EXPECT_EQ(order(), "cab");
    // An index past the end appends. As c is already a child it is moved, not added twice.
    root->insertSublayer(c, 99);
    EXPECT_EQ(order(), "abc");
    root->insertSublayerBelow(c, a.get());
    EXPECT_EQ(order(), "cab");
    root->insertSublayerAbove(c, a.get());
    EXPECT_EQ(order(), "acb");
    b->removeFromSuperlayer();
    EXPECT_EQ(order(), "ac");
    EXPECT_EQ(b->superlayer(), nullptr);
    // Moving a layer to another parent takes it out of the first.
    b->addSublayer(a);
    EXPECT_EQ(order(), "c");
    EXPECT_EQ(a->superlayer(), b.get());
    // Cycles are refused.
    a->addSublayer(b);
    EXPECT_EQ(b->superlayer(), nullptr);
    EXPECT_TRUE(a->sublayers().empty());
    EXPECT_TRUE(a->isDescendantOf(b.get()));
}

TEST(Layer, GeometryAndTheParentGoingFirst) {
    auto layer = std::make_shared<Layer>();
    layer->setFrame({10, 20, 30, 40});
    // The default anchor is the centre: 10 + 30 / 2 = 25 and 20 + 40 / 2 = 40.
    EXPECT_EQ(layer->position(), (ui::Point{25, 40}));
    EXPECT_EQ(layer->bounds(), (Rect{0, 0, 30, 40}));
    layer->setAnchorPoint({0, 0});
    // Changing the anchor keeps the position, so the frame shifts until its top left corner lies
    // at (25, 40).
    EXPECT_EQ(layer->frame(), (Rect{25, 40, 30, 40}));
    layer->setTransform(ui::AffineTransform::scale(2, 0.5f));
    EXPECT_EQ(layer->frame(), (Rect{25, 40, 60, 20}));
    // Scaled about the anchor, then moved to the position: 30 * 2 + 25 = 85 and 40 * 0.5 + 40 =
    // 60.
    EXPECT_EQ(layer->transformToSuperlayer().apply(ui::Point{30, 40}), (ui::Point{85, 60}));
    {
        // The parent dies at the end of this block while the child lives on, so the child's link
        // to it must be cleared, not left dangling.
        auto parent = std::make_shared<Layer>();
        parent->addSublayer(layer);
    }
    EXPECT_EQ(layer->superlayer(), nullptr);
    EXPECT_EQ(layer->view(), nullptr);
}
