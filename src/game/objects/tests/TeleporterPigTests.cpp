/*
 * Checks when a teleporting pig leaves, where it lands and what happens in between. The fixture
 * offers destinations of two kinds, placed markers and pig slots under a tower slot, and records
 * the start and finish events. A test sets up its destinations first, then makes the pig, then
 * triggers a teleport by giving the body speed or by placing a bird nearby. Stepping frames
 * carries the pig through the flight, and the events, the position and the remaining count show
 * the outcome.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/birds/Shootable.h"
#include "game/level/PigSlots.h"
#include "game/level/construction/TowerSlotRandomizer.h"
#include "game/objects/pigs/TeleporterPig.h"
#include "game/objects/props/Throwable.h"
#include "game/objects/tests/ObjectsTestSupport.h"
#include "game/run/ShootableTracker.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class TeleporterPigTest : public ObjectsTest {
protected:
    TeleporterPigTest() {
        started = Record<PigStartedTeleportingEventArgs>();
        finished = Record<PigFinishedTeleportingEventArgs>();
        Engine::GameObject* towerObject = Engine::GameObject::Create("TowerSlot");
        towerObject->Transform()->SetParent(room.root->Transform(), false);
        // Far below the pigs, so the tower slot itself stays out of the way until a test moves it.
        towerObject->Transform()->SetPosition({0.0f, -500.0f, 0.0f});
        towerSlot = towerObject->AddComponent<Level::TowerSlot>();
        towerSlot->m_towerType = Level::TowerType::NoTower;
    }

    // Configure runs after the defaults, so a test can override them, and before activation, so
    // the pig starts with the final values. One frame has passed when the pig is returned.
    TeleporterPig* MakeTeleporter(const std::function<void(TeleporterPig&)>& configure = {}) {
        Engine::GameObject* object = Engine::GameObject::Create("Teleporter");
        object->SetActive(false);
        auto* body = object->AddComponent<Engine::Rigidbody2D>();
        body->SetSleepingAllowed(false);
        object->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.5f);
        object->AddComponent<Grubling>();
        object->AddComponent<Destructible>()->m_maxHealth = 10.0f;
        Engine::GameObject* trackerObject = Engine::GameObject::Create("Tracker");
        trackerObject->Transform()->SetParent(object->Transform(), false);
        trackerObject->SetLayer(Engine::Physics2D::kIgnoreRaycastLayer);  // queries pass through it
        auto* area = trackerObject->AddComponent<Engine::CircleCollider2D>();
        // Wider than the distance of 50 at which a bird makes the pig leave. A bird at 50.5 is
        // thus still inside the tracker, and it is the pig's own limit that turns it down.
        area->SetRadius(60.0f);
        area->SetIsTrigger(true);
        trackerObject->AddComponent<ShootableTracker>();
        auto* pig = object->AddComponent<TeleporterPig>();
        pig->m_maxNumberOfTeleports = 3;
        pig->m_teleportDuration = 0.1f;
        // Bit 0, so ground is looked for on layer 0; the boxes made by Slot are given no other
        // layer.
        pig->m_groundRayCastLayerMask = 1;
        if (configure) configure(*pig);
        object->SetActive(true);
        Frames(1);
        return pig;
    }
    TeleportDestination* Destination(Engine::Vector3 position, bool always) {
        Engine::GameObject* object = Engine::GameObject::Create("Destination");
        object->Transform()->SetParent(room.root->Transform(), false);
        object->Transform()->SetPosition(position);
        auto* destination = object->AddComponent<TeleportDestination>();
        destination->m_alwaysTeleportHere = always;
        return destination;
    }
    // A pig slot under the tower slot, on a ground box.
    Level::PigSlot* Slot(Engine::Vector3 position, Level::PigType type) {
        Engine::GameObject* object = Engine::GameObject::Create("PigSlot");
        object->Transform()->SetParent(towerSlot->Transform(), false);
        // Set after the parent and in world space, so the tower slot's height of -500 does not
        // carry over to the pig slot.
        object->Transform()->SetPosition(position);
        auto* slot = object->AddComponent<Level::PigSlot>();
        slot->m_pigType = type;
        Engine::GameObject* ground = Engine::GameObject::Create("Ground");
        ground->Transform()->SetPosition(position - Engine::Vector3(0.0f, 0.5f, 0.0f));
        // The box reaches 0.48 above its centre, which is 0.5 below the slot, so its top ends 0.02
        // under the slot. For a slot at y = 0 the ground spans -0.98 to -0.02.
        ground->AddComponent<Engine::BoxCollider2D>()->SetSize({2.0f, 0.96f});
        return slot;
    }
    void Speed(TeleporterPig* pig, float speed) {
        pig->GetComponent<Engine::Rigidbody2D>()->SetVelocity({speed, 0.0f});
    }
    // Gives up after 50 frames, one second at 0.02 seconds a frame, so a pig that never lands
    // fails the checks that follow instead of hanging the test. The longest flight set here is 0.2
    // seconds.
    void WaitTillLanded(TeleporterPig* pig) {
        for (int i = 0; i < 50 && pig->IsTeleporting(); ++i) Frames(1);
    }

    Level::TowerSlot* towerSlot = nullptr;
    std::shared_ptr<std::vector<PigStartedTeleportingEventArgs>> started;
    std::shared_ptr<std::vector<PigFinishedTeleportingEventArgs>> finished;
};

// The forced marker wins over a farther marker and a large slot, although the chance of choosing a
// marker is 0. It lies about 3.2 from the start, and from the second teleport on the pig is
// already standing on it, so no minimum distance applies.
TEST_F(TeleporterPigTest, AForcedDestinationIsUsedForEveryTeleportEvenNearby) {
    Destination({40.0f, 0.0f, 0.0f}, false);
    Destination({3.0f, 1.0f, 0.0f}, true);
    Slot({60.0f, 0.0f, 0.0f}, Level::PigType::Large);
    TeleporterPig* pig = MakeTeleporter([](TeleporterPig& p) { p.m_chanceToGoToTeleportDestination = 0.0f; });
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Speed(pig, 13.0f);
        Frames(1);
        ASSERT_TRUE(pig->IsTeleporting());
        WaitTillLanded(pig);
        EXPECT_EQ(pig->Transform()->Position(), Engine::Vector3(3.0f, 1.0f, 0.0f));
    }
    EXPECT_EQ(pig->NumberOfTeleportsLeft(), 0);
    // The speed is again above the limit of 12, so a pig that stays put does so because its count
    // has run out.
    Speed(pig, 13.0f);
    Frames(1);
    EXPECT_FALSE(pig->IsTeleporting());  // none left
    EXPECT_EQ(started->size(), 3u);
    EXPECT_EQ(finished->size(), 3u);
}

// Each rejected slot fails for one reason. Those at 30 and 35 are far enough but of the wrong
// type, while those at 15 and 18 have a suitable type but lie within 20. That leaves the large
// slot at -40.
TEST_F(TeleporterPigTest, OnlyAMediumOrLargeSlotFarEnoughAwayIsAPigSlotDestination) {
    Slot({30.0f, 0.0f, 0.0f}, Level::PigType::Small);
    Slot({35.0f, 0.0f, 0.0f}, Level::PigType::Boss);
    Slot({15.0f, 0.0f, 0.0f}, Level::PigType::Medium);  // within 20
    Slot({-40.0f, 0.0f, 0.0f}, Level::PigType::Large);
    Slot({0.0f, 18.0f, 0.0f}, Level::PigType::Large);  // within 20
    TeleporterPig* pig = MakeTeleporter([](TeleporterPig& p) { p.m_maxNumberOfTeleports = 1; });
    Speed(pig, 13.0f);
    Frames(1);
    WaitTillLanded(pig);
    ASSERT_EQ(finished->size(), 1u);
    EXPECT_NEAR(pig->Transform()->Position().x, -40.0f, 1e-3f);
}

// Speed has to exceed 12, while a bird counts from exactly 50 inwards. When both conditions hold
// at once, the pig still starts one teleport and uses up one of its three.
TEST_F(TeleporterPigTest, TheTriggersTakeABirdAtTheDistanceButNotASpeedAtTheLimitAndTeleportOnce) {
    Destination({3.0f, 1.0f, 0.0f}, true);
    struct Case {
        const char* name;
        float speed;
        float birdDistance;  // 0: no bird
        bool teleports;
    };
    const Case cases[] = {
        {"speed at the limit", 12.0f, 0.0f, false},  {"speed above it", 12.5f, 0.0f, true},
        {"bird at the distance", 0.0f, 50.0f, true}, {"bird beyond it", 0.0f, 50.5f, false},
        {"both at once", 20.0f, 10.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        started->clear();
        TeleporterPig* pig = MakeTeleporter();
        Shootable* bird = nullptr;
        if (c.birdDistance > 0.0f) {
            bird = MakeBird({c.birdDistance, 0.0f, 0.0f});
            // A kinematic bird is not moved by gravity or contacts, so its distance stays exact;
            // 50 and 50.5 lie too close together for any drift.
            bird->GetComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
            Frames(1);  // the tracker hears it; the pig may already act on it
        }
        Speed(pig, c.speed);
        Frames(1);
        EXPECT_EQ(started->size(), c.teleports ? 1u : 0u);
        // A flight of 0.1 seconds takes five frames, so a pig that left one frame early, while the
        // bird was being noticed, is still under way here.
        EXPECT_EQ(pig->IsTeleporting(), c.teleports);
        WaitTillLanded(pig);
        EXPECT_EQ(pig->NumberOfTeleportsLeft(), c.teleports ? 2 : 3);
        Engine::Object::Destroy(pig->GameObject());
        if (bird != nullptr) Engine::Object::Destroy(bird->GameObject());
        // Lets the destroyed pig and bird disappear before the next case builds new ones at the
        // same places.
        Frames(1);
    }
}

// A failed search must cost nothing: no event, no teleport used and no cooldown. The cooldown is
// set to 5 seconds so that one started by mistake would show in the timer and would also hold up
// the later teleport.
TEST_F(TeleporterPigTest, WithoutADestinationThePigStaysAndTriesAgainEveryFrame) {
    towerSlot->Transform()->SetPosition({-40.0f, -1.0f, 0.0f});  // its top is the blocked slot's spot
    Slot({-40.0f, 0.0f, 0.0f}, Level::PigType::Large);
    Engine::GameObject* blocker = Engine::GameObject::Create("Blocker");
    blocker->Transform()->SetPosition({-40.0f, 0.5f, 0.0f});
    // The circle covers y from 0.2 to 0.8 directly above the slot, so there is no room for a pig.
    blocker->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.3f);
    TeleporterPig* pig = MakeTeleporter([](TeleporterPig& p) { p.m_cooldownBetweenTeleports = 5.0f; });
    for (int i = 0; i < 5; ++i) {
        // Renewed before each frame so that the trigger holds in all five. The pig drifts 0.26 a
        // frame, about 1.3 in total, which leaves the slot well over 20 away.
        Speed(pig, 13.0f);
        Frames(1);
    }
    EXPECT_TRUE(started->empty());
    EXPECT_EQ(pig->NumberOfTeleportsLeft(), 3);
    EXPECT_FLOAT_EQ(pig->CooldownTimer(), 0.0f);
    Engine::Object::Destroy(blocker);
    Frames(1);
    Speed(pig, 13.0f);
    Frames(1);
    EXPECT_EQ(started->size(), 1u);
}

TEST_F(TeleporterPigTest, ATeleportFreezesAndHidesThePigWhileTheEffectGlidesThenCoolsDown) {
    Destination({10.0f, 0.0f, 0.0f}, true);
    Engine::GameObject* effectTemplate = Engine::GameObject::Create("Moving");
    effectTemplate->SetActive(false);
    auto* moving = effectTemplate->AddComponent<VisualEffect>();
    TeleporterPig* pig = MakeTeleporter([&](TeleporterPig& p) {
        p.m_teleportMovingEffectTemplate = moving;
        p.m_teleportDuration = 0.2f;
        p.m_cooldownBetweenTeleports = 1.0f;
    });
    auto* body = pig->GetComponent<Engine::Rigidbody2D>();
    // Tilted well away from upright, so the later check on Up proves that the teleport
    // straightened the pig.
    pig->Transform()->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 70.0f));
    Speed(pig, 13.0f);
    Frames(1);
    ASSERT_EQ(started->size(), 1u);
    EXPECT_EQ(started->front().GO, pig->GameObject());
    EXPECT_EQ(started->front().SceneObject(), pig->GameObject());
    EXPECT_EQ(body->BodyType(), Engine::RigidbodyType2D::Kinematic);
    EXPECT_NEAR(pig->Transform()->Up().y, 1.0f, 1e-5f);  // upright
    std::vector<VisualEffect*> effects;
    // Inactive objects are included in the search, so the template turns up too and has to be
    // skipped. What remains is the copy the pig made.
    for (auto* effect : Engine::Object::FindObjectsOfType<VisualEffect>(true)) {
        if (effect != moving) effects.push_back(effect);
    }
    ASSERT_EQ(effects.size(), 1u);
    // A Ref instead of a plain pointer, because the copy is destroyed on landing and the test then
    // asks whether it is still there.
    Engine::Ref<VisualEffect> copy = effects.front();
    // Five of the flight's ten frames have now passed, so the effect must be strictly between the
    // start at 0 and the destination at 10. The eight frames after that take it past the end.
    Frames(4);
    ASSERT_TRUE(copy);
    EXPECT_GT(copy->Transform()->Position().x, 0.0f);
    EXPECT_LT(copy->Transform()->Position().x, 10.0f);
    EXPECT_TRUE(finished->empty());
    Frames(8);
    EXPECT_FALSE(copy);
    ASSERT_EQ(finished->size(), 1u);
    EXPECT_EQ(body->BodyType(), Engine::RigidbodyType2D::Dynamic);
    // The timer starts at 1 second on landing, and just a few frames have passed since, so more
    // than half of it must be left.
    EXPECT_GT(pig->CooldownTimer(), 0.5f);
    Speed(pig, 13.0f);
    Frames(5);
    EXPECT_EQ(started->size(), 1u);  // cooling down
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
