#pragma once
// The page editor's toolbar and its dialogs: the items and what they do (the shared popover's
// panels, undo and redo), the theme sheet and the theme switch, and the layout of what the
// controller owns when the interface turns.
//
// The sheet's answers go to the sheet they were asked with, never to a shared dispatcher.

#include <memory>

namespace ui {
class ActionSheet;
class ActionSheetDelegate;
}  // namespace ui

namespace wm {

class WiremarkViewController;

class EditorToolbar {
  public:
    // The theme sheet's buttons, in the order they are listed; theme indexes differ.
    enum ThemeSheetButton { ClassicButton = 0, RiriduButton = 1 };
    static int themeIndexForSheetButton(int buttonIndex);

    explicit EditorToolbar(WiremarkViewController& controller);
    ~EditorToolbar();
    EditorToolbar(const EditorToolbar&) = delete;
    EditorToolbar& operator=(const EditorToolbar&) = delete;

    // Makes the bar and its items (the nib's part).
    void buildToolbar();

    void infoButtonClicked();
    void showPropertiesPopover();
    void toolsButtonClicked();
    void editOptionsButtonClicked();
    void undoButtonClicked();
    void redoButtonClicked();

    // "Select Theme": Classic or Riridu.
    void themeButtonClicked();
    void changeThemes(int themeIndex);

    void willAnimateRotationToInterfaceOrientation(int orientation);

  private:
    class SheetAnswer;

    void dismissProjectList();
    // The shared popover shows this panel now.
    bool isShowing(const void* content) const;
    void placeStartArtwork(bool portrait);

    WiremarkViewController& vc_;
    std::shared_ptr<SheetAnswer> themeAnswer_;
    std::weak_ptr<ui::ActionSheet> themeSheet_;
};

}  // namespace wm
