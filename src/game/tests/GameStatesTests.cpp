/*
 * Runs concrete game states in a real state machine and checks what a change logs, sends, loads
 * and destroys. The fixture puts fakes into the global ServiceLocator. The breadcrumb fake, the
 * bus handlers and the noting states all write to one log, so a single comparison proves the order
 * across them. Scene loads are counted by callbacks, and the tests step the engine loop before
 * they read those counts. Scene roots do not come from these loads; a test announces them itself
 * over the bus.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/diagnostics/Breadcrumbs.h"
#include "bootstrap/diagnostics/CrashReporterBreadcrumbLoggers.h"
#include "bootstrap/tests/TutorialTestSupport.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/root/Game.h"
#include "game/orchestration/states/PlainStates.h"
#include "game/orchestration/states/StateScreens.h"
#include "game/ports/audio/AudioServices.h"
#include "game/ports/shell/StateServices.h"
#include "player/document/PlayerData.h"
#include "player/document/TutorialSections.h"
#include "game/tests/StateTestSupport.h"

namespace Brask::Tezra::GameStates {
namespace {

using GameStatesTestsGameState = Code::System::GameState;
namespace Crumbs = Frameworks::Diagnostics::Crashes::Breadcrumbs;

struct RecordingCrumbs final : Crumbs::IGameStateBreadcrumbLogger {
    std::vector<std::string>* log;
    explicit RecordingCrumbs(std::vector<std::string>* l) : log(l) {}
    void OnGameStateBegin(const std::string& state, const std::string& previous) override {
        log->push_back("crumb begin " + state + " after " + previous);
    }
    // The second argument is the class name of the next state, not its key: a move from Menu to a
    // NotingState gives "crumb end Menu for NotingState".
    void OnGameStateEnd(const std::string& state, const std::string& next) override {
        log->push_back("crumb end " + state + " for " + next);
    }
};

// A scene state that notes its hooks and whether its scene root was still there.
class NotingState final : public GameStateBase {
public:
    NotingState(GameStatesTestsGameState key, std::shared_ptr<IEventManager> bus, std::vector<std::string>* log)
        : GameStateBase(key, std::move(bus)), m_log(log) {}
    void Begin(const GameStateChangeEventArgs*, GameStatesTestsGameState) override {
        m_log->push_back("begin " + ToString(StateKey()));
    }
    void End(State<GameStatesTestsGameState>*) override {
        // Asks for the root at the moment of End, so the log tells whether the root was dropped
        // before or after this hook.
        m_log->push_back("end " + ToString(StateKey()) + (CurrentSceneRoot() ? " with root" : " without root"));
    }
    // This text ends up in the end breadcrumb of the state that is being left.
    const char* StateTypeName() const override { return "NotingState"; }
    // Counts the roots accepted by this state; a root announced for another key must leave it
    // unchanged.
    int rootArrivals = 0;

protected:
    void OnSceneRootIsLoaded() override { ++rootArrivals; }

private:
    std::vector<std::string>* m_log;
};

// Records how the menu drives its saga: "init" for each entry, "initialize" once a matching scene
// root has arrived, and "end" when the state is left.
struct GameStatesTestsFakeSaga final : StartScreen::ISagaController {
    std::vector<std::string> calls;
    std::shared_ptr<const MenuStateInfo> initializedWith;
    void Init() override { calls.push_back("init"); }
    std::shared_ptr<Engine::IEnumerator> Initialize(std::shared_ptr<const MenuStateInfo> info) override {
        initializedWith = info;
        calls.push_back("initialize");
        return std::make_shared<Engine::Routine>(Testing::EmptyRoutine());
    }
    void End() override { calls.push_back("end"); }
};

struct GameStatesTestsFakeAudio final : Audio::IAudioManagerControl {
    // Names in the order of removal, which the restart test compares exactly.
    std::vector<std::string> removed;
    bool installed = true;
    int installs = 0;
    void RemovePreset(const std::string& name) override { removed.push_back(name); }
    bool IsAudioManagerComponentsInstalled() const override { return installed; }
    void InstallAudioManagerComponents() override { ++installs; }
};

class GameStatesTests : public ::testing::Test {
protected:
    // The members below are already initialized when this body runs, so the services can be
    // registered here although they are declared further down. The saga is not registered; tests
    // pass it to MenuState directly.
    GameStatesTests() {
        ::ServiceLocator<IEventManager>::SetService(bus);
        ::ServiceLocator<Crumbs::IGameStateBreadcrumbLogger>::SetService(crumbs);
        ::ServiceLocator<IStateScreens>::SetService(screens);
        ::ServiceLocator<Audio::IAudioManagerControl>::SetService(audio);
        // The handlers write to the same log as the breadcrumbs and the states, which makes their
        // relative order visible.
        bus->RegisterHandler<GameStateBeganEventArgs>(
            [this](const GameStateBeganEventArgs& e) { log.push_back("began event " + ToString(e.GameState)); });
        bus->RegisterHandler<GameStateEndedEventArgs>(
            [this](const GameStateEndedEventArgs& e) { log.push_back("ended event " + ToString(e.GameState)); });
        // The callbacks only count and create no scene root, so a loaded scene stays without one
        // until AnnounceRoot is called.
        Engine::SceneManager::RegisterScene("Menu", [this](Engine::Scene) { ++menuLoads; });
        Engine::SceneManager::RegisterScene("ArenaLobby", [this](Engine::Scene) { ++lobbyLoads; });
    }
    // The locator is static and would carry these services into the next test, while the bus
    // handlers and the breadcrumb fake still point into this fixture.
    ~GameStatesTests() override {
        ::ServiceLocator<IEventManager>::SetService(nullptr);
        ::ServiceLocator<Crumbs::IGameStateBreadcrumbLogger>::SetService(nullptr);
        ::ServiceLocator<IStateScreens>::SetService(nullptr);
        ::ServiceLocator<Audio::IAudioManagerControl>::SetService(nullptr);
    }

    // A scene root of `key`, announced as its scene would announce it.
    SceneRoot* AnnounceRoot(GameStatesTestsGameState key) {
        auto* root = Engine::GameObject::Create("SceneRoot")->AddComponent<SceneRoot>();
        // The key must be set before the event goes out, because a state accepts a root only for
        // its own key: a Menu state ignores one marked Run.
        root->SetGameState(key);
        bus->Send(SceneRootLoadedEventArgs{root});
        return root;
    }

    // As the first member it is constructed before the others and destroyed after them.
    Engine::EngineLoop loop;
    std::shared_ptr<EventManager> bus = std::make_shared<EventManager>();
    // Declared before crumbs, which keeps its address.
    std::vector<std::string> log;
    std::shared_ptr<RecordingCrumbs> crumbs = std::make_shared<RecordingCrumbs>(&log);
    std::shared_ptr<Testing::FakeScreens> screens = std::make_shared<Testing::FakeScreens>();
    std::shared_ptr<GameStatesTestsFakeAudio> audio = std::make_shared<GameStatesTestsFakeAudio>();
    std::shared_ptr<GameStatesTestsFakeSaga> saga = std::make_shared<GameStatesTestsFakeSaga>();
    int menuLoads = 0;
    int lobbyLoads = 0;
};

TEST_F(GameStatesTests, AChangeEndsTheOldStateBeforeTheNewOneBeginsInAFixedOrder) {
    auto a = std::make_shared<NotingState>(GameStatesTestsGameState::Menu, bus, &log);
    auto b = std::make_shared<NotingState>(GameStatesTestsGameState::ArenaLobby, bus, &log);
    GameStateMachine machine({a, b});
    machine.MoveTo(GameStatesTestsGameState::Menu);
    // A Ref turns false once its object is destroyed, so it can be tested after the move, where a
    // raw pointer would dangle.
    Engine::Ref<SceneRoot> root = AnnounceRoot(GameStatesTestsGameState::Menu);
    EXPECT_EQ(a->rootArrivals, 1);
    log.clear();

    machine.MoveTo(GameStatesTestsGameState::ArenaLobby);

    // The old state is finished completely before the new one starts. The two halves are not
    // mirrored: the ended event follows the End hook, but the began event comes before the Begin
    // hook. "without root" shows that the scene root was already detached when End ran.
    EXPECT_EQ(log, (std::vector<std::string>{"crumb end Menu for NotingState", "end Menu without root",
                                             "ended event Menu", "crumb begin ArenaLobby after Menu",
                                             "began event ArenaLobby", "begin ArenaLobby"}));
    EXPECT_FALSE(root);  // destroyed at once, not at the end of the frame
    // The ended state no longer listens for scene roots.
    AnnounceRoot(GameStatesTestsGameState::Menu);
    EXPECT_EQ(a->rootArrivals, 1);
}

TEST_F(GameStatesTests, AForeignSceneRootIsIgnoredAndWorksWithoutABreadcrumbLogger) {
    ::ServiceLocator<Crumbs::IGameStateBreadcrumbLogger>::SetService(nullptr);
    auto a = std::make_shared<NotingState>(GameStatesTestsGameState::Menu, bus, &log);
    GameStateMachine machine({a});
    machine.MoveTo(GameStatesTestsGameState::Menu);
    // The machine is in Menu, so a root for Run must neither call the hook nor be kept as the
    // current root.
    AnnounceRoot(GameStatesTestsGameState::Run);
    EXPECT_EQ(a->rootArrivals, 0);
    EXPECT_EQ(a->CurrentSceneRoot(), nullptr);
}

TEST_F(GameStatesTests, MenuToMenuDestroysTheRootAtOnceAndLoadsTheMenuAgain) {
    auto menu = std::make_shared<MenuState>(bus, saga);
    GameStateMachine machine({menu});
    machine.MoveTo(GameStatesTestsGameState::Menu);
    loop.Step(0.02);
    EXPECT_EQ(menuLoads, 1);
    Engine::Ref<SceneRoot> root = AnnounceRoot(GameStatesTestsGameState::Menu);
    EXPECT_EQ(saga->calls, (std::vector<std::string>{"init", "initialize"}));

    machine.MoveTo(GameStatesTestsGameState::Menu);
    // Checked before the next loop step: the root has to be gone by the time MoveTo returns.
    EXPECT_FALSE(root);
    EXPECT_EQ(screens->calls, (std::vector<std::string>{"destroy player info", "destroy pre-level popup"}));
    loop.Step(0.02);
    EXPECT_EQ(menuLoads, 2);
    // There is no second "initialize", since no root has been announced for the reloaded scene.
    EXPECT_EQ(saga->calls, (std::vector<std::string>{"init", "initialize", "end", "init"}));
}

TEST_F(GameStatesTests, TheMenuTakesOnlyAMenuStateInfoAndOtherwiseTheDefault) {
    // Every field differs from the defaults checked below, so a default info could not be mistaken
    // for this one.
    auto menuInfo =
        std::make_shared<MenuStateInfo>(ChapterScreenEntryAction::MovePlayerToNextPoint, true, 7, true, true);
    GameStateChangeEventArgs withMenu(GameStatesTestsGameState::Menu, menuInfo);
    // Right target key but another info type. Its true and 3 must not leak into the result, which
    // has to be false and 0.
    GameStateChangeEventArgs withStartScreen(
        GameStatesTestsGameState::Menu,
        std::make_shared<StartScreen::StartScreenStateInfo>(StartScreen::StartScreenEntryAction::None, true, 3, true,
                                                            Runtime::Guid(), true));
    GameStateChangeEventArgs withNone(GameStatesTestsGameState::Menu, nullptr);
    // Compares pointers: the caller's info itself is returned, not an equal copy.
    EXPECT_EQ(MenuState::GetMenuStateInfo(&withMenu), menuInfo);
    // The cast gives the null entry the same pointer type as the others, without which the type of
    // the braced list could not be deduced. It covers a move made without any request.
    for (const GameStateChangeEventArgs* args :
         {&withStartScreen, &withNone, static_cast<GameStateChangeEventArgs*>(nullptr)}) {
        auto info = MenuState::GetMenuStateInfo(args);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->EntryAction, ChapterScreenEntryAction::None);
        EXPECT_FALSE(info->CompletedLevel);
        EXPECT_EQ(info->LevelNumber, 0);
        EXPECT_FALSE(info->SkipCloudSync);
        EXPECT_FALSE(info->ReturnFromBirdTutorial);
    }
}

TEST_F(GameStatesTests, TheArenaLobbyLoadsItsSceneAndPopsItsLayerWhenItEnds) {
    auto lobby = std::make_shared<ArenaLobbyState>(bus);
    // NullState is there to give the machine somewhere to go, so that the lobby can end.
    GameStateMachine machine({lobby, std::make_shared<NullState>(bus)});
    machine.MoveTo(GameStatesTestsGameState::ArenaLobby);
    loop.Step(0.02);
    EXPECT_EQ(lobbyLoads, 1);
    machine.MoveTo(GameStatesTestsGameState::Null);
    ASSERT_EQ(screens->poppedLayers.size(), 1u);
    // Compares identity: the popped layer must be the lobby's own.
    EXPECT_EQ(screens->poppedLayers[0], lobby->Layer().get());
}

TEST_F(GameStatesTests, TheEndBreadcrumbNamesTheNextStatesClass) {
    // Uses the real breadcrumb logger in place of the fake, to check the final message texts.
    auto sdk = std::make_shared<Crumbs::CrashReporter::CrashReporterSdkAdapter>();
    ::ServiceLocator<Crumbs::IGameStateBreadcrumbLogger>::SetService(
        std::make_shared<Crumbs::CrashReporter::GameStateBreadcrumbLogger>(sdk));
    GameStateMachine machine({std::make_shared<MenuState>(bus, saga), std::make_shared<ArenaLobbyState>(bus)});
    machine.MoveTo(GameStatesTestsGameState::Menu);
    machine.MoveTo(GameStatesTestsGameState::ArenaLobby);

    std::vector<std::string> texts;
    for (const auto& crumb : sdk->Breadcrumbs()) texts.push_back(crumb.Message);
    // The began lines name keys, while the ended line names a class, hence "ArenaLobbyState" there
    // and "ArenaLobby" in the line after it. Launch again stands in for the previous state on the
    // first move.
    EXPECT_EQ(texts, (std::vector<std::string>{"Game state began: Menu (after Launch)",
                                               "Game state ended: Menu (before ArenaLobbyState)",
                                               "Game state began: ArenaLobby (after Menu)"}));
}

TEST_F(GameStatesTests, TheRestartReplaysTheFirstLevelAfterOneSecondWithEveryTutorialActionUndone) {
    TutorialTests::TutorialFakes fakes;
    auto document = std::make_shared<Testing::FakeDocument>();
    // One completed action is planted so that the empty map checked later proves the restart
    // cleared it.
    document->data->FTUEData->CompletedActions.insert_or_assign("Tutorials/Intro", true);
    // One run fake fills three constructor parameters, so everything the state does through them
    // can be read from a single object.
    auto restart = std::make_shared<RestartState>(bus, fakes.gameData, fakes.playerController, document,
                                                  fakes.serverTime, fakes.run, fakes.run, fakes.run);
    GameStateMachine machine({restart});
    machine.MoveTo(GameStatesTestsGameState::Restart);
    loop.RunFrames(4, 0.2);  // 0.8 s of game time
    EXPECT_EQ(fakes.run->started, nullptr);
    EXPECT_TRUE(audio->removed.empty());

    // Brings the total to 6 x 0.2 = 1.2 s, clearly past the second. Five frames would land on the
    // limit itself, where rounding could decide.
    loop.RunFrames(2, 0.2);
    EXPECT_EQ(audio->removed, (std::vector<std::string>{"MuteMusic", "MuteSfx"}));
    EXPECT_TRUE(document->data->FTUEData->CompletedActions.empty());
    auto started = fakes.run->started;
    // Stops the test here on null, as the checks below dereference the pointer.
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->LevelDefinition->ID, "Level0");
    // Must be the same chapter object as the first one in the game data.
    EXPECT_EQ(started->ChapterSettings, fakes.gameData->levels->m_chapters.front());
    EXPECT_EQ(started->TotalLevelNumber, 0);
    EXPECT_EQ(started->RunIndex, 0);
    EXPECT_FALSE(started->UseUniqueTowersPerRoom);
    ASSERT_EQ(started->RandomizationSeeds.size(), 1u);
    EXPECT_EQ(started->RandomizationSeeds[0], Run::RunSeed(4711));
    // Exactly one seed was requested, for Level0 with -1, which matches the single seed in the
    // started run.
    EXPECT_EQ(fakes.run->seedRequests, (std::vector<std::pair<std::string, int32_t>>{{"Level0", -1}}));
    EXPECT_EQ(started->RunConfig, fakes.run->config);
    EXPECT_TRUE(fakes.run->pending.IsCompleted());
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
