#pragma once
// Shows a web page's text: the page is never laid out, no script runs and nothing is fetched
// from the network. Loading an HTML string, or a file URL (the file is read), shows the page's
// readable text (HtmlText) wrapped in a scrolling column; what was loaded is recorded for tests
// and hosts. Any other URL is recorded and shows nothing.

#include <memory>
#include <string>

#include "platform/views/Label.h"
#include "platform/views/ScrollView.h"
#include "platform/views/View.h"

namespace ui {

class WebView : public View {
  public:
    WebView();
    explicit WebView(Rect frame);

    void loadHTMLString(const std::string& html, const std::string& baseURL = {});
    // A file URL or a plain path; false when nothing could be read.
    bool loadRequest(const std::string& url);

    const std::string& lastLoadedHTML() const { return html_; }
    // The URL of the last request, or the base URL of the last HTML string.
    const std::string& lastLoadedURL() const { return url_; }
    const std::string& displayedText() const { return textLabel_->text(); }
    const ScrollViewPtr& scrollView() const { return scrollView_; }

    void layoutSubviews() override;

  private:
    void show(const std::string& html);

    std::string html_;
    std::string url_;
    ScrollViewPtr scrollView_;
    LabelPtr textLabel_;
};

using WebViewPtr = std::shared_ptr<WebView>;

}  // namespace ui
