// The map and the cover flow: one picture stretched over the element, the link row alone, and a
// copy set of the page link and the lock.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "canvas/ElementView.h"
#include "elements/ios/CoverFlowElem.h"
#include "elements/ios/MapElem.h"
#include "model/Page.h"
#include "platform/graphics/Image.h"
#include "platform/views/ImageView.h"
#include "tests/elements/ElementTestSupport.h"

namespace wm {
namespace {

TEST(FixedPictureTest, ThePictureFillsTheContentAndStretchesWithIt) {
    struct Case {
        std::function<ElementPtr()> make;
        // The cast inside is unchecked, so make and picture of one case must name the same class.
        std::function<ui::ImageView*(const Element&)> picture;
        const char* name;
        ui::Size size;
        float buttonHeight;
        const char* image;
    };
    // clang-format off
    const Case cases[] = {
        {[] { return std::make_shared<MapElem>(); },
         [](const Element& e) { return static_cast<const MapElem&>(e).mapArea(); },
         "Map",
         {320, 480},
         77,
         "obj_map.png"},
        {[] { return std::make_shared<CoverFlowElem>(); },
         [](const Element& e) { return static_cast<const CoverFlowElem&>(e).coverFlowArea(); },
         "Cover Flow",
         {500, 200},
         50,
         "obj_coverflow.png"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = c.make();
        EXPECT_EQ(e->name, c.name);
        EXPECT_EQ(e->size, c.size);
        EXPECT_EQ(e->getButtonSize(), (ui::Size{80, c.buttonHeight}));
        EXPECT_TRUE(e->paletteImage);
        e->constructView();
        ASSERT_TRUE(c.picture(*e));
        EXPECT_EQ(c.picture(*e)->image(), ui::Image::named(c.image));
        // The picture starts 12 points in from the element view's top left corner, and the view is
        // 25 points larger than the element both ways: the 320 by 480 map sits in a view of 345 by
        // 505.
        EXPECT_EQ(c.picture(*e)->frame(), (ui::Rect{12, 12, c.size.width, c.size.height}));
        EXPECT_EQ(e->elementView->frame().size, (ui::Size{c.size.width + 25, c.size.height + 25}));
        // These proportions differ from both defaults, which shows that the picture takes the new
        // width and height as they are, without keeping its aspect ratio.
        e->size = {100, 600};
        e->resize();
        EXPECT_EQ(c.picture(*e)->frame(), (ui::Rect{12, 12, 100, 600}));

        e->destroyView();
        EXPECT_FALSE(c.picture(*e));
        // Nothing is checked from here on; the second teardown and the resize pass by returning
        // normally with the picture gone.
        e->destroyView();
        e->resize();
    }
}

}  // namespace
}  // namespace wm
