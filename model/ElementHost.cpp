/*
 * Finds the current page by combining the state's page index with the open project's page list.
 * Nothing is cached, so a page switch or deletion shows at the next call.
 */
#include "model/ElementHost.h"

#include "model/DataManager.h"
#include "model/Page.h"
#include "model/Project.h"
#include "model/StateManager.h"

namespace wm {

std::shared_ptr<Page> ElementHost::currentPage() const {
    const DataManager* store = data();
    const StateManager* appState = state();
    if (!store || !appState || !store->currentProject) return nullptr;
    const auto& pages = store->currentProject->pages;
    const int index = appState->currentPage;
    // An empty project fails here too, since 0 >= 0.
    if (index < 0 || static_cast<std::size_t>(index) >= pages.size()) return nullptr;
    return pages[static_cast<std::size_t>(index)];
}

PageView* ElementHost::currentPageView() const {
    auto page = currentPage();
    // The pointer is borrowed: the local page reference ends on return, so don't keep it beyond
    // the page's view.
    return page ? page->pageView.get() : nullptr;
}

AppViewState ElementHost::mode() const {
    const StateManager* appState = state();
    return appState ? appState->appViewState : AppViewState::ProjectView;
}

int ElementHost::currentProjectPageCount() const {
    const DataManager* store = data();
    return store && store->currentProject ? static_cast<int>(store->currentProject->pages.size()) : 0;
}

std::shared_ptr<Page> currentPage(const ElementHost* host) { return host ? host->currentPage() : nullptr; }

PageView* currentPageView(const ElementHost* host) { return host ? host->currentPageView() : nullptr; }

}  // namespace wm
