// Creating and awaiting tasks that are already complete: the cost every
// synchronously finishing async call pays.
#include <benchmark/benchmark.h>

#include "runtime/tasks/Task.h"

namespace {

Runtime::Task<int32_t> CompletedValue(int32_t value) { co_return value; }

Runtime::Task<int64_t> AwaitCompleted(int32_t count) {
    int64_t sum = 0;
    for (int32_t i = 0; i < count; ++i) sum += co_await CompletedValue(i);
    co_return sum;
}

void BM_CreateAndAwaitCompletedTasks(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        auto task = AwaitCompleted(count);
        benchmark::DoNotOptimize(task.Result());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CreateAndAwaitCompletedTasks)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_FromResult(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        for (int32_t i = 0; i < count; ++i) {
            auto task = Runtime::FromResult(i);
            benchmark::DoNotOptimize(task.Result());
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FromResult)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
