#pragma once
// The start of the element's view on the canvas: what the document model needs of it. The canvas
// completes it with touches, moves and resizes.

#include "platform/views/View.h"

namespace wm {

class Element;

class ElementView : public ui::View {
  public:
    ElementView();

    // The element that owns this view. Not counted: the element clears it when it goes, so a view
    // that outlives its element (held by a touch being delivered) points at nothing.
    Element* parentElement = nullptr;
};

}  // namespace wm
