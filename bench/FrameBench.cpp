#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "app/AppVersion.h"
#include "app/WiremarkAppDelegate.h"
#include "app/WiremarkViewController.h"
#include "bench/RealisticProject.h"
#include "canvas/ElementView.h"
#include "model/Element.h"
#include "model/Page.h"
#include "model/ProjectArchive.h"
#include "model/StateManager.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ScaledImageCache.h"
#include "platform/host/BackBuffer.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/UserDefaults.h"
#include "platform/testing/AppHarness.h"
#include "platform/views/Layer.h"
#include "platform/views/Window.h"

// Frames as the window host makes them: what a touch changes, repainted into the host's back
// buffer, beside the whole window drawn anew (every view drawn, as a frame was made before the
// window kept its damage and layers their pictures) in the same run. Read the "ratio" column:
// the target for a drag step on the 200-element page at zoom 0.75 is at most 0.25 of a full
// redraw.

namespace {

// The whole window drawn anew into a picture of its own, every view drawn, nothing kept used.
class FullRedraw {
  public:
    FullRedraw() = default;
    FullRedraw(const FullRedraw&) = delete;
    FullRedraw& operator=(const FullRedraw&) = delete;
    ~FullRedraw() {
        if (surface_) cairo_surface_destroy(surface_);
    }
    void draw(ui::Window& window) {
        const int w = static_cast<int>(window.bounds().width()),
                  h = static_cast<int>(window.bounds().height());
        if (!surface_ || cairo_image_surface_get_width(surface_) != w ||
            cairo_image_surface_get_height(surface_) != h) {
            if (surface_) cairo_surface_destroy(surface_);
            surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        }
        window.layoutIfNeeded();
        cairo_t* cr = cairo_create(surface_);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        {
            ui::GraphicsContext ctx(cr);
            window.draw(ctx);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface_);
    }

  private:
    cairo_surface_t* surface_ = nullptr;
};

// The editor started headless in a fresh app home, on the first page of a realistic project.
class Editor {
  public:
    // The project is made before the harness takes the app home over.
    explicit Editor(int elements) : project_(bench::realisticProject(1, elements)) {
        const std::string id = "Realistic1.Wiremark";
        project_->projectId = id;
        wm::ProjectArchive::writeProject(*project_, ui::AppFolders::documents() + "/" + id);
        wm::StateManager saved;
        saved.currentProjectId = id;
        saved.currentPage = 0;
        saved.appViewState = wm::AppViewState::PageView;
        saved.hasSeenSplashForVersion = wm::kAppVersion;
        saved.hasDoneFileMgmt = true;
        saved.saveStateInfo();
        ui::UserDefaults::resetStandard();
        delegate_ = std::make_shared<wm::WiremarkAppDelegate>();
        harness.launch(delegate_);
        harness.runFor(5);
    }
    ~Editor() { delegate_.reset(); }

    ui::Window& window() const { return *harness.keyWindow(); }
    wm::PagePtr page() const { return delegate_->viewController->currentPage(); }

  private:
    wm::ProjectPtr project_;

  public:
    ui::testing::AppHarness harness;

  private:
    std::shared_ptr<wm::WiremarkAppDelegate> delegate_;
};

// The topmost element whose middle shows well inside the window: the one a person would drag.
wm::ElementPtr elementToDrag(const Editor& editor) {
    const ui::Rect inner = editor.window().bounds().inset(200, 200);
    const auto& elements = editor.page()->elements;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const auto& view = (*it)->elementView;
        if (!view) continue;
        const ui::Rect b = view->bounds();
        const ui::Point middle = view->convertPointTo(b.center(), nullptr);
        if (inner.contains(middle) && editor.window().hitTest(middle) != nullptr) return *it;
    }
    return nullptr;
}

ui::Point middleInWindow(const wm::ElementPtr& element) {
    const auto& view = element->elementView;
    return view->convertPointTo(view->bounds().center(), nullptr);
}

// A drag under way: the element picked, selected with a tap, held and moved past the start of a
// pan, so that each step() moves it. It goes back and forth, so that it stays where it was.
class Drag {
  public:
    explicit Drag(Editor& editor) : editor_(editor), element_(elementToDrag(editor)) {
        if (!element_) return;
        at_ = middleInWindow(element_);
        auto& touches = editor_.harness.touches;
        touches.tap(at_);
        editor_.harness.runFor(0.5);
        touches.down(1, at_);
        for (int i = 1; i <= 4; ++i) touches.move(1, {at_.x + static_cast<float>(i) * 3, at_.y});
        at_.x += 12;
    }
    ~Drag() {
        if (element_) editor_.harness.touches.up(1, at_);
    }
    Drag(const Drag&) = delete;
    Drag& operator=(const Drag&) = delete;

    const wm::ElementPtr& element() const { return element_; }
    void step() {
        if (++steps_ % 20 == 0) direction_ = -direction_;
        at_.x += 3 * direction_;
        at_.y += 2 * direction_;
        editor_.harness.touches.move(1, at_);
    }
    int steps() const { return steps_; }

  private:
    Editor& editor_;
    wm::ElementPtr element_;
    ui::Point at_;
    float direction_ = 1;
    int steps_ = 0;
};

// One drag step of the selected element, handled and repainted as the host does, against the
// whole window repainted.
void BM_DragStepVsFullRedraw(benchmark::State& state) {
    Editor editor(static_cast<int>(state.range(0)));
    ui::BackBuffer host, keptRepaint;
    FullRedraw reference;
    host.paintAll(editor.window());
    Drag drag(editor);
    if (!drag.element()) return state.SkipWithError("no element to drag");
    host.paint(editor.window());
    double handling = 0, painting = 0, share = 0;
    const std::size_t keptBefore = ui::ScaledImageCache::entryCount();
    bench::compare(
        state,
        [&] {
            using Clock = std::chrono::steady_clock;
            const auto start = Clock::now();
            drag.step();
            const auto handled = Clock::now();
            const std::vector<ui::Rect> rects = host.paint(editor.window());
            painting += std::chrono::duration<double>(Clock::now() - handled).count();
            handling += std::chrono::duration<double>(handled - start).count();
            for (const ui::Rect& r : rects) share += r.width() * r.height() / (host.width() * host.height());
        },
        [&] { reference.draw(editor.window()); });
    const double steps = std::max(1, drag.steps());
    // Beside the whole window repainted by the host from what the layers keep, as a first frame,
    // a resize or a turn repaints it now.
    {
        using Clock = std::chrono::steady_clock;
        std::vector<double> times;
        for (int i = 0; i < 21; ++i) {
            const auto start = Clock::now();
            keptRepaint.paintAll(editor.window());
            times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        }
        std::nth_element(times.begin(), times.begin() + 10, times.end());
        state.counters["kept_repaint_all_ms"] = times[10] * 1000;
        state.counters["ratio_to_kept_repaint_all"] = state.counters["ms"] / (times[10] * 1000);
    }
    // A few more steps, to show that they move the element (back and forth, and held a while
    // where it snaps).
    const ui::Point before = middleInWindow(drag.element());
    bool moved = false;
    for (int i = 0; i < 10 && !moved; ++i) {
        drag.step();
        const ui::Point now = middleInWindow(drag.element());
        moved = now.x != before.x || now.y != before.y;
    }
    state.counters["moved"] = moved ? 1 : 0;
    state.counters["zoom"] = editor.page()->pageScale;
    // Where a step's time goes, and how much of the window it repaints.
    state.counters["handle_ms"] = handling * 1000 / steps;
    state.counters["paint_ms"] = painting * 1000 / steps;
    state.counters["repainted_share"] = share / steps;
    // What the element views' kept pictures cost in memory.
    state.counters["kept_MB"] = static_cast<double>(ui::Layer::keptBytes()) / (1 << 20);
    // Pictures scaled anew per step: only the dragged element's, whose place in the pixel grid
    // changes; the page's other pictures are drawn from their kept copies.
    state.counters["rescaled_per_step"] =
        static_cast<double>(ui::ScaledImageCache::entryCount() - keptBefore) / steps;
}

// The step handled, then all of the window repainted by the host (from what the layers keep).
void BM_DragStepFullRepaintVsFullRedraw(benchmark::State& state) {
    Editor editor(static_cast<int>(state.range(0)));
    ui::BackBuffer host;
    FullRedraw reference;
    Drag drag(editor);
    if (!drag.element()) return state.SkipWithError("no element to drag");
    bench::compare(
        state,
        [&] {
            drag.step();
            host.paintAll(editor.window());
        },
        [&] { reference.draw(editor.window()); });
}

// A fresh start each time: the previous run's editor ends, then a new one launches in a new app
// home. Ending the previous run is timed with the start, so the figures err on the high side.
class Starts {
  public:
    ~Starts() { end(); }
    ui::Window& launch() {
        end();
        harness_.emplace();
        delegate_ = std::make_shared<wm::WiremarkAppDelegate>();
        harness_->launch(delegate_);
        return window();
    }
    ui::Window& window() const { return *harness_->keyWindow(); }
    void runFor(double seconds) { harness_->runFor(seconds); }

  private:
    void end() {
        delegate_.reset();
        harness_.reset();
    }
    std::optional<ui::testing::AppHarness> harness_;
    std::shared_ptr<wm::WiremarkAppDelegate> delegate_;
};

// Launch to the first frame painted, against one full-window repaint of the editor it started:
// how many frames' worth a start costs.
void BM_StartupToFirstFrameVsFullRedraw(benchmark::State& state) {
    Starts starts;
    FullRedraw reference;
    bench::compare(
        state,
        [&] {
            ui::BackBuffer first;
            first.paint(starts.launch());
        },
        [&] { reference.draw(starts.window()); });
}

// The same start, on to rest: a frame every sixtieth of a second of the virtual clock, as the
// host paints, until nothing is pending in the run loop and nothing is damaged.
void BM_StartupToRestVsFullRedraw(benchmark::State& state) {
    Starts starts;
    FullRedraw reference;
    double frames = 0, restedAt = 0;
    bench::compare(
        state,
        [&] {
            ui::Window& window = starts.launch();
            ui::BackBuffer host;
            frames = 0;
            for (int tick = 0; tick < 60 * 30; ++tick) {
                if (!host.paint(window).empty()) ++frames;
                if (ui::RunLoop::main().pendingCount() == 0 && window.damage().isEmpty()) break;
                starts.runFor(1.0 / 60);
            }
            restedAt = ui::RunLoop::main().now();
        },
        [&] { reference.draw(starts.window()); });
    state.counters["frames"] = frames;
    state.counters["rest_at_s"] = restedAt;
}

}  // namespace

BENCHMARK(BM_DragStepVsFullRedraw)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DragStepFullRepaintVsFullRedraw)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(BM_StartupToFirstFrameVsFullRedraw)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_StartupToRestVsFullRedraw)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
