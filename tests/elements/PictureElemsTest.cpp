// The image and icon elements: their pieces for a few sizes and marker snaps, defaults, copies
// and store round trips (pictures and icon indexes a file may carry), the photo import, and the
// icon's chooser and size rows with their undo entries and markers.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

#include "canvas/ElementPropertiesViewController.h"
#include "canvas/ElementView.h"
#include "elements/basic/IconElem.h"
#include "elements/basic/ImageElem.h"
#include "model/GroupedElement.h"
#include "model/HistoryManager.h"
#include "model/Page.h"
#include "model/PlainElement.h"
#include "model/Project.h"
#include "model/ProjectArchive.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/PictureBudget.h"
#include "platform/services/ImagePickerController.h"
#include "platform/storage/ImageObject.h"
#include "platform/testing/ServiceAnswers.h"
#include "platform/views/Button.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/views/PopoverController.h"
#include "platform/views/ScrollView.h"
#include "platform/views/SegmentedControl.h"
#include "tests/app/PopoverFixture.h"
#include "tests/elements/ElementTestSupport.h"
#include "tests/model/ArchiveBuilder.h"

namespace wm {
namespace {

using ui::Rect;

// Builds an element and lays it out once. A negative thickness keeps the one the constructor set,
// so tests of negative or NaN codes assign the field themselves. The marker and the adjustment
// belong to the element view and must be in place before resize, which works the snap into the
// piece.
template <class E>
std::shared_ptr<E> built(ui::Size size, float thickness = -1, int marker = -1, ui::Point adjustment = {}) {
    auto e = std::make_shared<E>();
    e->size = size;
    if (thickness >= 0) e->thickness = thickness;
    e->constructView();
    e->elementView->lastHitResizer = marker;
    e->elementView->alignmentAdjustment = adjustment;
    e->resize();
    return e;
}

// Writes the elements as the first page of a new project and reads them back. A failed read gives
// an empty vector, so callers check the size or use at(0), which throws instead of reading past
// the end.
std::vector<ElementPtr> roundTrip(const std::vector<ElementPtr>& elements) {
    Project project;
    project.pages.push_back(std::make_shared<Page>());
    project.pages[0]->elements = elements;
    auto back = ProjectArchive::readProject(ProjectArchive::archivedData(project));
    return back ? back->pages.at(0)->elements : std::vector<ElementPtr>{};
}

// Red in the top half, blue below: a picture turned on its side would show it.
ui::ImagePtr redOverBlue(ui::Size size) {
    // The picture has to be taken while the context is still open, so endImageContext comes last.
    // For 640 x 480 the red covers y from 0 to 240 and the blue the 240 below.
    ui::beginImageContext(size);
    ui::GraphicsContext* ctx = ui::currentContext();
    ctx->setFillColor(ui::Color::red());
    ctx->fillRect({0, 0, size.width, size.height / 2});
    ctx->setFillColor(ui::Color::blue());
    ctx->fillRect({0, size.height / 2, size.width, size.height / 2});
    auto image = ui::imageFromCurrentImageContext();
    ui::endImageContext();
    return image;
}

TEST(PictureElemsTest, PiecesForSizesCodesAndMarkerSnaps) {
    // A code of -1 leaves the element's own thickness and a marker of -1 stands for no snap. The
    // piece is measured inside the element view, hence its origin at 12, 12.
    struct Case {
        const char* name;
        bool icon;
        ui::Size size;
        float code;
        int marker;
        ui::Point adjustment;
        Rect piece;
    };
    // An image piece is 3 wider than its element: 200 gives 203. Snapping the top left by 4, 6
    // moves the origin to 16, 18 and takes the same off the size: 203 - 4 = 199 and 100 - 6 = 94.
    // Snapping the bottom right by 5, -2 leaves the origin and gives 208 x 98. Icons get no extra
    // 3, so 120 x 80 becomes 125 x 78.
    const Case cases[] = {
        {"new image", false, {200, 200}, -1, -1, {}, {12, 12, 203, 200}},
        {"image, top-left snapped", false, {200, 100}, -1, 0, {4, 6}, {16, 18, 199, 94}},
        {"image, bottom-right snapped", false, {200, 100}, -1, 4, {5, -2}, {12, 12, 208, 98}},
        {"medium icon", true, {90, 30}, 2, -1, {}, {12, 12, 50, 50}},
        {"large icon", true, {10, 10}, 1, -1, {}, {12, 12, 75, 75}},
        {"small icon", true, {10, 10}, 3, -1, {}, {12, 12, 25, 25}},
        {"free icon keeps its size", true, {120, 80}, 0, -1, {}, {12, 12, 120, 80}},
        {"free icon, bottom-right snapped", true, {120, 80}, 0, 4, {5, -2}, {12, 12, 125, 78}},
        {"unknown code keeps the size", true, {33, 44}, 7, -1, {}, {12, 12, 33, 44}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.icon) {
            auto e = built<IconElem>(c.size, c.code, c.marker, c.adjustment);
            EXPECT_EQ(e->iconArea->frame(), c.piece);
            // A fixed code replaces the element's size during the layout, for example 90 x 30 by
            // 50 x 50, and the outer view has to follow that new size.
            EXPECT_EQ(e->elementView->frame(), e->viewFrame());
        } else {
            auto e = built<ImageElem>(c.size, c.code, c.marker, c.adjustment);
            EXPECT_EQ(e->imageArea->frame(), c.piece);
        }
    }
}

TEST(PictureElemsTest, NewImageShowsThePlaceholderAndKeepsItsViewThroughRebuilds) {
    auto e = std::make_shared<ImageElem>();
    EXPECT_EQ(e->size, (ui::Size{200, 200}));
    EXPECT_EQ(e->name, "Image");
    EXPECT_EQ(e->getButtonSize(), (ui::Size{80, 77}));
    EXPECT_EQ(e->paletteImage, ui::Image::named("pal_obj_image.png"));
    ASSERT_TRUE(e->imageArea);
    EXPECT_TRUE(e->imageArea->image());
    EXPECT_EQ(e->imageArea->image(), ui::Image::named("obj_image.png"));
    EXPECT_FALSE(e->imageArea->opaque);
    // The image view exists from construction on and holds the picture, so destroyView may take it
    // out of the element view but must not drop it. The pointer is kept to prove that the same
    // view goes back in.
    const auto view = e->imageArea;
    e->destroyView();  // before any build
    e->constructView();
    e->constructView();
    EXPECT_EQ(e->elementView->subviews().size(), 1u);
    e->destroyView();
    e->destroyView();
    EXPECT_TRUE(e->elementView->subviews().empty());
    EXPECT_EQ(e->imageArea, view) << "kept while the page is not shown";
    e->constructView();
    EXPECT_EQ(e->elementView->subviews().front(), view);
}

TEST(PictureElemsTest, NewIconItsTableAndIndexesOutsideIt) {
    auto e = std::make_shared<IconElem>();
    EXPECT_EQ(e->size, (ui::Size{50, 50}));
    EXPECT_EQ(e->sizeCode(), 2);
    EXPECT_EQ(e->activeTabIndex, 0);
    EXPECT_EQ(e->name, "Icon");
    EXPECT_EQ(e->getButtonSize(), (ui::Size{80, 40}));
    EXPECT_EQ(e->paletteImage, ui::Image::named("obj_icon.png"));
    EXPECT_EQ(e->elementView->parentElement, e.get());
    ASSERT_EQ(e->iconFilenames.size(), 120u);
    for (const auto& name : e->iconFilenames) EXPECT_TRUE(ui::Image::named(name)) << name;
    EXPECT_EQ(e->iconFilenames[54], "icon_mobile_3G_flat.png");
    EXPECT_EQ(e->iconFilenames[119], "icon_twitter.png");

    e->destroyView();
    e->constructView();
    e->constructView();
    EXPECT_EQ(e->elementView->subviews().size(), 1u);
    EXPECT_EQ(e->iconArea->image(), ui::Image::named("obj_icon.png"));
    e->doActiveIndex(54);
    EXPECT_EQ(e->iconArea->image(), ui::Image::named("icon_mobile_3G_flat.png"));
    // The table ends at 119, so 120 is the first index past it. Such an index must clear the
    // picture and not leave the one of index 54 showing.
    for (int outside : {120, -1, 1 << 30}) {
        e->doActiveIndex(outside);
        EXPECT_FALSE(e->iconArea->image()) << outside;
    }
    // Converting 1e30 or NaN to int is undefined in C++, so the code has to be range-checked as a
    // float first. A size that stays 40 x 30 shows that none of the fixed squares was taken.
    for (float odd : {-1.0f, 1e30f, std::numeric_limits<float>::quiet_NaN()}) {
        e->thickness = odd;
        e->size = {40, 30};
        e->resize();
        EXPECT_EQ(e->size, (ui::Size{40, 30})) << odd;
    }
    e->destroyView();
    e->destroyView();
    // Unlike the image element, the icon drops its view here. Nothing is lost, as the picture
    // follows from activeTabIndex at the next build.
    EXPECT_FALSE(e->iconArea);
    e->resize();
    e->doActiveIndex(3);  // no view: only the index
    EXPECT_EQ(e->activeTabIndex, 3);
}

TEST(PictureElemsTest, IconMarkersWorkOnlyAtTheFreeSizeOrInAGroup) {
    auto e = built<IconElem>({50, 50});
    EXPECT_FALSE(e->canResizeWithMarker(ResizeMarker::BottomRight));
    // The answer follows the current thickness at once, with no new layout in between.
    e->thickness = 0;
    EXPECT_TRUE(e->canResizeWithMarker(ResizeMarker::BottomRight));
    e->thickness = 1;
    auto group = std::make_shared<GroupedElement>();
    e->group = group;
    EXPECT_TRUE(e->canResizeWithMarker(ResizeMarker::Top));
    // Locked, neither the free size nor a group offers a marker.
    e->isLocked = true;
    EXPECT_FALSE(e->canResizeWithMarker(ResizeMarker::Top));
    e->group.reset();
    e->thickness = 0;
    EXPECT_FALSE(e->canResizeWithMarker(ResizeMarker::BottomRight));
}

// A file may carry any number as the size code: what no segment offers is the free size, for
// the size, the markers and the segment shown alike.
TEST(PictureElemsTest, ASizeCodeOutsideTheSegmentsIsTheFreeSize) {
    // The thickness is what a file may hold, the code what sizeCode makes of it. 3.5 is cut to 3
    // and gives the small square, while 4 is the first whole number past the segments and gives
    // the free size.
    struct Case {
        float thickness;
        int code;
        ui::Size size;  // laid out from 120 x 80
    };
    const Case cases[] = {
        {0, 0, {120, 80}},     {1, 1, {75, 75}},     {3, 3, {25, 25}},
        {3.5f, 3, {25, 25}},   {4, 0, {120, 80}},    {-1, 0, {120, 80}},
        {-0.5f, 0, {120, 80}}, {1e9f, 0, {120, 80}}, {std::numeric_limits<float>::quiet_NaN(), 0, {120, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thickness);
        auto e = built<IconElem>({120, 80});
        e->thickness = c.thickness;
        // The helper has already laid the icon out with the default code 2, which made it 50 x 50.
        // The rectangle must be set again, or the free size cases would start from that square.
        e->size = {120, 80};
        e->resize();
        EXPECT_EQ(e->sizeCode(), c.code);
        EXPECT_EQ(e->size, c.size);
        EXPECT_EQ(e->canResizeWithMarker(ResizeMarker::BottomRight), c.code == IconElem::kCustom);
    }
}

TEST(PictureElemsTest, CopiesAndStoredElementsKeepOnePictureAndTheIconIndex) {
    auto image = built<ImageElem>({200, 200});
    // This fills the fields with test values, among them the size 123 x 45 expected after reading.
    // The picture, and below it the icon's index and code, are set afterwards so that they are not
    // overwritten.
    testing::giveEveryField(*image);
    auto picture = ui::Image::filled({30, 20}, ui::Color::red());
    image->imageArea->setImage(picture);
    auto imageCopy = std::dynamic_pointer_cast<ImageElem>(image->copyWithZone());
    ASSERT_TRUE(imageCopy);
    EXPECT_NE(imageCopy->imageArea, image->imageArea);
    EXPECT_EQ(imageCopy->imageArea->image(), picture) << "copies share one picture";

    auto icon = built<IconElem>({50, 50});
    testing::giveEveryField(*icon);
    icon->activeTabIndex = 54;
    // The free size lets 123 x 45 survive the layout after reading. With a fixed code
    // constructView would put a square in its place.
    icon->thickness = 0;
    auto iconCopy = std::dynamic_pointer_cast<IconElem>(icon->copyWithZone());
    ASSERT_TRUE(iconCopy);
    EXPECT_EQ(iconCopy->thickness, 0);
    EXPECT_FALSE(iconCopy->iconArea);

    // Stored: an element and its copy both come back with the picture; the icon with its index.
    const auto back = roundTrip({image, imageCopy, icon});
    ASSERT_EQ(back.size(), 3u);
    for (int i : {0, 1}) {
        auto read = std::dynamic_pointer_cast<ImageElem>(back[i]);
        ASSERT_TRUE(read);
        ASSERT_TRUE(read->imageArea->image());
        EXPECT_EQ(read->imageArea->image()->pixelWidth(), 30);
        EXPECT_EQ(read->imageArea->image()->pixelHeight(), 20);
        EXPECT_EQ(read->imageArea->image()->pixelAt(3, 3), ui::Color::red());
        EXPECT_EQ(read->size, (ui::Size{123, 45}));
        // The view points back to its element, and after reading that must be the new element, not
        // the one that was stored.
        EXPECT_EQ(read->elementView->parentElement, read.get());
    }
    auto readIcon = std::dynamic_pointer_cast<IconElem>(back[2]);
    ASSERT_TRUE(readIcon);
    EXPECT_EQ(readIcon->iconFilenames.size(), 120u);
    EXPECT_EQ(readIcon->activeTabIndex, 54);
    readIcon->constructView();
    EXPECT_EQ(readIcon->iconArea->image(), ui::Image::named("icon_mobile_3G_flat.png"));
    EXPECT_EQ(readIcon->size, (ui::Size{123, 45}));
    EXPECT_EQ(readIcon->elementView->parentElement, readIcon.get());
}

// Counts the places where part appears byte for byte, so it finds a PNG only if the archive holds
// it unchanged. The search resumes one byte after a hit, which would count overlapping hits too.
// The part must not be empty, as an empty one matches at each position.
int occurrences(const std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& part) {
    int n = 0;
    for (auto at = bytes.begin();
         (at = std::search(at, bytes.end(), part.begin(), part.end())) != bytes.end(); ++at)
        ++n;
    return n;
}

TEST(PictureElemsTest, ManyElementsStoringEqualPicturesShareOneDecodingMadeWhenFirstDrawn) {
    // Each element has a picture of its own with the same data: 64 pictures in the file, whose
    // writer keeps the bytes once.
    const auto png = ui::Image::filled({64, 48}, ui::Color::red())->pngData();
    Project project;
    project.pages.push_back(std::make_shared<Page>());
    for (int i = 0; i < 64; ++i) {
        auto e = built<ImageElem>({100, 80});
        // A separate fromPNG call per element gives 64 image objects, so the sharing found after
        // reading comes from the archive and not from a common pointer.
        e->imageArea->setImage(ui::Image::fromPNG(png));
        project.pages[0]->elements.push_back(e);
    }
    const auto file = ProjectArchive::archivedData(project);
    EXPECT_EQ(occurrences(file, png), 1);
    auto back = ProjectArchive::readProject(file);
    ASSERT_TRUE(back);
    const PagePtr& page = back->pages.at(0);
    ASSERT_EQ(page->elements.size(), 64u);
    const ui::ImagePtr first = std::static_pointer_cast<ImageElem>(page->elements[0])->imageArea->image();
    ASSERT_TRUE(first && first->pictureBudget());
    for (const auto& e : page->elements) {
        ASSERT_EQ(std::static_pointer_cast<ImageElem>(e)->imageArea->image()->storedPicture(),
                  first->storedPicture());
    }
    // The page's thumbnail counts against the same budget.
    ASSERT_TRUE(page->thumbnail);
    EXPECT_EQ(page->thumbnail->pictureBudget(), first->pictureBudget());
    // Neither reading the project nor comparing the stored pictures may decode anything. Keep
    // pixel access out of the lines above, or this count says nothing about the read.
    EXPECT_EQ(first->pictureBudget()->decodeCount(), 0);

    page->createPageView(false);
    ASSERT_TRUE(page->getPreviewImg());
    EXPECT_EQ(first->pictureBudget()->decodeCount(), 1);
    // One decoding takes 64 x 48 pixels of 4 bytes, 12288 bytes. Were the pictures decoded one by
    // one, the 64 elements would need 786432.
    EXPECT_EQ(first->pictureBudget()->decodedBytes(), 64u * 48 * 4);
    // The picture still hands out the bytes it was read from, which lets the second save below
    // find the same PNG again.
    EXPECT_EQ(first->pngData(), png);
    page->destroyPageView();
    // Written again, the picture is still stored once, as it was read.
    EXPECT_EQ(occurrences(ProjectArchive::archivedData(*back), png), 1);
}

TEST(PictureElemsTest, StoredIconWithAFixedCodeTakesItsSquareAtTheFirstLayout) {
    auto e = std::make_shared<IconElem>();
    e->thickness = 1;
    // The icon is stored without having been laid out, so the file holds a rectangle that does not
    // fit its code 1.
    e->size = {30, 90};
    e->activeTabIndex = 500;
    const auto back = roundTrip({e});
    ASSERT_EQ(back.size(), 1u);
    auto read = std::dynamic_pointer_cast<IconElem>(back[0]);
    ASSERT_TRUE(read);
    // Reading keeps the stored rectangle as it is. The square of 75 is taken by constructView just
    // below, along with the lookup of index 500.
    EXPECT_EQ(read->size, (ui::Size{30, 90}));
    read->constructView();
    EXPECT_EQ(read->size, (ui::Size{75, 75}));
    EXPECT_FALSE(read->iconArea->image()) << "an index the table does not have shows nothing";
}

// An image element as another writer may have stored it, with what its "imageArea" holds.
std::shared_ptr<ImageElem> readImageElement(std::optional<ui::ArchiveValue> imageArea) {
    // The plain element is written under the class name given here, so the reader meets an
    // ImageElem whose stored values the test chooses freely. Without an imageArea the key is left
    // out altogether. The result is null if nothing was read or the element came back as another
    // type.
    auto plain = std::make_shared<PlainElement>("ImageElem", "Image");
    if (imageArea) plain->extraValues = {{"imageArea", *imageArea}};
    const auto back = roundTrip({plain});
    return back.empty() ? nullptr : std::dynamic_pointer_cast<ImageElem>(back[0]);
}

// Describes a stored image view of 4 x 4 whose picture entry may hold whatever value the test
// wants. With nullopt the entry is absent, not empty.
ui::ArchiveValue viewHolding(std::optional<ui::ArchiveValue> picture) {
    auto view = testing::object("UIImageView", {{"UIBounds", testing::str("{{0, 0}, {4, 4}}")}});
    if (picture) view->values.emplace_back("UIImage", *picture);
    return testing::objectRef(view);
}

// The bytes go in unchecked, which is how data that is no picture gets into a file.
ui::ArchiveValue pictureWithPng(std::vector<std::uint8_t> png) {
    auto image = std::make_shared<ui::ImageObject>();
    image->png = std::make_shared<const std::vector<std::uint8_t>>(std::move(png));
    return testing::objectRef(image);
}

TEST(PictureElemsTest, StoredPicturesThatCannotBeShownGiveThePlaceholder) {
    const auto wide = ui::Image::filled({9000, 1}, ui::Color::red())->pngData();
    // A PNG keeps its width at byte 16 and its height at byte 20, four bytes each with the highest
    // first. 0x1770 is 6000, so the header claims 36 million pixels while the data remains that of
    // a 4 x 4 picture.
    auto huge = ui::Image::filled({4, 4}, ui::Color::red())->pngData();
    // A header of 6000 x 6000: within the side limit, past the pixel limit.
    for (std::size_t at : {16u, 20u})
        huge[at] = 0, huge[at + 1] = 0, huge[at + 2] = 0x17, huge[at + 3] = 0x70;
    struct Case {
        const char* name;
        std::optional<ui::ArchiveValue> imageArea;
        std::vector<std::uint8_t> kept;  // what a save writes back; empty: no picture
    };
    // The wide picture has just 9000 pixels and fails by its side alone, the huge one by its pixel
    // count alone. In the last case the picture stands where a view is expected, so it is not kept
    // for the next save.
    const Case cases[] = {
        {"no image view", std::nullopt, {}},
        {"an image view without a picture", viewHolding(std::nullopt), {}},
        {"data that is no picture", viewHolding(pictureWithPng({1, 2, 3})), {1, 2, 3}},
        {"a side over 8192", viewHolding(pictureWithPng(wide)), wide},
        {"over 32 M pixels", viewHolding(pictureWithPng(huge)), huge},
        {"a picture where the view belongs", pictureWithPng(wide), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = readImageElement(c.imageArea);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->imageArea->image(), ui::Image::named("obj_image.png"));
        // The picture it cannot show is not lost: saved again, and again, it is written as read.
        auto again = std::dynamic_pointer_cast<ImageElem>(roundTrip({read}).at(0));
        // The first save writes an element read from the made-up file, the second one read from
        // our own. A picture lost on either way shows up here.
        auto twice = std::dynamic_pointer_cast<ImageElem>(roundTrip({again}).at(0));
        if (c.kept.empty()) {
            EXPECT_FALSE(twice->unshownPicture);
        } else {
            ASSERT_TRUE(twice->unshownPicture && twice->unshownPicture->png);
            EXPECT_EQ(*twice->unshownPicture->png, c.kept);
            // A picture put in its place is what is written from then on.
            twice->imageArea->setImage(ui::Image::filled({4, 3}, ui::Color::red()));
            auto replaced = std::dynamic_pointer_cast<ImageElem>(roundTrip({twice}).at(0));
            // A picture set in the view takes precedence over the kept one when writing, and the
            // kept one is gone after that save.
            EXPECT_FALSE(replaced->unshownPicture);
            ASSERT_TRUE(replaced->imageArea->image());
            EXPECT_EQ(replaced->imageArea->image()->size(), (ui::Size{4, 3}));
        }
    }
    // The counterpart to the cases above: built by the same helpers but with a proper PNG, the
    // stored picture is shown. So the placeholder there is due to the data and not to the way the
    // file was made.
    auto fine =
        readImageElement(viewHolding(pictureWithPng(ui::Image::filled({4, 3}, ui::Color::red())->pngData())));
    ASSERT_TRUE(fine && fine->imageArea->image());
    EXPECT_EQ(fine->imageArea->image()->size(), (ui::Size{4, 3}));
}

// The stored view's bounds are what the element writes back until its view is laid out; before,
// an element read and written without being shown wrote the placeholder's bounds instead.
TEST(PictureElemsTest, StoredImageViewBoundsAreKeptUntilTheViewIsLaidOut) {
    // Taken from a fresh element, so the cases below do not depend on how large the placeholder
    // is.
    const ui::Size placeholder = ImageElem().imageArea->bounds().size;
    auto withBounds = [](const char* bounds) {
        return testing::objectRef(testing::object("UIImageView", {{"UIBounds", testing::str(bounds)}}));
    };
    struct Case {
        const char* bounds;
        ui::Size read;
    };
    // Bounds are refused when a number is not finite or the text cannot be read, and the
    // placeholder's size stands in. A size of zero or a tiny negative height is finite and must
    // come back as stored. From 2, 3 the origin is dropped and only 40.5 x 7 remains.
    const Case cases[] = {
        {"{{0, 0}, {4, 4}}", {4, 4}},
        {"{{2, 3}, {40.5, 7}}", {40.5f, 7}},  // the origin is the view's own: always 0, 0
        {"{{0, 0}, {0, 0}}", {0, 0}},
        {"{{0, 0}, {nan, 4}}", placeholder},
        {"{{0, 0}, {103, -1.06581e-13}}", {103, -1.06581e-13f}},  // as a layout may leave it
        {"{{0, 0}, {inf, 4}}", placeholder},
        {"not a rectangle", placeholder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bounds);
        auto read = readImageElement(withBounds(c.bounds));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->imageArea->bounds(), (ui::Rect{{0, 0}, c.read}));
        auto again = std::dynamic_pointer_cast<ImageElem>(roundTrip({read}).at(0));
        EXPECT_EQ(again->imageArea->bounds(), read->imageArea->bounds());
    }
    // Once laid out, the view's own bounds are written and read back.
    auto shown = readImageElement(withBounds("{{0, 0}, {4, 4}}"));
    // Building the view lays it out, and from here on the stored 4 x 4 no longer counts.
    shown->constructView();
    const ui::Rect laidOut = shown->imageArea->bounds();
    // Without this the last check would prove nothing: if the layout also gave 4 x 4, writing the
    // old stored bounds would pass as well.
    EXPECT_NE(laidOut.size, (ui::Size{4, 4}));
    auto back = std::dynamic_pointer_cast<ImageElem>(roundTrip({shown}).at(0));
    EXPECT_EQ(back->imageArea->bounds(), laidOut);
}

TEST(PictureElemsTest, ImportedPictureIsExactlyTheSizeAndWithinWhatAFileHolds) {
    EXPECT_FALSE(ImageElem::importedPicture(nullptr, {200, 200}));
    auto source = redOverBlue({640, 480});
    // The photo is stretched to the target, not cropped, so the border between the colours stays
    // at half height, y 100. The pixels tested at 10 and 190 lie far from it, where scaling cannot
    // have mixed the two.
    auto exact = ImageElem::importedPicture(source, {200, 200});
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->pixelWidth(), 200);
    EXPECT_EQ(exact->pixelHeight(), 200);
    EXPECT_EQ(exact->size(), (ui::Size{200, 200}));
    EXPECT_EQ(exact->pixelAt(100, 10), ui::Color::red());
    EXPECT_EQ(exact->pixelAt(100, 190), ui::Color::blue());
    auto retina = ui::Image::filled({320, 240}, ui::Color::red(), 2);
    // A part of a pixel is rounded up, so 150.4 becomes 151. The source's scale of 2 is not
    // carried over, which is why size and pixels agree.
    auto fromRetina = ImageElem::importedPicture(retina, {150.4f, 90});
    ASSERT_TRUE(fromRetina);
    EXPECT_EQ(fromRetina->size(), (ui::Size{151, 90})) << "whole pixels, one per point";
    // The larger side is cut to 8192 and the other shrinks by the same factor: 50 x 0.8192 is
    // 40.96, cut to 40.
    auto capped = ImageElem::importedPicture(source, {10000, 50});
    ASSERT_TRUE(capped);
    EXPECT_EQ(capped->pixelWidth(), 8192);
    EXPECT_EQ(capped->pixelHeight(), 40);
    // An element of no width (typed or stored) still keeps the picture, a pixel wide.
    struct Case {
        ui::Size target;
        ui::Size got;
    };
    // A negative side counts by its magnitude, so -20 gives 20, and a side of 0 is raised to 1.
    for (const Case c : {Case{{0, 50}, {1, 50}}, Case{{-20, 30}, {20, 30}}, Case{{0, 0}, {1, 1}}}) {
        auto picture = ImageElem::importedPicture(source, c.target);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->size(), c.got);
    }
}

class PictureRowsTest : public testing::PopoverFixture {
  protected:
    template <class E>
    std::shared_ptr<E> open(std::shared_ptr<E> e) {
        return PopoverFixture::open(e, {100, 120});
    }
    // Returns the first direct subview of the wanted type, or null. It does not look into nested
    // views, and if a row holds several of a type the order of the subviews decides.
    template <class V>
    static std::shared_ptr<V> find(const ui::View& row) {
        for (const auto& v : row.subviews())
            if (auto found = std::dynamic_pointer_cast<V>(v)) return found;
        return nullptr;
    }
    // The button is looked up anew at each call because the popover is opened again between
    // imports. A failed ASSERT here leaves this helper but not the test that called it.
    void importFromRow() {
        auto button = find<ui::Button>(*pop().rowViews.at(0));
        ASSERT_TRUE(button);
        button->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    }
    static int markersShown(const Element& e) {
        int shown = 0;
        for (const auto& m : e.resizerMarkerViews) shown += m->hidden() ? 0 : 1;
        return shown;
    }
};

TEST_F(PictureRowsTest, PickedPhotoIsStoredAtTheElementsSizeUprightWithoutAnUndoEntry) {
    auto e = open(std::make_shared<ImageElem>());
    ASSERT_EQ(rowHeights(), (std::vector<float>{110, 64}));
    EXPECT_TRUE(pop().colorPanel->hidden());
    auto note = find<ui::Label>(*pop().rowViews[0]);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text(),
              "Images are memory intensive.  Do not import more than a few per page and avoid large images.");
    auto button = find<ui::Button>(*pop().rowViews[0]);
    EXPECT_EQ(button->titleForState(ui::ControlStateNormal), "Import Image");
    EXPECT_EQ(button->frame(), (Rect{5, 69, 290, 37}));

    // Cancelled: the picture stays.
    importFromRow();
    auto picker = ui::testing::visibleImagePicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(vc().genericPopover->contentViewController(), picker);
    EXPECT_EQ(vc().genericPopover->popoverContentSize(), (ui::Size{320, 480}));
    // The test gives up its own reference first, so that it does not keep the picker alive while
    // it is being cancelled.
    picker.reset();
    ASSERT_TRUE(ui::testing::cancelPicker());
    // Closing the popover takes a moment, so the run loop gets half a second before the visibility
    // is checked.
    runFor(0.5);
    EXPECT_FALSE(vc().genericPopover->isPopoverVisible());
    EXPECT_EQ(e->imageArea->image(), ui::Image::named("obj_image.png"));

    // A photo far larger than the element, red above blue: 200 x 200 and still red on top.
    vc().showPropertiesPopover();
    importFromRow();
    ASSERT_TRUE(ui::testing::pickImage(redOverBlue({600, 900})));
    runFor(0.5);
    EXPECT_FALSE(vc().genericPopover->isPopoverVisible());
    const auto picture = e->imageArea->image();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixelWidth(), 200);
    EXPECT_EQ(picture->pixelHeight(), 200);
    EXPECT_EQ(picture->pixelAt(100, 10), ui::Color::red());
    EXPECT_EQ(picture->pixelAt(100, 190), ui::Color::blue());
    // Neither the cancelled nor the finished import has been recorded in the history.
    EXPECT_EQ(entries(), 0u);

    // Resizing stretches the kept picture; a copy shows the same one.
    e->size = {400, 100};
    e->resize();
    EXPECT_EQ(e->imageArea->image(), picture);
    // The view is again 3 wider than the element, 403 for 400, while the picture inside stays the
    // stored 200 x 200 one.
    EXPECT_EQ(e->imageArea->frame(), (Rect{12, 12, 403, 100}));
    auto copy = std::dynamic_pointer_cast<ImageElem>(e->copyWithZone());
    EXPECT_EQ(copy->imageArea->image(), picture);
}

TEST_F(PictureRowsTest, IconChooserAndSizeRowsWithTheirUndoEntriesAndMarkers) {
    auto e = open(std::make_shared<IconElem>());
    ASSERT_EQ(rowHeights(), (std::vector<float>{154, 44, 64}));
    EXPECT_TRUE(pop().colorPanel->hidden());
    EXPECT_EQ(e->popCont.lock().get(), &pop());
    auto scroll = find<ui::ScrollView>(*pop().rowViews[0]);
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->frame(), (Rect{60, 5, 230, 149}));
    EXPECT_EQ(scroll->contentSize(), (ui::Size{230, 1000}));
    std::vector<std::shared_ptr<ui::Button>> buttons;
    // The scroll view may hold other subviews, so the buttons are filtered out first. Their order
    // must be that of the icon table, as the checks use a button's position as its icon index.
    for (const auto& v : scroll->subviews())
        if (auto b = std::dynamic_pointer_cast<ui::Button>(v)) buttons.push_back(b);
    ASSERT_EQ(buttons.size(), 120u) << "24 full rows of five";
    EXPECT_EQ(buttons[54]->tag, 54);
    // Index 54 is row 10, column 4, since 54 = 10 x 5 + 4. Rows are 40 apart and start at 5, so y
    // is 405. Index 119 in row 23 gives 925 in the same column.
    EXPECT_EQ(buttons[54]->frame(), (Rect{176, 405, 35, 35}));
    EXPECT_EQ(buttons[119]->frame(), (Rect{176, 925, 35, 35}));
    EXPECT_EQ(buttons[54]->currentBackgroundImage(), ui::Image::named("icon_mobile_3G_flat.png"));

    // An icon choice: shown at once, undone in one press.
    buttons[54]->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(e->activeTabIndex, 54);
    EXPECT_EQ(e->iconArea->image(), ui::Image::named("icon_mobile_3G_flat.png"));
    // One choice makes two entries, the state before and the state after, and a single undo takes
    // back both.
    EXPECT_EQ(entries(), 2u);
    EXPECT_TRUE(vc().genericPopover->isPopoverVisible());
    undo();
    EXPECT_EQ(e->activeTabIndex, 0);
    EXPECT_EQ(e->iconArea->image(), ui::Image::named("obj_icon.png"));

    vc().showPropertiesPopover();
    auto segments = find<ui::SegmentedControl>(*pop().rowViews.at(1));
    ASSERT_TRUE(segments);
    ASSERT_EQ(segments->numberOfSegments(), 4);
    EXPECT_EQ(segments->titleForSegmentAtIndex(0), "Lrg");
    EXPECT_EQ(segments->titleForSegmentAtIndex(3), "Cust");
    EXPECT_EQ(segments->frame(), (Rect{60, 5, 220, 36}));
    // Segments 0 to 2 stand for the codes 1 to 3, and segment 3 for the free size, code 0. The new
    // icon has code 2, hence segment 1.
    EXPECT_EQ(segments->selectedSegmentIndex(), 1);
    EXPECT_EQ(markersShown(*e), 0) << "no markers at a fixed size";
    const auto choose = [&](int segment) {
        segments->setSelectedSegmentIndex(segment);
        segments->sendActionsForControlEvents(ui::ControlEventValueChanged);
    };
    // The history is emptied so that the count below belongs to a single size choice.
    vc().historyMgr->clearHistory();
    choose(0);
    EXPECT_EQ(e->size, (ui::Size{75, 75}));
    EXPECT_EQ(entries(), 4u) << "the code and the rectangle, before and after";
    choose(2);
    EXPECT_EQ(e->size, (ui::Size{25, 25}));
    choose(3);
    EXPECT_EQ(e->sizeCode(), 0);
    // Choosing the free size changes just the code, and the icon stays as large as the fixed size
    // left it.
    EXPECT_EQ(e->size, (ui::Size{25, 25}));
    EXPECT_EQ(markersShown(*e), 4) << "the corners, as on any small element";
    pop().lockElementButtonClick();
    EXPECT_TRUE(e->isLocked);
    EXPECT_EQ(markersShown(*e), 0) << "locked";
    pop().lockElementButtonClick();
    EXPECT_EQ(markersShown(*e), 4);
    e->size = {120, 100};
    e->resize();
    // The size was set directly and not through the popover, so the markers have to be brought up
    // to date by hand.
    e->setResizeFrameDisplay();
    EXPECT_EQ(markersShown(*e), 8) << "all eight on a large free icon";
    e->size = {25, 25};
    e->resize();

    // Undo of the size choices: the former code and, for a fixed one, its square.
    undo();
    // The first undo already reaches code 3, so the two presses of the lock left no step of their
    // own. The further ones go back through the choices in reverse: 1, then the original 2.
    EXPECT_EQ(e->sizeCode(), 3);
    EXPECT_EQ(e->size, (ui::Size{25, 25}));
    undo();
    EXPECT_EQ(e->sizeCode(), 1);
    EXPECT_EQ(e->size, (ui::Size{75, 75}));
    undo();
    EXPECT_EQ(e->sizeCode(), 2);
    EXPECT_EQ(e->size, (ui::Size{50, 50}));
}

// Undo after a fixed size brings the free size back, rectangle and all; the size row shows
// "Cust" for a code no segment offers.
TEST_F(PictureRowsTest, UndoingAFixedSizeRestoresTheFreeRectangle) {
    auto icon = std::make_shared<IconElem>();
    // Set before the element is opened, because the first layout would otherwise turn 120 x 80
    // into the 50 x 50 square of the default code.
    icon->thickness = IconElem::kCustom;
    icon->size = {120, 80};
    auto e = open(icon);
    auto segments = find<ui::SegmentedControl>(*pop().rowViews.at(1));
    ASSERT_TRUE(segments);
    EXPECT_EQ(segments->selectedSegmentIndex(), 3);
    segments->setSelectedSegmentIndex(0);
    segments->sendActionsForControlEvents(ui::ControlEventValueChanged);
    EXPECT_EQ(e->size, (ui::Size{75, 75}));
    EXPECT_EQ(pop().widthTextField->text(), "75") << "the fields show the square at once";
    EXPECT_EQ(pop().heightTextField->text(), "75");
    while (history().historyIndex < static_cast<int>(entries())) undo();
    // The history index grows with each undone step, so the loop above ends when the whole history
    // is undone. The redo loop below brings it back to 0, where the fixed size applies again.
    EXPECT_EQ(e->sizeCode(), IconElem::kCustom);
    EXPECT_EQ(e->size, (ui::Size{120, 80}));
    EXPECT_EQ(markersShown(*e), 4) << "the markers of the small free size that came back";
    while (history().historyIndex > 0) history().redoNextAction();
    EXPECT_EQ(e->sizeCode(), IconElem::kLarge);
    EXPECT_EQ(e->size, (ui::Size{75, 75}));

    e->thickness = 7;
    // Showing the popover again builds its rows from the new code, so the segmented control must
    // be fetched afresh.
    show(*e);
    segments = find<ui::SegmentedControl>(*pop().rowViews.at(1));
    ASSERT_TRUE(segments);
    EXPECT_EQ(segments->selectedSegmentIndex(), 3);
}

}  // namespace
}  // namespace wm
