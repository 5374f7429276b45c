/*
 * Builds test pictures in memory, with no image files needed. blocks() paints rectangles through
 * cairo, while exifSegment() lays out a segment byte by byte for withSegment() to put into JPEG
 * data the caller already has.
 */
#pragma once
// Pictures for the picker and orientation tests: images of coloured blocks, and JPEG data with
// an EXIF orientation tag spliced in as a camera would write it.

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/graphics/Image.h"

namespace pictures {

struct Block {
    int x, y, w, h;
    ui::Color color;
};

// Blocks are painted in order, so a later one covers an earlier one, and pixels that none of them
// touches stay transparent.
inline ui::ImagePtr blocks(int width, int height, const std::vector<Block>& parts) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    for (const auto& b : parts) {
        cairo_set_source_rgba(cr, b.color.r, b.color.g, b.color.b, b.color.a);
        cairo_rectangle(cr, b.x, b.y, b.w, b.h);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return std::make_shared<const ui::Image>(surface, 1);
}

// An APP1 Exif segment holding only the orientation, in Intel or Motorola byte order.
inline std::vector<std::uint8_t> exifSegment(int orientation, bool littleEndian) {
    auto u16 = [littleEndian](std::vector<std::uint8_t>& out, unsigned v) {
        if (littleEndian) {
            out.push_back(v & 0xff), out.push_back(v >> 8);
        } else {
            out.push_back(v >> 8), out.push_back(v & 0xff);
        }
    };
    auto u32 = [&u16, littleEndian](std::vector<std::uint8_t>& out, unsigned v) {
        if (littleEndian) {
            u16(out, v & 0xffff), u16(out, v >> 16);
        } else {
            u16(out, v >> 16), u16(out, v & 0xffff);
        }
    };
    std::vector<std::uint8_t> tiff = {'E', 'x', 'i', 'f', 0, 0};
    tiff.push_back(littleEndian ? 'I' : 'M');
    tiff.push_back(littleEndian ? 'I' : 'M');
    u16(tiff, 42);
    // The directory starts 8 bytes after the byte-order mark: 2 for the mark, 2 for the 42 and 4
    // for this offset. The six Exif bytes are not counted.
    u32(tiff, 8);
    // One entry: tag 0x0112, type 3 for a 16-bit value, count 1. The value fills half of its
    // four-byte field, so a zero pads the rest.
    u16(tiff, 1);
    u16(tiff, 0x0112);
    u16(tiff, 3);
    u32(tiff, 1);
    u16(tiff, static_cast<unsigned>(orientation));
    u16(tiff, 0);
    u32(tiff, 0);
    // Counts its own two bytes but not the marker: 32 bytes of data give 34, and a segment of 36.
    // It is written high byte first whatever littleEndian says.
    const std::size_t length = tiff.size() + 2;
    std::vector<std::uint8_t> segment(length + 2);
    segment[0] = 0xff;
    segment[1] = 0xe1;
    segment[2] = static_cast<std::uint8_t>(length >> 8);
    segment[3] = static_cast<std::uint8_t>(length & 0xff);
    std::copy(tiff.begin(), tiff.end(), segment.begin() + 4);
    return segment;
}

inline std::vector<std::uint8_t> withSegment(std::vector<std::uint8_t> jpeg,
                                             const std::vector<std::uint8_t>& segment) {
    // Goes right after the two-byte start marker, so jpeg must hold at least those two bytes.
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

}  // namespace pictures
