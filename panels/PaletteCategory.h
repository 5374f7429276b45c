#pragma once
// The palette's categories: the index in the palette's categoryViews and the header's tag.

namespace wm {

enum class PaletteCategory { All = 0, Web = 1, IOS = 2, Markup = 3 };

inline constexpr int kPaletteCategoryCount = 4;

inline int toInt(PaletteCategory category) { return static_cast<int>(category); }
inline PaletteCategory paletteCategoryFromInt(int value) {
    if (value < 0 || value >= kPaletteCategoryCount) return PaletteCategory::All;
    return static_cast<PaletteCategory>(value);
}

}  // namespace wm
