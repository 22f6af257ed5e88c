// The jetpack run's course: one frame of a course scrolling at 100 units/s with a full screen of
// obstacles and apples (generated, spawned from their pools, moved, despawned and recycled), against
// the same frame of a course that makes no items (the level ends at once, so slots advance but
// nothing is spawned). "frame_full_over_empty" times the same number of frames of both side by side
// and gives the ratio of their times; "FullFrame" and "EmptyFrame" give each frame alone.
// "ResetAndRebuild2000" is a respawn's reset of the generator followed by generating the 2000
// units of course that lie behind the bird.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "pet/jetpack/JetpackRunInput.h"
#include "pet/jetpack/JetpackRunLevelGenerator.h"
#include "pet/jetpack/JetpackRunLevelItemSpawner.h"
#include "pet/jetpack/JetpackRunPlayerState.h"
#include "pet/jetpack/JetpackRunTheme.h"

namespace {

namespace Jetpack = Brask::Tezra::Pet::Jetpack;

// At 100 units/s a frame moves the course 100 / 60, about 1.67 units. The spawner at 150 and the
// despawner at -150 are 300 units apart, so an item takes about 180 frames to cross.
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr float kSpeed = 100.0f;
constexpr float kSpawnerX = 150.0f;
// The x position -80 measured from the spawner: -80 - 150 = -230. Moving the spawner through
// kSpawnerX keeps the two in step.
constexpr float kPlayerOffset = -80.0f - kSpawnerX;

// Settings shared by the full and the empty course. They differ in LevelLength alone, so a
// difference in frame time comes from the items and not from other tuning.
std::shared_ptr<Jetpack::JetpackRunConfiguration> Course(bool items) {
    auto c = std::make_shared<Jetpack::JetpackRunConfiguration>();
    // A fixed seed, so each fresh world starts from the same input and repeated runs can be
    // compared.
    c->RandomSeed = 77;
    c->LevelLength = items ? 0.0f : 1.0f;
    c->DifficulityRampUpDistance = 3000.0f;
    // A straight line from (0, 0) to (1, 1) gives back its input, 0.5 for 0.5, so this curve adds
    // no shaping of its own. The loop curve below swings from -0.2 to 0.2 instead.
    c->DifficulityRampUpCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    c->DifficulityLoopDistance = 500.0f;
    c->DifficulityLoopCurve = Engine::AnimationCurve::EaseInOut(0.0f, -0.2f, 1.0f, 0.2f);
    c->AccelerationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    c->GapVarianceDistributionCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    c->EasySlotWidth = 30.0f;
    c->EasyPositiveSlotWidthVariance = 10.0f;
    c->DifficultSlotWidth = 20.0f;
    c->DifficultPositiveSlotWidthVariance = 5.0f;
    c->EasyGapSize = 80.0f;
    c->DifficultGapSize = 50.0f;
    c->EasyPathFluctuationDistance = 20.0f;
    c->DifficultPathFluctuationDistance = 60.0f;
    c->Path1FluctuationRate = 30.0f;
    c->Path2FluctuationRate = 90.0f;
    c->PickupFrequency = 40;
    c->PickupCount = 100000;
    return c;
}

// A course as the run drives it: each frame the generator's new items are spawned, every item
// scrolls, and those past the despawner go back to their pools.
class CourseWorld {
public:
    // Builds the scene, then runs 240 frames, which is 400 units and more than the 300 between
    // spawner and despawner. On the full course the first items have by then gone back to their
    // pools, so callers measure a steady state and not the filling of the screen.
    explicit CourseWorld(bool items)
        : m_generator(Course(items), std::make_shared<Jetpack::JetpackRunPlayerState>(), kPlayerOffset, 1) {
        // The templates hang under an inactive object, so they are inactive in the scene
        // themselves and only the copies made from them take part in a frame.
        Engine::GameObject* templates = Engine::GameObject::Create("Templates");
        templates->SetActive(false);
        m_theme = Engine::GameObject::Create("Theme")->AddComponent<Jetpack::JetpackRunTheme>();
        Engine::GameObject* obstacle = Engine::GameObject::Create("Obstacle");
        obstacle->Transform()->SetParent(templates->Transform(), false);
        obstacle->AddComponent<Engine::BoxCollider2D>();
        m_theme->m_obstaclePrefabs.emplace_back(obstacle->AddComponent<Jetpack::JetpackRunObstacle>());
        Engine::GameObject* pickup = Engine::GameObject::Create("Pickup");
        pickup->Transform()->SetParent(templates->Transform(), false);
        pickup->AddComponent<Engine::CircleCollider2D>()->SetIsTrigger(true);
        m_theme->m_pickupPrefab = pickup->AddComponent<Jetpack::JetpackRunPickup>();

        Engine::GameObject* spawner = Engine::GameObject::Create("Spawner");
        spawner->Transform()->SetPosition({kSpawnerX, 0.0f, 0.0f});
        m_spawner = spawner->AddComponent<Jetpack::JetpackRunLevelItemSpawner>();
        m_spawner->m_levelItemRoot = Engine::GameObject::Create("Items")->Transform();
        m_spawner->m_obstacleVariationRoot = Engine::GameObject::Create("Variations")->Transform();
        Engine::GameObject* despawner = Engine::GameObject::Create("Despawner");
        despawner->Transform()->SetPosition({-kSpawnerX, 0.0f, 0.0f});
        m_despawner = despawner->AddComponent<Jetpack::JetpackRunLevelItemDespawner>();
        m_spawner->m_levelItemDespawner = m_despawner;
        // Subscribed before the first Frame, so no spawned item is missed in m_active. The
        // callback holds this, so a world must stay where it was built.
        m_spawned = m_spawner->LevelItemSpawned().Subscribe(
            [this](Jetpack::JetpackRunLevelItem* item) { m_active.push_back(item); });
        m_spawner->Initialize(m_run, *m_theme, nullptr);
        // Starts at the generator's own start offset, so the first Frame asks for the course from
        // its beginning.
        m_state = Jetpack::RunState::Reset(m_generator.StartOffset());
        // Until the screen from the spawner to the despawner is full.
        for (int i = 0; i < 240; ++i) Frame();
    }

    // Advances the state once and uses that one state for generating, spawning and moving, so new
    // items are placed and updated in the same frame as the old ones. The engine steps last, after
    // all items have moved.
    void Frame() {
        m_state = m_state.Offset(kSpeed * static_cast<float>(kFrameSeconds));
        // The result is empty when no new items are due, and the spawner is then not called.
        if (auto items = m_generator.GetLevelItems(m_state)) m_spawner->SpawnLevelItems(*items, m_state);
        std::vector<Jetpack::JetpackRunLevelItem*> past;
        std::vector<Jetpack::JetpackRunLevelItem*> kept;
        for (Jetpack::JetpackRunLevelItem* item : m_active) {
            // The item is updated first, so the despawn test sees this frame's position. Both
            // branches name vectors of the same type, so the conditional yields the vector itself
            // and not a copy.
            item->UpdateItem(m_state);
            (m_despawner->ShouldDespawnLevelItem(*item) ? past : kept).push_back(item);
        }
        // m_active drops the past items before they return to their pools. An item left in it
        // would be listed twice, and moved twice a frame, once the pool handed it out again.
        m_active.swap(kept);
        m_despawner->DespawnLevelItems(past);
        m_loop.Step(kFrameSeconds);
    }

    size_t ActiveItems() const { return m_active.size(); }

private:
    // The spawner only keeps the run.
    class Run final : public Jetpack::IJetpackRun {
    public:
        Jetpack::JetpackRunGameState GameState() const override { return Jetpack::JetpackRunGameState::Run; }
        // Returns Run's own m_state, which stays at its default. The state that advances is
        // CourseWorld's, and Frame passes it to each call directly.
        const Jetpack::RunState& RunState() const override { return m_state; }
        Jetpack::JetpackRunPlayerState& PlayerState() const override { return m_player; }
        bool IsPaused() const override { return false; }
        Jetpack::JetpackRunInput& Input() const override { return m_input; }
        Runtime::EventSource<Jetpack::JetpackRunGameState>& GameStateChanged() override { return m_changed; }

    private:
        Jetpack::RunState m_state;
        // Mutable because the interface hands out non-const references from const methods.
        mutable Jetpack::JetpackRunPlayerState m_player;
        mutable Jetpack::JetpackRunInput m_input;
        Runtime::Event<Jetpack::JetpackRunGameState> m_changed;
    };

    // Declared first, so the loop exists before the constructor body creates scene objects and is
    // destroyed after the other members.
    Engine::EngineLoop m_loop;
    Jetpack::JetpackRunLevelGenerator m_generator;
    Run m_run;
    // Components of scene objects; this class holds plain pointers to them and never deletes them.
    Jetpack::JetpackRunTheme* m_theme = nullptr;
    Jetpack::JetpackRunLevelItemSpawner* m_spawner = nullptr;
    Jetpack::JetpackRunLevelItemDespawner* m_despawner = nullptr;
    // Items spawned and not yet past the despawner. The subscription appends to it and Frame
    // filters it.
    std::vector<Jetpack::JetpackRunLevelItem*> m_active;
    Jetpack::RunState m_state;
    // Declared last and so destroyed first, while the m_active its callback writes to still
    // exists.
    Runtime::Connection m_spawned;
};

void FullFrame(benchmark::State& state) {
    CourseWorld world(true);
    for (auto _ : state) world.Frame();
    // The count after the last frame, not an average over the run.
    state.counters["items_on_screen"] = static_cast<double>(world.ActiveItems());
}
BENCHMARK(FullFrame);

void EmptyFrame(benchmark::State& state) {
    CourseWorld world(false);
    for (auto _ : state) world.Frame();
    // Shows whether the baseline really is empty: a count above 0 would mean that it moves items
    // too.
    state.counters["items_on_screen"] = static_cast<double>(world.ActiveItems());
}
BENCHMARK(EmptyFrame);

// Times the frames alone. The world is built and warmed up before the clock starts, and the return
// value is computed before the world is destroyed, so neither setup nor teardown counts.
std::chrono::steady_clock::duration TimeFrames(bool items, int frames) {
    CourseWorld world(items);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) world.Frame();
    return std::chrono::steady_clock::now() - start;
}

void FrameFullOverEmpty(benchmark::State& state) {
    constexpr int kFrames = 600;
    std::chrono::steady_clock::duration empty{};
    std::chrono::steady_clock::duration full{};
    // Each iteration runs both sides in turn on fresh worlds, so a change in machine load falls on
    // both. Five iterations of 600 frames sum to 3000 frames a side; totals of 60 ms full and 20
    // ms empty would give 3.
    for (auto _ : state) {
        empty += TimeFrames(false, kFrames);
        full += TimeFrames(true, kFrames);
    }
    state.counters["frame_full_over_empty"] =
        empty.count() > 0 ? static_cast<double>(full.count()) / static_cast<double>(empty.count()) : 0.0;
}
// The iteration count is fixed because the time the library sees also holds both worlds' setup;
// the counter is the figure to read here.
BENCHMARK(FrameFullOverEmpty)->Iterations(5)->Unit(benchmark::kMillisecond);

void ResetAndRebuild2000(benchmark::State& state) {
    Jetpack::JetpackRunLevelGenerator generator(Course(true), std::make_shared<Jetpack::JetpackRunPlayerState>(),
                                                kPlayerOffset, 1);
    // 2000 units past the start, which the run would cover in 20 seconds or 1200 frames, asked of
    // the generator in one call.
    const auto rebuilt = Jetpack::RunState::Reset(generator.StartOffset()).Offset(2000.0f);
    size_t items = 0;
    for (auto _ : state) {
        // Reset is part of the measured time and is needed on every pass: without it the generator
        // would already have made the course up to this state and would have little left to do.
        generator.Reset();
        auto course = generator.GetLevelItems(rebuilt);
        // An empty result counts as 0 items. The counter reports the last pass, as each pass
        // rebuilds the same stretch.
        items = course ? course->size() : 0;
        benchmark::DoNotOptimize(course);
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(ResetAndRebuild2000)->Unit(benchmark::kMicrosecond);

}  // namespace
