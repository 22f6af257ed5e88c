/*
 * Exercises the components that act on a Destructible's death, plus a few small room helpers, with
 * engine time stepped in frames of 0.02 s. The destructible tests build objects while inactive,
 * set their fields, activate them, run a frame and then deal damage. Results come from events
 * gathered through Record, from probe subclasses that count or time calls, and from Engine::Ref
 * handles that turn false once their object is gone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Animator.h"
#include "game/birds/BirdEffectContracts.h"
#include "game/level/objects/LevelObjectMarkers.h"
#include "game/objects/pigs/LevelObjectContracts.h"
#include "game/run/blocks/RoomBlocks.h"
#include "game/run/tests/DestructibleTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// Counts only calls that find the explosion unspent, so a second Explode without a Reset adds
// nothing. The check must precede the base call, after which HasExploded may already be true.
class CountingExplosion final : public Explosion {
public:
    int32_t detonations = 0;
    void Explode() override {
        if (!HasExploded()) ++detonations;
        Explosion::Explode();
    }
};

// Stores the scaled time once the base launch has run. The starting -1 marks a rocket that never
// launched, which the test rules out by requiring at least 0.
class TimedRocket final : public RocketEngine {
public:
    float launchedAt = -1.0f;

protected:
    void Launch() override {
        RocketEngine::Launch();
        launchedAt = Engine::Time::ScaledTime();
    }
};

using RoomBlocksTest = DestructibleTest;

TEST_F(RoomBlocksTest, ATntBoxExplodesWhenItDiesAndAgainAfterAReset) {
    Engine::GameObject* object = Engine::GameObject::Create("TNT");
    object->SetActive(false);
    auto* explosion = object->AddComponent<CountingExplosion>();
    auto* box = object->AddComponent<Destructible>();
    box->m_maxHealth = 1.0f;
    box->GUID = "tnt";
    object->AddComponent<TNTBlock>();
    // Both recorders must exist before activation, or the created event, due by the end of the
    // first frame, could be missed.
    auto created = Record<TNTCreatedEventArgs>();
    auto exploded = Record<TNTExplodeEventArgs>();
    object->SetActive(true);
    Frames(1);
    ASSERT_EQ(created->size(), 1u);
    EXPECT_EQ(created->front().SceneObject, object);

    box->DealDamage(5.0f, false);
    EXPECT_EQ(explosion->detonations, 1);
    ASSERT_EQ(exploded->size(), 1u);
    box->Reset();
    EXPECT_FALSE(explosion->HasExploded());
    box->DealDamage(5.0f, false);
    EXPECT_EQ(explosion->detonations, 2);

    box->Reset();
    // The second death already raised both totals to 2, so unchanged numbers show that a silenced
    // death neither detonates nor sends the event.
    box->Die(0.0f, false, true, true);  // silenced
    EXPECT_EQ(explosion->detonations, 2);
    EXPECT_EQ(exploded->size(), 2u);
}

TEST_F(RoomBlocksTest, AFireworksBoxLaunchesItsRocketsOneAfterAnother) {
    Engine::GameObject* object = Engine::GameObject::Create("Fireworks");
    object->SetActive(false);
    auto* box = object->AddComponent<Destructible>();
    box->m_maxHealth = 1.0f;
    auto* fireworks = object->AddComponent<FireworksBlock>();
    std::vector<TimedRocket*> rockets;
    for (int32_t i = 0; i < 3; ++i) {
        Engine::GameObject* rocketObject = Engine::GameObject::Create("Rocket");
        rocketObject->Transform()->SetParent(object->Transform(), false);
        // The rockets start inactive under the box, so the later checks can tell that the launch
        // activated them and detached them.
        rocketObject->SetActive(false);
        rockets.push_back(rocketObject->AddComponent<TimedRocket>());
        fireworks->m_rockets.emplace_back(rockets.back());
    }
    object->SetActive(true);
    Frames(1);
    const float death = Engine::Time::ScaledTime();
    box->DealDamage(5.0f, false);
    // 20 frames are 0.4 s, well past the last launch: rocket 2 is due 2 * 0.08 = 0.16 s after the
    // death.
    Frames(20);
    for (int32_t i = 0; i < 3; ++i) {
        TimedRocket* rocket = rockets[static_cast<size_t>(i)];
        EXPECT_EQ(rocket->Transform()->Parent(), nullptr);
        EXPECT_TRUE(rocket->GameObject()->ActiveSelf());
        ASSERT_GE(rocket->launchedAt, 0.0f);
        // Invokes run in the frame pass after their time: within one frame of it.
        EXPECT_NEAR(rocket->launchedAt - death, 0.08f * static_cast<float>(i), 0.021f) << i;
    }
}

class QuantumLinkTest : public DestructibleTest {
protected:
    void SetUp() override {
        Engine::GameObject* pigObject = Engine::GameObject::Create("QuantumPig");
        pigObject->SetActive(false);
        pigDestructible = pigObject->AddComponent<Destructible>();
        pigDestructible->m_maxHealth = 10.0f;
        pigDestructible->m_destructibleType = DestructibleType::Pig;
        pig = pigObject->AddComponent<QuantumPig>();
        pigObject->SetActive(true);

        Engine::GameObject* blockObject = Engine::GameObject::Create("LinkedBlock");
        blockObject->Transform()->SetPosition({5.0f, 0.0f, 0.0f});
        blockObject->SetActive(false);
        block = blockObject->AddComponent<Destructible>();
        block->m_maxHealth = 10.0f;
        link = blockObject->AddComponent<QuantumPigLinkedObject>();
        blockObject->SetActive(true);

        // The effect passed in is an inactive template. The link holds an instance of its own,
        // which the first test finds parented to the block.
        Engine::GameObject* effectTemplate = Engine::GameObject::Create("LinkEffect");
        effectTemplate->SetActive(false);
        auto* effect = effectTemplate->AddComponent<QuantumPigEffect>();
        link->SetAsLinkedWithQuantumPig(pig, effect);
        died = Record<DestructibleDiedEventArgs>();
        Frames(1);
    }

    int32_t Deaths(Destructible* d) const {
        int32_t n = 0;
        for (const auto& e : *died) n += e.Sender == d ? 1 : 0;
        return n;
    }

    Destructible* pigDestructible = nullptr;
    QuantumPig* pig = nullptr;
    Destructible* block = nullptr;
    QuantumPigLinkedObject* link = nullptr;
    std::shared_ptr<std::vector<DestructibleDiedEventArgs>> died;
};

TEST_F(QuantumLinkTest, TheLinkedBlocksDeathKillsThePigOneSecondLater) {
    ASSERT_NE(link->InstanceEffect(), nullptr);
    EXPECT_EQ(link->InstanceEffect()->Transform()->Parent(), link->Transform());
    // Refs are taken now because the effect and the link are both destroyed within the next 0.9 s,
    // after which raw pointers would dangle.
    Engine::Ref<QuantumPigEffect> effect = link->InstanceEffect();
    Engine::Ref<QuantumPigLinkedObject> linkRef = link;
    block->DealDamage(50.0f, false);
    Frames(45);  // 0.9 s
    EXPECT_EQ(Deaths(pigDestructible), 0);
    EXPECT_FALSE(effect);
    EXPECT_FALSE(linkRef);
    // 55 frames in total make 1.1 s, so the pig must die between 0.9 and 1.1 s after the block.
    Frames(10);
    EXPECT_EQ(Deaths(pigDestructible), 1);
    EXPECT_EQ(Deaths(block), 1);
}

TEST_F(QuantumLinkTest, ThePigsDeathKillsTheBlockOneSecondLaterAfterPulsing) {
    pigDestructible->DealDamage(50.0f, false);
    link->OnPigDestroy();  // what the quantum pig does when it dies
    EXPECT_EQ(link->LinkedPig(), nullptr);
    Frames(45);
    EXPECT_EQ(Deaths(block), 0);
    Frames(10);
    EXPECT_EQ(Deaths(block), 1);
    // Another 1.2 s gives the block's death time to strike back at the pig; the count staying at 1
    // shows it does not.
    Frames(60);
    EXPECT_EQ(Deaths(pigDestructible), 1);
}

TEST_F(QuantumLinkTest, APigBeingAbsorbedIsNotKilledByItsBlock) {
    pig->GameObject()->AddComponent<Absorbable>();
    block->DealDamage(50.0f, false);
    Frames(100);
    EXPECT_EQ(Deaths(pigDestructible), 0);
    EXPECT_FALSE(pigDestructible->IsDying());
}

TEST_F(RoomBlocksTest, AScoreLabelShowsItsNumberAndGoesAfterOneAndAHalfSeconds) {
    Engine::GameObject* object = Engine::GameObject::Create("Score");
    auto* label = object->AddComponent<BlockScore>();
    label->m_scoreText = object->AddComponent<Engine::TextMesh>();
    label->SetScoreText(2500);
    EXPECT_EQ(label->m_scoreText->Text(), "2500");
    Engine::Ref<Engine::GameObject> ref = object;
    // 70 frames are 1.4 s and 80 are 1.6 s, which brackets the 1.5 s lifetime from both sides.
    Frames(70);
    EXPECT_TRUE(ref);
    Frames(10);
    EXPECT_FALSE(ref);
}

TEST_F(RoomBlocksTest, TheCameraFollowerKeepsItsFirstOffsetFromTheMainCamera) {
    Engine::GameObject* object = Engine::GameObject::Create("Follower");
    object->Transform()->SetPosition({3.0f, 2.0f, 5.0f});
    object->AddComponent<CameraSmoothFollow>();
    // This frame lets the follower take its offset before the camera moves. It must then sit at
    // the camera's new x and y plus its own starting 3 and 2, so 10 + 3 = 13 and 1 + 2 = 3, while
    // z stays 5.
    Frames(1);
    mainCamera->Transform()->SetPosition({10.0f, 1.0f, -10.0f});
    Frames(1);
    EXPECT_EQ(object->Transform()->Position(), Engine::Vector3(13.0f, 3.0f, 5.0f));
}

TEST_F(RoomBlocksTest, ADestroyNotificationReachesItsSubscribers) {
    Engine::GameObject* object = Engine::GameObject::Create("Notify");
    auto* notify = object->AddComponent<DestroyNotify>();
    int32_t heard = 0;
    Runtime::Connection connection = notify->Destroyed().Subscribe([&](DestroyNotify* sender) {
        EXPECT_EQ(sender, notify);
        ++heard;
    });
    Engine::Object::Destroy(object);
    Frames(1);
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
