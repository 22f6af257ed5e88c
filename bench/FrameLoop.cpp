// The fixed cost of the lifecycle passes and of ending a loop:
// - one frame of the engine loop over N components that do nothing;
// - the raw loop of the same passes: the same calls (Update, then LateUpdate)
//   on the same components, over a plain pointer snapshot;
// - tearing down a loop with 10,000 and 100,000 root objects.
// The two figures are printed by benchmarks that run both of their sides in
// turn, pair after pair (the side that goes first alternates), and report the
// median and the range of the pairs' ratios, so that a loaded machine moves
// both sides together:
// - BM_FrameAgainstRawLoop/N: `ratio` is the frame's time over the raw loop's
//   (`frame_ns` and `raw_ns` are each side's median per component);
// - BM_TeardownOf100kAgainst10kRoots: `ratio` is the teardown of 100,000 roots
//   over that of 10,000 (10 when teardown grows linearly).
// The single-side benchmarks stay for instruction counts of one side.
// `allocations` is the number of allocations a frame makes (counted by this
// program's operator new): a frame of idle components should make none.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "Interleaved.h"
#include "engine/EngineLoop.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

// Outside the anonymous namespace and not inlined, so the raw loop makes
// real calls through the vtable as the engine does, instead of the compiler
// proving the type and dropping the calls.
namespace FrameLoopBench {

class Idle : public Engine::Behaviour {
public:
    [[gnu::noinline]] void Update() override;
    [[gnu::noinline]] void LateUpdate() override;
};

void Idle::Update() {}
void Idle::LateUpdate() {}

// Counted while `countAllocations` is set.
std::atomic<bool> countAllocations{false};
std::atomic<int64_t> allocations{0};

}  // namespace FrameLoopBench

// Out of line, so the compiler sees no malloc paired with a delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (FrameLoopBench::countAllocations.load(std::memory_order_relaxed))
        FrameLoopBench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size != 0 ? size : 1)) return memory;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

using FrameLoopBench::Idle;

constexpr double kFrameSeconds = 1.0 / 60.0;
// Pairs of the interleaved benchmarks.
constexpr int kPairs = 9;

std::vector<Idle*> AddIdleObjects(int64_t count) {
    std::vector<Idle*> components;
    components.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) components.push_back(Engine::GameObject::Create("idle")->AddComponent<Idle>());
    return components;
}

template <class Work>
double SecondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The median and the range of `values`, as the counters `<prefix>`, `<prefix>_min`, `<prefix>_max`.
void ReportSpread(benchmark::State& state, const std::string& prefix, std::vector<double> values) {
    if (values.empty()) return;
    const Interleaved::Spread spread = Interleaved::SpreadOf(std::move(values));
    state.counters[prefix] = spread.median;
    state.counters[prefix + "_min"] = spread.low;
    state.counters[prefix + "_max"] = spread.high;
}

// The teardowns run first: the heap they start from is then not shaped by
// the frame benchmarks' arrays (the allocator's thresholds follow what was
// freed before).
// The teardown of one loop holding `roots` root objects (built and stepped
// once before timing), in seconds.
double TeardownSeconds(int64_t roots) {
    auto loop = std::make_unique<Engine::EngineLoop>();
    for (int64_t i = 0; i < roots; ++i) Engine::GameObject::Create("root");
    loop->Step(kFrameSeconds);
    return SecondsOf([&] { loop.reset(); });
}

void BM_TeardownOfRoots(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto loop = std::make_unique<Engine::EngineLoop>();
        for (int64_t i = 0; i < state.range(0); ++i) Engine::GameObject::Create("root");
        loop->Step(kFrameSeconds);
        state.ResumeTiming();
        loop.reset();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TeardownOfRoots)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A pair: ten teardowns of 10,000 roots (their mean is the small side) and
// one of 100,000, so both sides free the same number of roots.
void BM_TeardownOf100kAgainst10kRoots(benchmark::State& state) {
    constexpr int kSmallLoops = 10;
    auto small = [] {
        double seconds = 0.0;
        for (int i = 0; i < kSmallLoops; ++i) seconds += TeardownSeconds(10'000);
        return seconds / kSmallLoops;
    };
    small();  // warm
    std::vector<double> ratios;
    std::vector<double> smallMs;
    std::vector<double> largeMs;
    for (auto _ : state) {
        for (int pair = 0; pair < kPairs; ++pair) {
            double smallSeconds = 0.0;
            double largeSeconds = 0.0;
            if (pair % 2 == 0) {
                smallSeconds = small();
                largeSeconds = TeardownSeconds(100'000);
            } else {
                largeSeconds = TeardownSeconds(100'000);
                smallSeconds = small();
            }
            ratios.push_back(largeSeconds / smallSeconds);
            smallMs.push_back(smallSeconds * 1e3);
            largeMs.push_back(largeSeconds * 1e3);
        }
    }
    ReportSpread(state, "ratio", ratios);
    ReportSpread(state, "ms_10k", smallMs);
    ReportSpread(state, "ms_100k", largeMs);
}
BENCHMARK(BM_TeardownOf100kAgainst10kRoots)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EngineFrame(benchmark::State& state) {
    Engine::EngineLoop loop;
    AddIdleObjects(state.range(0));
    loop.Step(kFrameSeconds);  // every Start runs before timing
    for (auto _ : state) loop.Step(kFrameSeconds);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Out of line, so an instruction count can single out one frame of it. The
// compiler would otherwise guess the one overrider it sees, compare the
// vtable slot with it and skip the empty call, which the engine cannot.
#if defined(__GNUC__) && !defined(__clang__)
#define TEZRA_BENCH_NO_GUESSED_CALLS [[gnu::optimize("no-devirtualize-speculatively")]]
#else
#define TEZRA_BENCH_NO_GUESSED_CALLS
#endif
TEZRA_BENCH_NO_GUESSED_CALLS [[gnu::noinline]] void RawFrame(const std::vector<Idle*>& components) {
    for (Idle* component : components) component->Update();
    for (Idle* component : components) component->LateUpdate();
}

void BM_RawLoopOfTheSamePasses(benchmark::State& state) {
    Engine::EngineLoop loop;
    std::vector<Idle*> components = AddIdleObjects(state.range(0));
    loop.Step(kFrameSeconds);
    for (auto _ : state) {
        RawFrame(components);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RawLoopOfTheSamePasses)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Both sides over the same components of one loop; each side of a pair makes
// about two million calls.
void BM_FrameAgainstRawLoop(benchmark::State& state) {
    const int64_t count = state.range(0);
    Engine::EngineLoop loop;
    const std::vector<Idle*> components = AddIdleObjects(count);
    const int64_t frames = std::max<int64_t>(1, 1'000'000 / count);
    auto engineFrames = [&] {
        for (int64_t i = 0; i < frames; ++i) loop.Step(kFrameSeconds);
    };
    auto rawFrames = [&] {
        for (int64_t i = 0; i < frames; ++i) {
            RawFrame(components);
            benchmark::ClobberMemory();
        }
    };
    engineFrames();  // every Start runs, and both sides are warm, before timing
    rawFrames();
    std::vector<double> ratios;
    std::vector<double> frameNs;
    std::vector<double> rawNs;
    for (auto _ : state) {
        for (int pair = 0; pair < kPairs; ++pair) {
            double frame = 0.0;
            double raw = 0.0;
            if (pair % 2 == 0) {
                frame = SecondsOf(engineFrames);
                raw = SecondsOf(rawFrames);
            } else {
                raw = SecondsOf(rawFrames);
                frame = SecondsOf(engineFrames);
            }
            const double calls = static_cast<double>(frames * count);
            ratios.push_back(frame / raw);
            frameNs.push_back(frame * 1e9 / calls);
            rawNs.push_back(raw * 1e9 / calls);
        }
    }
    FrameLoopBench::allocations = 0;
    FrameLoopBench::countAllocations = true;
    engineFrames();
    FrameLoopBench::countAllocations = false;
    ReportSpread(state, "ratio", ratios);
    ReportSpread(state, "frame_ns", frameNs);
    ReportSpread(state, "raw_ns", rawNs);
    state.counters["allocations"] =
        static_cast<double>(FrameLoopBench::allocations.load()) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameAgainstRawLoop)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
