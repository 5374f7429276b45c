/*
 * Checks the conversion of HTML to plain text, then a web view that displays such text from a
 * string or a local file. The converter is tested on its own with a table of pages and expected
 * results. The view tests load content and compare the displayed text with the recorded source or
 * URL. Remote addresses are recorded but not loaded.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/views/Application.h"
#include "platform/views/HtmlText.h"
#include "platform/views/WebView.h"
#include "tests/platform/views/controls/ControlsFixture.h"

using controls_test::ControlsFixture;

TEST(HtmlText, KeepsTheReadableTextOfAPage) {
    // Runs of white space collapse to one space, paragraphs are set apart by a blank line, and a
    // br gives a single line break. Unknown entities such as &eacute; stay as written, while
    // numeric ones that name no valid character turn into a fallback character. A > inside a
    // quoted attribute does not end the tag, and a tag left open swallows the rest. The string
    // with "b" is split in two because a hex escape would take the b as another digit.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"<p>Sign   up\n for <b>news</b>!</p>", "Sign up for news!"},
        {"<h1>Title</h1><p>One</p><p>Two<br>Three</p>", "Title\n\nOne\n\nTwo\nThree"},
        {"<ul><li>A</li><li>B</li></ul>After", "\xE2\x80\xA2 A\n\xE2\x80\xA2 B\n\nAfter"},
        {"Fish &amp; chips &lt;3 &quot;x&quot; &#39;y&#x27; caf&eacute;",
         "Fish & chips <3 \"x\" 'y' caf&eacute;"},
        {"a&nbsp;&nbsp;b &copy; 2011",
         "a\xC2\xA0\xC2\xA0"
         "b \xC2\xA9 2011"},
        {"<html><head><title>T</title><style>p{color:red}</style></head>"
         "<body><script>alert('<p>')</script><!-- <p>hidden</p> -->Shown</body></html>",
         "Shown"},
        {"<a href=\"x>y\" title='>'>link</a> text", "link text"},
        {"<object id=\"yt\" data=\"https://example.org/v\"><embed src=\"v\"></object>", ""},
        {"<html><head><title>Splash</title><body>Open head", "Open head"},
        {"No tags at all", "No tags at all"},
        {"Broken <tag without end", "Broken"},
        {"&#0; &#xD800; &#99999999;", "\xEF\xBF\xBD \xEF\xBF\xBD \xEF\xBF\xBD"},
    };
    for (const auto& [html, text] : cases) EXPECT_EQ(ui::HtmlText::plainText(html), text) << html;
}

namespace {

class WebViewLoading : public ControlsFixture {
  protected:
    std::shared_ptr<ui::WebView> web = add(std::make_shared<ui::WebView>(ui::Rect{20, 20, 500, 300}));
};

}  // namespace

TEST_F(WebViewLoading, AnHTMLStringShowsItsTextAndIsRecorded) {
    const std::string html = "<html><body><h2>Newsletter</h2><p>Get the news.</p></body></html>";
    web->loadHTMLString(html, "");
    EXPECT_EQ(web->displayedText(), "Newsletter\n\nGet the news.");
    // The markup is kept exactly as given, apart from the text made from it.
    EXPECT_EQ(web->lastLoadedHTML(), html);
    EXPECT_EQ(web->lastLoadedURL(), "");
}

TEST_F(WebViewLoading, AFileURLIsReadAndLongPagesScroll) {
    // The space in the name makes the path and its URL differ, so this also covers escaping on the
    // way out and back.
    std::string path = harness.home() + "/splash screen.html";
    {
        // The inner block closes the stream, so the file is fully written before the view reads
        // it.
        std::ofstream out(path);
        out << "<p>Welcome</p>";
        for (int i = 0; i < 60; ++i) out << "<p>Paragraph " << i << "</p>";
    }
    std::string url = ui::Application::fileURLForPath(path);
    EXPECT_TRUE(web->loadRequest(url));
    EXPECT_EQ(web->lastLoadedURL(), url);
    // "Welcome" is 7 characters, the blank line adds 2 and "Paragraph 0" adds 11, which makes 20.
    EXPECT_EQ(web->displayedText().substr(0, 20), "Welcome\n\nParagraph 0");
    web->layoutIfNeeded();
    EXPECT_GT(web->scrollView()->contentSize().height, 300);
    EXPECT_TRUE(web->scrollView()->canScrollVertically());
}

TEST_F(WebViewLoading, NothingIsFetchedAndAMissingFileLeavesThePageEmpty) {
    // Content is loaded first so that the empty text below shows the old page being cleared, not a
    // view that was empty from the start.
    web->loadHTMLString("<p>old</p>", "");
    EXPECT_FALSE(web->loadRequest("https://example.org/watch?v=1"));
    EXPECT_EQ(web->lastLoadedURL(), "https://example.org/watch?v=1");
    EXPECT_EQ(web->displayedText(), "");
    EXPECT_FALSE(web->loadRequest(ui::Application::fileURLForPath(harness.home() + "/missing.html")));
    EXPECT_EQ(web->displayedText(), "");
    EXPECT_FALSE(web->loadRequest(ui::Application::fileURLForPath(harness.home())));  // a folder
}
