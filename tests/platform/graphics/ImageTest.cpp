/*
 * Checks how Image encodes and decodes PNG and JPEG, scales, finds files by name and puts off
 * decoding. Drawn pictures go through a round trip and are compared by pixel, while craftPng
 * builds files chunk by chunk with valid checksums, so that only the property under test can
 * decide the outcome. contentsOf reads PNG bytes with libpng and zlib directly, without Image's
 * own decoder. The resources directory and the cache of named images are shared by the whole
 * process, so tests that change the directory set it back.
 */
#include <cairo.h>
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/ArgbPixels.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "tests/platform/graphics/DrawingSupport.h"

namespace ui {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::colorNear;
using testing::render;

// PNG stores its numbers with the highest byte first: 9000, which is 0x2328, becomes 0, 0, 0x23,
// 0x28.
void putBigEndian(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

// Appends length, type, data and checksum. The length counts the data alone, while the checksum
// covers type and data, which is why those two are joined in `body` first. An empty chunk such as
// IEND thus takes 12 bytes.
void putChunk(Bytes& out, const char* type, const Bytes& data) {
    putBigEndian(out, std::uint32_t(data.size()));
    // Exactly four characters are copied, so `type` must have at least that many.
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    putBigEndian(out, std::uint32_t(crc32(0, body.data(), uInt(body.size()))));
}

struct Chunk {
    // Not owned: the text must outlive the chunk, as the string literals used here do.
    const char* type;
    Bytes data;
};

// A complete, valid PNG. `raw` is the filtered scanlines; empty means all zero bytes of an
// 8-bit RGBA picture.
Bytes craftPng(std::uint32_t width, std::uint32_t height, std::uint8_t colorType = 6,
               std::uint8_t bitDepth = 8, Bytes raw = {}, const std::vector<Chunk>& extra = {},
               std::uint8_t interlace = 0) {
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes ihdr;
    putBigEndian(ihdr, width);
    putBigEndian(ihdr, height);
    // In the file the bit depth comes before the colour type, the reverse of this function's
    // parameters. The two zeros are the compression and filter methods, the only values PNG
    // defines.
    ihdr.insert(ihdr.end(), {bitDepth, colorType, 0, 0, interlace});
    putChunk(png, "IHDR", ihdr);
    // PLTE and tRNS have to stand before the first IDAT, so the extra chunks go here.
    for (const Chunk& c : extra) putChunk(png, c.type, c.data);
    // A row is one filter byte plus four bytes per pixel: 900 x 10 gives 10 * 3601 = 36010 bytes.
    // Other colour types or depths need their own `raw`, as this length would not fit them.
    if (raw.empty()) raw.assign(std::size_t(height) * (1 + std::size_t(width) * 4), 0);
    // compressBound gives the largest possible result; compress then writes the real length into
    // packedSize, and the resize cuts off the unused tail.
    uLongf packedSize = compressBound(uLong(raw.size()));
    Bytes packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), uLong(raw.size()));
    packed.resize(packedSize);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", {});
    return png;
}

// Four quadrants of distinct colours.
ImagePtr quadrants(int w, int h) {
    return render({float(w), float(h)}, [&](GraphicsContext& ctx) {
        // The last colour is half transparent, so encoding has to undo premultiplied alpha and
        // decoding has to apply it again.
        const Color colors[] = {Color::red(), Color::green(), Color::blue(), Color::rgba(1, 1, 0, 0.5f)};
        for (int i = 0; i < 4; ++i) {
            ctx.setFillColor(colors[i]);
            // i % 2 picks the column and i / 2 the row. Even sizes keep the borders on whole
            // pixels; odd ones would blend the colours there.
            ctx.fillRect({float(i % 2) * w / 2, float(i / 2) * h / 2, w / 2.0f, h / 2.0f});
        }
    });
}

TEST(ImageCodecs, PngRoundTripKeepsSizeAndUnpremultipliedColours) {
    ImagePtr image = quadrants(64, 48);
    Bytes png = image->pngData();
    ImagePtr back = Image::fromPNG(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixelWidth(), 64);
    EXPECT_EQ(back->pixelHeight(), 48);
    EXPECT_TRUE(colorNear(back->pixelAt(5, 5), Color::red()));
    EXPECT_TRUE(colorNear(back->pixelAt(60, 5), Color::green()));
    EXPECT_TRUE(colorNear(back->pixelAt(5, 40), Color::blue()));
    // In memory this yellow is held at about half strength, multiplied by its alpha; the file must
    // hold it at full strength for it to come back the same.
    EXPECT_TRUE(colorNear(back->pixelAt(60, 40), Color::rgba(1, 1, 0, 0.5f)));
    EXPECT_EQ(Image::fromData(png)->pixelWidth(), 64);
}

// Colours of every kind (opaque, clear, partly transparent), in blocks and noise, as a page
// thumbnail has them.
ImagePtr mixed(int w, int h) {
    return render({float(w), float(h)}, [&](GraphicsContext& ctx) {
        // A fixed seed repeats the same sequence on each run, and unsigned arithmetic may wrap
        // around freely.
        unsigned seed = 5;
        // The low bits of such a generator repeat after short periods, so the upper half is used.
        const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
        for (int i = 0; i < 300; ++i) {
            const float a = i % 3 == 0 ? 1.0f : float(next() % 256) / 255;
            // The order in which these arguments are evaluated is up to the compiler, so the
            // colours may differ between builds. That does no harm, as the picture is only
            // compared with its own encoding.
            ctx.setFillColor(Color::rgba(float(next() % 256) / 255, float(next() % 256) / 255,
                                         float(next() % 256) / 255, a));
            ctx.fillRect(
                {float(next() % w), float(next() % h), float(2 + next() % 30), float(2 + next() % 20)});
        }
    });
}

// The RGBA bytes a PNG holds, read by libpng's simplified reader, and the filter of each row.
struct PngContents {
    // Stays empty when libpng cannot read the data, which the caller's size check then reports.
    Bytes rgba;
    std::vector<int> filters;
};

PngContents contentsOf(const Bytes& png, int w, int h) {
    PngContents out;
    // The simplified reader needs a zeroed structure with its version set before the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return out;
    image.format = PNG_FORMAT_RGBA;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) out.rgba.clear();
    // The scanlines: the IDAT chunks inflated.
    Bytes packed;
    // Starts behind the 8-byte signature. A chunk takes 12 bytes besides its data (length, type
    // and checksum), so at least that much must remain before its length is read.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = (std::uint32_t(png[at]) << 24) | (std::uint32_t(png[at + 1]) << 16) |
                                     (std::uint32_t(png[at + 2]) << 8) | std::uint32_t(png[at + 3]);
        if (std::memcmp(&png[at + 4], "IDAT", 4) == 0)
            packed.insert(packed.end(), png.begin() + long(at + 8), png.begin() + long(at + 8 + length));
        at += 12 + length;
    }
    // Sized for 8-bit RGBA without interlacing. Scanlines of another layout would inflate to a
    // different length, fail the check below and leave `filters` empty.
    Bytes raw(std::size_t(h) * (1 + std::size_t(w) * 4));
    uLongf size = uLongf(raw.size());
    if (uncompress(raw.data(), &size, packed.data(), uLong(packed.size())) == Z_OK && size == raw.size()) {
        // The filter type is the first byte of a row; at a width of 107 the rows are 1 + 4 * 107 =
        // 429 bytes apart.
        for (int y = 0; y < h; ++y) out.filters.push_back(raw[std::size_t(y) * (1 + std::size_t(w) * 4)]);
    }
    return out;
}

// A small picture (a page thumbnail, stored by every edit) is encoded for speed and a large one
// as before; both are plain PNGs holding exactly the unpremultiplied colours of the pixels.
TEST(ImageCodecs, SmallPicturesEncodeQuicklyToTheSameColours) {
    // One size on each side of the limit of 256 * 256 = 65536 pixels: 107 x 81 has 8667 and 300 x
    // 240 has 72000.
    for (const auto& [w, h] : {std::pair{107, 81}, std::pair{300, 240}}) {
        ImagePtr image = mixed(w, h);
        const Bytes png = image->pngData();
        const PngContents contents = contentsOf(png, w, h);
        ASSERT_EQ(contents.rgba.size(), std::size_t(w) * h * 4) << w;
        cairo_surface_t* surface = image->surface();
        // Cairo requires a flush before its pixel memory is read directly, so that pending drawing
        // is included.
        cairo_surface_flush(surface);
        int differing = 0;
        for (int y = 0; y < h; ++y) {
            // Rows are stepped by the stride, which may be larger than four bytes per pixel.
            const unsigned char* row = cairo_image_surface_get_data(surface) +
                                       std::size_t(y) * cairo_image_surface_get_stride(surface);
            for (int x = 0; x < w; ++x) {
                std::uint32_t word;
                // Cairo keeps a pixel as one 32-bit word in the machine's byte order; memcpy reads
                // it without assuming alignment.
                std::memcpy(&word, row + 4 * x, 4);
                const argb::Rgba c = argb::unpremultiplied(word);
                const std::uint8_t* d = &contents.rgba[(std::size_t(y) * w + x) * 4];
                // PNG loses nothing, so the bytes must match exactly, with no tolerance.
                if (d[0] != c.r || d[1] != c.g || d[2] != c.b || d[3] != c.a) ++differing;
            }
        }
        EXPECT_EQ(differing, 0) << w;
        ASSERT_EQ(contents.filters.size(), std::size_t(h)) << w;
        // Filter type 4 is Paeth. The small picture must use it in every row, and the large one
        // must have at least one row with another type.
        const bool allPaeth =
            std::all_of(contents.filters.begin(), contents.filters.end(), [](int f) { return f == 4; });
        EXPECT_EQ(allPaeth, w * h <= 256 * 256) << w;
    }
}

TEST(ImageCodecs, JpegRoundTripIsCloseAndQualityMatters) {
    ImagePtr image = render({64, 48}, [](GraphicsContext& ctx) {
        ctx.setFillColor(Color::red());
        ctx.fillRect({0, 0, 32, 48});
        ctx.setFillColor(Color::rgba(0.2f, 0.4f, 0.9f));
        ctx.fillRect({32, 0, 32, 48});
    });
    Bytes good = image->jpegData(0.9f);
    Bytes poor = image->jpegData(0.05f);
    ASSERT_FALSE(good.empty());
    EXPECT_LT(poor.size(), good.size());
    ImagePtr back = Image::fromJPEG(good);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), (Size{64, 48}));
    // JPEG is lossy, so 12 steps of 255 are allowed. The pixels read below lie well away from the
    // border at x = 32, where the colours could bleed into each other.
    const float tolerance = 12.0f / 255;
    EXPECT_TRUE(colorNear(back->pixelAt(10, 20), Color::red(), tolerance));
    EXPECT_TRUE(colorNear(back->pixelAt(50, 20), Color::rgba(0.2f, 0.4f, 0.9f), tolerance));
    EXPECT_EQ(Image::fromData(good)->pixelHeight(), 48);
}

TEST(ImageCodecs, PngColourTypesDecodeToTheSameColours) {
    // One pixel each; every scanline starts with filter type 0.
    struct Case {
        const char* what;
        std::uint8_t colorType, bitDepth;
        Bytes raw;
        std::vector<Chunk> extra;
        Color expected;
    };
    const Color half = Color::white(128 / 255.0f);
    // Samples of 16 bits put the high byte first, and a 1-bit pixel sits in the top bit, so 0x80
    // is white. With a palette, tRNS lists an alpha for each entry, so index 1 takes the 0; with
    // RGB it names one colour, here 10, 20, 30, that becomes clear.
    const Case cases[] = {
        {"gray 8", 0, 8, {0, 128}, {}, half},
        {"gray 1", 0, 1, {0, 0x80}, {}, Color::whiteColor()},
        {"gray 16", 0, 16, {0, 128, 0}, {}, half},
        {"gray and alpha", 4, 8, {0, 255, 64}, {}, Color::whiteColor().withAlpha(64 / 255.0f)},
        {"rgb 16", 2, 16, {0, 255, 255, 0, 0, 0, 0}, {}, Color::red()},
        {"palette", 3, 8, {0, 1}, {{"PLTE", {0, 0, 0, 0, 0, 255}}}, Color::blue()},
        {"palette with transparency",
         3,
         8,
         {0, 1},
         {{"PLTE", {0, 0, 0, 0, 255, 0}}, {"tRNS", {255, 0}}},
         Color::clear()},
        {"rgb with a transparent colour",
         2,
         8,
         {0, 10, 20, 30},
         {{"tRNS", {0, 10, 0, 20, 0, 30}}},
         Color::clear()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImagePtr image = Image::fromPNG(craftPng(1, 1, c.colorType, c.bitDepth, c.raw, c.extra));
        ASSERT_TRUE(image);
        EXPECT_TRUE(colorNear(image->pixelAt(0, 0), c.expected));
    }
}

TEST(ImageCodecs, InterlacedPngFillsEveryPixel) {
    // Adam7 on 2 x 2 RGB: pass 1 holds (0, 0), pass 6 holds (1, 0), pass 7 the second row.
    const Bytes raw{0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 255, 255, 255};
    // Passes 2 to 5 hold no pixels at this size and add no bytes. The other three rows each start
    // with a filter byte, giving 4 + 4 + 7 = 15 bytes.
    ImagePtr image = Image::fromPNG(craftPng(2, 2, 2, 8, raw, {}, 1));
    ASSERT_TRUE(image);
    EXPECT_TRUE(colorNear(image->pixelAt(0, 0), Color::red()));
    EXPECT_TRUE(colorNear(image->pixelAt(1, 0), Color::green()));
    EXPECT_TRUE(colorNear(image->pixelAt(0, 1), Color::blue()));
    EXPECT_TRUE(colorNear(image->pixelAt(1, 1), Color::whiteColor()));
}

TEST(ImageCodecs, PngSizeLimitIsCheckedAtTheHeader) {
    struct Case {
        std::uint32_t width, height;
        bool accepted;
    };
    // Each file with nonzero sides is otherwise valid, so only its size can get it refused. A side
    // of 8192 passes, and 9000 fails whether it is the width or the height.
    const Case cases[] = {
        {900, 10, true}, {8192, 2, true}, {9000, 10, false}, {10, 9000, false}, {0, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        ImagePtr image = Image::fromPNG(craftPng(c.width, c.height));
        EXPECT_EQ(bool(image), c.accepted);
        // A refused picture is null and has no width to ask for.
        if (image) {
            EXPECT_EQ(image->pixelWidth(), int(c.width));
        }
    }
}

TEST(ImageCodecs, BrokenDataIsRefused) {
    Bytes png = quadrants(40, 40)->pngData();
    Bytes jpeg = quadrants(40, 40)->jpegData(0.8f);
    Bytes badCrc = png;
    // The checksum takes bytes 29 to 32, after 8 of signature, 8 of length and type and 13 of
    // data, so this spoils the checksum and leaves the size intact.
    badCrc[30] ^= 0xff;  // inside IHDR
    // The signature stays whole, so the data still looks like a PNG and the decoder itself has to
    // turn it down.
    Bytes garbagePng(png.begin(), png.begin() + 8);
    garbagePng.resize(200, 0x5a);
    Bytes garbageJpeg{0xff, 0xd8, 0xff};
    garbageJpeg.resize(200, 0x5a);
    struct Case {
        const char* what;
        Bytes data;
    };
    // Taking 12 bytes off the end removes exactly the IEND chunk: all the pixels are there, yet
    // the file counts as broken.
    const Case cases[] = {
        {"empty", {}},
        {"png cut in half", Bytes(png.begin(), png.begin() + png.size() / 2)},
        {"png without its end", Bytes(png.begin(), png.end() - 12)},
        {"png header only", Bytes(png.begin(), png.begin() + 8)},
        {"png with a bad checksum", badCrc},
        {"garbage after a png signature", garbagePng},
        {"jpeg cut in half", Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)},
        {"jpeg header only", Bytes(jpeg.begin(), jpeg.begin() + 20)},
        {"garbage after a jpeg signature", garbageJpeg},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Image::fromData(c.data));
        EXPECT_FALSE(Image::fromPNG(c.data));
        EXPECT_FALSE(Image::fromJPEG(c.data));
    }
}

TEST(ImageCodecs, OversizeJpegIsRefused) {
    // A JPEG header claims its size in the SOF marker; 9000 wide must never be decoded.
    Bytes jpeg = quadrants(16, 16)->jpegData(0.8f);
    bool patched = false;
    // Walks the segments from behind the two-byte start marker. The bound covers pos + 8, the last
    // byte patched below.
    for (std::size_t pos = 2; pos + 8 < jpeg.size() && jpeg[pos] == 0xff;) {
        // 0xc0 starts a baseline frame and 0xc2 a progressive one; both keep the size in the same
        // place.
        if (jpeg[pos + 1] == 0xc0 || jpeg[pos + 1] == 0xc2) {
            // After the marker come two bytes of length, one of precision and two of height, so
            // the width is at 7 and 8: 9000 = 35 * 256 + 40.
            jpeg[pos + 7] = 9000 >> 8;
            jpeg[pos + 8] = 9000 & 0xff;
            patched = true;
            break;
        }
        // The stored length includes its own two bytes but not the marker, hence the added 2.
        pos += 2 + (std::size_t(jpeg[pos + 2]) << 8 | jpeg[pos + 3]);
    }
    // Without this, a loop that found no frame header would leave a good JPEG and a misleading
    // failure below.
    ASSERT_TRUE(patched);
    EXPECT_FALSE(Image::fromJPEG(jpeg));
}

TEST(Image, SizeIsInPointsAndScalingKeepsColours) {
    ImagePtr image = Image::filled({10, 5}, Color::blue(), 2);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (Size{10, 5}));
    EXPECT_EQ(image->pixelWidth(), 20);

    ImagePtr halves = render({40, 20}, [](GraphicsContext& ctx) {
        ctx.setFillColor(Color::red());
        ctx.fillRect({0, 0, 20, 20});
        ctx.setFillColor(Color::blue());
        ctx.fillRect({20, 0, 20, 20});
    });
    // Halving moves the colour border from 20 to 10, far from the corners checked below, so
    // smoothing cannot touch them.
    ImagePtr small = halves->scaledTo({20, 10});
    ASSERT_TRUE(small);
    EXPECT_EQ(small->size(), (Size{20, 10}));
    EXPECT_TRUE(colorNear(small->pixelAt(0, 0), Color::red()));
    EXPECT_TRUE(colorNear(small->pixelAt(19, 9), Color::blue()));
    EXPECT_FALSE(halves->scaledTo({0, 10}));
}

TEST(ImageResources, OverrideThenEnvironmentThenBuildFolder) {
    const char* old = std::getenv("WIREMARK_RESOURCES");
    // Copied, because the pointer from getenv may no longer be valid once the environment changes.
    std::string saved = old ? old : "";
    setenv("WIREMARK_RESOURCES", "/from/environment", 1);
    EXPECT_EQ(Image::resourcesDirectory(), "/from/environment");
    // The variable is still set here, which shows that the override wins over it.
    Image::setResourcesDirectory("/from/override");
    EXPECT_EQ(Image::resourcesDirectory(), "/from/override");
    // An empty path removes the override. The variable has to go as well before the built-in
    // folder can show.
    Image::setResourcesDirectory("");
    unsetenv("WIREMARK_RESOURCES");
    EXPECT_EQ(Image::resourcesDirectory(), WM_DEFAULT_RESOURCES_DIR);
    if (old) setenv("WIREMARK_RESOURCES", saved.c_str(), 1);
}

// Gives each test a folder of its own as the resources directory, and afterwards removes both the
// override and the folder.
class NamedImages : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = testing::tempPath("images");
        std::filesystem::create_directories(dir_);
        Image::setResourcesDirectory(dir_.string());
    }
    void TearDown() override {
        Image::setResourcesDirectory("");
        std::filesystem::remove_all(dir_);
    }
    // Opened as binary so that no byte is translated. The stream closes on return, so the file is
    // complete before a test asks for the image.
    void write(const std::string& name, const Bytes& data) {
        std::ofstream out(dir_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    }
    std::filesystem::path dir_;
};

TEST_F(NamedImages, LoadsOnceWithOrWithoutExtension) {
    EXPECT_EQ(Image::resourcesDirectory(), dir_.string());
    write("dot.png", Image::filled({3, 2}, Color::red())->pngData());
    ImagePtr first = Image::named("dot");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), (Size{3, 2}));
    // Compares pointers: both spellings must lead to the same cached object, not to two equal
    // pictures.
    EXPECT_EQ(Image::named("dot.png"), first);

    // Cached: a changed file is not read again until the cache is cleared.
    write("dot.png", Image::filled({5, 5}, Color::blue())->pngData());
    EXPECT_EQ(Image::named("dot"), first);
    Image::clearCache();
    EXPECT_EQ(Image::named("dot")->size(), (Size{5, 5}));
}

TEST_F(NamedImages, MissingOrUnreadableGivesNothing) {
    // The file exists but holds no PNG, which must give the same result as a missing one.
    write("broken.png", Bytes{1, 2, 3});
    EXPECT_FALSE(Image::named("missing"));
    EXPECT_FALSE(Image::named("missing.png"));
    EXPECT_FALSE(Image::named("broken"));
    EXPECT_FALSE(Image::named(""));
}

}  // namespace
}  // namespace ui

namespace ui {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A picture read for later decoding has its header's size at once and its pixels when asked;
// data that is not a whole PNG is refused at reading, as the decoder would refuse it.
TEST(DeferredPicture, SizeAtOnceAndPixelsOnFirstUse) {
    const Bytes good = Image::filled({3, 2}, Color::rgba(1, 0, 0, 1))->pngData();
    auto image = Image::fromPNGOnFirstUse(std::make_shared<const Bytes>(good));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 3);
    EXPECT_EQ(image->pixelHeight(), 2);
    EXPECT_TRUE(testing::colorNear(image->pixelAt(2, 1), Color::rgba(1, 0, 0, 1)));
    // Encoding gives the same bytes whether the pixels were decoded late or at once.
    EXPECT_EQ(image->pngData(), Image::fromPNG(good)->pngData());

    // Changes a copy, so `good` stays intact for the other cases.
    auto withByte = [&](std::size_t at, std::uint8_t value) {
        Bytes changed = good;
        changed[at] = value;
        return changed;
    };
    auto withSides = [&](std::uint32_t side) {
        Bytes changed = good;
        for (std::size_t at : {16u, 20u})
            for (int i = 0; i < 4; ++i) changed[at + i] = std::uint8_t(side >> (24 - 8 * i));
        // The checksum covers 17 bytes from offset 12, the type and 13 bytes of data, and is
        // stored at 29. Without renewing it, the picture would be refused for its checksum and the
        // size limit would go untested.
        const uLong crc = crc32(crc32(0, nullptr, 0), changed.data() + 12, 17);
        for (int i = 0; i < 4; ++i) changed[29 + i] = std::uint8_t(crc >> (24 - 8 * i));
        return changed;
    };
    struct Case {
        const char* name;
        Bytes data;
    } refused[] = {
        {"empty", {}},
        {"not a picture", {1, 2, 3}},
        {"cut short", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() - 6))},
        {"wrong checksum in the data", withByte(good.size() - 20, good[good.size() - 20] ^ 0xff)},
        {"no end", Bytes(good.begin(), good.end() - 12)},
        {"too wide and tall", withSides(Image::kMaxPixels + 1)},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(Image::fromPNGOnFirstUse(std::make_shared<const Bytes>(c.data))) << c.name;
    // The header now claims 5 x 5 while the data still holds 3 x 2. It is accepted all the same,
    // so reading does not compare the pixel data with the header.
    EXPECT_TRUE(Image::fromPNGOnFirstUse(std::make_shared<const Bytes>(withSides(5))))
        << "a header rewritten with its checksum is whole";
}

}  // namespace
}  // namespace ui
