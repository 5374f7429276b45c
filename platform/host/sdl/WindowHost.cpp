/*
 * Runs the application inside an SDL window, with Host owning the video objects and the main loop.
 * Each turn waits for SDL events, turns mouse and key input into touches and responder calls, runs
 * due deferred calls, then updates the second display and redraws the damage. A press fixes
 * gesture_ until its release or a loss of focus, and pointer positions are divided by scale_ on
 * the way in. When the loop ends, stop takes the screenshot and terminates the application while
 * the video objects still exist.
 */
#include "platform/host/sdl/WindowHost.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/host/BackBuffer.h"
#include "platform/host/DeviceTurn.h"
#include "platform/host/WindowFit.h"
#include "platform/host/sdl/Presenting.h"
#include "platform/host/sdl/SecondDisplay.h"
#include "platform/views/Application.h"
#include "platform/views/ApplicationDelegate.h"
#include "platform/views/Window.h"

namespace ui {

namespace {

// The handler only stores the signal number here. The main loop polls it and does the real
// shutdown, because little else may be done inside a signal handler.
volatile std::sig_atomic_t gStopSignal = 0;

void onStopSignal(int signal) { gStopSignal = signal; }

void installSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// Finger ids the mouse stands in for.
constexpr int kPrimaryFinger = 1;
constexpr int kSecondFinger = 2;
// How far apart the two fingers of a mouse pan or pinch start.
constexpr float kFingerSpread = 60;

// What the held left button stands for. None means that no simulated finger is down, and both
// presses and wheel pinches start only from there.
enum class MouseGesture { None, OneFinger, Pan, Pinch, Box };

// Owns the SDL objects for one run. The destructor releases them, also when startVideo failed
// halfway and left some of them null.
class Host {
  public:
    explicit Host(const WindowHostOptions& options) : options_(options) {}
    ~Host() { shutdownVideo(); }

    int run(const WindowHost::DelegateFactory& makeDelegate);

  private:
    bool startVideo();
    void shutdownVideo();
    bool fitWindowToScreen();
    void handleEvent(const SDL_Event& e);
    void mouseDown(const SDL_MouseButtonEvent& b);
    std::pair<Point, std::optional<Point>> fingersAt(Point p) const;
    void mouseMoved(const SDL_MouseMotionEvent& m);
    void mouseUp(const SDL_MouseButtonEvent& b);
    void wheelPinch(float direction);
    void keyDown(const SDL_KeyboardEvent& k);
    void sendFingers(TouchPhase phase, Point primary, std::optional<Point> second, int tapCount = 1);
    void redraw();
    void saveScreenshot(const std::string& path);
    void stop();
    // A pointer position in the window, in points.
    Point toPoints(int x, int y) const {
        // Undoes the shrinking: at a scale of 0.5, a click at 200, 100 is the point 400, 200.
        return {static_cast<float>(x) / scale_, static_cast<float>(y) / scale_};
    }
    float fitScale(int w, int h) const;

    // Looked up on each use, as the key window can change between events; callers must handle
    // null.
    std::shared_ptr<Window> window() const { return Application::shared().keyWindow(); }

    WindowHostOptions options_;
    SDL_Window* sdlWindow_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    // The texture's size, which is the application window's size before shrinking. The SDL window
    // is this times scale_.
    int width_ = 0;
    int height_ = 0;
    // The window shows the screen shrunk by this on a display smaller than the device.
    float scale_ = 1;
    // Cleared to end the main loop; stopped_ below makes the shutdown steps run at most once.
    bool running_ = true;
    bool stopped_ = false;
    MouseGesture gesture_ = MouseGesture::None;
    // Where the current press began, in points: the fixed finger of Box and the centre of Pinch.
    Point pressPoint_;
    SecondDisplay secondDisplay_;
    BackBuffer backBuffer_;
    // The window whose picture backBuffer_ holds, compared on each redraw and held weakly so as
    // not to keep it alive.
    std::weak_ptr<Window> paintedWindow_;
};

bool Host::startVideo() {
    // Leaves SIGINT and SIGTERM to onStopSignal, so that SDL does not turn them into quit events
    // itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logf("The window host could not start SDL: %@", SDL_GetError());
        return false;
    }
    // The size is provisional: the first redraw fits the window to the application's own.
    sdlWindow_ = SDL_CreateWindow("Wiremark", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768,
                                  SDL_WINDOW_SHOWN);
    if (!sdlWindow_) {
        logf("The window host could not open a window: %@", SDL_GetError());
        return false;
    }
    // A shrunk window is smoothed, not sampled.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The index -1 takes the first driver that works; the software renderer is the fallback where
    // that fails.
    renderer_ = SDL_CreateRenderer(sdlWindow_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(sdlWindow_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        logf("The window host could not draw into its window: %@", SDL_GetError());
        return false;
    }
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    // SDL sends SDL_TEXTINPUT only while text input is on, and typed characters reach the
    // responder that way, not through keyDown.
    SDL_StartTextInput();
    return true;
}

void Host::shutdownVideo() {
    // The second window has to go while SDL is still running. Host's destructor calls this before
    // its members are destroyed, so SecondDisplay's own destructor finds nothing left to close.
    secondDisplay_.close();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (sdlWindow_) SDL_DestroyWindow(sdlWindow_);
    texture_ = nullptr;
    renderer_ = nullptr;
    sdlWindow_ = nullptr;
    SDL_Quit();
}

float Host::fitScale(int w, int h) const {
    const int display = SDL_GetWindowDisplayIndex(sdlWindow_);
    SDL_Rect usable{};
    // With no usable area to measure against, the window is shown unshrunk.
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return 1;
    int top = 0, left = 0, bottom = 0, right = 0;
    // Not every window system can tell the border sizes; they then count as zero.
    if (SDL_GetWindowBordersSize(sdlWindow_, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
    return windowFitScale({static_cast<float>(w), static_cast<float>(h)},
                          {static_cast<float>(usable.w), static_cast<float>(usable.h)},
                          {static_cast<float>(left + right), static_cast<float>(top + bottom)});
}

// Keeps the SDL window the size of the application's window, which turns with the device,
// shrunk to fit a smaller display.
bool Host::fitWindowToScreen() {
    auto win = window();
    int w = 1024, h = 768;
    if (win) {
        Size s = win->bounds().size;
        w = std::max(1, static_cast<int>(std::lround(s.width)));
        h = std::max(1, static_cast<int>(std::lround(s.height)));
    }
    // This runs on every redraw, so an unchanged size must keep the texture and the pixels already
    // uploaded to it.
    if (texture_ && w == width_ && h == height_) return true;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    // texture_ is null after a failure, so the test above does not return early and the next
    // redraw tries again.
    if (!texture_) {
        logf("The window host could not make its drawing surface: %@", SDL_GetError());
        return false;
    }
    width_ = w;
    height_ = h;
    scale_ = fitScale(w, h);
    // A 1024 x 768 screen at a scale of 0.75 gets a 768 x 576 window, while the texture keeps its
    // full size and the renderer shrinks it.
    SDL_SetWindowSize(sdlWindow_, std::max(1, static_cast<int>(std::lround(w * scale_))),
                      std::max(1, static_cast<int>(std::lround(h * scale_))));
    // A new texture holds nothing yet.
    backBuffer_.invalidate();
    return true;
}

// Repaints what the window damaged and uploads only those pixels; with no damage it neither
// draws nor presents.
void Host::redraw() {
    auto win = window();
    if (!win || !fitWindowToScreen()) return;
    // Another key window: what the buffer holds is not its picture.
    if (win != paintedWindow_.lock()) backBuffer_.invalidate();
    paintedWindow_ = win;
    const std::vector<Rect> rects = backBuffer_.paint(*win);
    if (rects.empty()) return;
    presentRepainted(renderer_, texture_, {static_cast<float>(width_), static_cast<float>(height_)},
                     backBuffer_, rects);
    Window::clearNeedsRedraw();
}

void Host::saveScreenshot(const std::string& path) {
    // redraw skips a window without damage, so the buffer is invalidated first to force a complete
    // picture.
    backBuffer_.invalidate();
    redraw();
    // The window's size on the display, which is smaller than the screen's when it is shrunk.
    int w = width_, h = height_;
    // A failed query, or an output larger than the texture, falls back to the texture's size.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w > width_ || h > height_) {
        w = width_;
        h = height_;
    }
    // Cairo's ARGB32 and SDL's ARGB8888 are both 32-bit words in native byte order, so pixels can
    // be read straight into the surface. Cairo requires the flush before such direct writes and
    // the mark_dirty after them.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(surface);
    // Read back what the renderer shows, so the picture is the window's, not our own surface's.
    int rc =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                             cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface));
    cairo_surface_mark_dirty(surface);
    if (rc != 0 || cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        logf("The window host could not write the screenshot %@", path);
    }
    cairo_surface_destroy(surface);
}

void Host::sendFingers(TouchPhase phase, Point primary, std::optional<Point> second, int tapCount) {
    auto win = window();
    if (!win) return;
    std::vector<TouchInput> touches{{kPrimaryFinger, phase, primary, tapCount}};
    if (second) touches.push_back({kSecondFinger, phase, *second, 1});
    // Both fingers go in one call with one timestamp, and keep their ids from Began to Ended, so
    // that the window can follow them as one gesture.
    win->sendTouches(touches, RunLoop::main().now());
}

void Host::mouseDown(const SDL_MouseButtonEvent& b) {
    // A press during a gesture is ignored: it would send a second Began for fingers that are
    // already down.
    if (b.button != SDL_BUTTON_LEFT || gesture_ != MouseGesture::None) return;
    Point p = toPoints(b.x, b.y);
    pressPoint_ = p;
    SDL_Keymod mods = SDL_GetModState();
    // Shift wins over Alt, and Alt over Ctrl. The keys are read only at the press, so letting go
    // of one in mid-drag does not change the gesture.
    if (mods & KMOD_SHIFT) {
        gesture_ = MouseGesture::Pan;
        sendFingers(TouchPhase::Began, p, Point{p.x + kFingerSpread, p.y});
    } else if (mods & KMOD_ALT) {
        // One finger stays where the press began, the other follows the pointer: held still
        // first, the two spread a selection box between them.
        gesture_ = MouseGesture::Box;
        // The second finger starts one point away, the same least distance that fingersAt keeps
        // during the drag.
        sendFingers(TouchPhase::Began, p, Point{p.x + 1, p.y + 1});
    } else if (mods & KMOD_CTRL) {
        gesture_ = MouseGesture::Pinch;
        sendFingers(TouchPhase::Began, Point{p.x - kFingerSpread / 2, p.y},
                    Point{p.x + kFingerSpread / 2, p.y});
    } else {
        gesture_ = MouseGesture::OneFinger;
        // SDL's click count becomes the tap count, so a double click arrives as a double tap.
        sendFingers(TouchPhase::Began, p, std::nullopt, std::max<int>(1, b.clicks));
    }
}

// Where the fingers are for the pointer at p in the current mouse gesture.
std::pair<Point, std::optional<Point>> Host::fingersAt(Point p) const {
    switch (gesture_) {
        case MouseGesture::Pan:
            return {p, Point{p.x + kFingerSpread, p.y}};
        case MouseGesture::Box:
            // The moving finger stays at least one point right of and below the press: from 100,
            // 100, a pointer at 90, 150 puts it at 101, 150.
            return {pressPoint_, Point{std::max(p.x, pressPoint_.x + 1), std::max(p.y, pressPoint_.y + 1)}};
        case MouseGesture::Pinch: {
            // Dragging up spreads the fingers, dragging down brings them together.
            float spread = std::max(4.0f, kFingerSpread + (pressPoint_.y - p.y) * 2);
            // For a press at y 300, a pointer at 280 gives 60 + 20 * 2 = 100, so the fingers sit
            // 50 points to either side of the press. At 340 the sum is -20 and the minimum of 4
            // applies, which keeps the fingers from crossing.
            return {Point{pressPoint_.x - spread / 2, pressPoint_.y},
                    Point{pressPoint_.x + spread / 2, pressPoint_.y}};
        }
        default:
            return {p, std::nullopt};
    }
}

void Host::mouseMoved(const SDL_MouseMotionEvent& m) {
    // Plain hovering sends nothing, since no finger is down.
    if (gesture_ == MouseGesture::None) return;
    auto [first, second] = fingersAt(toPoints(m.x, m.y));
    sendFingers(TouchPhase::Moved, first, second);
}

void Host::mouseUp(const SDL_MouseButtonEvent& b) {
    if (b.button != SDL_BUTTON_LEFT || gesture_ == MouseGesture::None) return;
    auto [first, second] = fingersAt(toPoints(b.x, b.y));
    // The click count matters only to a single finger; a two-finger gesture ends with a tap count
    // of 1.
    sendFingers(TouchPhase::Ended, first, second, second ? 1 : std::max<int>(1, b.clicks));
    // Reset last, because fingersAt above still needs to know the gesture.
    gesture_ = MouseGesture::None;
}

// One wheel notch is a short pinch around the pointer: out for up, in for down. The fingers
// travel well past a pinch's 8-point start, so that every notch zooms.
void Host::wheelPinch(float direction) {
    // A drag already uses these finger ids, so the wheel does nothing until it ends.
    if (gesture_ != MouseGesture::None) return;
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    Point c = toPoints(mx, my);
    const int steps = 8;
    float spread = kFingerSpread;
    // Captures spread by reference, so each call sends the distance as it stands at that moment.
    auto fingers = [&](TouchPhase phase) {
        sendFingers(phase, Point{c.x - spread / 2, c.y}, Point{c.x + spread / 2, c.y});
    };
    fingers(TouchPhase::Began);
    for (int i = 0; i < steps; ++i) {
        // Eight steps take the 60 points to about 96 on the way out, or to about 37 on the way in.
        // Only the sign of direction counts, so an event of several notches still makes one pinch.
        spread *= direction > 0 ? 1.06f : 0.94f;
        fingers(TouchPhase::Moved);
    }
    fingers(TouchPhase::Ended);
}

void Host::keyDown(const SDL_KeyboardEvent& k) {
    // May be null, in which case the editing keys do nothing; F5 works regardless.
    Responder* responder = Application::shared().firstResponder();
    switch (k.keysym.sym) {
        case SDLK_BACKSPACE:
            if (responder) responder->deleteBackward();
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (responder) responder->returnKey();
            break;
        case SDLK_F5: {
            Application& app = Application::shared();
            app.setDeviceOrientation(nextDeviceOrientation(app.deviceOrientation()));
            break;
        }
        default:
            break;
    }
}

void Host::handleEvent(const SDL_Event& incoming) {
    // A copy, because filter may rewrite the event's coordinates and window id.
    SDL_Event e = incoming;
    if (secondDisplay_.filter(e, sdlWindow_)) return;
    switch (e.type) {
        case SDL_QUIT:
            running_ = false;
            break;
        case SDL_WINDOWEVENT:
            // SDL sends SDL_QUIT by itself only when its last window closes, so with a second
            // display open the main window's close must end the loop here.
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) running_ = false;
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Application::shared().resignActive();
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) Application::shared().becomeActive();
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) backBuffer_.invalidate();
            // The release may now go elsewhere, so the touches are cancelled at once; with the
            // gesture reset, a late release is ignored.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && gesture_ != MouseGesture::None) {
                if (auto win = window()) win->cancelAllTouches(RunLoop::main().now());
                gesture_ = MouseGesture::None;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            mouseDown(e.button);
            break;
        case SDL_MOUSEMOTION:
            mouseMoved(e.motion);
            break;
        case SDL_MOUSEBUTTONUP:
            mouseUp(e.button);
            break;
        case SDL_MOUSEWHEEL:
            // A purely horizontal scroll has y 0 and has no pinch direction.
            if (e.wheel.y != 0) wheelPinch(static_cast<float>(e.wheel.y));
            break;
        case SDL_TEXTINPUT:
            if (Responder* r = Application::shared().firstResponder()) r->insertText(e.text.text);
            break;
        case SDL_KEYDOWN:
            keyDown(e.key);
            break;
        case SDL_DROPFILE:
            if (e.drop.file) {
                std::string path = e.drop.file;
                // SDL passes ownership of the dropped name to the receiver, so it is copied and
                // then freed.
                SDL_free(e.drop.file);
                Application::shared().openFile(path);
            }
            break;
        default:
            break;
    }
}

void Host::stop() {
    if (stopped_) return;
    stopped_ = true;
    // Comes before terminate, while the application still has its window to paint.
    if (options_.screenshotPath) saveScreenshot(*options_.screenshotPath);
    Application& app = Application::shared();
    // An application that was minimized has already resigned and is not told twice.
    if (app.isActive()) app.resignActive();
    app.terminate();
    // The main loop no longer turns, so calls that are due after terminate get their last chance
    // here.
    RunLoop::main().runDue();
}

int Host::run(const WindowHost::DelegateFactory& makeDelegate) {
    installSignalHandlers();
    if (!startVideo()) return 1;
    RunLoop& loop = RunLoop::main();
    loop.useRealClock();
    const double startTime = loop.now();
    if (options_.secondDisplaySize) secondDisplay_.connect(*options_.secondDisplaySize);
    // The delegate is made only now, with the video, the real clock and any second screen in
    // place.
    Application::shared().launch(makeDelegate(), options_.launchFile);

    while (running_ && !gStopSignal) {
        if (options_.exitAfterSeconds > 0 && loop.now() - startTime >= options_.exitAfterSeconds) break;
        // Sleep until the next deferred call is due, but wake often enough to notice signals.
        int timeoutMs = 50;
        if (auto due = loop.nextDueTime()) {
            double wait = std::max(0.0, *due - loop.now());
            // Rounded up: a call due in 12.3 ms waits 13, since rounding down would wake too early
            // and spin until it is due. An overdue call gives 0.
            timeoutMs = std::min(timeoutMs, static_cast<int>(std::ceil(wait * 1000)));
        }
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, timeoutMs)) {
            // The queue is emptied before drawing, so a burst of pointer moves costs one redraw.
            handleEvent(e);
            while (SDL_PollEvent(&e)) handleEvent(e);
        }
        loop.runDue();
        // The application can terminate itself; stop still runs after the break.
        if (Application::shared().isTerminated()) break;
        secondDisplay_.update(sdlWindow_);
        redraw();
    }
    stop();
    // Pending calls and the application hold the delegate's objects; they go now, while
    // everything they reach still exists, and not among the statics at exit.
    loop.clear();
    Application::resetShared();
    return 0;
}

}  // namespace

std::optional<WindowHostOptions> WindowHost::parseArguments(int argc, char** argv) {
    WindowHostOptions options;
    // Read before the arguments, so a --second-display flag replaces it. A malformed value here is
    // only logged, while a malformed flag fails the whole parse.
    if (const char* asked = std::getenv("WIREMARK_SECOND_DISPLAY"); asked && *asked) {
        options.secondDisplaySize = SecondDisplay::parseSize(asked);
        if (!options.secondDisplaySize)
            logf("WIREMARK_SECOND_DISPLAY=%@ is not WIDTHxHEIGHT: ignored", asked);
    }
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--second-display" || arg.rfind("--second-display=", 0) == 0) {
            // The flag with its equals sign is 17 characters long. The bare flag, or one with
            // nothing after the sign, passes an empty text, which parseSize turns into the default
            // size.
            const std::string size = arg.size() > 17 ? arg.substr(17) : std::string();
            options.secondDisplaySize = SecondDisplay::parseSize(size);
            if (!options.secondDisplaySize) {
                logf("%@ is not --second-display=WIDTHxHEIGHT", arg);
                return std::nullopt;
            }
        } else if (arg == "--screenshot" && i + 1 < argc) {
            options.screenshotPath = argv[++i];
        } else if (arg == "--exit-after" && i + 1 < argc) {
            // atof gives 0 for text that is not a number, and 0 means no time limit.
            options.exitAfterSeconds = std::max(0.0, std::atof(argv[++i]));
        } else if (arg.rfind("--", 0) == 0) {
            // Also reached when --screenshot or --exit-after is the last argument and has no
            // value.
            logf(
                "Unknown option %@ (known: --screenshot PATH, --exit-after SECONDS, --second-display[=WxH], "
                "a project file)",
                arg);
            return std::nullopt;
        } else {
            // Of several file names, the last one is used.
            options.launchFile = arg;
        }
    }
    return options;
}

int WindowHost::run(const DelegateFactory& makeDelegate, const WindowHostOptions& options) {
    Host host(options);
    return host.run(makeDelegate);
}

int WindowHost::main(const DelegateFactory& makeDelegate, int argc, char** argv) {
    auto options = parseArguments(argc, argv);
    // Exit code 2 marks bad arguments, as distinct from the 1 that run returns when the video
    // cannot start.
    if (!options) return 2;
    return run(makeDelegate, *options);
}

}  // namespace ui
