#include <benchmark/benchmark.h>

#include "platform/base/RunLoop.h"

// Scheduling and draining many deferred calls, as a burst of animations does.
static void BM_RunLoopDrain(benchmark::State& state) {
    ui::RunLoop& loop = ui::RunLoop::main();
    loop.useVirtualClock();
    int ran = 0;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) loop.performAfterDelay(0.01 * (i % 50), [&ran] { ++ran; });
        loop.runUntilIdle();
    }
    benchmark::DoNotOptimize(ran);
}
BENCHMARK(BM_RunLoopDrain)->Arg(100)->Arg(1000);
