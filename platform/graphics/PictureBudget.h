#pragma once
// The stored pictures of one document (a project and its page thumbnails). Pictures of equal
// PNG data share one decoding, made when one of them is first drawn; the decoded pixels of all
// of them together stay within a budget, beyond which a picture keeps its data (it is written
// back as it was read) and draws as an empty picture. One log line says so.
//
// A reader opens a Scope over the reading of a document; pictures read outside one count
// against a budget of the whole process.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/graphics/Image.h"

typedef struct _cairo_surface cairo_surface_t;

namespace ui {

class PictureBudget;

// The data of stored pictures of equal bytes and, once drawn, their pixels.
class StoredPicture {
  public:
    using Bytes = std::vector<std::uint8_t>;

    StoredPicture(std::shared_ptr<const Bytes> png, int width, int height,
                  std::shared_ptr<PictureBudget> budget);
    ~StoredPicture();
    StoredPicture(const StoredPicture&) = delete;
    StoredPicture& operator=(const StoredPicture&) = delete;

    const std::shared_ptr<const Bytes>& png() const { return png_; }
    const std::shared_ptr<PictureBudget>& budget() const { return budget_; }
    // The serial of every picture over these pixels.
    std::uint64_t serial() const { return serial_; }
    int width() const { return undecodable_ ? 0 : width_; }
    int height() const { return undecodable_ ? 0 : height_; }
    // Decoded at the first call; nullptr when the data does not decode, or while the budget
    // has no room for it (then it is tried again at a later call).
    cairo_surface_t* surface();

  private:
    std::shared_ptr<const Bytes> png_;
    std::shared_ptr<PictureBudget> budget_;
    std::uint64_t serial_ = Image::newSerial();
    cairo_surface_t* surface_ = nullptr;
    std::size_t charged_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool undecodable_ = false;
};

class PictureBudget {
  public:
    static constexpr std::size_t kDefaultBytes = std::size_t{512} << 20;

    explicit PictureBudget(std::size_t bytes = kDefaultBytes) : limit_(bytes) {}
    PictureBudget(const PictureBudget&) = delete;
    PictureBudget& operator=(const PictureBudget&) = delete;

    // A picture of the data, sharing the decoding of the living pictures of equal data;
    // nullptr when the data is not a whole PNG or is too large (as Image::fromPNGOnFirstUse).
    static ImagePtr picture(const std::shared_ptr<PictureBudget>& budget,
                            const std::vector<std::uint8_t>& png);

    std::size_t limit() const { return limit_; }
    std::size_t decodedBytes() const { return decoded_; }
    // Decodings made so far, for the tests and the benchmarks.
    int decodeCount() const { return decodes_; }

    // False, and nothing counted, when bytes more would pass the budget.
    bool charge(std::size_t bytes);
    void refund(std::size_t bytes);
    void countDecode() { ++decodes_; }

    // The budget of the innermost Scope, else the process's.
    static std::shared_ptr<PictureBudget> current();

    class Scope {
      public:
        explicit Scope(std::shared_ptr<PictureBudget> budget);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        friend class PictureBudget;
        std::shared_ptr<PictureBudget> budget_;
        Scope* outer_ = nullptr;
    };

  private:
    std::size_t limit_;
    std::size_t decoded_ = 0;
    int decodes_ = 0;
    bool told_ = false;
    // The living pictures by a hash of their data; equal data is checked byte by byte.
    std::unordered_multimap<std::uint64_t, std::weak_ptr<StoredPicture>> pictures_;
    std::size_t sweepAt_ = 64;
};

}  // namespace ui
