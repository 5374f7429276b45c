/*
 * Puts the export look on in the constructor and takes it off in restore(), which the destructor
 * and the constructor's failure path share. view_ also tells whether there is anything to undo.
 */
#include "export/ExportAppearance.h"

#include "canvas/PageView.h"
#include "model/Page.h"
#include "platform/base/Color.h"
#include "platform/views/ImageView.h"

namespace wm {

ExportAppearance::ExportAppearance(Page& page) : page_(page), view_(page.pageView) {
    if (!view_) return;
    try {
        canvasPicture_ = page_.bgCanvasImageView;
        if (canvasPicture_) canvasPicture_->setHidden(true);
        page_.hideAllPageLinkControls();
        whiteGround_ =
            std::make_shared<ui::ImageView>(ui::Rect{0, 0, page_.canvasSize.width, page_.canvasSize.height});
        whiteGround_->setBackgroundColor(ui::Color::whiteColor());
        view_->insertSubview(whiteGround_, 0);
    } catch (...) {
        // No destructor runs for a guard that was never made.
        restore();
        throw;
    }
}

ExportAppearance::~ExportAppearance() { restore(); }

void ExportAppearance::restore() noexcept {
    if (!view_) return;
    // The constructor may have stopped before the ground was made, so its pointer is tested first.
    if (whiteGround_) whiteGround_->removeFromSuperview();
    whiteGround_.reset();
    if (canvasPicture_) canvasPicture_->setHidden(false);
    page_.showAllPageLinkControls();
    // Released last; a further call then returns at once.
    view_.reset();
}

}  // namespace wm
