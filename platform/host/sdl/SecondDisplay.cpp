/*
 * Shows one application window in an extra SDL window. After connect has registered the screen,
 * each update looks for a visible window there, opens the SDL window when one appears, paints its
 * damage through the back buffer, and closes the SDL window when none is left. filter sees events
 * before the host does and relies on windowId_ and pressedInside_, which close resets. The screen
 * outlives the SDL window and is disconnected in the destructor.
 */
#include "platform/host/sdl/SecondDisplay.h"

#include <cairo.h>

#include <cmath>
#include <cstdlib>

#include "platform/base/Log.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/host/sdl/Presenting.h"
#include "platform/views/Application.h"
#include "platform/views/Screen.h"
#include "platform/views/Window.h"

namespace ui {

std::optional<Size> SecondDisplay::parseSize(const std::string& text) {
    if (text.empty()) return Size{800, 600};
    const auto cross = text.find('x');
    if (cross == std::string::npos) return std::nullopt;
    char* end = nullptr;
    const long width = std::strtol(text.c_str(), &end, 10);
    // The first number must end exactly at the x: 1024x768 stops at index 4 and passes, while
    // 10a4x768 stops at index 2 and is refused.
    if (end != text.c_str() + cross) return std::nullopt;
    const char* heightText = text.c_str() + cross + 1;
    const long height = std::strtol(heightText, &end, 10);
    // Needs a number after the x and nothing behind it, so 800x and 800x600px are both malformed.
    if (end == heightText || *end != '\0') return std::nullopt;
    // An overflowing number also fails here, since strtol clamps it to the largest or smallest
    // long.
    if (width < 64 || height < 64 || width > 8192 || height > 8192) return std::nullopt;
    return Size{static_cast<float>(width), static_cast<float>(height)};
}

SecondDisplay::~SecondDisplay() {
    close();
    if (screen_) Screen::disconnect(screen_);
}

void SecondDisplay::connect(Size size) {
    size_ = size;
    screen_ = std::make_shared<Screen>(std::vector<ScreenMode>{{size}});
    Screen::connect(screen_);
}

std::shared_ptr<Window> SecondDisplay::shownWindow() const {
    if (!screen_) return nullptr;
    // With several visible windows on the screen, the first in the application's order is shown.
    for (const auto& window : Application::shared().windows()) {
        if (window->screen() == screen_ && !window->hidden()) return window;
    }
    return nullptr;
}

bool SecondDisplay::filter(SDL_Event& event, SDL_Window* main) {
    if (!sdlWindow_) {
        pressedInside_ = false;
        return false;
    }
    int* x = nullptr;
    int* y = nullptr;
    Uint32* windowId = nullptr;
    switch (event.type) {
        case SDL_WINDOWEVENT:
            return event.window.windowID == windowId_;
        case SDL_MOUSEWHEEL:
            return event.wheel.windowID == windowId_;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            x = &event.button.x, y = &event.button.y, windowId = &event.button.windowID;
            break;
        case SDL_MOUSEMOTION:
            x = &event.motion.x, y = &event.motion.y, windowId = &event.motion.windowID;
            break;
        default:
            // Keys and text go to the application whichever window has the keyboard.
            return false;
    }
    bool overSecond = false;
    if (*windowId == windowId_ && main) {
        int width = 0, height = 0, secondX = 0, secondY = 0, mainX = 0, mainY = 0;
        SDL_GetWindowSize(sdlWindow_, &width, &height);
        // Tested before the shift below, while x and y are still relative to the second window.
        overSecond = *x >= 0 && *y >= 0 && *x < width && *y < height;
        // Rebase through desktop positions: with the second window at 1024, 0 and the main one at
        // 0, 0, a pointer at 10, 20 becomes 1034, 20.
        SDL_GetWindowPosition(sdlWindow_, &secondX, &secondY);
        SDL_GetWindowPosition(main, &mainX, &mainY);
        *x += secondX - mainX;
        *y += secondY - mainY;
        *windowId = SDL_GetWindowID(main);
    }
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        pressedInside_ = overSecond;
        return pressedInside_;
    }
    if (event.type == SDL_MOUSEBUTTONUP) {
        // The flag is cleared by the release but its old value is returned, so a release over the
        // main window still goes with the press that began here.
        const bool inside = pressedInside_;
        pressedInside_ = false;
        return inside;
    }
    return pressedInside_;
}

void SecondDisplay::update(SDL_Window* beside) {
    auto window = shownWindow();
    if (!window) {
        close();
        return;
    }
    if (!sdlWindow_ && !open(beside)) return;
    // open resets drawnWindow_, so a new, empty texture also gets a full repaint through this
    // test.
    if (window != drawnWindow_.lock()) backBuffer_.invalidate();
    draw(*window);
}

bool SecondDisplay::open(SDL_Window* beside) {
    const int width = static_cast<int>(std::lround(size_.width));
    const int height = static_cast<int>(std::lround(size_.height));
    // Beside the main window, and without taking the keyboard from it.
    int x = 1024, y = 0;
    if (beside) {
        int besideWidth = 0;
        SDL_GetWindowPosition(beside, &x, &y);
        SDL_GetWindowSize(beside, &besideWidth, nullptr);
        x += besideWidth;
    }
    SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, "1");
    sdlWindow_ = SDL_CreateWindow("Wiremark (second display)", x, y, width, height, SDL_WINDOW_SHOWN);
    if (!sdlWindow_) {
        logf("The window host could not open the second display's window: %@", SDL_GetError());
        return false;
    }
    windowId_ = SDL_GetWindowID(sdlWindow_);
    renderer_ = SDL_CreateRenderer(sdlWindow_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width,
                                     height);
    // Also reached when the renderer failed, as texture_ is then still null; close frees whatever
    // was created.
    if (!texture_) {
        logf("The window host could not draw into the second display's window: %@", SDL_GetError());
        close();
        return false;
    }
    drawnWindow_.reset();
    return true;
}

void SecondDisplay::close() {
    // Each object goes before the one it was made from, and the nulls let close run again from the
    // destructor.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (sdlWindow_) SDL_DestroyWindow(sdlWindow_);
    texture_ = nullptr;
    renderer_ = nullptr;
    sdlWindow_ = nullptr;
    windowId_ = 0;
    pressedInside_ = false;
    drawnWindow_.reset();
}

// Repaints what the window damaged, uploads those pixels and presents; nothing when undamaged.
void SecondDisplay::draw(Window& window) {
    // Held weakly, so showing a window does not keep it alive.
    drawnWindow_ = std::static_pointer_cast<Window>(window.sharedView());
    const std::vector<Rect> rects = backBuffer_.paint(window);
    if (!rects.empty()) presentRepainted(renderer_, texture_, size_, backBuffer_, rects);
}

}  // namespace ui
