// One physics step of a room with 200 dynamic bodies, with and without its force zones: two wind
// tunnels, a vortex and water, the water holding 50 of the bodies. "step_with_zones_over_without"
// times the same number of frames of both worlds side by side and gives the ratio of their times;
// "ZoneStep" and "PlainStep" give each frame's time alone. Both worlds have the event bus; the zones
// hear their room's fundamentals loaded, so the vortex pulls towards its own centre and sends its
// audio event for each body it pulls, as in a room.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/objects/hazards/Vortex.h"
#include "game/objects/hazards/Water.h"
#include "game/objects/hazards/WindTunnel.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/events/GameEvents.h"

namespace {

namespace Run = Brask::Tezra::Run;
namespace GameStates = Brask::Tezra::GameStates;

constexpr int32_t kColumns = 20;
constexpr int32_t kRows = 10;
constexpr float kSpacing = 3.0f;

Engine::GameObject* Trigger(const char* name, Engine::Vector3 at, Engine::Vector2 size) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->SetActive(false);
    object->Transform()->SetPosition(at);
    auto* box = object->AddComponent<Engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return object;
}

// 200 bodies on a 20 x 10 grid (x 0..57, y 0..27); the zones, when asked for, cover parts of it.
struct World {
    explicit World(bool zones) {
        ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
        Engine::Physics2D::SetGravity({0.0f, 0.0f});
        for (int32_t row = 0; row < kRows; ++row) {
            for (int32_t column = 0; column < kColumns; ++column) {
                Engine::GameObject* object = Engine::GameObject::Create("Body");
                object->Transform()->SetPosition(
                    {static_cast<float>(column) * kSpacing, static_cast<float>(row) * kSpacing, 0.0f});
                auto* body = object->AddComponent<Engine::Rigidbody2D>();
                body->SetDrag(2.0f);
                body->SetSleepingAllowed(false);
                object->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.5f);
            }
        }
        if (zones) {
            for (float x : {6.0f, 42.0f}) {
                Engine::GameObject* object = Trigger("WindTunnel", {x, 4.5f, 0.0f}, {9.0f, 9.0f});
                auto* tunnel = object->AddComponent<Run::WindTunnel>();
                tunnel->m_isConeShaped = true;
                tunnel->m_powerCurve = Engine::AnimationCurve::Linear(0.0f, 2.0f, 1.0f, 0.5f);
                object->SetActive(true);
            }
            Engine::GameObject* vortex = Engine::GameObject::Create("Vortex");
            vortex->SetActive(false);
            vortex->Transform()->SetPosition({28.5f, 21.0f, 0.0f});
            auto* circle = vortex->AddComponent<Engine::CircleCollider2D>();
            circle->SetRadius(6.0f);
            circle->SetIsTrigger(true);
            vortex->AddComponent<Run::Vortex>();
            vortex->SetActive(true);
            // Ten columns of the top five rows: 50 bodies.
            Engine::GameObject* water = Trigger("Water", {13.5f, 18.0f, 0.0f}, {30.0f, 15.0f});
            water->AddComponent<Run::Water>()->m_woodDragIncrease = 1.0f;
            water->SetActive(true);
            bus->Send(
                GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomFundamentalsLoaded, nullptr, nullptr));
        }
        loop.Step(0.02);
    }
    ~World() { ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr); }
    void Frame() { loop.Step(0.02); }

    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    Engine::EngineLoop loop;
};

void ZoneStep(benchmark::State& state) {
    World world(true);
    for (auto _ : state) world.Frame();
}
BENCHMARK(ZoneStep);

void PlainStep(benchmark::State& state) {
    World world(false);
    for (auto _ : state) world.Frame();
}
BENCHMARK(PlainStep);

std::chrono::steady_clock::duration TimeFrames(bool zones, int frames) {
    World world(zones);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) world.Frame();
    return std::chrono::steady_clock::now() - start;
}

void StepWithZonesOverWithout(benchmark::State& state) {
    constexpr int kFrames = 200;
    std::chrono::steady_clock::duration plain{};
    std::chrono::steady_clock::duration zoned{};
    for (auto _ : state) {
        plain += TimeFrames(false, kFrames);
        zoned += TimeFrames(true, kFrames);
    }
    state.counters["step_with_zones_over_without"] =
        plain.count() > 0 ? static_cast<double>(zoned.count()) / static_cast<double>(plain.count()) : 0.0;
}
BENCHMARK(StepWithZonesOverWithout)->Iterations(5);

}  // namespace
