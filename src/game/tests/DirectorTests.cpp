/*
 * Checks the two directors that keep tutorial flags and run tutorial plans. DefaultDirector holds
 * its flags in memory with built-in defaults, while TutorialDirector reads and writes them in the
 * player's first-time data. TutorialDirector is driven by bus events: a change to Run followed by
 * a finished set-up starts a level's plan, room activations start room plans, and a completed run
 * marks plans as done. Plans are real text files in a temporary folder that serves as the resource
 * root, so the fixture has to write them before any plan is asked for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "engine/EngineLoop.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "game/birds/ShootableEvents.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/directors/Director.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "game/tests/FakeRoom.h"
#include "game/tests/StateTestSupport.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::GameStates {
namespace {

using DirectorTestsGameState = Code::System::GameState;

TEST(DefaultDirectorTests, ReadsItsDefaultsAndFalseForUnknownKeys) {
    DefaultDirector director;
    // A key that was never written reads as false and does not fail, so a misspelt key is
    // indistinguishable from a flag that is off.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"fail_replayLevelEnabled", true},   {"nestEnabled", true},
        {"borrowCardEnabled", true},         {"freeRefillEnabled", false},
        {"hasSeenHatchlingTutorial", false}, {"neverWritten", false},
        {"HasCompletedLevelZero", false},
    };
    for (const auto& [key, expected] : cases) EXPECT_EQ(director.GetValue(key), expected) << key;
    director.SetValue("nestEnabled", false);
    director.SetHasCompletedLevelZero(true);
    EXPECT_FALSE(director.GetValue("nestEnabled"));
    // The named setter writes to the same store as SetValue, under this key, so both ways of
    // reading it agree.
    EXPECT_TRUE(director.GetValue("HasCompletedLevelZero"));
}

TEST(DefaultDirectorTests, ServerNotificationsAreSeenOnceStoredOnTheDevice) {
    // The preferences are shared by the tests in this process, so they are emptied before and
    // after.
    Engine::PlayerPrefs::DeleteAll();
    DefaultDirector director;
    EXPECT_FALSE(director.UserHasSeenServerNotification("n1"));
    // The stored number matters and not just the presence of the key: a 0 counts as not seen.
    // Changing the key prefix would make notifications already seen appear again.
    Engine::PlayerPrefs::SetInt("Server-Notification-n2", 0);
    EXPECT_FALSE(director.UserHasSeenServerNotification("n2"));
    director.SetUserHasSeenServerNotification("n1");
    EXPECT_TRUE(director.UserHasSeenServerNotification("n1"));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Server-Notification-n1"), 1);
    Engine::PlayerPrefs::DeleteAll();
}

// Records the text of each plan that reaches it. Only the exact text "plan" gives a plan; any
// other gives null, which is how the file Broken.txt plays a plan that cannot be read.
struct FakePlans final : StartScreen::IAutomationPlans {
    std::vector<std::string> loaded;
    int executed = 0;
    int cleanups = 0;
    bool cleanupThrows = false;
    std::shared_ptr<StartScreen::IAutomationPlan> Load(const std::string& json) override {
        loaded.push_back(json);
        return json == "plan" ? std::make_shared<StartScreen::IAutomationPlan>() : nullptr;
    }
    void Execute(std::shared_ptr<StartScreen::IAutomationPlan>) override { ++executed; }
    void CleanupActions() override {
        // Counts before it throws, so a test can tell a clean-up that failed from one that was
        // never tried.
        ++cleanups;
        if (cleanupThrows) throw Runtime::InvalidOperationException("no plan");
    }
};

// Builds a director over real plan files, a fake player document and fake plans. The helpers below
// send the events a real run would cause, so the tests never call the director's handlers
// directly.
class TutorialDirectorTests : public ::testing::Test {
protected:
    TutorialDirectorTests() {
        std::filesystem::create_directories(m_root / "Plans");
        for (const char* name : {"A", "B", "C"})
            std::ofstream(m_root / "Plans" / (std::string(name) + ".txt")) << "plan";
        std::ofstream(m_root / "Plans" / "Broken.txt") << "not a plan";
        Engine::Resources::SetRoot(m_root.string());
        director.Initialize();
    }
    // The root is reset before the folder is deleted, so that it never names a folder that is
    // gone.
    ~TutorialDirectorTests() override {
        Engine::Resources::SetRoot("");
        std::filesystem::remove_all(m_root);
    }

    // Returns a reference into the live document: what a test changes here is what the director
    // reads next, and the other way round.
    Player::FTUEData& Ftue() { return *document->data->FTUEData; }

    // The two last arguments name the plans to run when the level has loaded and when it is
    // completed; an empty string means there is none.
    std::shared_ptr<Run::StartRunInfo> RunOf(std::string id, Run::RunType runType, std::string loaded = "",
                                             std::string completed = "") {
        auto info = std::make_shared<Run::StartRunInfo>();
        info->LevelDefinition = std::make_shared<Saga::LevelDefinition>();
        info->LevelDefinition->ID = std::move(id);
        info->LevelDefinition->m_runType = runType;
        info->LevelDefinition->m_runLoadedActions = std::move(loaded);
        info->LevelDefinition->m_runCompletedActions = std::move(completed);
        return info;
    }
    // A state change to Run, then the run's set-up and the frame after it.
    void LoadRun(const std::shared_ptr<Run::StartRunInfo>& info) {
        // Has to come before the set-up event, as a set-up alone starts nothing.
        bus->Send(GameStateChangeEventArgs(DirectorTestsGameState::Run, nullptr));
        bus->Send(RunSetupCompleteEventArgs{info, nullptr});
        loop.Step(0.02);
        loop.Step(0.02);
    }
    // Reports a completed run without loading it first, so a test can complete a level other than
    // the one it loaded.
    void Complete(const std::shared_ptr<Run::StartRunInfo>& info) {
        bus->Send(RunFinishedEventArgs(RunFinishedEventType::RunCompleted, info, nullptr, false, 0, nullptr, {}, 0.0f));
    }

    // The test's name is part of the folder, so tests do not write into each other's files.
    std::filesystem::path m_root = std::filesystem::temp_directory_path() /
                                   ("director-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Engine::EngineLoop loop;
    std::shared_ptr<EventManager> bus = std::make_shared<EventManager>();
    std::shared_ptr<Testing::FakeDocument> document = std::make_shared<Testing::FakeDocument>();
    std::shared_ptr<FakePlans> plans = std::make_shared<FakePlans>();
    // Built from the bus, the document and the plans, so it must stay declared after them.
    TutorialDirector director{bus, document, plans};
    std::vector<TutorialStepCompletedEventArgs> steps;
};

TEST_F(TutorialDirectorTests, FlagsLiveInTheFirstTimeDataWithoutTheBuiltInDefaults) {
    Ftue().Properties.clear();
    // DefaultDirector answers true for this key when nothing is stored. Here an empty store gives
    // false, so the two directors differ for a new player.
    EXPECT_FALSE(director.GetValue("fail_replayLevelEnabled"));
    Ftue().Properties.insert_or_assign("fail_replayLevelEnabled", true);
    EXPECT_TRUE(director.GetValue("fail_replayLevelEnabled"));
    director.SetHasCompletedLevelZero(true);
    EXPECT_TRUE(Ftue().Properties.at("HasCompletedLevelZero"));
}

TEST_F(TutorialDirectorTests, CompletedRunsMarkOnlyNewPlansAndCountStagesFromTheTrueEntries) {
    bus->RegisterHandler<TutorialStepCompletedEventArgs>(
        [this](const TutorialStepCompletedEventArgs& e) { steps.push_back(e); });
    // Of these three entries only two are true, so stages go on counting from 2. The false one
    // must not count, although its key exists.
    Ftue().CompletedActions.insert_or_assign("Old/Done", true);
    Ftue().CompletedActions.insert_or_assign("Old/NotDone", false);
    Ftue().CompletedActions.insert_or_assign("Plans/C", true);

    LoadRun(RunOf("L1", Run::RunType::Normal, "Plans/A"));
    director.PreLevelScreen("Plans/C");       // already complete: not even loaded
    director.PreLevelScreen("Plans/Broken");  // no plan in it: not a step
    director.PreLevelScreen("Plans/Missing");
    // A's text was loaded with the run and Broken's by the second call. C was skipped as complete,
    // and Missing has no file, so neither text reached the plans.
    EXPECT_EQ(plans->loaded, (std::vector<std::string>{"plan", "not a plan"}));
    Complete(RunOf("L1", Run::RunType::Normal, "", "Plans/B"));
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].StepCompleted, "Plans/A");
    // Two entries were true before, so A is stage 3 and B, marked right after it, is stage 4.
    EXPECT_EQ(steps[0].Stage, 3);
    EXPECT_EQ(steps[1].StepCompleted, "Plans/B");
    EXPECT_EQ(steps[1].Stage, 4);

    // A completed run without plans must not send the earlier steps again.
    Complete(RunOf("L2", Run::RunType::Normal));
    EXPECT_EQ(steps.size(), 2u);
    EXPECT_EQ(director.KeysToComplete(), (std::vector<std::string>{"Plans/A", "Plans/B"}));
}

TEST_F(TutorialDirectorTests, RoomPlansRunOnActivationUnlessTheRunFailed) {
    auto info = RunOf("L1", Run::RunType::Normal);
    // The room index picks the entry, so with two definitions the index 1 means the second room,
    // the only one with a plan.
    info->LevelDefinition->m_roomDefinitions->resize(2);
    (*info->LevelDefinition->m_roomDefinitions)[1].m_roomLoadedActions = "Plans/A";
    Run::Testing::FakeRoom room;
    room.roomIndex = 1;
    // After a failed run, activating the room must not start its plan. The completed run further
    // down lifts this block, even though it is for another level.
    bus->Send(RunFinishedEventArgs(RunFinishedEventType::RunFailed, info, nullptr, false, 0, nullptr, {}, 0.0f));
    bus->Send(GameRoomEventArgs(GameRoomEventType::RoomActivated, &room, info));
    EXPECT_EQ(plans->executed, 0);
    Complete(RunOf("L0", Run::RunType::Normal));
    bus->Send(GameRoomEventArgs(GameRoomEventType::RoomActivated, &room, info));
    EXPECT_EQ(plans->executed, 1);
    // The list has two entries, so index 5 lies outside it and must be ignored without reading
    // past the end.
    room.roomIndex = 5;  // no such room
    bus->Send(GameRoomEventArgs(GameRoomEventType::RoomActivated, &room, info));
    EXPECT_EQ(plans->executed, 1);
}

// The count goes up when a new level loads and no ability was used since the last load. Repeating
// a level adds nothing, and using an ability holds the count where it is without setting it back
// to 0.
TEST_F(TutorialDirectorTests, TheAbilityReminderCountsOncePerLevelUpToFive) {
    LoadRun(RunOf("L1", Run::RunType::Normal));  // the first load after start-up counts nothing
    EXPECT_EQ(Ftue().AbilityReminderCount, 0);
    LoadRun(RunOf("L2", Run::RunType::Normal));
    EXPECT_EQ(Ftue().AbilityReminderCount, 1);
    LoadRun(RunOf("L2", Run::RunType::Normal));  // the same level again
    EXPECT_EQ(Ftue().AbilityReminderCount, 1);
    bus->Send(Run::ShootableAbilityTriggeredEventArgs{});
    LoadRun(RunOf("L3", Run::RunType::Normal));  // an ability was used since the last load
    EXPECT_EQ(Ftue().AbilityReminderCount, 1);

    // Sets the count to its ceiling directly; L4 is a new level with no ability used since L3, so
    // only the limit of five can stop it from becoming 6.
    Ftue().AbilityReminderCount = 5;
    LoadRun(RunOf("L4", Run::RunType::Normal));
    EXPECT_EQ(Ftue().AbilityReminderCount, 5);
}

TEST_F(TutorialDirectorTests, TutorialRunsWithoutAPlanNeitherCountNorResetTheAbilities) {
    LoadRun(RunOf("L1", Run::RunType::Normal));
    bus->Send(Run::ShootableAbilityTriggeredEventArgs{});
    LoadRun(RunOf("T1", Run::RunType::Tutorial));
    LoadRun(RunOf("T2", Run::RunType::SpellTutorial));
    // Had T1 or T2 reset the ability mark, this load would see no ability used and raise the count
    // to 1. It stays 0, which shows that tutorial loads leave the mark alone.
    LoadRun(RunOf("L2", Run::RunType::Normal));  // still one ability since the last counting load
    EXPECT_EQ(Ftue().AbilityReminderCount, 0);
    // Without a preceding change to Run, a set-up starts nothing.
    bus->Send(RunSetupCompleteEventArgs{RunOf("L3", Run::RunType::Normal, "Plans/A"), nullptr});
    EXPECT_EQ(plans->executed, 0);
}

// Clean-up runs both on leaving a run and on a change to Menu. An exception from it must stop
// inside the director, or it would break the event or state change that set it off; the count of 2
// shows that the first failure does not prevent the second attempt.
TEST_F(TutorialDirectorTests, AFailingCleanUpIsSwallowed) {
    plans->cleanupThrows = true;
    EXPECT_NO_THROW(bus->Send(LeaveRunEventArgs{}));
    EXPECT_NO_THROW(director.NotifyGameStateChange(DirectorTestsGameState::Menu));
    EXPECT_EQ(plans->cleanups, 2);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
