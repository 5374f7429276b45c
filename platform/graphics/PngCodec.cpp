/*
 * Converts between PNG bytes in memory and cairo's premultiplied ARGB32 surfaces, and checks a
 * PNG's chunk structure without decoding it. decode() and encode() own the libpng structs and
 * buffers, while readImage() and writeImage() do the work under a setjmp. The callbacks reach the
 * caller's buffers through a state struct, and an error jumps back to that setjmp, which turns it
 * into a false return. The outer function then releases what was made so far. wholeFileSides()
 * uses no libpng decoding, only a walk over the chunks.
 */
#include "platform/graphics/PngCodec.h"

#include <cairo.h>
#include <png.h>
#include <zlib.h>

#include <cstring>

#include "platform/graphics/ArgbPixels.h"

namespace ui {

namespace {

// Everything the libpng callbacks and the error path touch lives here, outside the frame that
// calls setjmp, so nothing with a destructor is skipped by the long jump.
struct ReadState {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t pos = 0;
    cairo_surface_t* surface = nullptr;
};

// Pictures up to this many pixels (the page strip's thumbnails, encoded again on every edit) are
// encoded for speed; larger ones (exports, photos) with libpng's and zlib's defaults.
constexpr double kQuickEncodingPixels = 256.0 * 256.0;

struct WriteState {
    std::vector<std::uint8_t>* out = nullptr;
    std::uint8_t* row = nullptr;
    bool failed = false;
};

// Does not return to libpng: an error raised within readImage() or writeImage() resumes at the
// setjmp there.
void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onWarning(png_structp, png_const_charp) {}

void readBytes(png_structp png, png_bytep dest, png_size_t length) {
    auto* st = static_cast<ReadState*>(png_get_io_ptr(png));
    // pos never exceeds size, so the subtraction cannot wrap, whereas pos + length might.
    // png_error does not return, so the copy is skipped.
    if (length > st->size - st->pos) png_error(png, "truncated");
    std::memcpy(dest, st->data + st->pos, length);
    st->pos += length;
}

void writeBytes(png_structp png, png_bytep src, png_size_t length) {
    auto* st = static_cast<WriteState*>(png_get_io_ptr(png));
    try {
        st->out->insert(st->out->end(), src, src + length);
    } catch (...) {
        st->failed = true;
    }
    // Raised only after the handler has finished: a C++ exception must not travel through libpng's
    // C frames, and a long jump must not leave a catch block.
    if (st->failed) png_error(png, "out of memory");
}

void flushBytes(png_structp) {}

// Converts rows that libpng delivered as RGBA bytes (in place) into premultiplied ARGB words.
void premultiplySurface(cairo_surface_t* surface) {
    unsigned char* base = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    for (int y = 0; y < h; ++y) {
        unsigned char* p = base + std::size_t(y) * stride;
        for (int x = 0; x < w; ++x, p += 4) {
            // The four bytes are read as arguments before the word overwrites them, and both forms
            // take four bytes, so no second buffer is needed.
            std::uint32_t word = argb::premultiplied(p[0], p[1], p[2], p[3]);
            std::memcpy(p, &word, 4);
        }
    }
    cairo_surface_mark_dirty(surface);
}

// Returns false after any libpng error; st->surface may then hold a partial surface.
bool readImage(png_structp png, png_infop info, ReadState* st, int maxPixels) {
    // Reached a second time with a nonzero value after an error. Only the return follows then, so
    // no local changed since the first pass is read; the surface survives through st.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, st, readBytes);
    // Refused while reading the header, before anything is allocated for the pixels.
    png_set_user_limits(png, maxPixels, maxPixels);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info);
    png_uint_32 h = png_get_image_height(png, info);
    // maxPixels bounds the width and the height separately, not their product. It also makes the
    // casts to int below lossless.
    if (w == 0 || h == 0 || w > png_uint_32(maxPixels) || h > png_uint_32(maxPixels)) return false;

    // These transforms bring every colour type to 8-bit RGBA: palettes, low-depth grey and
    // transparency chunks are expanded, 16-bit samples scaled to 8, grey spread to RGB, and 0xff
    // added where there is no alpha. They must be set before png_read_update_info, which works out
    // the resulting row size.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The rows are written straight into the surface, so a row of any other size could overrun the
    // stride.
    if (png_get_rowbytes(png, info) != png_size_t(w) * 4) return false;

    st->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(w), int(h));
    if (cairo_surface_status(st->surface) != CAIRO_STATUS_SUCCESS) return false;
    cairo_surface_flush(st->surface);
    unsigned char* base = cairo_image_surface_get_data(st->surface);
    int stride = cairo_image_surface_get_stride(st->surface);
    // An interlaced image takes several passes, each filling in some pixels of the same rows, so
    // the rows must keep their contents between passes. Other images take one.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < h; ++y) png_read_row(png, base + std::size_t(y) * stride, nullptr);
    // Reads on to the end chunk, so data cut off after the last row fails as well.
    png_read_end(png, nullptr);
    return true;
}

bool writeImage(png_structp png, png_infop info, WriteState* st, cairo_surface_t* surface) {
    if (setjmp(png_jmpbuf(png))) return false;
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* base = cairo_image_surface_get_data(surface);
    png_set_write_fn(png, st, writeBytes, flushBytes);
    // Computed in double, so large sides cannot overflow an int. 256 x 256 still takes the quick
    // path, 257 x 256 does not.
    if (double(w) * h <= kQuickEncodingPixels) {
        // Paeth-filtered rows deflated as runs only: for a thumbnail of a page as small as the
        // defaults (every filter tried, level 6) give, in well under half the time.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
        png_set_compression_strategy(png, Z_RLE);
    }
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        const unsigned char* src = base + std::size_t(y) * stride;
        for (int x = 0; x < w; ++x) {
            std::uint32_t word;
            std::memcpy(&word, src + 4 * x, 4);
            std::uint8_t* d = st->row + 4 * x;
            // The word is in native byte order with alpha on top: 0xff112233 becomes the bytes 11
            // 22 33 ff.
            if ((word >> 24) == 0xff) {
                // Opaque: nothing to divide.
                d[0] = std::uint8_t(word >> 16), d[1] = std::uint8_t(word >> 8), d[2] = std::uint8_t(word),
                d[3] = 0xff;
                continue;
            }
            // PNG stores colours that are not multiplied by alpha. The result goes to the separate
            // row buffer, so the surface being encoded stays unchanged.
            argb::Rgba c = argb::unpremultiplied(word);
            d[0] = c.r, d[1] = c.g, d[2] = c.b, d[3] = c.a;
        }
        png_write_row(png, st->row);
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

bool PngCodec::hasSignature(const std::uint8_t* data, std::size_t size) {
    // The size test comes first, because png_sig_cmp reads eight bytes.
    return size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

cairo_surface_t* PngCodec::decode(const std::uint8_t* data, std::size_t size, int maxPixels) {
    if (!hasSignature(data, size)) return nullptr;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!png) return nullptr;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;
    }
    ReadState st{data, size, 0, nullptr};
    bool ok = readImage(png, info, &st, maxPixels);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        // An error after the surface was created leaves it in st, and an error cairo surface may
        // be destroyed like any other.
        if (st.surface) cairo_surface_destroy(st.surface);
        return nullptr;
    }
    premultiplySurface(st.surface);
    return st.surface;
}

std::vector<std::uint8_t> PngCodec::encode(cairo_surface_t* surface) {
    std::vector<std::uint8_t> out;
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return out;
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) return out;
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    if (w <= 0 || h <= 0) return out;
    cairo_surface_flush(surface);

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!png) return out;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    // Allocated here and not in writeImage(), where a long jump would skip its destructor.
    std::vector<std::uint8_t> row(std::size_t(w) * 4);
    WriteState st{&out, row.data(), false};
    bool ok = writeImage(png, info, &st, surface);
    png_destroy_write_struct(&png, &info);
    // Bytes written before the error are already in out; half a file must not pass for a result.
    if (!ok) out.clear();
    return out;
}

std::optional<std::pair<int, int>> PngCodec::wholeFileSides(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kSignature = 8;
    if (!hasSignature(data, size)) return std::nullopt;
    auto be32 = [data](std::size_t at) {
        return (std::uint32_t{data[at]} << 24) | (std::uint32_t{data[at + 1]} << 16) |
               (std::uint32_t{data[at + 2]} << 8) | std::uint32_t{data[at + 3]};
    };
    std::size_t at = kSignature;
    bool first = true, sawData = false;
    std::optional<std::pair<int, int>> sides;
    while (at + 12 <= size) {
        const std::uint32_t length = be32(at);
        // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, hence the 12.
        // The loop condition keeps this subtraction from wrapping, and the check keeps the reads
        // below within the data.
        if (length > size - at - 12) return std::nullopt;
        const std::uint8_t* type = data + at + 4;
        const std::uint32_t stored = be32(at + 8 + length);
        // The checksum covers the type and the data but not the length field, so it starts at type
        // and runs over length + 4 bytes.
        const auto computed = crc32(crc32(0, nullptr, 0), type, static_cast<uInt>(length + 4));
        if (computed != stored) return std::nullopt;
        const bool header = std::memcmp(type, "IHDR", 4) == 0;
        // Refuses both a first chunk other than IHDR and a second IHDR later on.
        if (first != header) return std::nullopt;
        if (header) {
            if (length != 13) return std::nullopt;
            const std::uint32_t width = be32(at + 8), height = be32(at + 12);
            // Zero sides are refused, as are those that would not fit the int pair.
            if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff) return std::nullopt;
            sides = std::pair<int, int>{static_cast<int>(width), static_cast<int>(height)};
        }
        if (std::memcmp(type, "IDAT", 4) == 0) sawData = true;
        if (std::memcmp(type, "IEND", 4) == 0) return sawData ? sides : std::nullopt;
        first = false;
        // The header chunk at 8 with its 13 data bytes puts the next chunk at 33.
        at += 12 + length;
    }
    // The data ran out before an end chunk.
    return std::nullopt;
}

}  // namespace ui
