/*
 * Drives the picture picker from the outside: a test fills a temporary folder, shows a picker that
 * reads it, taps buttons and then checks what a recording delegate received. The fixture points
 * WIREMARK_PICTURES_FOLDER at that folder before the test body runs, so the folder must be filled
 * before the picker is shown. Some tests present the picker modally on root, where harness.runFor
 * gives the transitions their time. Others put its view in the window at a fixed size, so that
 * thumbnails and pages can be counted exactly. The last test checks the choice of folder alone,
 * with no picker.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/ImagePickerController.h"
#include "platform/services/PictureFolder.h"
#include "platform/services/ServiceButton.h"
#include "platform/storage/Files.h"
#include "platform/testing/AppHarness.h"
#include "platform/testing/ServiceAnswers.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "tests/platform/services/PictureSupport.h"
#include "tests/platform/storage/ScopedEnvironment.h"
#include "tests/platform/storage/TempFolder.h"

using ui::ImagePickerController;

namespace {

// Keeps the answers in order, with the picker and its picture at the same index. The pickers are
// raw pointers used for comparing identity, so the test itself has to hold the picker.
struct RecordingPickerDelegate : ui::ImagePickerControllerDelegate {
    std::vector<ui::ImagePtr> picked;
    std::vector<ImagePickerController*> pickers;
    int cancels = 0;

    void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController* picker,
                                                            const ui::ImagePickerMediaInfo& info) override {
        pickers.push_back(picker);
        picked.push_back(info.originalImage);
        // Taking the picker down is left to the delegate here. Without this call the picker would
        // still be visible when the first test looks for it a second later.
        picker->dismissModalViewControllerAnimated(true);
    }
    void imagePickerControllerDidCancel(ImagePickerController* picker) override {
        ++cancels;
        picker->dismissModalViewControllerAnimated(true);
    }
};

// Takes the default cancel: the picker goes away by itself.
struct PickOnlyDelegate : ui::ImagePickerControllerDelegate {
    void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController*,
                                                            const ui::ImagePickerMediaInfo&) override {}
};

// Compares each channel with a tolerance of 0.1, because JPEG is lossy and exact equality would
// fail: 0.95 passes for 1.0, 0.85 does not. Alpha is not compared.
bool same(ui::Color a, ui::Color b) {
    return std::abs(a.r - b.r) < 0.1f && std::abs(a.g - b.g) < 0.1f && std::abs(a.b - b.b) < 0.1f;
}

// Taps the middle of the button. The bounds are in the button's own space, so the point is
// converted first; the null target stands for no particular view.
void tapButton(ui::testing::AppHarness& harness, const std::shared_ptr<ui::ServiceButton>& button) {
    const ui::Rect b = button->bounds();
    harness.touches.tap(button->convertPointTo({b.size.width / 2, b.size.height / 2}, nullptr));
}

class ImagePickerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        // Set before any picker exists, so that a picker made in a test lists the temporary folder
        // and not the user's own pictures.
        env.set("WIREMARK_PICTURES_FOLDER", pictures.path);
    }

    std::shared_ptr<ImagePickerController> present() {
        auto picker = std::make_shared<ImagePickerController>();
        picker->delegate = delegate;
        picker->modalPresentationStyle = ui::ModalPresentationStyle::FormSheet;
        root->presentModalViewController(picker, true);
        harness.runFor(0.5);
        return picker;
    }

    // Shows the picker at the size of its popover, 320 x 480, straight in the window.
    std::shared_ptr<ImagePickerController> showInPopoverSize() {
        // The window is handed just the view, so the caller has to keep the returned controller.
        // Nothing runs the harness here; layoutIfNeeded is what puts the thumbnails in place
        // before the caller reads them.
        auto picker = std::make_shared<ImagePickerController>();
        picker->delegate = delegate;
        picker->view()->setFrame({100, 100, 320, 480});
        window->addSubview(picker->view());
        window->layoutIfNeeded();
        return picker;
    }

    // A failed ASSERT leaves this helper but not the test that called it: the test is marked as
    // failed and goes on.
    void writePicture(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        ASSERT_TRUE(ui::Files::writeAtomically(pictures / name, bytes));
    }

    // Declared first, so it is made first and destroyed last, after the window, the controllers
    // and the delegate.
    ui::testing::AppHarness harness;
    ScopedEnvironment env;
    TempFolder pictures;
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>();
    std::shared_ptr<RecordingPickerDelegate> delegate = std::make_shared<RecordingPickerDelegate>();
};

}  // namespace

TEST_F(ImagePickerTest, AHandedInPictureReachesTheDelegateOnce) {
    // With no picker on show there is nobody to take the picture, and pickImage reports false.
    EXPECT_FALSE(ui::testing::pickImage(ui::Image::filled({5, 5}, ui::Color::red())));
    auto picker = present();
    EXPECT_EQ(ui::testing::visibleImagePicker(), picker);
    auto photo = ui::Image::filled({640, 480}, ui::Color::green());
    ASSERT_TRUE(ui::testing::pickImage(photo));
    ASSERT_EQ(delegate->picked.size(), 1u);
    // Compares pointers: the very same image object has to arrive, not an equal copy.
    EXPECT_EQ(delegate->picked[0], photo);
    EXPECT_EQ(delegate->pickers[0], picker.get());
    harness.runFor(1);
    EXPECT_EQ(ui::testing::visibleImagePicker(), nullptr);
    // The picker has already answered and gone, but the local pointer keeps it alive. Late calls
    // to choose and cancel must add nothing, so the counts stay at 1 and 0.
    picker->choose(photo);
    picker->cancel();
    EXPECT_EQ(delegate->picked.size(), 1u);
    EXPECT_EQ(delegate->cancels, 0);
}

TEST_F(ImagePickerTest, CancelTellsTheDelegateOrTakesThePickerAway) {
    present();
    ASSERT_TRUE(ui::testing::cancelPicker());
    EXPECT_EQ(delegate->cancels, 1);
    EXPECT_TRUE(delegate->picked.empty());
    harness.runFor(1);
    EXPECT_EQ(ui::testing::visibleImagePicker(), nullptr);

    auto quiet = std::make_shared<PickOnlyDelegate>();
    auto picker = std::make_shared<ImagePickerController>();
    picker->delegate = quiet;
    // Presented without animation, so the picker can be checked and tapped at once, with no run of
    // the harness in between.
    root->presentModalViewController(picker, false);
    ASSERT_EQ(ui::testing::visibleImagePicker(), picker);
    tapButton(harness, picker->cancelButton());
    harness.runFor(1);
    EXPECT_EQ(ui::testing::visibleImagePicker(), nullptr);
    // Asks root as well, so a picker that is merely out of sight but still presented would fail.
    EXPECT_EQ(root->modalViewController(), nullptr);
}

TEST_F(ImagePickerTest, TheChooserOffersOnlyThePngAndJpegFilesOfTheFolderItself) {
    auto red = ui::Image::filled({30, 20}, ui::Color::red());
    writePicture("a.png", red->pngData());
    writePicture("b.jpg", ui::Image::filled({10, 10}, ui::Color::green())->jpegData(0.9f));
    writePicture("C.PNG", red->pngData());
    writePicture("d.jpeg", ui::Image::filled({10, 10}, ui::Color::blue())->jpegData(0.9f));
    writePicture("broken.png", {'n', 'o', 't'});
    writePicture("notes.txt", {'h', 'i'});
    writePicture(".hidden.png", red->pngData());
    std::filesystem::create_directory(pictures / "sub");
    writePicture("sub/e.png", red->pngData());
    std::filesystem::create_directory(pictures / "folder.png");
    ASSERT_EQ(::symlink((pictures / "a.png").c_str(), (pictures / "link.png").c_str()), 0);

    // Ten entries go in and five come out. The ending counts in either case, and capitals sort
    // before small letters, so C.PNG comes before a.png. The broken file is listed because listing
    // does not depend on whether a picture can be decoded.
    EXPECT_EQ(ui::PictureFolder::pictureNames(pictures.path),
              (std::vector<std::string>{"C.PNG", "a.png", "b.jpg", "broken.png", "d.jpeg"}));
    // Loading makes its own checks and does not rely on the list: the link is refused although its
    // target, a.png, loads well.
    EXPECT_EQ(ui::PictureFolder::load(pictures / "link.png"), nullptr);
    EXPECT_EQ(ui::PictureFolder::load(pictures / "broken.png"), nullptr);
    EXPECT_EQ(ui::PictureFolder::load(pictures / "notes.txt"), nullptr);
    ASSERT_NE(ui::PictureFolder::load(pictures / "a.png"), nullptr);

    auto picker = showInPopoverSize();
    ASSERT_EQ(picker->thumbnailButtons().size(), 5u);
    // The thumbnails are the pictures, scaled to fit; the broken one shows nothing.
    auto shown = picker->thumbnailButtons()[1]->imageView()->image();
    ASSERT_TRUE(shown);
    // Button 1 is a.png, 30 x 20. Scaling by 2.5 gives 75 x 50, so small pictures are enlarged and
    // keep their proportions.
    EXPECT_EQ(shown->size(), (ui::Size{75, 50}));
    EXPECT_EQ(picker->thumbnailButtons()[3]->imageView()->image(), nullptr);

    // Tapped before the good picture, to show that a failed choice leaves the picker open and
    // still able to answer.
    tapButton(harness, picker->thumbnailButtons()[3]);
    EXPECT_TRUE(delegate->picked.empty()) << "the broken picture cannot be chosen";
    tapButton(harness, picker->thumbnailButtons()[1]);
    ASSERT_EQ(delegate->picked.size(), 1u);
    // The delegate gets the picture at its stored 30 x 20, not the 75 x 50 thumbnail.
    EXPECT_EQ(delegate->picked[0]->size(), (ui::Size{30, 20}));
    EXPECT_TRUE(same(delegate->picked[0]->pixelAt(15, 10), ui::Color::red()));
}

TEST_F(ImagePickerTest, APhotoStoredSidewaysIsHandedOnUpright) {
    // Stored 40 x 20, left half red, right half blue, with the tag "turn a quarter clockwise".
    auto stored =
        pictures::blocks(40, 20, {{0, 0, 20, 20, ui::Color::red()}, {20, 0, 20, 20, ui::Color::blue()}});
    // Turning clockwise brings the stored left edge to the top. The 40 x 20 picture becomes 20 x
    // 40, with red in rows 0 to 19 and blue below.
    writePicture("camera.jpg",
                 pictures::withSegment(stored->jpegData(0.95f), pictures::exifSegment(6, true)));
    auto picker = showInPopoverSize();
    ASSERT_EQ(picker->thumbnailButtons().size(), 1u);
    tapButton(harness, picker->thumbnailButtons()[0]);
    ASSERT_EQ(delegate->picked.size(), 1u);
    const auto& photo = delegate->picked[0];
    EXPECT_EQ(photo->pixelWidth(), 20);
    EXPECT_EQ(photo->pixelHeight(), 40);
    // Both samples lie 15 rows or so from the colour border at row 20, where JPEG may blend the
    // two.
    EXPECT_TRUE(same(photo->pixelAt(10, 5), ui::Color::red()));
    EXPECT_TRUE(same(photo->pixelAt(10, 35), ui::Color::blue()));
    // Scaled to an element's size, it stays upright.
    auto scaled = photo->scaledTo({200, 200});
    EXPECT_EQ(scaled->pixelWidth(), 200);
    EXPECT_TRUE(same(scaled->pixelAt(100, 20), ui::Color::red()));
    EXPECT_TRUE(same(scaled->pixelAt(100, 180), ui::Color::blue()));
}

TEST_F(ImagePickerTest, ManyPicturesArePagedAndEachPageHandsOnItsOwn) {
    // 30 pictures, told apart by their widths; a 320 x 480 chooser holds 4 x 4.
    for (int i = 0; i < 30; ++i) {
        char name[16];
        // The zero padding makes name order equal number order; without it, p10 would sort before
        // p2.
        std::snprintf(name, sizeof name, "p%02d.png", i);
        writePicture(name, ui::Image::filled({static_cast<float>(10 + i), 10}, ui::Color::red())->pngData());
    }
    auto picker = showInPopoverSize();
    EXPECT_EQ(picker->pageCount(), 2);
    EXPECT_EQ(picker->thumbnailButtons().size(), 16u);
    for (const auto& button : picker->thumbnailButtons()) {
        // Converted to the picker's space, since a button may sit inside another view. Thumbnails
        // have to end at 436 or above, which leaves the lowest 44 units free.
        const ui::Rect r = button->convertRectTo(button->bounds(), picker->view().get());
        EXPECT_GE(r.origin.x, 0);
        EXPECT_LE(r.origin.x + r.size.width, 320);
        EXPECT_LE(r.origin.y + r.size.height, 480 - 44);
    }

    std::shared_ptr<ui::ServiceButton> next;
    // Finds the button by its title among the direct subviews of the picker; one nested deeper
    // would not be found.
    for (const auto& sub : picker->view()->subviews()) {
        if (auto b = std::dynamic_pointer_cast<ui::ServiceButton>(sub); b && b->title() == "Next") next = b;
    }
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->hidden());
    tapButton(harness, next);
    EXPECT_EQ(picker->page(), 1);
    // The list holds the current page alone: 30 pictures less the 16 of the first page.
    EXPECT_EQ(picker->thumbnailButtons().size(), 14u);
    EXPECT_TRUE(next->hidden());
    tapButton(harness, picker->thumbnailButtons()[0]);
    ASSERT_EQ(delegate->picked.size(), 1u);
    // The first button of page 1 stands for picture 16, which is 26 wide. A choice that forgot the
    // page would hand on picture 0, 10 wide.
    EXPECT_EQ(delegate->picked[0]->pixelWidth(), 10 + 16);
}

TEST_F(ImagePickerTest, AnEmptyOrMissingFolderSaysSo) {
    for (const std::string& folder : {pictures.path, pictures / "missing"}) {
        env.set("WIREMARK_PICTURES_FOLDER", folder);
        auto picker = showInPopoverSize();
        EXPECT_TRUE(picker->thumbnailButtons().empty());
        bool said = false;
        for (const auto& sub : picker->view()->subviews()) {
            auto label = std::dynamic_pointer_cast<ui::Label>(sub);
            said = said || (label && !label->hidden() && label->text() == "No pictures in " + folder);
        }
        EXPECT_TRUE(said) << folder;
        // Takes this round's view out of the window before the next round adds another.
        picker->view()->removeFromSuperview();
    }
}

TEST_F(ImagePickerTest, TheFolderIsTheSettingElseThePicturesFolderOfTheUser) {
    struct Case {
        std::optional<std::string> setting, xdg, home;
        std::string folder;
    };
    const std::vector<Case> cases = {
        {"/srv/shared pictures", "/home/x/Bilder", "/home/x", "/srv/shared pictures"},
        {std::nullopt, "/home/x/Bilder", "/home/x", "/home/x/Bilder"},
        {std::nullopt, "relative/dir", "/home/x", "/home/x/Pictures"},
        {std::nullopt, std::nullopt, "/home/y", "/home/y/Pictures"},
    };
    for (const auto& c : cases) {
        // An empty optional stands for a variable that is not set. The setting wins over the rest,
        // then XDG_PICTURES_DIR if it is an absolute path, then Pictures below HOME; so
        // "relative/dir" is passed over for /home/x/Pictures. The test makes none of these
        // folders.
        env.set("WIREMARK_PICTURES_FOLDER", c.setting);
        env.set("XDG_PICTURES_DIR", c.xdg);
        env.set("HOME", c.home);
        EXPECT_EQ(ui::PictureFolder::defaultFolder(), c.folder);
    }
}
