#include "app/Presentation.h"

#include "app/EditorModes.h"
#include "app/VGAOutManager.h"
#include "app/WiremarkViewController.h"
#include "canvas/PageView.h"
#include "model/DataManager.h"
#include "model/HistoryManager.h"
#include "model/Project.h"
#include "model/StateManager.h"
#include "panels/PageViewerPanel.h"
#include "platform/views/PageControl.h"

namespace wm {

namespace {

int pageCountOf(const WiremarkViewController& vc) {
    const ProjectPtr project = vc.dataMgr ? vc.dataMgr->currentProject : nullptr;
    return project ? static_cast<int>(project->pages.size()) : 0;
}

}  // namespace

// Paging belongs to presentation, and not to the moments when a mode change is moving the page.
bool Presentation::canPage() const {
    return vc_.stateMgr && vc_.mode() == AppViewState::Presentation && vc_.canStartTransition() &&
           pageCountOf(vc_) > 0;
}

void Presentation::switchToNextPageStart() {
    if (canPage()) switchToNextPageFinish();
}

void Presentation::switchToNextPageFinish() { finishPaging(Target::Next); }

void Presentation::switchToPrevPageStart() {
    if (canPage()) switchToPrevPageFinish();
}

void Presentation::switchToPrevPageFinish() { finishPaging(Target::Previous); }

void Presentation::switchToPageStart(int pageIndex) {
    // Checked before anything is torn down: a bad index leaves the shown page as it is.
    if (!canPage() || pageIndex < 0 || pageIndex >= pageCountOf(vc_)) return;
    vc_.switchToPage = pageIndex;
    switchToPageFinish();
}

void Presentation::switchToPageFinish() { finishPaging(Target::Chosen); }

void Presentation::finishPaging(Target target) {
    WiremarkViewController& vc = vc_;
    const ProjectPtr project = vc.dataMgr ? vc.dataMgr->currentProject : nullptr;
    StateManager* state = vc.stateMgr.get();
    const int count = pageCountOf(vc);
    if (!project || !state || count == 0) return;

    const int previous = state->currentPage;
    if (PagePtr old = vc.currentPage(); old && old->pageView) {
        old->pageView->removeFromSuperview();
        old->destroyPageView();
    }

    int next = previous;
    switch (target) {
        case Target::Next:
            next = previous + 1 < count ? previous + 1 : count - 1;
            break;
        case Target::Previous:
            next = previous > 0 ? previous - 1 : 0;
            break;
        case Target::Chosen:
            next = vc.switchToPage;
            break;
    }
    if (next < 0 || next >= count) next = previous >= 0 && previous < count ? previous : 0;
    state->currentPage = next;
    if (next != previous && vc.historyMgr) vc.historyMgr->clearHistory();

    PagePtr page = project->pages[static_cast<std::size_t>(next)];
    page->createPageView(true);
    if (page->pageView) vc.view()->addSubview(page->pageView);
    // The page control and the other chrome stay in front of the new page.
    vc.resetUIToFront();
    vc.setProjectPreviewImagePosition();
    if (vc.projectPageControl) vc.projectPageControl->setCurrentPage(next);
    // The strip shows the page shown here when the editor comes back.
    if (vc.pageViewer) vc.pageViewer->moveSelectedPageImage();
    // isSwipingProject stays until the finger lifts: the element under a swipe must not take
    // the lift for a tap on its link.
    pushToVGA();
}

void Presentation::pageControlValueChanged(int selectedPage) {
    if (vc_.mode() != AppViewState::Presentation) return;
    switchToPageStart(selectedPage);
}

void Presentation::pushToVGA() {
    WiremarkViewController& vc = vc_;
    if (!vc.stateMgr || !vc.stateMgr->isRunning || !vc.vgaOutMgr) return;
    PagePtr page = vc.currentPage();
    if (!page || !page->pageView) return;
    VGAOutManager& display = *vc.vgaOutMgr;
    if (!display.shouldDisplayVGA && !display.setupVGAOutput()) return;
    // The image lives only as long as this push; the display keeps what it shows.
    display.sendImgToVGADisplay(page->getVGAOutImage(display.screenSize));
}

}  // namespace wm
