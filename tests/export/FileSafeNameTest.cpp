/*
 * Runs fileSafeName over a table of names and compares each result exactly, including replaced
 * characters, the fallback name and the 200-byte limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "export/FileSafeName.h"

namespace wm::testing {
namespace {

using namespace std::string_literals;

TEST(ExportFileSafeName, NamesBecomeOneSafeFileName) {
    const std::string longTail(250, 'a');
    // The one-byte "x" puts each two-byte letter at an odd offset, so 1 + 99 * 2 = 199 bytes hold
    // whole letters and the hundredth is dropped, not split.
    std::string twoByteLetters = "x";
    for (int i = 0; i < 150; ++i) twoByteLetters += "é";  // byte 200 falls inside a letter
    // Names are std::string so that the s literal can carry an embedded null.
    const struct {
        std::string name;
        std::string expected;
    } cases[] = {
        {"Shop", "Shop"},
        {"Mockup - v2.0 (final)", "Mockup - v2.0 (final)"},
        {"Grüße ✓ 😀", "Grüße ✓ 😀"},
        {"A/B\\C:D", "A_B_C_D"},
        {"../../etc/passwd", "_.._etc_passwd"},
        {"..\\..\\boot.ini", "_.._boot.ini"},
        {" . .hidden", "hidden"},
        {"a\0b\tc\nd\x1f"
         "e\x7f"s,
         "a_b_c_d_e_"},
        {"bad \xff\xfe byte \xe2\x82", "bad __ byte __"},
        {"/", "_"},
        {"", "Project"},
        {"...", "Project"},
        {"  ", "Project"},
        {". . ." + longTail, std::string(200, 'a')},
        {twoByteLetters, twoByteLetters.substr(0, 199)},
    };
    for (const auto& c : cases) EXPECT_EQ(exports::fileSafeName(c.name), c.expected) << c.name;
}

}  // namespace
}  // namespace wm::testing
