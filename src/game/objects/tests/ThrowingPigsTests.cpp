/*
 * Puts throwing pigs, a fart bomb and a balloon inflater into a scene without gravity and checks
 * what they make, when and in which direction. MakeTemplates must run before MakeThrower, which
 * hands the templates over while the pig is still inactive. Thrown then finds the copies by
 * leaving those templates out. The pig's AI is a fake that records calls and whose sleep the tests
 * can set, and birds are kinematic so that they stay where a test puts them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/objects/pigs/PigAIContracts.h"
#include "game/objects/pigs/ThrowingPigs.h"
#include "game/objects/props/Throwable.h"
#include "game/objects/tests/ObjectsTestSupport.h"
#include "game/run/ShootableTracker.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// Layer of birds and templates. A sight mask of 1 has only bit 0 set, so a ray with that mask
// passes through them and stops at objects on layer 0, such as the wall.
constexpr int32_t kThrowingPigsTestsBirdLayer = 8;

// Stands in for the pig's AI: it logs the requested behaviours and fear settings in order, and a
// test can set sleeping directly to silence a thrower.
class FakeAI final : public KXBehaviour, public IPigAIState {
public:
    bool IsSleeping() const override { return sleeping; }
    void SetFunctionalBehaviour(PigFunctionalBehaviour behaviour) override { behaviours.push_back(behaviour); }
    void FallAsleep() override { sleeping = true; }
    void ResetBehaviour() override { sleeping = false; }
    void SetAfraidOfFlying(bool afraid) override { afraidOfFlying.push_back(afraid); }
    std::vector<bool> afraidOfFlying;
    bool sleeping = false;
    std::vector<PigFunctionalBehaviour> behaviours;
};

class ThrowingPigsTest : public ObjectsTest {
protected:
    // Active templates far away, named T0, T1, ...
    void MakeTemplates(int count) {
        for (int i = 0; i < count; ++i) {
            Engine::GameObject* object = Engine::GameObject::Create("T" + std::to_string(i));
            // Templates stand 10 apart from x = -900 leftwards. The aiming test relies on this
            // when it takes everything right of -800 for a thrown copy.
            object->Transform()->SetPosition({-900.0f - 10.0f * static_cast<float>(i), 900.0f, 0.0f});
            object->SetLayer(kThrowingPigsTestsBirdLayer);  // out of the sight tests' mask
            object->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
            object->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.2f);
            templates.emplace_back(object->AddComponent<Throwable>());
        }
    }
    // The names of the thrown copies, in the order they were made.
    std::vector<std::string> Thrown() const {
        std::vector<std::string> names;
        // Inactive throwables are searched too, so a copy that failed to wake is still counted.
        // Templates are told apart by pointer, as a copy's name begins like that of its template.
        for (Throwable* found : Engine::Object::FindObjectsOfType<Throwable>(true)) {
            const bool isTemplate = std::any_of(templates.begin(), templates.end(),
                                                [&](const Engine::Ref<Throwable>& t) { return t.Get() == found; });
            // Two characters cut off whatever follows the template's name in the copy's. This
            // works for T0 to T9; T10 would read as T1.
            if (!isTemplate) names.push_back(found->GameObject()->Name().substr(0, 2));
        }
        return names;
    }
    // Builds a complete pig around the component under test. The pig is inactive until configure
    // has run, so no component wakes with default values or without its spawn point and tracker
    // children. The pig sits at the origin and its spawn point at (0, 1.5).
    template <class T>
    T* MakeThrower(const std::function<void(T&)>& configure) {
        Engine::GameObject* object = Engine::GameObject::Create("Thrower");
        object->SetActive(false);
        object->AddComponent<Engine::Rigidbody2D>()->SetSleepingAllowed(false);  // no gravity here
        object->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.5f);
        object->AddComponent<Grubling>();
        object->AddComponent<Destructible>()->m_maxHealth = 10.0f;
        // Each call overwrites ai, so it refers to the pig made last. Earlier pigs keep their own
        // fake and its state.
        ai = object->AddComponent<FakeAI>();
        Engine::GameObject* spawn = Engine::GameObject::Create("Spawn");
        spawn->Transform()->SetParent(object->Transform(), false);
        spawn->Transform()->SetLocalPosition({0.0f, 1.5f, 0.0f});
        Engine::GameObject* trackerObject = Engine::GameObject::Create("Tracker");
        trackerObject->Transform()->SetParent(object->Transform(), false);
        // The tracking circle surrounds the pig with radius 30. On this layer it stays out of
        // ordinary raycasts, which would otherwise meet it.
        trackerObject->SetLayer(Engine::Physics2D::kIgnoreRaycastLayer);
        auto* area = trackerObject->AddComponent<Engine::CircleCollider2D>();
        area->SetRadius(30.0f);
        area->SetIsTrigger(true);
        trackerObject->AddComponent<ShootableTracker>();
        auto* thrower = object->AddComponent<T>();
        // The check happens at compile time, so component types without a template list can be
        // built here as well.
        if constexpr (requires { thrower->m_throwableTemplates; }) thrower->m_throwableTemplates = templates;
        thrower->m_spawnPoint = spawn->Transform();
        configure(*thrower);
        object->SetActive(true);
        return thrower;
    }
    // The bird is kinematic, so it keeps the position or velocity it is given, and its layer keeps
    // it from blocking the ray aimed at it.
    Shootable* Bird(Engine::Vector3 position) {
        Shootable* bird = MakeBird(position);
        bird->GetComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
        bird->GameObject()->SetLayer(kThrowingPigsTestsBirdLayer);
        return bird;
    }

    std::vector<Engine::Ref<Throwable>> templates;
    FakeAI* ai = nullptr;
};

TEST_F(ThrowingPigsTest, AnAimingThrowerThrowsItsTemplatesInTurnAtABirdAboveItInClearSight) {
    MakeTemplates(3);
    auto* thrower = MakeThrower<AimingTriggerThrower>([](AimingTriggerThrower& t) {
        t.m_throwCooldown = 0.1f;
        t.m_throwForce = 1.0f;
        t.m_layerMask = 1;
    });
    Shootable* bird = Bird({10.0f, 5.0f, 0.0f});
    Frames(30);  // 0.6 s: a throw about every 0.1 s
    std::vector<std::string> thrown = Thrown();
    // About six throws fit into the time, but only four are required. That leaves room for timing,
    // and the fourth shows the index wrapping from T2 back to T0.
    ASSERT_GE(thrown.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(thrown.begin(), thrown.begin() + 4),
              (std::vector<std::string>{"T0", "T1", "T2", "T0"}));
    EXPECT_EQ(ai->behaviours.front(), PigFunctionalBehaviour::Throw);

    // The earlier copies are removed so that an empty result at the end proves that nothing new
    // was thrown.
    for (Throwable* t : Engine::Object::FindObjectsOfType<Throwable>(true)) {
        if (t->Transform()->Position().x > -800.0f) Engine::Object::Destroy(t->GameObject());  // the thrown ones
    }
    bird->GetComponent<Engine::Rigidbody2D>()->SetPosition({10.0f, -5.0f});  // below the pig, clear ray
    Frames(2);
    // Read after the bird has moved. The 20 frames that follow last 0.4 s, four cooldowns, so an
    // unchanged index means the throws were held back and not merely late.
    const int32_t index = thrower->NextTemplateIndex();
    Frames(20);
    EXPECT_EQ(thrower->NextTemplateIndex(), index);
    EXPECT_TRUE(Thrown().empty());
}

TEST_F(ThrowingPigsTest, WhatIsThrownFromAnInactiveTemplateWakes) {
    MakeTemplates(1);
    templates[0]->GameObject()->SetActive(false);
    MakeThrower<AimingTriggerThrower>([](AimingTriggerThrower& t) {
        // Far longer than the test runs, so exactly one copy is expected.
        t.m_throwCooldown = 10.0f;
        t.m_throwForce = 1.0f;
        t.m_layerMask = 1;
    });
    Bird({10.0f, 5.0f, 0.0f});
    Frames(3);
    std::vector<Throwable*> thrown;
    // The search includes inactive objects, so a copy left asleep fails the activity check below
    // instead of going missing from the count.
    for (Throwable* t : Engine::Object::FindObjectsOfType<Throwable>(true)) {
        if (t != templates[0].Get()) thrown.push_back(t);
    }
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_TRUE(thrown.front()->GameObject()->ActiveSelf());
}

TEST_F(ThrowingPigsTest, AWallBetweenHidesTheBirdFromTheAimingThrower) {
    MakeTemplates(1);
    MakeThrower<AimingTriggerThrower>([](AimingTriggerThrower& t) { t.m_layerMask = 1; });
    Bird({10.0f, 5.0f, 0.0f});
    Engine::GameObject* wall = Engine::GameObject::Create("Wall");
    // The wall covers y from -2 to 8 at x = 5. The line from the spawn point (0, 1.5) to the bird
    // (10, 5) passes there at y = 3.25, well inside it.
    wall->Transform()->SetPosition({5.0f, 3.0f, 0.0f});
    wall->AddComponent<Engine::BoxCollider2D>()->SetSize({0.5f, 10.0f});
    Frames(10);
    EXPECT_TRUE(Thrown().empty());
}

TEST_F(ThrowingPigsTest, TheAimingThrowerLeadsAMovingBird) {
    MakeTemplates(1);
    auto* thrower = MakeThrower<AimingTriggerThrower>([](AimingTriggerThrower& t) {
        t.m_throwForce = 2.0f;
        t.m_leadFactor = 0.5f;
    });
    Shootable* bird = Bird({6.0f, 9.5f, 0.0f});  // 10 from the spawn point at (0, 1.5)
    bird->GetComponent<Engine::Rigidbody2D>()->SetVelocity({1.0f, -1.0f});
    // The lead time is distance times lead factor, 10 x 0.5 = 5 s. The offset to the led point,
    // (11, 3), is multiplied by the force without being normalised, so a farther bird gets a
    // stronger throw. No frame runs first, so the bird is still at its starting place.
    const Engine::Vector2 v = thrower->GetThrowVector(*bird);
    // Aim at bird + 5 s of its velocity: (11, 4.5); from (0, 1.5) times 2.
    EXPECT_NEAR(v.x, 22.0f, 1e-4f);
    EXPECT_NEAR(v.y, 6.0f, 1e-4f);
}

TEST_F(ThrowingPigsTest, AnIntervalThrowerThrowsOnItsTimerAndThrowsNothingWhenNothingIsMade) {
    MakeTemplates(2);
    auto* thrower = MakeThrower<IntervalThrower>([](IntervalThrower& t) {
        t.m_throwInterval = 0.1f;
        // Equal limits leave the random force a single possible value, 3, which makes the vector
        // below predictable.
        t.m_minThrowForce = 3.0f;
        t.m_maxThrowForce = 3.0f;
    });
    const Engine::Vector2 v = thrower->GetThrowVector();
    // The throw goes up and to the left at 45 degrees: 3 x 0.7071 = 2.12 on each axis.
    EXPECT_NEAR(v.x, -3.0f * 0.70710677f, 1e-5f);
    EXPECT_NEAR(v.y, 3.0f * 0.70710677f, 1e-5f);
    Frames(13);  // 0.26 s: two throws
    EXPECT_EQ(Thrown(), (std::vector<std::string>{"T0", "T1"}));
    // A sleeping pig must not throw: the next 0.4 s would otherwise bring about four more copies.
    ai->sleeping = true;
    Frames(20);
    EXPECT_EQ(Thrown().size(), 2u);

    // The first pig is still asleep, as only its own fake was changed, so the count of 2 further
    // down also covers this new pig.
    auto* empty = MakeThrower<IntervalThrower>([](IntervalThrower& t) {
        t.m_throwableTemplates = {Engine::Ref<Throwable>()};  // a template that cannot be made
        t.m_throwInterval = 0.1f;
    });
    Frames(8);  // one interval passed: nothing thrown, the timer restarted
    EXPECT_EQ(Thrown().size(), 2u);
    // The 8 frames last 0.16 s. A timer that had not restarted after the failed throw would lie
    // outside the range from 0 to 0.1.
    EXPECT_GT(empty->ThrowTimer(), 0.0f);
    EXPECT_LT(empty->ThrowTimer(), 0.1f);
}

TEST_F(ThrowingPigsTest, AFartBombPushesABodyWhoseCornerAloneLiesInItsConeAndSparesItsSource) {
    Engine::GameObject* bombObject = Engine::GameObject::Create("Bomb");
    // The bomb goes off soon after it becomes active, so the curve, the bodies and the source to
    // ignore must all be set up before that.
    bombObject->SetActive(false);
    auto* bomb = bombObject->AddComponent<FartBomb>();
    // A flat curve at 1 takes distance out of the result, so whether a body moves depends on the
    // cone and the ignored source.
    bomb->m_powerFalloffCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    auto body = [](const std::string& name, Engine::Vector3 position, Engine::Vector2 box) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->Transform()->SetPosition(position);
        auto* rigidbody = object->AddComponent<Engine::Rigidbody2D>();
        object->AddComponent<Engine::BoxCollider2D>()->SetSize(box);
        return rigidbody;
    };
    // Centre at 45 degrees (outside the 30-degree cone); its lower right corner at about 8 degrees.
    Engine::Rigidbody2D* plank = body("Plank", {5.0f, 5.0f, 0.0f}, {8.0f, 8.6f});
    // Directly behind the bomb, which sits at the origin and blows to the right.
    Engine::Rigidbody2D* outside = body("Outside", {-5.0f, 0.0f, 0.0f}, {1.0f, 1.0f});
    // Right on the axis of the cone, so it would be pushed if the bomb didn't ignore it.
    Engine::Rigidbody2D* source = body("Source", {4.0f, 0.0f, 0.0f}, {1.0f, 1.0f});
    Engine::Rigidbody2D* inside = body("Inside", {7.0f, -1.0f, 0.0f}, {1.0f, 1.0f});
    EXPECT_FALSE(bomb->IsPointInsideCone(Engine::Vector2(5.0f, 5.0f)));
    // The tip of the cone has no direction from itself and counts as outside.
    EXPECT_FALSE(bomb->IsPointInsideCone(Engine::Vector2::Zero()));
    bomb->SetSourceObjectToIgnore(source->GameObject());
    bombObject->SetActive(true);
    Frames(2);
    EXPECT_TRUE(bomb->HasExploded());
    EXPECT_GT(plank->Velocity().x, 0.0f);
    EXPECT_GT(inside->Velocity().x, 0.0f);
    EXPECT_EQ(outside->Velocity(), Engine::Vector2::Zero());
    EXPECT_EQ(source->Velocity(), Engine::Vector2::Zero());
    // Cleared so that a second blast would show up as a new velocity.
    inside->SetVelocity(Engine::Vector2::Zero());
    Frames(3);
    EXPECT_EQ(inside->Velocity(), Engine::Vector2::Zero());  // once only
}

// Keeps the body and the callback it is given, so that the test can check the first and play the
// detachment by calling the second.
class FakeBalloon final : public KXBehaviour, public IPigHoverBalloon {
public:
    void AttachToBody(Engine::Rigidbody2D* body) override { attachedTo = body; }
    void SetOnDetached(std::function<void()> callback) override { onDetached = std::move(callback); }
    Engine::Rigidbody2D* attachedTo = nullptr;
    std::function<void()> onDetached;
};

TEST_F(ThrowingPigsTest, ABalloonInflaterWaitsForAFiredBirdThenItsTimeAndAtLeastATenthMore) {
    auto inflated = Record<InflateBalloonEventArgs>();
    Engine::GameObject* balloonTemplate = Engine::GameObject::Create("Balloon");
    balloonTemplate->SetActive(false);
    balloonTemplate->AddComponent<FakeBalloon>();
    auto* inflater = MakeThrower<BalloonInflater>([&](BalloonInflater& b) {
        b.m_balloonTemplate = balloonTemplate;
        b.m_initialWaitingTime = 0.5f;
    });
    Frames(1);
    const float waiting = inflater->WaitingTime();
    // The wait is the initial 0.5 s plus a random extra of 0.1 to 3 s, which gives the limits 0.6
    // and 3.5.
    EXPECT_GE(waiting, 0.6f);
    EXPECT_LE(waiting, 3.5f);
    Frames(200);  // 4 s, but no bird fired yet
    EXPECT_TRUE(inflated->empty());
    bus->Send(ShootableFiredEventArgs{});
    // Stops just short of the end, then steps past it. For a wait of 1 s that is 48 frames (0.96
    // s) with no balloon and 52 (1.04 s) with one. The count starts at the fired event, not at the
    // pig's creation.
    Frames(static_cast<int32_t>(waiting / 0.02f) - 2);
    EXPECT_TRUE(inflated->empty());
    Frames(4);
    ASSERT_EQ(inflated->size(), 1u);
    EXPECT_EQ(inflated->front().SceneObject(), inflater->GameObject());
    EXPECT_EQ(ai->behaviours.back(), PigFunctionalBehaviour::Balloon);
    // The inflater hands out the interface, and the cast gives null if there is no balloon or it
    // is of another type.
    auto* balloon = dynamic_cast<FakeBalloon*>(inflater->HoverBalloon());
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->attachedTo, inflater->GetComponent<Engine::Rigidbody2D>());
    ASSERT_TRUE(balloon->onDetached);
    balloon->onDetached();
    // The first entry, false, comes from before the detachment, while the pig has its balloon; the
    // callback adds true.
    EXPECT_EQ(ai->afraidOfFlying, (std::vector<bool>{false, true}));
    // The callback is gone once it has run, so one balloon can't report its detachment twice.
    EXPECT_FALSE(balloon->onDetached);
    bus->Send(ShootableFiredEventArgs{});
    // These 4 s exceed the longest possible wait, so a second inflation would have happened by
    // now.
    Frames(200);
    EXPECT_EQ(inflated->size(), 1u);  // once only
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
