// One frame of the engine loop over many components that do nothing: the
// fixed cost of the lifecycle passes.
#include <benchmark/benchmark.h>

#include "engine/EngineLoop.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace {

class Idle : public Engine::Behaviour {
protected:
    void Update() override {}
    void LateUpdate() override {}
};

void BM_FrameWithIdleComponents(benchmark::State& state) {
    Engine::EngineLoop loop;
    const auto count = state.range(0);
    for (int64_t i = 0; i < count; ++i) Engine::GameObject::Create("idle")->AddComponent<Idle>();
    loop.Step(1.0 / 60.0);  // every Start runs before timing
    for (auto _ : state) loop.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
