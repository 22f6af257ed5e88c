// A 210-box pyramid (20 rows on a ground edge, 1/50 s steps, 8 velocity and 3
// position iterations) stepped through the engine's 2D physics and through
// the solver directly, in one run: microseconds per step of each, their
// ratio, and how far apart the top boxes end. The engine's boxes are 2 units
// wide under (0, -20) units/s², so the solver holds the same 1 m boxes under
// (0, -10) m/s² in both.
//
// The engine's step is a whole frame of the loop (one fixed step with its
// component passes), since that is how the physics runs.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

constexpr int kRows = 20;
constexpr int kSteps = 150;
constexpr float kStep = 1.0f / 50.0f;
// Box centres in metres, bottom row first; the last is the top box.
std::vector<b2Vec2> Layout() {
    std::vector<b2Vec2> centres;
    for (int row = 0; row < kRows; ++row) {
        int count = kRows - row;
        for (int i = 0; i < count; ++i) {
            float x = (static_cast<float>(i) - 0.5f * static_cast<float>(count - 1)) * 1.05f;
            centres.emplace_back(x, 0.5f + static_cast<float>(row) * 1.0f);
        }
    }
    return centres;
}

using Clock = std::chrono::steady_clock;

// Answers the seconds the steps took; `top` gets the top box's centre in metres.
double RunRaw(b2Vec2& top) {
    b2World world(b2Vec2(0.0f, -10.0f));
    std::vector<b2Vec2> centres = Layout();
    // The same creation order as the engine's: bodies, then the ground, then shapes.
    std::vector<b2Body*> boxes;
    for (b2Vec2 centre : centres) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = centre;
        def.angularDamping = 0.05f;
        boxes.push_back(world.CreateBody(&def));
    }
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(-40.0f, 0.0f), b2Vec2(40.0f, 0.0f));
    b2FixtureDef groundFixture;
    groundFixture.shape = &edge;
    groundFixture.density = 1.0f;
    groundFixture.friction = 0.4f;
    ground->CreateFixture(&groundFixture);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f, b2Vec2(0.0f, 0.0f), 0.0f);
    for (b2Body* body : boxes) {
        b2FixtureDef def;
        def.shape = &box;
        def.density = 1.0f;
        def.friction = 0.4f;
        body->CreateFixture(&def);
    }
    auto start = Clock::now();
    for (int i = 0; i < kSteps; ++i) world.Step(kStep, 8, 3);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    top = boxes.back()->GetPosition();
    return seconds;
}

double RunEngine(Engine::Vector2& top) {
    Engine::EngineLoop loop;
    Engine::Physics2D::SetGravity(Engine::Vector2(0.0f, -20.0f));
    Engine::GameObject::Create("ground")->AddComponent<Engine::EdgeCollider2D>()->SetPoints(
        {Engine::Vector2(-80.0f, 0.0f), Engine::Vector2(80.0f, 0.0f)});
    Engine::GameObject* last = nullptr;
    for (b2Vec2 centre : Layout()) {
        Engine::GameObject* object = Engine::GameObject::Create("box");
        object->Transform()->SetPosition(Engine::Vector3(centre.x * 2.0f, centre.y * 2.0f, 0.0f));
        object->AddComponent<Engine::Rigidbody2D>();
        object->AddComponent<Engine::BoxCollider2D>()->SetSize(Engine::Vector2(2.0f, 2.0f));
        last = object;
    }
    // Starts and the first build happen in a frame without a fixed step.
    loop.Step(0.0);
    auto start = Clock::now();
    for (int i = 0; i < kSteps; ++i) loop.Step(kStep);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    top = Engine::Vector2(last->Transform()->Position());
    return seconds;
}

void BM_PyramidEngineAgainstSolver(benchmark::State& state) {
    double raw = 0.0;
    double engine = 0.0;
    double apart = 0.0;
    for (auto _ : state) {
        b2Vec2 rawTop;
        Engine::Vector2 engineTop;
        raw += RunRaw(rawTop);
        engine += RunEngine(engineTop);
        apart = std::max(apart,
                         static_cast<double>(std::hypot(engineTop.x - rawTop.x * 2.0f, engineTop.y - rawTop.y * 2.0f)));
    }
    double steps = static_cast<double>(state.iterations()) * kSteps;
    state.counters["solver_us_per_step"] = raw / steps * 1e6;
    state.counters["engine_us_per_step"] = engine / steps * 1e6;
    state.counters["ratio"] = engine / raw;
    state.counters["top_apart_units"] = apart;
}
BENCHMARK(BM_PyramidEngineAgainstSolver)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
