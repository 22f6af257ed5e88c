#include <algorithm>
#include <memory>
#include <vector>

#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/objects/Explosion.h"
#include "game/level/objects/Rockets.h"
#include "game/level/objects/TargetedRocket.h"
#include "game/run/tests/DestructibleTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class RocketsTest : public DestructibleTest {};

TEST_F(RocketsTest, AnEngineWithoutBurnLaunchesFreeButNeverPushes) {
    Engine::GameObject* object = Engine::GameObject::Create("Engine");
    auto* body = object->AddComponent<Engine::Rigidbody2D>();
    object->AddComponent<Engine::HingeJoint2D>();
    auto* engine = object->AddComponent<RocketEngine>();
    engine->SetForce({0.0f, 100.0f});
    auto launches = Record<RocketLaunchedEventArgs>();
    engine->Trigger();
    Frames(5);
    EXPECT_TRUE(engine->HasLaunched());
    ASSERT_EQ(launches->size(), 1u);
    EXPECT_EQ(launches->at(0).SceneObject(), object);
    EXPECT_EQ(object->GetComponent<Engine::HingeJoint2D>(), nullptr);
    EXPECT_FLOAT_EQ(body->Velocity().Magnitude(), 0.0f);

    // A delayed launch dies with its engine.
    auto* late = Engine::GameObject::Create("Late")->AddComponent<RocketEngine>();
    late->StartDelayedLaunch(2.0f);
    Frames(50);
    Engine::Object::Destroy(late->GameObject());
    Frames(100);
    EXPECT_EQ(launches->size(), 1u);
}

TEST_F(RocketsTest, ABoxWithoutTowersScattersItsRocketsWithGrowingTravelTimes) {
    Engine::GameObject* prefab = Engine::GameObject::Create("Rocket");
    prefab->SetActive(false);
    prefab->AddComponent<TargetedRocket>();
    Engine::GameObject* boxObject = Engine::GameObject::Create("Box");
    boxObject->SetActive(false);
    boxObject->Transform()->SetPosition({5.0f, 2.0f, 0.0f});
    boxObject->AddComponent<Engine::BoxCollider2D>();
    auto* box = boxObject->AddComponent<RocketBox>();
    box->m_rocketPrefab = prefab->GetComponent<TargetedRocket>();
    boxObject->AddComponent<Destructible>()->m_maxHealth = 1.0f;
    boxObject->SetActive(true);
    Frames(1);
    boxObject->GetComponent<Destructible>()->DealDamage(5.0f, false);
    Frames(1);
    std::vector<TargetedRocket*> rockets;
    for (TargetedRocket* rocket : Engine::Object::FindObjectsOfType<TargetedRocket>()) {
        if (rocket->GameObject() != prefab) rockets.push_back(rocket);
    }
    ASSERT_EQ(rockets.size(), 3u);
    std::vector<float> times;
    for (TargetedRocket* rocket : rockets) {
        times.push_back(rocket->TravelTime());
        EXPECT_LE(Engine::Vector3::Distance(rocket->TargetPosition(), {5.0f, 2.0f, 0.0f}), 10.0f);
    }
    std::sort(times.begin(), times.end());
    EXPECT_FLOAT_EQ(times[0], 3.0f);
    EXPECT_FLOAT_EQ(times[1], 3.4f);
    EXPECT_FLOAT_EQ(times[2], 3.8f);
}

TEST_F(RocketsTest, TheFlightStartsAtTheStartAndEndsExactlyAtTheTarget) {
    auto* rocket = Engine::GameObject::Create("Rocket")->AddComponent<TargetedRocket>();
    rocket->Transform()->SetPosition({1.0f, 2.0f, 0.0f});
    rocket->Init({11.0f, -3.0f, 0.0f}, 1.0f);
    const Engine::Vector3 start = rocket->GetFlightPosition(0.0f);
    const Engine::Vector3 end = rocket->GetFlightPosition(1.0f);
    EXPECT_NEAR(start.x, 1.0f, 1e-5f);
    EXPECT_NEAR(start.y, 2.0f, 1e-5f);
    EXPECT_NEAR(end.x, 11.0f, 1e-4f);
    EXPECT_NEAR(end.y, -3.0f, 1e-4f);

    // Without spin or factors: the Bezier curve bent towards the camera (at 0, 0, -10).
    rocket->m_minValues = rocket->m_maxValues = TargetedRocket::Settings{0, 0, 0, 0, 0, 0, 0, 0.02f};
    rocket->SetMinCurrentValues();
    const Engine::Vector3 middle = rocket->GetFlightPosition(0.5f);
    EXPECT_NEAR(middle.x, 0.25f * 1.0f + 0.25f * 11.0f, 1e-4f);
    EXPECT_NEAR(middle.z, -5.0f, 1e-4f);

    // A flight of no length arrives and explodes on its first physics step.
    auto explosions = Record<ExplosionEventArgs>();
    Engine::GameObject* instantObject = Engine::GameObject::Create("Instant");
    instantObject->AddComponent<Explosion>();
    auto* instant = instantObject->AddComponent<TargetedRocket>();
    instant->Init({4.0f, 4.0f, 0.0f}, 0.0f);
    Engine::Ref<Engine::GameObject> handle(instantObject);
    Frames(2);
    EXPECT_EQ(explosions->size(), 1u);
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
