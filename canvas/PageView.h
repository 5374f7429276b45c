#pragma once
// The start of a page's canvas view: what the document model needs of it. The canvas completes
// it with touch tracking and the pinch recognizer.

#include <memory>

#include "platform/views/View.h"

namespace wm {

class Page;

class PageView : public ui::View {
  public:
    explicit PageView(ui::Rect frame);

    // The page this view shows; the page owns the view.
    std::weak_ptr<Page> parentPage;
};

}  // namespace wm
