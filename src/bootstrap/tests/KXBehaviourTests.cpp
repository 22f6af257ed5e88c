/*
 * Checks the component base class KXBehaviour together with the colour helpers and the particle
 * time-scale override. Probe and the listeners append each call they receive to a vector, so a
 * test drives frames or sends a message and then compares what was recorded. Time passes through
 * the Frame and Frames calls of the FrameTest fixture, with steps chosen so that due times can be
 * worked out by hand. Two service locator slots are shared by the process, so the fixture empties
 * them when a test ends. The colour tests need no scene and use a plain TEST.
 */
#include "bootstrap/commons/engine/ColorExtensions.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/engine/IGameDataProviderInitializationStateProvider.h"
#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/commons/engine/KXBehaviourConfiguration.h"
#include "bootstrap/commons/engine/ParticleSystemTimeScaleOverride.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Templates.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Transform.h"
#include "testing/ExpectLoggedErrors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Brask::Tezra::Commons::Stagebind {
namespace {

using ClientCommonsTests::FrameTest;

// Registers its methods by name in the constructor, since scheduling and messaging by member
// pointer look the method up among the registered ones.
class Probe final : public KXBehaviour {
public:
    Probe() {
        RegisterInvokable("OnTimeout", &Probe::OnTimeout);
        RegisterInvokable("Ping", &Probe::Ping);
    }
    void OnTimeout() { calls.push_back("OnTimeout"); }
    // The object's name is part of the record, so a test can tell which object answered.
    void Ping() { calls.push_back(Name() + ":Ping"); }
    // Left out of the constructor's registrations on purpose, to give the tests a pointer that has
    // no registered name.
    void Unregistered() {}

    std::vector<std::string> calls;
};

// Receives "Ping" with or without an argument, as a sibling or a parent would.
class Listener final : public Engine::Behaviour {
public:
    Listener() {
        RegisterInvokable("Ping", std::function<void()>([this] { heard.push_back("Ping"); }));
    }
    std::vector<std::string> heard;
};

// Its Ping takes an int32_t, unlike Probe's, so it shows that an argument sent with a message
// arrives.
class ParentListener final : public Engine::Behaviour {
public:
    ParentListener() { RegisterInvokable("Ping", &ParentListener::Ping); }
    void Ping(int32_t value) { heard.push_back(value); }
    std::vector<int32_t> heard;
};

class InitializationState final : public IGameDataProviderInitializationStateProvider {
public:
    bool IsInitialized() const override { return initialized; }
    bool initialized = false;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

class KXBehaviourTests : public FrameTest {
protected:
    // A state or configuration left in these slots would outlive its test and change what
    // Transform() consults in the next one.
    ~KXBehaviourTests() override {
        ::ServiceLocator<IGameDataProviderInitializationStateProvider>::SetService(nullptr);
        ::ServiceLocator<Configuration::IConfigurationDataProvider<KXBehaviourConfiguration>>::SetService(nullptr);
    }
    Probe* MakeProbe(const std::string& name) { return Engine::GameObject::Create(name)->AddComponent<Probe>(); }
};

TEST_F(KXBehaviourTests, ASiblingLookupIsRememberedEvenWhenItFoundNothing) {
    Probe* early = MakeProbe("Block");
    // This first lookup finds no renderer, and early keeps that answer even after one is added
    // below. The second probe looks for the first time afterwards and so finds it.
    EXPECT_EQ(early->Renderer(), nullptr);
    auto* renderer = early->GameObject()->AddComponent<Engine::Renderer>();
    Probe* late = early->GameObject()->AddComponent<Probe>();
    EXPECT_EQ(early->Renderer(), nullptr);
    EXPECT_EQ(late->Renderer(), renderer);

    // late has already remembered this renderer, yet a remembered object that was destroyed must
    // read as null and not as a dangling pointer.
    Engine::Object::DestroyImmediate(renderer);
    EXPECT_EQ(late->Renderer(), nullptr);
}

TEST_F(KXBehaviourTests, TheConfigurationIsConsultedForTheTransformOnlyOnceItHasBeenLoaded) {
    auto state = std::make_shared<InitializationState>();
    auto configuration =
        std::make_shared<FakeConfigurationDataProvider<KXBehaviourConfiguration>>(KXBehaviourConfiguration{true});
    ::ServiceLocator<IGameDataProviderInitializationStateProvider>::SetService(state);
    ::ServiceLocator<Configuration::IConfigurationDataProvider<KXBehaviourConfiguration>>::SetService(configuration);
    Probe* probe = MakeProbe("Bird");

    EXPECT_EQ(probe->Transform(), probe->GameObject()->Transform());
    // The provider is already registered here, but the state still says it is not initialized, so
    // the lookup must not touch it.
    EXPECT_EQ(configuration->reads, 0);
    state->initialized = true;
    EXPECT_EQ(probe->Transform(), probe->GameObject()->Transform());
    EXPECT_EQ(probe->Transform(), probe->GameObject()->Transform());
    // Two lookups after loading give two reads: the setting is asked for again on each call and
    // not cached.
    EXPECT_EQ(configuration->reads, 2);
}

TEST_F(KXBehaviourTests, InvokeByMethodCallsTheComponentsOwnRegisteredMethodAfterTheDelay) {
    Probe* probe = MakeProbe("Pig");
    probe->Invoke(&Probe::OnTimeout, 2.0f);
    // Seven steps of 0.25 make 1.75 seconds, still short of the 2 second delay; the eighth reaches
    // it exactly. Quarters add up without rounding error in binary, so the boundary is sharp.
    Frames(7, 0.25);
    EXPECT_TRUE(probe->IsInvoking(&Probe::OnTimeout));
    EXPECT_TRUE(probe->calls.empty());
    Frame(0.25);
    EXPECT_EQ(probe->calls, std::vector<std::string>{"OnTimeout"});
    EXPECT_FALSE(probe->IsInvoking(&Probe::OnTimeout));

    probe->InvokeRepeating(&Probe::OnTimeout, 0.25f, 0.25f);
    // Three steps of 0.25 give three repeats. With the one call from above that makes 4, and the
    // three frames after the cancel add none.
    Frames(3, 0.25);
    probe->CancelInvoke(&Probe::OnTimeout);
    Frames(3, 0.25);
    EXPECT_EQ(probe->calls.size(), 4u);
}

TEST_F(KXBehaviourTests, AMethodThatIsNotRegisteredIsReportedAndNothingIsScheduled) {
    // The unregistered method is logged.
    TestSupport::ExpectLoggedErrors expected("is not registered by name");
    Probe* probe = MakeProbe("Pig");
    probe->Invoke(&Probe::Unregistered, 0.1f);
    EXPECT_FALSE(probe->IsInvoking(&Probe::Unregistered));
    // Without an argument the question covers every pending call of the component, so nothing was
    // scheduled under another name either.
    EXPECT_FALSE(probe->IsInvoking());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "not registered"));
}

TEST_F(KXBehaviourTests, MessagesByMethodReachTheObjectAndItsParents) {
    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    auto* parentListener = parent->AddComponent<ParentListener>();
    Probe* probe = MakeProbe("Child");
    // The upward message below travels along the transform hierarchy, so the link must exist
    // before it is sent.
    probe->Transform()->SetParent(parent->Transform());
    auto* sibling = probe->GameObject()->AddComponent<Listener>();

    probe->SendMessage(&Probe::Ping);
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Child:Ping"});
    EXPECT_EQ(sibling->heard, std::vector<std::string>{"Ping"});

    // Probe::Ping serves here as the source of the name "Ping"; the parent's own Ping has another
    // signature. The any must hold exactly an int32_t to match that parameter.
    probe->SendMessageUpwards(&Probe::Ping, std::any(int32_t{7}));
    EXPECT_EQ(parentListener->heard, std::vector<int32_t>{7});
}

TEST_F(KXBehaviourTests, InstantiateAtOriginCopiesTheObjectToTheOriginWithoutRotation) {
    Probe* probe = MakeProbe("Tower");
    probe->Transform()->SetPosition(Engine::Vector3(3.0f, 4.0f, 0.0f));
    probe->Transform()->SetRotation(Engine::Quaternion::Euler(Engine::Vector3(0.0f, 0.0f, 45.0f)));
    KXBehaviour::InstantiateAtOrigin(probe->GameObject());
    // The copy is looked up by name, the source's name followed by "(Clone)".
    Engine::GameObject* copy = Engine::GameObject::Find("Tower(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Transform()->Position(), Engine::Vector3::Zero());
    EXPECT_EQ(copy->Transform()->Rotation(), Engine::Quaternion::Identity());
}

TEST_F(KXBehaviourTests, AnOverriddenEffectPlaysInRealTimeOnceAllowedEvenWhileTheGameIsPaused) {
    // The template names its component types as text, so both must be registered before it is
    // instantiated.
    Engine::ComponentRegistry::Register<Engine::ParticleSystem>("ParticleSystem");
    Engine::ComponentRegistry::Register<Particles::ParticleSystemTimeScaleOverride>("ParticleSystemTimeScaleOverride");
    Engine::GameObject* effect = Engine::Templates::InstantiateText(
        R"({"name": "Effect", "components": [
              {"type": "ParticleSystem", "fields": {"rateOverTime": 10, "startLifetime": 10}},
              {"type": "ParticleSystemTimeScaleOverride", "fields": {"m_particleSystem": "."}}]})",
        "Effect");
    auto* system = effect->GetComponent<Engine::ParticleSystem>();
    auto* override = effect->GetComponent<Particles::ParticleSystemTimeScaleOverride>();
    EXPECT_TRUE(system->IsPaused());

    Engine::Time::SetTimeScale(0.0f);
    // With the time scale at 0 these frames carry no scaled time, and the effect has not been
    // allowed to play either.
    Frames(5, 0.1);
    EXPECT_EQ(system->PlaybackTime(), 0.0f);
    override->SetAllowedToPlay(true);
    Frames(5, 0.1);
    // Five frames of 0.1 real seconds give 0.5 seconds of playback although the game stands still.
    // At 10 particles a second that is 5 particles, and a lifetime of 10 seconds lets none expire.
    EXPECT_NEAR(system->PlaybackTime(), 0.5f, 1e-4f);
    EXPECT_EQ(system->ParticleCount(), 5);
}

// A colour with byte channels that is unrelated to the engine's type, as input for ToEngineColor.
struct ServerColor {
    uint8_t R, G, B, A;
};

TEST(KXBehaviourColors, ChannelsAreAveragedOffsetWithClampingAndConvertedFromBytes) {
    using Engine::Color;
    EXPECT_EQ(ColorExtensions::Combine(Color(1, 0, 0, 1), {Color(0, 0, 1, 1)}), Color(0.5f, 0, 0.5f, 1));
    // The base colour counts as one of the averaged colours: red is (0.3 + 0 + 0.6) / 3 = 0.3, and
    // the other channels are 0.3 / 3 = 0.1.
    EXPECT_EQ(ColorExtensions::Combine(Color(0.3f, 0.3f, 0.3f, 0.3f), {Color(0, 0, 0, 0), Color(0.6f, 0, 0, 0)}),
              Color(0.3f, 0.1f, 0.1f, 0.1f));
    EXPECT_EQ(ColorExtensions::CombineWith(Color(0, 1, 0, 0), Color(0, 0, 0, 1)), Color(0, 0.5f, 0, 0.5f));
    // Red would be 1.1 and is clamped to 1, while alpha stays 0.3 because the offset leaves it
    // alone. In the next line red would be -0.1 and is clamped to 0.
    EXPECT_EQ(ColorExtensions::GammaOffset(Color(0.9f, 0.5f, 0.1f, 0.3f), 0.2f), Color(1, 0.7f, 0.3f, 0.3f));
    EXPECT_EQ(ColorExtensions::GammaOffset(Color(0.1f, 0.5f, 0.9f, 1), -0.2f), Color(0, 0.3f, 0.7f, 1));
    EXPECT_EQ(ColorExtensions::ToEngineColor(ServerColor{255, 0, 128, 255}), Color(1, 0, 128 / 255.0f, 1));
}

}  // namespace
}  // namespace Brask::Tezra::Commons::Stagebind
