#pragma once
// A row of dots, one per page, the current page's lit. A tap right of the middle goes one page
// on, left of it one page back; either sends value changed when the page changed. With
// hidesForSinglePage and at most one page the control neither draws nor takes touches.

#include "platform/views/Control.h"

namespace ui {

class PageControl : public Control {
  public:
    PageControl();
    explicit PageControl(Rect frame);

    int numberOfPages() const { return numberOfPages_; }
    // Negative counts are 0; the current page is kept in range.
    void setNumberOfPages(int pages);
    int currentPage() const { return currentPage_; }
    // Clamped to the pages there are.
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides);

    // The size the dots of that many pages take.
    static Size sizeForNumberOfPages(int pages);

    View* hitTest(Point point) override;
    void drawRect(GraphicsContext& ctx, Rect rect) override;

  protected:
    void endTracking(const Touch& touch, const Event& event) override;

  private:
    bool showsDots() const { return !(hidesForSinglePage_ && numberOfPages_ <= 1); }

    int numberOfPages_ = 0;
    int currentPage_ = 0;
    bool hidesForSinglePage_ = false;
};

using PageControlPtr = std::shared_ptr<PageControl>;

}  // namespace ui
