#pragma once
// Presentation: the current page full screen, paged by one-finger swipes, by the page control
// and by the page links of elements, every change at once; and the push of the shown page to an
// external display. Each paging Start calls its Finish straight away; the Finish destroys the old
// page view before it builds the new one, so exactly one page view exists while presenting.

namespace wm {

class WiremarkViewController;

class Presentation {
  public:
    explicit Presentation(WiremarkViewController& controller) : vc_(controller) {}

    void switchToNextPageStart();
    void switchToNextPageFinish();
    void switchToPrevPageStart();
    void switchToPrevPageFinish();
    // An index that names no page, or a call outside presentation, changes nothing.
    void switchToPageStart(int pageIndex);
    void switchToPageFinish();

    // The page control's selected dot, in presentation: the page of that dot.
    void pageControlValueChanged(int selectedPage);

    // Renders the current page to fit the external display and shows it there; sets the display
    // up first when a second screen is there and the display is not up yet.
    void pushToVGA();

  private:
    enum class Target { Next, Previous, Chosen };
    bool canPage() const;
    void finishPaging(Target target);

    WiremarkViewController& vc_;
};

}  // namespace wm
