/*
 * Sends pictures through the keyed archiver and back, and checks what is stored and what survives.
 * A small codable with two image keys is the usual carrier; it is archived in memory under "root"
 * and read back with one shared registry. Other helpers patch PNG bytes in place or splice a chunk
 * into them, which gives input that does not come from the encoder. Those bytes go in through an
 * image object's own PNG field, so nothing is decoded before the archive is read. One test hands a
 * saved file to python3 through popen and compares the line it prints.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/graphics/Image.h"
#include "platform/storage/Coder.h"
#include "platform/storage/DataObject.h"
#include "platform/storage/Decoder.h"
#include "platform/storage/Files.h"
#include "platform/storage/ImageObject.h"
#include "platform/storage/KeyedArchiver.h"
#include "platform/storage/KeyedUnarchiver.h"
#include "platform/storage/RawObject.h"
#include "tests/platform/storage/TempFolder.h"

using Bytes = std::vector<std::uint8_t>;

namespace {

// A page-like object with two picture keys.
struct Pictures : ui::Codable {
    ui::ImagePtr thumbnail;
    ui::ImagePtr palette;
    std::string className() const override { return "Pictures"; }
    void encodeWithCoder(ui::Coder& c) const override {
        // Both keys are written even when the pointer is null; the round trip with no palette
        // relies on that reading back as null.
        c.encodeImage(thumbnail, "thumbnail");
        c.encodeImage(palette, "palette");
    }
    static std::shared_ptr<ui::Codable> decode(ui::Decoder& d) {
        auto p = std::make_shared<Pictures>();
        p->thumbnail = d.decodeImageForKey("thumbnail");
        p->palette = d.decodeImageForKey("palette");
        return p;
    }
};

// Built on the first call and shared by the tests after that. UIImage objects are read through it
// too, although only Pictures is registered here.
ui::ClassRegistry& registry() {
    static ui::ClassRegistry r = [] {
        ui::ClassRegistry reg;
        reg.registerClass("Pictures", {"Pictures", "NSObject"}, Pictures::decode);
        return reg;
    }();
    return r;
}

std::shared_ptr<Pictures> roundTrip(const std::shared_ptr<Pictures>& p) {
    return ui::KeyedUnarchiver::unarchiveObject<Pictures>(
        ui::KeyedArchiver::archivedData(p, "root", registry()), "root", registry());
}

// One step of an 8-bit channel is 1/255, about 0.004, so a limit of 0.01 forgives two steps in a
// channel but not three (0.012).
bool near(ui::Color a, ui::Color b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f &&
           std::abs(a.a - b.a) < 0.01f;
}

// Writes the most significant byte first, as PNG stores its numbers: 6000 is 0x1770 and becomes 00
// 00 17 70. There is no bounds check, so four bytes must exist from `at` on.
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// The same picture with a text chunk after the header: bytes our encoder would never write.
Bytes withTextChunk(const Bytes& png) {
    // The length is given because the text holds a zero byte between keyword and value: 7 + 1 + 14
    // = 22. Without it the string would end after "Comment".
    const std::string text("Comment\0made elsewhere", 22);
    // Twelve bytes frame the text: length, type and checksum, four each. With 22 bytes of text the
    // chunk is 34 long and its checksum starts at 30.
    Bytes chunk(12 + text.size());
    put32(chunk, 0, static_cast<std::uint32_t>(text.size()));
    std::memcpy(chunk.data() + 4, "tEXt", 4);
    std::memcpy(chunk.data() + 8, text.data(), text.size());
    // A PNG checksum covers the type and the data but not the length field, so it runs over 4 + 22
    // = 26 bytes from offset 4.
    put32(chunk, 8 + text.size(),
          static_cast<std::uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(4 + text.size()))));
    // The signature takes 8 bytes and the header chunk 4 + 4 + 13 + 4 = 25, so the cut falls at
    // 33. PNG wants the header chunk first, so the text can go no earlier.
    Bytes out(png.begin(), png.begin() + 33);  // signature and header chunk
    out.insert(out.end(), chunk.begin(), chunk.end());
    out.insert(out.end(), png.begin() + 33, png.end());
    return out;
}

}  // namespace

TEST(ImageCoding, ImagesRoundTripAndStayShared) {
    auto p = std::make_shared<Pictures>();
    // The sides differ, so a swap of width and height would show.
    p->thumbnail = ui::Image::filled(ui::Size{107, 81}, ui::Color::rgba(1, 0, 0, 1));
    p->palette = p->thumbnail;
    auto back = roundTrip(p);
    ASSERT_TRUE(back && back->thumbnail);
    EXPECT_EQ(back->thumbnail, back->palette);  // one stored picture
    EXPECT_EQ(back->thumbnail->pixelWidth(), 107);
    EXPECT_EQ(back->thumbnail->pixelHeight(), 81);
    EXPECT_TRUE(near(back->thumbnail->pixelAt(50, 40), ui::Color::rgba(1, 0, 0, 1)));

    p->palette = nullptr;
    back = roundTrip(p);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->thumbnail);
    EXPECT_EQ(back->palette, nullptr);
}

TEST(ImageCoding, StoredAsUIImageWithPNGData) {
    TempFolder dir;
    auto p = std::make_shared<Pictures>();
    p->thumbnail = ui::Image::filled(ui::Size{4, 3}, ui::Color::rgba(0, 0, 1, 1));
    ASSERT_TRUE(ui::KeyedArchiver::archiveRootObject(p, dir / "p.archive", "root", registry()));
    const std::string script = R"(
import sys, plistlib
d = plistlib.load(open(sys.argv[1], 'rb'))
objs = d['$objects']
image = objs[objs[d['$top']['root'].data]['thumbnail'].data]
c = objs[image['$class'].data]
png = objs[image['UIImage'].data]
print(c['$classname'], c['$classes'], type(png).__name__, png[:8] == b'\x89PNG\r\n\x1a\n')
)";
    ASSERT_TRUE(ui::Files::writeAtomically(dir / "check.py", std::string(script)));
    FILE* f =
        ::popen(("python3 '" + (dir / "check.py") + "' '" + (dir / "p.archive") + "' 2>&1").c_str(), "r");
    ASSERT_TRUE(f);
    char line[256] = {};
    // One line is enough when the script succeeds. Errors are merged into the same stream, so the
    // first line of a Python error would land here and show up in the comparison.
    ASSERT_TRUE(std::fgets(line, sizeof line, f));
    ::pclose(f);
    EXPECT_STREQ(line, "UIImage ['UIImage', 'NSObject'] bytes True\n");
}

TEST(ImageCoding, BadPicturesReadAsNoneWithoutFailingTheRead) {
    auto good = ui::Image::filled(ui::Size{2, 2}, ui::Color::rgba(0, 1, 0, 1))->pngData();
    Bytes huge = good;  // a header claiming 6000 x 6000 pixels, over the pixel budget
    // The header's data starts at 8 + 4 + 4 = 16, with the width there and the height at 20.
    put32(huge, 16, 6000);
    put32(huge, 20, 6000);
    // Sides past what a PNG allows, whose product overflows 64 signed bits.
    Bytes widest = good;
    put32(widest, 16, 0xFFFFFFFF);
    put32(widest, 20, 0xFFFFFFFF);
    Bytes largestAllowed = good;
    // The product, about 4.6e18, still fits in 64 signed bits, but four bytes for each pixel would
    // not.
    put32(largestAllowed, 16, 0x7FFFFFFF);
    put32(largestAllowed, 20, 0x7FFFFFFF);
    Bytes longAndThin = good;
    // Here the product is only 2^32 - 1, while the width alone would turn into -1 in a signed
    // 32-bit number.
    put32(longAndThin, 16, 0xFFFFFFFF);
    put32(longAndThin, 20, 1);
    struct Case {
        const char* name;
        Bytes data;
    } cases[] = {
        {"not a picture", {1, 2, 3}},
        {"empty", {}},
        {"cut short", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"too many pixels", huge},
        {"sides of 2^32 - 1", widest},
        {"sides of 2^31 - 1", largestAllowed},
        {"one side of 2^32 - 1", longAndThin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto object = std::make_shared<ui::ImageObject>();
        object->png = std::make_shared<const Bytes>(c.data);
        auto bytes = ui::KeyedArchiver::archivedData(object, "root", registry());
        auto back = ui::KeyedUnarchiver::unarchiveObject<ui::ImageObject>(bytes, "root", registry());
        // The object itself must come back; only its image is null, so one bad picture does not
        // cost the rest of the archive.
        ASSERT_TRUE(back);
        EXPECT_EQ(back->image, nullptr);
    }
}

TEST(ImageCoding, AnUnchangedPictureIsWrittenBackWithItsOwnBytes) {
    const Bytes foreign =
        withTextChunk(ui::Image::filled(ui::Size{3, 3}, ui::Color::rgba(1, 1, 0, 1))->pngData());
    auto stored = std::make_shared<ui::ImageObject>();
    stored->png = std::make_shared<const Bytes>(foreign);
    auto first = ui::KeyedUnarchiver::unarchiveObject<ui::ImageObject>(
        ui::KeyedArchiver::archivedData(stored, "root", registry()), "root", registry());
    ASSERT_TRUE(first && first->image);

    // Saving the decoded image again writes the bytes it came from, without encoding.
    auto p = std::make_shared<Pictures>();
    p->thumbnail = first->image;
    // Reading both classes raw exposes the stored data object instead of a decoded image, so the
    // bytes can be compared.
    ui::ClassRegistry keepPictures;
    keepPictures.registerRawClass("Pictures");
    keepPictures.registerRawClass("UIImage");
    auto kept = ui::KeyedUnarchiver::unarchiveObject<ui::RawObject>(
        ui::KeyedArchiver::archivedData(p, "root", registry()), "root", keepPictures);
    ASSERT_TRUE(kept);
    auto image = std::dynamic_pointer_cast<ui::RawObject>(
        std::get<ui::ArchiveValue::Reference>(kept->valueForKey("thumbnail")->value).object);
    ASSERT_TRUE(image);
    auto data = std::dynamic_pointer_cast<ui::DataObject>(
        std::get<ui::ArchiveValue::Reference>(image->valueForKey("UIImage")->value).object);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->value, foreign);

    // A new image is encoded once while it lives.
    auto fresh = ui::Image::filled(ui::Size{5, 5}, ui::Color::rgba(0, 0, 0, 1));
    EXPECT_EQ(ui::ImageObject::pngFor(fresh), ui::ImageObject::pngFor(fresh));
}
