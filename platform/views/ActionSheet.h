#pragma once
// A list of choices in a popover: centred over a view (showInView) or pointing at a rectangle or
// a bar button item.
//
//   auto sheet = std::make_shared<ui::ActionSheet>("Export Page", this, "Cancel", "",
//       std::vector<std::string>{"Save to Photo Library", "Email as PNG"});
//   sheet->showInView(view());   // the two choices are 0 and 1, "Cancel" is 2
//
// Indexes: the destructive button first, then the other buttons, then the cancel button. A tap
// on a button tells the delegate the button, closes the sheet, then tells the dismissal; a touch
// outside closes it and tells the dismissal with the cancel index (-1 without a cancel button),
// never as a tap. One sheet shows at a time; a new one closes the old one as a touch outside
// would. A sheet stays alive while it shows.

#include <memory>
#include <string>
#include <vector>

#include "platform/views/ActionSheetDelegate.h"
#include "platform/views/PopoverAnchor.h"
#include "platform/views/PopoverControllerDelegate.h"
#include "platform/views/View.h"

namespace ui {

class PopoverController;

class ActionSheet : public View, private PopoverControllerDelegate {
  public:
    static constexpr float kWidth = 300;
    static constexpr float kButtonHeight = 44;

    ActionSheet();
    ActionSheet(std::string title, ActionSheetDelegate* delegate, const std::string& cancelButtonTitle,
                const std::string& destructiveButtonTitle, const std::vector<std::string>& otherButtonTitles);
    ~ActionSheet() override;

    std::string title;
    // Not owned: it must outlive the sheet or be cleared.
    ActionSheetDelegate* delegate = nullptr;
    // -1 when there is none.
    int cancelButtonIndex = -1;
    int destructiveButtonIndex = -1;

    int addButtonWithTitle(const std::string& title);
    int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
    std::string buttonTitleAtIndex(int buttonIndex) const;
    int firstOtherButtonIndex() const;

    void showInView(View* view);
    void showFromRect(Rect rect, View* inView, bool animated);
    void showFromBarButtonItem(const PopoverAnchor& item, bool animated);
    void dismissWithClickedButtonIndex(int buttonIndex, bool animated);
    bool isVisible() const;

    // The sheet on screen, or nullptr.
    static std::shared_ptr<ActionSheet> visibleActionSheet();
    // Closes the sheet on screen without telling anyone (between tests).
    static void discardAll();

  private:
    void present(Rect rect, View* inView, unsigned arrows, bool animated);
    void build();
    void buttonTapped(int buttonIndex);
    void close(int buttonIndex, bool tapped);
    bool popoverControllerShouldDismissPopover(PopoverController* popoverController) override;
    void popoverControllerDidDismissPopover(PopoverController* popoverController) override;

    std::vector<std::string> buttons_;
    std::shared_ptr<PopoverController> popover_;
};

using ActionSheetPtr = std::shared_ptr<ActionSheet>;

}  // namespace ui
