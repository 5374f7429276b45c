#pragma once
// Numbers typed into the popover's fields. Only a leading plain decimal is read (optional sign,
// digits, one point), so "nan", "inf", exponents and overflow never reach a size or a font.

#include <string_view>

namespace wm {

// The leading finite decimal of the text; anything else, or a result that is not finite, is 0.
float typedNumber(std::string_view text);
// A typed width or height: below 3 points it is stored as 3.
float typedSide(std::string_view text);

}  // namespace wm
