// The feature-unlock popup: its look and texts per feature, the device record that it was shown,
// the tutorial it queues, the wait (a fixed time or a fresh press) and where it leaves the player.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "engine/Resources.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/UiComponents.h"
#include "game/orchestration/events/EventManager.h"
#include "player/config/FeatureUnlockConfiguration.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/Enum.h"
#include "saga/SagaSceneComponents.h"
#include "saga/catalogue/FeatureUnlocks.h"
#include "saga/screens/FeaturePodLaunchService.h"
#include "saga/screens/GUIFeatureUnlockPopup.h"
#include "tezra/BuildPaths.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/UISceneComponents.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/testing/FakeUICore.h"

namespace Brask::Tezra::Saga {
namespace {

using GUIFeatureUnlockPopupTestsFeature = FeatureUnlock::FeatureUnlock;

// Integers land in a map the tests read directly, while strings are dropped, so GetString gives
// back the fallback or nothing. Only integer records can be checked through this store.
class GUIFeatureUnlockPopupTestsMemoryStore final : public ::IObjectStore {
public:
    std::map<std::string, int32_t> ints;
    void SetString(const std::string&, const std::string&) override {}
    std::string GetString(const std::string&) override { return {}; }
    std::string GetString(const std::string&, const std::string& fallback) override { return fallback; }
    // The count check comes first because ints[key] would insert a 0 for a missing key, and HasKey
    // would then report a key that was never set.
    int32_t GetInt(const std::string& key, int32_t fallback) override { return ints.count(key) ? ints[key] : fallback; }
    void SetInt(const std::string& key, int32_t value) override { ints[key] = value; }
    bool HasKey(const std::string& key) override { return ints.count(key) > 0; }
    void Persist() override {}
    void DeleteKey(const std::string& key) override { ints.erase(key); }
};

// Accepts every feature it is handed and keeps them in call order. The queries answer that nothing
// is queued, even after a feature was added, so a test has to look at the queued list itself.
class Tutorials final : public IFeatureUnlockTutorialController {
public:
    std::optional<GUIFeatureUnlockPopupTestsFeature> TryGetQueuedTutorial() override { return std::nullopt; }
    bool QueueTutorialForFeature(GUIFeatureUnlockPopupTestsFeature feature) override {
        queued.push_back(feature);
        return true;
    }
    bool SetTutorialSeen(GUIFeatureUnlockPopupTestsFeature) override { return false; }
    bool IsTutorialQueuedForFeature(GUIFeatureUnlockPopupTestsFeature) override { return false; }
    std::vector<GUIFeatureUnlockPopupTestsFeature> queued;
};

// The real launch service with a null first argument and no launchers. Only the configuration
// switch is replaced, so any other question the popup asks is answered by the real class.
class GUIFeatureUnlockPopupTestsPods final : public FeaturePodLaunchService {
public:
    GUIFeatureUnlockPopupTestsPods() : FeaturePodLaunchService(nullptr, Launchers{}) {}
    bool IsConfigEnabled() override { return enabled; }
    bool enabled = false;
};

class GUIFeatureUnlockPopupTest : public EngineTests::EngineTest {
protected:
    GUIFeatureUnlockPopupTest() {
        // The members declared further down are already built when this body runs, so events
        // exists here. Each requested game state is appended to states, which lets a test tell
        // that no state was requested from one that was.
        events->RegisterHandler<GameStateChangeEventArgs>(
            [this](const GameStateChangeEventArgs& e) { states.push_back(e.RequestedState()); });
    }

    FeatureUnlockPopupServices Services() {
        FeatureUnlockPopupServices services;
        services.Events = events;
        // Wraps the key instead of translating it, so an expected text such as "<Clan-Hub-Header>"
        // shows which key was asked for.
        services.Localize = [](const std::string& key) { return "<" + key + ">"; };
        services.PostSound = [this](const std::string& name) { sounds.push_back(name); };
        services.Tutorials = tutorials;
        services.Preferences = store;
        services.FeatureUnlocks = configuration;
        services.TweakData = tweaks;
        services.FeaturePods = pods;
        services.UICore = core;
        services.Performance = nullptr;
        return services;
    }

    // Builds a popup by hand in place of the template. The scene fields, the coordinator and the
    // services must all be set before Init and Show, which use them. The feature is passed as the
    // pickup's text, so a name that matches no feature can be tried as well.
    GUIFeatureUnlockPopup* Show(const std::string& feature) {
        Engine::GameObject* object = Make("GUIFeatureUnlockPopup");
        auto* popup = object->AddComponent<GUIFeatureUnlockPopup>();
        popup->m_unlockLabel = Make("Label")->AddComponent<Engine::Widgets::Label>();
        // Switched off beforehand, so that a later check that the label is active proves the popup
        // turned it on.
        popup->m_unlockLabel->GameObject()->SetActive(false);
        popup->m_rezidEdUrereruJackpotText = Make("Jackpot")->AddComponent<Engine::Widgets::Label>();
        for (GUIFeatureUnlockPopupTestsFeature type : Runtime::EnumValues<GUIFeatureUnlockPopupTestsFeature>()) {
            // Each look's object carries its feature's enum name, which is what ActiveLooks
            // reports.
            auto* look = Make(Runtime::EnumToString(type))->AddComponent<FeatureUnlockVisual>();
            look->UnlockType = type;
            popup->m_featureVisuals.emplace_back(look);
        }
        popup->m_soundId = "Interface/Unlock";
        popup->SetUICoordinator(core->coordinator);
        popup->SetServices(Services());
        auto context = std::make_shared<GUIFeatureUnlockPopup::InitContext>();
        context->Pickup = Levels::LevelPickup{Levels::LevelPickupType::FeatureUnlock, feature, 0};
        popup->Init(context, *stack);
        popup->Show(std::function<void()>());
        return popup;
    }

    // Returns the names of the looks still switched on, in the order of the enum. A test comparing
    // it with one name checks both that this look is on and that the others are off.
    std::vector<std::string> ActiveLooks(GUIFeatureUnlockPopup* popup) {
        std::vector<std::string> active;
        for (const auto& look : popup->m_featureVisuals) {
            if (look->GameObject()->ActiveSelf()) active.push_back(look->GameObject()->Name());
        }
        return active;
    }

    // The fakes belong to the fixture and are shared by each popup a test shows. Records, sounds
    // and states therefore pile up over several Show calls, and a looping test has to reset what
    // it checks.
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<GUIFeatureUnlockPopupTestsMemoryStore> store =
        std::make_shared<GUIFeatureUnlockPopupTestsMemoryStore>();
    std::shared_ptr<Tutorials> tutorials = std::make_shared<Tutorials>();
    std::shared_ptr<Player::FeatureUnlockConfiguration> configuration =
        std::make_shared<Player::FeatureUnlockConfiguration>();
    std::shared_ptr<Configuration::TweakDataConfiguration> tweaks =
        std::make_shared<Configuration::TweakDataConfiguration>();
    std::shared_ptr<GUIFeatureUnlockPopupTestsPods> pods = std::make_shared<GUIFeatureUnlockPopupTestsPods>();
    std::shared_ptr<UI::Testing::FakeUICore> core = std::make_shared<UI::Testing::FakeUICore>();
    // Must stay declared after core, because members are initialized in declaration order and this
    // one reads core->coordinator. The root callback returns null, so the stack has no parent
    // transform to offer the popups.
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, core->coordinator);
    std::vector<std::string> sounds;
    std::vector<Code::System::GameState> states;
};

TEST(FeatureUnlockTextsTest, EachFeatureHasItsLabel) {
    const auto localize = [](const std::string& key) {
        return key == "Tower-Of-Fortune-Information-Message3" ? std::string("Jackpot{0}!") : "<" + key + ">";
    };
    // Most labels are the unlock message, a space and the feature's title. A feature without a
    // title keeps the trailing space, as Arena does, and DailyChallenge uses a single text of its
    // own with no unlock message.
    const std::vector<std::pair<GUIFeatureUnlockPopupTestsFeature, std::string>> cases = {
        {GUIFeatureUnlockPopupTestsFeature::RezidEdUrereru, "<Rank-Up-Unlock-Message> <Tower-Of-Fortune-Title>"},
        {GUIFeatureUnlockPopupTestsFeature::DailyChallenge, "<Daily-Challenge-Tutorial>"},
        {GUIFeatureUnlockPopupTestsFeature::Arena, "<Rank-Up-Unlock-Message> "},
        {GUIFeatureUnlockPopupTestsFeature::AquilorsBootcamp, "<Rank-Up-Unlock-Message> <Score-Challenge-Header>"},
        {GUIFeatureUnlockPopupTestsFeature::Clans, "<Rank-Up-Unlock-Message> <Clan-Hub-Header>"},
        {GUIFeatureUnlockPopupTestsFeature::Hatchling, "<Rank-Up-Unlock-Message> <Hatchling-SagaMapUnlock>"},
        {GUIFeatureUnlockPopupTestsFeature::GuestBirds, "<Rank-Up-Unlock-Message> "},
        {GUIFeatureUnlockPopupTestsFeature::BuildYourDeck, "<Rank-Up-Unlock-Message> "},
    };
    for (const auto& [feature, label] : cases) {
        const FeatureUnlockTexts texts = FeatureUnlockTextsFor(feature, localize);
        EXPECT_EQ(texts.Label, label) << Runtime::EnumToString(feature);
        // Holds in both directions: the jackpot text is present for RezidEdUrereru and absent for
        // the other features.
        EXPECT_EQ(texts.JackpotText.has_value(), feature == GUIFeatureUnlockPopupTestsFeature::RezidEdUrereru);
    }
    // The placeholder is replaced by nothing, so "Jackpot{0}!" becomes "Jackpot!". An absent text
    // would compare unequal and fail too.
    EXPECT_EQ(FeatureUnlockTextsFor(GUIFeatureUnlockPopupTestsFeature::RezidEdUrereru, localize).JackpotText,
              "Jackpot!");
}

TEST_F(GUIFeatureUnlockPopupTest, ShowingClansRecordsItShowsItsLookAndStaysOnTheMap) {
    configuration->StayOnSagaMapAfterUnlock = true;
    GUIFeatureUnlockPopup* popup = Show("Clans");
    // The key is the prefix followed directly by the feature's name. If the popup had not written
    // it, operator[] would yield 0 and the check would fail.
    EXPECT_EQ(store->ints["HAS_UNLOCKED_SHOWNClans"], 1);
    EXPECT_EQ(ActiveLooks(popup), std::vector<std::string>{"Clans"});
    EXPECT_TRUE(popup->m_unlockLabel->GameObject()->ActiveSelf());
    EXPECT_EQ(popup->m_unlockLabel->Text(), "<Rank-Up-Unlock-Message> <Clan-Hub-Header>");
    EXPECT_EQ(sounds, std::vector<std::string>{"Interface/Unlock"});
    EXPECT_EQ(tutorials->queued,
              std::vector<GUIFeatureUnlockPopupTestsFeature>{GUIFeatureUnlockPopupTestsFeature::Clans});

    // A frame is 0.02 s, so 170 frames end at 3.4 s, just short of the 3.5 s delay, and the 10
    // further frames reach 3.6 s, just past it.
    loop.RunFrames(170, kFrame);  // 3.4 s
    EXPECT_TRUE(popup->IsOpen());
    loop.RunFrames(10, kFrame);
    EXPECT_FALSE(popup->IsOpen());
    // Staying on the map means that the popup merely closes: it raises no loading screen and
    // requests no game state.
    EXPECT_TRUE(core->loadingScreens.empty());
    EXPECT_TRUE(states.empty());
}

// One reason per pass: 0 is the configuration flag, 1 is playing saga levels from the start
// screen, 2 is the pod service being on for Hatchling. The other switches are reset at the top of
// each pass, so each reason has to be enough by itself.
TEST_F(GUIFeatureUnlockPopupTest, EachReasonToStayOnTheMapHidesThePopup) {
    for (int reason = 0; reason < 3; ++reason) {
        SCOPED_TRACE(reason);
        configuration->StayOnSagaMapAfterUnlock = false;
        tweaks->ShouldPlaySagaLevelsFromStartScreen = reason == 1;
        pods->enabled = reason == 2;
        GUIFeatureUnlockPopup* popup = Show(reason == 2 ? "Hatchling" : "Arena");
        // Set only after the popup is showing, so this pass succeeds only if the flag is read when
        // the wait ends and not when the popup opens.
        if (reason == 0) configuration->StayOnSagaMapAfterUnlock = true;
        loop.RunFrames(180, kFrame);
        EXPECT_FALSE(popup->IsOpen());
        EXPECT_TRUE(core->loadingScreens.empty());
    }
}

TEST_F(GUIFeatureUnlockPopupTest, WithNoReasonToStayItEndsOnTheStartScreenBehindTheLoadingScreen) {
    // The pod service off; then on, for a feature that is no pod the map launches.
    for (const auto& [podsOn, feature] :
         std::vector<std::pair<bool, std::string>>{{false, "Hatchling"}, {true, "Arena"}}) {
        SCOPED_TRACE(feature);
        // The fakes outlive the pass, so the loading screen and the requested states of the first
        // feature must be cleared before the second is counted.
        core->loadingScreens.clear();
        core->loadingScreenShowing = false;
        states.clear();
        pods->enabled = podsOn;
        GUIFeatureUnlockPopup* popup = Show(feature);
        loop.RunFrames(180, kFrame);
        ASSERT_EQ(core->loadingScreens.size(), 1u);
        EXPECT_EQ(core->loadingScreens[0].chapter, nullptr);
        EXPECT_FALSE(core->loadingScreens[0].isArena);
        EXPECT_TRUE(core->loadingScreens[0].animateProgress);
        // The loading screen is up but still animating. The start screen is not requested yet, and
        // the unfinished operation below still occupies the interaction layer.
        EXPECT_TRUE(states.empty());
        std::shared_ptr<UI::UIInteractionLayer> layer = popup->GetInteractionLayer();
        ASSERT_NE(layer, nullptr);
        EXPECT_FALSE(layer->CurrentOperation->HasFinished());

        // Plays the part of the loading screen finishing its animation. The callbacks are not
        // cleared between passes, so back() picks the one this pass added. Running it ends the
        // operation and requests the start screen.
        core->animationCompletes.back()();
        EXPECT_TRUE(layer->CurrentOperation->HasFinished());
        EXPECT_EQ(states, std::vector<Code::System::GameState>{Code::System::GameState::StartScreen});
    }
}

// With the click wait on, time no longer closes the popup. What counts is when a press began: one
// from before the popup is ignored for as long as it is held.
TEST_F(GUIFeatureUnlockPopupTest, WaitingForAClickIgnoresAPressHeldFromBefore) {
    configuration->WaitForClickAfterUnlock = true;
    configuration->StayOnSagaMapAfterUnlock = true;
    Engine::ScriptedInput input;
    const int32_t down = Engine::ScriptedInput::NextFrame();
    input.PointerDown(down, {10.0f, 10.0f});
    loop.RunFrames(2, kFrame);  // the press began a frame ago and is still held
    GUIFeatureUnlockPopup* held = Show("Clans");
    // 300 frames are 6 s, well past the 3.5 s delay, so a popup that still used the fixed time
    // would have closed by now.
    loop.RunFrames(300, kFrame);
    EXPECT_TRUE(held->IsOpen());

    // The release and the new press each need their own input frame and loop step. Without a step
    // in between, the popup would never see the pointer up and could not tell the second press
    // from the held one.
    input.PointerUp(Engine::ScriptedInput::NextFrame(), {10.0f, 10.0f});
    loop.Step(kFrame);
    input.PointerDown(Engine::ScriptedInput::NextFrame(), {10.0f, 10.0f});
    loop.Step(kFrame);
    EXPECT_FALSE(held->IsOpen());

    // A press that starts in the frame the popup shows closes it.
    input.PointerUp(Engine::ScriptedInput::NextFrame(), {10.0f, 10.0f});
    loop.Step(kFrame);
    input.PointerDown(Engine::ScriptedInput::NextFrame(), {10.0f, 10.0f});
    loop.Step(kFrame);
    GUIFeatureUnlockPopup* fresh = Show("Clans");
    loop.Step(kFrame);
    // The press was followed by one step before Show, against two frames in the first half. That
    // difference alone decides whether a press already down counts as fresh.
    EXPECT_FALSE(fresh->IsOpen());
}

TEST_F(GUIFeatureUnlockPopupTest, APickupNamingNoFeatureClosesAtOnce) {
    // Created before Show, so that the error logged while showing falls within its lifetime.
    TestSupport::ExpectLoggedErrors expected("names no feature");
    GUIFeatureUnlockPopup* popup = Show("Tower");
    loop.Step(kFrame);
    EXPECT_FALSE(popup->IsOpen());
    // Neither the shown record nor a tutorial may be left behind for an unknown name, and a single
    // step closes the popup without the usual delay.
    EXPECT_TRUE(store->ints.empty());
    EXPECT_TRUE(tutorials->queued.empty());
}

TEST_F(GUIFeatureUnlockPopupTest, TheShippedTemplateHasALookPerFeature) {
    Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
    struct Restore {
        // Done in a destructor because a failing ASSERT returns from the test early, and the
        // changed resource root would otherwise carry over into later tests.
        ~Restore() { Engine::Resources::SetRoot(""); }
    } restore;
    // The component types have to be registered before the template is instantiated, since the
    // template refers to them.
    Engine::RegisterUiComponents();
    UI::RegisterUISceneComponents();
    RegisterSagaSceneComponents();
    auto* popup = Engine::Templates::InstantiateComponent<GUIFeatureUnlockPopup>("UI/Saga/GUIFeatureUnlockPopup");
    ASSERT_NE(popup, nullptr);
    // Checked with ASSERT because the loop below indexes the enum's values by look position; the
    // looks must match the enum in number and in order.
    ASSERT_EQ(popup->m_featureVisuals.size(), Runtime::EnumValues<GUIFeatureUnlockPopupTestsFeature>().size());
    for (size_t i = 0; i < popup->m_featureVisuals.size(); ++i) {
        ASSERT_NE(popup->m_featureVisuals[i].Get(), nullptr);
        EXPECT_EQ(popup->m_featureVisuals[i]->UnlockType, Runtime::EnumValues<GUIFeatureUnlockPopupTestsFeature>()[i]);
    }
    EXPECT_NE(popup->m_unlockLabel.Get(), nullptr);
    EXPECT_NE(popup->m_rezidEdUrereruJackpotText.Get(), nullptr);
    // The timed tests above count their frames around this value, so changing the delay in the
    // template does not by itself keep them in step.
    EXPECT_EQ(popup->m_delayUntilReturnToStartScreen, 3.5f);
}

}  // namespace
}  // namespace Brask::Tezra::Saga
