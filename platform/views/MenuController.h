#pragma once
// The shared edit menu: a row of commands beside a target rectangle in a view.
//
//   auto& menu = ui::MenuController::shared();
//   menu.menuItems = {{"Select All", "selectAllQuickMenuClick:"}, {"Paste", "pasteQuickMenuClick:"}};
//   menu.arrowDirection = ui::MenuArrowDirection::Down;   // the menu stands above the target
//   menu.setTargetRect({p, {1, 1}}, pageView);
//   menu.setMenuVisible(true, true);
//
// It shows the items whose action the first responder can perform (canPerformAction) and sends a
// tapped item's action to it (performAction); while the action runs the menu still reads as
// visible with its items, and it hides afterwards (unless the action showed it again). A touch
// that begins outside it while it is visible hides it before anyone sees that touch; the views
// that get the touch can ask whether it did (a tap that toggles the menu, say).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/views/MenuItem.h"
#include "platform/views/Touch.h"

namespace ui {

class EditMenuView;
class Responder;
class View;
class Window;

// The platform's numbering; the direction the arrow points in, towards the target.
enum class MenuArrowDirection { Default = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

class MenuController {
  public:
    static MenuController& shared();
    // A fresh menu, the old one hidden (between tests).
    static void resetShared();

    MenuController() = default;
    ~MenuController();
    MenuController(const MenuController&) = delete;
    MenuController& operator=(const MenuController&) = delete;

    std::vector<MenuItem> menuItems;
    MenuArrowDirection arrowDirection = MenuArrowDirection::Default;

    void setTargetRect(Rect targetRect, View* inView);
    bool isMenuVisible() const { return visible_; }
    // Showing without a target in a window, or with nothing the first responder can perform,
    // shows nothing. Showing while visible lays the menu out anew.
    void setMenuVisible(bool menuVisible, bool animated);

    // The items on show, in order; empty while hidden.
    const std::vector<MenuItem>& visibleItems() const { return shown_; }
    // Where the menu stands, in window coordinates; the null rectangle while hidden.
    Rect menuFrame() const;
    std::shared_ptr<EditMenuView> menuView() const { return view_; }

    // Called by the window before touches that begin are delivered to recognizers or views.
    static void touchesWillBegin(const TouchSet& touches);
    // Whether this touch, on beginning, put the menu away (until the menu shows again).
    bool wasHiddenByTouch(const Touch& touch) const;

  private:
    void show();
    void hide();
    void place(Window& window);
    void itemTapped(size_t index);
    void hideForTouches(const TouchSet& touches);

    std::weak_ptr<Responder> target_;
    Rect targetRect_;
    std::vector<MenuItem> shown_;
    std::shared_ptr<EditMenuView> view_;
    std::vector<std::weak_ptr<Touch>> hiddenBy_;
    bool visible_ = false;
    std::uint64_t showings_ = 0;
    std::shared_ptr<MenuController*> self_ = std::make_shared<MenuController*>(this);
};

}  // namespace ui
