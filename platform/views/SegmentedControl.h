#pragma once
// A row of titled segments of equal width, at most one of them selected. A tap on another
// segment selects it and sends value changed; a momentary control only lights the segment while
// it is pressed, and sends value changed on every tap. Setting the selection from code sends
// nothing. The tint colour, when set, fills the selected segment and draws the border.

#include <string>
#include <vector>

#include "platform/views/Control.h"

namespace ui {

class SegmentedControl : public Control {
  public:
    static constexpr int NoSegment = -1;

    SegmentedControl();
    explicit SegmentedControl(std::vector<std::string> items);

    int numberOfSegments() const { return static_cast<int>(titles_.size()); }
    std::string titleForSegmentAtIndex(int segment) const;
    void setTitle(const std::string& title, int segment);
    // index past the end appends.
    void insertSegmentWithTitle(const std::string& title, int segment, bool animated = false);
    void removeSegmentAtIndex(int segment, bool animated = false);
    void removeAllSegments();

    int selectedSegmentIndex() const { return selected_; }
    // An index that names no segment selects none.
    void setSelectedSegmentIndex(int segment);

    bool momentary = false;
    Color tintColor() const { return tintColor_; }
    // Clear: the standard blue.
    void setTintColor(Color color);

    // The segment at x in the bounds, NoSegment outside them.
    int segmentAtX(float x) const;
    Rect rectForSegment(int segment) const;

    void drawRect(GraphicsContext& ctx, Rect rect) override;

  protected:
    bool beginTracking(const Touch& touch, const Event& event) override;
    bool continueTracking(const Touch& touch, const Event& event) override;
    void endTracking(const Touch& touch, const Event& event) override;
    void cancelTracking(const Event& event) override;

  private:
    void press(int segment);

    std::vector<std::string> titles_;
    int selected_ = NoSegment;
    int pressed_ = NoSegment;
    Color tintColor_ = Color::clear();
};

using SegmentedControlPtr = std::shared_ptr<SegmentedControl>;

}  // namespace ui
