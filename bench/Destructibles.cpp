// One frame of the destructibles' collective updater: a loop whose only frame work is the updater
// over 100 and over 400 resting destructibles (bodies out of the simulation, so the physics step
// is empty). "ns_per_destructible" is the frame time over the population; "frame_400_over_100"
// times both populations side by side and gives the ratio of their frame times (the slice of a
// quarter of the population makes it about 4).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "engine/EngineLoop.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/run/Destructible.h"

namespace {

using Brask::Tezra::Run::Destructible;

// The destructibles of a room, and the loop that runs their updater.
struct Room {
    explicit Room(int64_t count) {
        for (int64_t i = 0; i < count; ++i) {
            Engine::GameObject* object = Engine::GameObject::Create("Block");
            object->SetActive(false);
            object->Transform()->SetPosition({static_cast<float>(i) * 2.0f, 0.0f, 0.0f});
            auto* body = object->AddComponent<Engine::Rigidbody2D>();
            body->SetSimulated(false);
            body->SetVelocity({0.5f, 0.0f});
            object->AddComponent<Engine::BoxCollider2D>();
            object->AddComponent<Destructible>()->m_maxHealth = 10.0f;
            object->SetActive(true);
        }
        loop.Step(0.02);
    }
    void Frame() { loop.Step(0.02); }

    Engine::EngineLoop loop;
};

void UpdaterFrame(benchmark::State& state) {
    const int64_t count = state.range(0);
    Room room(count);
    for (auto _ : state) room.Frame();
    state.counters["ns_per_destructible"] = benchmark::Counter(
        static_cast<double>(state.iterations() * count), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(UpdaterFrame)->Arg(100)->Arg(400);

std::chrono::steady_clock::duration TimeFrames(int64_t count, int frames) {
    Room room(count);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) room.Frame();
    return std::chrono::steady_clock::now() - start;
}

void FrameOf400Over100(benchmark::State& state) {
    constexpr int kFrames = 400;
    std::chrono::steady_clock::duration small{};
    std::chrono::steady_clock::duration large{};
    for (auto _ : state) {
        small += TimeFrames(100, kFrames);
        large += TimeFrames(400, kFrames);
    }
    state.counters["frame_400_over_100"] =
        small.count() > 0 ? static_cast<double>(large.count()) / static_cast<double>(small.count()) : 0.0;
}
BENCHMARK(FrameOf400Over100)->Iterations(5);

}  // namespace
