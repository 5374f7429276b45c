#pragma once
// The encodings a mail needs: base64 and quoted-printable bodies, header fields folded at 76
// characters with RFC 2047 encoded-words where a value is not plain ASCII, and RFC 2231
// parameters for file names. Every result uses CRLF line ends. Values that go into headers have
// their line breaks and other control characters turned into spaces first, so no value can ever
// start a header of its own.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class MimeEncoding {
  public:
    static constexpr std::size_t kLineLength = 76;

    // Unbroken base64.
    static std::string base64(const std::uint8_t* data, std::size_t size);
    // Base64 in lines of 76 characters, each ended by CRLF (nothing for no data).
    static std::string base64Lines(const std::vector<std::uint8_t>& data);
    // Quoted-printable; the text's line breaks (LF, CRLF or CR) become CRLF, and no line is
    // longer than 76 characters.
    static std::string quotedPrintable(std::string_view text);

    // CR, LF, tab and the other control characters become spaces.
    static std::string withoutControlCharacters(std::string_view value);
    static bool hasControlCharacters(std::string_view value);

    // "Name: value" CRLF for an unstructured value such as the subject: folded at spaces when it
    // is plain ASCII and fits, else as UTF-8 encoded-words, one per line.
    static std::string unstructuredField(std::string_view name, std::string_view value);
    // "Name: a, b" CRLF, folded between the items.
    static std::string listField(std::string_view name, const std::vector<std::string>& items);
    // ";" CRLF " name=..." for a header's parameter: quoted when plain ASCII and short enough,
    // else RFC 2231 continuations of percent-encoded UTF-8 (name*0*=utf-8''...).
    static std::string parameter(std::string_view name, std::string_view value);

    // type "/" subtype, both tokens.
    static bool isMimeType(std::string_view type);
};

}  // namespace ui
