// The walk through a saga run's screens, the whole client as tezra builds it over the shipped
// content, pressed only through the engine's input: from the returning player's start screen to
// the map, into level 1 through its pod and the pre-level popup, the pause menu (resume, then quit),
// the run-failed screen's replay, a win left through the run-complete screen's next level (to the
// map in a saga run), the reward hand-out on the map's way, the bird unlock popup with the key it
// handed out and the freed bird's tutorial run (an event run, won, back to the map), level 1 again
// with the freed bird in its deck and won, and level 2 run out of birds (its continue, short of
// gems, sends the player to the gem shop, which offline stays closed), given up and left through
// the run-failed screen. After each step the popup stack and the game state are back where the
// step started (or where it leads), and nothing was logged at error or exception level.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The bird headers name Run:: before the run's component takes that name.
#include "game/birds/Shootable.h"
#include "player/sections/flock/cards/Card.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "client/GameLifetimeScope.h"
#include "client/SceneComponents.h"
#include "client/LevelPlayer.h"
#include "client/ShotPlan.h"
#include "client/tests/ClientBootTest.h"
#include "client/tests/OfflineWalk.h"
#include "client/tests/PopupTemplateFixture.h"
#include "client/tests/StartScreenBootTest.h"
#include "client/tests/WalkDriver.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Resources.h"
#include "engine/content/Templates.h"
#include "engine/ui/Collider.h"
#include "engine/ui/LayerMask.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "flock/birds/BirdUnlockPopup.h"
#include "flock/birds/GUIBirdCage.h"
#include "engine/LogMessageReceived.h"
#include "flock/cards/CardButton.h"
#include "game/deck/dealers/ICardDealer.h"
#include "game/level/Slingshot.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "game/screens/out_of_birds/ConfirmPopupView.h"
#include "game/screens/out_of_birds/OutOfBirdsContinueButton.h"
#include "game/screens/out_of_birds/OutOfBirdsPopupView.h"
#include "game/screens/run_end/PauseMenu.h"
#include "game/screens/run_end/RunCompleted.h"
#include "game/screens/run_end/RunFailed.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/Wallet.h"
#include "player/document/TutorialSections.h"
#include "rewards/screens/GUIRewardVisualizationScreen.h"
#include "rewards/ui/handout/RewardHandoutVisualizations.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "saga/map/ChapterScreenPoint.h"
#include "saga/map/WorldMap.h"
#include "saga/map/WorldMapPod.h"
#include "saga/screens/GUIPreLevelPopup.h"
#include "shell/start_screen/GUIStartScreen.h"
#include "shell/start_screen/StartScreenState.h"
#include "tezra/BuildPaths.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/popups/StartScreenAccess.h"
#include "ui/core/UIOperation.h"
#include "game/orchestration/events/EventManager.h"

namespace {

using namespace Brask::Tezra;
using ClientTests::WalkDriver;
using Code::System::GameState;

class RunWalkTests : public ClientTests::OfflineWalkTest {
protected:
    RunWalkTests() : OfflineWalkTest("tezra-run-walk") {}

    static Run::IRun* CurrentRun() {
        auto runInfo = ServiceLocator<Run::RunInfo>::Service();
        return runInfo ? runInfo->CurrentRun() : nullptr;
    }
    static bool RunRunning(GameState state = GameState::Run) {
        Run::IRun* run = CurrentRun();
        Run::IRoom* room = run != nullptr ? run->CurrentRoom() : nullptr;
        return room != nullptr && room->Slingshot() != nullptr && run->RunState() == Run::RunState::Running &&
               InState(state);
    }
    template <class T>
    static T* Open() {
        auto* popup = Engine::Object::FindObjectOfType<T>();
        return popup != nullptr && popup->IsOpen() ? popup : nullptr;
    }
    static UI::GUIPopup* OpenPopupOf(Engine::Component* view) {
        auto* popup = view != nullptr ? view->GameObject()->GetComponent<UI::GUIPopup>() : nullptr;
        return popup != nullptr && popup->IsOpen() ? popup : nullptr;
    }
    static Engine::GameObject* ObjectOf(Engine::Component* component) {
        return component != nullptr ? component->GameObject() : nullptr;
    }

    // The map once its avatar has come to rest at a level.
    bool MapAtRest() { return Play::MapAvatarLevelAtRest(m_announcedMap).has_value(); }

    // The level's pod tapped once the map takes clicks, then the pre-level popup's play button.
    void EnterLevel(int32_t level) {
        auto core = ServiceLocator<UI::UICore>::Service();
        Saga::WorldMapPod* pod = nullptr;
        ASSERT_TRUE(walk.Until(
            [&] {
                auto* map = Engine::Object::FindObjectOfType<Saga::WorldMap>();
                Saga::ChapterScreenLevelPoint* point = map != nullptr ? map->GetLevelPoint(level) : nullptr;
                pod = point != nullptr ? point->M_visualPoint() : nullptr;
                auto* button = pod != nullptr ? pod->GameObject()->GetComponentInChildren<UI::GUI::Button>() : nullptr;
                const auto& impl = button != nullptr ? button->EnabledButtonImpl() : nullptr;
                return impl != nullptr && impl->ClickIsAllowed() && core->IsGUIInteractionOn();
            },
            3000))
            << "the pod of level " << level;
        ASSERT_TRUE(walk.PressObject(pod->GameObject()));
        walk.Step("pre-level popup of level " + std::to_string(level));
        ASSERT_TRUE(walk.Until([&] { return walk.TakesInput(core->PreLevelPopup()); }, 3000));
        EXPECT_EQ(walk.Take().Popups.size(), 1u) << "the pre-level popup on the stack";
        ASSERT_TRUE(walk.Press(Saga::kPreLevelPopupPlayButtonName, ObjectOf(core->PreLevelPopup())));
        ASSERT_TRUE(walk.Until([] { return RunRunning(); }, 6000)) << "the run of level " << level;
    }

    // Plays shots of the plan with the level player until `until` holds (the player stops pressing
    // there), at most `limit` frames.
    bool PlayUntil(const std::vector<Play::Shot>& shots, const std::function<bool()>& until, int32_t limit = 20000,
                   std::optional<Play::PlayResult>* result = nullptr) {
        Play::LevelPlayer player(m_events, input, 0, shots, [](const std::string&) {});
        struct Keep {
            Play::LevelPlayer& player;
            std::optional<Play::PlayResult>* result;
            ~Keep() {
                if (result != nullptr) *result = player.Result();
            }
        } keep{player, result};
        player.StartInRun();
        for (int32_t frame = 0; frame < limit; ++frame) {
            if (until()) return true;
            Frame(1.0 / 60.0);
            player.AfterFrame();
        }
        if (until()) return true;
        ADD_FAILURE() << "the level player waits for " << player.Waiting() << " after " << player.ShotsFired()
                      << " shots";
        return false;
    }

    std::shared_ptr<GameStates::IEventManager> m_events;
    Engine::Ref<Engine::GameObject> m_announcedMap;
};

TEST_F(RunWalkTests, EveryScreenOfASagaRunOpensFromItsEntryAndClosesBackThroughThePlayersInput) {
    auto container = StartUp();
    ASSERT_TRUE(InState(GameState::StartScreen));
    m_events = container->Resolve<GameStates::IEventManager>();
    auto player = ServiceLocator<Player::PlayerController>::Service();
    ASSERT_TRUE(player);

    walk.Step("map");
    ASSERT_TRUE(walk.Press(StartScreen::GUIStartScreen::WORLD_MAP_BUTTON_NAME));
    ASSERT_TRUE(walk.Until([&] { return MapAtRest(); }, 6000));
    const WalkDriver::Snapshot map = walk.Take();
    EXPECT_EQ(map.State, GameState::Menu);
    walk.NoNewErrors();

    EnterLevel(1);
    if (HasFatalFailure()) return;
    const WalkDriver::Snapshot run = walk.Take();
    EXPECT_EQ(run.State, GameState::Run);
    walk.NoNewErrors();

    // A tap on the HUD's pause button, once it is on, opens the pause menu, and the game pauses;
    // the menu's back button resumes.
    walk.Step("pause menu, resume");
    ASSERT_TRUE(walk.Press("PauseButton", nullptr, 1200));
    ASSERT_TRUE(walk.Until([&] { return walk.TakesInput(Open<RunScreens::PauseMenuScreen>()); }));
    EXPECT_EQ(walk.Take().Popups.size(), run.Popups.size() + 1);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "the game pauses";
    ASSERT_TRUE(walk.Press("Back", ObjectOf(Open<RunScreens::PauseMenuScreen>())));
    ASSERT_TRUE(walk.Until([] { return Open<RunScreens::PauseMenuScreen>() == nullptr; }));
    walk.BackTo(run);
    EXPECT_TRUE(RunRunning());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);

    // The remote's Start, the HUD pause button's key, opens the menu too; its back-to-menu button
    // leaves the run, which in a saga run ends failed through its screen.
    walk.Step("pause menu, quit");
    ASSERT_TRUE(walk.Until([] { return WalkDriver::Pressable(WalkDriver::FindShown("PauseButton")); }, 1200));
    walk.PressRemote(Engine::GamepadButton::Start);
    ASSERT_TRUE(walk.Until([&] { return walk.TakesInput(Open<RunScreens::PauseMenuScreen>()); }));
    ASSERT_TRUE(walk.Press("BackToMenu", ObjectOf(Open<RunScreens::PauseMenuScreen>())));
    auto failedScreen = [] {
        auto* screen = Engine::Object::FindObjectOfType<RunScreens::RunFailedScreen>();
        return screen != nullptr && screen->IsOpen() && screen->IsAnimFinished() ? screen : nullptr;
    };
    ASSERT_TRUE(walk.Until([&] { return failedScreen() != nullptr; }, 6000));
    EXPECT_EQ(Open<RunScreens::PauseMenuScreen>(), nullptr);
    walk.NoNewErrors();

    // The run-failed screen's replay starts the level again.
    walk.Step("run-failed screen, replay");
    ASSERT_TRUE(walk.Press(RunScreens::RunFailedScreen::ReplayButtonName, ObjectOf(failedScreen())));
    ASSERT_TRUE(walk.Until(
        [] { return Engine::Object::FindObjectOfType<RunScreens::RunFailedScreen>() == nullptr && RunRunning(); },
        6000));
    walk.BackTo(run);

    // The first win's next level, which in a saga run leads back to the map (the first completion
    // offers no retry, and the back-to-map button is hidden): the map's way hands out the level's
    // bird key.
    const std::vector<Play::Shot> winning = Play::ParseShotPlan(Play::DefaultShotPlan());
    auto completedScreen = [] {
        auto* screen = Engine::Object::FindObjectOfType<RunScreens::RunCompletedScreen>();
        return screen != nullptr && screen->SetupComplete() && screen->IsAnimFinish() ? screen : nullptr;
    };
    auto completedGone = [] { return Engine::Object::FindObjectOfType<RunScreens::RunCompletedScreen>() == nullptr; };
    walk.Step("run-complete screen, next level");
    ASSERT_TRUE(PlayUntil(winning, [&] { return completedScreen() != nullptr; }));
    ASSERT_TRUE(walk.Press("NextLevel", ObjectOf(completedScreen())));
    auto handout = [] { return Open<Rewards::Screens::GUIRewardVisualizationScreen>(); };
    ASSERT_TRUE(walk.Until([&] { return handout() != nullptr; }, 6000)) << "the key pickup's hand-out";
    EXPECT_TRUE(InState(GameState::Menu));
    EXPECT_TRUE(completedGone());
    walk.NoNewErrors();

    walk.Step("reward hand-out");
    auto keys = player->GetPlayerDataController().GetBirdUnlockData();
    ASSERT_TRUE(keys);
    const int32_t keysBefore = keys->BirdKeys;
    while (handout() != nullptr) {
        ASSERT_TRUE(walk.Until([&] { return handout() == nullptr || handout()->CanCardClick(); }, 3000));
        if (handout() == nullptr) break;
        auto* shown = dynamic_cast<Engine::Component*>(handout()->CurrentVisualization());
        walk.Step("reward hand-out, " + (shown != nullptr ? shown->GameObject()->Name() : std::string("nothing")));
        walk.PressRemote(Engine::GamepadButton::A);
        walk.Frames(10);
    }
    EXPECT_GE(keys->BirdKeys, 1) << "the key handed out is the player's";
    EXPECT_GE(keys->BirdKeys, keysBefore);
    walk.NoNewErrors();

    // The map's start-up actions open the bird unlock popup for the key; the remote's A frees the
    // selected caged bird.
    walk.Step("bird unlock popup, unlock");
    auto unlockPopup = [] { return Open<Flock::GUIBirdUnlockPopup>(); };
    ASSERT_TRUE(walk.Until([&] { return unlockPopup() != nullptr && unlockPopup()->IntroFinished(); }, 6000));
    ASSERT_TRUE(walk.TakesInput(unlockPopup()));
    Flock::GUIBirdUnlockPopup* popup = unlockPopup();
    ASSERT_GE(popup->SelectionIndex(), 0);
    const std::string bird =
        popup->CardButtons()[static_cast<size_t>(popup->SelectionIndex())]->CardData()->CardTemplateIdentifier();
    EXPECT_EQ(player->GetCard(bird), nullptr);
    const int32_t keysHeld = keys->BirdKeys;
    walk.PressRemote(Engine::GamepadButton::A);
    ASSERT_TRUE(walk.Until([&] { return unlockPopup() == nullptr; }, 1200));
    EXPECT_EQ(keys->BirdKeys, keysHeld - 1) << "the key is spent";
    ASSERT_NE(player->GetCard(bird), nullptr) << bird << " is in the flock";
    walk.NoNewErrors();

    // The freed bird's tutorial run: an event run of its tutorial level.
    walk.Step("tutorial run of " + bird);
    ASSERT_TRUE(walk.Until([] { return RunRunning(GameState::EventRun); }, 6000))
        << WalkDriver::StateName(WalkDriver::State());
    walk.NoNewErrors();

    // Won, it leaves for the map with no screen of its own; the map's start-up actions have no
    // key left to spend.
    walk.Step("tutorial run, won, to the map");
    std::optional<Play::PlayResult> tutorial;
    ASSERT_TRUE(PlayUntil(
        winning, [&] { return !InState(GameState::EventRun); }, 20000, &tutorial));
    ASSERT_TRUE(tutorial.has_value());
    EXPECT_TRUE(tutorial->Completed);
    ASSERT_TRUE(walk.Until([&] { return MapAtRest(); }, 6000)) << WalkDriver::StateName(WalkDriver::State());
    walk.Frames(120);
    EXPECT_EQ(unlockPopup(), nullptr);
    walk.BackTo(map);

    // Level 1 once more, with the freed bird in the deck.
    EnterLevel(1);
    if (HasFatalFailure()) return;
    Run::IRun* again = CurrentRun();
    Run::Shootable* loaded = again->CurrentRoom()->Slingshot()->AttachedShootable();
    const bool inDeck = again->CardDealer()->GetDrawPileCardByName(bird) != nullptr ||
                        (loaded != nullptr && loaded->Card && loaded->Card->CardTemplateIdentifier() == bird);
    EXPECT_TRUE(inDeck) << bird << " is in the next run's deck";
    walk.NoNewErrors();

    // The second win's next level leads to the map again. (The retry button stays hidden: the
    // shipped tuning has no victory replay.)
    walk.Step("run-complete screen, next level to the map");
    ASSERT_TRUE(PlayUntil(winning, [&] { return completedScreen() != nullptr; }));
    ASSERT_TRUE(walk.Press("NextLevel", ObjectOf(completedScreen())));
    ASSERT_TRUE(walk.Until([&] { return completedGone() && MapAtRest(); }, 6000));
    walk.Frames(120);
    walk.BackTo(map);

    // Level 2, whose shots miss: the run runs out of birds.
    EnterLevel(2);
    if (HasFatalFailure()) return;
    walk.NoNewErrors();

    walk.Step("out-of-birds popup");
    auto outOfBirds = [] { return OpenPopupOf(Engine::Object::FindObjectOfType<RunScreens::OutOfBirdsPopupView>()); };
    const std::vector<Play::Shot> missing(8, Play::Shot{90.0, 0.3});
    ASSERT_TRUE(PlayUntil(missing, [&] { return walk.TakesInput(outOfBirds()); }));
    const WalkDriver::Snapshot outOfBirdsOpen = walk.Take();
    walk.NoNewErrors();

    // With fewer gems than the continue costs, the continue button opens the gem shop, which offline
    // stays closed: the offline access block's advisor says it needs the backend, nothing is spent,
    // and the popup stays open for another press.
    walk.Step("out-of-birds popup, continue short of gems, gem shop offline");
    auto* view = Engine::Object::FindObjectOfType<RunScreens::OutOfBirdsPopupView>();
    ASSERT_TRUE(view != nullptr && view->ContinueButtonView() != nullptr);
    ASSERT_GT(view->ContinueButtonView()->Cost(), 0);
    auto data = ::ServiceLocator<Player::PlayerDataController>::Service();
    ASSERT_TRUE(data && data->GetWallet());
    const int32_t cost = view->ContinueButtonView()->Cost();
    if (walk.PlayerGems() >= cost) data->GetWallet()->SetGems(cost - 1);
    const int32_t gems = walk.PlayerGems();
    ASSERT_TRUE(walk.Press("ContinueButton", ObjectOf(view)));
    EXPECT_EQ(walk.AdvisorSays(), walk.OnlineOnlyMessage());
    EXPECT_EQ(walk.PlayerGems(), gems) << "nothing is spent";
    walk.BackTo(outOfBirdsOpen);
    EXPECT_TRUE(walk.TakesInput(outOfBirds()));

    walk.Step("out-of-birds popup, back");
    ASSERT_TRUE(walk.Press("Back", ObjectOf(outOfBirds())));
    auto confirm = [] { return OpenPopupOf(Engine::Object::FindObjectOfType<RunScreens::ConfirmPopupView>()); };
    ASSERT_TRUE(walk.Until([&] { return walk.TakesInput(confirm()); }));
    walk.NoNewErrors();

    // The confirmation still sells the continue: short of gems, its continue button too ends at the
    // offline gem shop's advisor, and the confirmation stays open.
    walk.Step("give-up confirmation, continue short of gems, gem shop offline");
    const WalkDriver::Snapshot confirmOpen = walk.Take();
    auto* offer = ObjectOf(confirm())->GetComponentInChildren<RunScreens::OutOfBirdsContinueButton>();
    ASSERT_NE(offer, nullptr) << "the confirmation offers no continue";
    ASSERT_TRUE(walk.Until([&] { return WalkDriver::Pressable(offer->GameObject()); }));
    ASSERT_TRUE(walk.PressObject(offer->GameObject()));
    EXPECT_EQ(walk.AdvisorSays(), walk.OnlineOnlyMessage());
    EXPECT_EQ(walk.PlayerGems(), gems) << "nothing is spent";
    walk.BackTo(confirmOpen);

    walk.Step("give-up confirmation, give up");
    auto* confirmView = Engine::Object::FindObjectOfType<RunScreens::ConfirmPopupView>();
    ASSERT_TRUE(walk.Press(WalkDriver::Pressable(ObjectOf(confirmView->GiveUpButton())) ? "GiveUpButton" : "Back",
                           ObjectOf(confirm())));
    ASSERT_TRUE(walk.Until([&] { return failedScreen() != nullptr; }, 6000));
    EXPECT_EQ(outOfBirds(), nullptr);
    EXPECT_EQ(confirm(), nullptr);
    walk.NoNewErrors();

    walk.Step("run-failed screen, back to map");
    ASSERT_TRUE(walk.Press(RunScreens::RunFailedScreen::BackToMenuButtonName, ObjectOf(failedScreen())));
    ASSERT_TRUE(walk.Until([&] { return MapAtRest(); }, 6000));
    walk.Frames(120);
    walk.BackTo(map);
}

}  // namespace

namespace {

// The run's screens over a real UI core and the shipped templates.
class RunScreenTemplateTests : public ClientTests::PopupTemplateTest {
protected:
    RunScreenTemplateTests() { Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets"); }
    ~RunScreenTemplateTests() override { Engine::Resources::SetRoot(""); }
};

// Every button of the run's screens that a player presses can be hit by the pointer: it has a
// collider, on the UI layer.
TEST_F(RunScreenTemplateTests, EveryButtonOfTheRunsScreensHasAColliderThePointerHits) {
    // The HUD's hand wakes without a run here: its template is built outside one.
    TestSupport::ExpectLoggedErrors noRun("The hand needs the RunInfo");
    for (const char* path : {"UI/PauseMenuScreen", "UI/RunCompletedScreen", "UI/RunFailedScreen", "UI/OutOfBirdsPopup",
                             "UI/ConfirmPopupView", "UI/HUD"}) {
        SCOPED_TRACE(path);
        Engine::GameObject* screen = Engine::Templates::Instantiate(path, core->UIRoot());
        ASSERT_NE(screen, nullptr);
        int32_t buttons = 0;
        for (UI::GUI::Button* button : screen->GetComponentsInChildren<UI::GUI::Button>(true)) {
            ++buttons;
            EXPECT_NE(button->GameObject()->GetComponent<Engine::BoxCollider>(), nullptr)
                << button->GameObject()->Name();
            EXPECT_EQ(button->GameObject()->Layer(), Engine::LayerMask::kGuiLayer) << button->GameObject()->Name();
        }
        EXPECT_GT(buttons, 0);
        Engine::Object::DestroyImmediate(screen);
    }
}

}  // namespace

namespace {

// The bird unlock popup's cage opens through its animators: the cage's and the padlock's controllers
// take the unlock triggers, and the cage goes once their states have played, with no warning.
TEST_F(RunScreenTemplateTests, TheBirdCagesAnimatorsTakeTheirUnlockTriggers) {
    for (const bool fast : {false, true}) {
        SCOPED_TRACE(fast ? "fast" : "normal");
        std::vector<std::string> warnings;
        auto log = Engine::LogMessageReceived::Subscribe(
            [&](std::string_view message, std::string_view, Engine::LogType type) {
                if (type != Engine::LogType::Log) warnings.emplace_back(message);
            });
        auto* cage =
            Engine::Templates::InstantiateComponent<Flock::GUIBirdCage>("UI/Flock/GUIBirdCage", core->UIRoot());
        ASSERT_NE(cage, nullptr);
        Engine::Ref<Engine::GameObject> object(cage->GameObject());
        Frame(1.0 / 60.0);
        Runtime::Task<void> unlock = cage->PlayUnlockAnimationAsync(fast);
        for (int32_t frame = 0; frame < 120 && !unlock.IsCompleted(); ++frame) Frame(1.0 / 60.0);
        EXPECT_TRUE(unlock.IsCompleted());
        Frame(1.0 / 60.0);
        EXPECT_EQ(object.Get(), nullptr) << "the cage is gone";
        EXPECT_EQ(warnings, std::vector<std::string>{});
    }
}

}  // namespace
