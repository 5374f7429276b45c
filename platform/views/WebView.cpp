/*
 * Shows HTML or a local file as plain text in one wrapped label inside a scroll view. Both load
 * calls record the URL first and end in show, which swaps the text, scrolls to the top and asks
 * for layout; measuring waits for layoutSubviews. A failed request shows empty text, so the
 * previous page does not stay under the new URL.
 */
#include "platform/views/WebView.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/views/Application.h"
#include "platform/views/HtmlText.h"

namespace ui {

namespace {

constexpr float kMargin = 8;
// Pages larger than this are not read whole.
constexpr std::streamoff kMaxPageBytes = 8 * 1024 * 1024;

Font pageFont() { return Font::systemFont(16); }

}  // namespace

WebView::WebView() : WebView(Rect{}) {}

WebView::WebView(Rect frame)
    : View(frame), scrollView_(std::make_shared<ScrollView>()), textLabel_(std::make_shared<Label>()) {
    setBackgroundColor(Color::whiteColor());
    scrollView_->autoresizingMask = AutoresizingFlexibleWidth | AutoresizingFlexibleHeight;
    scrollView_->setFrame({0, 0, frame.width(), frame.height()});
    textLabel_->setBackgroundColor(Color::clear());
    textLabel_->setNumberOfLines(0);
    textLabel_->setLineBreakMode(LineBreakMode::WordWrap);
    textLabel_->setFont(pageFont());
    scrollView_->addSubview(textLabel_);
    addSubview(scrollView_);
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    url_ = baseURL;
    show(html);
}

bool WebView::loadRequest(const std::string& url) {
    url_ = url;
    auto path = Application::pathForFileURL(url);
    // Text without a scheme separator is taken as a plain path; with one, path stays empty and the
    // request is refused.
    if (!path && url.find("://") == std::string::npos) path = url;
    if (!path) {
        logf("WebView: not fetching %@", url);
        show("");
        return false;
    }
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(*path, ec)) in.open(*path, std::ios::binary);
    if (!in.is_open()) {
        logf("WebView: cannot read %@", *path);
        show("");
        return false;
    }
    std::ostringstream data;
    char buffer[8192];
    std::streamoff total = 0;
    // The last read usually comes up short and fails, yet still holds bytes: a 10000 byte file
    // gives 8192, then 1808, then 0, which ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        total += in.gcount();
        if (total > kMaxPageBytes) {
            logf("WebView: %@ is too large to show", *path);
            show("");
            return false;
        }
        data.write(buffer, in.gcount());
    }
    show(data.str());
    return true;
}

void WebView::show(const std::string& html) {
    html_ = html;
    textLabel_->setText(HtmlText::plainText(html));
    scrollView_->setContentOffset({0, 0});
    setNeedsLayout();
}

void WebView::layoutSubviews() {
    Rect b = bounds();
    scrollView_->setFrame({0, 0, b.width(), b.height()});
    // A view 320 wide gives a 304 wide column, and text 500 high gives content 516 high. The floor
    // of 0 covers views narrower than both margins.
    float width = std::max(0.0f, b.width() - 2 * kMargin);
    Size text = measureText(textLabel_->text(), textLabel_->font(), {width, 0}, LineBreakMode::WordWrap);
    textLabel_->setFrame({kMargin, kMargin, width, text.height});
    scrollView_->setContentSize({b.width(), text.height + 2 * kMargin});
}

}  // namespace ui
