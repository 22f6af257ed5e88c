// The visual effects: the pool of ready copies, the weighted picks, tinting, the play announcement,
// the copies going back to their pool, and the bird sparkles.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/Random.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/effects/BirdSparklesFactory.h"
#include "game/birds/effects/VisualEffect.h"
#include "game/birds/effects/VisualEffectPool.h"
#include "game/birds/effects/VisualEffectSelections.h"
#include "game/orchestration/events/EventManager.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Gameplay::VFX {
namespace {

// Checks how visual effects are pooled, picked, tinted, played and given back, and how sparkles
// are attached to a bird. The fixture owns an engine loop and an event manager, and publishes the
// manager through the service locator, where effects can reach it while a test runs. Template
// makes the effects that pools copy and selections choose from. A pool moves its copies between a
// ready list and an occupied list, so most pool tests hand a copy out, use it and then count both
// lists. Frames is needed where the outcome appears only after the engine has stepped.
class VisualEffectTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the bus already exists when it is registered.
    VisualEffectTest() { ::ServiceLocator<GameStates::IEventManager>::SetService(bus); }
    // Cleared so that a later test cannot pick up this test's bus from the global locator.
    ~VisualEffectTest() override { ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr); }

    // An effect template; `withParticles` gives it a looping particle system that stays alive.
    VisualEffect* Template(const std::string& name, bool withParticles = false) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        if (withParticles) {
            auto* system = object->AddComponent<Engine::ParticleSystem>();
            system->SetLoop(true);
            // Far longer than the few 0.02 s steps a test takes, so the particles cannot run out
            // during it.
            system->SetStartLifetime(100.0f);
        }
        return object->AddComponent<VisualEffect>();
    }

    void Frames(int32_t count) {
        for (int32_t i = 0; i < count; ++i) loop.Step(0.02);
    }

    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
};

TEST_F(VisualEffectTest, PoolingKeepsTheFirstCountAndNeverPoolsEffectsFlyingTowardsTheCamera) {
    VisualEffectPool pool;
    VisualEffect* boom = Template("Boom");
    // Put on the template to show that copies lose it: a copy that destroyed itself could never go
    // back to its pool.
    boom->GameObject()->AddComponent<AutoDestroyParticles>();
    pool.CreateAndAddEffectToPool(boom, 3);
    // The second call for the same name changes nothing: the pool stays at 3 copies, neither 7 nor
    // 10.
    pool.CreateAndAddEffectToPool(boom, 7);
    ASSERT_NE(pool.Item("Boom"), nullptr);
    ASSERT_EQ(pool.Item("Boom")->AvailableEffects.size(), 3u);
    // The root's name is the pool key with a suffix, and it sits at the origin as parent of the
    // waiting copies.
    Engine::GameObject* root = Engine::GameObject::Find("Boom_PoolRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Transform()->Position(), Engine::Vector3{});
    for (const auto& copy : pool.Item("Boom")->AvailableEffects) {
        EXPECT_EQ(copy->GameObject()->Name(), "Boom");
        EXPECT_FALSE(copy->GameObject()->ActiveSelf());
        EXPECT_TRUE(copy->IsInitializedForPooling());
        EXPECT_EQ(copy->Transform()->Parent(), root->Transform());
        EXPECT_EQ(copy->GetComponent<AutoDestroyParticles>(), nullptr);
    }

    // The name alone decides here: neither a pool entry nor a root object may appear for it.
    pool.CreateAndAddEffectToPool(Template("Duck_FlyingTowardsCamera"), 5);
    EXPECT_FALSE(pool.Contains("Duck_FlyingTowardsCamera"));
    EXPECT_EQ(Engine::GameObject::Find("Duck_FlyingTowardsCamera_PoolRoot"), nullptr);
}

TEST_F(VisualEffectTest, TheLastReadyCopyIsHandedOutAndOnlyHandedOutCopiesComeBack) {
    VisualEffectPool pool;
    pool.CreateAndAddEffectToPool(Template("Boom"), 2);
    // Noted before the first request, because handing a copy out takes it off the ready list.
    const Engine::Ref<VisualEffect> last = pool.Item("Boom")->AvailableEffects.back();
    VisualEffect* first = nullptr;
    ASSERT_TRUE(pool.TryGetEffect("Boom", first));
    EXPECT_EQ(first, last.Get());
    // Copies are handed out still inactive; whoever takes one has to activate it.
    EXPECT_FALSE(first->GameObject()->ActiveSelf());
    VisualEffect* second = nullptr;
    ASSERT_TRUE(pool.TryGetEffect("Boom", second));
    VisualEffect* none = nullptr;
    // Both copies are out, and the pool does not grow to serve a third request. An exhausted pool
    // and an unknown key both answer false and leave the output pointer null.
    EXPECT_FALSE(pool.TryGetEffect("Boom", none));
    EXPECT_FALSE(pool.TryGetEffect("Unknown", none));
    EXPECT_EQ(none, nullptr);

    // Activated first, so that the check after the return shows the pool switching it off.
    first->GameObject()->SetActive(true);
    pool.ReturnEffect("Boom", first);
    EXPECT_FALSE(first->GameObject()->ActiveSelf());
    // One of the two copies is ready again, while the second is still out.
    EXPECT_EQ(pool.Item("Boom")->AvailableEffects.size(), 1u);
    EXPECT_EQ(pool.Item("Boom")->OccupiedEffects.size(), 1u);

    // A stranger is deactivated but joins neither list.
    VisualEffect* stranger = Template("Boom");
    // The name matches the pool key, but this effect was never handed out, so the total stays at 1
    // ready + 1 occupied = 2.
    pool.ReturnEffect("Boom", stranger);
    EXPECT_FALSE(stranger->GameObject()->ActiveSelf());
    EXPECT_EQ(pool.Item("Boom")->AvailableEffects.size() + pool.Item("Boom")->OccupiedEffects.size(), 2u);
    // Unlike TryGetEffect, which answers false, giving something back under an unknown key throws.
    EXPECT_THROW(pool.ReturnEffect("Unknown", first), Runtime::KeyNotFoundException);
}

TEST_F(VisualEffectTest, PackagesAndSelectionsPoolEveryEffectTheyName) {
    // The third entry is an empty reference, which pooling has to pass over without failing.
    auto* package = Engine::GameObject::Create("Package")->AddComponent<VisualEffectPackage>();
    package->m_effects = {Engine::Ref<VisualEffect>(Template("A")), Engine::Ref<VisualEffect>(Template("B")),
                          Engine::Ref<VisualEffect>()};
    VisualEffectPackageSelection packages;
    packages.m_packageEntries = {{Engine::Ref<VisualEffectPackage>(package), 1, 0.0f}};
    VisualEffectSelection effects;
    // An entry holds the effect, its weight and the intensity it requires. The required 5 does not
    // keep C out of the pool; it matters only when picking.
    effects.m_effectEntries = {{Engine::Ref<VisualEffect>(Template("C")), 1, 5.0f}};
    VisualEffectPool pool;
    pool.CreateAndAddEffectToPool(packages, 2);
    pool.CreateAndAddEffectToPool(effects, 2);
    // The cast selects the package overload, as a bare nullptr would not say which pointer type is
    // meant. A null package adds nothing.
    pool.CreateAndAddEffectToPool(static_cast<const VisualEffectPackage*>(nullptr), 2);
    for (const char* key : {"A", "B", "C"}) EXPECT_TRUE(pool.Contains(key)) << key;
}

TEST_F(VisualEffectTest, AWeightedPickWalksTheRunningSumOfTheEligibleWeights) {
    VisualEffect* first = Template("First");
    VisualEffect* never = Template("Never");
    VisualEffect* third = Template("Third");
    auto* a = Engine::GameObject::Create("PA")->AddComponent<VisualEffectPackage>();
    auto* b = Engine::GameObject::Create("PB")->AddComponent<VisualEffectPackage>();
    auto* c = Engine::GameObject::Create("PC")->AddComponent<VisualEffectPackage>();
    VisualEffectSelection effects;
    // The weights 1, 0 and 3 sum to 4, giving running sums of 1, 1 and 4. A draw of 0 falls below
    // the first sum and picks First; draws 1 to 3 pass it and pick Third. The middle entry never
    // raises the sum, so no draw can land on it.
    effects.m_effectEntries = {{Engine::Ref<VisualEffect>(first), 1, 0.0f},
                               {Engine::Ref<VisualEffect>(never), 0, 0.0f},
                               {Engine::Ref<VisualEffect>(third), 3, 0.0f}};
    VisualEffectPackageSelection packages;
    packages.m_packageEntries = {{Engine::Ref<VisualEffectPackage>(a), 1, 0.0f},
                                 {Engine::Ref<VisualEffectPackage>(b), 0, 0.0f},
                                 {Engine::Ref<VisualEffectPackage>(c), 3, 0.0f}};
    std::set<int32_t> draws;
    for (int32_t seed = 0; seed < 64; ++seed) {
        // The same seed is set again before each pick, so the pick sees the very draw stored in r.
        // This holds only while a pick makes Range(0, 4), over the total weight, its first random
        // call.
        Engine::Random::InitState(seed);
        const int32_t r = Engine::Random::Range(0, 4);
        draws.insert(r);
        Engine::Random::InitState(seed);
        EXPECT_EQ(effects.GetRandomWeightedEffect(0.0f), r == 0 ? first : third) << r;
        Engine::Random::InitState(seed);
        EXPECT_EQ(packages.GetRandomWeightedPackage(0.0f), r == 0 ? a : c) << r;
    }
    // Proves that the 64 seeds produced every possible draw, so both the First and the Third
    // outcome were really tested.
    EXPECT_EQ(draws, (std::set<int32_t>{0, 1, 2, 3}));
    // The default is the first entry and an index goes by list position; neither looks at weights
    // or draws a number.
    EXPECT_EQ(packages.GetDefaultPackage(), a);
    EXPECT_EQ(packages.GetPackageByIndex(2), c);
    EXPECT_EQ(VisualEffectPackageSelection{}.GetDefaultPackage(), nullptr);
}

TEST_F(VisualEffectTest, BelowEveryRequiredIntensityOrWithoutWeightNothingIsPicked) {
    VisualEffectSelection effects;
    effects.m_effectEntries = {{Engine::Ref<VisualEffect>(Template("Big")), 2, 10.0f},
                               {Engine::Ref<VisualEffect>(Template("Huge")), 2, 20.0f}};
    auto* package = Engine::GameObject::Create("P")->AddComponent<VisualEffectPackage>();
    VisualEffectPackageSelection packages;
    packages.m_packageEntries = {{Engine::Ref<VisualEffectPackage>(package), 1, 10.0f}};
    // With nothing eligible the answer is null; there is no fallback to the entry with the lowest
    // requirement.
    EXPECT_EQ(effects.GetRandomWeightedEffect(9.9f), nullptr);
    EXPECT_EQ(packages.GetRandomWeightedPackage(9.9f), nullptr);
    // The limit is inclusive: an intensity of exactly 10 satisfies a requirement of 10.
    EXPECT_EQ(packages.GetRandomWeightedPackage(10.0f), package);
    // Here the intensity is sufficient but the eligible weights sum to 0, so there is nothing to
    // draw from.
    effects.m_effectEntries = {{Engine::Ref<VisualEffect>(Template("Weightless")), 0, 0.0f}};
    EXPECT_EQ(effects.GetRandomWeightedEffect(100.0f), nullptr);
}

TEST_F(VisualEffectTest, TintReachesParticlesAndTextOnlyWhenTheEffectUsesTint) {
    const Engine::Color white(1.0f, 1.0f, 1.0f, 1.0f);
    const Engine::Color red(1.0f, 0.0f, 0.0f, 1.0f);
    for (const bool useTint : {false, true}) {
        Engine::GameObject* object = Engine::GameObject::Create("Tinted");
        // Kept inactive until the particles, the text and m_useTint are in place, so the effect
        // first becomes active with everything it may tint already there.
        object->SetActive(false);
        auto* system = object->AddComponent<Engine::ParticleSystem>();
        system->SetStartColor(white);
        auto* text = object->AddComponent<Engine::TextMesh>();
        auto* effect = object->AddComponent<VisualEffect>();
        effect->m_useTint = useTint;
        object->SetActive(true);
        effect->SetTint(red);
        // Without m_useTint the call to SetTint is accepted but leaves both colours white.
        EXPECT_EQ(system->StartColor(), useTint ? red : white) << useTint;
        EXPECT_EQ(text->Color(), useTint ? red : white) << useTint;
    }
}

TEST_F(VisualEffectTest, PlayAnnouncesOneSharedRecordAndStopDisablesTheAnimators) {
    std::vector<std::string> sounds;
    std::vector<const VisualEffectPlayEventArgs*> records;
    std::vector<VisualEffect*> senders;
    auto token = bus->RegisterHandler<VisualEffectPlayEventArgs>([&](const VisualEffectPlayEventArgs& e) {
        sounds.push_back(e.SoundEventName + (e.PlaySoundIfOffscreen ? "+offscreen" : ""));
        // Only the address is kept, to be compared later; the sound name is copied because the
        // record is filled anew for the next play.
        records.push_back(&e);
        senders.push_back(e.VisualEffect);
    });
    VisualEffect* loud = Template("Loud", true);
    loud->m_soundEventName = "Boom";
    loud->m_playSoundIfOffscreen = true;
    VisualEffect* quiet = Template("Quiet");
    Engine::GameObject* fresh = Engine::GameObject::Create("Fresh");
    fresh->SetActive(false);
    fresh->AddComponent<Engine::Animator>();
    fresh->AddComponent<Engine::ParticleSystem>();
    auto* collected = fresh->AddComponent<VisualEffect>();
    fresh->SetActive(true);
    auto* freshAnimator = fresh->GetComponent<Engine::Animator>();
    // Switched off by hand so that Play has to turn it on again for the next check to pass.
    freshAnimator->SetEnabled(false);
    collected->Play();
    EXPECT_TRUE(freshAnimator->Enabled());
    EXPECT_TRUE(fresh->GetComponent<Engine::ParticleSystem>()->IsPlaying());
    collected->Stop();
    EXPECT_FALSE(freshAnimator->Enabled());
    EXPECT_FALSE(fresh->GetComponent<Engine::ParticleSystem>()->IsPlaying());
    loud->Play();
    quiet->Play();
    // The third entry carries no "+offscreen", so what Loud wrote into the record does not leak
    // into Quiet's announcement.
    EXPECT_EQ(sounds, (std::vector<std::string>{"", "Boom+offscreen", ""}));
    EXPECT_EQ(senders, (std::vector<VisualEffect*>{collected, loud, quiet}));
    // The first and third plays passed the same object, so a handler must copy whatever it wants
    // to keep beyond its call.
    EXPECT_EQ(records[0], records[2]);
    // The handler refers to this test's local vectors, so it must be gone before they are.
    bus->RemoveHandler<VisualEffectPlayEventArgs>(token);
}

TEST_F(VisualEffectTest, SpentEffectsGoBackToTheirPoolOrAreDestroyed) {
    VisualEffectPool pool;
    pool.CreateAndAddEffectToPool(Template("Puff"), 1);
    // Puff has no particles and is spent at once, while Smoke loops and is not.
    pool.CreateAndAddEffectToPool(Template("Smoke", true), 1);
    VisualEffect* puff = nullptr;
    VisualEffect* smoke = nullptr;
    ASSERT_TRUE(pool.TryGetEffect("Puff", puff));
    ASSERT_TRUE(pool.TryGetEffect("Smoke", smoke));
    for (VisualEffect* effect : {puff, smoke}) {
        // Pooled copies arrive inactive, so each is activated before it is played and stepped.
        effect->GameObject()->SetActive(true);
        effect->Play();
    }
    // A single step is enough for Puff to be noticed as finished and put back, switched off, on
    // the ready list.
    Frames(1);
    EXPECT_FALSE(puff->GameObject()->ActiveSelf());
    EXPECT_EQ(pool.Item("Puff")->AvailableEffects.size(), 1u);
    EXPECT_TRUE(smoke->GameObject()->ActiveSelf());  // its looping particles live on
    EXPECT_EQ(pool.Item("Smoke")->OccupiedEffects.size(), 1u);

    // Unpooled: Kill and AutoDestroyParticles destroy the object.
    Engine::Ref<Engine::GameObject> killed(Template("Killed")->GameObject());
    killed->GetComponent<VisualEffect>()->Kill();
    // A Ref tests false once its object is destroyed, which lets the checks below look at it
    // without touching a dead object.
    Engine::Ref<Engine::GameObject> spent(Engine::GameObject::Create("Spent"));
    // This object has no particle system, so there is nothing alive to wait for.
    spent->AddComponent<AutoDestroyParticles>();
    Engine::Ref<Engine::GameObject> unpooled(Template("Unpooled")->GameObject());
    Frames(1);
    EXPECT_FALSE(killed);
    EXPECT_FALSE(spent);
    EXPECT_TRUE(unpooled);  // no pool, no AutoDestroyParticles: lives on
}

class OneSparkle final : public IBirdSparklesProvider {
public:
    Engine::Ref<Engine::GameObject> prefab;
    int32_t initialized = 0;
    Runtime::Task<void> Initialize() override {
        ++initialized;
        // Already complete, so the test's Wait returns without needing an engine step.
        return Runtime::CompletedTask();
    }
    bool TryGet(const std::string& birdId, BirdSparkles& sparkles) const override {
        // For other ids the output is left untouched, and the false result tells the factory to
        // make nothing.
        if (birdId != "DarEzid") return false;
        sparkles = BirdSparkles{birdId, prefab};
        return true;
    }
};

TEST_F(VisualEffectTest, SparklesAreMadeUnderTheBirdOnlyForBirdsThatHaveThem) {
    auto provider = std::make_shared<OneSparkle>();
    Engine::GameObject* prefab = Engine::GameObject::Create("Trail");
    // The odd position and scale are there to be discarded: if the factory kept them, the checks
    // for the bird's position and a scale of 1 would fail.
    prefab->Transform()->SetPosition({4.0f, 5.0f, 6.0f});
    prefab->Transform()->SetLocalScale({3.0f, 3.0f, 3.0f});
    provider->prefab = Engine::Ref<Engine::GameObject>(prefab);
    BirdSparklesFactory factory(provider);
    // The factory passes initialization on to its provider, which the counter confirms happened
    // exactly once.
    factory.Initialize().Wait();
    EXPECT_EQ(provider->initialized, 1);
    Engine::GameObject* bird = Engine::GameObject::Create("Bird");
    bird->Transform()->SetPosition({10.0f, 0.0f, 0.0f});
    // A bird without sparkles is an ordinary case and gives null, not an exception.
    EXPECT_EQ(factory.Create("PinkBird", bird->Transform()), nullptr);
    Engine::GameObject* sparkle = factory.Create("DarEzid", bird->Transform());
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->Name(), "sparkle");
    EXPECT_TRUE(sparkle->ActiveSelf());
    EXPECT_EQ(sparkle->Transform()->Parent(), bird->Transform());
    // The world position equals the bird's, so the sparkle sits at its parent with no offset left
    // from the prefab.
    EXPECT_EQ(sparkle->Transform()->Position(), (Engine::Vector3{10.0f, 0.0f, 0.0f}));
    EXPECT_EQ(sparkle->Transform()->LocalScale(), (Engine::Vector3{1.0f, 1.0f, 1.0f}));
}

}  // namespace
}  // namespace Brask::Tezra::Gameplay::VFX
