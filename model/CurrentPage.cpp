/*
 * Turns the state's page index into a page, and that page into its canvas view, testing each link
 * before following it.
 */
#include "model/CurrentPage.h"

#include "app/WiremarkViewController.h"
#include "canvas/PageView.h"
#include "model/DataManager.h"
#include "model/Page.h"
#include "model/Project.h"
#include "model/StateManager.h"

namespace wm {

std::shared_ptr<Page> currentPage(const WiremarkViewController* controller) {
    if (!controller || !controller->dataMgr || !controller->stateMgr) return nullptr;
    const auto& project = controller->dataMgr->currentProject;
    if (!project) return nullptr;
    const int index = controller->stateMgr->currentPage;
    // The sign is tested before the cast, since -1 as size_t is a huge number; with 3 pages, index
    // 3 is refused too.
    if (index < 0 || static_cast<size_t>(index) >= project->pages.size()) return nullptr;
    return project->pages[static_cast<size_t>(index)];
}

PageView* currentPageView(const WiremarkViewController* controller) {
    auto page = currentPage(controller);
    return page ? page->pageView.get() : nullptr;
}

}  // namespace wm
