// The choice of a bird's abilities controller, the factory registry's single-match rule, both
// controllers and the template ability base.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "game/birds/ShootableEvents.h"
#include "engine/ui/Input.h"
#include "engine/ui/ScriptedInput.h"
#include "game/level/Slingshot.h"
#include "ui/ports/shell/OutInput.h"
#include "game/birds/abilities/Abilities.h"
#include "game/birds/abilities/DefaultAbility.h"
#include "game/birds/abilities/ShootableAbility.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/objects/cameras/CameraEvents.h"
#include "commons/assets/IAssetLoader.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/tests/EngineTestSupport.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using namespace Gameplay::Abilities;
using Configuration::AbilitiesConfiguration;
using Configuration::AbilityConfiguration;

// Leaves the decision to the real base class and counts the clicks it accepted, so a refused click
// shows as an unchanged count.
class CountingAbility final : public ShootableAbility {
public:
    int32_t accepted = 0;
    bool ClickedInMidAir() override {
        bool result = ShootableAbility::ClickedInMidAir();
        if (result) ++accepted;
        return result;
    }
};

// Stands in for an ability on the configured path and writes the calls it gets as words into a
// shared list. The overrides with empty bodies leave no entry, so a test can compare the whole
// list and still make those calls.
class RecordingAbility final : public IAbility {
public:
    // The list belongs to the factory that made the ability, so the factory has to outlive it; the
    // entries remain readable after the ability is gone.
    explicit RecordingAbility(std::vector<std::string>* calls) : m_calls(calls) {}
    Runtime::EventSource<>& Activated() override { return activated; }
    bool IsActivated() const override { return false; }
    bool IsInProgress() const override { return false; }
    void SetAbilityOwner(IAbilityOwner* owner) override { m_calls->push_back(owner != nullptr ? "owner" : "no owner"); }
    void SetDisabled(bool) override {}
    void Activate() override {
        m_calls->push_back("activate");
        // Raising the event is what lets the controller's side hear of the activation; the test
        // that expects the bird's triggered event on the configured path depends on it.
        activated.Raise();
    }
    void OnAbilityOwnerDied(bool) override { m_calls->push_back("died"); }
    void OnCollision(const Engine::Collision2D&, bool noDamage) override {
        m_calls->push_back(noDamage ? "no damage" : "damage");
    }
    void OnResumeFlight() override {}
    void OnEnteredBumperTrigger() override {}
    void OnEnteredSlide() override {}
    void OnBeforeTeleportation() override {}
    void OnAfterTeleportation(Engine::Vector3) override {}
    void OnLauncherAttach(Engine::GameObject*) override {}
    Runtime::Event<> activated;

private:
    std::vector<std::string>* m_calls;
};

// Accepts exactly one type name. The types it was asked to create and the calls on its abilities
// are kept apart, and all its abilities write to the same call list.
class TestFactory final : public IAbilityFactory {
public:
    explicit TestFactory(std::string accepts) : m_accepts(std::move(accepts)) {}
    bool CanCreate(const AbilityType& type) const override { return type.Value == m_accepts; }
    std::unique_ptr<IAbility> Create(const AbilityType& type) override {
        created.push_back(type.Value);
        return std::make_unique<RecordingAbility>(&calls);
    }
    std::vector<std::string> created;
    std::vector<std::string> calls;

private:
    std::string m_accepts;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Registers a factory registry that knows just the dive factory, so a bird takes the configured
// path here only for the type "DiveNew" unless a test replaces the services.
class AbilityTest : public BirdTest {
protected:
    AbilityTest() {
        ::ServiceLocator<AbilitiesFactory>::SetService(
            std::make_shared<AbilitiesFactory>(std::vector<std::shared_ptr<IAbilityFactory>>{dive}));
    }
    // The services are global, so both are reset here. The configuration is cleared too, although
    // just some tests set it, or the next test would choose controllers by this one's settings.
    ~AbilityTest() override {
        ::ServiceLocator<AbilitiesFactory>::SetService(nullptr);
        ::ServiceLocator<Commons::Configuration::IConfigurationDataProvider<AbilitiesConfiguration>>::SetService(
            nullptr);
    }

    // An inactive ability template with `allowed` activations.
    Engine::GameObject* AbilityTemplate(int32_t allowed, bool disableOnCollision = false) {
        Engine::GameObject* object = Engine::GameObject::Create("Ability");
        // Switched off before the component is added, so the ability is at no point part of an
        // active object while it serves as a template.
        object->SetActive(false);
        auto* ability = object->AddComponent<CountingAbility>();
        ability->m_numberOfMidAirClicksAllowed = allowed;
        ability->m_disableOnCollision = disableOnCollision;
        return object;
    }
    // The id and the template are set while MakeBird builds the bird, so the controller the tests
    // read straight afterwards was chosen from them. Without a template the prefab field is null.
    Shootable* BirdWith(std::string abilityId, Engine::GameObject* abilityTemplate = nullptr) {
        return MakeBird({0.0f, 0.0f, 0.0f}, 1.0f, [&](Shootable& s) {
            s.m_abilityId = abilityId;
            s.m_shootableAbilityPrefab = abilityTemplate;
        });
    }
    // Gives null for a bird on the configured path. The static cast holds because the templates
    // made by AbilityTemplate carry a CountingAbility.
    static CountingAbility* TemplateAbility(Shootable* bird) {
        auto* controller = dynamic_cast<ShootableAbilitiesController*>(bird->AbilitiesController());
        return controller != nullptr ? static_cast<CountingAbility*>(controller->Ability()) : nullptr;
    }

    // The initializer runs before the constructor's body, which is why the body can already put
    // this factory into the registry.
    std::shared_ptr<TestFactory> dive = std::make_shared<TestFactory>("DiveNew");
};

TEST_F(AbilityTest, WithTheDefaultConfigurationOnlyDiveBirdsTakeTheConfiguredPath) {
    Shootable* diver = BirdWith("Dive");
    ASSERT_NE(dynamic_cast<AbilitiesController*>(diver->AbilitiesController()), nullptr);
    // The bird's id is "Dive", but the factory is asked for the type that the configuration maps
    // it to.
    EXPECT_EQ(dive->created, (std::vector<std::string>{"DiveNew"}));
    // Being built gives the ability its owner and nothing else; an "activate" here would mean that
    // set-up fired it.
    EXPECT_EQ(dive->calls, (std::vector<std::string>{"owner"}));

    Shootable* bomber = BirdWith("Bomb", AbilityTemplate(1));
    EXPECT_NE(dynamic_cast<ShootableAbilitiesController*>(bomber->AbilitiesController()), nullptr);
    EXPECT_NE(TemplateAbility(bomber), nullptr);
    // Still one creation, so the second bird got its controller without the factory being asked.
    EXPECT_EQ(dive->created.size(), 1u);
}

TEST_F(AbilityTest, AConfiguredActivationAnnouncesTheBirdAndForwardsFlightEvents) {
    // Recording starts before the bird exists, so an announcement made too early, during its
    // creation, would raise the count as well.
    auto triggered = Record<ShootableAbilityTriggeredEventArgs>();
    Shootable* diver = BirdWith("Dive");
    diver->ForceAbilityToActivate();
    ASSERT_EQ(triggered->size(), 1u);
    EXPECT_EQ(triggered->front().Shootable, diver);
    diver->Die(true);
    // Comparing the whole list checks the order too: the owner is known before the activation, and
    // a single forced activation reaches the ability once.
    EXPECT_EQ(dive->calls, (std::vector<std::string>{"owner", "activate", "died"}));
}

TEST_F(AbilityTest, SwitchedOffConfigurationSendsEveryBirdDownTheTemplatePath) {
    auto configuration = std::make_shared<FakeConfigurationDataProvider<AbilitiesConfiguration>>();
    // A default configuration already holds an entry for "Dive", as the lookup test shows, so this
    // switch alone has to keep the bird off the configured path. It must be set before the bird is
    // made, when the controller is chosen.
    configuration->value.IsEnabled = false;
    ::ServiceLocator<Commons::Configuration::IConfigurationDataProvider<AbilitiesConfiguration>>::SetService(
        configuration);
    Shootable* diver = BirdWith("Dive", AbilityTemplate(1));
    EXPECT_NE(dynamic_cast<ShootableAbilitiesController*>(diver->AbilitiesController()), nullptr);
    EXPECT_TRUE(dive->created.empty());
}

TEST_F(AbilityTest, LookupsRefuseNoneOrSeveralMatchesWithTheirTexts) {
    // The entries below are added to the default ones, so "Dive" can still be looked up alongside
    // them.
    AbilitiesConfiguration configuration;
    configuration.Abilities.push_back(AbilityConfiguration{"DarEzid", "Laser"});
    // The two entries share an id but name different types. The lookup picks neither, and its text
    // is the same as for an id with no entry.
    configuration.Abilities.push_back(AbilityConfiguration{"Twice", "A"});
    configuration.Abilities.push_back(AbilityConfiguration{"Twice", "B"});
    // Turns the expected exception into its text so it can be compared in one line. Another
    // exception type isn't caught and fails the test, and an action that throws nothing yields "no
    // error", which matches none of the expected texts.
    auto message = [](const std::function<void()>& action) {
        try {
            action();
        } catch (const Runtime::InvalidOperationException& error) {
            return std::string(error.Message());
        }
        return std::string("no error");
    };
    EXPECT_EQ(Configuration::AbilitiesConfigurationExtensions::GetAbilityTypeById(configuration, AbilityId{"Dive"}),
              "DiveNew");
    EXPECT_EQ(message([&] {
                  Configuration::AbilitiesConfigurationExtensions::GetAbilityTypeById(configuration, AbilityId{"Blue"});
              }),
              "No configuration found for Blue");
    EXPECT_EQ(message([&] {
                  Configuration::AbilitiesConfigurationExtensions::GetAbilityTypeById(configuration,
                                                                                      AbilityId{"Twice"});
              }),
              "No configuration found for Twice");

    auto registry = ::ServiceLocator<AbilitiesFactory>::Service();
    // Making the controller for an unknown type raises nothing; the refusal comes from
    // InitializeAbility, so just that call is wrapped.
    AbilitiesController unknown(registry, AbilityType{"Laser"}, nullptr);
    EXPECT_EQ(message([&] { unknown.InitializeAbility(); }), "Unsupported ability Laser");
    // Both factories accept "DiveNew", so the registry has two matches and refuses with the same
    // text as for no match.
    AbilitiesFactory doubled({dive, std::make_shared<TestFactory>("DiveNew")});
    EXPECT_EQ(message([&] { doubled.CreateAbility(AbilityType{"DiveNew"}); }), "Unsupported ability DiveNew");

    Gameplay::AbilitiesVisualsLoader noMap(nullptr);
    EXPECT_EQ(message([&] { noMap.LoadVisuals<DefaultAbilityVisuals>(AbilityType{"Bomb"}); }),
              "Abilities visuals map not found");
    // CanCreate has to answer from the type name alone, since this loader has no asset loader
    // behind it and loading visuals would throw.
    DefaultAbilityFactory defaults(std::make_shared<Gameplay::AbilitiesVisualsLoader>(nullptr));
    EXPECT_TRUE(defaults.CanCreate(AbilityType{"BrumbleAbility"}));
    EXPECT_FALSE(defaults.CanCreate(AbilityType{"DiveNew"}));
}

TEST_F(AbilityTest, ABirdWhoseAbilityCannotBeMadeLogsTheFailureAndThenIgnoresEveryAbilityCall) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    ::ServiceLocator<AbilitiesFactory>::SetService(
        std::make_shared<AbilitiesFactory>(std::vector<std::shared_ptr<IAbilityFactory>>{}));
    // Set up ahead of the bird because the failure is logged while the bird is being made.
    EngineTests::LogCapture log;
    Shootable* diver = BirdWith("Dive");  // the default configuration asks for "DiveNew"
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "Unsupported ability DiveNew"));
    // The controller exists even though its ability could not be made, so the bird can go on
    // calling it without a check of its own.
    ASSERT_NE(diver->AbilitiesController(), nullptr);
    diver->InitAfterSpawnedInMidair({3.0f, 0.0f});
    diver->SetAbilityDisabledByTutorial(true);
    diver->ForceAbilityToActivate();
    diver->CollidedWithBumper();
    diver->ResumeFlight();
    EXPECT_FALSE(diver->HasAbilityBeenActivated());
    EXPECT_FALSE(diver->IsAbilityInProgress());
    Engine::GameObject* wall = Engine::GameObject::Create("Wall");
    // A width of 1 around x 1.5 puts the near face at 1.0, in the path of a bird sent from the
    // origin along x. The height of 10 keeps the bird from passing above or below.
    wall->Transform()->SetPosition({1.5f, 0.0f, 0.0f});
    wall->AddComponent<Engine::BoxCollider2D>()->SetSize({1.0f, 10.0f});
    Frames(10);
    EXPECT_TRUE(diver->HasCollided);
    // After the collision, death is the last of the events here that the controller would forward
    // to the missing ability.
    diver->Die(false);
    EXPECT_TRUE(diver->IsDead());
}

TEST_F(AbilityTest, ABirdWithoutEntryOrTemplateHasNoAbilityAndIgnoresEveryCall) {
    // The id has no entry in the default configuration and no template is given, so both sources
    // of an ability are absent.
    Shootable* bird = BirdWith("Plain");
    IAbilitiesController* controller = bird->AbilitiesController();
    EXPECT_TRUE(controller->AbilityIsNull());
    EXPECT_FALSE(bird->HasAbilityBeenActivated());
    EXPECT_FALSE(bird->IsAbilityInProgress());
    bird->InitAfterSpawnedInMidair({1.0f, 0.0f});
    bird->OnEnterLava(0.5f, nullptr);
    bird->ForceAbilityToActivate();
    // Entering the lava set this flag; forcing an ability that doesn't exist must not clear it as
    // a side effect.
    EXPECT_TRUE(bird->IsSwimmingInLava);  // untouched
    bird->CollidedWithBumper();
    bird->AboutToGetTeleported();
    bird->SetAbilityDisabledByTutorial(true);
    EXPECT_FALSE(bird->HasAbilityBeenActivated());

    // A template object is present this time but holds no ability component, which has to end in
    // the same null ability as having no template.
    Engine::GameObject* empty = Engine::GameObject::Create("NotAnAbility");
    empty->SetActive(false);
    EXPECT_TRUE(BirdWith("Plain", empty)->AbilitiesController()->AbilityIsNull());
}

TEST_F(AbilityTest, TheTemplateBaseCountsRefusesAndAnnouncesBeforeCounting) {
    // No activations allowed: never.
    CountingAbility* none = TemplateAbility(BirdWith("Bomb", AbilityTemplate(0)));
    // With a limit of 0 the count of 0 has already reached it, so the ability is used up before
    // its first click.
    EXPECT_TRUE(none->IsUsedUp());
    EXPECT_FALSE(none->IsEnabled());
    EXPECT_FALSE(none->ClickedInMidAir());

    // A collision disables only when the template says so, though IsEnabled reads false either way.
    for (bool disableOnCollision : {false, true}) {
        // Two activations are allowed so that a refusal after the collision can't come from the
        // limit; the flag is the one thing that differs between the passes.
        Shootable* bird = BirdWith("Bomb", AbilityTemplate(2, disableOnCollision));
        CountingAbility* ability = TemplateAbility(bird);
        ability->DisableAbilityBecauseOfCollision();
        EXPECT_FALSE(ability->IsEnabled());
        EXPECT_EQ(ability->ClickedInMidAir(), !disableOnCollision);
    }

    auto triggered = Record<ShootableAbilityTriggeredEventArgs>();
    Shootable* bird = BirdWith("Bomb", AbilityTemplate(1));
    CountingAbility* ability = TemplateAbility(bird);
    // A click count can't be -1, so if the handler doesn't run the final check fails instead of
    // passing on a leftover 0.
    int32_t countWhenAnnounced = -1;
    bus->RegisterHandler<ShootableAbilityTriggeredEventArgs>(
        std::function<void(const ShootableAbilityTriggeredEventArgs&)>(
            [&](const ShootableAbilityTriggeredEventArgs&) { countWhenAnnounced = ability->ClickCount(); }));
    // The refused attempt must cost nothing: one activation is allowed, and it is still there for
    // the second try once the block is lifted.
    bird->SetAbilityDisabledByTutorial(true);
    bird->ForceAbilityToActivate();
    EXPECT_TRUE(triggered->empty());
    bird->SetAbilityDisabledByTutorial(false);
    bird->ForceAbilityToActivate();
    ASSERT_EQ(triggered->size(), 1u);
    EXPECT_EQ(triggered->front().Shootable, bird);
    // The announcement goes out before the count rises, so a handler that reads the count sees 0
    // for the first activation.
    EXPECT_EQ(countWhenAnnounced, 0);
    EXPECT_TRUE(bird->HasActivatedAbility());
    EXPECT_TRUE(bird->HasAbilityBeenActivated());
    bird->ForceAbilityToActivate();  // used up
    EXPECT_EQ(triggered->size(), 1u);
    EXPECT_EQ(ability->accepted, 1);
}

TEST_F(AbilityTest, OnTheTemplatePathTheAButtonReachesTheAbilityOncePerPressAndOnlyInFlight) {
    // Three activations are allowed while one is expected, so a click that isn't accepted can't be
    // explained by the limit.
    Shootable* bird = BirdWith("Bomb", AbilityTemplate(3));
    CountingAbility* ability = TemplateAbility(bird);
    Engine::ScriptedInput input;
    int32_t frame = Engine::ScriptedInput::NextFrame();
    input.GamepadConnected(frame, true);
    input.GamepadButtonDown(frame, Engine::GamepadButton::A);  // before firing
    input.GamepadButtonUp(frame + 1, Engine::GamepadButton::A);
    StepTo(frame + 1);
    EXPECT_EQ(ability->accepted, 0);
    bird->InitAfterSpawnedInMidair({5.0f, 0.0f});
    bus->Send(CutsceneStartedEventArgs(nullptr, ""));  // no input during a cutscene
    // Both the press and its release fall inside the cutscene, so nothing is still held when input
    // returns.
    input.GamepadButtonDown(frame + 2, Engine::GamepadButton::A);
    input.GamepadButtonUp(frame + 3, Engine::GamepadButton::A);
    StepTo(frame + 3);
    EXPECT_EQ(ability->accepted, 0);
    bus->Send(CutsceneStoppedEventArgs(nullptr));
    // No release is scheduled, so the button is still down on the following frame. The count
    // staying at 1 there shows that the press counts and not the holding.
    input.GamepadButtonDown(frame + 4, Engine::GamepadButton::A);
    StepTo(frame + 4);
    EXPECT_EQ(ability->accepted, 1);
    EXPECT_TRUE(ability->WasActivatedThisFrame());
    EXPECT_TRUE(bird->IsAbilityInProgress());
    // One frame later the same activation no longer counts as this frame's.
    StepTo(frame + 5);
    EXPECT_FALSE(ability->WasActivatedThisFrame());
    EXPECT_EQ(ability->accepted, 1);
}

// Sends the remote's presses on the bus the frame they go down, ahead of every bird (it is made
// first), as the pad input does.
class PadPresses final : public KXBehaviour {
protected:
    void Update() override {
        // The key-down query is true just on the frame the key goes down, so holding the key sends
        // one event and not one per frame.
        if (Engine::Input::GetKeyDown(Engine::KeyCode::RightArrow))
            bus().Send(StartScreen::OnOutInputEvent::CreatePressEvent(StartScreen::OutInputType::InputPressRight));
        if (Engine::Input::GetGamepadButtonDown(Engine::GamepadButton::A))
            bus().Send(StartScreen::OnOutInputEvent::CreatePressEvent(StartScreen::OutInputType::InputShortPressA));
    }
    // The service is dereferenced without a check, so the event manager has to be registered
    // whenever a pad object updates.
    static GameStates::IEventManager& bus() { return *::ServiceLocator<GameStates::IEventManager>::Service(); }
};

// The A press that releases a bird is no tap in mid-air: neither path fires the ability with it,
// and the next press does.
TEST_F(AbilityTest, TheAPressThatReleasesTheBirdDoesNotFireItsAbility) {
    Engine::GameObject::Create("Pad")->AddComponent<PadPresses>();
    for (const bool configured : {false, true}) {
        Slingshot* slingshot = MakeSlingshot();
        Shootable* bird = configured ? BirdWith("Dive") : BirdWith("Bomb", AbilityTemplate(2));
        Load(slingshot, bird);
        // One list serves all abilities of the factory, and loading may have added to it. Emptying
        // it here makes the count below cover this pass alone.
        dive->calls.clear();
        // Gives one number for both paths: the "activate" entries in the factory's list for a
        // configured bird, the accepted clicks for a template bird.
        auto activations = [&] {
            return configured ? static_cast<int32_t>(std::count(dive->calls.begin(), dive->calls.end(), "activate"))
                              : TemplateAbility(bird)->accepted;
        };
        Engine::ScriptedInput input;
        const int32_t frame = Engine::ScriptedInput::NextFrame();
        input.GamepadConnected(frame, true);
        // The right arrow press is what activates the slingshot; the A press further down then
        // fires the bird.
        input.KeyDown(frame, Engine::KeyCode::RightArrow);
        input.KeyUp(frame + 1, Engine::KeyCode::RightArrow);
        StepTo(frame + 1);
        ASSERT_TRUE(slingshot->IsActivated) << configured;
        // Past the warm-up, then the release.
        Frames(30);
        const int32_t release = Engine::ScriptedInput::NextFrame();
        input.GamepadButtonDown(release, Engine::GamepadButton::A);
        input.GamepadButtonUp(release + 1, Engine::GamepadButton::A);
        StepTo(release);
        ASSERT_TRUE(bird->IsFired()) << configured;
        // Two more frames run, past the button's release on the first of them, so an activation
        // that arrives late from the firing press would be caught too.
        StepTo(release + 2);
        EXPECT_EQ(activations(), 0) << configured;
        // This is a new press after the earlier one was let go, and it is the first with the bird
        // already in flight.
        input.GamepadButtonDown(release + 3, Engine::GamepadButton::A);
        input.GamepadButtonUp(release + 4, Engine::GamepadButton::A);
        StepTo(release + 4);
        EXPECT_EQ(activations(), 1) << configured;
        // Destroyed at once and not at the end of the frame, or the first pass's slingshot and
        // bird would still react to the second pass's input.
        Engine::Object::DestroyImmediate(slingshot->GameObject());
        Engine::Object::DestroyImmediate(bird->GameObject());
    }
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing

namespace Brask::Tezra::Run::Testing {
namespace {

// Serves assets from texts held in memory, so a test can supply the visuals map and the templates
// without files. A key without a text gives null.
class MapLoader final : public ::Brask::Frameworks::Assets::IAssetLoader {
public:
    std::map<std::string, std::string> texts;
    std::shared_ptr<::Brask::Frameworks::Assets::Asset> LoadAsset(const std::string& key,
                                                                  ::Brask::Frameworks::Assets::AssetType) override {
        auto found = texts.find(key);
        if (found == texts.end()) return nullptr;
        return ::Brask::Frameworks::Assets::TextAsset::Create(
            key, std::vector<uint8_t>(found->second.begin(), found->second.end()));
    }
    Runtime::Task<std::shared_ptr<::Brask::Frameworks::Assets::Asset>> LoadAssetAsync(
        std::string key, ::Brask::Frameworks::Assets::AssetType type) override {
        // Nothing is awaited, so the asynchronous load gives the same result as the direct one.
        co_return LoadAsset(key, type);
    }
    void ReleaseAsset(const std::shared_ptr<::Brask::Frameworks::Assets::Asset>&) override {}
    std::vector<std::shared_ptr<::Brask::Frameworks::Assets::Asset>> LoadAllAssets(
        const std::string&, ::Brask::Frameworks::Assets::AssetType) override {
        return {};
    }
};

TEST_F(AbilityTest, ADefaultAbilityWrapsTheTemplatePowerOfItsVisualsAndMovesThemOntoTheBird) {
    // The names registered here must equal the "type" strings in the template text below, since
    // those strings are how the components are found.
    Engine::ComponentRegistry::Register<DefaultAbilityVisuals>("DefaultAbilityVisuals");
    Engine::ComponentRegistry::Register<CountingAbility>("TestCountingAbility");
    auto loader = std::make_shared<MapLoader>();
    // "Bomb" has one item in the map and "Boost" has two, which sets up both the working case and
    // the refused one.
    loader->texts["AbilitiesVisualsMap"] =
        R"({"m_items": [{"AbilityType": "Bomb", "Template": "Abilities/Bomb"}, {"AbilityType": "Boost", "Template": "Abilities/Boost"}, {"AbilityType": "Boost", "Template": "Abilities/Boost"}]})";
    // The template pairs the visuals with an ability that allows one click, so a single activation
    // is enough to use it up.
    loader->texts["Abilities/Bomb"] = R"({"name": "BombVisuals", "components": [
        {"type": "DefaultAbilityVisuals"},
        {"type": "TestCountingAbility", "fields": {"m_numberOfMidAirClicksAllowed": 1}}]})";
    auto visuals = std::make_shared<Gameplay::AbilitiesVisualsLoader>(loader);
    auto configuration = std::make_shared<FakeConfigurationDataProvider<AbilitiesConfiguration>>();
    // The bird's id and the ability type differ on purpose of the lookup: "Bomber" leads to "Bomb"
    // in the configuration, and "Bomb" leads to the template in the visuals map.
    configuration->value.Abilities.push_back(AbilityConfiguration{"Bomber", "Bomb"});
    ::ServiceLocator<Commons::Configuration::IConfigurationDataProvider<AbilitiesConfiguration>>::SetService(
        configuration);
    ::ServiceLocator<AbilitiesFactory>::SetService(std::make_shared<AbilitiesFactory>(
        std::vector<std::shared_ptr<IAbilityFactory>>{dive, std::make_shared<DefaultAbilityFactory>(visuals)}));
    auto triggered = Record<ShootableAbilityTriggeredEventArgs>();

    Shootable* bird = BirdWith("Bomber");
    // The configured controller is expected although the power itself is a template ability; the
    // default ability sits between the two.
    auto* controller = dynamic_cast<AbilitiesController*>(bird->AbilitiesController());
    ASSERT_NE(controller, nullptr);
    // Found by searching the bird and its children, and the parent check then shows that the
    // visuals were moved directly under the bird.
    auto* wrapped = bird->GetComponentInChildren<CountingAbility>();
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->Transform()->Parent(), bird->Transform());
    // True before the first activation: for a wrapped power, being in progress means that it can
    // still be used.
    EXPECT_TRUE(bird->IsAbilityInProgress());
    bird->SetAbilityDisabledByTutorial(true);
    EXPECT_TRUE(bird->IsAbilityInProgress());  // neither used up nor disabled by a collision
    bird->SetAbilityDisabledByTutorial(false);
    bird->ForceAbilityToActivate();
    ASSERT_EQ(triggered->size(), 1u);
    EXPECT_EQ(triggered->front().Shootable, bird);  // the wrapped power knows its bird
    EXPECT_TRUE(bird->HasAbilityBeenActivated());
    // The single allowed click has been spent, so the power is used up and no longer in progress.
    EXPECT_FALSE(bird->IsAbilityInProgress());

    auto message = [&](const char* type) {
        try {
            visuals->LoadVisuals<DefaultAbilityVisuals>(AbilityType{type});
        } catch (const Runtime::InvalidOperationException& error) {
            return std::string(error.Message());
        }
        return std::string("no error");
    };
    // A type without an item and a type with two are refused with the same text, as with the
    // configuration entries.
    EXPECT_EQ(message("Grenade"), "Visuals not found for ability type Grenade");
    EXPECT_EQ(message("Boost"), "Visuals not found for ability type Boost");  // two items
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
