/*
 * Finds how a stored photo has to be turned and builds the turned copy. exifOrientation() walks
 * the JPEG segments to the Exif block and hands its contents to a TiffReader, which looks the tag
 * up in the first directory; absent or unreadable data yields 1, the value for no change.
 * upright() then fills a new surface pixel by pixel, asking sourceOf() where each one comes from.
 */
#include "platform/services/ImageOrientation.h"

#include <cairo.h>

#include <cstring>

namespace ui {

namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint8_t kExifHeader[] = {'E', 'x', 'i', 'f', 0, 0};

// Reads the TIFF structure of an Exif block, every offset checked against its size.
class TiffReader {
  public:
    // Keeps the pointer without copying, so the reader must not outlive the JPEG bytes.
    TiffReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    int orientation() const {
        if (size_ < 8) return 1;
        if (data_[0] == 'I' && data_[1] == 'I') {
            little_ = true;
        } else if (!(data_[0] == 'M' && data_[1] == 'M')) {
            return 1;
        }
        if (u16(2) != 42) return 1;
        const std::size_t ifd = u32(4);
        if (ifd + 2 > size_) return 1;
        const std::size_t count = u16(ifd);
        for (std::size_t i = 0; i < count; ++i) {
            // Entries of 12 bytes follow a two-byte count. With the directory at 8, entry 0 starts
            // at 10 and its value at 18.
            const std::size_t entry = ifd + 2 + i * 12;
            if (entry + 12 > size_) return 1;
            if (u16(entry) != kOrientationTag) continue;
            // A 16-bit value sits at the start of the four-byte value field in either byte order,
            // so u16() is right for both.
            const int value = u16(entry + 8);
            return value >= 1 && value <= 8 ? value : 1;
        }
        return 1;
    }

  private:
    std::uint32_t u16(std::size_t at) const {
        if (at + 2 > size_) return 0;
        return little_ ? data_[at] | data_[at + 1] << 8 : data_[at] << 8 | data_[at + 1];
    }
    std::uint32_t u32(std::size_t at) const {
        if (at + 4 > size_) return 0xffffffffu;
        return little_ ? u16(at) | u16(at + 2) << 16 : u16(at) << 16 | u16(at + 2);
    }

    const std::uint8_t* data_;
    std::size_t size_;
    mutable bool little_ = false;
};

// Where output pixel (x, y) of the upright image comes from in the stored one (w x h).
void sourceOf(int orientation, int x, int y, int w, int h, int& sx, int& sy) {
    // The mapping runs from output to source, so no output pixel is left unset. In cases 5 to 8
    // the output is h wide and w high, so x stays below h and y below w.
    switch (orientation) {
        case 2:
            sx = w - 1 - x, sy = y;
            break;
        case 3:
            sx = w - 1 - x, sy = h - 1 - y;
            break;
        case 4:
            sx = x, sy = h - 1 - y;
            break;
        case 5:
            sx = y, sy = x;
            break;
        // For a stored image 4 wide and 3 high, output (0, 0) comes from (0, 2) and output (2, 0)
        // from (0, 0): a quarter turn clockwise.
        case 6:
            sx = y, sy = h - 1 - x;
            break;
        case 7:
            sx = w - 1 - y, sy = h - 1 - x;
            break;
        case 8:
            sx = w - 1 - y, sy = x;
            break;
        default:
            sx = x, sy = y;
            break;
    }
}

}  // namespace

int ImageOrientation::exifOrientation(const std::vector<std::uint8_t>& jpeg) {
    const std::size_t n = jpeg.size();
    if (n < 4 || jpeg[0] != 0xff || jpeg[1] != 0xd8) return 1;
    std::size_t at = 2;
    // The markers before the image data; the Exif block is one of the first.
    while (at + 4 <= n && jpeg[at] == 0xff) {
        const std::uint8_t marker = jpeg[at + 1];
        if (marker == 0xda || marker == 0xd9) break;
        // The length counts its own two bytes but not the marker. A length of 16 at offset 2
        // leaves 14 bytes of content and puts the next marker at 20.
        const std::size_t length = jpeg[at + 2] << 8 | jpeg[at + 3];
        // A length under 2 would make segmentSize wrap round; the second test keeps the segment
        // inside the vector.
        if (length < 2 || at + 2 + length > n) break;
        const std::uint8_t* segment = jpeg.data() + at + 4;
        const std::size_t segmentSize = length - 2;
        if (marker == 0xe1 && segmentSize > sizeof kExifHeader &&
            std::memcmp(segment, kExifHeader, sizeof kExifHeader) == 0) {
            return TiffReader(segment + sizeof kExifHeader, segmentSize - sizeof kExifHeader).orientation();
        }
        at += 2 + length;
    }
    return 1;
}

ImagePtr ImageOrientation::upright(const ImagePtr& image, int orientation) {
    if (!image || !image->surface() || orientation < 2 || orientation > 8) return image;
    cairo_surface_t* from = image->surface();
    const cairo_format_t format = cairo_image_surface_get_format(from);
    // Only formats with four bytes a pixel get through, which the copy below relies on.
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return image;
    // cairo has to finish pending drawing before the pixels are read directly. Likewise it must be
    // told, by the mark_dirty call below, that pixels were written behind its back.
    cairo_surface_flush(from);
    const int w = cairo_image_surface_get_width(from), h = cairo_image_surface_get_height(from);
    const bool turned = orientation >= 5;
    const int ow = turned ? h : w, oh = turned ? w : h;
    cairo_surface_t* to = cairo_image_surface_create(format, ow, oh);
    if (cairo_surface_status(to) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(to);
        return image;
    }
    const unsigned char* src = cairo_image_surface_get_data(from);
    unsigned char* dst = cairo_image_surface_get_data(to);
    const int srcStride = cairo_image_surface_get_stride(from),
              dstStride = cairo_image_surface_get_stride(to);
    for (int y = 0; y < oh; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(dst + static_cast<std::size_t>(y) * dstStride);
        for (int x = 0; x < ow; ++x) {
            int sx = 0, sy = 0;
            sourceOf(orientation, x, y, w, h, sx, sy);
            std::memcpy(&row[x],
                        src + static_cast<std::size_t>(sy) * srcStride + static_cast<std::size_t>(sx) * 4, 4);
        }
    }
    cairo_surface_mark_dirty(to);
    return std::make_shared<const Image>(to, image->scale());
}

}  // namespace ui
