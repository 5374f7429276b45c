#pragma once
// How numbers, colours and texts are written into a BMML document. Texts are always inserted as
// data and never used as a format, so no text can change the document's structure.

#include <string>
#include <string_view>

#include "platform/base/Color.h"

namespace wm {

// "%0.0f" of the value: rounds half to even and writes "-0" for small negatives, as readers of
// older exports expect.
std::string bmmlNumber(float value);

// The colour as the 24-bit RGB number with red in the high byte, computed in single precision in
// the order blue, green, red.
float bmmlColorNumber(const ui::Color& color);

// Readers of BMML percent-decode control texts ("%20", "%0A"), so a text's own "%" is written
// as "%25": "100%25 done" and "50%A" then read back as typed.
std::string bmmlPercentEscaped(std::string_view text);

// Element content for an XML 1.0 document: "&", "<" and ">" as entities; characters that XML does
// not allow (most controls, U+FFFE, U+FFFF) and invalid UTF-8 sequences are dropped.
std::string xmlEscapedText(std::string_view text);

}  // namespace wm
