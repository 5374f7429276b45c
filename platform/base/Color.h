/*
 * A plain value of four floats, built by static functions and compared component by component. The
 * components are stored as given: neither the factories nor withAlpha clamp them to the range.
 */
#pragma once
// An RGBA colour with float components in 0..1, with the named colours the editor asks for.

namespace ui {

struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    // The comparison is exact and includes alpha, so black() and clear() differ, and a computed
    // shade can miss a named one by a rounding error.
    bool operator==(const Color&) const = default;

    static Color rgba(float red, float green, float blue, float alpha = 1) {
        return {red, green, blue, alpha};
    }
    static Color white(float w, float alpha = 1) { return {w, w, w, alpha}; }
    // Hue, saturation and brightness in 0..1.
    static Color hsb(float hue, float saturation, float brightness, float alpha = 1);

    static Color black() { return {0, 0, 0, 1}; }
    static Color darkGray() { return white(1.0f / 3); }
    static Color lightGray() { return white(2.0f / 3); }
    static Color whiteColor() { return {1, 1, 1, 1}; }
    static Color gray() { return white(0.5f); }
    static Color red() { return {1, 0, 0, 1}; }
    static Color green() { return {0, 1, 0, 1}; }
    static Color blue() { return {0, 0, 1, 1}; }
    static Color cyan() { return {0, 1, 1, 1}; }
    static Color yellow() { return {1, 1, 0, 1}; }
    static Color magenta() { return {1, 0, 1, 1}; }
    static Color orange() { return {1, 0.5f, 0, 1}; }
    static Color purple() { return {0.5f, 0, 0.5f, 1}; }
    static Color brown() { return {0.6f, 0.4f, 0.2f, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }

    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Colour components play no part: white(1, 0) is clear, and so is a default-constructed Color.
    bool isClear() const { return a <= 0; }
};

}  // namespace ui
