// One frame of the run's HUD built from its template over a running room: "SteadyFrame" with
// nothing changing (no element moves), "ChangingFrame" with the player taking up and letting go
// of the slingshot every frame, so panels slide each frame. "changing_over_steady" times both
// side by side and gives the ratio of their frame times.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/deck/dealers/CardDealer.h"
#include "game/deck/tests/FakeRun.h"
#include "game/level/LevelDefinitions.h"
#include "game/level/Slingshot.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "game/run/RunInfo.h"
#include "game/screens/UICoreRunScreens.h"
#include "game/screens/hud/HUDController.h"
#include "game/tests/FakeRoom.h"
#include "ui/core/UICoordinator.h"

namespace {

using namespace Brask::Tezra;

class BenchRoom final : public Run::Testing::FakeRoom {
public:
    Run::Slingshot* slingshot = nullptr;
    Run::RoomState RoomState() const override { return Run::RoomState::Running; }
    Run::Slingshot* Slingshot() const override { return slingshot; }
};

class BenchRun final : public Run::Testing::FakeRun {
public:
    Run::IRoom* room = nullptr;
    Run::IRoom* CurrentRoom() const override { return room; }
};

// The services the HUD reads, a run in its first room, and the HUD with its first frames done.
struct Hud {
    Hud() {
        // Every component the HUD's template names, as the client registers them.
        Bootstrap::RegisterSceneComponents();
        ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        ::ServiceLocator<Run::RunInfo>::SetService(runInfo);
        run.Info->LevelDefinition = std::make_shared<Level::LevelDefinition>();
        dealer.Initialize({}, {}, 7, &run);
        run.Dealer = &dealer;
        run.room = &room;
        runInfo->SetCurrentRun(&run);
        room.slingshot = Engine::GameObject::Create("Slingshot")->AddComponent<Run::Slingshot>();
        hud = screens.CreateHud();
        bus->Send(GameStates::RunSetupCompleteEventArgs{});
        for (int i = 0; i < 60; ++i) loop.Step(0.02);
    }
    ~Hud() {
        if (hud) {
            hud->TearDown();
            Engine::Object::DestroyImmediate(hud->HudObject());
        }
        ::ServiceLocator<Run::RunInfo>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
    }
    void SteadyFrame() { loop.Step(0.02); }
    void ChangingFrame() {
        room.slingshot->IsActivated = !room.slingshot->IsActivated;
        loop.Step(0.02);
    }

    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<Run::RunInfo> runInfo = std::make_shared<Run::RunInfo>(bus);
    BenchRoom room;
    BenchRun run;
    Cardgame::ShuffleCardDealer dealer{bus.get(), [] { return Runtime::OrderedDictionary<std::string, int32_t>{}; }};
    Run::UICoreRunScreens screens;
    std::shared_ptr<Run::IRunHud> hud;
};

void SteadyFrame(benchmark::State& state) {
    Hud hud;
    for (auto _ : state) hud.SteadyFrame();
}
BENCHMARK(SteadyFrame);

void ChangingFrame(benchmark::State& state) {
    Hud hud;
    for (auto _ : state) hud.ChangingFrame();
}
BENCHMARK(ChangingFrame);

void ChangingOverSteady(benchmark::State& state) {
    constexpr int kFrames = 2000;
    std::chrono::steady_clock::duration steady{};
    std::chrono::steady_clock::duration changing{};
    for (auto _ : state) {
        {
            Hud hud;
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kFrames; ++i) hud.SteadyFrame();
            steady += std::chrono::steady_clock::now() - start;
        }
        {
            Hud hud;
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kFrames; ++i) hud.ChangingFrame();
            changing += std::chrono::steady_clock::now() - start;
        }
    }
    state.counters["changing_over_steady"] =
        steady.count() > 0 ? static_cast<double>(changing.count()) / static_cast<double>(steady.count()) : 0.0;
}
BENCHMARK(ChangingOverSteady)->Iterations(3);

}  // namespace
