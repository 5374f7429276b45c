#pragma once
// Element classes that stand in for built ones in tests: one that fails to build its views on
// demand, and a page-link hot spot.

#include <memory>
#include <stdexcept>
#include <string>

#include "canvas/ElementView.h"
#include "model/Element.h"
#include "platform/base/Exception.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/views/View.h"

namespace wm::testing {

// A view that fails while it is drawn (a page preview renders it).
class FailingDrawView : public ui::View {
  public:
    void drawRect(ui::GraphicsContext&, ui::Rect) override { throw ui::Exception("Draw", "cannot draw"); }
};

// Stored as "ButtonElem". Its text says how it fails: "bad" fails every constructView; "draw"
// builds a piece that fails to draw; "flaky" builds that piece once, then fails every later
// constructView.
class ProbeElem : public Element {
  public:
    std::shared_ptr<ui::View> piece;
    int constructions = 0;

    void constructView() override {
        ++constructions;
        if (text == "bad") throw ui::Exception("ProbeElem", "cannot build");
        if (text == "flaky" && constructions > 1) throw ui::Exception("ProbeElem", "cannot build again");
        if (text == "flaky" || text == "draw") {
            piece = std::make_shared<FailingDrawView>();
            piece->setFrame({0, 0, 10, 10});
            elementView->addSubview(piece);
        }
        resize();
    }
    void destroyView() override {
        if (piece) piece->removeFromSuperview();
        piece.reset();
    }
    std::string className() const override { return "ButtonElem"; }

  protected:
    std::shared_ptr<Element> makeOfSameClass() const override { return std::make_shared<ProbeElem>(); }
};

// Stored as "PageLinkAreaElem": its hot spot exists while its views are built.
class HotSpotElem : public Element {
  public:
    std::shared_ptr<ui::View> area;

    void constructView() override {
        area = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 100});
        elementView->addSubview(area);
    }
    void destroyView() override {
        if (area) area->removeFromSuperview();
        area.reset();
    }
    std::shared_ptr<ui::View> pageLinkArea() const override { return area; }
    std::string className() const override { return "PageLinkAreaElem"; }
};

}  // namespace wm::testing
