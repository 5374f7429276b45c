/*
 * Times saving and loading whole projects, and sets libplist's binary parse and write of the saved
 * bytes beside them. The projects are built once per page and element count and kept for the whole
 * process, outside the timed loops. The save benchmark writes one file over and over; the other
 * three start from savedBytes, which writes that file first. benchHome has to run before a path is
 * worked out, since it sets up the app home that the paths lie in.
 */
#include <benchmark/benchmark.h>
#include <plist/plist.h>
#include <stdlib.h>

#include <cstdlib>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "model/GroupedElement.h"
#include "model/PlainElement.h"
#include "model/Project.h"
#include "model/ProjectArchive.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Files.h"

// Saving and loading whole projects, as every edit saves: 1, 5 and 20 pages of 50 and 200
// elements, thumbnails included, next to libplist's own binary parse and write of the same bytes.

namespace {

using Bytes = std::vector<std::uint8_t>;

// A private app home for the run.
const std::string& benchHome() {
    static const std::string home = [] {
        // mkdtemp writes the directory's name over the X's in pattern, so the setenv below hands
        // on the finished path. If it fails, /tmp is returned and neither the variable nor
        // AppFolders is touched.
        std::string pattern = (std::filesystem::temp_directory_path() / "wiremark-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return std::string("/tmp");
        ::setenv("WIREMARK_HOME", pattern.c_str(), 1);
        ui::AppFolders::reset();
        return pattern;
    }();
    return home;
}

// element() picks from these with i % 5, so the list and that number must change together.
const char* kClasses[] = {"ButtonElem", "BigTitleElem", "InputElem", "ParagraphElem", "iPhoneFrameElem"};

std::shared_ptr<wm::Element> element(int i) {
    auto e = std::make_shared<wm::PlainElement>(kClasses[i % 5], "Element");
    // Forty to a row: item 45 lands in column 5 of row 1, at 152.5, 22.25.
    e->position = {static_cast<float>(i % 40) * 30.5f, static_cast<float>(i / 40) * 22.25f};
    e->size = {120, 31};
    e->text = "Item " + std::to_string(i) + ",Second,Third";
    e->textColor = i % 51;
    e->linkPage = i % 3;
    return e;
}

// One element in ten is a group of three.
wm::ProjectPtr makeProject(int pages, int elements) {
    auto project = std::make_shared<wm::Project>("Benchmark");
    for (int p = 0; p < pages; ++p) {
        auto page = project->addNewPage();  // renders its thumbnail
        for (int i = 0; i < elements;) {
            // A group uses up three of the count and starts only if three are left. With 50
            // elements, groups start at 9, 19, 29 and 39 while 49 stays single, which puts 42
            // entries on the page.
            if (i % 10 == 9 && i + 3 <= elements) {
                auto g = std::make_shared<wm::GroupedElement>();
                for (int k = 0; k < 3; ++k) g->elementsInGroup.push_back(element(i++));
                page->elements.push_back(g);
            } else {
                page->elements.push_back(element(i++));
            }
        }
    }
    return project;
}

wm::ProjectPtr project(int pages, int elements) {
    static std::map<std::pair<int, int>, wm::ProjectPtr> made;
    // The reference points into the map, so the project built below is kept for later calls, and
    // all callers share that one object.
    auto& p = made[{pages, elements}];
    if (!p) p = makeProject(pages, elements);
    return p;
}

std::string pathFor(int pages, int elements) {
    return ui::AppFolders::documents() + "/bench-" + std::to_string(pages) + "-" + std::to_string(elements) +
           ".Wiremark";
}

Bytes savedBytes(int pages, int elements) {
    benchHome();
    const std::string path = pathFor(pages, elements);
    wm::ProjectArchive::writeProject(*project(pages, elements), path);
    return ui::Files::readFile(path).value_or(Bytes());
}

void BM_SaveProject(benchmark::State& state) {
    benchHome();
    const int pages = static_cast<int>(state.range(0));
    const int elements = static_cast<int>(state.range(1));
    auto p = project(pages, elements);
    const std::string path = pathFor(pages, elements);
    for (auto _ : state) benchmark::DoNotOptimize(wm::ProjectArchive::writeProject(*p, path));
    state.counters["bytes"] = static_cast<double>(ui::Files::readFile(path).value_or(Bytes()).size());
}

void BM_LoadProject(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    const int elements = static_cast<int>(state.range(1));
    // savedBytes leaves on disk the file that the loop reads; the bytes themselves serve only the
    // counter.
    const Bytes bytes = savedBytes(pages, elements);
    const std::string path = pathFor(pages, elements);
    for (auto _ : state) benchmark::DoNotOptimize(wm::ProjectArchive::readProjectFile(path));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_PlistFromBin(benchmark::State& state) {
    const Bytes bytes = savedBytes(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        plist_t root = nullptr;
        plist_from_bin(reinterpret_cast<const char*>(bytes.data()), static_cast<std::uint32_t>(bytes.size()),
                       &root);
        benchmark::DoNotOptimize(root);
        // Freeing is timed too; without it each pass would leak a whole tree.
        plist_free(root);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_PlistToBin(benchmark::State& state) {
    const Bytes bytes = savedBytes(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    plist_t root = nullptr;
    plist_from_bin(reinterpret_cast<const char*>(bytes.data()), static_cast<std::uint32_t>(bytes.size()),
                   &root);
    for (auto _ : state) {
        char* out = nullptr;
        std::uint32_t length = 0;
        plist_to_bin(root, &out, &length);
        benchmark::DoNotOptimize(out);
        // plist_to_bin allocates a new buffer on each call and leaves it to the caller to free.
        std::free(out);
    }
    plist_free(root);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void sizes(benchmark::internal::Benchmark* b) {
    // Gives six runs, from 1 page of 50 to 20 pages of 200; the benchmarks read pages as range(0)
    // and elements as range(1).
    for (int pages : {1, 5, 20}) {
        for (int elements : {50, 200}) b->Args({pages, elements});
    }
    b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_SaveProject)->Apply(sizes);
BENCHMARK(BM_LoadProject)->Apply(sizes);
BENCHMARK(BM_PlistFromBin)->Apply(sizes);
BENCHMARK(BM_PlistToBin)->Apply(sizes);
