// Stored pictures shared by their data, decoded when first drawn, within a budget of pixels.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/graphics/PictureBudget.h"
#include "platform/graphics/ScaledImageCache.h"
#include "tests/platform/graphics/DrawingSupport.h"

namespace ui {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::colorNear;
using testing::render;

// A 20 x 10 picture of one colour: 800 bytes decoded.
Bytes picturePNG(Color color) { return Image::filled({20, 10}, color)->pngData(); }

// The colour a picture draws as in the middle of a 20 x 10 image.
Color drawn(const ImagePtr& picture) {
    return render({20, 10},
                  [&](GraphicsContext& ctx) {
                      ctx.drawImage(*picture, {0, 0, 20, 10});
                  })
        ->pixelAt(10, 5);
}

TEST(PictureBudget, PicturesOfEqualDataShareOneDecodingMadeWhenFirstDrawn) {
    auto budget = std::make_shared<PictureBudget>();
    const Bytes red = picturePNG(Color::rgba(1, 0, 0, 1));
    std::vector<ImagePtr> pictures;
    for (int i = 0; i < 64; ++i) pictures.push_back(PictureBudget::picture(budget, Bytes(red)));
    // Each stays a picture of its own (a file keeps them apart); their pixels are one.
    for (const auto& p : pictures) ASSERT_EQ(p->storedPicture(), pictures[0]->storedPicture());
    EXPECT_NE(pictures[0], pictures[1]);
    EXPECT_EQ(pictures[0]->pixelWidth(), 20);  // from the header
    EXPECT_EQ(budget->decodeCount(), 0);

    for (const auto& p : pictures) EXPECT_TRUE(colorNear(drawn(p), Color::rgba(1, 0, 0, 1)));
    EXPECT_EQ(budget->decodeCount(), 1);
    // Drawn smaller, they share what is kept of that too.
    ScaledImageCache::clear();
    for (const auto& p : pictures) {
        render({10, 5}, [&](GraphicsContext& ctx) {
            ctx.scale(0.5f, 0.5f);
            ctx.drawImage(*p, {0, 0, 20, 10});
        });
    }
    EXPECT_EQ(ScaledImageCache::entryCount(), 1u);
    EXPECT_EQ(budget->decodedBytes(), 800u);
    // Another budget (another project) has pictures of its own.
    EXPECT_NE(PictureBudget::picture(std::make_shared<PictureBudget>(), red)->storedPicture(),
              pictures[0]->storedPicture());
    pictures.clear();
    EXPECT_EQ(budget->decodedBytes(), 0u);  // given back with the last user
}

TEST(PictureBudget, PicturesPastTheBudgetDrawEmptyKeepTheirDataAndSayItOnce) {
    std::vector<std::string> logged;
    setLogSink([&](const std::string& line) { logged.push_back(line); });
    auto budget = std::make_shared<PictureBudget>(2 * 800 + 100);
    const Color colors[] = {Color::rgba(1, 0, 0, 1), Color::rgba(0, 1, 0, 1), Color::rgba(0, 0, 1, 1),
                            Color::rgba(1, 1, 0, 1)};
    std::vector<Bytes> data;
    std::vector<ImagePtr> pictures;
    for (const auto& c : colors) {
        data.push_back(picturePNG(c));
        pictures.push_back(PictureBudget::picture(budget, data.back()));
    }
    EXPECT_TRUE(colorNear(drawn(pictures[0]), colors[0]));
    EXPECT_TRUE(colorNear(drawn(pictures[1]), colors[1]));
    for (int i : {2, 3}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(colorNear(drawn(pictures[i]), Color::clear()));
        EXPECT_EQ(pictures[i]->pixelWidth(), 20);  // still takes its place
        EXPECT_EQ(pictures[i]->pngData(), data[i]);
    }
    EXPECT_EQ(budget->decodeCount(), 2);
    EXPECT_EQ(logged.size(), 1u);
    // What a picture gives back when it goes is there for the next one drawn.
    pictures[0].reset();
    EXPECT_TRUE(colorNear(drawn(pictures[3]), colors[3]));
    EXPECT_EQ(budget->decodeCount(), 3);
    setLogSink({});
}

}  // namespace
}  // namespace ui
