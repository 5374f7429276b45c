#pragma once
// Projects that look like the ones people make: every element class, varied texts, colours,
// sizes and places, a group in every ten, and pictures on some pages. Built once per shape and
// kept for the run; the same seed gives the same project on every machine.

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "model/Project.h"

namespace bench {

// A private app home for the run.
const std::string& home();

// pages x elements, thumbnails rendered; the same object on every call for one shape.
wm::ProjectPtr realisticProject(int pages, int elementsPerPage);

// Nothing between the two sides of a comparison.
struct NoPause {
    void operator()() const {}
};

// Between the sides of a comparison, untimed: glibc keeps the small blocks a side frees aside
// and merges them only when a large block is next asked for, so the side that runs next would
// pay for what the other freed (the 20-page load paid some 12 ms for the merge of libplist's
// freed tree). Asking for a large block here has that merge done between the two.
inline void settleFreedMemory() {
    void* volatile block = std::malloc(64 * 1024);
    std::free(block);
}

// Runs subject and reference in turn each iteration and reports the median of each ("ms",
// "reference_ms") and subject / reference ("ratio"): both measured on the same machine at the
// same moment, so the ratio holds however busy the machine is. between runs after each side,
// untimed.
template <typename Subject, typename Reference, typename Between = NoPause>
void compare(benchmark::State& state, Subject&& subject, Reference&& reference, Between&& between = {}) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> subjectTimes, referenceTimes;
    for (auto _ : state) {
        const auto start = Clock::now();
        subject();
        const auto middle = Clock::now();
        between();
        const auto resumed = Clock::now();
        reference();
        const auto end = Clock::now();
        between();
        subjectTimes.push_back(std::chrono::duration<double>(middle - start).count());
        referenceTimes.push_back(std::chrono::duration<double>(end - resumed).count());
        state.SetIterationTime(subjectTimes.back());
    }
    auto median = [](std::vector<double> times) {
        if (times.empty()) return 0.0;
        std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
        return times[times.size() / 2];
    };
    const double s = median(subjectTimes), r = median(referenceTimes);
    state.counters["ms"] = s * 1000;
    state.counters["reference_ms"] = r * 1000;
    state.counters["ratio"] = r > 0 ? s / r : 0;
}

}  // namespace bench
