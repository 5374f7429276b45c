#pragma once
// A simulated second display for the window host: a screen of one mode connected before the
// application launches, and a second SDL window that shows whatever application window is
// placed on that screen, for as long as one is there. The window only shows: a press in it goes
// nowhere, and closing it does not end the application.
//
// Asked for by `--second-display[=WIDTHxHEIGHT]` or `WIREMARK_SECOND_DISPLAY=WIDTHxHEIGHT`
// (800 x 600 when no size is given).

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Geometry.h"
#include "platform/host/BackBuffer.h"

namespace ui {

class Screen;
class Window;

class SecondDisplay {
  public:
    // The size asked for by an option value or the environment value; nullopt when malformed.
    static std::optional<Size> parseSize(const std::string& text);

    ~SecondDisplay();

    // Connects the simulated screen (before launch, so that the application finds it there).
    void connect(Size size);
    // Opens (to the right of beside), redraws or closes the SDL window to follow the
    // application's window on the screen.
    void update(SDL_Window* beside);
    // True for events of the second window, which the host then leaves alone. Mouse events that
    // SDL names the second window by, while the pointer is over the main one (SDL's mouse focus
    // may stay with the newer window), are put into the main window's coordinates. A press
    // belongs to the window it began in, with its moves and its release.
    bool filter(SDL_Event& event, SDL_Window* main);
    // Closes the SDL window (before SDL itself goes).
    void close();

  private:
    std::shared_ptr<Window> shownWindow() const;
    bool open(SDL_Window* beside);
    void draw(Window& window);

    std::shared_ptr<Screen> screen_;
    Size size_;
    SDL_Window* sdlWindow_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::uint32_t windowId_ = 0;
    bool pressedInside_ = false;
    BackBuffer backBuffer_;
    std::weak_ptr<Window> drawnWindow_;
};

}  // namespace ui
