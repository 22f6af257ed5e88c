/*
 * Runs one fixed event setup through the run-info providers and checks the start info they return.
 * SetupData supplies the setup, BoardWithTiles the board that the gameplay provider reads, and
 * EventRunInfoProviderTestsIs checks the concrete class behind a strategy pointer. The first test
 * walks a table in which each row pairs a provider with its expected values and a lambda for its
 * own strategies, while the loop holds the checks the rows have in common. The other two look
 * closely at the gameplay level id and the pick-your-flock amount. Tests share no state, since
 * each builds its own setup and providers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/orchestration/runs/EventRunInfoProviders.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/validation/SimpleRunValidationManager.h"
#include "game/ports/competitive/ScoreSubmission.h"
#include "game/ports/events/EventRunSetup.h"
#include "runtime/Exception.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::GameStates {
namespace {

namespace Models = GameServer::Common::Models;

// Answers at once with a finished task that holds no data. The score event row needs a real object
// here so it can check that the provider passes its handler on to the popup handler.
class Submission final : public Competitive::IAQBScoreSubmissionHandler {
    Runtime::Task<std::optional<Competitive::AQBScoreSubmissionData>> HandleScoreSubmission(
        std::shared_ptr<StartEventRunInfo>) override {
        return Runtime::FromResult(std::optional<Competitive::AQBScoreSubmissionData>());
    }
};

// The values are picked so that a wrong copy shows. The amount is 3 while PickYourFlock is off, so
// a result of 0 proves that the flag was read, and RestartAllowed is true although only the
// gameplay row expects it in the result.
Events::RunEventSetupData SetupData() {
    auto definition = std::make_shared<Events::EventDefinition>();
    definition->EventId = "event-7";
    definition->SpellsAllowed = true;
    definition->PickYourFlock = false;
    definition->PickYourFlockAmount = 3;
    definition->RestartAllowed = true;
    definition->ShuffleAllowed = true;
    definition->GameplayModifiers = {Models::Events::GameplayModifierType{}};
    return Events::RunEventSetupData{definition, {1, 2}, {3}};
}

// Makes one tile per flag, in the same order. A false flag leaves RunSettings unset, so {true,
// false} gives two tiles of which only index 0 has a run.
std::shared_ptr<Models::Events::GameplayGoldenPigEventConfiguration> BoardWithTiles(std::vector<bool> hasRun) {
    auto board = std::make_shared<Models::Events::GameplayGoldenPigEventConfiguration>();
    // Tiles has to be given a list before push_back can reach one through it.
    board->Tiles.emplace();
    for (bool run : hasRun) {
        Models::Events::GameplayTileSettings tile;
        if (run) tile.RunSettings = Models::Shared::RunSettings{};
        board->Tiles->push_back(tile);
    }
    return board;
}

// The cast works on the raw pointer, so a null strategy gives false and fails the check just as a
// wrong class does. A class derived from T would pass.
template <class T, class P>
bool EventRunInfoProviderTestsIs(const std::shared_ptr<P>& object) {
    return dynamic_cast<const T*>(object.get()) != nullptr;
}

TEST(EventRunInfoProviderTests, EachProviderGivesItsRunTypeItsStrategiesAndItsLogVersion) {
    // The bracket provider gets its id and opponent score from this round and not from the setup.
    // Its row therefore expects "round-3" in the popup handler but an empty EventId in the start
    // info.
    auto round = std::make_shared<Events::BracketTournamentRunEventState>();
    round->EventId = "round-3";
    round->OpponentScore = 4500;
    // The strategies lambda holds the checks that differ in kind from row to row. The flag
    // scoreOutcome chooses which outcome class the loop expects.
    struct Case {
        const char* name;
        std::shared_ptr<IStartEventRunInfoProvider> provider;
        EventRunType type;
        std::string eventId;
        int32_t logVersion;
        bool scoreOutcome;
        std::function<bool(const StartEventRunInfo&)> strategies;
    };
    const std::vector<Case> cases{
        {"clan streak", std::make_shared<ClanStreakEventRunInfoProvider>(), EventRunType::Streak, "event-7", 1, false,
         [](const StartEventRunInfo& i) {
             // The cast gives null for another class, and the && chain then stops before the
             // fields are read.
             auto* logic = dynamic_cast<const DefaultRunLogic*>(i.RunLogic.get());
             return logic && !logic->m_onlyAllowedRunFinishedEventType &&
                    logic->m_showVideoAdButtonForOutOfBirdsPopup &&
                    EventRunInfoProviderTestsIs<DefaultRunSetupHUD>(i.RunSetupHUD) &&
                    EventRunInfoProviderTestsIs<ClanStreakPostRunPopupHandler>(i.PostRunPopupHandler);
         }},
        {"clan battle", std::make_shared<ClanBattleEventRunInfoProvider>(), EventRunType::Battle, "event-7", 2, true,
         [](const StartEventRunInfo& i) {
             return EventRunInfoProviderTestsIs<ClanBattleRunLogic>(i.RunLogic) &&
                    EventRunInfoProviderTestsIs<ClanBattleRunSetupHUD>(i.RunSetupHUD) &&
                    EventRunInfoProviderTestsIs<ClanBattlePostRunPopupHandler>(i.PostRunPopupHandler);
         }},
        {"score event", std::make_shared<ScoreEventRunInfoProvider>(std::make_shared<Submission>()),
         EventRunType::ScoreEvent, "event-7", 2, true,
         [](const StartEventRunInfo& i) {
             auto* popups = dynamic_cast<const ScoreEventPostRunPopupHandler*>(i.PostRunPopupHandler.get());
             return EventRunInfoProviderTestsIs<ScoreEventRunLogic>(i.RunLogic) &&
                    EventRunInfoProviderTestsIs<ScoreEventSetupHUD>(i.RunSetupHUD) && popups &&
                    popups->m_scoreSubmissionHandler;
         }},
        {"gameplay", std::make_shared<GameplayEventRunInfoProvider>(Runtime::Guid(), BoardWithTiles({true}), 0),
         EventRunType::Gameplay, "event-7", 1, false,
         [](const StartEventRunInfo& i) {
             // Tile 0 of this row's board has a run, and the logic must come back with its
             // GameplayEvent set.
             auto* logic = dynamic_cast<const GameplayEventRunLogic*>(i.RunLogic.get());
             return logic && logic->GameplayEvent && EventRunInfoProviderTestsIs<DefaultRunSetupHUD>(i.RunSetupHUD) &&
                    EventRunInfoProviderTestsIs<GameplayEventPostRunPopupHandler>(i.PostRunPopupHandler);
         }},
        {"bracket", std::make_shared<BracketEventRunInfoProvider>(round), EventRunType::BracketTournament, "", 2, true,
         [](const StartEventRunInfo& i) {
             auto* logic = dynamic_cast<const BracketTournamentEventRunLogic*>(i.RunLogic.get());
             auto* popups = dynamic_cast<const BracketTournamentEventRunPopupHandler*>(i.PostRunPopupHandler.get());
             return logic && logic->OpponentScore == 4500 &&
                    EventRunInfoProviderTestsIs<BracketRunSetupHUD>(i.RunSetupHUD) && popups &&
                    popups->m_eventId == "round-3";
         }},
    };
    // A failed ASSERT leaves the whole test, so the rows after it are not run. Those asserts guard
    // pointers that the following lines dereference.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto info = c.provider->Get(SetupData());
        ASSERT_TRUE(info);
        EXPECT_EQ(info->EventType, c.type);
        EXPECT_EQ(info->EventId, c.eventId);
        auto* validator =
            dynamic_cast<const RunValidation::Common::SimpleRunValidationManager*>(info->RunValidator.get());
        ASSERT_NE(validator, nullptr);
        EXPECT_EQ(validator->Version(), c.logVersion);
        if (c.scoreOutcome) {
            auto* outcome = dynamic_cast<const ScoreRunOutcome*>(info->RunOutcome.get());
            ASSERT_NE(outcome, nullptr);
            // Compares the two pointers, not their contents: the outcome must hold the very
            // validator that the start info carries, not a second one of the same version.
            EXPECT_EQ(outcome->m_runValidator, info->RunValidator);
        } else {
            EXPECT_TRUE(EventRunInfoProviderTestsIs<DefaultRunOutcome>(info->RunOutcome));
        }
        EXPECT_TRUE(c.strategies(*info));
        EXPECT_TRUE(EventRunInfoProviderTestsIs<DefaultGameRunChangeHandler>(info->GameRunChangeHandler));
        EXPECT_TRUE(info->CanSelectSpells);
        EXPECT_EQ(info->PickYourFlockAmount, 0);  // pick-your-flock is off
        EXPECT_EQ(info->GameplayModifiers.size(), 1u);
        // The setup allows restarts for every row, yet only the gameplay provider may pass that
        // on.
        EXPECT_EQ(info->RestartAllowed, c.type == EventRunType::Gameplay);
        EXPECT_FALSE(info->RunLeaveHandler);
        EXPECT_FALSE(info->UseSpecificCardOrder);
        // Providers leave this list empty. The run state adds the modifier events later, on entry,
        // as EventRunStateTests checks.
        EXPECT_TRUE(info->ActiveModifierEvents.empty());
    }
}

TEST(EventRunInfoProviderTests, TheGameplayLevelIdCountsOnlyTilesWithARun) {
    struct Case {
        int32_t chosen;
        const char* levelId;
    };
    // The id is the count of tiles with a run up to and including the chosen one. Tile 1 has no
    // run, so choosing 2 counts tiles 0 and 2 and gives "2", and choosing 3 gives "3". A chosen
    // tile without a run (1), past the end (7) or below zero (-1) gives "-1".
    for (const Case& c : {Case{0, "1"}, Case{2, "2"}, Case{3, "3"}, Case{1, "-1"}, Case{7, "-1"}, Case{-1, "-1"}}) {
        SCOPED_TRACE(c.chosen);
        GameplayEventRunInfoProvider provider(Runtime::Guid(), BoardWithTiles({true, false, true, true}), c.chosen);
        auto info = provider.Get(SetupData());
        const auto* levelId = TryGetMetadata<std::string>(info->Metadata, "level_id");
        ASSERT_NE(levelId, nullptr);
        EXPECT_EQ(*levelId, c.levelId);
    }
}

TEST(EventRunInfoProviderTests, PickYourFlockGivesItsAmountOnlyWhenOn) {
    auto data = SetupData();
    // The definition is copied, changed and put back, so the flag is the only difference from
    // SetupData.
    auto definition = std::make_shared<Events::EventDefinition>(*data.eventDefinition);
    definition->PickYourFlock = true;
    data.eventDefinition = definition;
    EXPECT_EQ(ClanStreakEventRunInfoProvider().Get(data)->PickYourFlockAmount, 3);
    // A default setup has no definition, and the provider must throw instead of returning an info
    // with gaps.
    EXPECT_THROW(ClanStreakEventRunInfoProvider().Get(Events::RunEventSetupData{}), Runtime::ArgumentNullException);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
