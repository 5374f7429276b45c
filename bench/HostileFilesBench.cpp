// Every file of the tests' hostile set, and the worst files within the import limit that we can
// make, opened as a launch or an import opens them: read, repaired, each page's view built and
// drawn as its preview. Each case runs in a child process of its own, so that its time and its
// peak memory are its own; a realistic project opened the same way is the reference.
//
// Every case must stay under 5 s and 1 GB ("seconds", "peak_MB"); "outcome" is 1 when the
// file was read, 0 when it was refused.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/RealisticProject.h"
#include "elements/basic/ButtonElem.h"
#include "elements/basic/ImageElem.h"
#include "elements/basic/ParagraphElem.h"
#include "model/Page.h"
#include "model/PlainElement.h"
#include "model/Project.h"
#include "model/ProjectArchive.h"
#include "model/ProjectClasses.h"
#include "platform/graphics/Image.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlistReader.h"
#include "platform/storage/PlistWriter.h"
#include "platform/storage/Settings.h"
#include "platform/storage/UserDefaults.h"
#include "platform/views/ImageView.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Ref = ui::PlistWriter::Ref;

constexpr std::size_t kImportLimit = wm::ProjectArchive::kMaxFileBytes;

// Opens a project as the editor does; false when it is refused.
bool openProject(const Bytes& bytes) {
    try {
        auto project = wm::ProjectArchive::readProject(bytes);
        for (const auto& page : project->pages) {
            page->createPageView(true);
            benchmark::DoNotOptimize(page->getPreviewImg());
            page->destroyPageView();
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

struct Run {
    double seconds = 0;
    double peakMB = 0;
    int outcome = -1;  // 1 read, 0 refused, -1 the child died
};

// Runs work in a child process under a memory cap that stops a runaway case.
Run inChild(const std::function<bool()>& work) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit cap{rlim_t{4} << 30, rlim_t{4} << 30};
        ::setrlimit(RLIMIT_AS, &cap);
        ::alarm(120);
        ::_exit(work() ? 1 : 0);
    }
    Run run;
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMB = double(usage.ru_maxrss) / 1024;
    if (WIFEXITED(status)) run.outcome = WEXITSTATUS(status);
    return run;
}

const Bytes& referenceFile() {
    static const Bytes bytes = wm::ProjectArchive::archivedData(*bench::realisticProject(5, 50));
    return bytes;
}

void report(benchmark::State& state, const std::function<bool()>& work) {
    Run subject, reference;
    for (auto _ : state) {
        subject = inChild(work);
        reference = inChild([] { return openProject(referenceFile()); });
        state.SetIterationTime(subject.seconds);
    }
    state.counters["seconds"] = subject.seconds;
    state.counters["peak_MB"] = subject.peakMB;
    state.counters["outcome"] = subject.outcome;
    state.counters["reference_s"] = reference.seconds;
    state.counters["ratio"] = reference.seconds > 0 ? subject.seconds / reference.seconds : 0;
}

// With keptButtons, buttons are read as elements of a class this build does not have, which
// keep every key they hold: the way a hostile value reaches the decoder.
void reportFile(benchmark::State& state, Bytes bytes, bool keptButtons = false) {
    state.counters["file_KB"] = double(bytes.size()) / 1024;
    report(state, [&bytes, keptButtons] {
        if (keptButtons) {
            wm::setElementReader("ButtonElem", [](ui::Decoder& decoder) -> wm::ElementPtr {
                auto e = std::make_shared<wm::PlainElement>("ButtonElem", "Button");
                e->initWithCoder(decoder);
                return e;
            });
        }
        return openProject(bytes);
    });
}

// Each array holds the next one twice: 2^depth values from about 12 bytes a level.
Ref doublingChain(ui::PlistWriter& w, int depth) {
    Ref next = w.addInteger(7);
    for (int level = 0; level < depth; ++level) {
        const Ref pair[] = {next, next};
        next = w.addArray(pair);
    }
    return next;
}

// A copy of a property list in which the value of every key named "hostile" is what value
// writes: the shapes our writer would never make, inside a real project.
class Rewrite {
  public:
    Rewrite(const Bytes& bytes, std::function<Ref(ui::PlistWriter&)> value)
        : reader_(bytes), value_(std::move(value)) {}

    Bytes bytes() { return writer_.finish(copy(reader_.top())); }

  private:
    Ref copy(ui::PlistReader::Ref node) {
        using Type = ui::PlistReader::Type;
        switch (reader_.type(node)) {
            case Type::Bool:
                return writer_.addBool(reader_.boolean(node));
            case Type::Integer:
                return writer_.addInteger(reader_.integer(node));
            case Type::Real:
            case Type::Date:
                return writer_.addReal(reader_.real(node));
            case Type::String:
                return writer_.addString(reader_.string(node));
            case Type::Data:
                return writer_.addData(reader_.data(node));
            case Type::Uid:
                return writer_.addUid(reader_.uid(node));
            case Type::Array: {
                std::vector<Ref> items;
                for (std::size_t i = 0; i < reader_.count(node); ++i)
                    items.push_back(copy(reader_.item(node, i)));
                return writer_.addArray(items);
            }
            case Type::Dictionary: {
                std::vector<Ref> keys, values;
                for (std::size_t i = 0; i < reader_.count(node); ++i) {
                    const std::string key = reader_.string(reader_.key(node, i));
                    keys.push_back(writer_.addString(key));
                    values.push_back(key == "hostile" ? value_(writer_) : copy(reader_.value(node, i)));
                }
                return writer_.addDictionary(keys, values);
            }
            default:
                return writer_.addString("");
        }
    }

    ui::PlistReader reader_;
    std::function<Ref(ui::PlistWriter&)> value_;
    ui::PlistWriter writer_;
};

// A one-page project with a kept element whose "hostile" key holds what value writes.
Bytes projectHolding(std::function<Ref(ui::PlistWriter&)> value) {
    bench::home();
    wm::Project project;
    project.pages.push_back(std::make_shared<wm::Page>());
    auto kept = std::make_shared<wm::PlainElement>("ButtonElem", "Button");
    kept->extraValues = {{"hostile", ui::ArchiveValue{std::int64_t{0}}}};
    project.pages[0]->elements.push_back(kept);
    return Rewrite(wm::ProjectArchive::archivedData(project), std::move(value)).bytes();
}

// image elements, each with a picture of its own from the same data: the data is stored once.
Bytes sharedPictures(int elements, int side) {
    bench::home();
    auto png = std::make_shared<const Bytes>(
        ui::Image::filled(ui::Size{float(side), float(side)}, ui::Color::rgba(0.2f, 0.5f, 0.8f, 1))
            ->pngData());
    wm::Project project;
    project.pages.push_back(std::make_shared<wm::Page>());
    for (int i = 0; i < elements; ++i) {
        auto e = std::make_shared<wm::ImageElem>();
        // Each at a place of its own, down to a fraction of a pixel.
        e->position = {float(i % 32) * 31.3f, float(i / 32) * 29.7f};
        e->size = {100, 100};
        e->imageArea->setImage(ui::Image::fromPNGOnFirstUse(png));
        project.pages[0]->elements.push_back(e);
    }
    return wm::ProjectArchive::archivedData(project);
}

// count pictures of that side, each of other data, on one page.
Bytes distinctPictures(int count, int side) {
    bench::home();
    wm::Project project;
    project.pages.push_back(std::make_shared<wm::Page>());
    for (int i = 0; i < count; ++i) {
        auto e = std::make_shared<wm::ImageElem>();
        e->position = {float(i) * 110, 40};
        e->size = {100, 100};
        const float shade = float(i) / float(count);
        auto png = std::make_shared<const Bytes>(
            ui::Image::filled(ui::Size{float(side), float(side)}, ui::Color::rgba(shade, 0.3f, 1 - shade, 1))
                ->pngData());
        e->imageArea->setImage(ui::Image::fromPNGOnFirstUse(png));
        project.pages[0]->elements.push_back(e);
    }
    return wm::ProjectArchive::archivedData(project);
}

// A button and a paragraph, each holding a text of that many bytes.
Bytes longTexts(std::size_t bytes) {
    bench::home();
    std::string text;
    text.reserve(bytes + 16);
    for (int i = 0; text.size() < bytes; ++i) text += "word " + std::to_string(i) + (i % 9 ? " " : "\n");
    wm::Project project;
    project.pages.push_back(std::make_shared<wm::Page>());
    auto button = std::make_shared<wm::ButtonElem>();
    auto paragraph = std::make_shared<wm::ParagraphElem>();
    paragraph->size = {600, 700};
    for (wm::ElementPtr e : {wm::ElementPtr(button), wm::ElementPtr(paragraph)}) {
        e->text = text;
        project.pages[0]->elements.push_back(e);
    }
    return wm::ProjectArchive::archivedData(project);
}

void registerFixtures() {
    const std::filesystem::path folder = std::filesystem::path(WM_FIXTURES_DIR) / "model";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".Wiremark") continue;
        const std::string name = "HostileFiles/fixture/" + entry.path().stem().string();
        const std::string path = entry.path().string();
        benchmark::RegisterBenchmark(name.c_str(),
                                     [path](benchmark::State& state) {
                                         reportFile(state, ui::Files::readFile(path).value_or(Bytes{}));
                                     })
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
}

void registerGenerated() {
    struct Case {
        const char* name;
        std::function<Bytes()> make;
        bool keptButtons = false;
    };
    const Case cases[] = {
        {"doubling_arrays_27_levels",
         [] { return projectHolding([](ui::PlistWriter& w) { return doublingChain(w, 27); }); }, true},
        {"doubling_arrays_31_levels",
         [] { return projectHolding([](ui::PlistWriter& w) { return doublingChain(w, 31); }); }, true},
        {"one_number_referenced_10M_times",
         [] {
             return projectHolding([](ui::PlistWriter& w) {
                 const std::vector<Ref> items(10'000'000, w.addInteger(3));
                 return w.addArray(items);
             });
         },
         true},
        {"wide_array_of_32_levels_each_8_wide",
         [] {
             return projectHolding([](ui::PlistWriter& w) {
                 Ref next = w.addString("leaf");
                 for (int level = 0; level < 31; ++level) {
                     const std::vector<Ref> items(8, next);
                     next = w.addArray(items);
                 }
                 return next;
             });
         },
         true},
        {"text_of_10MB", [] { return longTexts(10u << 20); }},
        {"text_of_45MB", [] { return longTexts(45u << 20); }},
        {"64_pictures_sharing_one_5792px_PNG", [] { return sharedPictures(64, 5792); }},
        {"1000_pictures_sharing_one_5792px_PNG", [] { return sharedPictures(1000, 5792); }},
        {"8_distinct_5792px_pictures", [] { return distinctPictures(8, 5792); }},
    };
    for (const auto& c : cases) {
        benchmark::RegisterBenchmark((std::string("HostileFiles/generated/") + c.name).c_str(),
                                     [make = c.make, kept = c.keptButtons](benchmark::State& state) {
                                         Bytes bytes = make();
                                         if (bytes.size() > kImportLimit)
                                             state.SkipWithError("past the import limit");
                                         reportFile(state, std::move(bytes), kept);
                                     })
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
}

// The defaults and settings files of the launch, as the doubling chain.
void DefaultsAndSettingsAsDoublingArrays(benchmark::State& state) {
    ui::PlistWriter w;
    const Bytes chain = w.finish(doublingChain(w, 27));
    const std::string folder = bench::home() + "/config/wiremark";
    ui::Files::createFolders(folder);
    ui::Files::writeAtomically(folder + "/settings.plist", chain);
    ui::Files::writeAtomically(bench::home() + "/Defaults.plist", chain);
    ::setenv("XDG_CONFIG_HOME", (bench::home() + "/config").c_str(), 1);
    state.counters["file_KB"] = double(chain.size()) / 1024;
    report(state, [] {
        ui::Settings::reset();
        const bool set = ui::Settings::value("supportEmail").has_value();
        ui::UserDefaults defaults(bench::home() + "/Defaults.plist");
        return set || defaults.hasKey("themeIndexKey");
    });
}
BENCHMARK(DefaultsAndSettingsAsDoublingArrays)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

const bool registered = [] {
    registerFixtures();
    registerGenerated();
    return true;
}();

}  // namespace
