// The launch: where it lands, the late launch work of each path, the launch progress popup and
// the splash logo's timing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "game/ports/audio/LaunchAudioEventHandler.h"
#include "engine/routines/Routine.h"
#include "backend/ports/season_pass/SeasonPassRefresh.h"
#include "backend/vantor/ISessionManager.h"
#include "backend/config/VersionInformation.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/ports/audio/AudioManager.h"
#include "bootstrap/splash/ISplashManager.h"
#include "commons/assets/IAssetDownloader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/widgets/Panel.h"
#include "flock/avatars/Avatars.h"
#include "game/orchestration/directors/Director.h"
#include "player/config/GameMasterData.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/season_pass/config/SeasonPassConfiguration.h"
#include "player/sections/ui/config/StartScreenConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "season_pass/core/LaunchSeasonPass.h"
#include "shell/ShellInitializers.h"
#include "shell/launch/LaunchEntryPointProvider.h"
#include "shell/launch/LaunchProgressBarHandler.h"
#include "shell/launch/LaunchStateSteps.h"
#include "shell/launch/SplashLogoFadeTweener.h"
#include "testing/ExpectLoggedErrors.h"
#include "shell/tests/StartScreenFakes.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"
#include "ui/popups/AssetDownloadPopups.h"
#include "ui/tests/UICoreTestSupport.h"
#include "ui/tests/UITestPopups.h"
// Last: they open the UI's namespace StartScreen, which hides the shell's from headers that follow.
#include "shell/launch/LaunchStateLateInitializer.h"
#include "ui/popups/StartScreenBackground.h"

namespace Brask::Tezra::StartScreen {
namespace {

using ::Launch::LaunchEntryPointProvider;
using ::Launch::LaunchEntryPointProviderFactory;
using LateType = LaunchStateLateInitializationType;

// Offers progress but no player document. The same progress object comes back from each call, so
// scores that a test writes into it beforehand are what the launch decision sees.
class Document final : public Player::IPlayerDocumentProvider {
public:
    std::shared_ptr<::PlayerData> GetDocument() override { return nullptr; }
    std::shared_ptr<Player::PlayerProgress> GetProgress() override { return progress; }
    std::shared_ptr<Player::PlayerProgress> progress = std::make_shared<Player::PlayerProgress>();
};

// ---- Where the launch lands

struct LandingCase {
    const char* name;
    bool useLevelZeroTutorial;
    bool hasLevelScores;
    bool completedLevelZero;
    // The answers of three questions of one launch, and the flag afterwards.
    std::vector<LaunchEntryPoint> answers;
    // Read after the third question. Asking can set the flag itself: the case with scores starts
    // with false and ends with true, while the new player who is sent to the tutorial keeps false.
    bool flagAfter;
};

TEST(LaunchEntryPointTest, EachPlayerLandsWhereTheLaunchSendsThem) {
    using E = LaunchEntryPoint;
    const LandingCase cases[] = {
        {"new player", true, false, false, {E::Tutorial, E::Tutorial, E::Tutorial}, false},
        {"new player, level zero off",
         false,
         false,
         false,
         {E::SagaMapWithSkippedTutorial, E::SagaMapNormal, E::SagaMapNormal},
         true},
        {"scores but no flag", true, true, false, {E::SagaMapNormal, E::SagaMapNormal, E::SagaMapNormal}, true},
        {"level zero completed", true, false, true, {E::SagaMapNormal, E::SagaMapNormal, E::SagaMapNormal}, true},
    };
    for (const LandingCase& c : cases) {
        // Director, document and game data are built anew for each case, because the answers
        // change the director's flag and would otherwise carry over into the next case.
        auto director = std::make_shared<GameStates::DefaultDirector>();
        director->SetHasCompletedLevelZero(c.completedLevelZero);
        auto document = std::make_shared<Document>();
        if (c.hasLevelScores) document->progress->NewLevelScores.RawData = "level1;0;1200;2;1;0;";
        auto gameData = std::make_shared<StartScreenTesting::GameData>();
        gameData->base.tweak->UseLevelZeroTutorial = c.useLevelZeroTutorial;
        LaunchEntryPointProviderFactory factory(gameData, nullptr, document, director);
        std::vector<LaunchEntryPoint> answers;
        // Each question goes to a newly created provider, so a changed answer has to come from
        // state outside it. With level zero off, the first answer is the skipped tutorial and the
        // next two are the normal saga map, as the director's flag is set by then.
        for (int i = 0; i < 3; ++i) answers.push_back(factory.Create()->Get());
        EXPECT_EQ(answers, c.answers) << c.name;
        EXPECT_EQ(director->HasCompletedLevelZero(), c.flagAfter) << c.name;
    }
}

TEST(LaunchEntryPointTest, OnlyAnEvaluatorThatRefusesTheSagaLeadsToTheStartScreen) {
    struct NoSaga final : ::Launch::ILaunchSagaEvaluator {
        bool ShouldLaunchSaga() override { return false; }
    };
    auto director = std::make_shared<GameStates::DefaultDirector>();
    // A completed level zero already rules out the tutorial, as the table above shows, so the
    // evaluator's refusal alone decides the outcome here.
    director->SetHasCompletedLevelZero(true);
    auto gameData = std::make_shared<StartScreenTesting::GameData>();
    EXPECT_EQ(
        LaunchEntryPointProvider(director, std::make_shared<Document>(), std::make_shared<NoSaga>(), gameData).Get(),
        LaunchEntryPoint::StartScreen);
    EXPECT_TRUE(::Launch::LaunchSagaEvaluator(gameData, nullptr).ShouldLaunchSaga());
}

TEST(LaunchEntryPointTest, TheLaunchSwitchesKeepTheirDefaultsWhereTheServerSetsNone) {
    // The section is present but empty, so the values checked are the defaults of its fields and
    // not those of an absent section.
    auto unset = Player::GameMasterData::FromJson(R"({"LaunchStateConfiguration": {}})");
    ASSERT_NE(unset, nullptr);
    EXPECT_EQ(unset->LaunchStateConfiguration->StartInSagaMapLevelMax, -1);
    EXPECT_FALSE(unset->LaunchStateConfiguration->CompleteInitializationBeforeTutorial);
    EXPECT_TRUE(unset->LaunchStateConfiguration->ReloadConfigAfterConsents);
    // Setting one switch must not disturb its neighbours: the level becomes 7 while the reload
    // switch, which this text does not name, stays true.
    auto set = Player::GameMasterData::FromJson(R"({"LaunchStateConfiguration": {"StartInSagaMapLevelMax": 7}})");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->LaunchStateConfiguration->StartInSagaMapLevelMax, 7);
    EXPECT_TRUE(set->LaunchStateConfiguration->ReloadConfigAfterConsents);
}

// ---- The late launch work

class Bundles final : public ::Brask::Frameworks::Assets::AssetBundles::IAssetDownloader {
public:
    Runtime::Task<bool> TryDownloadAssetAsync(std::string) override { return Runtime::FromResult(false); }
    Runtime::Task<bool> TryDownloadAssetBundlesAsync(std::vector<std::string>) override {
        return Runtime::FromResult(false);
    }
    // Logs the request first, then picks the answer. A bundle with an entry in the pending map
    // gets that entry's open task, which a test ends when it likes. Any other bundle gets a
    // finished task, which is true for "avatars" while avatarsThere is set and false otherwise.
    Runtime::Task<bool> TryDownloadAssetBundleAsync(std::string bundleName) override {
        log->push_back("bundle " + bundleName);
        if (auto found = pending.find(bundleName); found != pending.end()) return found->second.Task();
        return Runtime::FromResult(bundleName == "avatars" && avatarsThere);
    }
    // Null until the fixture points it at the shared list, so the fake must not be called before
    // that.
    std::shared_ptr<std::vector<std::string>> log;
    std::map<std::string, Runtime::TaskCompletionSource<bool>> pending;
    bool avatarsThere = false;
};

class SeasonPassFake final : public SeasonPass::ILaunchSeasonPass {
public:
    Runtime::Task<void> InitializeSeasonPassAsync(SeasonPass::SeasonPassConfiguration configuration,
                                                  Runtime::CancellationToken token) override {
        // The text carries the two inputs that tests care about: the switch in the configuration
        // and whether the token can be cancelled. A disabled pass with a live token reads "season
        // pass set-up (off) with token".
        log->push_back(std::string("season pass set-up") + (configuration.IsEnabled ? " (on)" : " (off)") +
                       (token.CanBeCanceled() ? " with token" : ""));
        // The failure comes back as a faulted task, after the call has been logged, so the caller
        // gets past the call and meets the error when it awaits.
        if (failSetup)
            return Runtime::FromException<void>(
                std::make_exception_ptr(Runtime::InvalidOperationException("no season pass")));
        return Runtime::CompletedTask();
    }
    std::vector<SeasonPass::SeasonAssets> GetAllSeasonAssets() override { return seasons; }
    Runtime::Task<void> DownloadSeasonAssetAsync(std::string skinAsset) override {
        log->push_back("skin " + skinAsset);
        return Runtime::CompletedTask();
    }
    std::shared_ptr<std::vector<std::string>> log;
    std::vector<SeasonPass::SeasonAssets> seasons;
    bool failSetup = false;
};

class Avatars final : public Flock::Avatars::IAvatarAssetConfigurationProvider {
public:
    Runtime::Task<void> LoadAvatarBundleAsync() override {
        log->push_back("avatar configuration");
        return Runtime::CompletedTask();
    }
    std::optional<Flock::Avatars::AvatarConfiguration> Get(int32_t) override { return std::nullopt; }
    std::optional<Flock::Avatars::AvatarConfiguration> Get(const std::string&) override { return std::nullopt; }
    std::vector<int32_t> GetAnimatedAvatarIds() override { return {}; }
    std::shared_ptr<std::vector<std::string>> log;
};

class Quests final : public SeasonPass::IOfflineQuestSender {
public:
    Runtime::Task<void> SendAsync(Runtime::CancellationTokenSource* cancellation) override {
        // A null source gives the plain text, so the expected "offline quests" entries also assert
        // that no cancellation source was handed over.
        log->push_back(cancellation == nullptr ? "offline quests" : "offline quests with token");
        return Runtime::CompletedTask();
    }
    std::shared_ptr<std::vector<std::string>> log;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

class SplashFake final : public Splash::ISplashManager {
public:
    Runtime::CancellationToken SplashOverlayDestructionToken() const override { return overlay.Token(); }
    void DownloadSplashBundle() override {}
    void SetSplashScreenTexture(Splash::ISplashScreen&) override {}
    void InitializeOverlay(UI::IUIRootProvider&, Player::IPlayerController&, GameStates::IEventManager&) override {}
    // Cancelling the source stands in for removing the overlay: tokens taken from
    // SplashOverlayDestructionToken() then report cancellation.
    void DestroyOverlay() override { overlay.Cancel(); }
    void Dispose() override {}
    Runtime::CancellationTokenSource overlay;
};

class LaunchTestsOffline final : public Backend::Vantor::IOfflineModeChecker {
public:
    bool IsSessionConnected() override { return !offline; }
    // This question is the trace by which the clan league step appears in the log. The other
    // checks answer without logging, so a step that asked one of them instead would drop out of
    // the expected lists.
    bool IsOfflineMode() override {
        log->push_back("clan league");
        return offline;
    }
    bool IsOfflineModeOrSessionNotConnected() override { return offline; }
    bool IsOfflineModeOrInternetNotReachable() override { return offline; }
    Runtime::Task<bool> IsOfflineModeOrInternetNotReachableAsync() override { return Runtime::FromResult(offline); }
    std::shared_ptr<std::vector<std::string>> log;
    bool offline = false;
};

class AudioFake final : public Tezra::Audio::ILaunchAudioEventHandler {
public:
    std::shared_ptr<Engine::IEnumerator> InitAudioMute() override {
        // Logged when the routine is requested, not when it runs, so the entry marks the call's
        // place in the order.
        log->push_back("audio");
        return std::make_shared<Engine::Routine>(NothingToApply());
    }
    void PrepareForCustomChapterMusicEvents(std::vector<std::string> eventNames) override {
        std::string names;
        // The space goes before each name, so the names follow directly on "chapter music", and an
        // empty list leaves that text alone.
        for (const auto& name : eventNames) names += " " + name;
        log->push_back("chapter music" + names);
    }
    std::shared_ptr<std::vector<std::string>> log;

private:
    // The co_return is what makes this a coroutine. Its routine has nothing to wait for and ends
    // on its first move.
    static Engine::Routine NothingToApply() { co_return; }
};

// Runs the late launch work with fakes at its edges. A test adjusts the fakes first and then calls
// RunLate(), which builds an initializer around them and pumps some frames. The order of the steps
// is read from the one log that the fakes share.
class LateLaunchTest : public UI::Tests::UICoreTest {
protected:
    LateLaunchTest() {
        // One list for all the fakes is what makes the order between them visible. The members
        // below are initialized before this body runs, so the list and the fakes already exist.
        for (auto* fake : {&bundles->log, &seasonPass->log, &avatars->log, &quests->log, &offline->log, &audio->log})
            *fake = log;
        gameData->base.tweak->UseNullAudioManager = true;
        auto levels = std::make_shared<Saga::LevelResources>();
        // An empty name and a repeated one are there on purpose. The expected entry is "chapter
        // music Music_Beach Music_Beach Music_Caves": the empty name is left out and the repeat is
        // kept.
        for (const char* music : {"", "Music_Beach", "Music_Beach", "Music_Caves"}) {
            auto chapter = std::make_shared<Saga::ChapterDefinition>();
            chapter->MenuMusicEventName = music;
            levels->m_chapters.push_back(chapter);
        }
        gameData->levels = levels;
    }
    // The audio manager instance is static, so it is cleared here to keep one test's manager from
    // reaching the next test.
    ~LateLaunchTest() override { Tezra::Audio::AudioManager::SetInstance(nullptr); }

    std::shared_ptr<::Launch::GameState::LaunchStateLateInitializer> Make() {
        auto seasonStep = std::make_shared<::Launch::GameState::LaunchStateSeasonPassInitializer>(
            seasonPass, avatars, quests, bundles, seasonConfiguration);
        auto screenAssets = std::make_shared<UI::StartScreen::StartScreenAssetDownloader>(bundles, screenConfiguration);
        return std::make_shared<::Launch::GameState::LaunchStateLateInitializer>(
            seasonStep, std::make_shared<::Launch::GameState::LaunchStateAudioInitializer>(audio, gameData),
            std::make_shared<::Launch::LaunchStateMissingAssetsDownloader>(),
            std::make_shared<::Launch::GameState::LaunchStateFrameAssetInitializer>(), screenAssets, splash, offline);
    }
    // Starts the work and pumps five frames, which is enough for a path whose steps finish at
    // once. The returned task may still be open if a test holds a download back, and the test then
    // pumps further itself.
    Runtime::Task<void> RunLate(LateType type) {
        auto late = Make();
        auto task = late->Initialize(type, progressBar);
        Run(5);
        // Keeps the initializer alive after this method returns, while its task may still be
        // running. The next call replaces it.
        held = late;
        return task;
    }

    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<Bundles> bundles = std::make_shared<Bundles>();
    std::shared_ptr<SeasonPassFake> seasonPass = std::make_shared<SeasonPassFake>();
    std::shared_ptr<Avatars> avatars = std::make_shared<Avatars>();
    std::shared_ptr<Quests> quests = std::make_shared<Quests>();
    // The season pass off unless a test turns it on.
    std::shared_ptr<FakeConfigurationDataProvider<SeasonPass::SeasonPassConfiguration>> seasonConfiguration = [] {
        auto section = std::make_shared<FakeConfigurationDataProvider<SeasonPass::SeasonPassConfiguration>>();
        section->value.IsEnabled = false;
        return section;
    }();
    std::shared_ptr<FakeConfigurationDataProvider<UI::StartScreenConfiguration>> screenConfiguration =
        std::make_shared<FakeConfigurationDataProvider<UI::StartScreenConfiguration>>();
    std::shared_ptr<SplashFake> splash = std::make_shared<SplashFake>();
    std::shared_ptr<LaunchTestsOffline> offline = std::make_shared<LaunchTestsOffline>();
    std::shared_ptr<AudioFake> audio = std::make_shared<AudioFake>();
    std::shared_ptr<StartScreenTesting::GameData> gameData = std::make_shared<StartScreenTesting::GameData>();
    std::shared_ptr<::Launch::LaunchProgressBarHandler> progressBar =
        std::make_shared<::Launch::LaunchProgressBarHandler>();
    std::shared_ptr<::Launch::GameState::LaunchStateLateInitializer> held;
};

TEST_F(LateLaunchTest, EachPathRunsItsOwnStepsInItsGroups) {
    // The silent audio manager finds no destruction sound manager among the shell's components.
    ::TestSupport::ExpectLoggedErrors expected;
    struct PathCase {
        LateType type;
        std::vector<std::string> log;
    };
    // The part that the three paths have in common. The token shows because the splash overlay
    // still exists, and no "avatar configuration" follows "bundle avatars" because that download
    // reports false by default.
    const std::vector<std::string> seasonAndClan{"season pass set-up (off) with token", "bundle avatars",
                                                 "offline quests", "clan league"};
    const PathCase cases[] = {
        // The early path had its audio from the early tutorial check.
        {LateType::EarlyTutorial, seasonAndClan},
        {LateType::LateTutorial,
         {"audio", "chapter music Music_Beach Music_Beach Music_Caves", "season pass set-up (off) with token",
          "bundle avatars", "offline quests", "clan league"}},
        {LateType::NoTutorial,
         {"season pass set-up (off) with token", "bundle avatars", "offline quests", "clan league", "audio",
          "chapter music Music_Beach Music_Beach Music_Caves"}},
    };
    for (const PathCase& c : cases) {
        // The log is shared by the three runs, so it has to be emptied before each of them for the
        // whole-list comparison to hold.
        log->clear();
        auto task = RunLate(c.type);
        EXPECT_TRUE(task.IsCompletedSuccessfully()) << static_cast<int>(c.type);
        EXPECT_EQ(*log, c.log) << static_cast<int>(c.type);
    }
}

TEST_F(LateLaunchTest, AFailingStepLetsItsGroupFinishAndStartsNoLaterGroup) {
    seasonPass->failSetup = true;
    screenConfiguration->value.StartScreenAssetBundle = "startscreen";
    // Indexing creates the entry that makes the fake return an open task for this bundle. The copy
    // shares its state with the entry, so setting the result on it ends that task.
    Runtime::TaskCompletionSource<bool> download = bundles->pending["startscreen"];
    auto task = RunLate(LateType::NoTutorial);
    // The season pass set-up has failed by now, yet the task stays open: a group waits for all its
    // steps before it reports a failure.
    EXPECT_FALSE(task.IsCompleted()) << "the start-screen download of the group is still running";
    download.SetResult(true);
    Run(3);
    ASSERT_TRUE(task.IsFaulted());
    // On this path the audio belongs to a later group than the season pass, as the path test's
    // expected order shows, so its absence proves that the failure stopped the sequence.
    EXPECT_EQ(std::find(log->begin(), log->end(), "audio"), log->end()) << "the later group never started";
    try {
        task.GetAwaiter().await_resume();
        FAIL() << "no failure";
    } catch (const Runtime::AggregateException& e) {
        // The group's failures arrive wrapped in an aggregate. The download ended with true, so
        // the set-up's error is the one entry.
        ASSERT_EQ(e.InnerExceptions().size(), 1u);
        EXPECT_EQ(Runtime::MessageOf(e.InnerExceptions()[0]), "no season pass");
    }
}

TEST_F(LateLaunchTest, ATypeOutsideThePathsFailsNamingIt) {
    // The value lies outside the paths the tests above use. The error has to arrive through the
    // returned task, and the empty log shows that no step started before the type was rejected.
    auto task = RunLate(static_cast<LateType>(5));
    ASSERT_TRUE(task.IsFaulted());
    try {
        task.GetAwaiter().await_resume();
    } catch (const Runtime::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "initializationType");
        EXPECT_NE(e.Message().find('5'), std::string::npos) << e.Message();
    }
    EXPECT_TRUE(log->empty());
}

TEST_F(LateLaunchTest, AGoneSplashOverlayLeavesTheSeasonPassWithoutAToken) {
    // Has to happen before the run, since the overlay's state at that time decides whether the
    // season pass gets a token that can be cancelled.
    splash->DestroyOverlay();
    offline->offline = true;
    ::TestSupport::ExpectLoggedErrors expected;  // the silent audio manager's missing destruction sounds
    auto task = RunLate(LateType::LateTutorial);
    EXPECT_TRUE(task.IsCompletedSuccessfully()) << "offline, the clan league completes as online";
    // On the late tutorial path, entries 0 and 1 are the audio and the chapter music, so the
    // season pass set-up is at index 2. The entry has no "with token" ending.
    EXPECT_EQ(log->at(2), "season pass set-up (off)");
}

TEST_F(LateLaunchTest, TheSeasonPassFetchesEachSeasonsAssetsOnlyWhileItIsOn) {
    // Covers a season with both assets, one with neither and one with sparkles alone. Empty names
    // are skipped, so the enabled run asks for one skin and two sparkle bundles, whose names gain
    // the prefix "sparkles_".
    seasonPass->seasons = {{"skin_one", "sparkle_one"}, {"", ""}, {"", "sparkle_three"}};
    // With the avatar bundle there, its configuration is loaded too, and this happens whether the
    // season pass is on or off.
    bundles->avatarsThere = true;
    auto step = std::make_shared<::Launch::GameState::LaunchStateSeasonPassInitializer>(seasonPass, avatars, quests,
                                                                                        bundles, seasonConfiguration);
    auto off = step->InitializeAsync(Runtime::CancellationToken::None());
    EXPECT_TRUE(off.IsCompletedSuccessfully());
    EXPECT_EQ(*log, (std::vector<std::string>{"season pass set-up (off)", "bundle avatars", "avatar configuration",
                                              "offline quests"}));
    log->clear();
    // The same step object runs again, so the switch must be read on each run and not once when
    // the step is built.
    seasonConfiguration->value.IsEnabled = true;
    auto on = step->InitializeAsync(Runtime::CancellationToken::None());
    EXPECT_TRUE(on.IsCompletedSuccessfully());
    EXPECT_EQ(*log, (std::vector<std::string>{"season pass set-up (on)", "bundle avatars", "avatar configuration",
                                              "skin skin_one", "bundle sparkles_sparkle_one",
                                              "bundle sparkles_sparkle_three", "offline quests"}));
}

// ---- The launch progress popup

class ProgressPopupTest : public UI::Tests::UICoreTest {
protected:
    ProgressPopupTest() { core->Initialize(); }
    // The initializer registers the handler in a static locator. Clearing it keeps the handler
    // from being found by later tests.
    ~ProgressPopupTest() override { ::ServiceLocator<ILaunchProgressBarAnimation>::SetService(nullptr); }

    // Gives null both when no popup is shown and when the popup's bar is not the fake one, so a
    // test has to check the result before it reads the calls.
    UI::Tests::FakeProgressBar* Bar() const {
        auto* popup = handler->Popup();
        return popup != nullptr ? dynamic_cast<UI::Tests::FakeProgressBar*>(popup->ProgressBar()) : nullptr;
    }

    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(std::make_shared<UI::UICoordinator>(), nullptr);
    std::shared_ptr<::Launch::LaunchProgressBarHandler> handler =
        std::make_shared<::Launch::LaunchProgressBarHandler>();
};

TEST_F(ProgressPopupTest, ThePopupCreepsToFullOverFifteenSecondsAndFadesOutAfterItsWait) {
    ::Launch::LaunchProgressBarHandlerInitializer initializer(handler, core);
    EXPECT_TRUE(initializer.InitializeAsync().IsCompletedSuccessfully());
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(::ServiceLocator<ILaunchProgressBarAnimation>::Service(), handler);
    ::ServiceLocator<ILaunchProgressBarAnimation>::Service()->HandleInitialAnimation();
    // The order matters: the bar is first set to 0.01 and then sent towards 1 over 15 seconds, so
    // that it creeps up from a visible start.
    EXPECT_EQ(Bar()->calls, (std::vector<std::string>{"stop on set", "cap", "set 0.01", "run 1 over 15"}));
    EXPECT_FLOAT_EQ(handler->Popup()->Label()->Alpha(), 0.0f) << "the label is set without animation";

    // Follows the object itself and turns null when it is destroyed, which the handler's own popup
    // pointer could not show separately.
    Engine::Ref<Engine::GameObject> shown(handler->Popup()->GameObject());
    auto fade = RoutineHelper::RunRoutineAsTask(handler->HandleFadeOut());
    Run(9);  // 0.18 s
    EXPECT_NE(shown.Get(), nullptr);
    // Together with the 9 frames before, this makes 29 frames of 0.02 s, or 0.58 s, which leaves
    // room for both the wait and the fade of about 0.3 s.
    Run(20);
    EXPECT_EQ(shown.Get(), nullptr) << "gone about 0.3 s after the wait";
    EXPECT_TRUE(fade.IsCompletedSuccessfully());
    EXPECT_EQ(handler->Popup(), nullptr);
}

TEST_F(ProgressPopupTest, WithoutAPopupEveryOperationDoesNothingAndTheFadeEndsAfterItsWait) {
    handler->HandleInitialAnimation();
    handler->HandleProgressBarUpdate(0.5f);
    handler->HandleLabelUpdate("Key", true);
    handler->HandleProgressLabelUpdate(0.5f, 2048, "2 KB");
    auto fade = RoutineHelper::RunRoutineAsTask(handler->HandleFadeOut());
    Run(9);
    EXPECT_FALSE(fade.IsCompleted());
    // Twelve frames make 0.24 s. The wait therefore ends between 0.18 s and 0.24 s, and with no
    // popup to fade the routine ends right after it.
    Run(3);
    EXPECT_TRUE(fade.IsCompletedSuccessfully());
}

TEST_F(ProgressPopupTest, EachLaunchRecordsTheApplicationVersion) {
    class Version final : public Commons::Vantor::IClientVersionInformation {
    public:
        std::string AppVersion() const override { return "9.8.7"; }
        bool IsNewClientVersion() const override { return false; }
    };
    // The preferences are saved at once: into a folder of the test's own.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tezra-launch-version";
    std::filesystem::create_directories(folder);
    Engine::Application::SetPersistentDataPath(folder.string());
    // Drops the values already loaded, so that the preferences are taken from the new folder from
    // here on.
    Engine::PlayerPrefs::Unload();
    // An older version is stored first, so the value read at the end can only come from the
    // initializer's own write.
    Engine::PlayerPrefs::SetString(Initializers::RequiredAssetsDownloadInitializer::kBaseFilesVersionNumberKey, "1.0");
    Initializers::RequiredAssetsDownloadInitializer initializer(std::make_shared<Version>());
    EXPECT_TRUE(initializer.InitializeAsync().IsCompletedSuccessfully());
    // Throws away the values in memory, so the read below has to come from the saved file. That
    // read spells the key out, which also pins the name under which the version is stored.
    Engine::PlayerPrefs::Unload();
    EXPECT_EQ(Engine::PlayerPrefs::GetString("BaseFilesVersionNumber", ""), "9.8.7") << "saved and read back";
    // The loaded values are dropped before the path is reset and the folder removed, so the test's
    // version does not linger in memory for later tests.
    Engine::PlayerPrefs::Unload();
    Engine::Application::SetPersistentDataPath("");
    std::filesystem::remove_all(folder);
}

// ---- The splash logo

class SplashLogoTest : public EngineTests::EngineTest {
protected:
    SplashLogoTest() {
        Engine::GameObject* root = Make("Splash");
        // The object stays inactive while the tweener gets its references, so the sequence starts
        // when a test activates it, with everything in place.
        root->SetActive(false);
        logo = Make("Logo")->AddComponent<Engine::UI::Image>();
        tip = Make("Tip")->AddComponent<Engine::Widgets::Panel>();
        total = Make("Total")->AddComponent<Engine::Widgets::Panel>();
        tweener = root->AddComponent<SplashLogoFadeTweener>();
        tweener->SetLogoImage(logo);
        tweener->SetTipCanvasGroup(tip);
        tweener->SetTotalFadeCanvasGroup(total);
        object = Engine::Ref<Engine::GameObject>(root);
    }

    Engine::UI::Image* logo = nullptr;
    Engine::Widgets::Panel* tip = nullptr;
    Engine::Widgets::Panel* total = nullptr;
    SplashLogoFadeTweener* tweener = nullptr;
    // The splash destroys itself, and the plain tweener pointer does not notice that. Tests look
    // here to learn whether the splash still exists.
    Engine::Ref<Engine::GameObject> object;
};

TEST_F(SplashLogoTest, TheSequenceStepsThroughItsWaitsAndFadesAndDestroysItself) {
    object->SetActive(true);
    // Checked before any frame has run: activation alone must hide the logo and the tip, or they
    // would flash up at first. The red channel shows that the logo's colour is kept and just its
    // alpha changes.
    EXPECT_FLOAT_EQ(logo->Color().a, 0.0f);
    EXPECT_FLOAT_EQ(logo->Color().r, 1.0f);
    EXPECT_FLOAT_EQ(tip->Alpha(), 0.0f);
    // The times at which each alpha moves and settles, at frames of 10 ms.
    struct Sample {
        double time;
        float logo, tip, total;
    };
    std::vector<Sample> samples;
    double time = 0.0;
    // The 6 second limit ends the loop if the splash never destroys itself. The assertion after
    // the loop then fails instead of the test hanging.
    while (object.Get() != nullptr && time < 6.0) {
        loop.Step(0.01);
        time += 0.01;
        // The step just made may have destroyed the splash, so its existence is checked again
        // before the alphas are sampled.
        if (object.Get() != nullptr) samples.push_back({time, logo->Color().a, tip->Alpha(), total->Alpha()});
    }
    ASSERT_EQ(object.Get(), nullptr) << "the splash destroys itself";
    auto firstTime = [&](auto predicate) {
        for (const Sample& s : samples)
            if (predicate(s)) return s.time;
        // A moment that never came gives -1, which is far outside the tolerances below and so
        // fails the comparison.
        return -1.0;
    };
    // 0.2 wait, 0.25 logo in, 1.0 wait, 0.25 logo out, 0.25 tip in, 2.0 wait, 0.25 tip out, 0.5 out.
    const double logoIn = firstTime([](const Sample& s) { return s.logo > 0.0f; });
    const double logoFull = firstTime([](const Sample& s) { return s.logo >= 1.0f; });
    const double tipIn = firstTime([](const Sample& s) { return s.tip > 0.0f; });
    const double tipFull = firstTime([](const Sample& s) { return s.tip >= 1.0f; });
    const double totalOut = firstTime([](const Sample& s) { return s.total < 1.0f; });
    // Six frames of 10 ms. The later checks take multiples of it, because each wait or fade can
    // end a little late within a frame and these delays add up along the sequence.
    const double frames = 0.06;
    // The expected times are running sums of the durations above: 0.2, then 0.45 with the logo
    // full, 1.7 after its wait and fade, 1.95 with the tip full, 4.2 after the tip has gone, and
    // 4.7 at the end.
    EXPECT_NEAR(logoIn, 0.2, frames);
    EXPECT_NEAR(logoFull, 0.45, frames);
    EXPECT_NEAR(tipIn, 1.7, 2 * frames);
    EXPECT_NEAR(tipFull, 1.95, 2 * frames);
    EXPECT_NEAR(totalOut, 4.2, 3 * frames);
    EXPECT_NEAR(time, 4.7, 4 * frames);
    EXPECT_LT(time, SplashLogoFadeTweener::WaitTime);
}

TEST_F(SplashLogoTest, ACurveThatOvershootsNeverDrivesAnAlphaOutsideItsRangeAndALongFrameJumpsToTheEnd) {
    // The curve leaves the range at both ends, starting at -0.5 and peaking at 1.8 halfway, so an
    // alpha taken from it without clamping would break the bounds checked below.
    tweener->SetFadeCurve(Engine::AnimationCurve(
        {Engine::Keyframe(0.0f, -0.5f), Engine::Keyframe(0.5f, 1.8f), Engine::Keyframe(1.0f, 1.0f)}));
    bool completed = false;
    object->SetActive(true);
    tweener->StartFade([&completed] { completed = true; });
    // 500 frames of 10 ms are 5 seconds, a little more than the 4.7 seconds that the sequence
    // takes.
    for (int i = 0; i < 500 && object.Get() != nullptr; ++i) {
        loop.Step(0.01);
        if (object.Get() == nullptr) break;
        EXPECT_GE(logo->Color().a, 0.0f);
        EXPECT_LE(logo->Color().a, 1.0f);
        EXPECT_GE(tip->Alpha(), 0.0f);
        EXPECT_LE(tip->Alpha(), 1.0f);
    }
    EXPECT_TRUE(completed);
    EXPECT_EQ(object.Get(), nullptr);

    // A long frame: one step of a fade takes it to its end value.
    auto* other = Make("Other");
    other->SetActive(false);
    // Gets a logo image and nothing else, so this part also runs the first wait and fade without a
    // tip or a total group.
    auto* longFrame = other->AddComponent<SplashLogoFadeTweener>();
    auto* image = Make("Image")->AddComponent<Engine::UI::Image>();
    longFrame->SetLogoImage(image);
    other->SetActive(true);
    // A frame of no length lets the sequence begin without using up any of its first wait.
    loop.Step(0.0);
    loop.Step(0.3);  // past the first wait
    // One second is four times the 0.25 second logo fade, so the progress has to be capped at the
    // end for the alpha to land on exactly 1.
    loop.Step(1.0);
    EXPECT_FLOAT_EQ(image->Color().a, 1.0f);
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
