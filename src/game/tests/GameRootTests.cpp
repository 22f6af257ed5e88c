/*
 * Drives the Game root with frames, focus and pause changes, key presses and state requests, and
 * reads the outcome from recording fakes found through ServiceLocator. The fixture installs the
 * fakes first, then fetches Game and hooks it to the event bus, so a request sent on the bus ends
 * in a Begin on one of two recording states. Both states write to one shared list, which keeps the
 * order of calls across them. Locator entries and the quit request are static state that outlives
 * a fixture, so TearDown or the test body has to clear what was set. Fakes that take a callback
 * run it inside the call or drop it, so waiting on them costs no frames.
 */
#include <gtest/gtest.h>

#include "runtime/tasks/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/core/AnalyticsLifecycle.h"
#include "backend/config/AppConfigProvider.h"
#include "backend/config/VersionInformation.h"
#include "backend/frames/IFrameAssetManager.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScriptedInput.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/root/Game.h"
#include "game/orchestration/runs/IRunModificationApplier.h"
#include "game/ports/events/ShutdownServices.h"
#include "game/orchestration/states/FiniteStateMachine.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "game/ports/audio/AudioServices.h"
#include "game/ports/platform/Notifications.h"
#include "platform/rate_app/IRateApplication.h"
#include "game/ports/shell/RootServices.h"
#include "game/orchestration/states/StateScreens.h"
#include "player/controller/RootPlayerServices.h"
#include "player/document/PlayerProgress.h"
#include "runtime/Exception.h"
#include "runtime/TypeRegistry.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::GameStates {
namespace {

using GameRootTestsGameState = Code::System::GameState;

// Takes the place of a real state: Begin writes its key to the list it shares with the other
// state, and Update only counts frames.
class RecordingState final : public State<GameRootTestsGameState> {
public:
    RecordingState(GameRootTestsGameState key, std::vector<std::string>* calls) : State(key), m_calls(calls) {}
    void Begin(const GameStateChangeEventArgs* eventArgs, GameRootTestsGameState) override {
        m_calls->push_back("begin " + ToString(StateKey()));
        // With null arguments lastInfo keeps what an earlier Begin stored, so a test that reads it
        // resets it first.
        if (eventArgs != nullptr) lastInfo = eventArgs->StateInfo();
    }
    void Update(float) override { ++updates; }

    std::shared_ptr<const ::StateInfo> lastInfo;
    int updates = 0;

private:
    // Borrowed from the fixture, which has to outlive any use of this state.
    std::vector<std::string>* m_calls;
};

// Counts a plain save and the save that belongs to a gem grant in the same counter, so a grant
// followed by a separate save would show as 2 instead of 1.
struct FakeDataController final : Player::IPlayerDataController {
    Player::PlayerProgress progress;
    int saves = 0;
    std::vector<int32_t> grants;
    const Player::PlayerProgress& Progress() const override { return progress; }
    void SaveToLocalStorage() override { ++saves; }
    void AddPlayerGems(int32_t amount, Player::InventoryChangeType, const std::string&,
                       const std::function<void(Player::PlayerProgress&)>& alsoChange) override {
        // The extra change is applied to the progress before the save is counted, so the grant and
        // the change belong to one save. An empty function is allowed and skipped.
        grants.push_back(amount);
        if (alsoChange) alsoChange(progress);
        ++saves;
    }
};

// Keeps two answers apart: connected is what the game sees before a check, checkAnswer is what the
// check reports. True followed by false plays a connection lost while the game was paused.
struct FakeSocial final : Player::ISocialManager {
    bool connected = false;
    bool checkAnswer = false;
    int checks = 0;
    bool IsConnectedToFacebook() const override { return connected; }
    void CheckConnectionStatus(std::function<void(bool)> callback) override {
        ++checks;
        // Answers before returning, so the effects of a resume can be checked straight after the
        // call that caused it.
        callback(checkAnswer);
    }
};

// Login drops both callbacks, so code waiting for a login would get no answer here. The social
// manager is handed out by reference to a member and lives as long as this object.
struct FakeLogin final : Player::IPlayerLoginController {
    FakeSocial social;
    int lastPlayedUpdates = 0;
    bool IsLoggedInToVantor() const override { return false; }
    void Login(std::function<void()>, std::function<void(int32_t)>, bool) override {}
    void UpdateLastPlayedDate() override { ++lastPlayedUpdates; }
    Player::ISocialManager& SocialManager() override { return social; }
};

struct FakeIdentity final : StartScreen::INetworkIdentity {
    int checks = 0;
    void CheckUserChanged() override { ++checks; }
};

// The map is reloaded behind the plain loading screen (no chapter, not the arena's, animated).
struct FakeLoadingScreen final : IStateScreens {
    // Also serves as the showing flag: HideLoadingScreen leaves it alone, so a test that needs a
    // hidden screen sets it back to 0 itself.
    int shown = 0;
    void ShowLoadingScreen(std::function<void()> onShown) override {
        ++shown;
        // Runs the continuation inside the call, as if the screen had covered the view at once.
        onShown();
    }
    void ShowRunLoadingScreen(std::shared_ptr<const Saga::ChapterDefinition>, bool, std::function<void()>) override {
        // Reaching this fails the running test, and the continuation is dropped, so nothing that
        // waits for the run's screen goes on.
        ADD_FAILURE() << "a run's loading screen";
    }
    void HideLoadingScreen(std::function<void()>) override {}
    bool IsLoadingScreenShowing() const override { return shown > 0; }
    void DestroyPlayerInfo() override {}
    void DestroyPreLevelPopup() override {}
    void PopLayer(const UI::UIInteractionLayer*) override {}
    void GarbageCollectLowEndDevice() override {}
};

struct FakeMonitor final : Analytics::IPerformanceMonitor {
    std::vector<std::string> measures;
    void StartMeasure(const std::string& name) override { measures.push_back(name); }
    void StartIODiagnostics() override {}
};

struct FakeAudioAnalytics final : Audio::IAudioAnalytics {
    std::vector<std::string> contexts;
    void AnnounceGameContextChange(const std::string& newContext) override { contexts.push_back(newContext); }
};

// Not installed by SetUp. The test of the per-frame work puts it in the locator itself, and
// TearDown takes it out again.
struct FakeAutomation final : StartScreen::IAutomationService {
    int updates = 0;
    void Update(float) override { ++updates; }
};

// Both getters return references to the public members, so a test can change the server's answer
// after SetUp and the next call sees the new values.
struct FakeVersionInformation final : Commons::Vantor::IVersionInformation {
    Commons::Vantor::ServerVersionInformation server;
    Commons::Vantor::ServerCardLevelInformation cards;
    const Commons::Vantor::ServerVersionInformation& ServerVersionInformation() const override { return server; }
    const Commons::Vantor::ServerCardLevelInformation& ServerCardLevelInformation() const override { return cards; }
};

// Empties the locator slot of one interface. The slot belongs to the type and not to the fixture,
// so it would otherwise carry a fake into the next test.
template <class T>
void Clear() {
    ServiceLocator<T>::SetService(nullptr);
}

class GameRootTests : public ::testing::Test {
protected:
    void SetUp() override {
        // The machine knows Menu and Run only, which makes Arena a usable example of a state it
        // has to refuse.
        machine =
            std::make_shared<GameStateMachine>(std::vector<std::shared_ptr<State<GameRootTestsGameState>>>{menu, run});
        ServiceLocator<GameStateMachine>::SetService(machine);
        ServiceLocator<IEventManager>::SetService(bus);
        ServiceLocator<Player::IPlayerDataController>::SetService(data);
        ServiceLocator<Player::IPlayerLoginController>::SetService(login);
        ServiceLocator<StartScreen::INetworkIdentity>::SetService(identity);
        ServiceLocator<IStateScreens>::SetService(loading);
        ServiceLocator<Analytics::IPerformanceMonitor>::SetService(monitor);
        ServiceLocator<Audio::IAudioAnalytics>::SetService(audio);
        ServiceLocator<Commons::Vantor::IVersionInformation>::SetService(version);
        // Fetched after the fakes are in the locator, so that Game finds them whenever it looks a
        // service up.
        game = Game::Instance();
        // Gives Game this fixture's bus, the way by which Request gets to the machine. SetUp does
        // not call Initialize; the tests that need per-frame work do that themselves.
        game->RegisterEventManagerHooks(*bus);
        bus->RegisterHandler<Commons::Vantor::ApplicationFocusEventArgs>(
            [this](const Commons::Vantor::ApplicationFocusEventArgs& focus) { focusEvents.push_back(focus.InFocus); });
    }
    // Drops the locator's references while the fixture's members still exist. The machine leads to
    // the recording states, and those point at the fixture's call list, so a machine left behind
    // would refer to a list that is gone.
    void TearDown() override {
        Clear<GameStateMachine>();
        Clear<IEventManager>();
        Clear<Player::IPlayerDataController>();
        Clear<Player::IPlayerLoginController>();
        Clear<StartScreen::INetworkIdentity>();
        Clear<IStateScreens>();
        Clear<Analytics::IPerformanceMonitor>();
        Clear<Audio::IAudioAnalytics>();
        Clear<Commons::Vantor::IVersionInformation>();
        // SetUp does not install this one, but the test of the per-frame work does. Clearing an
        // empty slot does no harm.
        Clear<StartScreen::IAutomationService>();
        // The quit request is static as well: left set, it would break the check that no quit is
        // requested before the first frame.
        Engine::Application::ClearQuitRequest();
    }

    // Sends a change request that carries no state info, so lastInfo is null after a Begin that
    // came from here.
    void Request(GameRootTestsGameState state) { bus->Send(GameStateChangeEventArgs(state, nullptr)); }

    Engine::EngineLoop loop;
    // Declared ahead of the two states that keep its address, so it is destroyed after the
    // fixture's own references to them.
    std::vector<std::string> calls;
    std::shared_ptr<RecordingState> menu = std::make_shared<RecordingState>(GameRootTestsGameState::Menu, &calls);
    std::shared_ptr<RecordingState> run = std::make_shared<RecordingState>(GameRootTestsGameState::Run, &calls);
    std::shared_ptr<GameStateMachine> machine;
    std::shared_ptr<EventManager> bus = std::make_shared<EventManager>();
    std::shared_ptr<FakeDataController> data = std::make_shared<FakeDataController>();
    std::shared_ptr<FakeLogin> login = std::make_shared<FakeLogin>();
    std::shared_ptr<FakeIdentity> identity = std::make_shared<FakeIdentity>();
    std::shared_ptr<FakeLoadingScreen> loading = std::make_shared<FakeLoadingScreen>();
    std::shared_ptr<FakeMonitor> monitor = std::make_shared<FakeMonitor>();
    std::shared_ptr<FakeAudioAnalytics> audio = std::make_shared<FakeAudioAnalytics>();
    std::shared_ptr<FakeVersionInformation> version = std::make_shared<FakeVersionInformation>();
    std::vector<bool> focusEvents;
    // Not owned. Once a test has destroyed the GameObject this pointer must not be used again, so
    // later steps go through Game::Instance() instead.
    Game* game = nullptr;
};

// Sends the same kinds of events before and after the ready flag: a focus loss and a full pause
// and resume must have no effect until it is set.
TEST_F(GameRootTests, FocusAndPauseCountOnlyOnceAllSystemsAreReady) {
    loop.SetApplicationFocused(false);
    loop.SetApplicationPaused(true);
    loop.SetApplicationPaused(false);
    EXPECT_TRUE(focusEvents.empty());
    EXPECT_EQ(data->saves, 0);
    EXPECT_EQ(login->social.checks, 0);
    EXPECT_EQ(identity->checks, 0);

    game->SetAllSystemsReady(true);
    loop.SetApplicationFocused(true);
    // Exactly one entry also shows that the early focus loss was dropped and not queued; a queued
    // one would give false, true.
    EXPECT_EQ(focusEvents, std::vector<bool>{true});
}

// One object plays both services, and the single HandleApplicationPause answers for both
// interfaces. Each pause or resume therefore adds two entries when both services are told.
struct PauseRecorder final : Analytics::IApplicationLifecycleAnalytics, Platform::ITEZRANotifications {
    std::vector<bool> pauses;
    void HandleApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnSessionEnded() override {}
    void Shutdown() override {}
};

TEST_F(GameRootTests, PauseSavesAndResumeChecksTheSessionWithoutSaving) {
    auto recorder = std::make_shared<PauseRecorder>();
    // Both slots share ownership of the one recorder, so its list gathers what either interface
    // receives.
    ServiceLocator<Analytics::IApplicationLifecycleAnalytics>::SetService(recorder);
    ServiceLocator<Platform::ITEZRANotifications>::SetService(recorder);
    game->SetAllSystemsReady(true);
    loop.SetApplicationPaused(true);
    // The pause alone brings the counter to 1. It must still be 1 after the resume, which runs the
    // social, identity and last-played checks instead.
    EXPECT_EQ(data->saves, 1);
    EXPECT_EQ(login->social.checks, 0);

    loop.SetApplicationPaused(false);
    EXPECT_EQ(data->saves, 1);
    EXPECT_EQ(login->social.checks, 1);
    EXPECT_EQ(identity->checks, 1);
    EXPECT_EQ(login->lastPlayedUpdates, 1);
    // Analytics and then the notifications hear each pause and resume.
    EXPECT_EQ(recorder->pauses, (std::vector<bool>{true, true, false, false}));
    // TearDown does not list these two interfaces, so the test that fills the slots empties them.
    ServiceLocator<Analytics::IApplicationLifecycleAnalytics>::SetService(nullptr);
    ServiceLocator<Platform::ITEZRANotifications>::SetService(nullptr);
}

// Four cases around one rule: a reload needs the map state, a connection before the check and none
// after it. Changing any one of these, as the other three rows do, must leave the map alone.
TEST_F(GameRootTests, ResumeReloadsTheMapOnlyWhenTheSocialConnectionWasLostOnTheMap) {
    struct Case {
        GameRootTestsGameState state;
        bool wasConnected;
        bool isConnected;
        bool reloads;
    };
    for (const Case& c :
         {Case{GameRootTestsGameState::Menu, true, false, true}, Case{GameRootTestsGameState::Run, true, false, false},
          Case{GameRootTestsGameState::Menu, true, true, false},
          Case{GameRootTestsGameState::Menu, false, false, false}}) {
        SCOPED_TRACE(ToString(c.state) + " " + std::to_string(c.wasConnected) + std::to_string(c.isConnected));
        game->SetAllSystemsReady(true);
        Request(c.state);
        // Emptied after the request and not before, because the request itself adds a begin entry
        // that would look like a reload.
        calls.clear();
        menu->lastInfo.reset();
        loading->shown = 0;
        monitor->measures.clear();
        login->social.connected = c.wasConnected;
        login->social.checkAnswer = c.isConnected;

        // A resume without a pause before it. A pause would save, and the check at the end of the
        // round expects no save at all.
        loop.SetApplicationPaused(false);

        EXPECT_EQ(loading->shown, c.reloads ? 1 : 0);
        // The measurement belongs to the reload, so the cases without one must leave the list
        // empty.
        EXPECT_EQ(monitor->measures, c.reloads ? std::vector<std::string>{"FBRC"} : std::vector<std::string>{});
        if (c.reloads) {
            EXPECT_EQ(calls, std::vector<std::string>{"begin Menu"});
            // The cast gives null when there is no info and also when it has another type, so the
            // assertion below covers both before the fields are read.
            auto info = std::dynamic_pointer_cast<const MenuStateInfo>(menu->lastInfo);
            ASSERT_TRUE(info);
            EXPECT_EQ(info->EntryAction, ChapterScreenEntryAction::None);
            EXPECT_FALSE(info->CompletedLevel);
            EXPECT_EQ(info->LevelNumber, 0);
            EXPECT_TRUE(info->SkipCloudSync);
            EXPECT_FALSE(info->ReturnFromBirdTutorial);
        } else {
            EXPECT_TRUE(calls.empty());
        }
        // The counter is not reset between rounds, so this holds for all rounds so far.
        EXPECT_EQ(data->saves, 0);
    }
}

// No frame is stepped here: each request has to move the machine and announce the context before
// Send returns. Asking for the current state again counts as a full change, so the second Run
// begins and is announced once more.
TEST_F(GameRootTests, AStateChangeRequestMovesTheMachineAtOnceAndAnnouncesTheContext) {
    Request(GameRootTestsGameState::Menu);
    Request(GameRootTestsGameState::Run);
    Request(GameRootTestsGameState::Run);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin Menu", "begin Run", "begin Run"}));
    EXPECT_EQ(audio->contexts, (std::vector<std::string>{"Menu", "Run", "Run"}));

    // The refusal has to come out of Send to the sender. The machine then still stands at Run, and
    // the context list stays at the three entries of the accepted requests.
    EXPECT_THROW(Request(GameRootTestsGameState::Arena), Runtime::InvalidOperationException);
    EXPECT_EQ(machine->CurrentState(), GameRootTestsGameState::Run);
    EXPECT_EQ(audio->contexts.size(), 3u);
}

TEST_F(GameRootTests, ARedemptionIsGrantedOnceAndRecordedInTheSameSave) {
    // An ID of 0 means there is nothing to redeem, even with an amount of 50 beside it.
    version->server.RedemptionID = 0;
    version->server.RedemptionAmount = 50;
    game->CheckServerRedemptions();
    EXPECT_TRUE(data->grants.empty());

    version->server.RedemptionID = 7;
    game->CheckServerRedemptions();  // the start screen's splash
    // The first call stored 7 as the last consumed ID, so this one finds the same ID and grants
    // nothing.
    game->CheckServerRedemptions();  // the map's splash
    EXPECT_EQ(data->grants, std::vector<int32_t>{50});
    EXPECT_EQ(data->progress.LastConsumedRedemptionID, 7);
    // One save means the ID was written through the grant's extra change. With two saves there
    // would be a moment at which the gems are stored and the ID is not, and the grant could be
    // repeated.
    EXPECT_EQ(data->saves, 1);
}

// The request must not be visible in the frame that starts the sequence; a single step is enough
// to raise it.
TEST_F(GameRootTests, StartQuitSequenceQuitsOneFrameLater) {
    game->StartQuitSequence();
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
    loop.Step(0.02);
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
}

TEST_F(GameRootTests, PerFrameWorkWaitsForInitializeAndSkipsAMissingService) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    auto automation = std::make_shared<FakeAutomation>();
    ServiceLocator<StartScreen::IAutomationService>::SetService(automation);
    Request(GameRootTestsGameState::Menu);
    // Menu is the current state already, yet its Update must not run before Initialize. A call to
    // the automation service in this step would show later as 3 instead of 2.
    loop.Step(0.02);
    EXPECT_EQ(menu->updates, 0);

    // The missing manager may log errors, but it must not keep the other per-frame calls from
    // running: two frames give two updates to each of the two counters.
    game->Initialize();  // no frame asset manager in the locator
    loop.Step(0.02);
    loop.Step(0.02);
    EXPECT_EQ(automation->updates, 2);
    EXPECT_EQ(menu->updates, 2);
}

// No frame is stepped, so the answer has to arrive in the part of the coroutine that
// StartCoroutine runs at once. The optional tells a callback that was not called from one that
// reported false.
TEST_F(GameRootTests, TheRestoreRoutineWithNothingToRestoreReportsUsableBeforeItYields) {
    std::optional<bool> usable;
    game->StartCoroutine(game->TrySessionRestore(true, [&](bool result) { usable = result; }));
    EXPECT_EQ(usable, std::optional<bool>(true));
}

TEST_F(GameRootTests, InstanceFindsTheOneRootAndRefusesSeveral) {
    EXPECT_EQ(Game::Instance(), game);
    Engine::GameObject::Create("Second")->AddComponent<Game>();
    // Destroyed immediately and not at the end of a frame, so that only Second is left when the
    // next line looks for the root.
    Engine::Object::DestroyImmediate(game->GameObject());
    EXPECT_NE(Game::Instance(), nullptr);
    Engine::GameObject::Create("Third")->AddComponent<Game>();
    // Instance has already settled on a root in the check above, so it still answers here although
    // Third has been added. Destroying that root leaves one, and nobody asks for it before Fourth
    // arrives.
    Engine::Object::DestroyImmediate(Game::Instance()->GameObject());
    Engine::GameObject::Create("Fourth")->AddComponent<Game>();
    // Two roots exist now and none has been settled on, so the search finds several and must
    // refuse.
    EXPECT_THROW(
        {
            try {
                Game::Instance();
            } catch (const Runtime::InvalidOperationException& error) {
                // A backward search that starts at 0 can match only at 0, so this tests for a
                // prefix and leaves the type name after it open.
                EXPECT_EQ(error.Message().rfind("Detected multiple instances of singleton type ", 0), 0u);
                // Thrown on so that the surrounding EXPECT_THROW still sees the exception and its
                // type.
                throw;
            }
        },
        Runtime::InvalidOperationException);
    // While quitting, Instance has to return null instead of searching and throwing, although the
    // test has left two roots in place.
    loop.Quit();
    EXPECT_TRUE(Game::IsApplicationQuitting());
    EXPECT_EQ(Game::Instance(), nullptr);
}

// The consumes flag decides whether the prompt claims the back key. The three outcome events share
// one object that is not raised here.
struct FakeRatePrompt final : Platform::IRateApplication {
    void ApplicationLaunched(Engine::Transform*) override {}
    void UserDidSignificantEvent(const std::string&, int32_t) override {}
    bool consumes = false;
    bool AndroidBackButttonTriggered() override { return consumes; }
    bool TryToShowRateApplication() override { return false; }
    bool ShowRateApplication() override { return false; }
    Runtime::EventSource<>& Rated() override { return closed; }
    Runtime::EventSource<>& RemindLater() override { return closed; }
    Runtime::EventSource<>& Cancelled() override { return closed; }
    Runtime::Event<> closed;
};

// Three key releases, one of each outcome: the first Escape passes and counts 1, the second is
// claimed by the prompt and adds nothing, and Space sends its own event even while the prompt
// claims the back key.
TEST_F(GameRootTests, TheKeyHandlersSendTheirEventsUnlessTheRatePromptTookTheBackKey) {
    int backPresses = 0;
    int keyboardPauses = 0;
    bus->RegisterHandler<AndroidBackButtonPressedEventArgs>(
        [&](const AndroidBackButtonPressedEventArgs&) { ++backPresses; });
    bus->RegisterHandler<KeyboardPauseEventArgs>([&](const KeyboardPauseEventArgs&) { ++keyboardPauses; });
    auto rate = std::make_shared<FakeRatePrompt>();
    ServiceLocator<Platform::IRateApplication>::SetService(rate);

    game->HandleEscapeKeyUp();
    rate->consumes = true;
    game->HandleEscapeKeyUp();
    game->HandleSpaceKeyUp();
    // Cleared here because TearDown does not cover this interface.
    ServiceLocator<Platform::IRateApplication>::SetService(nullptr);

    EXPECT_EQ(backPresses, 1);
    EXPECT_EQ(keyboardPauses, 1);
}

// The back key pressed on the device reaches the same handler: one back press, on its release.
TEST_F(GameRootTests, TheBackKeyOfTheDeviceSendsOneBackPressWhenReleased) {
    ::TestSupport::ExpectLoggedErrors expected;  // the per-frame services are missing here
    int backPresses = 0;
    bus->RegisterHandler<AndroidBackButtonPressedEventArgs>(
        [&](const AndroidBackButtonPressedEventArgs&) { ++backPresses; });
    // The key is read by the per-frame work, which does not start until Initialize has run.
    game->Initialize();
    Engine::ScriptedInput input;
    // The script is tied to frame numbers: the first step sees the key go down, the second sees it
    // released, and the third has no new key event.
    const int32_t frame = Engine::ScriptedInput::NextFrame();
    input.KeyDown(frame, Engine::KeyCode::Escape);
    input.KeyUp(frame + 1, Engine::KeyCode::Escape);
    loop.Step(0.02);
    EXPECT_EQ(backPresses, 0) << "held, not yet released";
    loop.Step(0.02);
    EXPECT_EQ(backPresses, 1);
    // One more frame shows that the release is reported once and not for as long as the key is up.
    loop.Step(0.02);
    EXPECT_EQ(backPresses, 1);
}

// Adds a recorded Dispose to any service interface, so that services of different types write into
// one list and their order can be compared. It can be used as it is when Dispose is all the
// interface demands, as with the fever service; otherwise a derived class fills in the rest.
template <class I>
struct RecordingDisposable : I {
    RecordingDisposable(std::string name, std::vector<std::string>* disposed)
        : name(std::move(name)), disposed(disposed) {}
    void Dispose() override { disposed->push_back(name); }
    std::string name;
    std::vector<std::string>* disposed;
};
// The using line takes over the base constructor, which a derived class does not get by itself.
// Only Dispose matters to the shutdown; the deck comes back unchanged.
struct ProductionApplier final : RecordingDisposable<IRunModificationApplier> {
    using RecordingDisposable::RecordingDisposable;
    void Initialize() override {}
    void RegisterOneShotModifier(std::shared_ptr<IRunModifier>) override {}
    void RegisterBirdCardModifier(std::shared_ptr<DeckModifier>) override {}
    CardList ApplyDeckModifiers(CardList cards) override { return cards; }
};
// Unlike the applier, this type is not registered under a name by the test, and its name is
// expected to be absent from the disposal list.
struct OtherAnniversaryHelper final : RecordingDisposable<Events::IAnniversaryEventHelper> {
    using RecordingDisposable::RecordingDisposable;
    void Initialize() override {}
    std::shared_ptr<GameServer::Common::Models::Events::TenthAnniversaryEventConfiguration> EventConfiguration()
        override {
        return nullptr;
    }
    bool IsEventActive() override { return false; }
    std::string GetEventId() override { return {}; }
    int32_t GetCompletedLevelsCount() override { return 0; }
    std::vector<std::string> GetTerrainIds() override { return {}; }
};
struct RecordingBracketController final : RecordingDisposable<Events::IBracketTournamentController> {
    using RecordingDisposable::RecordingDisposable;
    template <class T>
    static Runtime::Task<T> Unused() {
        // Returns a task that has already failed instead of throwing, so an unexpected use shows
        // up where the task is awaited and not as a plausible default result.
        return Runtime::FromException<T>(std::make_exception_ptr(Runtime::InvalidOperationException("unused")));
    }
    void Initialize() override {}
    void UpdateNotificationBadgesForEvent(const GameServer::Common::Models::Events::Event&) override {}
    // The co_return makes this a coroutine that yields nothing, which gives the caller an empty
    // sequence.
    Runtime::Generator<LocalNotification> GetLocalNotificationsToSchedule() override { co_return; }
    Runtime::Task<Events::BracketResult<std::optional<Progress>>> FetchTournamentProgressAsync(
        Events::BracketTournamentEvent) override {
        return Unused<Events::BracketResult<std::optional<Progress>>>();
    }
    Runtime::Task<Events::BracketResult<bool>> SignUpPlayerAsync(Events::BracketTournamentEvent) override {
        return Unused<Events::BracketResult<bool>>();
    }
    Runtime::Task<Events::BracketResult<bool>> StartBracketTournamentRunAsync(Events::BracketTournamentEvent,
                                                                              Runtime::Guid, int32_t, Runtime::DateTime,
                                                                              std::shared_ptr<const PlayerProfile>,
                                                                              int32_t) override {
        return Unused<Events::BracketResult<bool>>();
    }
    Runtime::Task<Events::BracketResult<Events::BracketTournamentPurchaseStatus>> PurchaseRetryTicketAsync(
        Events::BracketTournamentEvent) override {
        return Unused<Events::BracketResult<Events::BracketTournamentPurchaseStatus>>();
    }
    Runtime::Task<Events::BracketResult<std::optional<Reward>>> ClaimRewardsAsync(
        Events::BracketTournamentEvent) override {
        return Unused<Events::BracketResult<std::optional<Reward>>>();
    }
    Runtime::Task<Events::BracketScoreSubmissionResult> SubmitScoreAsync(
        Runtime::Guid, Runtime::Guid, Runtime::DateTime, std::shared_ptr<RunValidation::Common::IRunValidationManager>,
        int32_t) override {
        return Unused<Events::BracketScoreSubmissionResult>();
    }
};
// Reports scheduling as done without storing anything, so the later questions about scheduled
// events answer false.
struct RecordingScheduler final : RecordingDisposable<Events::ILocalEventScheduler> {
    using RecordingDisposable::RecordingDisposable;
    Runtime::Task<void> ScheduleEventNow(GameServer::Common::Models::Events::EventType,
                                         std::shared_ptr<GameServer::Common::Models::Events::IEventConfiguration>,
                                         Runtime::TimeSpan, Runtime::TimeSpan, std::string) override {
        return Runtime::CompletedTask();
    }
    bool IsLocalScheduledEvent(const Runtime::Guid&) const override { return false; }
    bool DeleteScheduledEvent(const Runtime::Guid&) override { return false; }
};

TEST_F(GameRootTests, ShutdownDisposesTheGeneralServicesInOrderAndLeavesTheBus) {
    // Gives the fake applier the full name that Game expects of the applier type, so that the
    // shutdown treats it as the one to dispose.
    Runtime::TypeRegistry::Register<ProductionApplier>(
        Runtime::TypeDescription<ProductionApplier>().FullName(Game::kRunModificationApplierType));
    std::vector<std::string> disposed;
    auto bracket = std::make_shared<RecordingBracketController>("bracket", &disposed);
    auto fever = std::make_shared<RecordingDisposable<Events::IBirdFeverService>>("fever", &disposed);
    auto scheduler = std::make_shared<RecordingScheduler>("scheduler", &disposed);
    ServiceLocator<Events::IBracketTournamentController>::SetService(bracket);
    ServiceLocator<Events::IBirdFeverService>::SetService(fever);
    ServiceLocator<Events::IAnniversaryEventHelper>::SetService(
        std::make_shared<OtherAnniversaryHelper>("anniversary", &disposed));
    ServiceLocator<IRunModificationApplier>::SetService(std::make_shared<ProductionApplier>("applier", &disposed));
    ServiceLocator<Events::ILocalEventScheduler>::SetService(scheduler);
    // Puts the machine at a known state, so that a Run request still being handled after the
    // shutdown would be noticed.
    Request(GameRootTestsGameState::Menu);

    // Destroying the object runs the shutdown within this call, so the list can be read on the
    // next line.
    Engine::Object::DestroyImmediate(game->GameObject());

    // The anniversary helper is left out although it was installed: its slot is emptied below
    // without a Dispose.
    EXPECT_EQ(disposed, (std::vector<std::string>{"bracket", "fever", "applier", "scheduler"}));
    EXPECT_FALSE(ServiceLocator<Events::IAnniversaryEventHelper>::Service());
    EXPECT_FALSE(ServiceLocator<IRunModificationApplier>::Service());
    EXPECT_FALSE(ServiceLocator<Events::IBracketTournamentController>::Service());
    // The bus itself still works, but Game's handler is gone from it, so the request is sent and
    // nothing happens.
    Request(GameRootTestsGameState::Run);  // nobody moves the machine any more
    EXPECT_EQ(machine->CurrentState(), GameRootTestsGameState::Menu);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
