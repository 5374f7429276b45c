/*
 * Holds the list of screens and their observers in one shared state, created on first use.
 * Connecting and disconnecting change the list before observers are told, so an observer that asks
 * for the screens sees the new list. The main screen stands apart from the connected ones and
 * cannot be connected or disconnected.
 */
#include "platform/views/Screen.h"

#include <algorithm>
#include <map>

namespace ui {

namespace {

struct Screens {
    std::shared_ptr<Screen> main = std::make_shared<Screen>(std::vector<ScreenMode>{{{1024, 768}}});
    std::vector<std::shared_ptr<Screen>> connected;
    std::map<Screen::ObserverId, Screen::Observer> observers;
    Screen::ObserverId nextId = 1;
};

Screens& state() {
    static Screens s;
    return s;
}

void notify(ScreenNotification what, const std::shared_ptr<Screen>& screen) {
    // Copy: an observer may add or remove observers.
    auto observers = state().observers;
    // Since the loop runs over the copy, an observer removed during it is still called this time,
    // and one added is not.
    for (auto& [id, fn] : observers) fn(what, screen);
}

bool isLandscape(int orientation) { return orientation == 3 || orientation == 4; }

}  // namespace

Screen::Screen(std::vector<ScreenMode> modes) : modes_(std::move(modes)) {
    // Without modes there is no current mode, and bounds() returns a default rectangle.
    if (!modes_.empty()) currentMode_ = modes_.front();
}

std::shared_ptr<Screen> Screen::mainScreen() { return state().main; }

std::vector<std::shared_ptr<Screen>> Screen::screens() {
    std::vector<std::shared_ptr<Screen>> all{state().main};
    all.insert(all.end(), state().connected.begin(), state().connected.end());
    return all;
}

void Screen::connect(std::shared_ptr<Screen> screen) {
    // Null, the main screen and a screen already connected are ignored without a notification.
    if (!screen || screen == state().main) return;
    auto& list = state().connected;
    if (std::find(list.begin(), list.end(), screen) != list.end()) return;
    list.push_back(screen);
    notify(ScreenNotification::DidConnect, screen);
}

void Screen::disconnect(const std::shared_ptr<Screen>& screen) {
    auto& list = state().connected;
    auto it = std::find(list.begin(), list.end(), screen);
    if (it == list.end()) return;
    list.erase(it);
    notify(ScreenNotification::DidDisconnect, screen);
}

Screen::ObserverId Screen::addObserver(Observer observer) {
    // Ids count up and are not reused until reset(), and the map sorts by id, so observers are
    // called in the order they were added.
    ObserverId id = state().nextId++;
    state().observers.emplace(id, std::move(observer));
    return id;
}

void Screen::removeObserver(ObserverId id) { state().observers.erase(id); }

// Builds a new main screen too, so pointers taken earlier refer to a screen no longer listed.
void Screen::reset() { state() = Screens{}; }

bool Screen::setCurrentMode(const ScreenMode& mode) {
    if (std::find(modes_.begin(), modes_.end(), mode) == modes_.end()) return false;
    currentMode_ = mode;
    return true;
}

Rect Screen::bounds() const {
    if (!currentMode_) return {};
    Size s = currentMode_->size;
    bool nativeLandscape = s.width > s.height;
    // Only the main screen turns. Its 1024 x 768 mode is landscape, so orientation 1 swaps it to
    // 768 x 1024 and orientation 3 leaves it.
    if (this == state().main.get() && nativeLandscape != isLandscape(orientation_))
        std::swap(s.width, s.height);
    return {0, 0, s.width, s.height};
}

}  // namespace ui
