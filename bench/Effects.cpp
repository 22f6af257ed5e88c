// Visual effects: one trajectory update of 20 dots x 7 simulated steps whose collision casts run
// against a room of 200 box colliders (the prediction is a straight scripted path, so the casts
// and the dot placement are what is timed), and one late phase of the effect spawner spawning 100
// requests from its pool (queueing the requests and freeing the instances are not timed).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/EngineLoop.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/effects/VisualEffects.h"
#include "game/level/ShootablePrediction.h"
#include "game/orchestration/effects/VisualEffectSpawner.h"
#include "game/orchestration/trajectory/TrajectoryLine.h"

namespace {

using namespace Brask::Tezra::Run;

class ArcPrediction final : public IShootablePrediction {
public:
    void Simulate(Engine::Rigidbody2D*, Engine::Vector2 start, Engine::Vector3, int32_t frames, int32_t,
                  const FrameCallback& onFrame) override {
        Engine::Vector2 previous = start;
        for (int32_t i = 0; i < frames; ++i) {
            const float t = static_cast<float>(i) * 0.02f;
            const Engine::Vector2 position{start.x + 20.0f * t, start.y + 15.0f * t - 4.9f * t * t};
            onFrame(i, position, previous, {20.0f, 15.0f - 9.8f * t});
            previous = position;
        }
    }
    Engine::Vector2 StepAimBody(const TrajectoryPoint& point, float seconds) override {
        return {point.Position.x + point.Velocity.x * seconds, point.Position.y + point.Velocity.y * seconds};
    }
    void CollectLevelObjects() override {}
};

void BM_TrajectoryUpdatePoints(benchmark::State& state) {
    Engine::EngineLoop loop;
    SetShootablePredictionFactory([] { return std::make_unique<ArcPrediction>(); });
    for (int32_t i = 0; i < 200; ++i) {
        Engine::GameObject* block = Engine::GameObject::Create("Block");
        // Below the path: the casts test every block without stopping early.
        block->Transform()->SetPosition({static_cast<float>(i % 20) * 2.0f, -20.0f - static_cast<float>(i / 20), 0.0f});
        block->AddComponent<Engine::BoxCollider2D>()->SetSize({1.0f, 1.0f});
    }
    Engine::GameObject* dot = Engine::GameObject::Create("Dot");
    dot->SetActive(false);
    Engine::GameObject* object = Engine::GameObject::Create("Marker");
    object->SetActive(false);
    auto* marker = object->AddComponent<TrajectoryMarker>();
    marker->m_dotTemplate = dot;
    marker->m_numDots = 20;
    marker->m_simulationTimeStepMultiplier = 7;
    object->SetActive(true);
    Engine::GameObject* bird = Engine::GameObject::Create("Bird");
    auto* body = bird->AddComponent<Engine::Rigidbody2D>();
    bird->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.5f);
    loop.Step(0.02);
    for (auto _ : state) {
        marker->UpdatePoints(body, {0.0f, 0.0f}, {20.0f, 15.0f, 0.0f});
        benchmark::DoNotOptimize(marker->PointLevelCollisionIndex());
    }
    SetShootablePredictionFactory({});
}
BENCHMARK(BM_TrajectoryUpdatePoints)->Unit(benchmark::kMicrosecond);

void BM_SpawnerLatePhaseOf100PooledRequests(benchmark::State& state) {
    Engine::EngineLoop loop;
    auto* spawner = Engine::GameObject::Create("Spawner")->AddComponent<VisualEffectSpawner>();
    auto package = std::make_shared<VisualEffectPackage>();
    for (int32_t i = 0; i < 20; ++i) {
        Engine::GameObject* effect = Engine::GameObject::Create("Effect" + std::to_string(i));
        effect->SetActive(false);
        package->m_effects.emplace_back(effect->AddComponent<VisualEffect>());
    }
    spawner->m_explosionPackage = package;  // 20 templates x 5 pooled instances
    spawner->PrepareEffects();
    for (auto _ : state) {
        state.PauseTiming();
        for (int32_t i = 0; i < 5; ++i) spawner->SpawnEffectPackage(package, {}, Engine::Quaternion::Identity());
        state.ResumeTiming();
        // The step's update pass first returns the last step's copies (they have no particles) to
        // the pool, then its late phase spawns the new requests.
        loop.Step(0.02);
    }
}
BENCHMARK(BM_SpawnerLatePhaseOf100PooledRequests)->Unit(benchmark::kMicrosecond);

}  // namespace
