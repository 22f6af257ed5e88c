/*
 * Exercises the clan climb provider, its persistent data and its submit handler, wired together by
 * the shared fixture around an exchange whose answers, failures and call counts the test controls.
 * A typical test names the running events with Run, puts an answer into the exchange, calls Fetch
 * and then queries the provider. Fetched progress is stored in the provider object and survives a
 * later Run, so tests that need one without progress build a fresh provider on the same
 * collaborators. Claims go into the running event's data instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/core/clan_climb/tests/ClanClimbTestSupport.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events::ClanClimb::Testing {
namespace {

using ClanClimbProviderTest = ClanClimbFixture;

TEST_F(ClanClimbProviderTest, WithoutAClanClimbNothingRunsNothingIsFetchedAndTheProgressReadsEmpty) {
    // An ordinary event is running at this moment, from an hour ago to an hour ahead, so the
    // provider has to tell clan climbs from other events and not merely look for a running one.
    Run({std::make_shared<const SourceEvent>(
        MakeEvent(clock->now - Runtime::TimeSpan::FromHours(1), clock->now + Runtime::TimeSpan::FromHours(1)))});
    EXPECT_FALSE(provider->IsRunning());
    EXPECT_FALSE(provider->IsRunningNotInGrace());
    EXPECT_FALSE(provider->IsInGrace());
    Fetch();
    // Fetching without a clan climb ends quietly and never reaches the exchange.
    EXPECT_EQ(exchange->fetches, 0);

    // Getters that read stored progress fall back to neutral values, with -1 as the index of a
    // player without a row. Those that need the event itself throw, as the last checks show.
    EXPECT_FALSE(provider->HasProgress());
    EXPECT_EQ(provider->GetTotalFloorsClimbed(), 0);
    EXPECT_EQ(provider->GetClaimableMilestoneMinIndex(), 0);
    EXPECT_FALSE(provider->HasPlayerScored());
    EXPECT_TRUE(provider->GetLeaderboard().empty());
    EXPECT_EQ(provider->GetPlayerLeaderboardIndex(), -1);
    // What reads the running clan climb cannot answer.
    EXPECT_THROW(provider->GetEventEndDate(), Runtime::InvalidOperationException);
    EXPECT_THROW(provider->GetPlacementRewards(), Runtime::InvalidOperationException);
}

TEST_F(ClanClimbProviderTest, TwoOverlappingClanClimbsAreAnError) {
    // The two differ in phase, so there is no single answer to whether the grace period has begun.
    // IsRunning needs just one match and still says true, while whatever must pick one event
    // throws.
    Run({MakeClanClimb(Phase::BeforeGrace), MakeClanClimb(Phase::InGrace)});
    EXPECT_TRUE(provider->IsRunning());
    EXPECT_THROW(provider->GetEventId(), Runtime::InvalidOperationException);
    EXPECT_THROW(provider->IsInGrace(), Runtime::InvalidOperationException);
    EXPECT_THROW(persistent->GetEventData(), Runtime::InvalidOperationException);
}

TEST_F(ClanClimbProviderTest, ReadsTheDatesAndRewardsOfTheRunningClanClimb) {
    // The second argument sets the number of placement rewards and the third the milestone
    // thresholds, which the size of 2 and the threshold of 30 at index 2 confirm.
    auto event = MakeClanClimb(Phase::BeforeGrace, 2, {5, 15, 30});
    Run({event});
    EXPECT_EQ(provider->GetEventId(), event->Id());
    EXPECT_EQ(provider->GetEventEndDate(), event->EndDate);
    // The grace period is stored as a length and counted back from the end date, so moving the end
    // moves its beginning as well.
    EXPECT_EQ(provider->GetGracePeriodBeginDate(), event->EndDate - event->GracePeriod);
    EXPECT_EQ(provider->GetPlacementRewards()->size(), 2u);
    ASSERT_NE(provider->GetMilestoneRewards(), nullptr);
    EXPECT_EQ(provider->GetMilestoneRewards()->at(2).Threshold, 30);
    EXPECT_TRUE(provider->IsRunningNotInGrace());
    EXPECT_FALSE(provider->IsInGrace());
}

TEST_F(ClanClimbProviderTest, FetchesBeforeTheGracePeriodAndInItOnlyWhileNoProgressIsStored) {
    auto before = MakeClanClimb(Phase::BeforeGrace);
    Run({before});
    // The arguments are the floors per member, the clan's total and the lowest claimable milestone
    // index. The total of 9 is taken as given, not summed from the members, who have 4 here.
    exchange->progress = Progress({{"me", 4}}, 9, 1);
    Fetch();
    EXPECT_EQ(exchange->fetches, 1);
    EXPECT_TRUE(provider->HasProgress());
    EXPECT_EQ(provider->GetTotalFloorsClimbed(), 9);
    EXPECT_EQ(provider->GetClaimableMilestoneMinIndex(), 1);
    EXPECT_TRUE(provider->HasPlayerScored());

    // In the grace period the stored progress stays.
    before->GracePeriod = Runtime::TimeSpan::FromHours(3);
    // Lengthening the grace period to three hours moves its start back past the present while the
    // event and its end date stay the same.
    Run({before});
    // The exchange now offers 50, so an unchanged total of 9 together with an unchanged fetch
    // count shows that no request went out.
    exchange->progress = Progress({}, 50);
    Fetch();
    EXPECT_EQ(exchange->fetches, 1);
    EXPECT_EQ(provider->GetTotalFloorsClimbed(), 9);

    // A provider that has none fetches in the grace period too.
    ClanClimbProvider fresh(handler, configuration, session, persistent, clan);
    // The fresh provider shares every collaborator with the old one yet starts without progress,
    // hence the second request and the total of 50.
    Runtime::Task<void> task = fresh.FetchAsync();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(exchange->fetches, 2);
    EXPECT_EQ(fresh.GetTotalFloorsClimbed(), 50);
}

TEST_F(ClanClimbProviderTest, AFailedFetchFaultsIsLoggedAndKeepsTheStoredProgress) {
    Run({MakeClanClimb(Phase::BeforeGrace)});
    // A first successful fetch stores 7, which gives the failing one something it could wrongly
    // clear.
    exchange->progress = Progress({}, 7);
    Fetch();
    exchange->fail = true;
    Runtime::Task<void> task = provider->FetchAsync();
    ASSERT_TRUE(task.IsFaulted());
    // The error is both logged and passed on: whoever waits for the task gets the exception.
    EXPECT_ANY_THROW(task.Wait());
    EXPECT_EQ(provider->GetTotalFloorsClimbed(), 7);
    // Fatal on failure because the next check indexes the first entry.
    ASSERT_EQ(logger->ErrorsAndExceptions().size(), 1u);
    EXPECT_NE(logger->ErrorsAndExceptions()[0].find("could not be fetched"), std::string::npos)
        << logger->ErrorsAndExceptions()[0];
}

TEST_F(ClanClimbProviderTest, TheBoardPairsMembersWithTheirFloorsMostFirstThenTheMembersWithout) {
    Run({MakeClanClimb(Phase::BeforeGrace)});
    // "me" belongs to the clan but is missing from the progress below, so it still gets a row,
    // with 0 floors.
    clan->SetMembers({"ann", "me", "bob", "cid"});
    // "zed" left the clan: no row. Ties keep the progress's order.
    exchange->progress = Progress({{"bob", 3}, {"zed", 9}, {"ann", 5}, {"cid", 3}}, 20);
    Fetch();

    std::vector<std::pair<std::string, int32_t>> rows;
    for (const ClanClimbLeaderboardPlayer& row : provider->GetLeaderboard())
        rows.emplace_back(row.Player.PlayerId.value_or("?"), row.FloorsClimbed);
    // The 9 floors of "zed" drop out and "ann" leads with 5. "bob" and "cid" tie at 3 and stay in
    // the order the progress lists them, then "me" follows without an entry.
    const std::vector<std::pair<std::string, int32_t>> expected{{"ann", 5}, {"bob", 3}, {"cid", 3}, {"me", 0}};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(provider->GetPlayerLeaderboardIndex(), 3);
    // Having a row is not having scored: "me" is at index 3 with no floors recorded.
    EXPECT_FALSE(provider->HasPlayerScored());
    EXPECT_EQ(provider->GetClanPlayer().Name, std::optional<std::string>("name-me"));

    // A player the clan does not list still has a record of their own.
    session->playerId = "new";
    // No fetch happens in between, so the player's id is read from the session when the question
    // is asked.
    EXPECT_EQ(provider->GetPlayerLeaderboardIndex(), -1);
    EXPECT_EQ(provider->GetClanPlayer().PlayerId, std::optional<std::string>("new"));
}

TEST_F(ClanClimbProviderTest, PlacementRewardsAreClaimableOnlyInTheGracePeriodOnARewardedPlaceOnce) {
    clan->SetMembers({"a", "b", "c", "d"});
    struct Case {
        Phase phase;
        std::string player;
        bool claimed;
        bool expected;
    };
    // Three places carry rewards, so "a", "b" and "c" qualify and "d", in fourth, does not. The
    // remaining cases each break one other condition: no row on the board, the wrong phase, or
    // rewards already claimed.
    const std::vector<Case> cases{
        {Phase::InGrace, "a", false, true},         {Phase::InGrace, "b", false, true},
        {Phase::InGrace, "c", false, true},         {Phase::InGrace, "d", false, false},
        {Phase::InGrace, "outsider", false, false}, {Phase::BeforeGrace, "a", false, false},
        {Phase::InGrace, "a", true, false},
    };
    for (const Case& c : cases) {
        Run({MakeClanClimb(c.phase, 3)});
        exchange->progress = Progress({{"a", 9}, {"b", 7}, {"c", 5}, {"d", 1}}, 22);
        // In the grace period a provider that holds progress doesn't fetch again, so a new one per
        // case makes sure that the progress set above is the one being read.
        ClanClimbProvider fresh(handler, configuration, session, persistent, clan);
        fresh.FetchAsync().Wait();
        session->playerId = c.player;
        // The claim is written to the running event's data, which the fresh provider sees because
        // it shares the persistent object.
        if (c.claimed) persistent->SetHasClaimedPlacementRewards();
        EXPECT_EQ(fresh.CanClaimPlacementRewards(), c.expected)
            << c.player << (c.phase == Phase::InGrace ? " in grace" : " before grace") << (c.claimed ? " claimed" : "");
    }
}

TEST_F(ClanClimbProviderTest, ClaimsAreKeptInTheRunningEventsDataOncePerMilestone) {
    auto event = MakeClanClimb(Phase::BeforeGrace);
    Run({event});
    persistent->AddClaimedMilestone(2);
    persistent->AddClaimedMilestone(2);
    persistent->AddClaimedMilestone(0);
    // Claims keep the order in which they were made, so 2 stands before 0, and the repeated 2 is
    // dropped.
    EXPECT_EQ(persistent->GetEventData()->ClaimedMilestonesIndexes, (std::vector<int32_t>{2, 0}));
    EXPECT_TRUE(provider->HasClaimedMilestone(2));
    EXPECT_FALSE(provider->HasClaimedMilestone(1));
    // The same two claims are reachable through the controller by event, so they are part of that
    // event's data and not of the provider.
    EXPECT_EQ(controller->GetEventDataComponent<ClanClimbEventData>(*event)->ClaimedMilestonesIndexes.size(), 2u);

    // Another clan climb starts with no claims.
    Run({MakeClanClimb(Phase::BeforeGrace)});
    EXPECT_FALSE(provider->HasClaimedMilestone(2));
}

TEST_F(ClanClimbProviderTest, SubmissionsGoToTheRunningEventAndFailuresAreLoggedWithTheFloors) {
    auto event = MakeClanClimb(Phase::BeforeGrace);
    Run({event});
    // Submits directly through the handler; the provider has no part in it.
    EXPECT_TRUE(handler->SubmitProgressAsync(4).IsCompletedSuccessfully());
    ASSERT_EQ(exchange->submissions.size(), 1u);
    EXPECT_EQ(exchange->submissions[0], std::make_pair(event->Id(), 4));

    exchange->fail = true;
    // A failed submission still completes successfully, unlike a failed fetch, so a caller can't
    // learn of the failure from the task.
    EXPECT_TRUE(handler->SubmitProgressAsync(6).IsCompletedSuccessfully());
    ASSERT_EQ(logger->ErrorsAndExceptions().size(), 1u);
    // The log entry names the 6 floors that did not get through.
    EXPECT_NE(logger->ErrorsAndExceptions()[0].find("6 climbed floors"), std::string::npos)
        << logger->ErrorsAndExceptions()[0];
}

}  // namespace
}  // namespace Brask::Tezra::Events::ClanClimb::Testing
