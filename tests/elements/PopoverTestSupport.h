#pragma once
// Putting an element on the shown page and opening the properties popover on it, as a person
// does by selecting it and tapping the info button.

#include <memory>

#include "app/WiremarkViewController.h"
#include "model/Page.h"

namespace wm::testing {

inline void selectAndShowPopover(WiremarkViewController& vc, Element& e) {
    vc.unselectAllControls();
    e.enterSelectedMode();
    vc.showPropertiesPopover();
}

template <class E>
std::shared_ptr<E> openInPopover(WiremarkViewController& vc, const PagePtr& page, std::shared_ptr<E> e) {
    e->position = {200, 200};
    e->mainViewController = &vc;
    e->page = page;
    page->addElementToPage(e, false);
    e->resize();
    selectAndShowPopover(vc, *e);
    return e;
}

}  // namespace wm::testing
