#include "platform/storage/ImageObject.h"

#include <algorithm>
#include <unordered_map>

#include "platform/graphics/PictureBudget.h"
#include "platform/storage/Coder.h"
#include "platform/storage/DataObject.h"
#include "platform/storage/Decoder.h"

namespace ui {

namespace {

constexpr const char* kKey = "UIImage";

struct Remembered {
    std::weak_ptr<const Image> image;
    std::shared_ptr<const ImageObject::Bytes> png;
};

std::unordered_map<const Image*, Remembered>& remembered() {
    static std::unordered_map<const Image*, Remembered> table;
    return table;
}

void remember(const ImagePtr& image, std::shared_ptr<const ImageObject::Bytes> png) {
    auto& table = remembered();
    // Forget images that have gone, now and then, so the table stays as large as what lives.
    static std::size_t sweepAt = 64;
    if (table.size() >= sweepAt) {
        for (auto it = table.begin(); it != table.end();)
            it = it->second.image.expired() ? table.erase(it) : ++it;
        sweepAt = std::max<std::size_t>(64, table.size() * 2);
    }
    table[image.get()] = Remembered{image, std::move(png)};
}

// Width times height from the PNG header; -1 when there is no readable header. A PNG side is
// at most 2^31 - 1, which keeps the product within 64 signed bits.
std::int64_t pixelCount(const ImageObject::Bytes& png) {
    if (png.size() < 24) return -1;
    auto be32 = [&](std::size_t at) {
        return (std::int64_t{png[at]} << 24) | (std::int64_t{png[at + 1]} << 16) |
               (std::int64_t{png[at + 2]} << 8) | std::int64_t{png[at + 3]};
    };
    const std::int64_t width = be32(16), height = be32(20);
    constexpr std::int64_t kMaxSide = 0x7FFFFFFF;
    if (width > kMaxSide || height > kMaxSide) return -1;
    return width * height;
}

}  // namespace

std::shared_ptr<const ImageObject::Bytes> ImageObject::pngFor(const ImagePtr& image) {
    if (!image) return std::make_shared<const Bytes>();
    auto& table = remembered();
    if (auto it = table.find(image.get()); it != table.end() && it->second.image.lock() == image)
        return it->second.png;
    auto png = std::make_shared<const Bytes>(image->pngData());
    remember(image, png);
    return png;
}

std::shared_ptr<Codable> ImageObject::decode(Decoder& decoder) {
    auto object = std::make_shared<ImageObject>();
    // Data of another type reads as missing.
    auto data = std::dynamic_pointer_cast<DataObject>(decoder.decodeObjectIfReferenceForKey(kKey));
    if (!data) return object;
    const std::int64_t pixels = pixelCount(data->value);
    if (pixels >= 0 && pixels <= kMaxPixelCount) {
        // Decoded when first drawn (a project's thumbnails and pictures are mostly not shown),
        // once for all the pictures of equal data, within the budget of what is being read.
        object->image = PictureBudget::picture(PictureBudget::current(), data->value);
    }
    if (object->image) {
        object->png = object->image->storedPNG();
        remember(object->image, object->png);
    } else {
        object->png = std::make_shared<const Bytes>(data->value);
    }
    return object;
}

void ImageObject::encodeWithCoder(Coder& coder) const { coder.encodeData(png ? *png : *pngFor(image), kKey); }

}  // namespace ui
