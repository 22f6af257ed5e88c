// The fixed cost of the lifecycle passes and of ending a loop, side by side
// in one run:
// - one frame of the engine loop over 10,000 components that do nothing;
// - the raw loop of the same passes: the same calls (Update, then LateUpdate)
//   on the same components, over a plain pointer snapshot;
// - tearing down a loop with 10,000 and 100,000 root objects (the ratio of the
//   two shows whether teardown grows linearly).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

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

}  // namespace FrameLoopBench

namespace {

using FrameLoopBench::Idle;

constexpr double kFrameSeconds = 1.0 / 60.0;

std::vector<Idle*> AddIdleObjects(int64_t count) {
    std::vector<Idle*> components;
    components.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) components.push_back(Engine::GameObject::Create("idle")->AddComponent<Idle>());
    return components;
}

void BM_EngineFrame(benchmark::State& state) {
    Engine::EngineLoop loop;
    AddIdleObjects(state.range(0));
    loop.Step(kFrameSeconds);  // every Start runs before timing
    for (auto _ : state) loop.Step(kFrameSeconds);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_RawLoopOfTheSamePasses)->Arg(10000)->Unit(benchmark::kMicrosecond);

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

}  // namespace
