// The run-failed screens on a popup stack: the out-of-energy wait by energy kind, the buttons and
// their actions, the lost gift, the boss scene, the gamepad and the bonus-level screen's hooks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/content/Templates.h"
#include "engine/ui/UiComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/orchestration/events/EventManager.h"
#include "game/ports/audio/AudioServices.h"
#include "game/ports/saga/RunEndSagaParts.h"
#include "game/screens/hud/GUIBossHealthBar.h"
#include "game/screens/run_end/RunFailed.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/widgets/RewardIcons.h"

namespace Brask::Tezra::RunScreens {
namespace {

using StartScreen::OnOutInputEvent;
using StartScreen::OutInput;
using StartScreen::OutInputType;

// Records the levels and the owners it is given. Both levels start at -1, so a call that never
// came can't pass for level 12, and one removal drops every entry of an owner.
struct RunFailedTestsFakeSaga final : Saga::IRunEndSagaParts {
    bool IsSagaEnergyEnabled() override { return enabled; }
    void ResetWaitOnFail(Engine::GameObject*, int32_t level) override { waitOnFailLevel = level; }
    void SetEnergyBadgeLevel(Engine::GameObject*, int32_t level) override { badgeLevel = level; }
    std::unique_ptr<Saga::IEnergyButtonDisabler> CreateEnergyButtonDisabler(Engine::GameObject*,
                                                                            UI::GUI::Button*) override {
        return nullptr;
    }
    void AddSagaEnergyBarDependency(UI::DependencyOwner owner, std::shared_ptr<UI::UIInteractionLayer>) override {
        owners.push_back(owner);
    }
    void RemoveSagaEnergyBarDependency(const UI::DependencyOwner& owner) override { std::erase(owners, owner); }
    bool enabled = false;
    int32_t waitOnFailLevel = -1;
    int32_t badgeLevel = -1;
    std::vector<UI::DependencyOwner> owners;
};

struct RunFailedTestsFakePresets final : Audio::IMixerPresets {
    void AddPreset(const std::string& name, int32_t) override { active.push_back(name); }
    void RemovePreset(const std::string& name) override { std::erase(active, name); }
    // Answers whether at least one entry of that name is active. Since a removal erases all
    // entries of the name, a double add doesn't show here.
    bool Has(const std::string& name) const { return std::find(active.begin(), active.end(), name) != active.end(); }
    std::vector<std::string> active;
};

class RunFailedTests : public ::testing::Test {
protected:
    RunFailedTests() {
        // The input stack is static and outlives a test, so it is reset here and again in the
        // destructor. An entry left by another test would otherwise count as the top screen.
        OutInput::ResetForTests();
        // The lose-screen handlers and the button actions share one log, so a test can compare the
        // order of events as well as their number. They are registered here, before a screen
        // exists, because Init already sends the displayed event.
        events->RegisterHandler<Run::LoseScreenDisplayedEventArgs>(
            [this](const Run::LoseScreenDisplayedEventArgs&) { log.push_back("displayed"); });
        events->RegisterHandler<LoseScreenClosedEventArgs>(
            [this](const LoseScreenClosedEventArgs&) { log.push_back("closed"); });
        services.Events = events;
        // Only the title key gets a text with a placeholder, which the screen fills with the
        // level: "Level {0} failed" and 12 give "Level 12 failed". Any other key comes back in
        // angle brackets, so a wrong key is visible in the result.
        services.Localize = [](const std::string& key) {
            return key == "Run-Failed-Screen-Title" ? std::string("Level {0} failed") : "<" + key + ">";
        };
        services.TotalLevelNumber = [] { return 12; };
        // This and the next two lambdas read the fixture's fields when called, so a test can
        // change them between screens, and a copy of services still follows them.
        services.GiftsPickedUp = [this] { return gifts; };
        services.ActiveBossType = [this] { return bossType; };
        services.OutOfHearts = [this] { return outOfHearts; };
        services.ShowOutOfEnergyPopup = [this](bool, std::function<void()> onExitStarted) {
            // Notes how many real seconds passed since startedAt. The popup itself is only played:
            // it stays open until the test calls the stored callback.
            popupOpenedAt = static_cast<float>(Engine::Time::RealtimeSinceStartup()) - startedAt;
            popupExitStarted = std::move(onExitStarted);
            return true;
        };
        services.Presets = presets;
        services.Saga = saga;
    }
    ~RunFailedTests() override { OutInput::ResetForTests(); }

    UI::GUI::Button* Child(Engine::GameObject* parent, const char* name) {
        auto* button = Engine::GameObject::Create(name)->AddComponent<UI::GUI::Button>();
        button->Transform()->SetParent(parent->Transform(), false);
        return button;
    }

    // Builds a screen with its widgets and runs Init but not Show. Widgets, coordinator and
    // services are all in place before Init, because Init already uses them to set the title, send
    // the event and switch the audio.
    template <class Screen>
    Screen* Build(std::shared_ptr<UI::GUIFullscreenPopup::InitContextBase> context) {
        Engine::GameObject* object = Engine::GameObject::Create("RunFailedScreen");
        auto* screen = object->AddComponent<Screen>();
        back = Child(object, "BackToMenu");
        replay = Child(object, "Replay");
        backSprite = back->GameObject()->AddComponent<Engine::Widgets::Sprite>();
        title = Engine::GameObject::Create("Title")->AddComponent<Engine::Widgets::Label>();
        title->Transform()->SetParent(object->Transform(), false);
        tween = Engine::GameObject::Create("Buttons")->AddComponent<Engine::PlayTween>();
        tween->Transform()->SetParent(object->Transform(), false);
        screen->SetWidgets(back, backSprite, replay, title, tween);
        screen->SetUICoordinator(coordinator);
        screen->SetServices(services);
        // Taken just before Init, so a wait that starts in Init or Show is measured in full.
        startedAt = static_cast<float>(Engine::Time::RealtimeSinceStartup());
        screen->Init(std::move(context), *stack);
        // Attached after Init and before any input, so later button actions reach the log.
        screen->Handle()->OnClose.Add([this] { log.push_back("close"); });
        screen->Handle()->ReplayLevel.Add([this] { log.push_back("replay"); });
        return screen;
    }

    // Init and Show follow each other without a frame in between, so tests start at the very
    // beginning of the screen's timeline.
    RunFailedScreen* Open(bool showReplay = true) {
        auto context = std::make_shared<RunFailedBase::InitContext>();
        context->ShowReplayButton = showReplay;
        auto* screen = Build<RunFailedScreen>(context);
        screen->Show(std::function<void()>());
        return screen;
    }
    // Asks the coordinator and not the buttons: a blocked layer stops input even while a button
    // counts as enabled.
    bool LayerTakesInput(RunFailedBase* screen) const {
        return coordinator->IsInteractionAllowed(screen->GetInteractionLayer().get());
    }
    // Goes through the event manager as real input would. Tests read the log right after the call,
    // with no frame in between.
    void Press(OutInputType type) { events->Send(OnOutInputEvent::CreatePressEvent(type)); }

    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    // Has to stay above stack, whose initialiser takes this pointer. Members are initialised in
    // the order of declaration.
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    std::shared_ptr<RunFailedTestsFakeSaga> saga = std::make_shared<RunFailedTestsFakeSaga>();
    std::shared_ptr<RunFailedTestsFakePresets> presets = std::make_shared<RunFailedTestsFakePresets>();
    RunFailedServices services;
    std::vector<std::string> gifts;
    int32_t bossType = 0;
    bool outOfHearts = false;
    float startedAt = 0.0f;
    // -1 means that the popup never opened. Elapsed time can't be negative, so the tests check the
    // sign.
    float popupOpenedAt = -1.0f;
    std::function<void()> popupExitStarted;
    UI::GUI::Button* back = nullptr;
    UI::GUI::Button* replay = nullptr;
    Engine::Widgets::Sprite* backSprite = nullptr;
    Engine::Widgets::Label* title = nullptr;
    Engine::PlayTween* tween = nullptr;
    std::vector<std::string> log;
};

TEST_F(RunFailedTests, InitNamesTheLevelSendsTheLoseScreenAndSwitchesTheAudio) {
    auto* screen = Open();
    EXPECT_EQ(title->Text(), "Level 12 failed");
    EXPECT_EQ(backSprite->SpriteName(), "button_back");
    EXPECT_EQ(saga->waitOnFailLevel, 12);
    EXPECT_TRUE(presets->Has("LevelResult"));
    // The fixture adds no preset of its own, so "Game" could only be on here if the screen had
    // switched it on.
    EXPECT_FALSE(presets->Has("Game"));
    screen->TearDown();
    // The full comparison also shows that tearing the screen down raises neither the close nor the
    // replay action. Those belong to the buttons.
    EXPECT_EQ(log, (std::vector<std::string>{"displayed", "closed"}));
}

TEST_F(RunFailedTests, WithSagaEnergyTheBadgeNamesTheFailedLevelAndNoPopupOpens) {
    saga->enabled = true;
    // Both conditions are on at once: with saga energy enabled, missing hearts must not open the
    // popup or block the buttons.
    outOfHearts = true;
    auto* screen = Open();
    EXPECT_EQ(saga->badgeLevel, 12);
    ASSERT_EQ(saga->owners.size(), 1u);
    // 50 frames of 0.1 s make 5 s, well past the 3.5 s after which the popup would open. Its
    // absence is therefore no matter of timing.
    loop.RunFrames(50, 0.1);
    EXPECT_LT(popupOpenedAt, 0.0f);
    EXPECT_TRUE(LayerTakesInput(screen));
    screen->TearDown();
    EXPECT_TRUE(saga->owners.empty());
}

TEST_F(RunFailedTests, ADestroyedScreenDropsTheEnergyBarAndItsInputEntry) {
    saga->enabled = true;
    auto* screen = Open();
    ASSERT_EQ(OutInput::PopUpStack.size(), 1u);
    // TearDown is not called, so destruction alone has to release the energy bar and take the
    // screen off the input stack. An entry left there would point at a screen that is gone.
    Engine::Object::DestroyImmediate(screen->GameObject());
    EXPECT_TRUE(saga->owners.empty());
    EXPECT_TRUE(OutInput::PopUpStack.empty());
}

TEST_F(RunFailedTests, WithoutHeartsTheButtonsWaitThreeAndAHalfRealSecondsForThePopup) {
    outOfHearts = true;
    // Stops scaled time, so the wait can only end if it counts real seconds. With a wait on scaled
    // time the popup would never open.
    Engine::Time::SetTimeScale(0.0f);
    auto* screen = Open();
    // 34 frames of 0.1 s are 3.4 s, just short of the wait. The two further frames below bring it
    // to 3.6 s, so the popup must open between the two checks.
    loop.RunFrames(34, 0.1);
    EXPECT_LT(popupOpenedAt, 0.0f);
    EXPECT_FALSE(LayerTakesInput(screen));
    // The layer takes no input during the wait, so this click must not reach the close action.
    back->PerformClick();
    EXPECT_EQ(std::count(log.begin(), log.end(), "close"), 0);
    loop.RunFrames(2, 0.1);
    EXPECT_GE(popupOpenedAt, 3.5f);
    EXPECT_FALSE(screen->IsAnimFinished());
    ASSERT_TRUE(popupExitStarted);
    // The input comes back as soon as the popup starts to leave, before another frame has run.
    popupExitStarted();
    EXPECT_TRUE(LayerTakesInput(screen));
    loop.RunFrames(20, 0.1);
    EXPECT_TRUE(screen->IsAnimFinished());
    // The time scale is static state, so it has to be back at 1 for the tests that follow.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(RunFailedTests, ButtonsDisableEachOtherAndRunTheirActionOnce) {
    auto* screen = Open();
    // Two seconds of frames let the buttons come in before they are clicked.
    loop.RunFrames(20, 0.1);
    replay->PerformClick();
    EXPECT_EQ(log.back(), "replay");
    EXPECT_FALSE(back->IsEnabled());
    EXPECT_FALSE(replay->IsEnabled());
    // The replay has used up the one exit, so neither a close nor a second replay may follow.
    back->PerformClick();
    replay->PerformClick();
    EXPECT_EQ(std::count(log.begin(), log.end(), "replay"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "close"), 0);
    (void)screen;
}

TEST_F(RunFailedTests, AnUnboundActionLeavesTheButtonsEnabled) {
    auto* screen = Open();
    // Removes the logging handler that Build attached, which leaves the close action without a
    // receiver.
    screen->Handle()->OnClose.Clear();
    // Called directly and not through a click, to get at the returned operation. It must be
    // finished at once, as there is nothing to wait for, and the button stays usable.
    EXPECT_TRUE(screen->OnBackToMapButtonPressed()->HasFinished());
    EXPECT_TRUE(back->IsEnabled());
}

TEST_F(RunFailedTests, FtueStateHidesOnlyTheBackButton) {
    for (bool showReplay : {true, false}) {
        SCOPED_TRACE(showReplay);
        auto* screen = Open(showReplay);
        screen->Handle()->SetFTUEState(false);
        EXPECT_FALSE(back->GameObject()->ActiveSelf());
        // The replay button follows ShowReplayButton alone. With true it stays visible while the
        // back button is hidden, with false it stays hidden.
        EXPECT_EQ(replay->GameObject()->ActiveSelf(), showReplay);
        screen->Handle()->SetFTUEState(true);
        EXPECT_TRUE(back->GameObject()->ActiveSelf());
        // The next pass overwrites back and replay with new buttons, so the old screen goes first
        // and takes its input entry with it.
        Engine::Object::DestroyImmediate(screen->GameObject());
    }
}

TEST_F(RunFailedTests, TheBackKeyClicksBackUnlessBlocked) {
    auto* screen = Open();
    screen->SetBlockAndroidBackButton(true);
    screen->OnAndroidBackButtonPressed({});
    EXPECT_EQ(std::count(log.begin(), log.end(), "close"), 0);
    screen->SetBlockAndroidBackButton(false);
    screen->OnAndroidBackButtonPressed({});
    // One close after two key presses: the blocked press was dropped and not kept for the moment
    // the block ended.
    EXPECT_EQ(std::count(log.begin(), log.end(), "close"), 1);
}

TEST_F(RunFailedTests, TheGamepadActsOnlyOnceTheButtonsAreInAndTheScreenIsOnTop) {
    // Without hearts the buttons are held back by the wait, which gives the test a time when the
    // screen is open but not finished.
    outOfHearts = true;
    auto* screen = Open();
    ASSERT_FALSE(screen->IsAnimFinished());
    Press(OutInputType::InputShortPressA);
    EXPECT_EQ(std::count(log.begin(), log.end(), "replay"), 0);
    // 36 frames of 0.1 s are 3.6 s and pass the 3.5 s wait, so the popup is open and its exit
    // callback is set.
    loop.RunFrames(36, 0.1);
    ASSERT_TRUE(popupExitStarted);
    popupExitStarted();
    ASSERT_TRUE(screen->IsAnimFinished());
    Engine::GameObject* other = Engine::GameObject::Create("Other");
    // The last entry counts as the top. With another object there the screen must ignore the key,
    // and after the pop the same key closes it.
    OutInput::PopUpStack.emplace_back(other);
    Press(OutInputType::InputShortPressB);
    EXPECT_EQ(std::count(log.begin(), log.end(), "close"), 0);
    OutInput::PopUpStack.pop_back();
    Press(OutInputType::InputShortPressB);
    EXPECT_EQ(std::count(log.begin(), log.end(), "close"), 1);
    // The screen's one exit is taken: further keys do nothing.
    Press(OutInputType::InputShortPressB);
    Press(OutInputType::InputShortPressA);
    EXPECT_EQ(std::count(log.begin(), log.end(), "close"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "replay"), 0);
}

TEST_F(RunFailedTests, TheLostGiftIsTheFirstPackOrHidden) {
    auto* gacha = Engine::GameObject::Create("GachaTemplate");
    auto* food = Engine::GameObject::Create("FoodTemplate");
    auto* box = Engine::GameObject::Create("GiftBox")->AddComponent<UI::GUIGiftBox>();
    // The clone's name tells which template was picked, so the gacha and food templates are
    // distinct objects. The kind between them has no template here.
    box->Configure(gacha, nullptr, food, box->Transform());
    struct Case {
        std::vector<std::string> gifts;
        std::string shown;
    };
    // Two packs show that only the first decides: GachaGiftPack gives the gacha clone although
    // FoodPack follows. The empty string stands for a hidden box.
    for (const Case& c : {Case{{"GachaGiftPack", "FoodPack"}, "GachaTemplate(Clone)"}, Case{{}, ""}}) {
        gifts = c.gifts;
        auto context = std::make_shared<RunFailedBase::InitContext>();
        Engine::GameObject* object = Engine::GameObject::Create("Screen");
        auto* screen = object->AddComponent<RunFailedScreen>();
        // Set up by hand because Build passes no gift box, and the box has to be known before Init
        // chooses what it shows.
        screen->SetGiftsLost(box);
        screen->SetServices(services);
        screen->SetUICoordinator(coordinator);
        // The box is shared by both cases and is switched on again, so its state afterwards is the
        // work of this Init.
        box->GameObject()->SetActive(true);
        screen->Init(context, *stack);
        EXPECT_EQ(box->GameObject()->ActiveSelf(), !c.shown.empty());
        if (!c.shown.empty()) {
            ASSERT_NE(box->CreatedBox(), nullptr);
            EXPECT_EQ(box->CreatedBox()->Name(), c.shown);
        }
        Engine::Object::DestroyImmediate(object);
    }
}

TEST_F(RunFailedTests, AnUnknownLostGiftHidesTheBoxAndTheScreenStillOpens) {
    ::TestSupport::ExpectLoggedErrors expected("lost gift");
    auto* box = Engine::GameObject::Create("GiftBox")->AddComponent<UI::GUIGiftBox>();
    box->Configure(Engine::GameObject::Create("GachaTemplate"), nullptr, Engine::GameObject::Create("FoodTemplate"),
                   box->Transform());
    // The known second pack must not step in for the unknown first one: the box is hidden and
    // nothing is created.
    gifts = {"MysteryPack", "FoodPack"};
    Engine::GameObject* object = Engine::GameObject::Create("Screen");
    auto* screen = object->AddComponent<RunFailedScreen>();
    screen->SetGiftsLost(box);
    screen->SetServices(services);
    screen->SetUICoordinator(coordinator);
    // The lost gift is a detail of the screen. Failing to show it may log an error but must not
    // stop Init, or the player would get no screen at all.
    ASSERT_NO_THROW(screen->Init(std::make_shared<RunFailedBase::InitContext>(), *stack));
    EXPECT_FALSE(box->GameObject()->ActiveSelf());
    EXPECT_EQ(box->CreatedBox(), nullptr);
    EXPECT_EQ(expected.Count(), 1u);
    // The rest of the set-up ran.
    EXPECT_EQ(saga->waitOnFailLevel, 12);
}

TEST_F(RunFailedTests, TheLoseScreenEventsCarryTheScreensObject) {
    std::vector<Engine::GameObject*> sent;
    events->RegisterHandler<Run::LoseScreenDisplayedEventArgs>(
        [&sent](const Run::LoseScreenDisplayedEventArgs& e) { sent.push_back(e.Screen); });
    events->RegisterHandler<LoseScreenClosedEventArgs>(
        [&sent](const LoseScreenClosedEventArgs& e) { sent.push_back(e.Screen); });
    auto* screen = Open();
    screen->TearDown();
    // Both events carry the same object, so a listener can match the closed event to the displayed
    // one. The object still exists after TearDown, which is why it can be read here.
    EXPECT_EQ(sent, (std::vector<Engine::GameObject*>{screen->GameObject(), screen->GameObject()}));
}

TEST_F(RunFailedTests, TheBossSceneFollowsTheActiveBossType) {
    auto* many = Engine::GameObject::Create("ThreeBosses");
    auto* single = Engine::GameObject::Create("SingleBoss");
    for (int32_t type : {0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(type);
        bossType = type;
        auto* location = Engine::GameObject::Create("Location");
        Engine::GameObject* object = Engine::GameObject::Create("Screen");
        auto* screen = object->AddComponent<RunFailedScreen>();
        screen->SetBossScenes(many, single, location->Transform());
        screen->SetServices(services);
        screen->SetUICoordinator(coordinator);
        screen->Init(std::make_shared<RunFailedBase::InitContext>(), *stack);
        Engine::GameObject* spawned = screen->SpawnedBossScene();
        ASSERT_NE(spawned, nullptr);
        // Types 1 to 3 take the scene with several bosses; 0, 4 and 5 take the single one. The
        // cases 0 and 4 pin both ends of the range, and type 0 still gets a scene.
        EXPECT_EQ(spawned->Name(), type >= 1 && type <= 3 ? "ThreeBosses(Clone)" : "SingleBoss(Clone)");
        EXPECT_EQ(spawned->Transform()->Parent(), location->Transform());
        EXPECT_EQ(spawned->Layer(), RunFailedBase::GuiRenderLayer);
        // The scene is created inactive during Init and is switched on by the next frame, so a
        // check without a frame in between finds it off.
        EXPECT_FALSE(spawned->ActiveSelf());
        loop.RunFrames(1, 0.1);
        EXPECT_TRUE(spawned->ActiveSelf());
        Engine::Object::DestroyImmediate(object);
        Engine::Object::DestroyImmediate(location);
    }
    // A missing template: no scene, no error.
    Engine::GameObject* object = Engine::GameObject::Create("Screen");
    auto* screen = object->AddComponent<RunFailedScreen>();
    // bossType is still 5 from the last pass of the loop, which selects the single scene, and that
    // is the null one. The other template must not be used in its place.
    screen->SetBossScenes(many, nullptr, many->Transform());
    screen->SetServices(services);
    screen->Init(std::make_shared<RunFailedBase::InitContext>(), *stack);
    EXPECT_EQ(screen->SpawnedBossScene(), nullptr);
}

TEST_F(RunFailedTests, TheBonusLevelScreenReplaysOnceAndHoldsItsPresetFromInitToHide) {
    // Type 1 and a full set of scenes would give the plain run-failed screen a boss scene, yet
    // this screen must have none even after three frames.
    bossType = 1;
    auto* many = Engine::GameObject::Create("ThreeBosses");
    auto context = std::make_shared<BonusLevelRunFailedScreen::BonusLevelRunFailedInitContext>();
    context->HasEventExpired = true;
    Engine::GameObject* object = Engine::GameObject::Create("BonusScreen");
    auto* screen = object->AddComponent<BonusLevelRunFailedScreen>();
    screen->SetBossScenes(many, many, many->Transform());
    auto* parent = Engine::GameObject::Create("BrandedHolder");
    auto* branded = Engine::GameObject::Create("Branded");
    branded->Transform()->SetParent(parent->Transform(), false);
    auto* normal = Engine::GameObject::Create("Normal");
    // Starts switched off, so finding it active after Init shows that the screen turned it on.
    normal->SetActive(false);
    auto* bottom = Engine::GameObject::Create("Bottom");
    screen->SetDressing(normal, branded, bottom, nullptr);
    screen->SetServices(services);
    screen->SetUICoordinator(coordinator);
    screen->Init(context, *stack);
    screen->Handle()->ReplayLevel.Add([this] { log.push_back("replay"); });
    EXPECT_TRUE(presets->Has("RunPopup"));
    EXPECT_TRUE(screen->HasEventExpired());
    // It is the parent of the branded background that gets hidden, so whatever else sits in that
    // holder disappears too.
    EXPECT_FALSE(parent->ActiveSelf());
    EXPECT_TRUE(normal->ActiveSelf());
    EXPECT_FALSE(bottom->ActiveSelf());
    screen->Show(std::function<void()>());
    loop.RunFrames(3, 0.1);
    EXPECT_EQ(screen->SpawnedBossScene(), nullptr);
    Press(OutInputType::InputShortPressA);
    // The second press must do nothing, as the first one took the screen's exit.
    Press(OutInputType::InputShortPressA);
    EXPECT_EQ(std::count(log.begin(), log.end(), "replay"), 1);
    // The preset survives the replay and ends only with Hide, so the audio stays in its popup
    // state until the screen has gone.
    EXPECT_TRUE(presets->Has("RunPopup"));
    screen->Hide();
    EXPECT_FALSE(presets->Has("RunPopup"));
}

TEST_F(RunFailedTests, TheBonusLevelScreenHasItsPresetOnWhenTheLoseScreenIsAnnounced) {
    // Samples the preset at the moment of the event, since a check after Init couldn't tell which
    // came first. The single true also proves that the event is sent exactly once.
    std::vector<bool> presetOn;
    events->RegisterHandler<Run::LoseScreenDisplayedEventArgs>(
        [this, &presetOn](const Run::LoseScreenDisplayedEventArgs&) { presetOn.push_back(presets->Has("RunPopup")); });
    auto* screen = Engine::GameObject::Create("BonusScreen")->AddComponent<BonusLevelRunFailedScreen>();
    screen->SetServices(services);
    screen->SetUICoordinator(coordinator);
    screen->Init(std::make_shared<BonusLevelRunFailedScreen::BonusLevelRunFailedInitContext>(), *stack);
    EXPECT_EQ(presetOn, std::vector<bool>{true});
}

// Every template field of the bonus-level dressing can be named in its template.
TEST_F(RunFailedTests, TheBonusLevelTemplateNamesItsDressing) {
    // Both registrations have to precede the template, which refers to the widget and screen types
    // by name.
    Engine::RegisterUiComponents();
    RegisterRunFailedSceneComponents();
    // Fields refer to children by name, or by a path for deeper ones: "Branded/Texture" is the
    // Texture child under Branded.
    const char* text = R"({
      "name": "BonusScreen",
      "components": [{"type": "BonusLevelRunFailedScreen", "fields": {
        "m_normalBackgroundContainer": "Normal",
        "m_brandedBackground": "Branded/Texture",
        "m_dailyChallengeBackgroundTexture": "Daily",
        "m_kickOutWaitSecondsAfterCompletedFlow": 2.0}}],
      "children": [
        {"name": "Normal"},
        {"name": "Branded", "children": [{"name": "Texture", "components": [{"type": "Widgets.Texture"}]}]},
        {"name": "Daily", "components": [{"type": "Widgets.Texture"}]}]
    })";
    Engine::GameObject* object = nullptr;
    ASSERT_NO_THROW(object = Engine::Templates::InstantiateText(text, "BonusScreen"));
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object->GetComponent<BonusLevelRunFailedScreen>(), nullptr);
}

TEST_F(RunFailedTests, TheBonusLevelScreenOpensThePopupOnlyWithoutItsOwnEnergy) {
    outOfHearts = true;
    for (bool ownEnergy : {true, false}) {
        SCOPED_TRACE(ownEnergy);
        // Reset for each pass, so a popup from one case can't count for the other.
        popupOpenedAt = -1.0f;
        // A copy takes the changed energy rule and leaves the fixture's services alone. Its
        // lambdas still write to the fixture, so popupOpenedAt is filled as usual.
        auto servicesNow = services;
        servicesNow.DailyChallengeUsesOwnEnergy = [ownEnergy] { return ownEnergy; };
        Engine::GameObject* object = Engine::GameObject::Create("BonusScreen");
        auto* screen = object->AddComponent<BonusLevelRunFailedScreen>();
        screen->SetServices(servicesNow);
        screen->SetUICoordinator(coordinator);
        startedAt = static_cast<float>(Engine::Time::RealtimeSinceStartup());
        screen->Init(std::make_shared<BonusLevelRunFailedScreen::BonusLevelRunFailedInitContext>(), *stack);
        screen->Show(std::function<void()>());
        // 40 frames of 0.1 s are 4 s, enough for the 3.5 s wait. A popup that is still missing
        // then was left out on purpose.
        loop.RunFrames(40, 0.1);
        EXPECT_EQ(popupOpenedAt >= 0.0f, !ownEnergy);
        // The callback is empty in the pass with own energy, hence the check. It is called and
        // cleared before the screen is destroyed, so no callback into a destroyed screen is kept
        // for later.
        if (popupExitStarted) popupExitStarted();
        popupExitStarted = nullptr;
        Engine::Object::DestroyImmediate(object);
    }
}

}  // namespace
}  // namespace Brask::Tezra::RunScreens
