#pragma once
// Projects that look like the ones people make: every element class, varied texts, colours,
// sizes and places, a group in every ten, and pictures on some pages. Built once per shape and
// kept for the run; the same seed gives the same project on every machine.

#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "model/Project.h"

namespace bench {

// A private app home for the run.
const std::string& home();

// pages x elements, thumbnails rendered; the same object on every call for one shape.
wm::ProjectPtr realisticProject(int pages, int elementsPerPage);

// Runs subject and reference in turn each iteration and reports the median of each ("ms",
// "reference_ms") and subject / reference ("ratio"): both measured on the same machine at the
// same moment, so the ratio holds however busy the machine is.
template <typename Subject, typename Reference>
void compare(benchmark::State& state, Subject&& subject, Reference&& reference) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> subjectTimes, referenceTimes;
    for (auto _ : state) {
        const auto start = Clock::now();
        subject();
        const auto middle = Clock::now();
        reference();
        const auto end = Clock::now();
        subjectTimes.push_back(std::chrono::duration<double>(middle - start).count());
        referenceTimes.push_back(std::chrono::duration<double>(end - middle).count());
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
