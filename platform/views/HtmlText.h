#pragma once
// The readable text of an HTML page, as a web view without a layout engine shows it: the tags
// go, the head, scripts, styles and comments go with their contents, the basic entities are
// decoded, runs of white space fold to one space, and block elements and <br> break lines
// (paragraphs, headings and lists are set off by a blank line).

#include <string>

namespace ui {

class HtmlText {
  public:
    static std::string plainText(const std::string& html);
    // One entity name or number ("amp", "#39", "#x27") as UTF-8; empty when it is not known.
    static std::string decodeEntity(const std::string& entity);
};

}  // namespace ui
