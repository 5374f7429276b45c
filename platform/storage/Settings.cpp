/*
 * Looks up a setting by key, first in the process environment and then in a table read from one
 * property list file. The file is read when a lookup first needs it; its first bytes choose
 * between the binary reader and a small XML parser, and both yield a map of text to text. The
 * parsed map stays in a static cache until reset() drops it. The parsers report bad content by
 * throwing, and readFile() turns that into a log line and an empty table, so lookups then find
 * nothing in the file.
 */
#include "platform/storage/Settings.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/base/Log.h"
#include "platform/base/StringUtil.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlistReader.h"

namespace ui {

namespace {

constexpr std::size_t kMaxFileSize = 1 << 20;
// An XML settings file holds a few dozen strings; anything far past that is not one.
constexpr std::size_t kMaxXmlElements = 1 << 16;
// Counts the elements open inside a skipped value, the value itself included: the 32nd may open,
// the 33rd is refused.
constexpr int kMaxXmlNesting = 32;

using Table = std::map<std::string, std::string>;

// No value means the file was not read yet; an empty table means it was read and gave nothing. The
// empty table is kept too, so a missing file is not looked for at each lookup.
std::optional<Table>& cachedFile() {
    static std::optional<Table> table;
    return table;
}

// Ends the whole parse: readFile() catches this, so pairs read before the bad spot are dropped
// with the rest.
[[noreturn]] void refuse(const std::string& reason) { throw Exception("SettingsError", reason); }

// The string values of a binary file's top dictionary. Nothing else is entered, so a file
// cannot expand while it is read.
Table binaryTable(const std::vector<std::uint8_t>& bytes) {
    PlistReader reader(bytes);
    const PlistReader::Ref top = reader.top();
    if (reader.type(top) != PlistReader::Type::Dictionary) refuse("not a dictionary");
    Table table;
    for (std::size_t i = 0; i < reader.count(top); ++i) {
        const PlistReader::Ref value = reader.value(top, i);
        // A key with a number, a flag or another kind of value is left out and so reads as not
        // set. If a key occurs twice, the later string wins.
        if (reader.type(value) == PlistReader::Type::String)
            table[reader.string(reader.key(top, i))] = reader.string(value);
    }
    return table;
}

// The XML form, read in one pass without recursion: the top dictionary's keys and strings;
// values of other kinds are skipped whole. Elements are counted and nesting is limited.
class XmlSettings {
  public:
    // Keeps a view and not a copy, so the bytes must outlive the parser. The position only moves
    // forward, so an instance can give its table once.
    explicit XmlSettings(std::string_view text) : text_(text) {}

    Table table() {
        skipProlog();
        Tag plist = openTag();
        if (plist.name != "plist") refuse("no plist element");
        if (plist.empty) refuse("no dictionary");
        Tag dict = openTag();
        if (dict.name != "dict") refuse("not a dictionary");
        Table table;
        // readPairs() consumes the end of the dictionary itself, so the end of plist is the next
        // tag due whether the dictionary was empty or not.
        if (!dict.empty) readPairs(table);
        closeTag("plist");
        skipMisc();
        if (at_ != text_.size()) refuse("text after the end");
        return table;
    }

  private:
    struct Tag {
        std::string name;
        bool empty = false;    // <name/>
        bool closing = false;  // </name>
    };

    // Takes a key and its value in turn until the dictionary closes. With key a, string x, key b
    // and an empty true element, the table gets only a = x, since the value of b is not a string.
    void readPairs(Table& table) {
        for (;;) {
            Tag tag = nextTag();
            if (tag.closing) {
                if (tag.name != "dict") refuse("</" + tag.name + "> in the dictionary");
                return;
            }
            if (tag.name != "key") refuse("<" + tag.name + "> where a key belongs");
            std::string key = tag.empty ? std::string() : textUntilClose("key");
            Tag value = nextTag();
            if (value.closing) refuse("a key without a value");
            if (value.name == "string") {
                table[sanitizeUtf8(key)] =
                    sanitizeUtf8(value.empty ? std::string() : textUntilClose("string"));
            } else if (!value.empty) {
                skipElement(value.name);
            }
        }
    }

    // Past the element just opened as name, whatever it holds.
    void skipElement(const std::string& name) {
        // The open names are kept in a vector, so each closing tag can be checked against the
        // innermost element. Skipping ends when the first name is popped.
        std::vector<std::string> open{name};
        while (!open.empty()) {
            skipText();
            Tag tag = nextTag();
            if (tag.closing) {
                if (tag.name != open.back()) refuse("</" + tag.name + "> closes <" + open.back() + ">");
                open.pop_back();
            } else if (!tag.empty) {
                if (open.size() >= std::size_t(kMaxXmlNesting)) refuse("nested too deeply");
                open.push_back(tag.name);
            }
        }
    }

    Tag openTag() {
        Tag tag = nextTag();
        if (tag.closing) refuse("</" + tag.name + "> without its start");
        return tag;
    }

    void closeTag(const std::string& name) {
        Tag tag = nextTag();
        if (!tag.closing || tag.name != name) refuse("</" + name + "> missing");
    }

    // The next tag, past white space and comments; text in between is refused.
    Tag nextTag() {
        skipMisc();
        if (at_ >= text_.size() || text_[at_] != '<') refuse("text where a tag belongs");
        // Opening and closing tags both count, so a key with its string costs four, and 65536 tags
        // allow a little under 16384 pairs.
        if (++elements_ > kMaxXmlElements) refuse("too many elements");
        Tag tag;
        ++at_;
        if (at_ < text_.size() && text_[at_] == '/') {
            tag.closing = true;
            ++at_;
        }
        const std::size_t end = text_.find('>', at_);
        if (end == std::string_view::npos) refuse("a tag without its end");
        std::string_view inside = text_.substr(at_, end - at_);
        at_ = end + 1;
        // The slash of an empty element is removed before the name is taken. Attributes after the
        // name, such as a version on plist, are cut off and ignored.
        if (!inside.empty() && inside.back() == '/') {
            tag.empty = true;
            inside.remove_suffix(1);
        }
        const std::size_t nameEnd = inside.find_first_of(" \t\r\n");
        tag.name = std::string(inside.substr(0, nameEnd));
        if (tag.name.empty()) refuse("a tag without a name");
        return tag;
    }

    // Character data up to </name>, with entities and CDATA sections resolved.
    std::string textUntilClose(const std::string& name) {
        std::string out;
        for (;;) {
            if (at_ >= text_.size()) refuse("<" + name + "> not closed");
            // This test must come before the one for a tag, because a CDATA section begins with
            // the same character. Its content is copied as it stands, so an ampersand inside it
            // does not start an entity.
            if (text_.compare(at_, 9, "<![CDATA[") == 0) {
                const std::size_t end = text_.find("]]>", at_ + 9);
                if (end == std::string_view::npos) refuse("a CDATA section without its end");
                out.append(text_.substr(at_ + 9, end - at_ - 9));
                at_ = end + 3;
            } else if (text_[at_] == '<') {
                // Any other tag here has to be the closing one, so an element nested in a key or a
                // string is refused.
                closeTag(name);
                return out;
            } else if (text_[at_] == '&') {
                entity(out);
            } else {
                out += text_[at_++];
            }
        }
    }

    void entity(std::string& out) {
        const std::size_t end = text_.find(';', at_);
        // The longest references without leading zeros, #x10FFFF and #1114111, put the semicolon
        // nine places after the ampersand. The limit keeps a bare ampersand from pairing with a
        // semicolon far away.
        if (end == std::string_view::npos || end - at_ > 10) refuse("an unfinished entity");
        const std::string_view name = text_.substr(at_ + 1, end - at_ - 1);
        at_ = end + 1;
        static const std::pair<std::string_view, char> named[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& [entityName, c] : named) {
            if (name == entityName) {
                out += c;
                return;
            }
        }
        // At least one character must follow the number sign, because the next step reads name[1].
        if (name.size() < 2 || name[0] != '#') refuse("an unknown entity");
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string digits(name.substr(hex ? 2 : 1));
        char* rest = nullptr;
        // strtoul() stops at the first character that is no digit in the base, which leaves *rest
        // nonzero and refuses the reference. For #x41 the digits are 41 in base 16, which gives
        // 65, the letter A.
        const unsigned long code = std::strtoul(digits.c_str(), &rest, hex ? 16 : 10);
        if (digits.empty() || *rest || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            refuse("a character reference out of range");
        appendUtf8(out, static_cast<std::uint32_t>(code));
    }

    // Spreads the bits of the code point over one to four bytes, six in each continuation byte.
    // For 0xE9 the two-byte form applies: 0xE9 >> 6 is 3, giving 0xC3, and the low six bits are
    // 0x29, giving 0xA9. entity() has already limited the value to 0x10FFFF, so four bytes are
    // enough.
    static void appendUtf8(std::string& out, std::uint32_t c) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }

    // A CDATA section is stepped over as one piece, since it may contain characters that look like
    // tags.
    void skipText() {
        while (at_ < text_.size() && text_[at_] != '<') ++at_;
        if (text_.compare(at_, 9, "<![CDATA[") == 0) {
            const std::size_t end = text_.find("]]>", at_ + 9);
            if (end == std::string_view::npos) refuse("a CDATA section without its end");
            at_ = end + 3;
            skipText();
        }
    }

    // White space and comments.
    void skipMisc() {
        for (;;) {
            while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
            // At the end of the text compare() sees an empty rest and reports a difference, so the
            // loop returns. It would throw only for a position beyond the end.
            if (text_.compare(at_, 4, "<!--") != 0) return;
            const std::size_t end = text_.find("-->", at_ + 4);
            if (end == std::string_view::npos) refuse("a comment without its end");
            at_ = end + 3;
        }
    }

    // The declaration and the document type, before the first element.
    void skipProlog() {
        // A UTF-8 byte order mark is not white space to skipMisc(), so it is stepped over first.
        if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0) at_ = 3;
        for (;;) {
            skipMisc();
            if (text_.compare(at_, 2, "<?") != 0 && text_.compare(at_, 9, "<!DOCTYPE") != 0) return;
            const std::size_t end = text_.find('>', at_);
            if (end == std::string_view::npos) refuse("an unfinished declaration");
            at_ = end + 1;
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t elements_ = 0;
};

Table parse(const std::vector<std::uint8_t>& bytes) {
    // The length is checked first so that memcmp() does not read past a short file. Whatever lacks
    // the binary mark is treated as XML.
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), "bplist00", 8) == 0) return binaryTable(bytes);
    return XmlSettings(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())).table();
}

// Gives an empty table for a missing, empty or malformed file, and logs only when a file is there
// but cannot be read or parsed.
Table readFile() {
    const std::string path = Settings::filePath();
    auto bytes = Files::readFile(path, kMaxFileSize);
    if (!bytes) {
        if (Files::fileExists(path)) logf("settings file %@ is too large or unreadable", path);
        return {};
    }
    if (bytes->empty()) return {};
    try {
        return parse(*bytes);
    } catch (const Exception& e) {
        logf("settings file %@ is unreadable: %@", path, e.reason());
        return {};
    }
}

}  // namespace

// An underscore goes before a capital that follows a lower-case letter or a digit, so base64Key
// ends in BASE64_KEY, and pageURL ends in PAGE_URL because only its U qualifies. Characters other
// than letters and digits become underscores.
std::string Settings::environmentName(const std::string& key) {
    std::string name = "WIREMARK_";
    for (std::size_t i = 0; i < key.size(); ++i) {
        // The character tests need a value in the range of unsigned char; passing a negative char
        // would be undefined.
        const auto c = static_cast<unsigned char>(key[i]);
        const bool wordStart = i > 0 && std::isupper(c) &&
                               (std::islower(static_cast<unsigned char>(key[i - 1])) ||
                                std::isdigit(static_cast<unsigned char>(key[i - 1])));
        if (wordStart) name += '_';
        name += std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '_';
    }
    return name;
}

std::string Settings::filePath() { return AppFolders::configuration() + "/settings.plist"; }

std::optional<std::string> Settings::value(const std::string& key) {
    // The environment is asked at each call, so a change to it shows at once, while a change to
    // the file shows only after reset(). An empty variable falls through to the file.
    if (const char* env = std::getenv(environmentName(key).c_str()); env && *env) return std::string(env);
    if (!cachedFile()) cachedFile() = readFile();
    auto it = cachedFile()->find(key);
    if (it == cachedFile()->end() || it->second.empty()) return std::nullopt;
    return it->second;
}

void Settings::reset() { cachedFile().reset(); }

}  // namespace ui
