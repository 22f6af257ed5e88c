// The crash metadata: the collector's document, the breadcrumbs and the launch watch.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics/telemetry/KXBreadcrumbs.h"
#include "analytics_hub/crash/CrashMetadataApplicationEventsProxy.h"
#include "analytics_hub/crash/GameStateMetadataCollector.h"
#include "bootstrap/gamestates/LaunchInitializerEventArgs.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "bootstrap/ports/run/RunServices.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/EngineLoop.h"
#include "engine/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/states/GameStateBase.h"
#include "game/run/RunEvents.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Analytics {
namespace {

namespace fs = std::filesystem;
using GameState = ::Code::System::GameState;
using Json = nlohmann::ordered_json;

// Gives each test a collector listening on its own event bus, with empty preferences and empty
// breadcrumbs. Tests send events or call the collector directly, then read the result back through
// Document().
class CrashMetadataTests : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tezra-crash-metadata-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        Engine::Application::SetPersistentDataPath(m_folder.string());
        Engine::PlayerPrefs::Unload();
        // Breadcrumbs are static and outlive a test, so lines left by an earlier one would
        // otherwise show up in this document.
        KXBreadcrumbs::CleanupAndEnable();
        // Init counts a session in the preferences, so it has to come after they point at the new
        // folder.
        collector->Init(*events);
    }
    void TearDown() override {
        // Some tests end with breadcrumbs disabled; this leaves them empty and enabled for
        // whichever test runs next.
        KXBreadcrumbs::CleanupAndEnable();
        Engine::PlayerPrefs::Unload();
        Engine::Application::SetPersistentDataPath({});
        fs::remove_all(m_folder);
    }
    // Builds the document anew on each call, so a test sees the state of that moment. Parsing into
    // ordered_json keeps the keys in the order they were written, which the key order check relies
    // on.
    Json Document() const { return Json::parse(collector->ToString()); }
    // A run at total level 12 with two rooms, one with a pig list and one without, and a single
    // seed. The run's own pig list is left unset, so both forms of a missing list can be checked.
    static std::shared_ptr<Run::StartRunInfo> Level() {
        auto run = std::make_shared<Run::StartRunInfo>();
        run->TotalLevelNumber = 12;
        run->LevelDefinition = std::make_shared<Level::LevelDefinition>();
        run->LevelDefinition->ID = "level-12";
        Level::RoomDefinition withPigs;
        withPigs.m_terrain = "hill";
        withPigs.m_pigList = "minion";
        Level::RoomDefinition withoutPigs;
        withoutPigs.m_terrain = "flat";
        *run->LevelDefinition->m_roomDefinitions = {withPigs, withoutPigs};
        run->RandomizationSeeds = {Run::RunSeed(7)};
        return run;
    }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<GameStateMetadataCollector> collector = std::make_shared<GameStateMetadataCollector>();

private:
    fs::path m_folder;
};

TEST_F(CrashMetadataTests, TheGameStateIsNullBeforeAnyStateAndMinusOneBetweenStates) {
    EXPECT_EQ(Document()["game_state"], "Null");
    events->Send(GameStates::GameStateBeganEventArgs{GameState::StartScreen});
    EXPECT_EQ(Document()["game_state"], "StartScreen");
    EXPECT_EQ(collector->CurrentGameState(), GameState::StartScreen);
    events->Send(GameStates::GameStateEndedEventArgs{GameState::StartScreen});
    // After an end event the state is the text \"-1\", not \"Null\", which is kept for a collector
    // that has seen no state at all.
    EXPECT_EQ(Document()["game_state"], "-1");
    events->Send(GameStates::GameStateBeganEventArgs{GameState::Menu});
    // Only the beginnings of states enter the queue; the end of StartScreen between them adds no
    // entry.
    EXPECT_EQ(Document()["event_queue"], Json({"StartScreen", "Menu"}));
    // The keys in the document's order.
    std::vector<std::string> keys;
    const Json document = Document();
    for (const auto& [key, value] : document.items()) keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"game_state", "event_queue", "popup_stack", "run_info", "application_state",
                                        "locale_info", "user_info", "build_info", "crash_filter_config_id"}));
    // The key list above has no breadcrumbs entry because nothing was logged yet; the first line
    // makes the key appear.
    KXBreadcrumbs::Log("map ready");
    EXPECT_EQ(Document()["breadcrumbs"], "map ready");
}

TEST_F(CrashMetadataTests, TheRunsDetailsAreReadAFrameAfterItLoadsAndKeptAsTheLastRun) {
    EXPECT_EQ(Document()["run_info"], Json({{"is_in_run", false}, {"data_state", "no_data"}}));
    events->Send(Run::RunStartedEventArgs{Level()});
    // The start event alone leaves the run details empty. They are filled in by the next OnFrame,
    // so a test that skips the frame still sees no_data.
    EXPECT_EQ(Document()["run_info"]["data_state"], "no_data");
    collector->OnFrame();
    auto run = Document()["run_info"];
    EXPECT_EQ(run["data_state"], "in_run");
    EXPECT_EQ(run["total_level_number"], 12);
    EXPECT_EQ(run["room_info"]["num_rooms"], 2);
    EXPECT_EQ(run["room_info"]["rooms"]["room_1"], Json({{"terrain", "hill"}, {"pig_list", "minion"}}));
    // A pig list that was never set is written as a dash, for a room as well as for the whole run
    // below.
    EXPECT_EQ(run["room_info"]["rooms"]["room_2"]["pig_list"], "-");
    EXPECT_EQ(run["run_pig_list"], "-");
    EXPECT_EQ(run["guid"], "level-12");
    EXPECT_EQ(run["seed"], std::to_string(Run::RunSeed(7).SourceSeed()));
    EXPECT_TRUE(run["config"].is_null());
    // A run's queue entry carries more than the state name; its last part is the total level
    // number, 12.
    EXPECT_EQ(collector->EventQueue().back(), "Run;Normal;12");

    events->Send(GameStates::RunFinishedEventArgs(GameStates::RunFinishedEventType::RunCompleted));
    EXPECT_FALSE(collector->IsInRun());
    // Finishing the run changes only the label from in_run to last_run; the details read earlier,
    // such as the guid, stay in the document.
    EXPECT_EQ(Document()["run_info"]["data_state"], "last_run");
    EXPECT_EQ(Document()["run_info"]["guid"], "level-12");
}

TEST_F(CrashMetadataTests, APopupClosingOffTheTopMarksAnErrorUntilTheNextState) {
    // The \"(Clone)\" suffix is dropped both on opening and on closing, so the two names match
    // whichever form the caller passes.
    collector->OnPopup("Shop(Clone)", true);
    collector->OnPopup("News", true);
    EXPECT_EQ(collector->PopupStack(), (std::vector<std::string>{"Shop", "News"}));
    // News is on top, so closing Shop removes nothing: the stack stays as it was and the error
    // flag is raised.
    collector->OnPopup("Shop", false);
    EXPECT_EQ(Document()["popup_stack"], Json({{"data", {"Shop", "News"}}, {"has_error", true}}));
    // This close matches the top entry, so News is popped and Shop remains.
    collector->OnPopup("News(Clone)", false);
    EXPECT_EQ(collector->PopupStack(), std::vector<std::string>{"Shop"});
    // A new state empties the stack and clears the error flag together.
    events->Send(GameStates::GameStateBeganEventArgs{GameState::Run});
    EXPECT_EQ(Document()["popup_stack"], Json({{"data", Json::array()}, {"has_error", false}}));
    // With the stack now empty there is no top entry to match, so this close counts as an error
    // too.
    collector->OnPopup("Shop", false);
    EXPECT_TRUE(Document()["popup_stack"]["has_error"].get<bool>());
}

TEST_F(CrashMetadataTests, IgnoredBlobsAreCountedAndALaterBlobReplacesAnEarlierOne) {
    EXPECT_FALSE(Document().contains("data_blobs"));
    collector->AddBigDataBlob("LoadAudioAsset", "first");
    collector->AddBigDataBlob("LoadAudioBundle", "bundle");
    // The second blob under the same key overwrites the text but keeps its place ahead of
    // LoadAudioBundle.
    collector->AddBigDataBlob("LoadAudioAsset", "second");
    EXPECT_EQ(Document()["data_blobs"], Json({{"LoadAudioAsset", "second"}, {"LoadAudioBundle", "bundle"}}));
    // The ignore list is read when the document is built, so it applies to blobs added before it
    // was set. The ignored blob's text is left out and only counted, with the count written as a
    // string.
    Engine::PlayerPrefs::SetString(GameStateMetadataCollector::IgnoreBlobsKey, "LoadAudioBundle");
    EXPECT_EQ(Document()["data_blobs"], Json({{"LoadAudioAsset", "second"}, {"num_ignored", "1"}}));
    // Names are separated by semicolons. With both blobs ignored, the section still appears and
    // holds just the count.
    Engine::PlayerPrefs::SetString(GameStateMetadataCollector::IgnoreBlobsKey, "LoadAudioBundle;LoadAudioAsset");
    EXPECT_EQ(Document()["data_blobs"], Json({{"num_ignored", "2"}}));
}

TEST_F(CrashMetadataTests, EachStartCountsASession) {
    EXPECT_EQ(Document()["user_info"]["num_sessions"], 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameStateMetadataCollector::NumSessionsKey), 1);
    // A second collector over the same preferences stands in for the next start: the stored count
    // goes from 1 to 2.
    GameStateMetadataCollector second;
    second.Init(*events);
    EXPECT_EQ(second.NumSessionsStarted(), 2);
}

// Runs without the fixture, so it must reset the static breadcrumbs itself at the start and leave
// them enabled at the end.
TEST(KXBreadcrumbsTests, LinesAreKeptNewestFirstAndAMalformedFormatKeepsItsText) {
    KXBreadcrumbs::CleanupAndEnable();
    KXBreadcrumbs::Log("step {0} of {1}: {2}", {Runtime::FormatArg(1), Runtime::FormatArg(2), Runtime::FormatArg("a")});
    // The unclosed brace cannot be formatted, so the raw text is kept as the line instead of the
    // line being lost.
    KXBreadcrumbs::Log("broken {0", {Runtime::FormatArg(1)});
    EXPECT_EQ(KXBreadcrumbs::GetCombinedLogString(), "broken {0\r\nstep 1 of 2: a");
    // FNV-1a of "a" is 0xE40C292C.
    EXPECT_EQ(KXBreadcrumbs::GetHash(), std::to_string(static_cast<int32_t>(0xE40C292Cu)));
    KXBreadcrumbs::CleanupAndDisable();
    KXBreadcrumbs::Log("ignored");
    // Disabled and empty are told apart: the hash is an empty string while disabled, and \"0\"
    // once enabled again with no lines.
    EXPECT_EQ(KXBreadcrumbs::GetHash(), "");
    EXPECT_EQ(KXBreadcrumbs::GetCombinedLogString(), "");
    EXPECT_FALSE(KXBreadcrumbs::Breadcrumbs().has_value());
    KXBreadcrumbs::CleanupAndEnable();
    EXPECT_EQ(KXBreadcrumbs::GetHash(), "0");
}

// A launch that never ends, over frames of the engine's loop.
class LaunchWatchTests : public CrashMetadataTests {
protected:
    void SetUp() override {
        CrashMetadataTests::SetUp();
        // The sink captures this fixture, so the previous one is kept and must be put back before
        // the fixture is destroyed. Messages of other types are dropped.
        m_previous = Engine::Debug::SetSink([this](Engine::LogType type, std::string_view message, std::string_view) {
            if (type == Engine::LogType::Error) errors.emplace_back(message);
        });
        auto* object = Engine::GameObject::Create("CrashMetadataProxy");
        proxy = object->AddComponent<CrashMetadataApplicationEventsProxy>();
        proxy->Init(events, collector);
        loop.Step(0.1);
        // The begin event starts the watch, so the seconds run by each test count from here.
        events->Send(GameStates::LaunchInitializerBeginEventArgs{});
        KXBreadcrumbs::Log("first");
        KXBreadcrumbs::Log("second");
    }
    void TearDown() override {
        // The loop quits while the sink is still in place, and the base tears down last because it
        // removes the folder and preferences used until then.
        loop.Quit();
        Engine::Debug::SetSink(m_previous);
        CrashMetadataTests::TearDown();
    }

    Engine::EngineLoop loop;
    CrashMetadataApplicationEventsProxy* proxy = nullptr;
    std::vector<std::string> errors;

private:
    Engine::Debug::Sink m_previous;
};

TEST_F(LaunchWatchTests, ALaunchStuckPastTheTimeoutLogsItsBreadcrumbsNewestFirstOnce) {
    // Frames of one second each: 110 stay under the 120 second limit, and the 20 that follow bring
    // the launch to about 130 and past it.
    loop.RunFrames(110, 1.0);
    EXPECT_TRUE(errors.empty());
    loop.RunFrames(20, 1.0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "User stuck in startup for more than 120 seconds. 0 Breadcrumbs: \nsecond\r\nfirst");
    // Reporting the stuck launch also switches the breadcrumbs off.
    EXPECT_FALSE(KXBreadcrumbs::Breadcrumbs().has_value());
    // The watch reports once; another 200 seconds in the same launch add no second error.
    loop.RunFrames(200, 1.0);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(LaunchWatchTests, ALaunchThatWentToTheBackgroundIsNotReportedAsStuck) {
    // One pause and resume is enough to end the watch for good, even though the 130 seconds after
    // it exceed the limit.
    loop.SetApplicationPaused(true);
    loop.SetApplicationPaused(false);
    EXPECT_TRUE(collector->CurrentApplicationState().IsPaused == false);
    loop.RunFrames(130, 1.0);
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(proxy->CheckingStartupTimeout());
}

TEST_F(LaunchWatchTests, ALaunchThatEndsStopsTheWatchAndDisablesTheBreadcrumbs) {
    // Ending the launch stops the timer and disables the breadcrumbs in one go, so the 130 frames
    // below find nothing to report.
    events->Send(GameStates::LaunchInitializerEndEventArgs{});
    EXPECT_FALSE(KXBreadcrumbs::Breadcrumbs().has_value());
    loop.RunFrames(130, 1.0);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace Brask::Tezra::Analytics
