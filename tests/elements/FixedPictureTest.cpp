// The map and the cover flow: one picture stretched over the element, the link row alone, and a
// copy set of the page link and the lock.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "canvas/ElementView.h"
#include "elements/ios/CoverFlowElem.h"
#include "elements/ios/MapElem.h"
#include "model/Page.h"
#include "model/Project.h"
#include "model/ProjectArchive.h"
#include "platform/graphics/Image.h"
#include "platform/views/ImageView.h"
#include "tests/elements/ElementTestSupport.h"

namespace wm {
namespace {

TEST(FixedPictureTest, ThePictureFillsTheContentAndStretchesWithIt) {
    struct Case {
        std::function<ElementPtr()> make;
        std::function<ui::ImageView*(const Element&)> picture;
        const char* name;
        ui::Size size;
        float buttonHeight;
        const char* image;
    };
    // clang-format off
    const Case cases[] = {
        {[] { return std::make_shared<MapElem>(); },
         [](const Element& e) { return static_cast<const MapElem&>(e).mapArea(); }, "Map", {320, 480}, 77,
         "obj_map.png"},
        {[] { return std::make_shared<CoverFlowElem>(); },
         [](const Element& e) { return static_cast<const CoverFlowElem&>(e).coverFlowArea(); }, "Cover Flow",
         {500, 200}, 50, "obj_coverflow.png"},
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
        EXPECT_EQ(c.picture(*e)->frame(), (ui::Rect{12, 12, c.size.width, c.size.height}));
        EXPECT_EQ(e->elementView->frame().size, (ui::Size{c.size.width + 25, c.size.height + 25}));
        e->size = {100, 600};
        e->resize();
        EXPECT_EQ(c.picture(*e)->frame(), (ui::Rect{12, 12, 100, 600}));

        testing::giveEveryField(*e);
        auto copy = e->copyWithZone();
        EXPECT_EQ(copy->className(), e->className());
        EXPECT_EQ(copy->linkPage, 2);
        EXPECT_TRUE(copy->isLocked);
        EXPECT_EQ(copy->size, (ui::Size{123, 45}));
        EXPECT_EQ(copy->text, c.make()->text) << "nothing else travels";
        EXPECT_EQ(copy->textColor, 0);
        Project project;
        project.pages.push_back(std::make_shared<Page>());
        project.pages[0]->elements.push_back(copy);
        auto back = ProjectArchive::readProject(ProjectArchive::archivedData(project));
        ASSERT_TRUE(back);
        EXPECT_EQ(typeid(*back->pages.at(0)->elements.at(0)), typeid(*copy));

        e->destroyView();
        EXPECT_FALSE(c.picture(*e));
        e->destroyView();
        e->resize();
    }
}

}  // namespace
}  // namespace wm
