#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "shell/start_screen/StartScreenState.h"
#include "ui/core/UIOperation.h"
#include "bootstrap/commons/system/GameState.h"
#include "player/controller/PlayerDataController.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "client/GameLifetimeScope.h"
#include "game/orchestration/pause/PauseEvents.h"
#include "game/run/IRoom.h"
#include "game/screens/out_of_birds/OutOfBirdsPopupView.h"
#include "game/screens/run_end/SelectBirds.h"
#include "game/deck/buildyourdeck/BuildYourDeckRunDeck.h"
#include "game/deck/repositories/GameCardRepositories.h"
#include "flock/deck/CardViews.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/scene/Transform.h"
#include "ui/core/Button.h"
#include "game/objects/cameras/AbstractGameCamera.h"
#include "game/birds/abilities/lyssa/ShootingPhase.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "game/level/LevelCatalogue.h"
#include "game/level/Slingshot.h"
#include "saga/levels/SagaLevelIndex.h"
#include "saga/screens/LevelLobby.h"
#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/saga/config/SagaMapConfiguration.h"
#include "ui/core/UICore.h"
#include "saga/screens/WaitOnFailHelper.h"
#include "client/LevelPlayer.h"
#include "client/ShotPlan.h"
#include "engine/LogMessageReceived.h"
#include "flock/birds/BirdUnlockPopup.h"
#include "flock/birds/GUIBirdCage.h"
#include "pet/hatchling/FoodController.h"
#include "pet/hatchling/HatchlingController.h"
#include "pet/shop/FoodShopScreens.h"
#include "pet/shop/FoodShopLauncher.h"
#include "profile/info_bars/CounterBarEvents.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/widgets/CounterLabels.h"
#include "game/objects/visuals/VisualTemplateLoader.h"
#include "client/RunStateWiring.h"
#include "player/sections/saga/SagaPersistentData.h"
#include "saga/events/SagaMapEventServices.h"
#include "saga/map_events/SagaMapEventController.h"
#include "saga/map_events/pig_thief/PigThiefController.h"
#include "saga/tests/SagaEventFakes.h"
#include "client/SceneComponents.h"
#include "client/tests/ClientBootTest.h"
#include "client/tests/RootScopeServices.h"
#include "client/tests/StartScreenLanding.h"
#include "player/controller/PlayerController.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "tezra/BuildPaths.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ScriptedInput.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/ports/saga/LevelCatalogue.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "server/client/status/IConnectionChecker.h"

namespace {

using namespace Brask::Tezra;

// One chapter of two levels, "level-a" (with a pickup) and "level-b", each of one room.
class FixtureLevels final : public Saga::SagaLevelIndex, public Saga::ILevelCatalogue {
public:
    std::optional<Saga::SagaLevel> Find(int32_t totalLevelNumber) const override {
        auto definition = const_cast<FixtureLevels*>(this)->LoadDefinition(totalLevelNumber);
        if (!definition) return std::nullopt;
        Saga::SagaLevel level;
        level.Data.LevelProxy = std::make_shared<Level::LevelProxy>(definition);
        level.Data.TotalLevelNumber = totalLevelNumber;
        level.Data.LevelNumberInChapter = totalLevelNumber;
        level.Data.ChapterNumber = 1;
        level.Chapter = m_chapter;
        return level;
    }
    int32_t Count() const override { return 2; }
    std::shared_ptr<Saga::LevelDefinition> LoadDefinition(int32_t totalLevelNumber) override {
        if (totalLevelNumber < 1 || totalLevelNumber > 2) return nullptr;
        auto level = std::make_shared<Saga::LevelDefinition>();
        level->ID = totalLevelNumber == 1 ? "level-a" : "level-b";
        level->m_recommendedFlockPower = 100 * totalLevelNumber;
        if (totalLevelNumber == 1) level->m_pickups->push_back(Level::LevelPickup{});
        level->AddRoom();
        return level;
    }
    Run::RunType GetRunType(int32_t) override { return Run::RunType::Normal; }
    bool IsLastLevelInChapter(int32_t totalLevelNumber) override { return totalLevelNumber == 2; }

    std::shared_ptr<Saga::ChapterDefinition> Chapter() const { return m_chapter; }

private:
    std::shared_ptr<Saga::ChapterDefinition> m_chapter = std::make_shared<Saga::ChapterDefinition>();
};

class FixtureScope final : public Bootstrap::GameLifetimeScope {
public:
    static inline std::shared_ptr<FixtureLevels> levels;

protected:
    void Configure(Runtime::DI::IContainerBuilder& builder) override {
        GameLifetimeScope::Configure(builder);
        ClientTests::LandOnStartScreen(builder);
        if (!levels) return;  // the shipped levels
        auto fixture = levels;
        builder.Register<Saga::SagaLevelIndex>([fixture](Runtime::DI::IObjectResolver&) { return fixture; },
                                               Runtime::DI::Lifetime::Singleton);
        builder.Register<Saga::ILevelCatalogue>([fixture](Runtime::DI::IObjectResolver&) { return fixture; },
                                                Runtime::DI::Lifetime::Singleton);
    }
};

class LevelPlayTests : public ClientTests::ClientBootTest {
protected:
    LevelPlayTests() : ClientBootTest("tezra-level-play") { FixtureScope::levels = std::make_shared<FixtureLevels>(); }
    ~LevelPlayTests() override { FixtureScope::levels.reset(); }

    // Start-up up to the start screen; it stops at the error popup of each unit that fails here
    // (the tests have no localisation table), from which the player goes back.
    std::shared_ptr<Runtime::DI::LifetimeScope> StartUp() { return StartUpToStartScreen<FixtureScope>(); }

    // Level 2 open to the player, as after a won level 1 whose bird key was handed out and spent:
    // the map then places no key pickup on the way and opens no bird unlock popup.
    static void OpenLevelTwoAsAfterAWonLevelOne() {
        auto progress = ServiceLocator<Player::PlayerController>::Service()->GetProgress();
        ASSERT_TRUE(progress);
        progress->SetLastLevelUnlocked(2);
        auto keys = ServiceLocator<Player::PlayerController>::Service()->GetPlayerDataController().GetBirdUnlockData();
        ASSERT_TRUE(keys);
        keys->ClaimedCoreBirdSagaLevelUnlocks.push_back(1);
    }

    // The run's scene loaded over the start screen, as a run's start loads it: its run, or null.
    Run::IRun* LoadTheRunScene() {
        Engine::SceneManager::LoadScene("Run");
        Frame(1.0 / 60.0);
        auto runInfo = ServiceLocator<Run::RunInfo>::Service();
        return runInfo ? runInfo->CurrentRun() : nullptr;
    }
};

// The start screen's map button, the map's pod (once the avatar has come to rest on the map) and the
// pre-level popup's play button, each pressed by a pointer tap, bring the chosen level to the run entry point, which
// asks for the run state with the level, its chapter, a seed and the deck initializer of a saga run.
TEST_F(LevelPlayTests, ThePlayerReachesTheRunOfTheChosenLevelThroughTheStartScreenTheMapAndThePopup) {
    auto container = StartUp();
    ASSERT_TRUE(InStartScreen());
    // The run's scene is not part of this test: loading it does nothing.
    Engine::SceneManager::RegisterScene("Run", [](Engine::Scene) {});
    auto events = container->Resolve<GameStates::IEventManager>();
    std::vector<Code::System::GameState> requests;
    std::shared_ptr<const GameStates::RunStateInfo> run;
    events->RegisterHandler<GameStateChangeEventArgs>(
        std::function<void(const GameStateChangeEventArgs&)>([&](const GameStateChangeEventArgs& e) {
            requests.push_back(e.RequestedState());
            if (e.RequestedState() == Code::System::GameState::Run)
                run = std::dynamic_pointer_cast<const GameStates::RunStateInfo>(e.StateInfo());
        }));
    OpenLevelTwoAsAfterAWonLevelOne();
    if (HasFatalFailure()) return;
    Engine::ScriptedInput input;
    std::vector<std::string> lines;
    auto player = std::make_unique<Play::LevelPlayer>(events, input, 2, std::vector<Play::Shot>{{45.0, 1.0}},
                                                      [&](const std::string& line) { lines.push_back(line); });
    for (int frame = 0; frame < 300 && !run; ++frame) {
        Frame(1.0 / 60.0);
        player->AfterFrame();
    }
    ASSERT_TRUE(run) << "waiting for " << player->Waiting();
    player.reset();
    EXPECT_EQ(requests,
              (std::vector<Code::System::GameState>{Code::System::GameState::Menu, Code::System::GameState::Run}));
    ASSERT_TRUE(run->StartRunInfo);
    EXPECT_EQ(run->StartRunInfo->TotalLevelNumber, 2);
    EXPECT_EQ(run->StartRunInfo->RunIndex, 2);
    // The level is the one of the map's pod: the map stands on the shipped catalogue.
    ASSERT_TRUE(run->StartRunInfo->LevelDefinition);
    EXPECT_EQ(run->StartRunInfo->LevelDefinition->ID, "Level002");
    ASSERT_TRUE(run->StartRunInfo->ChapterSettings);
    EXPECT_EQ(run->StartRunInfo->ChapterSettings->ChapterNumber, 1);
    EXPECT_EQ(run->StartRunInfo->RandomizationSeeds.size(), 1u);
    EXPECT_TRUE(run->RunDeckInitializer);
    // The map's entry hop took the avatar from level 1, where leaving level zero put it, on to the
    // last unlocked level, 2; the pod of level 2 then opened its popup.
    EXPECT_EQ(lines, (std::vector<std::string>{"tezra: map, avatar at level 2"}));
}

// The run's scene holds the game camera that the birds and their abilities ask before they take
// input: without one a bird's ability never fires.
TEST_F(LevelPlayTests, TheRunSceneHasAGameCameraThatLetsInputThrough) {
    auto container = StartUp();
    ASSERT_TRUE(InStartScreen());
    Run::IRun* run = LoadTheRunScene();
    ASSERT_NE(run, nullptr);
    ASSERT_NE(run->GameCamera(), nullptr);
    EXPECT_TRUE(run->GameCamera()->IsInputAllowed());
}

// The run's main camera rides on the game camera's rig, so a tap in mid-air has a world point: the
// absorbing bird's tap aims its volley at the point under the pointer, at the bird's depth.
TEST_F(LevelPlayTests, TheRunScenesMainCameraRidesOnTheGameCameraAndPlacesATapInTheWorld) {
    auto container = StartUp();
    ASSERT_TRUE(InStartScreen());
    Run::IRun* run = LoadTheRunScene();
    ASSERT_NE(run, nullptr);
    ASSERT_NE(run->GameCamera(), nullptr);
    Engine::Camera* main = Engine::Camera::Main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->Transform()->Parent(), run->GameCamera()->Transform());

    // The rig where a room's castle camera stands; the pointer in the middle of the screen.
    run->GameCamera()->Transform()->SetPosition(Engine::Vector3(22.0f, 5.0f, -30.0f));
    Engine::ScriptedInput input;
    input.PointerMove(Engine::ScriptedInput::NextFrame(),
                      Engine::Vector2(Engine::Screen::Width() / 2.0f, Engine::Screen::Height() / 2.0f));
    Frame(1.0 / 60.0);
    Engine::GameObject* bird = Engine::GameObject::Create("Bird");
    bird->Transform()->SetPosition(Engine::Vector3(25.0f, 8.0f, 0.0f));
    auto* body = bird->AddComponent<Engine::Rigidbody2D>();
    Birds::Abilities::Lyssa::Shoot::TapPositionCalculator calculator(body, Engine::Camera::Main());
    calculator.CalculateTapPosition();
    Engine::Vector2 tapped;
    ASSERT_NO_THROW(tapped = calculator.GetLastCalculatedPosition());
    EXPECT_NEAR(tapped.x, 22.0f, 0.01f);
    EXPECT_NEAR(tapped.y, 5.0f, 0.01f);
}

// With the lobby switch of normal levels on, entering the map opens the last unlocked level's lobby
// from its shipped template (the flock-power recommendation is on) instead of the pre-level
// popup, and the lobby's play button starts the run.
TEST_F(LevelPlayTests, AtLobbyLevelsTheMapOpensTheLevelLobbyWhosePlayStartsTheRun) {
    auto container = StartUp();
    ASSERT_TRUE(InStartScreen());
    Engine::SceneManager::RegisterScene("Run", [](Engine::Scene) {});
    auto gameData = container->Resolve<Player::IGameDataProvider>();
    ASSERT_TRUE(gameData && gameData->GameMasterData() && gameData->GameMasterData()->SagaMapConfiguration);
    gameData->GameMasterData()->SagaMapConfiguration->UseFlockPowerRecommendedLobbyNormalBoss = true;
    auto events = container->Resolve<GameStates::IEventManager>();
    std::shared_ptr<const GameStates::RunStateInfo> run;
    events->RegisterHandler<GameStateChangeEventArgs>(
        std::function<void(const GameStateChangeEventArgs&)>([&](const GameStateChangeEventArgs& e) {
            if (e.RequestedState() == Code::System::GameState::Run)
                run = std::dynamic_pointer_cast<const GameStates::RunStateInfo>(e.StateInfo());
        }));
    Engine::ScriptedInput input;
    std::vector<std::string> lines;
    Play::LevelPlayer player(events, input, 1, {{45.0, 1.0}}, [&](const std::string& line) { lines.push_back(line); });
    bool lobbySeen = false;
    bool popupSeen = false;
    for (int frame = 0; frame < 300 && !run; ++frame) {
        Frame(1.0 / 60.0);
        player.AfterFrame();
        lobbySeen = lobbySeen || Engine::GameObject::Find(Saga::kLevelLobbyPlayButtonName) != nullptr;
        auto core = ServiceLocator<UI::UICore>::Service();
        popupSeen = popupSeen || (core && core->PreLevelPopup() && core->PreLevelPopup()->IsOpen());
    }
    ASSERT_TRUE(run) << "waiting for " << player.Waiting();
    EXPECT_TRUE(lobbySeen);
    EXPECT_FALSE(popupSeen) << "the lobby opened in the popup's place";
    ASSERT_TRUE(run->StartRunInfo && run->StartRunInfo->LevelDefinition);
    EXPECT_EQ(run->StartRunInfo->LevelDefinition->ID, "Level001");
    // Let the map go down with the state change, so the pod's arrival, still waiting on the
    // lobby, ends with it.
    for (int frame = 0; frame < 60; ++frame) Frame(1.0 / 60.0);
}

// Shipped level 1 from the start screen: the run state loads the run's scene, the level loader
// builds the room from the shipped content and hands it over, and the run runs in that room,
// its slingshot in place, waiting for its first bird.
TEST_F(LevelPlayTests, TheShippedLevelOneIsBuiltAndRuns) {
    FixtureScope::levels.reset();
    struct ShippedRoot {
        ShippedRoot() { Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets"); }
        ~ShippedRoot() { Engine::Resources::SetRoot(""); }
    } shipped;
    auto container = StartUp();
    ASSERT_TRUE(InStartScreen());
    auto events = container->Resolve<GameStates::IEventManager>();
    Engine::ScriptedInput input;
    Play::LevelPlayer player(events, input, 1, {{45.0, 1.0}}, [](const std::string&) {});
    auto runInfo = container->Resolve<Run::RunInfo>();
    Run::IRun* run = nullptr;
    for (int frame = 0; frame < 3000; ++frame) {
        Frame(1.0 / 60.0);
        player.AfterFrame();
        run = runInfo->CurrentRun();
        if (run != nullptr && run->RunState() == Run::RunState::Running) break;
    }
    ASSERT_NE(run, nullptr) << "waiting for " << player.Waiting();
    EXPECT_EQ(run->RunState(), Run::RunState::Running);
    ASSERT_NE(run->CurrentRoom(), nullptr);
    EXPECT_EQ(run->CurrentRoom()->RoomIndex(), 0);
    EXPECT_NE(run->CurrentRoom()->Slingshot(), nullptr);
    // The run scores with the registered calculators: a new player's bird is worth its card level.
    auto flockPower = ::ServiceLocator<Flock::IFlockPowerCalculatorFactory>::Service();
    ASSERT_TRUE(flockPower);
    EXPECT_EQ(flockPower->CreateTotalFlockPowerCalculator()->Calculate("DarEzid"), 1);
}

// The start screen's player info holds the shipped food bar, bound to the pet: a change of the
// player's food through the pet's food controller slides it in and counts its label to the amount.
TEST_F(LevelPlayTests, TheStartScreensFoodBarCountsThePetsFoodChanges) {
    FixtureScope::levels.reset();
    struct ShippedRoot {
        ShippedRoot() { Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets"); }
        ~ShippedRoot() { Engine::Resources::SetRoot(""); }
    } shipped;
    auto container = StartUp();
    ASSERT_TRUE(InStartScreen());
    auto events = container->Resolve<GameStates::IEventManager>();
    std::vector<int32_t> counted;
    events->RegisterHandler<Profile::InfoBars::FoodCounterChangeEventArgs>(
        std::function<void(const Profile::InfoBars::FoodCounterChangeEventArgs&)>(
            [&](const Profile::InfoBars::FoodCounterChangeEventArgs& e) { counted.push_back(e.FoodGained); }));
    auto core = ServiceLocator<UI::UICore>::Service();
    ASSERT_TRUE(core);
    Profile::IGUIPlayerInfo* info = core->PlayerInfo();
    ASSERT_NE(info, nullptr);
    auto* bar = dynamic_cast<Hatchling::GUIFoodBar*>(info->FoodBar());
    ASSERT_NE(bar, nullptr);
    auto* label = bar->GameObject()->GetComponentInChildren<UI::AnimatedCounterLabel>(true);
    ASSERT_NE(label, nullptr);

    auto food = container->Resolve<Hatchling::FoodController>();
    const int32_t before = bar->CurrentlyDisplayedAmount();
    EXPECT_EQ(before, container->Resolve<Hatchling::HatchlingController>()->PlayerFood())
        << "the bar starts at the food";
    food->UpdatePlayerFood(before + 25, false);
    for (int frame = 0; frame < 90; ++frame) Frame(1.0 / 60.0);
    EXPECT_EQ(bar->CurrentlyDisplayedAmount(), before + 25);
    EXPECT_EQ(label->CurrentDisplayedAmount(), before + 25);
    EXPECT_EQ(counted, std::vector<int32_t>{25});
    for (int frame = 0; frame < 180; ++frame) Frame(1.0 / 60.0);
    EXPECT_TRUE(bar->IsHidden()) << "the bar slides out after its stay";
}

// The shipped food bar's get-more button opens the food shop; with purchases blocked it opens none
// and the button stays as it was.
TEST_F(LevelPlayTests, TheStartScreensFoodBarsGetMoreButtonOpensTheFoodShop) {
    FixtureScope::levels.reset();
    struct ShippedRoot {
        ShippedRoot() { Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets"); }
        ~ShippedRoot() { Engine::Resources::SetRoot(""); }
    } shipped;
    auto container = StartUp();
    ASSERT_TRUE(InStartScreen());
    auto core = ServiceLocator<UI::UICore>::Service();
    ASSERT_TRUE(core);
    Profile::IGUIPlayerInfo* info = core->PlayerInfo();
    ASSERT_NE(info, nullptr);
    auto* bar = dynamic_cast<Hatchling::GUIFoodBar*>(info->FoodBar());
    ASSERT_NE(bar, nullptr);
    UI::GUI::Button* more = bar->GetMoreButton();
    ASSERT_NE(more, nullptr) << "the shipped food bar has a get-more button";
    auto launcher = ServiceLocator<Hatchling::FoodShopLauncher>::Service();
    ASSERT_TRUE(launcher);
    const bool blocked = launcher->PurchasesBlocked();

    // Headless the store lists no food products: the advisor tells the player so (the table's text
    // for the key) and the shop closes.
    auto localization = ServiceLocator<Brask::Tezra::Frameworks::Localization::ILocalizationAdapter>::Service();
    ASSERT_TRUE(localization);
    const std::string noItemsText = localization->Get("Shop-Screen-No-Items-Message-Android");
    ASSERT_FALSE(noItemsText.empty());
    bool noItemsNotice = false;
    auto advisorSays = [&core, &noItemsText] {
        UI::GUIAdvisorCharacter* advisor = core->Advisor();
        return advisor != nullptr && advisor->IsOnScreenOrAnimating() && advisor->CurrentText() == noItemsText;
    };
    more->PerformClick();
    auto shopOpen = [] {
        auto* store = Engine::Object::FindObjectOfType<Hatchling::GUIFoodShopPopup>();
        auto* gems = Engine::Object::FindObjectOfType<Hatchling::GUIHatchlingFoodGemShopPopup>();
        return (store != nullptr && store->IsOpen()) || (gems != nullptr && gems->IsOpen());
    };
    if (blocked) {
        for (int frame = 0; frame < 120; ++frame) Frame(1.0 / 60.0);
        EXPECT_FALSE(shopOpen()) << "no shop while purchases are blocked";
        EXPECT_TRUE(more->IsEnabled()) << "the button is left as it was";
    } else {
        EXPECT_FALSE(more->IsEnabled()) << "disabled while the shop opens";
        for (int frame = 0; frame < 120; ++frame) {
            Frame(1.0 / 60.0);
            noItemsNotice = noItemsNotice || advisorSays();
        }
        const bool open = shopOpen();
        EXPECT_TRUE(open || noItemsNotice) << "the food shop opened";
        EXPECT_EQ(more->IsEnabled(), !open) << "enabled again once the shop has closed";
    }
    EXPECT_TRUE(more->GameObject()->ActiveSelf());
}

// Shipped level 1 played from the start screen to its win: the bird key it hands out opens the bird
// unlock popup on the map, whose locked birds each show their shipped model on the card front, their
// cage hanging on the model's body joint.
TEST_F(LevelPlayTests, WinningShippedLevelOneShowsEachLockedBirdsCageOnItsModelsBodyJoint) {
    FixtureScope::levels.reset();
    struct ShippedRoot {
        ShippedRoot() { Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets"); }
        ~ShippedRoot() { Engine::Resources::SetRoot(""); }
    } shipped;
    std::vector<std::string> cageWarnings;
    auto log = Engine::LogMessageReceived::Subscribe([&](std::string_view message, std::string_view, Engine::LogType) {
        if (message.find("found no bodyJoint") != std::string_view::npos) cageWarnings.emplace_back(message);
    });
    auto container = StartUp();
    ASSERT_TRUE(InStartScreen());
    auto events = container->Resolve<GameStates::IEventManager>();
    Engine::ScriptedInput input;  // the bird reads the remote's buttons (the start prepared them)
    Play::LevelPlayer player(events, input, 1, Play::ParseShotPlan(Play::DefaultShotPlan()), [](const std::string&) {});
    auto popupOpen = [] {
        auto* popup = Engine::Object::FindObjectOfType<Flock::GUIBirdUnlockPopup>();
        return popup != nullptr && popup->IsOpen();
    };
    for (int frame = 0; frame < 20000 && !popupOpen(); ++frame) {
        Frame(1.0 / 60.0);
        player.AfterFrame();
    }
    ASSERT_TRUE(popupOpen()) << "waiting for " << player.Waiting();
    for (int frame = 0; frame < 10; ++frame) Frame(1.0 / 60.0);  // the player is held: the popup stays

    const std::vector<Flock::GUIBirdCage*> cages = Engine::Object::FindObjectsOfType<Flock::GUIBirdCage>();
    ASSERT_FALSE(cages.empty());
    for (Flock::GUIBirdCage* cage : cages) {
        SCOPED_TRACE(cage->BirdIdentifier());
        Engine::Transform* joint = cage->Transform()->Parent();
        ASSERT_NE(joint, nullptr);
        EXPECT_EQ(joint->GameObject()->Name(), "bodyJoint");
        auto* model = joint->GameObject()->GetComponentInParent<Run::VisualTemplateLoader>(true);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->GameObject()->Name().rfind(cage->BirdIdentifier() + "_DefaultVisuals", 0), 0u)
            << model->GameObject()->Name();
        EXPECT_TRUE(cage->GameObject()->ActiveInHierarchy());
    }
    EXPECT_EQ(cageWarnings, std::vector<std::string>{});
}

// A new player's one bird does not clear the shipped level 2: the run offers the continue, the
// player reads its offer and declines it through the out-of-birds popup and then the give-up
// confirmation, and the run ends failed through the run-failed screen.
TEST_F(LevelPlayTests, RunningOutOfBirdsGivesUpThroughBothPopupsAndEndsTheRunFailed) {
    FixtureScope::levels.reset();
    struct ShippedRoot {
        ShippedRoot() { Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets"); }
        ~ShippedRoot() { Engine::Resources::SetRoot(""); }
    } shipped;
    auto container = StartUp();
    ASSERT_TRUE(InStartScreen());
    auto events = container->Resolve<GameStates::IEventManager>();
    // The out-of-birds popup and then its confirmation come up; each goes again.
    std::vector<bool> screenActive;
    events->RegisterHandler<GameStates::OutOfBirdsScreenActiveEventArgs>(
        std::function<void(const GameStates::OutOfBirdsScreenActiveEventArgs&)>(
            [&](const GameStates::OutOfBirdsScreenActiveEventArgs& e) { screenActive.push_back(e.Enabled); }));
    // The bird reads the remote's buttons, through the input system the start made.
    Engine::ScriptedInput input;
    OpenLevelTwoAsAfterAWonLevelOne();
    if (HasFatalFailure()) return;
    std::vector<std::string> lines;
    Play::LevelPlayer player(events, input, 2, {{45.0, 1.0}}, [&](const std::string& line) { lines.push_back(line); });
    for (int frame = 0; frame < 40000 && !player.Finished(); ++frame) {
        Frame(1.0 / 60.0);
        player.AfterFrame();
    }
    ASSERT_TRUE(player.Finished()) << "waiting for " << player.Waiting();
    ASSERT_TRUE(player.Result());
    EXPECT_FALSE(player.Result()->Completed);
    const std::string offered = "tezra: out of birds, continue offered: ";
    const auto offers =
        std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(offered, 0) == 0; });
    EXPECT_EQ(offers, 1) << ::testing::PrintToString(lines);
    EXPECT_EQ(screenActive, (std::vector<bool>{true, true, false, false}));
}

// The out-of-birds flows' bird selection as the composition root serves it once the player is in:
// from the shipped template, every released bird in the grid, the player's own pressable; the back
// key leaves it open, and play closes it with the birds picked.
TEST_F(LevelPlayTests, TheServedSelectBirdsPopupOpensFromItsTemplateOverThePlayersBirdsAndPlayHandsThemOn) {
    FixtureScope::levels.reset();
    struct ShippedRoot {
        ShippedRoot() { Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets"); }
        ~ShippedRoot() { Engine::Resources::SetRoot(""); }
    } shipped;
    auto container = StartUp();
    ASSERT_TRUE(InStartScreen());
    auto factory = ServiceLocator<RunScreens::SelectBirdsFactory>::Service();
    ASSERT_TRUE(factory);
    auto birdIds = ServiceLocator<GameServer::Common::Models::Costumes::IBirdIdRepository>::Service();
    ASSERT_TRUE(birdIds);
    const std::vector<std::string> offered = BuildYourDeck::AllBirdCardIdsRepositoryAdapter(birdIds).GetCardIds();
    auto owned =
        GameCard::Repository::GameCardRepositoryFactory(ServiceLocator<Player::IGameDataProvider>::Service(), birdIds)
            .Create();
    std::vector<size_t> ownedAt;
    for (size_t i = 0; i < offered.size(); ++i)
        if (owned->GetCard(offered[i])) ownedAt.push_back(i);
    ASSERT_FALSE(ownedAt.empty()) << "a new player owns a bird";
    ASSERT_LT(ownedAt.size(), offered.size()) << "and not every one";

    std::shared_ptr<RunScreens::SelectBirdsPresenter> presenter = factory->Create(3);
    const int32_t required = std::min<int32_t>(3, static_cast<int32_t>(ownedAt.size()));
    EXPECT_EQ(presenter->RequiredCount(), required);
    Runtime::Task<void> shown = presenter->ShowAsync();
    for (int frame = 0; frame < 60; ++frame) Frame(1.0 / 60.0);
    auto* view = Engine::Object::FindObjectOfType<RunScreens::SelectBirdsView>();
    ASSERT_NE(view, nullptr);
    auto* holder = view->CardGridHolder()->GetComponent<Flock::CardGridHolder>();
    ASSERT_NE(holder, nullptr);
    std::vector<Engine::GameObject*> cards;
    Engine::Transform* grid = holder->Grid()->Transform();
    for (int32_t i = 0; i < grid->ChildCount(); ++i)
        if (grid->GetChild(i)->GameObject()->ActiveSelf()) cards.push_back(grid->GetChild(i)->GameObject());
    ASSERT_EQ(cards.size(), offered.size()) << "locked birds are laid out too";
    auto* play = view->Transform()->Find("PlayButton")->GameObject()->GetComponent<UI::GUI::Button>();
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(play->IsEnabled());

    for (int32_t picked = 0; picked < required; ++picked) {
        cards[ownedAt[static_cast<size_t>(picked)]]
            ->Transform()
            ->Find("CardButton")
            ->GameObject()
            ->GetComponent<UI::GUI::Button>()
            ->PerformClick();
        for (int frame = 0; frame < 60; ++frame) Frame(1.0 / 60.0);
    }
    EXPECT_EQ(presenter->SelectedCount(), required);
    ASSERT_TRUE(play->IsEnabled());

    container->Resolve<GameStates::IEventManager>()->Send(GameStates::AndroidBackButtonPressedEventArgs{});
    for (int frame = 0; frame < 30; ++frame) Frame(1.0 / 60.0);
    ASSERT_NE(Engine::Object::FindObjectOfType<RunScreens::SelectBirdsView>(), nullptr) << "paid for: no back exit";
    EXPECT_FALSE(shown.IsCompleted());

    play->PerformClick();
    for (int frame = 0; frame < 60 && !shown.IsCompleted(); ++frame) Frame(1.0 / 60.0);
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_EQ(Engine::Object::FindObjectOfType<RunScreens::SelectBirdsView>(), nullptr);
    const auto chosen = presenter->GetSelectedCards();
    ASSERT_EQ(chosen.size(), static_cast<size_t>(required));
    EXPECT_EQ(chosen[0], owned->GetCard(offered[ownedAt[0]]));
}

// The application started twice in one program, each time played from the start screen to the
// run's request: the second start-up serves its own screens, buttons and state machine, none of
// the first one's, once the first root scope has ended and its slots are emptied.
TEST_F(LevelPlayTests, ASecondStartUpInTheSameProgramReachesTheRunAsTheFirstDid) {
    for (int startUp = 1; startUp <= 2; ++startUp) {
        {
            auto container = StartUp();
            ASSERT_TRUE(InStartScreen()) << "start-up " << startUp;
            Engine::SceneManager::RegisterScene("Run", [](Engine::Scene) {});
            auto events = container->Resolve<GameStates::IEventManager>();
            bool runRequested = false;
            events->RegisterHandler<GameStateChangeEventArgs>(
                std::function<void(const GameStateChangeEventArgs&)>([&](const GameStateChangeEventArgs& e) {
                    if (e.RequestedState() == Code::System::GameState::Run) runRequested = true;
                }));
            Engine::ScriptedInput input;
            Play::LevelPlayer player(events, input, 1, {{45.0, 1.0}}, [](const std::string&) {});
            for (int frame = 0; frame < 300 && !runRequested; ++frame) {
                Frame(1.0 / 60.0);
                player.AfterFrame();
            }
            ASSERT_TRUE(runRequested) << "start-up " << startUp << ": waiting for " << player.Waiting();
        }
        // The application ends: its root scope with every scene object.
        ClientTests::ForgetRootScopeServices();
        RestartLoop();
    }
}

// The run's view of the progress reads and writes the player's document and the saga's levels.
TEST_F(LevelPlayTests, TheRunsProgressIsThePlayersDocumentAndTheSagasLevels) {
    auto container = StartUp();
    auto progress = container->Resolve<GameStates::ILevelRunProgress>();
    auto document = container->Resolve<Player::IPlayerDocumentProvider>()->GetProgress();
    auto score = std::make_shared<Player::LevelScore>();
    score->LevelID = "level-a";
    score->Stars = 2;
    score->TimesCompleted = 3;
    document->AddNewScore(score);
    EXPECT_EQ(progress->PreviousStars("level-a"), 2);
    EXPECT_EQ(progress->PreviousStars("level-b"), 0);
    EXPECT_EQ(progress->LevelScore("level-a"), score);
    EXPECT_EQ(progress->LevelScore("level-b"), nullptr);

    progress->SetLevelPlayerIsAt(2);
    EXPECT_EQ(document->LevelPlayerIsAt(), 2);
    EXPECT_EQ(progress->LevelPlayerIsAt(), 2);

    auto second = progress->LevelOfTotalNumber(2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->first.LevelNumberInChapter, 2);
    EXPECT_EQ(second->first.ChapterNumber, 1);
    EXPECT_EQ(second->first.LevelProxy->LevelIdentifier(), "level-b");
    EXPECT_EQ(second->second, FixtureScope::levels->Chapter());
    EXPECT_FALSE(progress->LevelOfTotalNumber(3));
    EXPECT_FALSE(progress->LevelOfTotalNumber(0));
    // The recommendation is the saga map configuration's, which by default names none.
    EXPECT_EQ(progress->RecommendedFlockPower(2), 0);
    EXPECT_FALSE(progress->UseFlockPowerLossScreen(Run::RunType::Normal));

    Run::StartRunInfo last;
    last.TotalLevelNumber = 2;
    EXPECT_TRUE(progress->NextLevelLeadsToTheMap(last));
    last.TotalLevelNumber = 1;
    EXPECT_FALSE(progress->NextLevelLeadsToTheMap(last));  // at level 2, which holds no pickup
    progress->SetLevelPlayerIsAt(1);
    EXPECT_TRUE(progress->NextLevelLeadsToTheMap(last));  // level 1's pickup waits on the map

    progress->SetLastFailedToNow();
    EXPECT_FALSE(Engine::PlayerPrefs::GetString(Saga::WaitOnFailHelper::kLastFailedTimestampKey).empty());
    progress->ResetLastFailed();
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(Saga::WaitOnFailHelper::kLastFailedTimestampKey));

    // A run out of birds is offered the out-of-birds popup.
    EXPECT_NE(
        std::dynamic_pointer_cast<RunScreens::OutOfBirdsPopupOffer>(container->Resolve<GameStates::IOutOfBirdsOffer>()),
        nullptr);
}

// The map events' part in the run's progress: the replay is the pig thief's to refuse while it is
// active, else refused while the pigs' treasure trove is active; a map event that may start at the
// next level leads it to the map.
class LevelPlayTestsTrove final : public Saga::ISagaMapEvent, public Saga::IPigsTreasureTroveController {
public:
    bool Active = false;
    bool IsEnabled() override { return true; }
    bool IsEventActive() override { return Active; }
    float SagaEnergyCostMultiplier() override { return 1.0f; }
    Runtime::Task<void> EnterSagaMapAsync(int32_t, int32_t) override { return Runtime::CompletedTask(); }
    Runtime::Task<void> MovePlayerToLevelAsync(int32_t, int32_t) override { return Runtime::CompletedTask(); }
    void InitiatePlayerMovementToLevel(int32_t, int32_t) override {}
    void StartRun(int32_t, int32_t) override {}
    void InitializeSagaMapVisuals(Engine::Transform*, Saga::ISagaMapPointProvider*,
                                  Saga::ISagaMapActionsHandler*) override {}
    std::string GetActiveEventStateAnalytics() override { return {}; }
    std::string GetRelevantEventStateAnalytics() override { return {}; }
    bool CanStartEventAtLevel(int32_t, int32_t) override { return false; }
    bool LevelRestrictedByEvent(int32_t, std::string&) override { return false; }
    bool TryGetOverridenLevelNumbers(int32_t, std::vector<int32_t>&) override { return false; }
};

class LevelPlayTestsDocument final : public Player::IPlayerDocumentProvider {
public:
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
    std::shared_ptr<::PlayerData> GetDocument() override { return nullptr; }
    std::shared_ptr<Player::PlayerProgress> GetProgress() override { return progress; }
};

TEST(LevelRunProgressMapEvents, TheReplayAndTheNextLevelAskTheMapEventHub) {
    auto configuration =
        std::make_shared<Commons::Configuration::Testing::FakeConfigurationDataProvider<Saga::PigThiefConfiguration>>();
    configuration->value.IsEnabled = true;
    auto data = std::make_shared<Saga::Testing::HeldSection<Saga::PigThiefData>>();
    Saga::PigThiefController::Services services;
    services.Configuration = configuration;
    services.Data = data;
    services.ServerTime = std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
        Runtime::DateTime(2026, 3, 1, 10, 0, 0, Runtime::DateTimeKind::Utc));
    auto thief = std::make_shared<Saga::PigThiefController>(services);
    auto trove = std::make_shared<LevelPlayTestsTrove>();
    auto hub =
        std::make_shared<Saga::SagaMapEventController>(std::vector<std::shared_ptr<Saga::ISagaMapEvent>>{thief, trove});
    auto document = std::make_shared<LevelPlayTestsDocument>();
    Wirework::LevelRunProgress progress(document, nullptr, nullptr, std::make_shared<FixtureLevels>(), nullptr, nullptr,
                                        nullptr, hub);

    // Level 1, not a chapter's last, was won; the player already stands at level 2 (no pickup), as
    // when saga levels are played from the start screen: the map only for an event at level 2.
    document->progress->SetLevelPlayerIsAt(2);
    document->progress->SetLastLevelUnlocked(2);
    Run::StartRunInfo run;
    run.TotalLevelNumber = 1;
    EXPECT_FALSE(progress.NextLevelLeadsToTheMap(run));
    Saga::PigThiefTrigger trigger;
    trigger.TriggerLevel = 2;
    trigger.ThiefAppearDistance = 2;
    configuration->value.ThiefData = {trigger};
    EXPECT_TRUE(progress.NextLevelLeadsToTheMap(run));
    document->progress->SetLastLevelUnlocked(3);
    EXPECT_FALSE(progress.NextLevelLeadsToTheMap(run)) << "the next level is not the newest";
    configuration->value.ThiefData[0].TriggerLevel = 3;
    EXPECT_FALSE(progress.NextLevelLeadsToTheMap(run)) << "asked for the level after the won one";

    EXPECT_TRUE(progress.ShouldAllowReplay(4));
    trigger.TriggerLevel = 4;
    configuration->value.ThiefData.push_back(trigger);
    thief->MovePlayerToLevelAsync(4, 4).Wait();
    ASSERT_TRUE(thief->IsEventActive());
    trove->Active = true;
    EXPECT_FALSE(progress.ShouldAllowReplay(4));
    EXPECT_TRUE(progress.ShouldAllowReplay(3)) << "the pig thief answers while it is active";
    configuration->value.IsEnabled = false;
    EXPECT_FALSE(progress.ShouldAllowReplay(3)) << "the treasure trove refuses every replay";
    trove->Active = false;
    EXPECT_TRUE(progress.ShouldAllowReplay(3));
}

// A shot's pull point lies behind the aim point, against the launch direction; the presses that
// take the bird's pull point there count the bird's steps, down raising y as the bird reads it.
TEST(LevelPlayShots, ThePullPointAndThePressesThatReachIt) {
    const Engine::Vector3 aim{100.0f, 50.0f, 0.0f};
    struct Case {
        Play::Shot shot;
        Engine::Vector3 pullPoint;
    };
    const Case cases[] = {
        {{0.0, 1.0}, {0.0f, 50.0f, 0.0f}},
        {{90.0, 0.5}, {100.0f, 0.0f, 0.0f}},
        {{-90.0, 1.0}, {100.0f, 150.0f, 0.0f}},
        {{45.0, 0.0}, {100.0f, 50.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const Engine::Vector3 point = Play::PullPointOf(c.shot, aim, 100.0f);
        EXPECT_NEAR(point.x, c.pullPoint.x, 1e-3f) << c.shot.AngleDegrees;
        EXPECT_NEAR(point.y, c.pullPoint.y, 1e-3f) << c.shot.AngleDegrees;
    }
    // With steps coarser than the pull-back distance a full pull aims far out along its line, a
    // shorter one at its own point.
    const Engine::Vector3 far = Play::AimedPullPoint({30.0, 1.0}, aim, 3.5f, 30.0f);
    EXPECT_NEAR(far.x, aim.x - std::cos(std::numbers::pi / 6) * 1800.0, 1e-2);
    EXPECT_NEAR(far.y, aim.y - 900.0f, 1e-2);
    const Engine::Vector3 near = Play::AimedPullPoint({30.0, 0.5}, aim, 3.5f, 30.0f);
    EXPECT_NEAR(near.x, Play::PullPointOf({30.0, 0.5}, aim, 3.5f).x, 1e-4f);
    const Engine::Vector3 wide = Play::AimedPullPoint({0.0, 1.0}, aim, 5000.0f, 30.0f);
    EXPECT_NEAR(wide.x, aim.x - 5000.0f, 1e-2f);  // a pull-back distance beyond the steps holds
    const auto right = Play::PressesToMovePullPoint({0.0f, 0.0f, 0.0f}, {95.0f, -61.0f, 0.0f}, 30.0f);
    EXPECT_EQ(right.Right, 3);
    EXPECT_EQ(right.Left, 0);
    EXPECT_EQ(right.Up, 2);
    EXPECT_EQ(right.Down, 0);
    const auto left = Play::PressesToMovePullPoint({0.0f, 0.0f, 0.0f}, {-44.0f, 46.0f, 0.0f}, 30.0f);
    EXPECT_EQ(left.Left, 1);
    EXPECT_EQ(left.Right, 0);
    EXPECT_EQ(left.Down, 2);
    EXPECT_EQ(left.Up, 0);
}

// A pull too short for the slingshot to fire is raised to the least it fires at (a step kept for
// rounding); a pull it fires, and the angle, stay as planned.
TEST(LevelPlayShots, APullTooShortToFireIsRaisedToTheLeastThatFires) {
    struct Case {
        Play::Shot shot;
        double pull;
    };
    const float least = Run::Slingshot::kMinimumFiringDistance;
    const Case cases[] = {
        {{80.0, 0.2}, (least + 0.25) / 3.5},
        {{-60.0, 0.0}, (least + 0.25) / 3.5},
        {{30.0, 0.9}, 0.9},
        {{10.0, 1.0}, 1.0},
    };
    for (const Case& c : cases) {
        const Play::Shot fired = Play::FireableShot(c.shot, 3.5f, 0.25f);
        EXPECT_DOUBLE_EQ(fired.AngleDegrees, c.shot.AngleDegrees);
        EXPECT_NEAR(fired.Pull, c.pull, 1e-6) << c.shot.Pull;
    }
    // A slingshot too short to fire at all takes the full pull.
    EXPECT_DOUBLE_EQ(Play::FireableShot({45.0, 0.3}, 1.5f, 0.25f).Pull, 1.0);
}

}  // namespace
