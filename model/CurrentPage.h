#pragma once
// The page being edited: the open project's page at the state's current index, looked up afresh
// on every call. nullptr when the controller, its managers, the project or the page is missing.

#include <memory>

namespace wm {

class Page;
class PageView;
class WiremarkViewController;

std::shared_ptr<Page> currentPage(const WiremarkViewController* controller);
// The current page's canvas view while it is built.
PageView* currentPageView(const WiremarkViewController* controller);

}  // namespace wm
