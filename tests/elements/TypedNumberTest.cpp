/*
 * Pins how typed text becomes a number: typedNumber() reads a leading decimal and gives 0 where it
 * finds none, and typedSide() gives at least 3.
 */
#include <gtest/gtest.h>

#include <string>

#include "canvas/TypedNumber.h"

namespace wm {
namespace {

TEST(TypedNumberTest, OnlyALeadingFiniteDecimalIsRead) {
    // Reading stops at the exponent, so "1e3" is 1; sixty nines overflow a float and give 0, not
    // infinity.
    const struct {
        std::string text;
        float value;
    } cases[] = {
        {"42", 42},
        {"-7.5", -7.5f},
        {"+3", 3},
        {" 12px", 12},
        {".5", 0.5f},
        {"5.", 5},
        {"1e3", 1},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {".", 0},
        {"nan", 0},
        {"inf", 0},
        {"-inf", 0},
        {"0x10", 0},
        {"300", 300},
        {std::string(60, '9'), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(typedNumber(c.text), c.value) << c.text;
}

TEST(TypedNumberTest, TypedSidesKeepTheThreePointMinimum) {
    EXPECT_EQ(typedSide("0"), 3);
    EXPECT_EQ(typedSide("-40"), 3);
    EXPECT_EQ(typedSide("nan"), 3);
    EXPECT_EQ(typedSide("2.9"), 3);
    EXPECT_EQ(typedSide("3.5"), 3.5f);
    EXPECT_EQ(typedSide("250"), 250);
}

}  // namespace
}  // namespace wm
