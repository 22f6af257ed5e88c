#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "game/birds/ShootableEvents.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/orchestration/effects/SmallEffectComponents.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class SmallEffectsTest : public BirdTest {
protected:
    ~SmallEffectsTest() override { Engine::Time::SetTimeScale(1.0f); }
    // Frames of 0.02 s until `object` is gone; the seconds it lived, or -1 when still there after `limit`.
    float SecondsUntilGone(Engine::GameObject* object, float limit) {
        Engine::Ref<Engine::GameObject> ref(object);
        for (float t = 0.0f; t <= limit; t += static_cast<float>(kFrame)) {
            if (!ref) return t;
            Frames(1);
        }
        return -1.0f;
    }
};

TEST_F(SmallEffectsTest, AutoDestroyWithZeroGoesInTheFirstLateUpdate) {
    Engine::GameObject* object = Engine::GameObject::Create("Puff");
    object->AddComponent<AutoDestroy>()->SetTimer(0.0f);
    Engine::Ref<Engine::GameObject> ref(object);
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(SmallEffectsTest, TheSoundEffectLivesForTheLongerOfSoundAndLifetimeAndNeverWithoutASource) {
    struct Case {
        float sound;
        float expected;
    };
    for (const Case c : {Case{5.0f, 5.0f}, Case{1.0f, 2.0f}}) {
        Engine::GameObject* object = Engine::GameObject::Create("Sound");
        object->SetActive(false);
        auto* source = object->AddComponent<Engine::AudioSource>();
        source->SetClip(std::make_shared<Engine::AudioClip>(Engine::AudioClip{c.sound}));
        object->AddComponent<AutoDestroySoundEffect>()->SetLifeTime(2.0f);
        object->SetActive(true);
        source->Play();
        EXPECT_NEAR(SecondsUntilGone(object, 10.0f), c.expected, 0.1f) << "sound " << c.sound;
    }
    Engine::GameObject* silent = Engine::GameObject::Create("Silent");
    silent->AddComponent<AutoDestroySoundEffect>()->SetLifeTime(0.0f);
    EXPECT_EQ(SecondsUntilGone(silent, 1.0f), -1.0f);
}

TEST_F(SmallEffectsTest, AtTimeScaleZeroOnlyUnscaledParticlesMove) {
    auto makeSystem = [](bool unscaled) {
        Engine::GameObject* object = Engine::GameObject::Create("Particles");
        auto* system = object->AddComponent<Engine::ParticleSystem>();
        system->SetLoop(true);
        system->SetStartLifetime(100.0f);
        system->SetStartSpeed(1.0f);
        if (unscaled) object->AddComponent<UnscaledTimeParticleSystemUpdate>();
        system->Play();
        return system;
    };
    Engine::ParticleSystem* moving = makeSystem(true);
    Engine::ParticleSystem* frozen = makeSystem(false);
    Frames(5);
    Engine::Time::SetTimeScale(0.0f);
    const float movingTime = moving->PlaybackTime();
    const float frozenTime = frozen->PlaybackTime();
    Frames(10);
    EXPECT_TRUE(moving->IsPlaying());
    EXPECT_NEAR(moving->PlaybackTime() - movingTime, 0.2f, 0.001f);
    EXPECT_FLOAT_EQ(frozen->PlaybackTime(), frozenTime);
}

TEST_F(SmallEffectsTest, AFlightWhoseZCurveEndsAtTwoSecondsFinishesInOneSecondWithACamera) {
    Engine::GameObject* object = Engine::GameObject::Create("FlyingTowardsCamera");
    object->SetActive(false);
    auto* fly = object->AddComponent<FlyTowardsCamera>();
    fly->m_zCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 1.0f);
    object->SetActive(true);
    EXPECT_NEAR(SecondsUntilGone(object, 5.0f), 1.0f, 0.05f);
}

TEST_F(SmallEffectsTest, TheSpellHudEffectGoesAtOnceWhenItsBirdsFireAttemptIsAbortedAndLaterAfterATrigger) {
    Shootable* bird = MakeBird();
    Shootable* other = MakeBird({5.0f, 0.0f, 0.0f});
    Engine::GameObject* object = Engine::GameObject::Create("SpellHud");
    auto* hud = object->AddComponent<PullingSlingshotSpellGUIEffect>();
    hud->Init(bird);
    Engine::Ref<Engine::GameObject> ref(object);
    bus->Send(ShootableAbortedFireAttemptEventArgs{{other}});
    Frames(1);
    EXPECT_TRUE(ref);
    bus->Send(ShootableAbortedFireAttemptEventArgs{{bird}});
    Frames(1);
    EXPECT_FALSE(ref);

    Engine::GameObject* triggered = Engine::GameObject::Create("SpellHud");
    auto* second = triggered->AddComponent<PullingSlingshotSpellGUIEffect>();
    second->m_killTimerAfterTrigger = 0.5f;
    bus->Send(SpellTriggeredEventArgs{});
    EXPECT_NEAR(SecondsUntilGone(triggered, 2.0f), 0.5f, 0.05f);
}

TEST_F(SmallEffectsTest, ASpellProjectileAnnouncesItsBirthAndDeathOnce) {
    auto events = Record<SpellProjectileEventArgs>();
    Engine::GameObject* object = Engine::GameObject::Create("Duck");
    object->SetActive(false);
    object->AddComponent<SpellProjectile>()->m_lifeTime = 0.1f;
    object->SetActive(true);
    EXPECT_NEAR(SecondsUntilGone(object, 1.0f), 0.1f, 0.03f);
    ASSERT_EQ(events->size(), 2u);
    EXPECT_EQ((*events)[0].EventType, SpellProjectileEventType::Spawned);
    EXPECT_EQ((*events)[1].EventType, SpellProjectileEventType::Destroyed);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
