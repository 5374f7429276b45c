#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/RealisticProject.h"
#include "model/Element.h"
#include "model/Page.h"
#include "model/ProjectArchive.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Files.h"
#include "platform/views/ImageView.h"

// Saving and loading a realistic project as every edit does, each beside libplist's raw binary
// write or parse of the same archive in the same run. Read the "ratio" column: the targets are
// save <= 0.2 of plist_to_bin, load <= 1.0 of plist_from_bin, one edit <= 1.5 of the save alone.
// The edit benchmarks make a real edit before each round: the preview draws again only what an
// edit changed, so an unchanged page would cost it nothing.

namespace {

using Bytes = std::vector<std::uint8_t>;

int pagesOf(const benchmark::State& state) { return static_cast<int>(state.range(0)); }
int elementsOf(const benchmark::State& state) { return static_cast<int>(state.range(1)); }

struct LibplistTree {
    plist_t root = nullptr;
    explicit LibplistTree(const Bytes& bytes) {
        plist_from_bin(reinterpret_cast<const char*>(bytes.data()), static_cast<std::uint32_t>(bytes.size()),
                       &root);
    }
    ~LibplistTree() { plist_free(root); }
};

void plistToBin(plist_t root) {
    char* out = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root, &out, &length);
    benchmark::DoNotOptimize(out);
    std::free(out);
}

void plistFromBin(const Bytes& bytes) {
    LibplistTree tree(bytes);
    benchmark::DoNotOptimize(tree.root);
}

// The project archived in memory, against plist_to_bin of the tree of the same archive.
void BM_SaveVsPlistToBin(benchmark::State& state) {
    auto project = bench::realisticProject(pagesOf(state), elementsOf(state));
    const Bytes bytes = wm::ProjectArchive::archivedData(*project);
    LibplistTree tree(bytes);
    bench::compare(
        state, [&] { benchmark::DoNotOptimize(wm::ProjectArchive::archivedData(*project)); },
        [&] { plistToBin(tree.root); });
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

// The project read from its bytes (graph check and links included), against plist_from_bin.
// Each side frees what it made (the project, libplist's tree) in its own time, and the heap is
// settled between them, so neither pays for merging the blocks the other freed.
void BM_LoadVsPlistFromBin(benchmark::State& state) {
    auto project = bench::realisticProject(pagesOf(state), elementsOf(state));
    const Bytes bytes = wm::ProjectArchive::archivedData(*project);
    bench::compare(
        state, [&] { benchmark::DoNotOptimize(wm::ProjectArchive::readProject(bytes)); },
        [&] { plistFromBin(bytes); }, bench::settleFreedMemory);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

// The whole save of a file (archive, write, flush, rename), against the archive alone: what the
// disk adds. No target; it tells the reader how much of a save the codec is.
void BM_FileSaveVsArchive(benchmark::State& state) {
    auto project = bench::realisticProject(pagesOf(state), elementsOf(state));
    const std::string path = ui::AppFolders::documents() + "/bench-save.Wiremark";
    bench::compare(
        state, [&] { benchmark::DoNotOptimize(wm::ProjectArchive::writeProject(*project, path)); },
        [&] { benchmark::DoNotOptimize(wm::ProjectArchive::archivedData(*project)); });
}

// One edit on the shown page, made as the editor makes it: a move, a resize, a new text or a new
// colour of one element, each element in turn, so that every round's preview has something new
// to draw. The page is put back as it was at the end, for the benchmarks that follow.
class Edits {
  public:
    explicit Edits(wm::Page& page) : page_(page) {
        for (const auto& e : page.elements) kept_.push_back({e->position, e->size, e->text, e->bgColor});
    }
    Edits(const Edits&) = delete;
    Edits& operator=(const Edits&) = delete;
    ~Edits() {
        for (std::size_t i = 0; i < kept_.size() && i < page_.elements.size(); ++i) {
            const wm::ElementPtr& e = page_.elements[i];
            e->position = kept_[i].position, e->size = kept_[i].size, e->text = kept_[i].text;
            e->bgColor = kept_[i].bgColor;
            e->createLabelsAndDividers();
            e->resize();
        }
        page_.updatePreviewImg();
    }

    void next() {
        const auto& elements = page_.elements;
        if (elements.empty()) return;
        const wm::ElementPtr& e = elements[round_ % elements.size()];
        // Each pass over the elements goes the other way.
        const bool back = (round_ / elements.size()) % 2 == 1;
        switch (round_ % 4) {
            case 0:
                e->position.x += back ? -3.0f : 3.0f;
                break;
            case 1:
                e->size.width += back ? -4.0f : 4.0f;
                break;
            case 2:
                e->text = back && !e->text.empty() ? e->text.substr(0, e->text.size() - 1) : e->text + "x";
                e->createLabelsAndDividers();
                break;
            default:
                e->bgColor = e->bgColor % 50 + 1;
                break;
        }
        e->resize();
        ++round_;
    }

  private:
    struct Kept {
        ui::Point position;
        ui::Size size;
        std::string text;
        std::int32_t bgColor;
    };
    wm::Page& page_;
    std::vector<Kept> kept_;
    std::size_t round_ = 0;
};

// One edit and the work after it (the page preview and thumbnail, then the archive), against the
// archive alone. The page shown has its canvas built, as in the editor.
void BM_EditPipelineVsSave(benchmark::State& state) {
    auto project = bench::realisticProject(pagesOf(state), elementsOf(state));
    wm::PagePtr page = project->pages.front();
    page->createPageView(false);
    {
        Edits edits(*page);
        bench::compare(
            state,
            [&] {
                edits.next();
                page->updatePreviewImg();
                benchmark::DoNotOptimize(wm::ProjectArchive::archivedData(*project));
            },
            [&] { benchmark::DoNotOptimize(wm::ProjectArchive::archivedData(*project)); });
    }
    page->destroyPageView();
}

// One edit and the page preview after it, against the archive: the preview's share of an edit.
void BM_PreviewVsSave(benchmark::State& state) {
    auto project = bench::realisticProject(pagesOf(state), elementsOf(state));
    wm::PagePtr page = project->pages.front();
    page->createPageView(false);
    {
        Edits edits(*page);
        bench::compare(
            state,
            [&] {
                edits.next();
                page->updatePreviewImg();
            },
            [&] { benchmark::DoNotOptimize(wm::ProjectArchive::archivedData(*project)); });
    }
    page->destroyPageView();
}

// The page preview when everything on it changed (the canvas picture behind every element drawn
// again, as a new theme does), against the archive.
void BM_WholePreviewVsSave(benchmark::State& state) {
    auto project = bench::realisticProject(pagesOf(state), elementsOf(state));
    wm::PagePtr page = project->pages.front();
    page->createPageView(false);
    bench::compare(
        state,
        [&] {
            page->bgCanvasImageView->setNeedsDisplay();
            page->updatePreviewImg();
        },
        [&] { benchmark::DoNotOptimize(wm::ProjectArchive::archivedData(*project)); });
    page->destroyPageView();
}

void shapes(benchmark::internal::Benchmark* b) {
    b->Args({1, 200})->Args({20, 200})->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

}  // namespace

BENCHMARK(BM_SaveVsPlistToBin)->Apply(shapes);
BENCHMARK(BM_LoadVsPlistFromBin)->Apply(shapes);
BENCHMARK(BM_FileSaveVsArchive)->Apply(shapes);
BENCHMARK(BM_EditPipelineVsSave)->Apply(shapes);
BENCHMARK(BM_PreviewVsSave)->Apply(shapes);
BENCHMARK(BM_WholePreviewVsSave)->Apply(shapes);
