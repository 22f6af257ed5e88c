// Tutorial plans:
// - loading a plan of 1,000 actions (waits, logs, context copies, positions, invokes of literal
//   values) from its text;
// - one frame of an empty engine loop, and the same frame with the automation service advancing a
//   running plan (a wait in progress), side by side: their ratio is the plan's share of a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/EngineLoop.h"
#include "shell/tutorials/AutomationAction.h"
#include "shell/tutorials/AutomationPlan.h"
#include "shell/tutorials/AutomationService.h"

namespace {

namespace StartScreen = Brask::Tezra::StartScreen;

constexpr double kFrameSeconds = 1.0 / 60.0;

std::string PlanOf(int count) {
    const char* kinds[] = {
        R"({"Type": "Wait", "Time": 0.5})",
        R"({"Type": "Log", "Message": "step"})",
        R"({"Type": "SetContextValue", "PropertyName": "a", "PropertyValue": "b"})",
        R"({"Type": "SetLocalPosition", "GameObject": "o", "LocalPosition": {"x": 1, "y": 2, "z": 3}})",
        R"({"Type": "Invoke", "Condition": "go", "bird": "Red", "count": 3})",
    };
    std::string text = R"({"Actions": [)";
    for (int i = 0; i < count; ++i) {
        if (i) text += ", ";
        text += kinds[i % 5];
    }
    return text + "]}";
}

void BM_LoadPlan(benchmark::State& state) {
    StartScreen::AutomationAction::Init();
    const std::string text = PlanOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto plan = StartScreen::AutomationPlan::Load(text);
        benchmark::DoNotOptimize(plan);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadPlan)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    Engine::EngineLoop loop;
    loop.Step(kFrameSeconds);
    for (auto _ : state) loop.Step(kFrameSeconds);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kNanosecond);

void BM_FrameWithRunningPlan(benchmark::State& state) {
    StartScreen::AutomationAction::Init();
    Engine::EngineLoop loop;
    StartScreen::AutomationService service;
    service.Execute(StartScreen::AutomationPlan::Load(R"({"Actions": [{"Type": "Wait", "Time": 1e30}]})"));
    loop.Step(kFrameSeconds);
    for (auto _ : state) {
        loop.Step(kFrameSeconds);
        service.Update(static_cast<float>(kFrameSeconds));
    }
    if (!service.CurrentContext()) state.SkipWithError("the plan ended");
    service.CleanupActions();
}
BENCHMARK(BM_FrameWithRunningPlan)->Unit(benchmark::kNanosecond);

}  // namespace
