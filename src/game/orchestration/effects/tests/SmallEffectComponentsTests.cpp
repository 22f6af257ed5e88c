/*
 * Checks small effect components by letting frames pass and measuring how long their objects live,
 * or by sending events and looking at what is left. The first group covers timers, particles and a
 * projectile, largely through SecondsUntilGone. The second covers the boss switcher, which is
 * built from a JSON template and follows the boss state controller that its fixture puts in the
 * service locator. The fixtures restore the time scale and clear the service when they end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "commons/system/ServiceLocator.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Templates.h"
#include "game/orchestration/effects/EffectsSceneComponents.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "game/birds/ShootableEvents.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/orchestration/effects/SmallEffectComponents.h"

namespace Brask::Tezra::Run::Testing {
namespace {

class SmallEffectsTest : public BirdTest {
protected:
    // The time scale is global; left at the zero that one test sets, it would freeze the tests
    // that follow.
    ~SmallEffectsTest() override { Engine::Time::SetTimeScale(1.0f); }
    // Frames of 0.02 s until `object` is gone; the seconds it lived, or -1 when still there after `limit`.
    float SecondsUntilGone(Engine::GameObject* object, float limit) {
        Engine::Ref<Engine::GameObject> ref(object);
        // The check comes before the frame, so an object destroyed in the nth frame gives n times
        // 0.02 s, for example 0.5 after 25 frames.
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
    // The lifetime is 2 s in both cases: a 5 s sound outlasts it and decides, a 1 s sound does
    // not.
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
    // Even a lifetime of zero does not end an object without an audio source; -1 means it was
    // still there after one second.
    silent->AddComponent<AutoDestroySoundEffect>()->SetLifeTime(0.0f);
    EXPECT_EQ(SecondsUntilGone(silent, 1.0f), -1.0f);
}

TEST_F(SmallEffectsTest, AtTimeScaleZeroOnlyUnscaledParticlesMove) {
    auto makeSystem = [](bool unscaled) {
        Engine::GameObject* object = Engine::GameObject::Create("Particles");
        auto* system = object->AddComponent<Engine::ParticleSystem>();
        system->SetLoop(true);
        // A long particle lifetime and looping keep both systems running, so a playback time that
        // stands still can be put down to the stopped clock.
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
    // Ten frames of 0.02 s are 0.2 s of unscaled time, which this system gains although scaled
    // time stands still.
    EXPECT_NEAR(moving->PlaybackTime() - movingTime, 0.2f, 0.001f);
    EXPECT_FLOAT_EQ(frozen->PlaybackTime(), frozenTime);
}

TEST_F(SmallEffectsTest, AFlightWhoseZCurveEndsAtTwoSecondsFinishesInOneSecondWithACamera) {
    Engine::GameObject* object = Engine::GameObject::Create("FlyingTowardsCamera");
    object->SetActive(false);
    auto* fly = object->AddComponent<FlyTowardsCamera>();
    // The curve ends at 2 s but the flight is expected to take 1 s, so its duration is half the
    // curve's length.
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
    // An abort for another bird must leave this effect alone; it belongs to the bird given to
    // Init.
    bus->Send(ShootableAbortedFireAttemptEventArgs{{other}});
    Frames(1);
    EXPECT_TRUE(ref);
    bus->Send(ShootableAbortedFireAttemptEventArgs{{bird}});
    Frames(1);
    EXPECT_FALSE(ref);

    Engine::GameObject* triggered = Engine::GameObject::Create("SpellHud");
    auto* second = triggered->AddComponent<PullingSlingshotSpellGUIEffect>();
    second->m_killTimerAfterTrigger = 0.5f;
    // The event carries no spell and this effect was given no bird, yet the trigger starts its
    // half-second timer.
    bus->Send(SpellTriggeredEventArgs{});
    EXPECT_NEAR(SecondsUntilGone(triggered, 2.0f), 0.5f, 0.05f);
}

TEST_F(SmallEffectsTest, ASpellProjectileAnnouncesItsBirthAndDeathOnce) {
    auto events = Record<SpellProjectileEventArgs>();
    Engine::GameObject* object = Engine::GameObject::Create("Duck");
    object->SetActive(false);
    // The lifetime is set while the object is inactive, so it is in place when the projectile
    // wakes and announces itself.
    object->AddComponent<SpellProjectile>()->m_lifeTime = 0.1f;
    object->SetActive(true);
    EXPECT_NEAR(SecondsUntilGone(object, 1.0f), 0.1f, 0.03f);
    ASSERT_EQ(events->size(), 2u);
    EXPECT_EQ((*events)[0].EventType, SpellProjectileEventType::Spawned);
    EXPECT_EQ((*events)[1].EventType, SpellProjectileEventType::Destroyed);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing

namespace Brask::Tezra::Run::Testing {
namespace {

// A boss animation template whose switcher lists two bosses, the first with its animator below it.
std::string BossAnimationTemplate(const std::string& secondEntry) {
    // BossObject paths start below the template's root, not at the switcher that holds the list.
    // The second entry is a parameter so that a test can pass a misspelt one.
    return R"({"name": "BossAnimation", "children": [{"name": "Switcher",
        "components": [{"type": "BossSwitcher", "fields": {"m_bossList": [
            {"Type": "Grunthar", "BossObject": "Switcher/Grunthar"}, )" +
           secondEntry + R"(]}}],
        "children": [{"name": "Grunthar", "children": [{"name": "Rig", "components": [{"type": "Animator"}]}]},
                     {"name": "Brakkel", "components": [{"type": "Animator"}]}]}]})";
}

class BossSwitcherTest : public SmallEffectsTest {
protected:
    BossSwitcherTest() {
        Gameplay::RegisterEffectsSceneComponents();
        // The template text names Animator, so that name has to be registered as well before a
        // template is built.
        Engine::ComponentRegistry::Register<Engine::Animator>("Animator");
        auto collection = std::make_shared<BossMetadataCollection>();
        for (BossType type : {BossType::Grunthar, BossType::Brakkel}) {
            collection->BossList.emplace_back();
            collection->BossList.back().Type = type;
        }
        collection->BonusEventMetadata = "Bonus";
        controller = std::make_shared<BossStateController>(collection, nullptr);
        controller->Initialize();
        ::ServiceLocator<IBossStateController>::SetService(controller);
    }
    // The locator outlives the fixture, so the controller is taken out again and later tests do
    // not see it.
    ~BossSwitcherTest() override { ::ServiceLocator<IBossStateController>::SetService(nullptr); }

    static Engine::GameObject* Boss(Engine::GameObject* animation, const std::string& name) {
        return animation->Transform()->Find("Switcher/" + name)->GameObject();
    }

    std::shared_ptr<BossStateController> controller;
};

TEST_F(BossSwitcherTest, TheListComesFromTheTemplateAndOnlyTheActiveBossShowsAtStartAndWhenAsked) {
    // The active boss is chosen before the template is built, because the switcher picks whom to
    // show when it starts.
    controller->SetActiveBoss(BossType::Brakkel);
    Engine::GameObject* animation = Engine::Templates::InstantiateText(
        BossAnimationTemplate(R"({"Type": "Brakkel", "BossObject": "Switcher/Brakkel"})"), "boss-animation");
    auto* switcher = animation->GetComponentInChildren<BossSwitcher>();
    ASSERT_EQ(switcher->m_bossList.size(), 2u);
    EXPECT_EQ(switcher->m_bossList[1].Type, BossType::Brakkel);
    Frames(1);
    EXPECT_FALSE(Boss(animation, "Grunthar")->ActiveSelf());
    EXPECT_TRUE(Boss(animation, "Brakkel")->ActiveSelf());
    EXPECT_EQ(switcher->BossAnimator(), Boss(animation, "Brakkel")->GetComponent<Engine::Animator>());

    // The run-completed boss animation sets another boss and asks again.
    controller->SetActiveBoss(BossType::Grunthar);
    // This call applies the new boss at once, with no frame in between, and returns the switcher
    // it found.
    EXPECT_EQ(BossSwitcher::ShowActiveBossBelow(animation), switcher);
    EXPECT_TRUE(Boss(animation, "Grunthar")->ActiveSelf());
    EXPECT_FALSE(Boss(animation, "Brakkel")->ActiveSelf());
    // Grunthar's animator sits one level down on Rig while Brakkel carries its own, so the lookup
    // has to cover children.
    EXPECT_EQ(switcher->BossAnimator(),
              animation->Transform()->Find("Switcher/Grunthar/Rig")->GetComponent<Engine::Animator>());

    // A copy's list points at the copy's own bosses.
    Engine::GameObject* copy = Engine::Object::Instantiate(animation);
    const auto& copied = copy->GetComponentInChildren<BossSwitcher>(true)->m_bossList;
    EXPECT_EQ(copied[0].BossObject.Get(), Boss(copy, "Grunthar"));
    EXPECT_EQ(copied[1].BossObject.Get(), Boss(copy, "Brakkel"));
}

TEST_F(BossSwitcherTest, AMisspeltEntryIsAFormatErrorNamingItAndNoSwitcherIsLogged) {
    try {
        // The entry says Boss where BossObject is expected. Reading must stop with an exception
        // that names the entry by its zero-based index, 1 for the second.
        Engine::Templates::InstantiateText(BossAnimationTemplate(R"({"Type": "Brakkel", "Boss": "Switcher/Brakkel"})"),
                                           "boss-animation");
        ADD_FAILURE() << "a misspelt entry was read";
    } catch (const Runtime::FormatException& error) {
        EXPECT_NE(error.Message().find("field 'm_bossList[1]': the record has no member 'Boss'"), std::string::npos)
            << error.Message();
    }
    ::TestSupport::ExpectLoggedErrors expected("has no boss switcher");
    EXPECT_EQ(BossSwitcher::ShowActiveBossBelow(Engine::GameObject::Create("Empty")), nullptr);
    EXPECT_EQ(expected.Count(), 1u);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
