/*
 * Checks the pig statue from its weighted choice of projectile through its timed firing sequence
 * to the trigger that starts it. The fixture installs a fake run, which records how long the room
 * is held, and a fake room, under which fired projectiles appear as children. With each wait set
 * to 1 s, a sequence for n projectiles lasts 4 + 2n seconds, and the tests step frames to moments
 * just before and after each change. The asset loader must be registered before a statue starts,
 * since its visual comes from there.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/content/Templates.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/objects/LevelObjectSceneComponents.h"
#include "game/level/objects/PigStatue.h"
#include "game/level/tests/LevelTestSupport.h"
#include "game/objects/ObjectsSceneComponents.h"
#include "game/objects/visuals/DecorativeVisuals.h"
#include "game/run/tests/DestructibleTestSupport.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class StatueRoom final : public FakeRoom {
public:
    // Fired projectiles are parented to this object, so nothing else may be placed under it if the
    // projectile count is to hold.
    Engine::GameObject* root = Engine::GameObject::Create("Room");
    Engine::GameObject* SceneObject() const override { return root; }
    Engine::Transform* Transform() const override { return root->Transform(); }
};

class StatueRun final : public FakeRun {
public:
    StatueRoom room;
    std::vector<float> roomEvents;
    // The interface is const but hands out a mutable room. The cast is well defined because the
    // fixture's run is not a const object.
    IRoom* CurrentRoom() const override { return const_cast<StatueRoom*>(&room); }
    // Keeps each requested hold time in call order, so a test can check both the length and that a
    // refused trigger adds none.
    void RoomEventOccuring(float delay) override { roomEvents.push_back(delay); }
};

class PigStatueTest : public DestructibleTest {
protected:
    PigStatueTest() {
        Gameplay::RegisterObjectsSceneComponents();
        Gameplay::RegisterLevelObjectSceneComponents();
        runInfo->SetCurrentRun(&statueRun);
        // The visual exists just as this text. Its component type is looked up by name, hence the
        // registration calls above.
        loader->Add("PigStatueVisual", R"({"name": "Visual", "components": [{"type": "PigStatueVisual"}]})");
        ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::SetService(loader);
    }
    ~PigStatueTest() override { ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::SetService(nullptr); }

    Engine::Transform* Point(const char* name, Engine::Vector3 position, float zRotation = 0.0f) {
        Engine::Transform* transform = Engine::GameObject::Create(name)->Transform();
        transform->SetPosition(position);
        transform->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, zRotation));
        return transform;
    }

    // A statue firing `projectiles` with 1 s for each wait; started after the next frame.
    PigStatue* MakeStatue(std::vector<int32_t> weights, int32_t projectiles = 2) {
        Engine::GameObject* object = Engine::GameObject::Create("Statue");
        object->SetActive(false);
        auto* statue = object->AddComponent<PigStatue>();
        for (int32_t weight : weights) {
            Engine::GameObject* projectile = Engine::GameObject::Create("Projectile");
            // These are the originals to spawn from. They are not placed under the room, so
            // Projectiles() does not count them.
            projectile->AddComponent<Engine::Rigidbody2D>()->SetMass(2.0f);
            projectile->AddComponent<Engine::CircleCollider2D>();
            projectile->SetActive(false);
            statue->m_assetsToSpawn.push_back({projectile, weight});
        }
        statue->m_head = Point("Head", {0.0f, 2.0f, 0.0f});
        statue->m_projectileSpawnPoint = Point("Muzzle", {3.0f, 2.0f, 0.0f});
        statue->m_numProjectiles = projectiles;
        // Four waits occur once: activation, before firing, after firing and cooldown.
        // Anticipation and delay repeat for each projectile, so two projectiles take 4 + 2 * 2 = 8
        // s.
        statue->m_activationTime = 1.0f;
        statue->m_waitBeforeFireTime = 1.0f;
        statue->m_fireAnticipation = 1.0f;
        statue->m_fireDelay = 1.0f;
        statue->m_waitAfterFireTime = 1.0f;
        statue->m_cooldownTime = 1.0f;
        statue->m_projectileVelocity = 10.0f;
        object->SetActive(true);
        Frames(1);
        return statue;
    }

    int32_t Projectiles() const {
        int32_t count = 0;
        for (int32_t i = 0; i < statueRun.room.Transform()->ChildCount(); ++i) ++count;
        return count;
    }

    // Adding 0.5 rounds to the nearest frame before the cast truncates. Without it, 1.1 s over a
    // 0.02 s frame could come out just under 55 and lose a frame.
    void Seconds(double seconds) { Frames(static_cast<int32_t>(seconds / kFrame + 0.5)); }

    StatueRun statueRun;
    std::shared_ptr<Level::Testing::TextAssetLoader> loader = std::make_shared<Level::Testing::TextAssetLoader>();
};

TEST_F(PigStatueTest, WeightsOneAndThreePickTheSecondForThreeOfFourDraws) {
    PigStatue* statue = MakeStatue({1, 3});
    const PigStatue::SpawnEntry* first = &statue->m_assetsToSpawn[0];
    const PigStatue::SpawnEntry* second = &statue->m_assetsToSpawn[1];
    // The weights add up to 1 and then 4. Roll 0 is below 1 and picks the first, rolls 1 to 3 are
    // below 4 and pick the second, and roll 4 lies past the total and picks nothing.
    const std::vector<const PigStatue::SpawnEntry*> expected{first, second, second, second, nullptr};
    for (int32_t roll = 0; roll < 5; ++roll) EXPECT_EQ(statue->PickEntry(roll), expected[roll]) << roll;
}

TEST_F(PigStatueTest, StartLoadsTheVisualAndMirrorsTheHeadColliderWhenFacingLeft) {
    for (float headTurn : {0.0f, 180.0f}) {
        Engine::GameObject* object = Engine::GameObject::Create("Statue");
        object->SetActive(false);
        auto* statue = object->AddComponent<PigStatue>();
        statue->m_head = Point("Head", {}, headTurn);
        statue->m_headCollider = Engine::GameObject::Create("HeadCollider");
        statue->m_bodyRotation = 30.0f;
        object->SetActive(true);
        Frames(1);
        ASSERT_NE(statue->Visual(), nullptr);
        EXPECT_TRUE(statue->Visual()->WasInitialized());
        EXPECT_EQ(statue->Visual()->Transform()->Parent(), object->Transform());
        // A head turned by 180 degrees would leave its collider upside down, so the y scale
        // becomes -1; the unturned head keeps 1.
        EXPECT_FLOAT_EQ(statue->m_headCollider->Transform()->LocalScale().y, headTurn == 0.0f ? 1.0f : -1.0f);
    }
}

TEST_F(PigStatueTest, ASequenceFiresEachProjectileFromTheMuzzleAndHoldsTheRoomForItsLength) {
    PigStatue* statue = MakeStatue({1}, 2);
    // The statue's own phases; the visual sends its own too.
    auto phases = std::make_shared<std::vector<PigStatueEventArgs>>();
    // The handler shares ownership of the list, so the list stays valid for as long as the bus
    // keeps the handler.
    bus->RegisterHandler<PigStatueEventArgs>(
        std::function<void(const PigStatueEventArgs&)>([phases](const PigStatueEventArgs& e) {
            if (e.Awake || e.Fire) phases->push_back(e);
        }));
    statue->TriggerAction();
    // The whole length is announced once, at the start: 4 + 2 * 2 = 8 s.
    ASSERT_EQ(statueRun.roomEvents, (std::vector<float>{8.0f}));
    EXPECT_TRUE(statue->IsPerformingAction());
    EXPECT_TRUE(statue->Visual()->IsRunningSequence());

    Seconds(1.1);
    ASSERT_EQ(phases->size(), 1u);  // awake and charging, from the head
    EXPECT_TRUE(phases->at(0).Awake && phases->at(0).Charge && !phases->at(0).Fire);
    EXPECT_EQ(phases->at(0).SceneObject(), statue->m_head->GameObject());
    Seconds(1.0);
    EXPECT_EQ(phases->size(), 2u);  // the first fire cue, from the muzzle
    EXPECT_TRUE(phases->back().Fire);
    EXPECT_EQ(phases->back().SceneObject(), statue->m_projectileSpawnPoint->GameObject());
    // The cue comes one anticipation, 1 s, ahead of its projectile, so nothing has been spawned
    // yet.
    EXPECT_EQ(Projectiles(), 0);
    Seconds(1.0);
    ASSERT_EQ(Projectiles(), 1);

    Engine::GameObject* shot = statueRun.room.Transform()->GetChild(0)->GameObject();
    auto* body = shot->GetComponent<Engine::Rigidbody2D>();
    EXPECT_NEAR(body->Velocity().Magnitude(), 10.0f, 0.5f);
    // The factor turns radians into degrees. The muzzle is not rotated, so its right axis is the
    // world x axis and the angle is the deviation from it.
    const float angle = std::atan2(body->Velocity().y, body->Velocity().x) * 57.2958f;
    EXPECT_LE(std::abs(angle), 10.5f);  // within the aim spread of the muzzle's right axis

    statue->TriggerAction();  // ignored while running
    EXPECT_EQ(statueRun.roomEvents.size(), 1u);
    Seconds(2.0);
    EXPECT_EQ(Projectiles(), 2);
    // The time is now 3.1 + 2.0 + 2.8 = 7.9 s, and the next step goes to 8.2 s, either side of the
    // announced 8 s.
    Seconds(2.8);
    EXPECT_TRUE(statue->IsPerformingAction());
    Seconds(0.3);
    EXPECT_FALSE(statue->IsPerformingAction());
    EXPECT_EQ(Projectiles(), 2);
    // One awake phase and two fire cues, so the ignored trigger added none.
    EXPECT_EQ(phases->size(), 3u);
}

TEST_F(PigStatueTest, WeightsAllZeroLogOncePerProjectileAndTheSequenceRunsItsFullLength) {
    PigStatue* statue = MakeStatue({0, 0}, 3);
    TestSupport::ExpectLoggedErrors expected(PigStatue::kMissingAssetError);
    statue->TriggerAction();
    // Three projectiles take 4 + 2 * 3 = 10 s. A failed pick must not shorten the sequence, so the
    // statue is still busy at 9.8 s and done at 10.2 s.
    Seconds(9.8);
    EXPECT_TRUE(statue->IsPerformingAction());
    Seconds(0.4);
    EXPECT_FALSE(statue->IsPerformingAction());
    EXPECT_EQ(expected.Count(), 3u);
    EXPECT_EQ(Projectiles(), 0);
}

TEST_F(PigStatueTest, ABlockHittingTheTriggerTwiceFiresTheStatueThenDiesWithScore) {
    PigStatue* statue = MakeStatue({1}, 1);
    auto* trigger = Engine::GameObject::Create("Face")->AddComponent<PigStatueTrigger>();
    trigger->m_face = statue;
    trigger->m_minImpactVelocity = 2.0f;
    // Stands 20 units away, so the contacts are just those made by hit().
    Destructible* block = MakeDestructible(100.0f, 1.0f, {20.0f, 0.0f, 0.0f});
    Engine::GameObject* wall = MakeWall();
    auto deaths = Record<DestructibleDiedEventArgs>();
    auto hit = [&](Engine::GameObject* by, float speed) {
        Engine::Collision2D collision;
        collision.gameObject = by;
        collision.relativeVelocity = {0.0f, -speed};
        trigger->OnCollisionEnter2D(collision);
    };

    hit(block->GameObject(), 1.9f);  // too slow
    EXPECT_FALSE(statue->IsPerformingAction());
    // The minimum speed is inclusive. The slow hit before did not count as a first one, or this
    // hit would kill the block instead of starting the statue.
    hit(block->GameObject(), 2.0f);
    EXPECT_TRUE(statue->IsPerformingAction());
    EXPECT_TRUE(deaths->empty());
    // The block is already remembered, so this hit kills it, even though the statue is still busy.
    hit(block->GameObject(), 3.0f);
    ASSERT_EQ(deaths->size(), 1u);
    EXPECT_EQ(deaths->at(0).Sender, block);

    // An object without a destructible stays remembered and does nothing further.
    hit(wall, 5.0f);
    hit(wall, 5.0f);
    EXPECT_EQ(deaths->size(), 1u);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
