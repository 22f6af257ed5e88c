#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/orchestration/runs/EventCardDealers.h"
#include "game/orchestration/runstates/GameRunState.h"
#include "game/tests/RunStateTestSupport.h"
#include "player/ports/game/PlayerGameEvents.h"

namespace Brask::Tezra::GameStates {
namespace {

using namespace Testing;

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
    std::function<void()>& TutorialFinishedAction() override { return finished; }
};

struct FakeProgress final : ILevelRunProgress {
    int32_t completions = 0;
    std::vector<std::string> waits;
    int32_t PreviousStars(const std::string&) override { return 2; }
    bool HasCompletedLevel(const std::string&) override { return completions > 0; }
    int32_t TimesCompleted(const std::string&) override { return completions; }
    int32_t LevelPlayerIsAt() override { return 8; }
    void SaveToLocalStorage() override {}
    void SetLastFailedToNow() override { waits.push_back("failed now"); }
    void ResetLastFailed() override { waits.push_back("reset"); }
    void NotifyWinningStreakRunCompleted() override {}
    bool NextLevelLeadsToTheMap(const Run::StartRunInfo&) override { return false; }
    bool ShouldAllowReplay(int32_t) override { return true; }
    bool UseFlockPowerLossScreen(Run::RunType) override { return false; }
    int32_t RecommendedFlockPower(int32_t) override { return 0; }
    RewardList RewardsToLose(int32_t) override { return {}; }
    void RetryLevel(std::function<void()>) override {}
    void StartNextLevel(std::function<void()>) override {}
    void ReportHomeAccessed() override {}
};

struct FixedScores final : IPreviousScoreProvider {
    bool TryGetPreviousScore(const std::string&, int32_t& score) override {
        score = 1234;
        return true;
    }
};

class GameRunStateTests : public RunStateFixture {
protected:
    GameRunStateTests() {
        levelServices->Progress = progress;
        levelServices->PreviousScores = std::make_shared<FixedScores>();
        state = std::make_unique<GameRunState>(bus, services, levelServices, presenter);
        bus->RegisterHandler<RunFinishedEventArgs>(
            [this](const RunFinishedEventArgs&) { log.push_back("run finished"); });
    }
    void Enter(std::shared_ptr<RunStateInfo> info = nullptr) {
        state->Initialize(info ? info : MakeInfo(), false);
        Step(40);
    }
    const MenuStateInfo* LastMenu() const {
        return requests.empty() ? nullptr : dynamic_cast<const MenuStateInfo*>(requests.back().StateInfo().get());
    }

    std::shared_ptr<FakeProgress> progress = std::make_shared<FakeProgress>();
    std::shared_ptr<LevelRunServices> levelServices = std::make_shared<LevelRunServices>();
    std::shared_ptr<FakePresenter> presenter = std::make_shared<FakePresenter>();
    std::unique_ptr<GameRunState> state;
};

TEST_F(GameRunStateTests, APauseQuitBeforeAnyBirdOrSpellGivesTheLifeBack) {
    int replenished = 0;
    bus->RegisterHandler<Player::Ports::Game::EnergyReplenishSingleFreeLifeEventArgs>(
        [&replenished](const Player::Ports::Game::EnergyReplenishSingleFreeLifeEventArgs&) { ++replenished; });
    Enter();
    EXPECT_EQ(state->OldScore(), 1234);
    EXPECT_EQ(state->OldStarCount(), 2);
    state->ShowPauseScreen();
    screens->pauses[0]->BackToMenu.Invoke();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].EventType, RunFinishedEventType::RunFailed);
    EXPECT_FALSE(finished[0].LifeWasDeducted);
    EXPECT_FALSE(screens->failed->context.ShowLifeBar);
    EXPECT_EQ(replenished, 1) << "with wait-on-fail off the life comes back";

    run->progress->NumberOfBirdsUsed = 1;
    screens->pauses[0]->BackToMenu.Invoke();
    EXPECT_TRUE(finished.back().LifeWasDeducted);
}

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
    info->StartRunInfo->LevelDefinition->m_minCardLevel = 3;
    Enter(info);
    run->end.Raise(RunFinishedEventType::RunFailed);
    EXPECT_EQ(presenter->asked, 0);
    ASSERT_NE(Position("failed shown"), -1);
    EXPECT_LT(Position("run finished"), Position("failed shown"));
    screens->failed->OnClose.Invoke();
    Step(5);
    ASSERT_NE(LastMenu(), nullptr);
    EXPECT_EQ(LastMenu()->EntryAction, ChapterScreenEntryAction::None);
    EXPECT_TRUE(Logged("failed closed"));
}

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
    presenter->finished();
    EXPECT_NE(Position("failed shown"), -1);
    EXPECT_FALSE(presenter->finished);
}

TEST_F(GameRunStateTests, ABossLevelLeavesWithTheBossMoveOnlyOnItsFirstCompletion) {
    for (auto [completions, action] : std::vector<std::pair<int32_t, ChapterScreenEntryAction>>{
             {1, ChapterScreenEntryAction::MoveBossThenMovePlayerToNextPoint},
             {2, ChapterScreenEntryAction::MovePlayerToNextPoint}}) {
        progress->completions = completions;
        auto info = MakeInfo();
        info->StartRunInfo->LevelDefinition->m_runType = Run::RunType::Boss;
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
        state->End(nullptr);
    }
}

TEST_F(GameRunStateTests, WithoutLevelChainsTheNextLevelLeadsToTheMapAndTheBackButtonIsHidden) {
    Enter();
    run->end.Raise(RunFinishedEventType::RunCompleted);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_TRUE(finished[0].RunMetaData.empty());
    EXPECT_TRUE(Logged("back-to-map hidden"));
    EXPECT_TRUE(screens->completed->context.CanGoNext);
    screens->completed->NextLevel.Invoke();
    Step(5);
    ASSERT_NE(LastMenu(), nullptr);
    EXPECT_EQ(LastMenu()->EntryAction, ChapterScreenEntryAction::MovePlayerToNextPoint);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
