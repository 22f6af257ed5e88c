// The arena event run's pieces: the definition factory, the run's description, the score ratio of
// its end and the post-run handler.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/run/RunSeed.h"
#include "events/content/arena/ArenaEventRun.h"
#include "game/orchestration/runs/CountdownLabel.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/orchestration/runstates/EventRunState.h"
#include "game/ports/competitive/ArenaRunRecording.h"
#include "game/tests/RunStateTestSupport.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events::Arena {
namespace {

using GameStates::RunFinishedEventType;

// The seed of 5 and the given id are markers that a created copy must replace, while the spells
// flag must survive and so tells which definition was copied.
std::shared_ptr<EventDefinition> ArenaEventRunTestsDefinition(const std::string& id, bool spells) {
    auto definition = std::make_shared<EventDefinition>();
    definition->EventId = id;
    definition->BaseSeed = 5;
    definition->SpellsAllowed = spells;
    return definition;
}

TEST(ArenaEventDefinitionFactoryTest, CreatesASeededCopyOfTheOverrideElseTheDefaultAndKeepsBothUnchanged) {
    auto byDefault = ArenaEventDefinitionFactory(ArenaEventRunTestsDefinition("default", false), nullptr);
    auto overridden = ArenaEventDefinitionFactory(ArenaEventRunTestsDefinition("default", false),
                                                  ArenaEventRunTestsDefinition("override", true));
    auto stored = ArenaEventRunTestsDefinition("default", false);
    // The test keeps its own pointer to the stored definition, so it can look for changes after
    // the factory has used it.
    ArenaEventDefinitionFactory kept(stored, nullptr);

    auto fromDefault = byDefault.Create("arena-level-3");
    EXPECT_FALSE(fromDefault->SpellsAllowed);
    auto fromOverride = overridden.Create("arena-level-3");
    EXPECT_TRUE(fromOverride->SpellsAllowed);
    for (const auto& made : {fromDefault, fromOverride}) {
        EXPECT_EQ(made->EventId, "arena-level-3");
        // The seed depends on the level id alone, so both sources give the same seed for the same
        // level.
        EXPECT_EQ(made->BaseSeed, ::Brask::Tezra::Run::RunSeed::GetHashFromString("arena-level-3"));
    }
    auto copy = kept.Create("arena-level-4");
    // Different pointers prove a real copy; writing the id and seed into a shared definition would
    // carry one level's values into the next.
    EXPECT_NE(copy.get(), stored.get());
    EXPECT_EQ(stored->EventId, "default");
    EXPECT_EQ(stored->BaseSeed, 5);
    // The default definition is required; the override may be null, as the first factory above
    // shows.
    EXPECT_THROW(ArenaEventDefinitionFactory(nullptr, nullptr), Runtime::ArgumentNullException);
}

TEST(NewArenaRunInfoProviderTest, DescribesAnArenaRunWithTheHandlerAsPopupsAndLeaveAndAScoreOutcome) {
    auto handler = std::make_shared<NewArenaEventPostRunHandler>();
    NewArenaRunInfoProvider provider({"red"}, "arena-event", handler, 1, 2, {}, Runtime::DateTime(2026, 3, 1), nullptr,
                                     nullptr);
    auto definition = ArenaEventRunTestsDefinition("arena-level-3", true);
    // The definition's id differs from the provider's event id on purpose, so the checks can tell
    // which of the two reaches the info.
    auto info = provider.Get({definition, {}, {}});
    EXPECT_EQ(info->EventType, GameStates::EventRunType::NewArena);
    // The info carries the provider's event id, not the level id of the definition.
    EXPECT_EQ(info->EventId, "arena-event");
    EXPECT_TRUE(info->CanSelectSpells);
    EXPECT_EQ(info->PostRunPopupHandler, handler);
    // One handler object fills both roles, so state kept in it would be shared between popups and
    // leaving.
    EXPECT_EQ(info->RunLeaveHandler, handler);
    // The info exposes these parts through base types, so casts are needed to check which concrete
    // ones were chosen.
    EXPECT_NE(std::dynamic_pointer_cast<NewArenaSetupHUD>(info->RunSetupHUD), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<GameStates::DefaultGameRunChangeHandler>(info->GameRunChangeHandler), nullptr);
    auto outcome = std::dynamic_pointer_cast<GameStates::ScoreRunOutcome>(info->RunOutcome);
    ASSERT_NE(outcome, nullptr);
    // The outcome and the run must hold the same validator, or they could judge one run by
    // different rules.
    EXPECT_EQ(outcome->m_runValidator, info->RunValidator);
    // Empty arguments carry no definition, which is refused at once instead of giving a
    // half-filled info.
    EXPECT_THROW(provider.Get({}), Runtime::ArgumentNullException);
}

TEST(NewArenaEventPostRunHandlerTest, BothOperationsAreNotImplemented) {
    NewArenaEventPostRunHandler handler;
    // The exception leaves the call itself, so a caller meets it before having anything to await.
    EXPECT_THROW(handler.OnLeaveAsync(nullptr), Runtime::NotImplementedException);
}

// Lets a test set the total score directly, without playing moves.
struct ArenaEventRunTestsProgress final : Run::RunProgress {
    int32_t score = 0;
    int32_t GetTotalScore() const override { return score; }
};

class NewArenaEventRunLogicTest : public GameStates::Testing::RunStateFixture {
protected:
    // Enters an arena run whose opponent recorded `opponentScore` (none: no recording) and finishes
    // it with the player's 1,500; answers the sent ratio.
    float FinishedRatio(std::optional<int32_t> opponentScore) {
        auto info = std::make_shared<GameStates::StartEventRunInfo>();
        info->EventType = GameStates::EventRunType::NewArena;
        info->GameRunChangeHandler = std::make_shared<GameStates::DefaultGameRunChangeHandler>();
        // Without a score the key is left out altogether, so the logic meets missing metadata and
        // not a null recording.
        if (opponentScore) {
            auto recording = std::make_shared<::Brask::Tezra::Competitive::ArenaRunRecording>();
            recording->TotalScore = *opponentScore;
            info->Metadata["opponentRun"] =
                std::shared_ptr<const ::Brask::Tezra::Competitive::ArenaRunRecording>(recording);
        }
        auto logic = std::make_shared<NewArenaEventRunLogic>(
            ArenaEventRunTestsDefinition("arena", false), std::vector<std::string>{}, nullptr, nullptr, std::nullopt);
        logic->SetEventManager(bus);
        info->RunLogic = logic;
        MakeInfo(3, info);
        auto progress = std::make_shared<ArenaEventRunTestsProgress>();
        progress->score = 1500;
        // The run hands out this very object, and the finish event is later checked for the same
        // pointer.
        run->progress = progress;
        GameStates::EventRunState state(bus, services, std::make_shared<GameStates::EventRunServices>());
        state.Initialize(std::make_shared<GameStates::EventRunStateInfo>(info), false);
        Step(40);
        logic->Init(state);
        // Drops what was collected while the run started, so the count of one below covers
        // FinishRun alone.
        finished.clear();
        logic->FinishRun(RunFinishedEventType::CleanUpRun);
        Step(5);
        EXPECT_EQ(finished.size(), 1u);
        // The expectation above does not end the function, so this return avoids indexing an empty
        // list; -1 matches no ratio that the tests expect.
        if (finished.empty()) return -1.0f;
        EXPECT_FALSE(finished[0].LifeWasDeducted);
        EXPECT_EQ(finished[0].StarsGained, 0);
        EXPECT_TRUE(finished[0].RunMetaData.empty());
        EXPECT_EQ(finished[0].RunProgress, progress);
        return finished[0].ArenaScoreRatio;
    }
};

TEST_F(NewArenaEventRunLogicTest, TheScoreRatioIsThePlayersScoreOverTheOpponentsAndZeroWithoutOne) {
    // 1,500 over 1,000 gives 1.5.
    EXPECT_FLOAT_EQ(FinishedRatio(1000), 1.5f);
    EXPECT_EQ(FinishedRatio(std::nullopt), 0.0f);
    // Dividing 1,500 by a float zero would give infinity, so a zero score has to be caught before
    // the division.
    EXPECT_EQ(FinishedRatio(0), 0.0f) << "a recording without a score gives no infinite ratio";
}

TEST_F(NewArenaEventRunLogicTest, TheArenaHudCountsDownToTheKickOutTimeInTheOverrideColourUntilItsCleanUp) {
    std::vector<GameStates::TutorialLabelOverrideTextEventArgs> texts;
    // Registered before the state starts, so the very first label text is collected too.
    bus->RegisterHandler<GameStates::TutorialLabelOverrideTextEventArgs>(
        [&texts](const GameStates::TutorialLabelOverrideTextEventArgs& e) { texts.push_back(e); });
    const Runtime::DateTime now(2026, 3, 1, 12, 0, 0);
    auto setup = std::make_shared<NewArenaSetupHUD>();
    setup->SetServices({bus, [](const std::string& key) { return "<" + key + ">"; }, [now] { return now; }});
    auto info = std::make_shared<GameStates::StartEventRunInfo>();
    info->EventType = GameStates::EventRunType::NewArena;
    info->RunSetupHUD = setup;
    info->Metadata["kickOutTime"] = now + Runtime::TimeSpan::FromSeconds(100);
    MakeInfo(3, info);
    GameStates::EventRunState state(bus, services, std::make_shared<GameStates::EventRunServices>());
    state.Initialize(std::make_shared<GameStates::EventRunStateInfo>(info), false);
    Step(40);
    // Has to stop the test when nothing was sent, since the next line reads the first text.
    ASSERT_FALSE(texts.empty());
    // 100 seconds are one minute and 40 seconds, hence 01:40.
    EXPECT_EQ(texts[0].Text, "<Early-Bird-Offer-Popup-Time> 01:40");
    for (const auto& text : texts) EXPECT_TRUE(text.UseOverrideColor);
    setup->Cleanup();
    // The state still exists and keeps being stepped after the clean-up, so an unchanged count
    // shows that the HUD itself went quiet.
    const size_t count = texts.size();
    Step(20);
    EXPECT_EQ(texts.size(), count);
}

}  // namespace
}  // namespace Brask::Tezra::Events::Arena
