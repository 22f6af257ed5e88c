// One frame of the engine loop with 50 running tweens: value tweens of the
// tweening library, and position tweeners of the widget toolkit.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kTweens = 50;
constexpr double kFrame = 1.0 / 60.0;

void BM_FrameWith50ValueTweens(benchmark::State& state) {
    Engine::EngineLoop loop;
    std::vector<float> values(kTweens, 0.0f);
    for (float& value : values) {
        // Long enough never to end while timed.
        Engine::Tweening::Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0e9f);
    }
    loop.Step(kFrame);
    for (auto _ : state) loop.Step(kFrame);
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_FrameWith50ValueTweens)->Unit(benchmark::kMicrosecond);

void BM_FrameWith50PositionTweeners(benchmark::State& state) {
    Engine::EngineLoop loop;
    for (int i = 0; i < kTweens; ++i) {
        auto* tween = Engine::PositionTween::Begin(Engine::GameObject::Create("mover"), 1.0f, Engine::Vector3(1, 2, 3));
        tween->SetStyle(Engine::TweenStyle::PingPong);
    }
    loop.Step(kFrame);
    for (auto _ : state) loop.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_FrameWith50PositionTweeners)->Unit(benchmark::kMicrosecond);

}  // namespace
