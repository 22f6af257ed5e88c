// Creating and awaiting tasks that are already complete: the cost every
// synchronously finishing async call pays. The project's task runs beside a
// minimal eager coroutine of this file's own doing the same work (one frame,
// a value, no sharing, no threads), the floor the task is measured against.
//
// BM_TaskOverMinimal is the figure: it runs both sides in turn in one
// benchmark (the side that goes first alternates from pair to pair) and
// reports the median of the pairs' ratios (task time over floor time) with
// their range, so that a loaded machine slows both sides alike. The two
// single-sided benchmarks are there for instruction counts of one side
// (select one with --benchmark_filter).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <coroutine>
#include <exception>
#include <utility>
#include <vector>

#include "Interleaved.h"
#include "runtime/tasks/Task.h"

namespace {

// The floor: starts eagerly, keeps its value in the frame, which the handle
// destroys; awaiting a finished one never suspends.
template <class T>
class MinimalTask {
public:
    struct promise_type {
        T value{};
        std::coroutine_handle<> continuation;
        MinimalTask get_return_object() { return MinimalTask(Handle::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Final {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle handle) noexcept {
                    auto next = handle.promise().continuation;
                    return next ? next : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Final{};
        }
        void return_value(T v) { value = std::move(v); }
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    explicit MinimalTask(Handle handle) : m_handle(handle) {}
    MinimalTask(MinimalTask&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    MinimalTask(const MinimalTask&) = delete;
    MinimalTask& operator=(const MinimalTask&) = delete;
    ~MinimalTask() {
        if (m_handle) m_handle.destroy();
    }

    bool await_ready() const noexcept { return m_handle.done(); }
    void await_suspend(std::coroutine_handle<> awaiting) noexcept { m_handle.promise().continuation = awaiting; }
    T await_resume() { return std::move(m_handle.promise().value); }
    const T& Result() const { return m_handle.promise().value; }

private:
    Handle m_handle;
};

MinimalTask<int32_t> MinimalCompletedValue(int32_t value) { co_return value; }

MinimalTask<int64_t> MinimalAwaitCompleted(int32_t count) {
    int64_t sum = 0;
    for (int32_t i = 0; i < count; ++i) sum += co_await MinimalCompletedValue(i);
    co_return sum;
}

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

void BM_CreateAndAwaitCompletedMinimal(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        auto task = MinimalAwaitCompleted(count);
        benchmark::DoNotOptimize(task.Result());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CreateAndAwaitCompletedMinimal)->Arg(100000)->Unit(benchmark::kMillisecond);

// One run of a side, out of line so that neither side is folded into the timing code.
[[gnu::noinline]] int64_t RunTasks(int32_t count) { return AwaitCompleted(count).Result(); }
[[gnu::noinline]] int64_t RunMinimal(int32_t count) { return MinimalAwaitCompleted(count).Result(); }

template <class Run>
double SecondsOf(Run run, int32_t count) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(run(count));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) { return Interleaved::SpreadOf(std::move(values)).median; }

// Each iteration is one pair: both sides once, in alternating order.
void BM_TaskOverMinimal(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    // Warms both sides (the free lists, the caches) before the first pair.
    benchmark::DoNotOptimize(RunTasks(count));
    benchmark::DoNotOptimize(RunMinimal(count));
    std::vector<double> ratios, taskSeconds, minimalSeconds;
    for (auto _ : state) {
        const bool taskFirst = ratios.size() % 2 == 0;
        double task = taskFirst ? SecondsOf(RunTasks, count) : 0;
        const double minimal = SecondsOf(RunMinimal, count);
        if (!taskFirst) task = SecondsOf(RunTasks, count);
        ratios.push_back(task / minimal);
        taskSeconds.push_back(task);
        minimalSeconds.push_back(minimal);
    }
    const auto [lowest, highest] = std::minmax_element(ratios.begin(), ratios.end());
    state.counters["pairs"] = static_cast<double>(ratios.size());
    state.counters["ratio"] = Median(ratios);
    state.counters["ratio_min"] = *lowest;
    state.counters["ratio_max"] = *highest;
    state.counters["task_ns"] = Median(taskSeconds) * 1e9 / count;
    state.counters["minimal_ns"] = Median(minimalSeconds) * 1e9 / count;
}
// A fixed number of pairs, whatever the minimum time asked for.
BENCHMARK(BM_TaskOverMinimal)->Arg(100000)->Iterations(101)->Unit(benchmark::kMillisecond);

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
