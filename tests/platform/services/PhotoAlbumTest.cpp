/*
 * Checks saving to the photo album by looking at the files that appear in Photos under the
 * harness's home folder. Each save gets a completion from recordInto(), and the harness loop has
 * to run before its result can be read from the Saved. The completion holds that Saved by
 * reference, so the Saved has to outlive it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/Image.h"
#include "platform/services/PhotoAlbum.h"
#include "platform/storage/Files.h"
#include "platform/testing/AppHarness.h"

namespace {

struct Saved {
    int calls = 0;
    bool ok = false;
    std::string error;
};

// Counts the calls, so a completion that runs twice is noticed. When several saves share one
// Saved, ok and error are those of the last.
ui::PhotoAlbum::Completion recordInto(Saved& saved) {
    return [&saved](bool ok, const std::string& error) {
        ++saved.calls;
        saved.ok = ok;
        saved.error = error;
    };
}

class PhotoAlbumTest : public ::testing::Test {
  protected:
    // Gives bare file names; the folder has to be put in front again before reading one.
    std::vector<std::string> photos() const {
        return ui::Files::listDirectory(harness.home() + "/Photos", ".png");
    }

    ui::testing::AppHarness harness;
};

}  // namespace

TEST_F(PhotoAlbumTest, ASavedImageIsAPngOfItsSizeAndTheCompletionComesLater) {
    Saved saved;
    ui::PhotoAlbum::saveImage(ui::Image::filled({64, 48}, ui::Color::blue(), 2), recordInto(saved));
    EXPECT_EQ(saved.calls, 0) << "never inside the call";
    harness.runFor(0);
    EXPECT_EQ(saved.calls, 1);
    EXPECT_TRUE(saved.ok);
    EXPECT_EQ(saved.error, "");

    auto names = photos();
    ASSERT_EQ(names.size(), 1u);
    auto bytes = ui::Files::readFile(harness.home() + "/Photos/" + names[0]);
    ASSERT_TRUE(bytes);
    auto image = ui::Image::fromPNG(*bytes);
    ASSERT_TRUE(image);
    // 64 by 48 at scale 2 is 128 by 96 pixels.
    EXPECT_EQ(image->pixelWidth(), 128);
    EXPECT_EQ(image->pixelHeight(), 96);
    ui::Color c = image->pixelAt(10, 10);
    EXPECT_NEAR(c.b, 1, 0.01);
    EXPECT_NEAR(c.r, 0, 0.01);
}

// The images are identical and all saved before the loop runs, so names made from the content or a
// coarse clock would collide and leave fewer than four files.
TEST_F(PhotoAlbumTest, EverySaveGetsAFileOfItsOwn) {
    Saved saved;
    for (int i = 0; i < 4; ++i)
        ui::PhotoAlbum::saveImage(ui::Image::filled({8, 8}, ui::Color::red()), recordInto(saved));
    harness.runFor(0);
    EXPECT_EQ(saved.calls, 4);
    EXPECT_EQ(photos().size(), 4u);
}

TEST_F(PhotoAlbumTest, FailuresAreReportedLaterWithAReason) {
    Saved noImage;
    ui::PhotoAlbum::saveImage(nullptr, recordInto(noImage));
    // A file where the folder should be: the album cannot be made, whoever runs the test.
    ASSERT_TRUE(ui::Files::writeAtomically(harness.home() + "/Photos", std::string_view("in the way")));
    Saved noFolder;
    ui::PhotoAlbum::saveImage(ui::Image::filled({8, 8}, ui::Color::red()), recordInto(noFolder));
    EXPECT_EQ(noImage.calls + noFolder.calls, 0);
    harness.runFor(0);
    for (const Saved* s : {&noImage, &noFolder}) {
        EXPECT_EQ(s->calls, 1);
        EXPECT_FALSE(s->ok);
        EXPECT_FALSE(s->error.empty());
    }
    EXPECT_NE(noFolder.error.find("Photos"), std::string::npos) << noFolder.error;
}
