/*
 * Converts a touch's stored window points into a view's bounds coordinates, passing them through
 * unchanged when no view is given.
 */
#include "platform/views/Touch.h"

#include "platform/views/View.h"

namespace ui {

Point Touch::locationInView(const View* inView) const {
    return inView ? inView->convertPointFrom(windowLocation, nullptr) : windowLocation;
}

Point Touch::previousLocationInView(const View* inView) const {
    return inView ? inView->convertPointFrom(previousWindowLocation, nullptr) : previousWindowLocation;
}

}  // namespace ui
