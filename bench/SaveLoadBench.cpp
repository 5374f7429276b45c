#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <cstdlib>

#include "bench/RealisticProject.h"
#include "model/Page.h"
#include "model/ProjectArchive.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Files.h"

// Saving and loading a realistic project as every edit does, each beside libplist's raw binary
// write or parse of the same archive in the same run. Read the "ratio" column: the targets are
// save <= 0.2 of plist_to_bin, load <= 1.0 of plist_from_bin, one edit <= 1.5 of the save alone.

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

// One edit's work after the change (the page preview and thumbnail, then the archive), against
// the archive alone. The page shown has its canvas built, as in the editor.
void BM_EditPipelineVsSave(benchmark::State& state) {
    auto project = bench::realisticProject(pagesOf(state), elementsOf(state));
    wm::PagePtr page = project->pages.front();
    page->createPageView(false);
    bench::compare(
        state,
        [&] {
            page->updatePreviewImg();
            benchmark::DoNotOptimize(wm::ProjectArchive::archivedData(*project));
        },
        [&] { benchmark::DoNotOptimize(wm::ProjectArchive::archivedData(*project)); });
    page->destroyPageView();
}

// The page preview alone, against the archive: the preview's share of an edit.
void BM_PreviewVsSave(benchmark::State& state) {
    auto project = bench::realisticProject(pagesOf(state), elementsOf(state));
    wm::PagePtr page = project->pages.front();
    page->createPageView(false);
    bench::compare(
        state, [&] { page->updatePreviewImg(); },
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
