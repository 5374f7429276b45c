#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>

#include "app/AppVersion.h"
#include "app/WiremarkAppDelegate.h"
#include "app/WiremarkViewController.h"
#include "bench/RealisticProject.h"
#include "canvas/ElementView.h"
#include "model/Element.h"
#include "model/Page.h"
#include "model/ProjectArchive.h"
#include "model/StateManager.h"
#include "platform/graphics/ScaledImageCache.h"
#include "platform/host/BackBuffer.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/UserDefaults.h"
#include "platform/testing/AppHarness.h"
#include "platform/views/Window.h"

// Frames as the window host makes them: what a touch changes, repainted into the host's back
// buffer, beside a repaint of the whole window in the same run. Read the "ratio" column: the
// target for a drag step on the 200-element page at zoom 0.75 is at most 0.25 of a full redraw.

namespace {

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

// One drag step of the selected element, handled and repainted as the host does, against the
// whole window repainted. "full_step_ratio" is what a step cost before, when every frame
// repainted the whole window: the step with a full repaint, against the same reference.
void BM_DragStepVsFullRedraw(benchmark::State& state) {
    Editor editor(static_cast<int>(state.range(0)));
    ui::BackBuffer host, reference;
    host.paintAll(editor.window());
    wm::ElementPtr element = elementToDrag(editor);
    if (!element) {
        state.SkipWithError("no element to drag");
        return;
    }
    ui::Point at = middleInWindow(element);
    auto& touches = editor.harness.touches;
    touches.tap(at);
    editor.harness.runFor(0.5);
    touches.down(1, at);
    // Past the start of a pan, so that each step below moves the element.
    for (int i = 1; i <= 4; ++i) touches.move(1, {at.x + static_cast<float>(i) * 3, at.y});
    at.x += 12;
    host.paint(editor.window());
    const ui::Point before = middleInWindow(element);
    float direction = 1;
    int steps = 0;
    auto step = [&] {
        // Back and forth, so that the element stays where it was picked.
        if (++steps % 20 == 0) direction = -direction;
        at.x += 3 * direction;
        at.y += 2 * direction;
        touches.move(1, at);
    };
    double handling = 0, painting = 0, share = 0;
    bench::compare(
        state,
        [&] {
            using Clock = std::chrono::steady_clock;
            const auto start = Clock::now();
            step();
            const auto handled = Clock::now();
            const std::vector<ui::Rect> rects = host.paint(editor.window());
            painting += std::chrono::duration<double>(Clock::now() - handled).count();
            handling += std::chrono::duration<double>(handled - start).count();
            for (const ui::Rect& r : rects) share += r.width() * r.height() / (host.width() * host.height());
        },
        [&] { reference.paintAll(editor.window()); });
    const ui::Point after = middleInWindow(element);
    state.counters["moved"] = (after.x != before.x || after.y != before.y) ? 1 : 0;
    state.counters["zoom"] = editor.page()->pageScale;
    // Where a step's time goes, and how much of the window it repaints.
    state.counters["handle_ms"] = handling * 1000 / steps;
    state.counters["paint_ms"] = painting * 1000 / steps;
    state.counters["repainted_share"] = share / steps;
    touches.up(1, at);
}

// The step as it was: handled, then the whole window repainted.
void BM_DragStepFullRepaintVsFullRedraw(benchmark::State& state) {
    Editor editor(static_cast<int>(state.range(0)));
    ui::BackBuffer host, reference;
    wm::ElementPtr element = elementToDrag(editor);
    if (!element) {
        state.SkipWithError("no element to drag");
        return;
    }
    ui::Point at = middleInWindow(element);
    auto& touches = editor.harness.touches;
    touches.tap(at);
    editor.harness.runFor(0.5);
    touches.down(1, at);
    for (int i = 1; i <= 4; ++i) touches.move(1, {at.x + static_cast<float>(i) * 3, at.y});
    at.x += 12;
    float direction = 1;
    int steps = 0;
    bench::compare(
        state,
        [&] {
            if (++steps % 20 == 0) direction = -direction;
            at.x += 3 * direction;
            at.y += 2 * direction;
            touches.move(1, at);
            host.paintAll(editor.window());
        },
        [&] { reference.paintAll(editor.window()); });
    touches.up(1, at);
}

// Start-up in a fresh app home, launch to the first frame painted, against one full-window
// repaint of the editor it started: how many frames' worth a start costs. The subject also ends
// the previous run's editor, so the figure errs on the high side.
void BM_StartupToFirstFrameVsFullRedraw(benchmark::State& state) {
    std::optional<ui::testing::AppHarness> harness;
    std::shared_ptr<wm::WiremarkAppDelegate> delegate;
    ui::BackBuffer reference;
    bench::compare(
        state,
        [&] {
            delegate.reset();
            harness.reset();
            harness.emplace();
            delegate = std::make_shared<wm::WiremarkAppDelegate>();
            harness->launch(delegate);
            ui::BackBuffer first;
            first.paint(*harness->keyWindow());
        },
        [&] { reference.paintAll(*harness->keyWindow()); });
    delegate.reset();
    harness.reset();
}

// The same start, on to rest: the run loop idle, every frame painted and nothing damaged.
void BM_StartupToRestVsFullRedraw(benchmark::State& state) {
    std::optional<ui::testing::AppHarness> harness;
    std::shared_ptr<wm::WiremarkAppDelegate> delegate;
    ui::BackBuffer reference;
    double frames = 0, restedAt = 0;
    bench::compare(
        state,
        [&] {
            delegate.reset();
            harness.reset();
            harness.emplace();
            delegate = std::make_shared<wm::WiremarkAppDelegate>();
            harness->launch(delegate);
            ui::BackBuffer host;
            frames = 0;
            // A frame every sixtieth of a second of the virtual clock, as the host would paint.
            for (int tick = 0; tick < 60 * 30; ++tick) {
                if (!host.paint(*harness->keyWindow()).empty()) ++frames;
                if (ui::RunLoop::main().pendingCount() == 0 && harness->keyWindow()->damage().isEmpty())
                    break;
                harness->runFor(1.0 / 60);
            }
            restedAt = ui::RunLoop::main().now();
        },
        [&] { reference.paintAll(*harness->keyWindow()); });
    state.counters["frames"] = frames;
    state.counters["rest_at_s"] = restedAt;
    delegate.reset();
    harness.reset();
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
