/*
 * Lets pictures with the same PNG bytes share one decoding and holds the sum of decoded pixels
 * under a limit. picture() searches the budget's table of weak references and returns an image
 * over a living StoredPicture or enters a new one. Pixels come later: surface() charges the
 * budget, decodes, and refunds the charge on failure; otherwise the destructor refunds it.
 * Pictures own their budget but the budget only watches them, so there is no ownership cycle.
 */
#include "platform/graphics/PictureBudget.h"

#include <cairo.h>

#include <algorithm>
#include <iterator>
#include <string_view>

#include "platform/base/Log.h"
#include "platform/graphics/PngCodec.h"

namespace ui {

namespace {

PictureBudget::Scope*& innermost() {
    static PictureBudget::Scope* scope = nullptr;
    return scope;
}

std::uint64_t hashOf(const std::vector<std::uint8_t>& bytes) {
    return std::hash<std::string_view>()(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

StoredPicture::StoredPicture(std::shared_ptr<const Bytes> png, int width, int height,
                             std::shared_ptr<PictureBudget> budget)
    : png_(std::move(png)), budget_(std::move(budget)), width_(width), height_(height) {}

StoredPicture::~StoredPicture() {
    if (surface_) cairo_surface_destroy(surface_);
    if (budget_) budget_->refund(charged_);
}

cairo_surface_t* StoredPicture::surface() {
    if (surface_ || undecodable_ || !png_) return surface_;
    const std::size_t bytes = std::size_t(width_) * std::size_t(height_) * 4;
    // Charged before decoding, so a refusal costs no pixel memory. It leaves undecodable_ unset,
    // which lets a later call try again.
    if (budget_ && !budget_->charge(bytes)) return nullptr;
    surface_ = PngCodec::decode(png_->data(), png_->size(), Image::kMaxPixels);
    if (budget_) budget_->countDecode();
    if (!surface_) {
        undecodable_ = true;
        if (budget_) budget_->refund(bytes);
        logf("a stored picture of %@ bytes could not be decoded", png_->size());
        return nullptr;
    }
    charged_ = budget_ ? bytes : 0;
    return surface_;
}

ImagePtr PictureBudget::picture(const std::shared_ptr<PictureBudget>& budget,
                                const std::vector<std::uint8_t>& png) {
    if (!budget) return Image::fromPNGOnFirstUse(std::make_shared<const std::vector<std::uint8_t>>(png));
    auto& pictures = budget->pictures_;
    const std::uint64_t hash = hashOf(png);
    auto [first, last] = pictures.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        auto stored = it->second.lock();
        // The hash only narrows the search; comparing the bytes keeps colliding pictures apart.
        // lock() gives null for a picture already gone.
        if (stored && *stored->png() == png) return Image::fromStoredPicture(std::move(stored));
    }
    ImagePtr image = Image::fromPNGOnFirstUse(std::make_shared<const std::vector<std::uint8_t>>(png), budget);
    if (!image) return nullptr;
    // Forget pictures that have gone, now and then, so the table stays as large as what lives.
    if (pictures.size() >= budget->sweepAt_) {
        for (auto it = pictures.begin(); it != pictures.end();)
            it = it->second.expired() ? pictures.erase(it) : std::next(it);
        // With 50 entries left the next sweep waits for 100, with 10 left for 64.
        budget->sweepAt_ = std::max<std::size_t>(64, pictures.size() * 2);
    }
    pictures.emplace(hash, image->storedPicture());
    return image;
}

bool PictureBudget::charge(std::size_t bytes) {
    // Subtracting instead of adding avoids overflow, and the min keeps the difference from
    // wrapping. At a limit of 512 MB with 500 MB decoded, 12 MB still fit and 16 MB are refused.
    if (bytes > limit_ - std::min(decoded_, limit_)) {
        if (!told_) {
            told_ = true;
            logf("pictures past %@ MB of decoded pixels are drawn empty; their data is kept",
                 static_cast<long long>(limit_ >> 20));
        }
        return false;
    }
    decoded_ += bytes;
    return true;
}

void PictureBudget::refund(std::size_t bytes) { decoded_ -= std::min(bytes, decoded_); }

std::shared_ptr<PictureBudget> PictureBudget::current() {
    static const std::shared_ptr<PictureBudget> process = std::make_shared<PictureBudget>();
    return innermost() ? innermost()->budget_ : process;
}

PictureBudget::Scope::Scope(std::shared_ptr<PictureBudget> budget)
    : budget_(std::move(budget)), outer_(innermost()) {
    // Scopes must end in the reverse order of their start, since each destructor puts back the
    // outer scope seen here.
    innermost() = this;
}

PictureBudget::Scope::~Scope() { innermost() = outer_; }

}  // namespace ui
