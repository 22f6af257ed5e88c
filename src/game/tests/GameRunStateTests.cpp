/*
 * Puts a GameRunState between fake screens, a fake run and fake level services, and checks what it
 * reports and where it goes next. A test enters the state, ends the run by raising run->end, and
 * then acts as the player by invoking the events of the pause, completed or failed screen. Results
 * arrive in finished, state changes in requests and follow-up runs in sagaRuns, while the shared
 * log holds the order of steps across all of them. Tests with several cases reuse one state, so
 * each round closes with End and clears the recorders it compares.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/orchestration/runs/EventCardDealers.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "game/orchestration/runstates/GameRunState.h"
#include "game/ports/saga/ChapterEvents.h"
#include "game/tests/RunStateTestSupport.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::GameStates {
namespace {

using namespace Testing;

// With canShow false a tutorial is in the way. The state then leaves its continuation in finished,
// and the test calls it to play the end of the tutorial; asked shows whether the state consulted
// the presenter at all.
struct FakePresenter final : IRunStateTutorialPresenter {
    bool canShow = true;
    int asked = 0;
    std::function<void()> finished;
    void InitInGameTutorialHighlight() override {}
    void DisposeInGameTutorialHighlight() override {}
    bool CanShowPopup() override {
        ++asked;
        return canShow;
    }
    const std::function<void()>& TutorialFinishedAction() const override { return finished; }
    void SetTutorialFinishedAction(std::function<void()> action) override { finished = std::move(action); }
};

// Scripted progress of the player. The waits list takes the wait-on-fail calls, home visits and
// streak caching in one sequence, so their order can be checked as well as their presence.
struct GameRunStateTestsFakeProgress final : ILevelRunProgress {
    int32_t completions = 0;
    std::vector<std::string> waits;
    int32_t PreviousStars(const std::string&) override { return 2; }
    // Derived from the same number as TimesCompleted, so the two answers cannot contradict each
    // other.
    bool HasCompletedLevel(const std::string&) override { return completions > 0; }
    int32_t TimesCompleted(const std::string&) override { return completions; }
    int32_t LevelPlayerIsAt() override { return levelPlayerIsAt; }
    void SaveToLocalStorage() override {}
    void SetLastFailedToNow() override { waits.push_back("failed now"); }
    void ResetLastFailed() override { waits.push_back("reset"); }
    void NotifyWinningStreakRunCompleted() override {}
    // With a fixed false here, a next level that ends on the map comes from the run configuration
    // and not from the level.
    bool NextLevelLeadsToTheMap(const Run::StartRunInfo&) override { return false; }
    bool ShouldAllowReplay(int32_t) override { return true; }
    bool UseFlockPowerLossScreen(Run::RunType) override { return false; }
    int32_t RecommendedFlockPower(int32_t) override { return 0; }
    RewardList RewardsToLose(int32_t) override { return {}; }
    void ReportHomeAccessed() override { waits.push_back("home accessed"); }
    std::shared_ptr<const Player::LevelScore> LevelScore(const std::string&) override { return score; }
    void SetLevelPlayerIsAt(int32_t totalLevelNumber) override { levelPlayerIsAt = totalLevelNumber; }
    void CacheStreak() override { waits.push_back("streak cached"); }
    std::optional<std::pair<SagaLevelData, std::shared_ptr<Level::ChapterDefinition>>> LevelOfTotalNumber(
        int32_t totalLevelNumber) override {
        // With the last level at 8, a request for 9 finds nothing, which is how a test reaches the
        // end of the saga. Up to the last level the number asked for is returned in the data with
        // an empty chapter.
        if (totalLevelNumber > lastLevel) return std::nullopt;
        SagaLevelData data;
        data.TotalLevelNumber = totalLevelNumber;
        return std::make_pair(data, std::make_shared<Level::ChapterDefinition>());
    }
    // Null stands for a level without a stored score, for which a retry has to count from 0.
    std::shared_ptr<Player::LevelScore> score;
    int32_t levelPlayerIsAt = 8;
    int32_t lastLevel = 100;
};

// Always finds the same score, so a 1234 seen in the state or on a screen can only have come
// through this provider.
struct FixedScores final : IPreviousScoreProvider {
    bool TryGetPreviousScore(const std::string&, int32_t& score) override {
        score = 1234;
        return true;
    }
};

struct FakeSeeds final : Run::IRunSeedContainer {
    std::vector<std::pair<std::string, int32_t>> asked;
    Run::RunSeed GetRandomSeed(const std::string& levelIdentifier, int32_t index) override {
        asked.emplace_back(levelIdentifier, index);
        // Builds the index into the seed: retry count 3 gives seed 103, so a wrong index is
        // visible in the run that is started.
        return Run::RunSeed(100 + index);
    }
};

// Answers with the prepared result in a task that is already complete, so the code that awaits it
// goes on within the same call and no frames are needed.
struct FakeOutOfBirdsPopup final : IOutOfBirdsOffer {
    OutOfBirdsResult result;
    std::vector<OutOfBirdsOfferContext> shown;
    Runtime::Task<OutOfBirdsResult> ShowAsync(OutOfBirdsOfferContext context) override {
        shown.push_back(context);
        return Runtime::FromResult(result);
    }
};

// The saga runs the state hands to the run entry point.
struct SagaRunCall {
    // The reuse flag is kept beside the info because a retry or next level has to continue on the
    // existing state.
    std::shared_ptr<Run::StartRunInfo> info;
    bool reuse = false;
};

class GameRunStateTests : public RunStateFixture {
protected:
    GameRunStateTests() {
        // Filled before the state is built from it. The state gets the shared object, so a test
        // can still replace a single service later, before the step that uses it.
        levelServices->Progress = progress;
        levelServices->PreviousScores = std::make_shared<FixedScores>();
        levelServices->Seeds = seeds;
        // Records the request and starts nothing, so a retry or next level ends here and the test
        // can look at the info that was passed.
        levelServices->PlaySagaRun = [this](std::shared_ptr<Run::StartRunInfo> info, bool reuse) {
            log.push_back("play saga run");
            sagaRuns.push_back({std::move(info), reuse});
        };
        services->StartPerformanceMeasure = [this](const std::string& name) { log.push_back("measure " + name); };
        state = std::make_unique<GameRunState>(bus, services, levelServices, presenter);
        // Marks the report in the common log, so that it can be placed before or after the
        // screens.
        bus->RegisterHandler<RunFinishedEventArgs>(
            [this](const RunFinishedEventArgs&) { log.push_back("run finished"); });
    }
    // Enters with the given info, or with a fresh default one when there is none, and steps forty
    // frames so that the test acts on a state that has finished entering.
    void Enter(std::shared_ptr<RunStateInfo> info = nullptr) {
        state->Initialize(info ? info : MakeInfo(), false);
        Step(40);
    }
    // Returns null when nothing was requested and also when the last request carries another kind
    // of info. The pointer is borrowed from that request and is of no use once requests is
    // cleared.
    const MenuStateInfo* LastMenu() const {
        return requests.empty() ? nullptr : dynamic_cast<const MenuStateInfo*>(requests.back().StateInfo().get());
    }

    std::shared_ptr<GameRunStateTestsFakeProgress> progress = std::make_shared<GameRunStateTestsFakeProgress>();
    std::shared_ptr<LevelRunServices> levelServices = std::make_shared<LevelRunServices>();
    std::shared_ptr<FakePresenter> presenter = std::make_shared<FakePresenter>();
    std::unique_ptr<GameRunState> state;
    std::shared_ptr<FakeSeeds> seeds = std::make_shared<FakeSeeds>();
    std::vector<SagaRunCall> sagaRuns;
};

TEST_F(GameRunStateTests, APauseQuitBeforeAnyBirdOrSpellGivesTheLifeBack) {
    int replenished = 0;
    bus->RegisterHandler<Player::Ports::Game::EnergyReplenishSingleFreeLifeEventArgs>(
        [&replenished](const Player::Ports::Game::EnergyReplenishSingleFreeLifeEventArgs&) { ++replenished; });
    Enter();
    // The old values are read on entry, before the run can change them: the score from the fixed
    // provider and the two stars from the fake progress.
    EXPECT_EQ(state->OldScore(), 1234);
    EXPECT_EQ(state->OldStarCount(), 2);
    state->ShowPauseScreen();
    // No bird has been used yet, so the quit is reported as a failed run that cost no life. The
    // failed screen hides the life bar and one life is given back.
    screens->pauses[0]->BackToMenu.Invoke();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].EventType, RunFinishedEventType::RunFailed);
    EXPECT_FALSE(finished[0].LifeWasDeducted);
    EXPECT_FALSE(screens->failed->context.ShowLifeBar);
    EXPECT_EQ(replenished, 1) << "with wait-on-fail off the life comes back";

    // The same pause screen is used a second time, and one used bird is the only difference. That
    // is enough to make the result say that the life is gone.
    run->progress->NumberOfBirdsUsed = 1;
    screens->pauses[0]->BackToMenu.Invoke();
    EXPECT_TRUE(finished.back().LifeWasDeducted);
}

// In this mode the attempt counts as failed from the start: entering marks the failure and gives
// the life back, so leaving halfway needs no further bookkeeping. A win takes the mark away again,
// which gives the order failed now, reset.
TEST_F(GameRunStateTests, WaitOnFailCountsAnUnfinishedFirstTryAsAFailUntilItIsWon) {
    services->TweakData.UseWaitOnFail = true;
    int replenished = 0;
    bus->RegisterHandler<Player::Ports::Game::EnergyReplenishSingleFreeLifeEventArgs>(
        [&replenished](const Player::Ports::Game::EnergyReplenishSingleFreeLifeEventArgs&) { ++replenished; });
    Enter();
    EXPECT_EQ(replenished, 1);
    EXPECT_EQ(progress->waits, std::vector<std::string>{"failed now"});
    run->end.Raise(RunFinishedEventType::RunCompleted);
    EXPECT_EQ(progress->waits, (std::vector<std::string>{"failed now", "reset"}));
    EXPECT_FALSE(finished.back().LifeWasDeducted);
}

TEST_F(GameRunStateTests, AGateLevelThatForbidsBuyingFailsStraightToTheScreenAndTheResultComesFirst) {
    services->TweakData.CanBuyBirdsInGateLevels = false;
    auto info = MakeInfo();
    // The minimum card level makes this a gate level. Together with the switch above it rules out
    // buying birds, so the failure skips the offer.
    info->StartRunInfo->LevelDefinition->m_minCardLevel = 3;
    Enter(info);
    run->end.Raise(RunFinishedEventType::RunFailed);
    // Not even asked, because without an offer there is nothing a tutorial popup would have to
    // hold back.
    EXPECT_EQ(presenter->asked, 0);
    ASSERT_NE(Position("failed shown"), -1);
    // The result has to be out before the screen appears, so that whoever listens for it has
    // handled it by then.
    EXPECT_LT(Position("run finished"), Position("failed shown"));
    screens->failed->OnClose.Invoke();
    Step(5);
    ASSERT_NE(LastMenu(), nullptr);
    EXPECT_EQ(LastMenu()->EntryAction, ChapterScreenEntryAction::None);
    EXPECT_TRUE(Logged("failed closed"));
}

// With the popup hidden and a free refill due, running out of birds is not the end: the hand is
// redrawn, no result is reported and no screen appears. The presenter is still asked once before
// that.
TEST_F(GameRunStateTests, RunningOutOfBirdsWithAFreeRefillDueContinuesTheRun) {
    services->TweakData.HideOutOfBirdsPopup = true;
    refills->freeDue = true;
    Enter();
    run->end.Raise(RunFinishedEventType::RunFailed);
    EXPECT_EQ(presenter->asked, 1);
    EXPECT_NE(Position("redraw"), -1);
    EXPECT_EQ(Position("failed shown"), -1);
    EXPECT_TRUE(finished.empty());
}

// Closing the pause menu has two stages. Cancelled only starts it, and the held-back failure must
// wait for Exited, or the failed screen would open over a menu that is still closing.
TEST_F(GameRunStateTests, RunningOutOfBirdsWhilePausedShowsNothingUntilTheMenuHasExited) {
    Enter();
    state->ShowPauseScreen();
    run->end.Raise(RunFinishedEventType::RunFailed);
    EXPECT_EQ(Position("failed shown"), -1);
    screens->pauses[0]->Cancelled.Invoke();
    EXPECT_EQ(Position("failed shown"), -1) << "the menu is still closing";
    screens->pauses[0]->Exited.Invoke();
    EXPECT_NE(Position("failed shown"), -1);
}

TEST_F(GameRunStateTests, ATutorialPopupHoldsTheOfferBackUntilItFinishes) {
    presenter->canShow = false;
    Enter();
    run->end.Raise(RunFinishedEventType::RunFailed);
    EXPECT_EQ(Position("failed shown"), -1);
    ASSERT_TRUE(presenter->finished);
    // Plays the end of the tutorial, after which the offer goes ahead and arrives at the failed
    // screen.
    presenter->finished();
    EXPECT_NE(Position("failed shown"), -1);
    // The state takes its continuation back once it has run, so a later tutorial cannot trigger
    // the same failure again.
    EXPECT_FALSE(presenter->finished);
}

// The number of completions already includes the win being played: 1 is a first win and moves the
// boss, 2 is a repeat and moves only the player.
TEST_F(GameRunStateTests, ABossLevelLeavesWithTheBossMoveOnlyOnItsFirstCompletion) {
    for (auto [completions, action] : std::vector<std::pair<int32_t, ChapterScreenEntryAction>>{
             {1, ChapterScreenEntryAction::MoveBossThenMovePlayerToNextPoint},
             {2, ChapterScreenEntryAction::MovePlayerToNextPoint}}) {
        progress->completions = completions;
        auto info = MakeInfo();
        info->StartRunInfo->LevelDefinition->m_runType = Run::RunType::Boss;
        // This number has to come back as the LevelNumber of the map's entry info, so it differs
        // from the level the player is at in the fake progress.
        info->StartRunInfo->TotalLevelNumber = 12;
        Enter(info);
        run->end.Raise(RunFinishedEventType::RunCompleted);
        ASSERT_TRUE(screens->completed);
        EXPECT_EQ(screens->completed->context.OldScore, 1234);
        screens->completed->BackToMap.Invoke();
        Step(5);
        ASSERT_NE(LastMenu(), nullptr);
        EXPECT_EQ(LastMenu()->EntryAction, action) << completions;
        EXPECT_TRUE(LastMenu()->CompletedLevel);
        EXPECT_EQ(LastMenu()->LevelNumber, 12);
        // Leaves the state before the next round initializes it again.
        state->End(nullptr);
    }
}

TEST_F(GameRunStateTests, WithoutLevelChainsTheNextLevelLeadsToTheMapAndTheBackButtonIsHidden) {
    Enter();
    run->end.Raise(RunFinishedEventType::RunCompleted);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_TRUE(finished[0].RunMetaData.empty());
    EXPECT_TRUE(Logged("back-to-map hidden"));
    // The next button is offered although chains are off; pressing it goes to the map with the
    // move to the next point instead of starting a run.
    EXPECT_TRUE(screens->completed->context.CanGoNext);
    screens->completed->NextLevel.Invoke();
    Step(5);
    ASSERT_NE(LastMenu(), nullptr);
    EXPECT_EQ(LastMenu()->EntryAction, ChapterScreenEntryAction::MovePlayerToNextPoint);
}

TEST_F(GameRunStateTests, AGivenBrandedSpellShowsItsPayOffBeforeTheWinIsReportedWithTheBannerTap) {
    for (bool tapped : {true, false}) {
        // Keeps the pay-off popup open until the test calls the stored closing function, which
        // leaves time to check that the win has not been reported yet.
        screens->holdPayOff = true;
        finished.clear();
        log.clear();
        Enter();
        run->metadata["brandedSpellWasGiven"] = true;
        run->end.Raise(RunFinishedEventType::RunCompleted);
        EXPECT_TRUE(Logged("pay-off shown"));
        EXPECT_TRUE(finished.empty()) << "the win waits for the pay-off popup";
        ASSERT_TRUE(screens->payOffClosed);
        // The stored function is taken out before it is called, so the assertion in the second
        // round can only be met by a new one. Its argument says whether the banner was tapped.
        std::exchange(screens->payOffClosed, {})(tapped);
        ASSERT_EQ(finished.size(), 1u);
        const Metadata& reported = finished[0].RunMetaData;
        EXPECT_NE(TryGetMetadata<bool>(reported, "brandedSpellBannerShown"), nullptr);
        // The click is recorded by the presence of the key: without a tap the key is missing
        // altogether and not stored as false.
        EXPECT_EQ(TryGetMetadata<bool>(reported, "brandedSpellBannerClicked") != nullptr, tapped);
        EXPECT_TRUE(screens->completed);
        state->End(nullptr);
        // Both rounds share the run and its metadata, so the spell flag is removed before the next
        // entry.
        run->metadata.clear();
    }
}

// The bound popup is asked first and once. Since it answers at once, the close, the failed result
// and the failed screen all follow from the one raise without a frame in between.
TEST_F(GameRunStateTests, RunningOutOfBirdsOffersTheBoundPopupBeforeTheFailedScreen) {
    auto popup = std::make_shared<FakeOutOfBirdsPopup>();
    popup->result.Type = OutOfBirdsResultType::OutOfBirdsPopupClosed;
    levelServices->OutOfBirdsPopup = popup;
    Enter();
    run->end.Raise(RunFinishedEventType::RunFailed);
    ASSERT_EQ(popup->shown.size(), 1u);
    ASSERT_EQ(finished.size(), 1u) << "the close fails the run";
    EXPECT_EQ(finished[0].EventType, RunFinishedEventType::RunFailed);
    EXPECT_NE(Position("failed shown"), -1);
}

// Only a purchase lets the run go on, seen as a redraw with no result. A close fails the run, and
// so does an answer that is neither, which is expected to log an error as well.
TEST_F(GameRunStateTests, TheOutOfBirdsPopupContinuesTheRunOnAPurchaseAndFailsItOnAnyOtherAnswer) {
    ::TestSupport::ExpectLoggedErrors expected("without a purchase or a close");
    struct Case {
        OutOfBirdsResultType type;
        bool continues;
    };
    for (const Case& c : std::vector<Case>{{OutOfBirdsResultType::MoreBirdsPurchased, true},
                                           {OutOfBirdsResultType::OutOfBirdsPopupClosed, false},
                                           {OutOfBirdsResultType::None, false}}) {
        auto popup = std::make_shared<FakeOutOfBirdsPopup>();
        popup->result.Type = c.type;
        popup->result.CardsPurchased = 3;
        levelServices->OutOfBirdsPopup = popup;
        // One watched ad in the run's progress has to reach the popup as HasWatchedVideoAdThisRun.
        run->progress->TimesAdsWasWatched = 1;
        log.clear();
        finished.clear();
        Enter();
        auto task = state->CreateOutOfBirdsPopupAsync();
        ASSERT_TRUE(task.IsCompleted());
        // The unexpected answer None must be dealt with inside the task, so it may not come out as
        // a faulted one.
        EXPECT_FALSE(task.IsFaulted());
        ASSERT_EQ(popup->shown.size(), 1u);
        EXPECT_TRUE(popup->shown[0].HasWatchedVideoAdThisRun);
        const int type = static_cast<int>(c.type);
        EXPECT_EQ(Position("redraw") != -1, c.continues) << type;
        if (c.continues) {
            EXPECT_TRUE(finished.empty()) << type;
        } else {
            ASSERT_EQ(finished.size(), 1u) << type;
            EXPECT_EQ(finished[0].EventType, RunFinishedEventType::RunFailed);
            EXPECT_TRUE(finished[0].LifeWasDeducted);
            EXPECT_TRUE(screens->failed) << type;
        }
        state->End(nullptr);
        // Removed so that the check for a failed screen in the next round cannot be met by this
        // round's screen.
        screens->failed.reset();
    }
}

TEST_F(GameRunStateTests, ClosingTheFailedScreenWithoutALoadingScreenLeavesForTheStartScreenWithinAFewFrames) {
    // These switches send the player to the start screen without a loading screen. The gate level
    // set up below fails without an offer, so the failed screen comes up directly.
    services->RunConfiguration.ShowLoadingBackFromSagaRun = false;
    services->TweakData.ShouldPlaySagaLevelsFromStartScreen = true;
    services->TweakData.CanBuyBirdsInGateLevels = false;
    bus->RegisterHandler<LeaveRunEventArgs>([this](const LeaveRunEventArgs&) {
        // Written to both lists, because the sending is compared with the screens in one and with
        // the home visit in the other.
        log.push_back("leave run sent");
        progress->waits.push_back("leave run sent");
    });
    auto info = MakeInfo();
    info->StartRunInfo->LevelDefinition->m_minCardLevel = 3;
    Enter(info);
    run->end.Raise(RunFinishedEventType::RunFailed);
    ASSERT_TRUE(screens->failed);
    // Entering may have used the loading screen, so the number is taken here and only calls made
    // after the close count.
    const size_t loadingCalls = loading->calls.size();
    screens->failed->OnClose.Invoke();
    Step(3);
    EXPECT_EQ(loading->calls.size(), loadingCalls) << "no loading screen";
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].RequestedState(), GameStateKey::StartScreen);
    auto start = std::dynamic_pointer_cast<const StartScreen::StartScreenStateInfo>(requests[0].StateInfo());
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->EntryAction, StartScreen::StartScreenEntryAction::None);
    EXPECT_FALSE(start->CompletedLevel);
    // Guards the index below: with fewer than two entries the unsigned subtraction would wrap
    // around.
    ASSERT_GE(progress->waits.size(), 2u);
    EXPECT_EQ(progress->waits.back(), "home accessed") << "the leave starts before the home visit is reported";
    EXPECT_EQ(progress->waits[progress->waits.size() - 2], "leave run sent");
    // Expected order: the leave event goes out, the failed screen closes, and then the state
    // change is requested.
    EXPECT_LT(Position("leave run sent"), Position("failed closed"));
    EXPECT_LT(Position("failed closed"), Position("change to StartScreen"));
}

TEST_F(GameRunStateTests, ARetryReseedsTheLevelForItsRetryCountAndPlaysTheCloneOnTheReusedState) {
    struct Case {
        std::shared_ptr<Player::LevelScore> score;
        int32_t retryCount;
    };
    auto played = std::make_shared<Player::LevelScore>();
    // One completion and two failures make three earlier attempts, so the retry count is 3 and the
    // seed source answers with 103. Without a score the count is 0 and the seed is 100.
    played->TimesCompleted = 1;
    played->TimesFailed = 2;
    for (const Case& c : std::vector<Case>{{nullptr, 0}, {played, 3}}) {
        progress->score = c.score;
        seeds->asked.clear();
        sagaRuns.clear();
        log.clear();
        std::vector<std::shared_ptr<Run::StartRunInfo>> replays;
        // The handler refers to a list that exists for this round only, so it is removed at the
        // end of the round.
        auto replayed = bus->RegisterHandler<ReplayLevelEventArgs>([&](const ReplayLevelEventArgs& e) {
            replays.push_back(e.RunInfo);
            log.push_back("replay sent");
        });
        Enter();
        // Kept for comparison, because after the retry the state's current info is the clone.
        auto original = state->CurrentRunInfo();
        run->end.Raise(RunFinishedEventType::RunCompleted);
        screens->completed->RetryLevel.Invoke();
        Step(5);
        ASSERT_EQ(seeds->asked.size(), 1u);
        EXPECT_EQ(seeds->asked[0], std::make_pair(std::string("level-7"), c.retryCount));
        ASSERT_EQ(sagaRuns.size(), 1u);
        EXPECT_TRUE(sagaRuns[0].reuse);
        ASSERT_NE(sagaRuns[0].info, original) << "the run plays a clone";
        ASSERT_EQ(sagaRuns[0].info->RandomizationSeeds.size(), 1u);
        EXPECT_EQ(sagaRuns[0].info->RandomizationSeeds[0].SourceSeed(), 100 + c.retryCount);
        // The clone gets its own seeds but still uses the level definition of the original.
        EXPECT_EQ(sagaRuns[0].info->LevelDefinition, original->LevelDefinition);
        EXPECT_EQ(state->CurrentRunInfo(), sagaRuns[0].info);
        ASSERT_EQ(replays.size(), 1u);
        EXPECT_EQ(replays[0], sagaRuns[0].info);
        // The whole sequence is fixed: close the screen, start the measurement, send the replay
        // event, then hand over the run. Listeners to the event therefore hear of the replay
        // before the run is played.
        EXPECT_LT(Position("completed closed"), Position("measure Run"));
        EXPECT_LT(Position("measure Run"), Position("replay sent"));
        EXPECT_LT(Position("replay sent"), Position("play saga run"));
        // The streak is cached as the last of the recorded progress calls.
        EXPECT_EQ(progress->waits.back(), "streak cached");
        state->End(nullptr);
        bus->RemoveHandler<ReplayLevelEventArgs>(replayed);
    }
}

TEST_F(GameRunStateTests, RetryingFromTheFailedScreenWaitsForTheLoadingScreenBeforeClosingIt) {
    services->RunConfiguration.ShowLoadingToSagaRun = true;
    services->TweakData.CanBuyBirdsInGateLevels = false;
    auto info = MakeInfo();
    info->StartRunInfo->LevelDefinition->m_minCardLevel = 3;
    loading->finishAtOnce = true;
    Enter(info);
    // The loading screen completes by itself during entry only. From here the test decides when it
    // is shown, so the time before that can be looked at.
    loading->finishAtOnce = false;
    run->end.Raise(RunFinishedEventType::RunFailed);
    ASSERT_TRUE(screens->failed);
    const size_t loadingCalls = loading->calls.size();
    screens->failed->ReplayLevel.Invoke();
    Step(3);
    ASSERT_GT(loading->calls.size(), loadingCalls);
    // The old number of calls is also the index of the first new one, so this is the first thing
    // the retry asked of the loading screen.
    EXPECT_EQ(loading->calls[loadingCalls], "show loading");
    EXPECT_FALSE(Logged("failed closed")) << "the screen closes only once the loading screen covers it";
    EXPECT_TRUE(sagaRuns.empty());
    // Reports the screen as shown, which lets the waiting retry close the failed screen and start
    // the run.
    loading->FinishShow();
    Step(3);
    EXPECT_TRUE(Logged("failed closed"));
    ASSERT_EQ(sagaRuns.size(), 1u);
    EXPECT_TRUE(sagaRuns[0].reuse);
}

TEST_F(GameRunStateTests, TheNextLevelIsTheOneAfterTheLevelThePlayerIsAtWithoutRetriesOrBrandedSpell) {
    services->RunConfiguration.AllowLevelChains = true;
    std::vector<std::tuple<int32_t, int32_t, bool>> built;
    auto next = std::make_shared<Run::StartRunInfo>();
    levelServices->StartRunInfoForLevel = [&](const SagaLevelData& data, std::shared_ptr<Level::ChapterDefinition>,
                                              int32_t retryCount, bool brandedSpell) {
        built.emplace_back(data.TotalLevelNumber, retryCount, brandedSpell);
        // Always the same object, so the test can check that the run played is the very info built
        // here.
        return next;
    };
    int chapterStarts = 0;
    bus->RegisterHandler<Saga::StartLevelFromChapterEventArgs>([&](const Saga::StartLevelFromChapterEventArgs&) {
        ++chapterStarts;
        log.push_back("chapter start sent");
    });
    Enter();
    run->end.Raise(RunFinishedEventType::RunCompleted);
    screens->completed->NextLevel.Invoke();
    Step(5);
    // The player was at 8 in the fake progress, so the next level is 9. It is built with no
    // retries and no branded spell, although the run just finished carries its own info.
    EXPECT_EQ(progress->levelPlayerIsAt, 9);
    EXPECT_EQ(built, (std::vector<std::tuple<int32_t, int32_t, bool>>{{9, 0, false}}));
    EXPECT_EQ(chapterStarts, 1);
    ASSERT_EQ(sagaRuns.size(), 1u);
    EXPECT_EQ(sagaRuns[0].info, next);
    EXPECT_TRUE(sagaRuns[0].reuse);
    EXPECT_EQ(state->CurrentRunInfo(), next);
    EXPECT_LT(Position("completed closed"), Position("chapter start sent"));
    EXPECT_LT(Position("chapter start sent"), Position("play saga run"));
    // The next level is played on the same state, so no state change may be requested.
    EXPECT_TRUE(requests.empty());
}

TEST_F(GameRunStateTests, ANewRunThatCannotStartShowsTheErrorPopupAndLeavesForTheMap) {
    ::TestSupport::ExpectLoggedErrors expected("There is no");
    services->RunConfiguration.AllowLevelChains = true;
    services->RunConfiguration.ShowLoadingToSagaRun = true;
    // Building the info succeeds in all rounds that get this far, so the failure comes from the
    // missing level or the missing entry point.
    levelServices->StartRunInfoForLevel = [](const SagaLevelData&, std::shared_ptr<Level::ChapterDefinition>, int32_t,
                                             bool) { return std::make_shared<Run::StartRunInfo>(); };
    struct Case {
        const char* name;
        bool pastTheLastLevel;
        bool retry;
    };
    for (const Case& c : std::vector<Case>{{"past the last level", true, false},
                                           {"a retry without an entry point", false, true},
                                           {"the next level without an entry point", false, false}}) {
        // Set again in each round, because going to the next level can move the player on.
        progress->levelPlayerIsAt = 8;
        progress->lastLevel = c.pastTheLastLevel ? 8 : 100;
        // The entry point is not put back afterwards, so the row that still has one must come
        // first. There the only obstacle is that level 9 lies beyond the last level, 8.
        if (!c.pastTheLastLevel) levelServices->PlaySagaRun = nullptr;
        requests.clear();
        log.clear();
        loading->finishAtOnce = true;
        Enter();
        run->end.Raise(RunFinishedEventType::RunCompleted);
        if (c.retry) {
            screens->completed->RetryLevel.Invoke();
        } else {
            screens->completed->NextLevel.Invoke();
        }
        Step(5);
        EXPECT_TRUE(sagaRuns.empty()) << c.name;
        EXPECT_TRUE(Logged("error popup")) << c.name;
        // The loading screen may already be up when the start fails, and left there it would cover
        // the error popup.
        EXPECT_FALSE(loading->showing) << c.name << ": the loading screen goes again";
        ASSERT_TRUE(screens->errorClose) << c.name;
        // Closing the popup is what triggers the way to the map, with no entry action since
        // nothing was gained on the failed start.
        std::exchange(screens->errorClose, {})();
        ASSERT_NE(LastMenu(), nullptr) << c.name;
        EXPECT_EQ(LastMenu()->EntryAction, ChapterScreenEntryAction::None);
        state->End(nullptr);
    }
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
