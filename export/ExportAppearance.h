#pragma once
// While it lives, a page's canvas view looks as an exported picture of the page should: the
// theme's canvas picture hidden, the page-link hot spots clear and a white ground behind every
// element. When it goes, the page looks as the editor shows it again (canvas picture shown, hot
// spots tinted, no white ground), however the drawing in between ended.
//
//   {
//       ExportAppearance appearance(page);
//       page.pageView->layer()->renderInContext(ctx);
//   }
//
// The page's views are live, so nothing that can run other code (a deferred call, an alert)
// belongs inside its life. A page without a canvas view is left alone.

#include <memory>

namespace ui {
class ImageView;
}

namespace wm {

class Page;
class PageView;

class ExportAppearance {
  public:
    // The page must outlive the guard.
    explicit ExportAppearance(Page& page);
    ~ExportAppearance();
    ExportAppearance(const ExportAppearance&) = delete;
    ExportAppearance& operator=(const ExportAppearance&) = delete;

  private:
    void restore() noexcept;

    Page& page_;
    // Held, so that what was changed is what is put back even if the page's links change.
    std::shared_ptr<PageView> view_;
    std::shared_ptr<ui::ImageView> canvasPicture_;
    std::shared_ptr<ui::ImageView> whiteGround_;
};

}  // namespace wm
