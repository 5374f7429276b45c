/*
 * Checks how a stored photo is turned upright from its orientation number, and how that number is
 * read from JPEG data. The first test turns a tiny picture with coloured corners through the eight
 * orientations and looks at where two of those corners land. The second puts made-up EXIF segments
 * into a real JPEG and expects 1, upright, whenever no valid tag can be read.
 */
#include <gtest/gtest.h>

#include "platform/services/ImageOrientation.h"
#include "tests/platform/services/PictureSupport.h"

using ui::ImageOrientation;

namespace {

enum Corner { TL, TR, BL, BR };

ui::Color colorAt(const ui::ImagePtr& image, Corner c) {
    const int x = (c == TR || c == BR) ? image->pixelWidth() - 1 : 0;
    const int y = (c == BL || c == BR) ? image->pixelHeight() - 1 : 0;
    return image->pixelAt(x, y);
}

// Alpha is left out. The tolerance is about five steps of 255 in each channel.
bool same(ui::Color a, ui::Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

}  // namespace

TEST(ImageOrientationTest, EachOrientationShowsThePhotoUpright) {
    // Stored 3 x 2: the first row's first pixel red, its last green; the second row blue.
    const ui::Color red = ui::Color::red(), green = ui::Color::green(), blue = ui::Color::blue();
    // Two neighbouring corners are enough to tell all eight orientations apart, mirrored ones
    // included, because each gives a different pair of places. With 6 the first row becomes the
    // right column, so red shows at the top right, green at the bottom right, and 3 x 2 becomes 2
    // x 3.
    auto stored = pictures::blocks(
        3, 2,
        {{0, 0, 1, 1, red}, {1, 0, 1, 1, ui::Color::whiteColor()}, {2, 0, 1, 1, green}, {0, 1, 3, 1, blue}});
    // Where the stored first row's first and last pixels show, as the EXIF tag defines it.
    struct Case {
        int orientation;
        Corner first;
        Corner last;
        bool turned;
    };
    const std::vector<Case> cases = {
        {1, TL, TR, false}, {2, TR, TL, false}, {3, BR, BL, false}, {4, BL, BR, false},
        {5, TL, BL, true},  {6, TR, BR, true},  {7, BR, TR, true},  {8, BL, TL, true},
    };
    for (const auto& c : cases) {
        auto upright = ImageOrientation::upright(stored, c.orientation);
        ASSERT_TRUE(upright) << c.orientation;
        EXPECT_EQ(upright->pixelWidth(), c.turned ? 2 : 3) << c.orientation;
        EXPECT_EQ(upright->pixelHeight(), c.turned ? 3 : 2) << c.orientation;
        EXPECT_TRUE(same(colorAt(upright, c.first), red)) << c.orientation;
        EXPECT_TRUE(same(colorAt(upright, c.last), green)) << c.orientation;
    }
    // Numbers outside 1 to 8 give back the very same image, as the pointers are compared here and
    // not the pixels.
    EXPECT_EQ(ImageOrientation::upright(stored, 0), stored);
    EXPECT_EQ(ImageOrientation::upright(stored, 9), stored);
}

TEST(ImageOrientationTest, TheTagIsReadFromJpegDataAndAnythingOddCountsAsUpright) {
    auto jpeg = ui::Image::filled({16, 8}, ui::Color::red())->jpegData(0.9f);
    ASSERT_FALSE(jpeg.empty());
    // A segment that ends inside its directory entry.
    const auto whole = pictures::exifSegment(6, true);
    std::vector<std::uint8_t> truncated(whole.begin(), whole.end() - 6);
    // The length field counts everything after the two marker bytes, and this is its low byte.
    // Correcting it makes the segment's length agree with its data, so the reader meets the cut
    // inside the directory entry and not at the segment's end.
    truncated[3] = static_cast<std::uint8_t>(truncated.size() - 2);
    struct Case {
        std::vector<std::uint8_t> data;
        int orientation;
    };
    // The tags 6, 8 and 3 are valid and come back unchanged. The tag 9 is out of range, and the
    // remaining inputs have no complete tag, so they give 1.
    const std::vector<Case> cases = {
        {jpeg, 1},
        {pictures::withSegment(jpeg, pictures::exifSegment(6, true)), 6},
        {pictures::withSegment(jpeg, pictures::exifSegment(8, false)), 8},
        {pictures::withSegment(jpeg, pictures::exifSegment(3, false)), 3},
        {pictures::withSegment(jpeg, pictures::exifSegment(9, true)), 1},
        {pictures::withSegment(jpeg, truncated), 1},
        {ui::Image::filled({4, 4}, ui::Color::red())->pngData(), 1},
        {{0xff, 0xd8, 0xff, 0xe1, 0xff, 0xff}, 1},
        {{}, 1},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(ImageOrientation::exifOrientation(cases[i].data), cases[i].orientation) << i;
    }
}
