#pragma once
// One command of the edit menu: its title and the action it sends to the first responder, named
// as a selector ("pasteQuickMenuClick:").

#include <string>

namespace ui {

struct MenuItem {
    std::string title;
    std::string action;

    bool operator==(const MenuItem&) const = default;
};

}  // namespace ui
