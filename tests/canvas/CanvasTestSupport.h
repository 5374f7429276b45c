#pragma once
// A booted controller with its current page shown in the controller's view, at a zoom of one's
// choosing, and elements put on that page as the canvas puts them.

#include <gtest/gtest.h>

#include <memory>

#include "../model/ModelTestSupport.h"
#include "canvas/ElementView.h"
#include "canvas/PageView.h"
#include "model/ElementHost.h"

namespace wm::testing {

class CanvasTest : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        vc = &boot();
        page = currentPage(vc);
        ASSERT_TRUE(page);
        page->createPageView(true);
        vc->view()->addSubview(page->pageView);
        setZoom(1);
    }

    void TearDown() override {
        page.reset();
        vc = nullptr;
        ModelTest::TearDown();
    }

    // The page view scaled by z in the controller's view, its origin kept at (0, 0).
    void setZoom(float z) {
        page->pageView->setTransform(ui::AffineTransform::scale(z, z));
        ui::Rect frame = page->pageView->frame();
        frame.origin = {0, 0};
        page->pageView->setFrame(frame);
    }

    template <class E = Element>
    std::shared_ptr<E> addElement(ui::Rect rect) {
        auto e = std::make_shared<E>();
        e->position = rect.origin;
        e->size = rect.size;
        e->mainViewController = vc;
        e->page = page;
        page->addElementToPage(e, false);
        e->resize();
        return e;
    }

    static void select(Element& e) {
        e.isSelected = true;
        e.setResizeFrameDisplay();
        e.resize();
    }

    WiremarkViewController* vc = nullptr;
    PagePtr page;
};

}  // namespace wm::testing
