/*
 * Converts between JPEG data and cairo surfaces with libjpeg. A fatal libjpeg error must not
 * return to the library, so onError jumps back to the setjmp at the top of decodeInto or
 * encodeFrom, which then returns false. What has to outlive such a jump is kept in a state struct
 * owned by decode() or encode(), and these destroy the libjpeg object on success and failure
 * alike.
 */
#include "platform/graphics/JpegCodec.h"

#include <cairo.h>
#include <setjmp.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace ui {

namespace {

// Progressive files can hold any number of scans; a real picture needs a few dozen.
constexpr int kMaxScans = 1000;

struct ErrorManager {
    // Must stay the first member: libjpeg holds a pointer to it, and onError casts that pointer
    // back to the whole ErrorManager.
    jpeg_error_mgr base;
    jmp_buf jump;
};

void onError(j_common_ptr cinfo) { longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1); }

// Warnings are mostly harmless, but running out of data means the picture is truncated: libjpeg
// would quietly fill the rest with grey.
void onMessage(j_common_ptr cinfo, int level) {
    // Level -1 marks a warning, 0 and above are trace messages. Those that do not match here are
    // dropped instead of printed.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) onError(cinfo);
}

void onProgress(j_common_ptr cinfo) {
    if (!cinfo->is_decompressor) return;
    // For a progressive file jpeg_start_decompress reads all scans before any row comes out,
    // calling this as it goes, so the limit stops it there.
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans) onError(cinfo);
}

jpeg_error_mgr* setUpErrors(ErrorManager& err) {
    jpeg_std_error(&err.base);
    err.base.error_exit = onError;
    err.base.emit_message = onMessage;
    return &err.base;
}

struct DecodeState {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    jpeg_progress_mgr progress;
    cairo_surface_t* surface = nullptr;
};

void storeRow(const JSAMPLE* src, J_COLOR_SPACE space, int width, std::uint32_t* dest) {
    for (int x = 0; x < width; ++x) {
        std::uint32_t r, g, b;
        if (space == JCS_CMYK) {
            // Adobe writes CMYK inverted, which is what nearly every CMYK JPEG is.
            const JSAMPLE* p = src + 4 * x;
            // Inverted values mean 255 is no ink, so multiplying by the black channel gives the
            // colour: 255 and 255 give 255, 128 and 128 give 64.
            r = p[0] * p[3] / 255, g = p[1] * p[3] / 255, b = p[2] * p[3] / 255;
        } else {
            const JSAMPLE* p = src + 3 * x;
            r = p[0], g = p[1], b = p[2];
        }
        // Alpha is always 255, so these values are already valid as premultiplied ARGB32.
        dest[x] = 0xff000000u | (r << 16) | (g << 8) | b;
    }
}

bool decodeInto(DecodeState* st, const std::uint8_t* data, std::size_t size, int maxPixels) {
    // An error lands here a second time. The jump runs no destructors and may lose changed locals,
    // so keep objects with destructors out of this function and put anything to be released in st.
    if (setjmp(st->err.jump)) return false;
    jpeg_create_decompress(&st->cinfo);
    // Set after jpeg_create_decompress, which clears the struct apart from the error manager.
    st->progress.progress_monitor = onProgress;
    st->cinfo.progress = &st->progress;
    jpeg_mem_src(&st->cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&st->cinfo, TRUE) != JPEG_HEADER_OK) return false;
    jpeg_decompress_struct& c = st->cinfo;
    if (c.image_width == 0 || c.image_height == 0) return false;
    // Checked from the header alone, before libjpeg or cairo allocates memory for the full
    // picture.
    if (c.image_width > JDIMENSION(maxPixels) || c.image_height > JDIMENSION(maxPixels)) return false;
    // libjpeg turns YCCK into CMYK but does not turn CMYK into RGB, so storeRow does that last
    // step. Other colour spaces are requested as RGB.
    bool cmyk = c.jpeg_color_space == JCS_CMYK || c.jpeg_color_space == JCS_YCCK;
    c.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&c);
    int w = int(c.output_width), h = int(c.output_height);
    st->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(st->surface) != CAIRO_STATUS_SUCCESS) return false;
    cairo_surface_flush(st->surface);
    unsigned char* base = cairo_image_surface_get_data(st->surface);
    int stride = cairo_image_surface_get_stride(st->surface);
    // Allocated from libjpeg's pool, so the error path frees it with the decompressor.
    JSAMPARRAY row = (*c.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&c), JPOOL_IMAGE,
                                            JDIMENSION(w) * c.output_components, 1);
    while (c.output_scanline < c.output_height) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        JDIMENSION y = c.output_scanline;
        if (jpeg_read_scanlines(&c, row, 1) != 1) return false;
        storeRow(row[0], c.out_color_space, w,
                 reinterpret_cast<std::uint32_t*>(base + std::size_t(y) * stride));
    }
    jpeg_finish_decompress(&c);
    // Tells cairo that the pixels were changed directly, so it does not use anything it kept from
    // before.
    cairo_surface_mark_dirty(st->surface);
    return true;
}

struct EncodeState {
    jpeg_compress_struct cinfo;
    ErrorManager err;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

bool encodeFrom(EncodeState* st, cairo_surface_t* surface, int quality) {
    if (setjmp(st->err.jump)) return false;
    jpeg_create_compress(&st->cinfo);
    jpeg_compress_struct& c = st->cinfo;
    // libjpeg allocates and grows this buffer with malloc, and sets the final pointer and size
    // when compression finishes.
    jpeg_mem_dest(&c, &st->buffer, &st->size);
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* base = cairo_image_surface_get_data(surface);
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality comes after because
    // the defaults would overwrite it.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    jpeg_start_compress(&c, TRUE);
    JSAMPARRAY row =
        (*c.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&c), JPOOL_IMAGE, JDIMENSION(w) * 3, 1);
    while (c.next_scanline < c.image_height) {
        const auto* src =
            reinterpret_cast<const std::uint32_t*>(base + std::size_t(c.next_scanline) * stride);
        // Premultiplied colour is the colour over black.
        for (int x = 0; x < w; ++x) {
            // Half-transparent red, stored as 0x80800000, is written as (128, 0, 0), a dark red.
            row[0][3 * x] = JSAMPLE((src[x] >> 16) & 0xff);
            row[0][3 * x + 1] = JSAMPLE((src[x] >> 8) & 0xff);
            row[0][3 * x + 2] = JSAMPLE(src[x] & 0xff);
        }
        jpeg_write_scanlines(&c, row, 1);
    }
    jpeg_finish_compress(&c);
    return true;
}

}  // namespace

bool JpegCodec::hasSignature(const std::uint8_t* data, std::size_t size) {
    return size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff;
}

cairo_surface_t* JpegCodec::decode(const std::uint8_t* data, std::size_t size, int maxPixels) {
    if (!hasSignature(data, size)) return nullptr;
    // make_unique zeroes the struct, so jpeg_destroy_decompress finds a null memory manager and
    // does nothing if creation failed early.
    auto st = std::make_unique<DecodeState>();
    // Needed before decodeInto runs, since jpeg_create_decompress can itself report an error.
    st->cinfo.err = setUpErrors(st->err);
    bool ok = decodeInto(st.get(), data, size, maxPixels);
    jpeg_destroy_decompress(&st->cinfo);
    if (ok) return st->surface;
    if (st->surface) cairo_surface_destroy(st->surface);
    return nullptr;
}

std::vector<std::uint8_t> JpegCodec::encode(cairo_surface_t* surface, float quality) {
    std::vector<std::uint8_t> out;
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return out;
    // encodeFrom reads rows as 32-bit ARGB words, so other formats give an empty result.
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) return out;
    if (cairo_image_surface_get_width(surface) <= 0 || cairo_image_surface_get_height(surface) <= 0)
        return out;
    cairo_surface_flush(surface);
    float q = std::isfinite(quality) ? std::clamp(quality, 0.0f, 1.0f) : 1.0f;
    auto st = std::make_unique<EncodeState>();
    st->cinfo.err = setUpErrors(st->err);
    // Maps 0..1 to libjpeg's 1..100: 0.85 becomes 85, and 0 is raised to 1.
    bool ok = encodeFrom(st.get(), surface, std::max(1, int(std::lround(q * 100))));
    jpeg_destroy_compress(&st->cinfo);
    if (ok && st->buffer) out.assign(st->buffer, st->buffer + st->size);
    std::free(st->buffer);
    return out;
}

}  // namespace ui
