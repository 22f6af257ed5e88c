/*
 * Drives the clan climb popup presenter through a view that records what it is told, a countdown
 * whose phases end when a test says so, and a fake provider and claim handler. Open() builds the
 * presenter and runs its initialisation; from then on a test changes provider fields, completes a
 * phase or a claim, and reads the outcome from the view. Clicks are made by calling the callbacks
 * the presenter has put on the view. Provider fields have to be set before the step that makes the
 * presenter read them, because continuations run inside the completing call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "events/core/clan_climb/ClanClimbEventPopup.h"
#include "events/core/clan_climb/tests/ClanClimbScreensTestSupport.h"
#include "runtime/Exception.h"
#include "ui/components/TimeLabels.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

using namespace ClanClimbScreensTests;
using namespace Brask::Tezra::Events::ClanClimb::UI::LeaderboardPopup;

class ClanClimbEventPopupTestsView final : public IClanClimbEventPopupView {
public:
    Runtime::Task<void> ShowAsync() override {
        ++shows;
        return Runtime::CompletedTask();
    }
    // Replaces the whole list and keeps only the state, so a position in `states` is the
    // milestone's index.
    void SetMilestones(const std::vector<MilestoneInfo>& milestones) override {
        states.clear();
        for (const auto& milestone : milestones) states.push_back(milestone.State);
    }
    void SetFloorsClimbed(int32_t floorsClimbed) override { floors = floorsClimbed; }
    // at() throws for an index that SetMilestones did not supply, so a wrong index fails the test
    // instead of writing past the list.
    void SetMilestoneState(int32_t index, MilestoneState state) override {
        states.at(static_cast<size_t>(index)) = state;
    }
    // Appended rather than overwritten, so a test sees how often the button was set and in which
    // order.
    void SetClaimPlacementRewardsButton(bool isActive) override { claimButton.push_back(isActive); }

    int shows = 0;
    std::vector<MilestoneState> states;
    // Stays empty until the presenter sets it, which tells "never set" apart from zero floors.
    std::optional<int32_t> floors;
    std::vector<bool> claimButton;
};

// Each countdown phase waits until the test ends it.
class ClanClimbEventPopupTestsCountdown final : public Brask::Tezra::UI::Components::ITimeLabelPresenter {
public:
    // Keeps the arguments of one RunUntilExpiredAsync call together with the source that ends it.
    struct Phase {
        std::string key;
        Runtime::DateTime end;
        std::string expiredKey;
        Runtime::TaskCompletionSource<bool> done;
    };

    bool IsTimeExpired() const override { return false; }
    bool IsPastTime(Runtime::DateTime) const override { return false; }
    void StartUpdate(OnExpired) override {}
    void StartUpdate(Runtime::DateTime, OnExpired) override {}
    void StartUpdate(Runtime::DateTime) override {}
    void StartUpdateUntil(OnExpiredShouldStop) override {}
    void StartUpdateUntil(Runtime::DateTime, OnExpiredShouldStop) override {}
    void StopUpdate() override {}
    void SetTimerLocalizationKey(const std::string&) override {}
    void SetOnTimeExpiredKey(std::optional<std::string>) override {}
    void SetDisableLabelOnStop(bool) override {}
    void SetTimerWithoutDescription() override {}
    // The returned task stays pending until a test completes `done`, so no clock is involved and
    // `end` is only recorded.
    Runtime::Task<bool> RunUntilExpiredAsync(const std::string& key, Runtime::DateTime end,
                                             const std::string& expiredKey) override {
        phases.push_back(std::make_shared<Phase>(Phase{key, end, expiredKey, {}}));
        return phases.back()->done.Task();
    }

    // Held by pointer because completing one phase makes the presenter start the next, which grows
    // this vector while the first phase's `done` is still in use.
    std::vector<std::shared_ptr<Phase>> phases;
};

class ClanClimbEventPopupTest : public ::testing::Test {
protected:
    // A total of 15 lies between the thresholds 10 and 20, so by default the first milestone is
    // reached and the second is not.
    ClanClimbEventPopupTest() {
        provider->milestones = Milestones({10, 20});
        provider->total = 15;
        provider->scored = true;
        provider->graceBegin = Runtime::DateTime(2026, 1, 10, 0, 0, 0, Runtime::DateTimeKind::Utc);
        provider->end = Runtime::DateTime(2026, 1, 12, 0, 0, 0, Runtime::DateTimeKind::Utc);
    }
    ~ClanClimbEventPopupTest() override {
        // Ends the countdown routine before the doubles go.
        if (presenter) presenter->Dispose();
        // Runs over finished phases too, so it needs the Try form, which leaves a completed source
        // as it is.
        for (auto& phase : countdown->phases) phase->done.TrySetCanceled();
    }

    // Initialisation has to complete although the first countdown phase is still pending, so the
    // presenter must not await the countdown there. A failed ASSERT leaves only this helper, not
    // the calling test.
    void Open() {
        presenter = std::make_shared<ClanClimbEventPopupPresenter>(provider, &view, countdown, nullptr, claims,
                                                                   [this]() -> Runtime::Task<void> {
                                                                       ++infoLaunches;
                                                                       return Runtime::CompletedTask();
                                                                   });
        auto shown = presenter->InitializeAsync();
        ASSERT_TRUE(shown.IsCompleted());
        EXPECT_TRUE(shown.IsCompletedSuccessfully());
    }

    ClientCommonsTests::LogCapture log;
    std::shared_ptr<FakeProvider> provider = std::make_shared<FakeProvider>();
    std::shared_ptr<FakeClaimHandler> claims = std::make_shared<FakeClaimHandler>();
    std::shared_ptr<ClanClimbEventPopupTestsCountdown> countdown =
        std::make_shared<ClanClimbEventPopupTestsCountdown>();
    ClanClimbEventPopupTestsView view;
    // Declared after the view, whose raw address it is given, so the fixture lets go of it before
    // the view is destroyed.
    std::shared_ptr<ClanClimbEventPopupPresenter> presenter;
    int infoLaunches = 0;
};

TEST_F(ClanClimbEventPopupTest, MilestoneStatesFollowTheClanTotalTheScoreAndBothKindsOfClaims) {
    using S = MilestoneState;
    struct Case {
        const char* name;
        int32_t total;
        bool scored;
        int32_t claimableMin;
        std::set<int32_t> claimedHere;
        std::vector<S> states;
    };
    // The thresholds are 10 and 20. A `claimableMin` of 1 puts milestone 0 below the server's
    // minimum, so it reads as claimed even without a score. In the last row the total of 5 is
    // under both thresholds, and then neither the minimum of 2 nor the local claim of 0 counts.
    for (const Case& c : std::vector<Case>{
             {"reached and scored", 15, true, 0, {}, {S::Claimable, S::Available}},
             {"not scored", 15, false, 0, {}, {S::Available, S::Available}},
             {"claimed on the server", 15, false, 1, {}, {S::Claimed, S::Available}},
             {"claimed here", 20, true, 0, {0}, {S::Claimed, S::Claimable}},
             {"a claim below the threshold does not count", 5, true, 2, {0}, {S::Available, S::Available}},
         }) {
        provider->total = c.total;
        provider->scored = c.scored;
        provider->claimableMin = c.claimableMin;
        provider->claimed = c.claimedHere;
        std::vector<S> states;
        // Each row asks a new presenter that was never initialised, so the states are worked out
        // from the provider's current values alone.
        for (const auto& info :
             ClanClimbEventPopupPresenter(provider, &view, nullptr, nullptr, claims, {}).GetMilestoneStates()) {
            states.push_back(info.State);
        }
        EXPECT_EQ(states, c.states) << c.name;
    }
}

TEST_F(ClanClimbEventPopupTest, OpeningShowsTheMilestonesAndSetsTheClaimButtonAtOnceThenAfterEachPhase) {
    Open();
    EXPECT_EQ(view.shows, 1);
    EXPECT_EQ(view.floors, 15);
    EXPECT_EQ(view.states, (std::vector<MilestoneState>{MilestoneState::Claimable, MilestoneState::Available}));
    // Before the grace period the button is hidden whatever the asset says.
    EXPECT_EQ(view.claimButton, std::vector<bool>{false});

    // Only one phase exists at this point: the second is not requested until the first has ended.
    ASSERT_EQ(countdown->phases.size(), 1u);
    EXPECT_EQ(countdown->phases[0]->key, "Event-Ends-In");
    EXPECT_EQ(countdown->phases[0]->end, provider->graceBegin);
    EXPECT_EQ(countdown->phases[0]->expiredKey, "");

    // Both flags are set before the phase ends, because the button is worked out again inside
    // SetResult.
    provider->inGrace = true;
    provider->canClaimPlacement = true;
    countdown->phases[0]->done.SetResult(true);
    EXPECT_EQ(view.claimButton, (std::vector<bool>{false, true}));
    ASSERT_EQ(countdown->phases.size(), 2u);
    EXPECT_EQ(countdown->phases[1]->key, "Clan-Event-Closing-Down2");
    EXPECT_EQ(countdown->phases[1]->end, provider->end);
    EXPECT_EQ(countdown->phases[1]->expiredKey, "Seasonal-Hat-Event-Ended");

    // The button can also go away again: the end of the last phase reads the provider once more
    // and adds a third value.
    provider->canClaimPlacement = false;
    countdown->phases[1]->done.SetResult(true);
    EXPECT_EQ(view.claimButton, (std::vector<bool>{false, true, false}));

    view.OnInfoClicked();
    EXPECT_EQ(infoLaunches, 1);
}

TEST_F(ClanClimbEventPopupTest, AMilestoneShowsClaimedOnlyOnceTheHandlerClaimedItAndAFailureIsLogged) {
    // The failed claim is logged.
    TestSupport::ExpectLoggedErrors expected("The claim of milestone 0 failed");
    Open();
    // The claim is now pending, and the milestone must keep its old state until the handler
    // answers.
    view.OnClaimMilestoneClicked(0);
    EXPECT_EQ(claims->milestoneClaims, std::vector<int32_t>{0});
    EXPECT_EQ(view.states[0], MilestoneState::Claimable);
    claims->answer.SetResult(true);
    EXPECT_EQ(view.states[0], MilestoneState::Claimed);

    // Refused (already being claimed elsewhere): nothing changes.
    view.states[0] = MilestoneState::Claimable;
    // The state was put back to Claimable by hand, so a wrong write of Claimed after the refusal
    // would show.
    view.OnClaimMilestoneClicked(0);
    claims->answer.SetResult(false);
    EXPECT_EQ(view.states[0], MilestoneState::Claimable);
    // A refusal is a normal answer and logs no error, unlike the exception below.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);

    // A claim that throws must end in the log, not in the caller of the click, and must leave the
    // milestone claimable.
    view.OnClaimMilestoneClicked(0);
    claims->answer.SetException(std::make_exception_ptr(Runtime::InvalidOperationException("hand-out broke")));
    EXPECT_EQ(view.states[0], MilestoneState::Claimable);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "hand-out broke"));
}

TEST_F(ClanClimbEventPopupTest, ThePlacementClaimAsksTheProviderFirstAndClaimsThePlayersPlace) {
    provider->placements = Placements({1, 2, 3});
    // Places count from zero, so place 1 picks the second of {1, 2, 3} and the handler records 2.
    provider->place = 1;
    Open();
    // The provider does not allow the claim yet, so this click must not reach the handler.
    view.OnClaimPlacementRewardsClicked();
    EXPECT_TRUE(claims->placementClaims.empty());

    provider->canClaimPlacement = true;
    view.OnClaimPlacementRewardsClicked();
    EXPECT_EQ(claims->placementClaims, std::vector<size_t>{2});
    // Switched off before the answer arrives, so the button value set after the claim is read from
    // the new state.
    provider->canClaimPlacement = false;
    claims->answer.SetResult(true);
    EXPECT_FALSE(view.claimButton.back());
}

TEST_F(ClanClimbEventPopupTest, OpeningWithoutAStoredProgressFetchesAndAFailedFetchStillShowsThePopup) {
    // The failed fetch is logged.
    TestSupport::ExpectLoggedErrors expected("No progress could be fetched");
    provider->hasProgress = false;
    Open();
    EXPECT_EQ(provider->fetches, 1);
    EXPECT_EQ(view.shows, 1);

    presenter->Dispose();
    // Cleared again so that the second opening also has to fetch, this time with a failing answer.
    provider->hasProgress = false;
    provider->fetchFails = true;
    ClanClimbEventPopupTestsView second;
    // This presenter has no countdown and an empty info opener, and opening must cope with both.
    auto again = std::make_shared<ClanClimbEventPopupPresenter>(provider, &second, nullptr, nullptr, claims,
                                                                ClanClimbInfoOpener{});
    auto shown = again->InitializeAsync();
    ASSERT_TRUE(shown.IsCompleted());
    // The fetch error is logged and swallowed, so the task ends normally and the popup still
    // shows.
    EXPECT_FALSE(shown.IsFaulted());
    EXPECT_EQ(provider->fetches, 2);
    EXPECT_EQ(second.shows, 1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "no answer"));
    again->Dispose();
}

TEST_F(ClanClimbEventPopupTest, AfterTheViewGoesALatePhaseEndOrClaimLeavesItAlone) {
    Open();
    // Leaves a claim open, so that both a claim and a countdown phase are pending when the view
    // goes.
    view.OnClaimMilestoneClicked(1);
    view.OnViewDestroyed();
    // The presenter empties the view's callbacks, including the one that is running at that
    // moment.
    EXPECT_FALSE(view.OnClaimMilestoneClicked);
    EXPECT_FALSE(view.OnViewDestroyed);

    // Both pending steps now finish late. If they still wrote to the view, `claimButton` would
    // gain a second entry or milestone 1 would turn Claimed.
    provider->canClaimPlacement = true;
    countdown->phases[0]->done.SetResult(true);
    claims->answer.SetResult(true);
    EXPECT_EQ(view.claimButton, std::vector<bool>{false});
    EXPECT_EQ(view.states[1], MilestoneState::Available);
}

}  // namespace
