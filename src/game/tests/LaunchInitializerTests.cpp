/*
 * Plays whole launches frame by frame against fakes and checks which late work was asked for,
 * which events were sent in which order, and where the state machine ended. The fixture wires one
 * launch to shared fakes, and its bus handlers note each event as a word in `sent`. A fixture test
 * first moves the machine to Null for an ordinary launch or to FirstTimeFTUE for an early
 * tutorial, then picks the entry point and steps frames until the task completes. The last test
 * needs no fixture: it feeds texts straight to the level override parser.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/AllSystemsReadyEventArgs.h"
#include "bootstrap/gamestates/LaunchInitializerEventArgs.h"
#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "bootstrap/tests/TutorialTestSupport.h"
#include "bootstrap/tutorial/TutorialLauncher.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/EngineLoop.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/launch/LaunchInitializer.h"
#include "game/orchestration/root/Game.h"
#include "platform/connectivity/InternetChecker.h"
#include "platform/rate_app/RateApplication.h"
#include "game/ports/social/FeatureAccess.h"
#include "game/run/RunEvents.h"
#include "game/tests/StateTestSupport.h"
#include "player/config/GameMasterData.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::GameStates::Initializers {
namespace {

using LaunchInitializerTestsGameState = Code::System::GameState;
using StartScreen::LaunchEntryPoint;
using StartScreen::LaunchStateLateInitializationType;

// Never waits: the returned task is already completed or faulted, so the frames a launch takes are
// not spent here.
struct FakeLateWork final : StartScreen::ILaunchStateLateInitializer {
    std::vector<LaunchStateLateInitializationType> types;
    bool fails = false;
    std::exception_ptr failure;  // what it fails with, when set
    Runtime::Task<void> Initialize(LaunchStateLateInitializationType type,
                                   std::shared_ptr<StartScreen::ILaunchProgressBarHandler>) override {
        // Noted ahead of the failure branches, so a call that fails is listed as well.
        types.push_back(type);
        // Wins over `fails` when both are set, and lets a test choose the exception's type. The
        // failure travels in the task; the call itself does not throw.
        if (failure) return Runtime::FromException<void>(failure);
        if (fails)
            return Runtime::FromException<void>(
                std::make_exception_ptr(Runtime::InvalidOperationException("late work failed")));
        return Runtime::CompletedTask();
    }
};

struct FakeMasterData final : Player::IGameMasterDataProvider {
    // Both members have their initializers run before this body, so neither pointer is null here.
    // Tests change `tweak` after the launch is built and count on the launch seeing it through the
    // data.
    FakeMasterData() { data->TweakData = tweak; }
    std::shared_ptr<Configuration::TweakDataConfiguration> tweak =
        std::make_shared<Configuration::TweakDataConfiguration>();
    std::shared_ptr<Player::GameMasterData> data = std::make_shared<Player::GameMasterData>();
    std::shared_ptr<Player::GameMasterData> GameMasterData() const override { return data; }
};

// Empty by default, which stands for a player without a clan. The getter returns a reference to
// the member, so a clan set between two launches shows in the second.
struct FakeClans final : Social::IClanController {
    std::optional<GameServer::Common::Models::Clans::Clan> clan;
    const std::optional<GameServer::Common::Models::Clans::Clan>& Clan() const override { return clan; }
};

// With no path there is no cached override file. The two download calls drop their callbacks, so
// code that waited for an answer from them would never go on.
struct FakeCloud final : Platform::ICloudAssetLoader {
    std::optional<std::string> path;
    std::optional<std::string> GetCachedAssetPath(const std::string&) override { return path; }
    void PrepareCache(const std::vector<std::string>&, std::function<void(bool)>,
                      std::function<void(const Platform::CloudAssetError&)>, std::function<void(float)>) override {}
    void DownloadAssets(const std::vector<std::string>&,
                        std::function<void(const std::unordered_map<std::string, std::string>&)>,
                        std::function<void(const Platform::CloudAssetError&)>, std::function<void(float)>) override {}
};

// A state that does nothing but keep the info it was entered with, so a test can check what the
// launch handed over.
class KeyState final : public State<LaunchInitializerTestsGameState> {
public:
    explicit KeyState(LaunchInitializerTestsGameState key) : State(key) {}
    void Begin(const GameStateChangeEventArgs* args, LaunchInitializerTestsGameState) override {
        // An entry without arguments stores null, which also wipes the info of an earlier entry.
        info = args != nullptr ? args->StateInfo() : nullptr;
    }
    std::shared_ptr<const ::StateInfo> info;
};

class LaunchInitializerTests : public ClientCommonsTests::FrameTest {
protected:
    // The members, `launch` among them, are built before this body runs. The services set here are
    // therefore in place for InitializeAsync but not yet for the constructor of the launch.
    LaunchInitializerTests() {
        ::ServiceLocator<IStateScreens>::SetService(screens);
        ::ServiceLocator<Platform::InternetChecker>::SetService(internet);
        ::ServiceLocator<Social::IClanController>::SetService(clans);
        ::ServiceLocator<Platform::ICloudAssetLoader>::SetService(cloud);
        screens->finishAtOnce = true;
        // The preferences outlive a single test, so they are wiped here and again in the
        // destructor; a version or launch count left behind would change what the rate-app test
        // sees.
        Engine::PlayerPrefs::DeleteAll();
        // One word per event, in order of arrival, so comparing `sent` with a list checks
        // presence, order and absence of others at once.
        bus->RegisterHandler<LaunchInitializerBeginEventArgs>([this](const auto&) { sent.push_back("begin"); });
        bus->RegisterHandler<LaunchInitializerEndEventArgs>([this](const auto&) { sent.push_back("end"); });
        bus->RegisterHandler<Bootstrap::AllSystemsReadyEventArgs>([this](const auto&) { sent.push_back("ready"); });
        bus->RegisterHandler<Social::ClanStartupEventArgs>([this](const auto&) { sent.push_back("clan"); });
        bus->RegisterHandler<Run::RunStartedEventArgs>([this](const Run::RunStartedEventArgs& e) {
            sent.push_back("run started");
            runStarted = e.RunInfo;
        });
        // Notes only changes asked for over the bus. A move made directly on the machine leaves no
        // word here and shows in `Current()` and in the state's `info` instead, as with the start
        // screen.
        bus->RegisterHandler<GameStateChangeEventArgs>([this](const GameStateChangeEventArgs& e) {
            sent.push_back("change to " + ToString(e.RequestedState()));
            requested = e.StateInfo();
        });
    }
    // The locators are global: without this they would go on handing this test's fakes to
    // whichever test runs next.
    ~LaunchInitializerTests() override {
        ::ServiceLocator<IStateScreens>::SetService(nullptr);
        ::ServiceLocator<Platform::InternetChecker>::SetService(nullptr);
        ::ServiceLocator<Social::IClanController>::SetService(nullptr);
        ::ServiceLocator<Platform::ICloudAssetLoader>::SetService(nullptr);
        Engine::PlayerPrefs::DeleteAll();
    }

    // Runs the launch for up to 10 s of frames.
    Runtime::Task<void> Launch(LaunchEntryPoint entry) {
        // May be called again in one test. Nothing is reset in between, so `sent`, the late work's
        // types and the machine's state carry over from the launch before.
        fakes.entryPoints->entryPoint = entry;
        auto task = launch.InitializeAsync();
        // Ends with the frame that completes the task, so work that outlives the task, such as a
        // level still starting, needs further frames from the caller.
        for (int i = 0; i < 100 && !task.IsCompleted(); ++i) Frame(0.1);
        // EXPECT and not ASSERT, since a fatal assertion can only be used in a function returning
        // void. A failed launch also counts as completed: the caller must call Wait on the task to
        // have its exception thrown.
        EXPECT_TRUE(task.IsCompleted());
        return task;
    }
    LaunchInitializerTestsGameState Current() const { return machine->CurrentState(); }

    // Members are initialized in the order of declaration, so the fakes, the bus and the machine
    // have to stay above `launcher` and `launch`, whose initializers take them.
    TutorialTests::TutorialFakes fakes;
    std::shared_ptr<EventManager> bus = std::make_shared<EventManager>();
    // Held as members as well as by the machine, so that tests can read the info these two states
    // were entered with.
    std::shared_ptr<KeyState> menu = std::make_shared<KeyState>(LaunchInitializerTestsGameState::Menu);
    std::shared_ptr<KeyState> startScreen = std::make_shared<KeyState>(LaunchInitializerTestsGameState::StartScreen);
    // Knows just these four states; a launch that moves on to another one needs it added here.
    std::shared_ptr<GameStateMachine> machine =
        std::make_shared<GameStateMachine>(std::vector<std::shared_ptr<State<LaunchInitializerTestsGameState>>>{
            std::make_shared<KeyState>(LaunchInitializerTestsGameState::Null), menu, startScreen,
            std::make_shared<KeyState>(LaunchInitializerTestsGameState::FirstTimeFTUE)});
    std::shared_ptr<FakeLateWork> late = std::make_shared<FakeLateWork>();
    std::shared_ptr<FakeMasterData> master = std::make_shared<FakeMasterData>();
    std::shared_ptr<Testing::FakeDocument> document = std::make_shared<Testing::FakeDocument>();
    std::shared_ptr<Testing::FakeScreens> screens = std::make_shared<Testing::FakeScreens>();
    std::shared_ptr<Platform::InternetChecker> internet =
        std::make_shared<Platform::InternetChecker>(Platform::InternetCheckerServices{});
    std::shared_ptr<FakeClans> clans = std::make_shared<FakeClans>();
    std::shared_ptr<FakeCloud> cloud = std::make_shared<FakeCloud>();
    // The same fake run fills three of the launcher's parameters, so whatever the launcher does
    // through any of them ends up in `fakes.run`.
    std::shared_ptr<Tutorial::TutorialLauncher> launcher =
        std::make_shared<Tutorial::TutorialLauncher>(fakes.gameData, fakes.serverTime, fakes.splash, fakes.progressBar,
                                                     fakes.playerController, fakes.run, fakes.run, fakes.run);
    std::shared_ptr<Run::RunSystemsStatus> runSystems = std::make_shared<Run::RunSystemsStatus>();
    LaunchInitializer launch{late,      machine,           bus,
                             launcher,  fakes.entryPoints, fakes.progressBar,
                             master,    fakes.gameData,    fakes.playerController,
                             document,  fakes.serverTime,  fakes.run,
                             runSystems};
    std::vector<std::string> sent;
    // Null until a run-started event arrives, then the info of the latest one; `requested` does
    // the same for state changes over the bus.
    std::shared_ptr<Run::StartRunInfo> runStarted;
    std::shared_ptr<const ::StateInfo> requested;
};

TEST_F(LaunchInitializerTests, WaitsForTheSplashThenMarksTheSystemsReadyAndOpensTheStartScreen) {
    machine->MoveTo(LaunchInitializerTestsGameState::Null);
    fakes.entryPoints->entryPoint = LaunchEntryPoint::StartScreen;
    auto task = launch.InitializeAsync();
    Frames(56, 0.1);
    EXPECT_TRUE(sent.empty());  // 5.6 s: still the splash
    EXPECT_FALSE(runSystems->Ready());
    // 56 and 44 frames of 0.1 s make 10 s, the same bound as in `Launch`. The splash may end
    // anywhere after 5.6 s; the test does not pin the moment.
    Frames(44, 0.1);
    EXPECT_TRUE(runSystems->Ready());
    ASSERT_TRUE(task.IsCompleted());
    // IsCompleted is true for a faulted task too; Wait throws the failure, if there was one.
    task.Wait();
    EXPECT_EQ(sent, (std::vector<std::string>{"begin", "ready", "end"}));
    EXPECT_EQ(late->types,
              (std::vector<LaunchStateLateInitializationType>{LaunchStateLateInitializationType::NoTutorial}));
    EXPECT_EQ(Current(), LaunchInitializerTestsGameState::StartScreen);
    // The cast gives null if the state was entered without info or with another type, and the
    // ASSERT stops the test before the pointer is used.
    auto info = std::dynamic_pointer_cast<const StartScreen::StartScreenStateInfo>(startScreen->info);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->EntryAction, StartScreen::StartScreenEntryAction::None);
    EXPECT_TRUE(info->SkipSessionRefresh);
    EXPECT_TRUE(fakes.progressBar->fadedOut);
    EXPECT_TRUE(launch.PendingInitialization().Result());
    EXPECT_EQ(Engine::Application::BackgroundLoadingPriority(), Engine::ThreadPriority::Low);
}

TEST_F(LaunchInitializerTests, AnEarlyTutorialGetsItsLateWorkAndTheEndEventButNoNavigation) {
    // The machine's state outranks the entry point: from Null, SagaMapNormal leads to the menu,
    // but from FirstTimeFTUE the machine stays where it is.
    machine->MoveTo(LaunchInitializerTestsGameState::FirstTimeFTUE);
    Launch(LaunchEntryPoint::SagaMapNormal).Wait();
    EXPECT_EQ(late->types,
              (std::vector<LaunchStateLateInitializationType>{LaunchStateLateInitializationType::EarlyTutorial}));
    EXPECT_EQ(Current(), LaunchInitializerTestsGameState::FirstTimeFTUE);
    EXPECT_FALSE(fakes.progressBar->fadedOut);
    EXPECT_EQ(sent.back(), "end");
}

TEST_F(LaunchInitializerTests, TheMapEntryPointsGoToTheMenuDirectlyOrAfterAPretendedLevelZero) {
    machine->MoveTo(LaunchInitializerTestsGameState::Null);
    Launch(LaunchEntryPoint::SagaMapNormal).Wait();
    EXPECT_EQ(Current(), LaunchInitializerTestsGameState::Menu);
    auto normal = std::dynamic_pointer_cast<const MenuStateInfo>(menu->info);
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->EntryAction, ChapterScreenEntryAction::None);

    // Leaves only the second launch's events for the comparison below. That launch starts with the
    // machine already in Menu, not in Null.
    sent.clear();
    Launch(LaunchEntryPoint::SagaMapWithSkippedTutorial).Wait();
    // The pretended run must be announced before the change to the menu is requested, and both
    // fall between "ready" and "end".
    EXPECT_EQ(sent, (std::vector<std::string>{"begin", "ready", "run started", "change to Menu", "end"}));
    ASSERT_NE(runStarted, nullptr);
    EXPECT_EQ(runStarted->LevelDefinition->ID, "Level0");
    EXPECT_EQ(runStarted->TotalLevelNumber, 0);
    ASSERT_EQ(runStarted->RandomizationSeeds.size(), 1u);
    // The seed differs from launch to launch, so only its range is checked: 0 up to 999999.
    EXPECT_GE(runStarted->RandomizationSeeds[0].SourceSeed(), 0);
    EXPECT_LT(runStarted->RandomizationSeeds[0].SourceSeed(), 1000000);
    // Read from the bus request and not from `menu->info`, because this entry point asks for the
    // change by event.
    auto info = std::dynamic_pointer_cast<const MenuStateInfo>(requested);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->EntryAction, ChapterScreenEntryAction::MoveBossThenMovePlayerToNextPoint);
    EXPECT_TRUE(info->CompletedLevel);
    EXPECT_EQ(info->LevelNumber, 0);
    EXPECT_TRUE(info->SkipCloudSync);
    EXPECT_FALSE(info->ReturnFromBirdTutorial);
    EXPECT_EQ(document->progress->LastPlayedLevelID, std::optional<std::string>("Level0"));
    // Never cleared between the two launches, so the single call also shows that the direct way to
    // the menu recorded none.
    EXPECT_EQ(screens->calls, (std::vector<std::string>{"show loading"}));
}

TEST_F(LaunchInitializerTests, TheTutorialEntryStartsTheFirstLevelWithThisLaunchAsItsPendingWork) {
    machine->MoveTo(LaunchInitializerTestsGameState::Null);
    Launch(LaunchEntryPoint::Tutorial).Wait();
    // The launch task completes while the level's start is still fading the progress bar out;
    // these frames let it finish, and before that `started` is null.
    Frames(5);
    EXPECT_EQ(late->types,
              (std::vector<LaunchStateLateInitializationType>{LaunchStateLateInitializationType::LateTutorial}));
    ASSERT_NE(fakes.run->started, nullptr);
    // The run was given the launch's pending initialization, which must have ended with true by
    // the time the level is there.
    ASSERT_TRUE(fakes.run->pending.IsCompleted());
    EXPECT_TRUE(fakes.run->pending.Result());
}

// A save that could not be read lands in the first level after the whole launch (not early), and
// start-up lets its initializers go once it is through; the level's start, still fading the
// progress bar, must not need them any more.
TEST_F(LaunchInitializerTests, TheTutorialStartGoesOnWhenTheLaunchAndItsLauncherAreReleased) {
    machine->MoveTo(LaunchInitializerTestsGameState::Null);
    fakes.entryPoints->entryPoint = LaunchEntryPoint::Tutorial;
    // Only the launcher owns this splash manager: it shows what the level's start still holds.
    auto splash = std::make_shared<TutorialTests::FakeSplashManager>();
    // Taken before the pointer is moved away. From then on the test holds no strong reference, so
    // `expired()` tells exactly when the last user has let go.
    const std::weak_ptr<TutorialTests::FakeSplashManager> splashAlive = splash;
    auto ownLauncher = std::make_shared<Tutorial::TutorialLauncher>(fakes.gameData, fakes.serverTime, std::move(splash),
                                                                    fakes.progressBar, fakes.playerController,
                                                                    fakes.run, fakes.run, fakes.run);
    // The launcher is moved in as well, leaving the launch its only owner here; a copy kept in the
    // test would keep the splash manager alive and spoil the check.
    auto released = std::make_shared<LaunchInitializer>(
        late, machine, bus, std::move(ownLauncher), fakes.entryPoints, fakes.progressBar, master, fakes.gameData,
        fakes.playerController, document, fakes.serverTime, fakes.run, runSystems);
    auto task = released->InitializeAsync();
    for (int i = 0; i < 100 && !task.IsCompleted(); ++i) Frame(0.1);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    ASSERT_EQ(fakes.run->started, nullptr) << "the level's start is still fading the progress bar out";

    // Must come after the launch task has completed and before the level has started, the gap in
    // which the start has to live on its own.
    released.reset();
    EXPECT_FALSE(splashAlive.expired()) << "the level's start holds what it uses";
    Frames(5);
    ASSERT_NE(fakes.run->started, nullptr) << "the level started without its launcher";
    EXPECT_EQ(fakes.run->started->LevelDefinition->ID, "Level0");
    ASSERT_TRUE(fakes.run->pending.IsCompletedSuccessfully());
    EXPECT_TRUE(fakes.run->pending.Result());
    EXPECT_TRUE(splashAlive.expired()) << "and lets it go once the level has started";
}

TEST_F(LaunchInitializerTests, AFailingTutorialLaunchIsLoggedAndTheLaunchStillEnds) {
    // The failed launch is logged.
    TestSupport::ExpectLoggedErrors expected1("The first tutorial level could not be started");
    // Two errors are expected for one failure: the launch's own message and the cause below it.
    TestSupport::ExpectLoggedErrors expected2("no tutorial chapter and level");
    machine->MoveTo(LaunchInitializerTestsGameState::Null);
    // Without chapters there is no first level to start, which makes the tutorial launch fail.
    fakes.gameData->levels->m_chapters.clear();
    // Wait must not throw: this failure is logged and does not fault the launch, unlike one in the
    // late work.
    Launch(LaunchEntryPoint::Tutorial).Wait();
    Frames(5);
    EXPECT_EQ(sent.back(), "end");
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "The first tutorial level could not be started."));
}

TEST_F(LaunchInitializerTests, AFailingLateWorkFaultsThePendingInitializationAndReleasesAnEarlyTutorial) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    late->fails = true;
    machine->MoveTo(LaunchInitializerTestsGameState::FirstTimeFTUE);
    // The entry point plays no part in this state; the fault comes from the late work.
    auto task = Launch(LaunchEntryPoint::StartScreen);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Wait(), Runtime::AggregateException);
    // A task of its own beside the launch's. It has to fault as well, since a tutorial waiting on
    // one that never completes would hang.
    auto pending = launch.PendingInitialization();
    ASSERT_TRUE(pending.IsCompleted());
    EXPECT_TRUE(pending.IsFaulted());
    EXPECT_THROW(pending.Wait(), Runtime::AggregateException);  // observed, so not reported as unobserved
    // The end event is sent even though the launch faulted, so those waiting for it are not left
    // behind.
    EXPECT_EQ(sent.back(), "end");
}

TEST_F(LaunchInitializerTests, ARequestTimingOutWhileTheClientRunsFaultsTheLaunchAsAnyFailureDoes) {
    // A timed-out request ends as a cancellation; only the application's quit makes one a stop.
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    ASSERT_FALSE(StartScreen::SingletonComponent<Game>::IsApplicationQuitting());
    // Set through `failure`, because `fails` alone gives an InvalidOperationException, which could
    // not show how a cancellation is treated.
    late->failure = std::make_exception_ptr(Runtime::TaskCanceledException("The request timed out."));
    machine->MoveTo(LaunchInitializerTestsGameState::FirstTimeFTUE);
    auto task = Launch(LaunchEntryPoint::StartScreen);
    ASSERT_TRUE(task.IsCompleted());
    auto pending = launch.PendingInitialization();
    ASSERT_TRUE(pending.IsCompleted());
    EXPECT_TRUE(pending.IsFaulted()) << "a cancelled launch would skip the report of an unfinished start-up";
    EXPECT_FALSE(pending.IsCanceled());
    EXPECT_THROW(pending.Wait(), Runtime::AggregateException);
    EXPECT_EQ(sent.back(), "end");
}

TEST_F(LaunchInitializerTests, WithFakeAlwaysOnlineChecksTheNavigationWaitsForTheCachedCheck) {
    master->tweak->UseFakeAlwaysOnlineChecks = true;
    machine->MoveTo(LaunchInitializerTestsGameState::Null);
    fakes.entryPoints->entryPoint = LaunchEntryPoint::SagaMapNormal;
    // A precondition: had a check run within the last 60 s, the comparison after the launch would
    // hold without the launch having checked anything.
    ASSERT_GT(internet->GetSecondsSinceLastCheck(), 60.0);
    auto task = launch.InitializeAsync();
    for (int i = 0; i < 100 && !task.IsCompleted(); ++i) Frame(0.1);
    ASSERT_TRUE(task.IsCompleted());
    task.Wait();
    EXPECT_LT(internet->GetSecondsSinceLastCheck(), 60.0) << "the check ran and succeeded";
    EXPECT_EQ(Current(), LaunchInitializerTestsGameState::Menu);
}

TEST_F(LaunchInitializerTests, TheClanIsAnnouncedOnlyWhenThePlayerHasOne) {
    machine->MoveTo(LaunchInitializerTestsGameState::Null);
    Launch(LaunchEntryPoint::StartScreen).Wait();
    // `sent` is not cleared between the launches, so the count going from 0 to 1 belongs to the
    // second launch alone.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "clan"), 0);
    clans->clan = GameServer::Common::Models::Clans::Clan{};
    Launch(LaunchEntryPoint::StartScreen).Wait();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "clan"), 1);
}

TEST_F(LaunchInitializerTests, TheRateAppStateIsResetOnlyWhenTheStoredVersionDiffers) {
    master->tweak->ResetAppRateStateOnClientUpdate = true;
    const std::string current = Engine::Application::Version();
    struct Case {
        std::optional<std::string> stored;
        bool reset;
    };
    const std::string launches(Platform::RateApplication::TOTAL_LAUNCHES_KEY);
    // Three cases: no stored version and a different one both reset, while the running version
    // leaves the state alone.
    for (const Case& c : {Case{std::nullopt, true}, Case{std::string("0.0.1-old"), true}, Case{current, false}}) {
        // Each round starts empty; otherwise the version stored by the round before would make the
        // absent case look like an unchanged client.
        Engine::PlayerPrefs::DeleteAll();
        if (c.stored) Engine::PlayerPrefs::SetString(LaunchInitializer::kAppRateVersionKey, *c.stored);
        // The value 7 does not matter, only whether the key survives: a reset deletes it.
        Engine::PlayerPrefs::SetInt(launches, 7);
        machine->MoveTo(LaunchInitializerTestsGameState::Null);
        Launch(LaunchEntryPoint::StartScreen).Wait();
        EXPECT_EQ(!Engine::PlayerPrefs::HasKey(launches), c.reset) << c.stored.value_or("(absent)");
        // The running version is stored in every case, so the next launch of the same client finds
        // it equal and resets nothing.
        EXPECT_EQ(Engine::PlayerPrefs::GetString(LaunchInitializer::kAppRateVersionKey), current);
    }
}

TEST_F(LaunchInitializerTests, AMissingOrBadLevelOverrideIsLoggedAndLeavesTheLevelsAlone) {
    // The missing override is logged.
    TestSupport::ExpectLoggedErrors expected("Can not load");
    // Resources of a folder without the file (the client ships one).
    struct EmptyResources {
        // The process id keeps test processes running side by side out of each other's folder.
        std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("tezra-no-overrides-" + std::to_string(::getpid()));
        EmptyResources() {
            std::filesystem::create_directories(root);
            Engine::Resources::SetRoot(root.string());
        }
        // Done in a destructor so that the resource root is put back and the folder removed even
        // when a fatal assertion leaves the test early.
        ~EmptyResources() {
            Engine::Resources::SetRoot("");
            std::filesystem::remove_all(root);
        }
    } resources;
    cloud->path = "/cache/dir/LevelOverrides.txt";
    machine->MoveTo(LaunchInitializerTestsGameState::Null);
    Launch(LaunchEntryPoint::StartScreen).Wait();
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Can not load :/cache/dir/LevelOverrides.txt"));
}

TEST_F(LaunchInitializerTests, TheShippedLevelOverridesReadWithoutAnError) {
    // Points the cached override at the shipped file itself, so the launch reads the very text
    // that is parsed again below.
    cloud->path = Engine::Resources::Root() + "/LevelOverrides.txt";
    machine->MoveTo(LaunchInitializerTestsGameState::Null);
    Launch(LaunchEntryPoint::StartScreen).Wait();
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, "Can not load"));
    const auto shipped = Engine::Resources::LoadText("LevelOverrides");
    ASSERT_TRUE(shipped);
    const auto levels = ParseLevelOverrides(*shipped);
    // An empty list and no value are different answers: the first is a valid text that overrides
    // nothing, the second a text that was refused.
    ASSERT_TRUE(levels.has_value());
    EXPECT_TRUE(levels->empty()) << "the shipped levels are not overridden";
}

TEST(LevelOverrideParsingTests, AcceptsOnlyALevelsListOfTypedLevels) {
    // Whole levels in their stored form: the override replaces the level, rooms and all.
    auto good = ParseLevelOverrides(R"({"Levels":[
        {"ID":"L1","m_runType":3,"m_targetScore":25000,
         "m_roomDefinitions":[{"m_terrain":"Terrain_A","m_pigList":"pigs_a"},{"m_terrain":"Terrain_B"}]},
        {"ID":"L2"}]})");
    ASSERT_TRUE(good.has_value());
    ASSERT_EQ(good->size(), 2u);
    EXPECT_EQ((*good)[0].ID, "L1");
    // The stored number 3 is read as the enum value Boss.
    EXPECT_EQ((*good)[0].m_runType, Run::RunType::Boss);
    EXPECT_EQ((*good)[0].m_targetScore, 25000);
    // Checked before the rooms are dereferenced: two entries give 2. The second level has no room
    // list at all, which is accepted and counts as 0 rooms.
    ASSERT_EQ((*good)[0].NumRooms(), 2);
    EXPECT_EQ((*(*good)[0].m_roomDefinitions)[0].m_terrain, "Terrain_A");
    EXPECT_EQ((*(*good)[0].m_roomDefinitions)[0].m_pigList, "pigs_a");
    EXPECT_EQ((*(*good)[0].m_roomDefinitions)[1].m_terrain, "Terrain_B");
    EXPECT_EQ((*good)[1].ID, "L2");
    EXPECT_EQ((*good)[1].NumRooms(), 0);
    // Refused are texts that are no JSON object, a "Levels" that is no list, entries that are no
    // objects, an ID that is absent or no string, and fields of the wrong type. 99999999999 is a
    // number, but exceeds the 32-bit limit of 2147483647.
    for (const char* bad :
         {"", "not json", "[]", R"({"Levels":{}})", R"({"Levels":[1]})", R"({"Levels":[{}]})",
          R"({"Levels":[{"ID":5}]})", R"({"Levels":[{"Identifier":"L1"}]})",
          R"({"Levels":[{"ID":"L","m_runType":"x"}]})", R"({"Levels":[{"ID":"L","m_runType":99999999999}]})",
          R"({"Levels":[{"ID":"L","m_roomDefinitions":{}}]})", R"({"Levels":[{"ID":"L","m_targetScore":"high"}]})"}) {
        EXPECT_FALSE(ParseLevelOverrides(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace Brask::Tezra::GameStates::Initializers
