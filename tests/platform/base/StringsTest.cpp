/*
 * Checks text formatting, lenient number parsing, UTF-16 measuring and simple string editing. Most
 * expectations concern awkward input: missing arguments, trailing text, overflow, broken bytes and
 * cuts through a surrogate pair. The functions are called directly with literals, and no state is
 * shared between tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/base/Format.h"
#include "platform/base/StringUtil.h"

TEST(Format, GivesThePlatformsResults) {
    EXPECT_EQ(ui::stringWithFormat("%@%d.Wiremark", std::string("My_App"), 1700000000),
              "My_App1700000000.Wiremark");
    EXPECT_EQ(ui::stringWithFormat("%0.0f", 12.5f), "12");  // round half to even, as printf
    EXPECT_EQ(ui::stringWithFormat("%0.0f", 13.5f), "14");
    EXPECT_EQ(ui::stringWithFormat("%0.0f", -0.4f), "-0");
    EXPECT_EQ(ui::stringWithFormat("%d%%", 50), "50%");
    EXPECT_EQ(ui::stringWithFormat("x=%0.0f y=%0.0f", 1.6, 2.4), "x=2 y=2");
    // The argument is converted to suit the specifier, so a float passed to %d is truncated to 3
    // instead of being misread as with plain printf.
    EXPECT_EQ(ui::stringWithFormat("%d", 3.9f), "3");
    EXPECT_EQ(ui::stringWithFormat("%s and %@", "a", "b"), "a and b");
    EXPECT_EQ(ui::stringWithFormat("%d %d", 1), "1 0");  // a missing argument is 0, never a crash
    EXPECT_EQ(ui::stringWithFormat("%ld/%lu", 5L, 6UL), "5/6");
}

TEST(StringUtil, NumberParsingIsLenient) {
    struct Case {
        const char* text;
        float f;
        int i;
    } cases[] = {
        {"12", 12, 12},
        {"  3.75px", 3.75f, 3},
        {"-8", -8, -8},
        {"abc", 0, 0},
        {"", 0, 0},
        {"1e3", 1000, 1},
        {"inf", 0, 0},
        {"nan", 0, 0},
        {"1e999", 0, 1},
        {".5", 0.5f, 0},
        {"+7x", 7, 7},
        {"0x10", 0, 0},
        {"99999999999", 1e11f, 2147483647},
    };
    // The two parsers stop at different places: "1e3" is 1000 as a float but 1 as an integer. A
    // float that overflows becomes 0, while an integer that overflows stops at 2147483647.
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ui::floatValue(c.text), c.f) << c.text;
        EXPECT_EQ(ui::intValue(c.text), c.i) << c.text;
    }
}

TEST(StringUtil, Utf16LengthsAndCuts) {
    // In UTF-16 units, a is at 0, the accented letter at 1, the emoji at 2 and 3, and z at 4,
    // although the string has eight bytes.
    const std::string mixed = "a\xC3\xA9\xF0\x9F\x98\x80z";  // a, e-acute, an emoji (two units), z
    EXPECT_EQ(ui::utf16Length(mixed), 5u);
    EXPECT_EQ(ui::utf16Prefix(mixed, 2), "a\xC3\xA9");
    EXPECT_EQ(ui::utf16Prefix(mixed, 3), "a\xC3\xA9");  // half an emoji is dropped
    EXPECT_EQ(ui::utf16Prefix(mixed, 4), "a\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(ui::utf16Substring(mixed, 4, 10), "z");
    EXPECT_EQ(ui::utf16Substring(mixed, 9, 1), "");
    EXPECT_EQ(ui::sanitizeUtf8("ok\xFFok"), "ok\xEF\xBF\xBDok");
    // A stray byte counts as one unit, the same length as the replacement character that
    // sanitizeUtf8() puts in its place.
    EXPECT_EQ(ui::utf16Length("\xFF"), 1u);
}

TEST(StringUtil, SplitJoinReplace) {
    EXPECT_EQ(ui::split("a,b,,c", ","), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(ui::join({"a", "b"}, ", "), "a, b");
    EXPECT_EQ(ui::replaceAll("a/b/c", "/", "_"), "a_b_c");
    EXPECT_EQ(ui::trim("  x \n"), "x");
}
