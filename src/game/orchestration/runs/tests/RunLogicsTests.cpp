/*
 * Ends runs through the event run logics and checks what they report on the event bus. Where a
 * failed run gets the out-of-birds offer, its finish is held back until the offer is answered;
 * otherwise the finish is sent at once. The fake offer leaves the moment of the answer to the
 * test, and the fixture collects the reported finish types, so a logic must be attached to both
 * before EndRun. The last two tests go the other way and send finish events themselves to check
 * how the run outcomes record them.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "game/birds/tests/FakeGameData.h"
#include "game/orchestration/events/EventManager.h"
#include "player/config/GameMasterData.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/screens/out_of_birds/ContinueCost.h"
#include "game/ports/events/EventRunSetup.h"
#include "game/run/RunProgress.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::GameStates {
namespace {

struct FakeOffer final : IOutOfBirdsOffer {
    std::vector<OutOfBirdsOfferContext> shown;
    // One answer serves every offer shown until a test replaces it, so a single SetResult
    // completes all the offers still waiting on it.
    Runtime::TaskCompletionSource<OutOfBirdsResult> answer;
    Runtime::Task<OutOfBirdsResult> ShowAsync(OutOfBirdsOfferContext context) override {
        shown.push_back(context);
        return answer.Task();
    }
};

std::shared_ptr<Events::EventDefinition> RunLogicsTestsDefinition(bool refill) {
    auto definition = std::make_shared<Events::EventDefinition>();
    definition->CardsRefillAllowed = refill;
    return definition;
}

OutOfBirdsResult Closed() {
    OutOfBirdsResult result;
    result.Type = OutOfBirdsResultType::OutOfBirdsPopupClosed;
    return result;
}

class RunLogicsTest : public ::testing::Test {
protected:
    RunLogicsTest() {
        // Keeps just the finish type, in order of arrival, so a doubled report shows up as an
        // extra element.
        bus->RegisterHandler<RunFinishedEventArgs>(std::function<void(const RunFinishedEventArgs&)>(
            [this](const RunFinishedEventArgs& e) { finished.push_back(e.EventType); }));
    }
    void Attach(DefaultRunLogic& logic) {
        logic.SetEventManager(bus);
        logic.SetOutOfBirdsOffer(offer);
    }
    std::shared_ptr<EventManager> bus = std::make_shared<EventManager>();
    std::shared_ptr<FakeOffer> offer = std::make_shared<FakeOffer>();
    std::vector<RunFinishedEventType> finished;
};

TEST_F(RunLogicsTest, FailedBracketRunWithRefillShowsTheOfferAndOnCloseReportsItsCompletion) {
    BracketTournamentEventRunLogic logic(RunLogicsTestsDefinition(true), nullptr, 1200);
    Attach(logic);
    logic.EndRun(RunFinishedEventType::RunFailed);
    ASSERT_EQ(offer->shown.size(), 1u);
    EXPECT_TRUE(offer->shown[0].ShowVideoAd);
    // Nothing may be reported while the offer is open, since the player could still buy birds and
    // go on.
    EXPECT_TRUE(finished.empty());
    offer->answer.SetResult(Closed());
    // The run was reported as failed, but a bracket run replaces that type with its own
    // completion.
    EXPECT_EQ(finished, std::vector<RunFinishedEventType>{RunFinishedEventType::BracketTournamentCompleted});
}

TEST_F(RunLogicsTest, EachLogicReportsItsFinishTypeAndOnlyFailedRefillRunsGetTheOffer) {
    using T = RunFinishedEventType;
    struct Case {
        const char* name;
        std::shared_ptr<DefaultRunLogic> logic;
        T reported;
        T expected;
    };
    // The clan battle and the score event allow a refill and fail, yet get no offer and report
    // their own completion. The plain logic passes on the type it was given, and without an
    // allowed refill even its failure skips the offer.
    const Case cases[] = {
        {"clan battle failed", std::make_shared<ClanBattleRunLogic>(RunLogicsTestsDefinition(true)), T::RunFailed,
         T::ClanBattleCompleted},
        {"score event failed", std::make_shared<ScoreEventRunLogic>(RunLogicsTestsDefinition(true)), T::RunFailed,
         T::ScoreEventCompleted},
        {"streak completed", std::make_shared<DefaultRunLogic>(RunLogicsTestsDefinition(true), std::nullopt, true),
         T::RunCompleted, T::RunCompleted},
        {"streak failed without refill",
         std::make_shared<DefaultRunLogic>(RunLogicsTestsDefinition(false), std::nullopt, true), T::RunFailed,
         T::RunFailed},
    };
    for (const auto& c : cases) {
        finished.clear();
        Attach(*c.logic);
        c.logic->EndRun(c.reported);
        EXPECT_EQ(finished, std::vector<T>{c.expected}) << c.name;
    }
    // The answer is never set in this test, so a case that had stopped at the offer would have
    // reported nothing above.
    EXPECT_TRUE(offer->shown.empty());
}

TEST_F(RunLogicsTest, PurchaseRefillsAndKeepsTheRunWhileAnUnexpectedAnswerFinishesIt) {
    DefaultRunLogic logic(RunLogicsTestsDefinition(true), std::nullopt, true);
    Attach(logic);
    std::vector<RefillCardsRequest> refills;
    auto connection = logic.OnRefillCards.Subscribe([&](RefillCardsRequest r) { refills.push_back(r); });
    logic.EndRun(RunFinishedEventType::RunFailed);
    OutOfBirdsResult purchase;
    purchase.Type = OutOfBirdsResultType::MoreBirdsPurchased;
    purchase.Cost = 30;
    purchase.CardsPurchased = 3;
    purchase.AdditionalChili = true;
    // A purchase goes to the refill subscribers with its cost, cards and chili, and the run
    // continues: no finish is reported.
    offer->answer.SetResult(purchase);
    ASSERT_EQ(refills.size(), 1u);
    EXPECT_EQ(refills[0].Cost, 30);
    EXPECT_EQ(refills[0].NumberOfCards, 3);
    EXPECT_TRUE(refills[0].AdditionalChili);
    EXPECT_EQ(refills[0].SpellChance, 0.0f);
    EXPECT_TRUE(finished.empty());

    ::TestSupport::ExpectLoggedErrors expected("without a purchase or a close");
    // A completion source can be completed only once, so the second offer needs a fresh one before
    // EndRun asks for it.
    offer->answer = {};
    logic.EndRun(RunFinishedEventType::RunFailed);
    // A default result is neither a purchase nor a close. The logic logs an error and then
    // finishes the run with the type it was ending with, so the run cannot get stuck.
    offer->answer.SetResult(OutOfBirdsResult{});
    EXPECT_EQ(finished, std::vector<RunFinishedEventType>{RunFinishedEventType::RunFailed});
}

TEST_F(RunLogicsTest, GoldenPigOfferHasNoSelectBirdsOptionNorFreeBirdTokens) {
    auto goldenPig = std::make_shared<GameServer::Common::Models::Events::GameplayGoldenPigEventConfiguration>();
    GameplayEventRunLogic logic(RunLogicsTestsDefinition(true), goldenPig);
    Attach(logic);
    logic.EndRun(RunFinishedEventType::RunFailed);
    ASSERT_EQ(offer->shown.size(), 1u);
    EXPECT_FALSE(offer->shown[0].HasSelectBirdsOption);
    EXPECT_FALSE(offer->shown[0].AllowUseOfFreeBirdTokens);
    EXPECT_FALSE(offer->shown[0].ShowVideoAd);
    // The offer carries the very configuration object the logic was built with.
    EXPECT_EQ(offer->shown[0].GoldenPigEvent, goldenPig);
    offer->answer.SetResult(Closed());

    GameplayEventRunLogic plain(
        RunLogicsTestsDefinition(true),
        std::make_shared<GameServer::Common::Models::Events::TenthAnniversaryEventConfiguration>());
    // Only a golden pig configuration is exposed here; a logic with another event type returns
    // null.
    EXPECT_EQ(plain.GoldenPigEvent(), nullptr);
}

TEST_F(RunLogicsTest, TheOfferIsBuiltWithFreshProvidersAndAGoldenPigChallengeBringsItsOwn) {
    using namespace RunScreens;
    auto goldenPig = std::make_shared<GameServer::Common::Models::Events::GameplayGoldenPigEventConfiguration>();
    GameplayEventRunLogic challenge(RunLogicsTestsDefinition(true), goldenPig);
    GameplayEventRunLogic plain(
        RunLogicsTestsDefinition(true),
        std::make_shared<GameServer::Common::Models::Events::TenthAnniversaryEventConfiguration>());
    BracketTournamentEventRunLogic bracket(RunLogicsTestsDefinition(true), nullptr, 0);
    // Each logic fails twice, so the offers come in pairs: 0 and 1 from the golden pig challenge,
    // 2 and 3 from the plain event, 4 and 5 from the bracket. The second EndRun shows another
    // offer although the first is still unanswered.
    for (DefaultRunLogic* logic : std::initializer_list<DefaultRunLogic*>{&challenge, &plain, &bracket}) {
        Attach(*logic);
        logic->EndRun(RunFinishedEventType::RunFailed);
        logic->EndRun(RunFinishedEventType::RunFailed);
    }
    ASSERT_EQ(offer->shown.size(), 6u);

    const OutOfBirdsOfferContext& golden = offer->shown[0];
    EXPECT_EQ(golden.SelectBirdsContinueCostProvider, nullptr);
    EXPECT_FALSE(golden.HasSelectBirdsOption);
    EXPECT_TRUE(std::dynamic_pointer_cast<GoldenPigChallengeContinueCostProvider>(golden.ContinueCostProvider));
    EXPECT_TRUE(std::dynamic_pointer_cast<GoldenPigChallengeOutOfBirdsCardAmountProvider>(golden.CardAmountProvider));
    EXPECT_TRUE(std::dynamic_pointer_cast<GoldenPigChallengeOutOfBirdsBirdIdProvider>(golden.BirdIdProvider));
    EXPECT_TRUE(golden.RewardsToLose.empty()) << "without a run state there is no panel to convert";

    // Indexes 2 and 4 are the first offers of the two standard logics, which makes i + 1 the
    // second offer of the same logic. Comparing the pair shows that the cost provider is not
    // reused.
    for (size_t i : {2u, 4u}) {
        const OutOfBirdsOfferContext& standard = offer->shown[i];
        EXPECT_TRUE(
            std::dynamic_pointer_cast<SelectBirdsContinueCostProvider>(standard.SelectBirdsContinueCostProvider));
        EXPECT_TRUE(standard.HasSelectBirdsOption);
        EXPECT_TRUE(standard.AllowUseOfFreeBirdTokens);
        EXPECT_TRUE(std::dynamic_pointer_cast<ContinueCostProvider>(standard.ContinueCostProvider));
        EXPECT_TRUE(std::dynamic_pointer_cast<OutOfBirdsCardAmountProvider>(standard.CardAmountProvider));
        EXPECT_TRUE(std::dynamic_pointer_cast<EmptyOutOfBirdsBirdIdProvider>(standard.BirdIdProvider));
        EXPECT_NE(standard.ContinueCostProvider, offer->shown[i + 1].ContinueCostProvider) << "new on every offer";
    }
    // The six offers wait on the same answer, so this one call closes them all.
    offer->answer.SetResult(Closed());
}

TEST_F(RunLogicsTest, TheOfferCarriesAnExtraRewardControllerOnlyWhenTheMasterDataIsThere) {
    auto gameData = std::make_shared<Run::Testing::FakeGameData>();
    ::ServiceLocator<Player::IGameDataProvider>::SetService(gameData);
    DefaultRunLogic logic(RunLogicsTestsDefinition(true), std::nullopt, true);
    Attach(logic);
    logic.EndRun(RunFinishedEventType::RunFailed);
    // The master data appears between two offers of the same logic, so the logic must look it up
    // for each offer instead of keeping the first result.
    gameData->masterData = std::make_shared<Player::GameMasterData>();
    logic.EndRun(RunFinishedEventType::RunFailed);
    ::ServiceLocator<Player::IGameDataProvider>::SetService(nullptr);
    // The global service is cleared before this check because a failed ASSERT leaves the test at
    // once and would keep the fake registered for later tests.
    ASSERT_EQ(offer->shown.size(), 2u);
    EXPECT_EQ(offer->shown[0].CardsRefillExtraRewardController, nullptr);
    EXPECT_NE(offer->shown[1].CardsRefillExtraRewardController, nullptr);
    offer->answer.SetResult(Closed());
}

TEST_F(RunLogicsTest, OutcomesHearTheRunsEndOnlyBetweenInitAndCleanup) {
    DefaultRunOutcome outcome;
    ScoreRunOutcome score(nullptr);
    outcome.SetEventManager(bus);
    score.SetEventManager(bus);
    outcome.Init();
    score.Init();
    // The same event reads differently to each outcome: a score event's completion is a success
    // for the score outcome but no victory for the default one.
    bus->Send(RunFinishedEventArgs(RunFinishedEventType::ScoreEventCompleted));
    EXPECT_FALSE(outcome.Victory);
    EXPECT_TRUE(score.Success);
    // A later failure does not take the success away from the score outcome.
    bus->Send(RunFinishedEventArgs(RunFinishedEventType::RunFailed));
    EXPECT_TRUE(score.Success);
    bus->Send(RunFinishedEventArgs(RunFinishedEventType::RunCompleted));
    EXPECT_TRUE(outcome.Victory);
    outcome.Cleanup();
    bus->Send(RunFinishedEventArgs(RunFinishedEventType::RunFailed));
    // After Cleanup the failure no longer reaches the outcome, so it keeps the victory from the
    // event before.
    EXPECT_TRUE(outcome.Victory);
    // The bus belongs to the fixture and outlives these local outcomes, so they have to stop
    // listening before they go out of scope.
    score.Cleanup();
}

// Gives a fixed total score, so no scoring has to be played through.
struct ScoredProgress final : Run::RunProgress {
    int32_t GetTotalScore() const override { return 4200; }
};

TEST_F(RunLogicsTest, ScoreOutcomeReportsTheFinishedRunsScoreAndRoomsThroughItsInterface) {
    ScoreRunOutcome score(nullptr);
    score.SetEventManager(bus);
    score.Init();
    // The values are read through the interface that the post-run popups use, not through the
    // concrete class.
    const IScoreRunOutcome& outcome = score;
    auto progress = std::make_shared<ScoredProgress>();
    progress->RoomsCompleted = 3;
    bus->Send(RunFinishedEventArgs(RunFinishedEventType::ScoreEventCompleted, nullptr, nullptr, false, 0, progress, {},
                                   0.0f));
    EXPECT_EQ(outcome.Score(), 4200);
    EXPECT_EQ(outcome.RoomsCleared(), 3);
    // This event carries no progress, and it replaces the stored 4200 points and 3 rooms with
    // zeros instead of leaving the old values. The success flag stays true all the same.
    bus->Send(RunFinishedEventArgs(RunFinishedEventType::RunFailed));
    EXPECT_EQ(outcome.Score(), 0) << "a finish without progress scores nothing";
    EXPECT_EQ(outcome.RoomsCleared(), 0);
    EXPECT_TRUE(score.Success);
    score.Cleanup();
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
