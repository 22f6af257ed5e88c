/*
 * Checks the pure calculations on a bracket tournament (state end times, free tries, matches,
 * rewards) and the notification and badge dates derived from them. The helpers build one event
 * with a known timeline and a bracket whose player indexes and scores follow from the slot number,
 * so expected values can be worked out by hand. Time is passed in as a value or through a fake
 * clock, which lets tests stand exactly on a boundary. Notification tests wrap the same event and
 * progress in a record and walk the sequences it returns.
 */
#include "game/ports/events/BracketTournamentEventExtensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "events/core/bracket/BracketTournamentEventNotifications.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events {
namespace {

using GameServer::Common::Models::Events::BracketTournamentEventConfiguration;
using GameServer::Common::Models::Events::BracketTournament::BracketTournamentProgress;
using GameServer::Common::Models::Events::BracketTournament::BracketTournamentState;
using GameServer::Common::Models::Events::BracketTournament::PlayerBracketScore;
using GameServer::Common::Models::Rewards::Reward;
using Runtime::DateTime;
using Runtime::TimeSpan;

// The start is at midnight, so minute offsets read as times of day: minute 420 is 07:00.
const DateTime kBracketExtStart(2026, 3, 1, 0, 0, 0, Runtime::DateTimeKind::Utc);

Reward BracketExtReward(int32_t quantity) {
    Reward reward;
    reward.Type = GameServer::Common::Models::Rewards::RewardType::Feathers;
    reward.Quantity = quantity;
    // Carried along so that the reward tests can check that a summed reward keeps its data and not
    // only its quantity.
    reward.RewardData = {"feathers"};
    return reward;
}

// Durations 60, 120, 120, 60, 60, 30 minutes: the grace period starts 420
// minutes after the start and the event ends 450 minutes after it.
BracketTournamentEvent BracketExtEvent() {
    auto config = std::make_shared<BracketTournamentEventConfiguration>();
    // Added up, the periods end at minutes 60, 180, 300, 360, 420 and 450, which are the values
    // the end-time test expects for states 0 to 5.
    config->SignUpPeriodMinutes = 60;
    config->Round1PeriodMinutes = 120;
    config->Round2PeriodMinutes = 120;
    config->Round3PeriodMinutes = 60;
    config->Round4PeriodMinutes = 60;
    config->GracePeriodMinutes = 30;
    config->RewardRound1 = std::vector<Reward>{BracketExtReward(10)};
    config->RewardRound2 = std::vector<Reward>{BracketExtReward(20)};
    config->RewardRound3 = std::vector<Reward>{BracketExtReward(30)};
    config->Reward2ndPlace = std::vector<Reward>{BracketExtReward(40)};
    config->Reward1stPlace = std::vector<Reward>{BracketExtReward(50)};
    BracketTournamentEvent event;
    event.SetId(Runtime::Guid::Parse("5b1c1f0e-1d2a-4c3b-9e8f-0a1b2c3d4e5f"));
    event.Type = GameServer::Common::Models::Events::EventType::BracketTournament;
    event.StartDate = kBracketExtStart;
    event.EndDate = kBracketExtStart + TimeSpan::FromMinutes(450);
    event.GracePeriod = TimeSpan::FromMinutes(30);
    event.SetConfiguration(config);
    return event;
}

// Sixteen players "p0".."p15"; round n's slots filled so that "p0" plays in
// every round up to the state.
BracketTournamentProgress BracketExtProgress(BracketTournamentState state) {
    BracketTournamentProgress progress;
    progress.State = state;
    for (int i = 0; i < 16; ++i) {
        GameServer::Common::Models::Players::PublicPlayer player;
        player.PlayerId = "p" + std::to_string(i);
        progress.Players.push_back(player);
    }
    // All slots are filled whatever the state, so hiding rounds that have not begun is left to the
    // code under test. Slots 0 to 15 belong to round 1, 16 to 23 to round 2, 24 to 27 to round 3
    // and those from 28 on to round 4.
    for (int slot = 0; slot < BracketTournamentProgress::MaxNumberOfMatches; ++slot) {
        // Round 2 onwards: the winners are the even players, p0 first.
        int index = slot;
        // The step doubles with each round. Slot 18 holds player (18 - 16) * 2 = 4, slot 27 holds
        // (27 - 24) * 4 = 12 and slot 29 holds (29 - 28) * 8 = 8.
        if (slot >= 16 && slot < 24) index = (slot - 16) * 2;
        if (slot >= 24 && slot < 28) index = (slot - 24) * 4;
        if (slot >= 28) index = (slot - 28) * 8;
        // The score is 100 plus the slot, so it is unique and tells which slot a match was read
        // from.
        progress.BracketScores.push_back(PlayerBracketScore{index, 100 + slot});
    }
    progress.HasSignedUp = true;
    return progress;
}

TEST(BracketTournamentEventExtensionsTest, EachStateEndsAfterTheMinutesOfTheStatesUpToIt) {
    const BracketTournamentEvent event = BracketExtEvent();
    const struct {
        int32_t state;
        double minutes;
    } cases[] = {{0, 60}, {1, 180}, {2, 300}, {3, 360}, {4, 420}, {5, 450}, {6, 0}, {-1, 0}};
    for (const auto& c : cases) {
        const auto progress = BracketExtProgress(static_cast<BracketTournamentState>(c.state));
        EXPECT_EQ(BracketTournamentEventExtensions::CalculateEndTimeForCurrentState(progress, event),
                  kBracketExtStart + TimeSpan::FromMinutes(c.minutes))
            << "state " << c.state;
    }
    // Round 2 ends at minute 300. At 240 there are 60 minutes left, and at 301 the result is held
    // at zero instead of going negative.
    const auto round2 = BracketExtProgress(BracketTournamentState::Round2);
    EXPECT_EQ(BracketTournamentEventExtensions::GetTimeLeftForCurrentTournamentState(
                  round2, event, kBracketExtStart + TimeSpan::FromMinutes(240)),
              TimeSpan::FromMinutes(60));
    EXPECT_EQ(BracketTournamentEventExtensions::GetTimeLeftForCurrentTournamentState(
                  round2, event, kBracketExtStart + TimeSpan::FromMinutes(301)),
              TimeSpan::Zero());
}

// The moment itself already counts as available, while one tick earlier does not. The remaining
// time is 5 minutes shortly before and zero, not negative, afterwards.
TEST(BracketTournamentEventExtensionsTest, AFreeTryIsAvailableFromNextAvailableRunOn) {
    auto progress = BracketExtProgress(BracketTournamentState::Round1);
    progress.NextAvailableRun = kBracketExtStart + TimeSpan::FromMinutes(90);
    const DateTime at = progress.NextAvailableRun;
    EXPECT_TRUE(BracketTournamentEventExtensions::HasTicketToPlayRun(progress, at));
    EXPECT_FALSE(BracketTournamentEventExtensions::HasTicketToPlayRun(progress, at - TimeSpan(1)));
    EXPECT_EQ(BracketTournamentEventExtensions::GetTimeLeftForNextFreeRun(progress, at - TimeSpan::FromMinutes(5)),
              TimeSpan::FromMinutes(5));
    EXPECT_EQ(BracketTournamentEventExtensions::GetTimeLeftForNextFreeRun(progress, at + TimeSpan::FromMinutes(5)),
              TimeSpan::Zero());
}

TEST(BracketTournamentEventExtensionsTest, MatchesAreFoundByExactPlayerIdInTheCurrentRound) {
    const auto progress = BracketExtProgress(BracketTournamentState::Round3);
    // Two neighbouring slots form a match, so the 16 slots of round 1 give 8 matches and the 4 of
    // round 3 give 2. Round 4 is a valid number but lies after the current state, hence an empty
    // list, whereas 5 is no round at all and throws.
    EXPECT_EQ(BracketTournamentEventExtensions::GetRoundMatches(progress, 1).size(), 8u);
    EXPECT_EQ(BracketTournamentEventExtensions::GetRoundMatches(progress, 3).size(), 2u);
    EXPECT_TRUE(BracketTournamentEventExtensions::GetRoundMatches(progress, 4).empty());
    EXPECT_THROW(BracketTournamentEventExtensions::GetRoundMatches(progress, 5), Runtime::ArgumentException);

    BracketTournamentEventExtensions::Match match;
    // Round 3 pairs slots 26 and 27, which hold players 8 and 12. Looking for "p12" therefore
    // finds "p8" as player A, and player B's score is 100 + 27 = 127.
    ASSERT_TRUE(BracketTournamentEventExtensions::TryGetPlayerMatchAtRound(progress, "p12", 3, match));
    EXPECT_EQ(*match.PlayerA.first.PlayerId, "p8");
    EXPECT_EQ(match.PlayerB.second, 127);
    // Ids are compared with case, so "P12" is not found. The failed lookup also resets the match,
    // so that the result of the earlier search is not left behind in it.
    EXPECT_FALSE(BracketTournamentEventExtensions::TryGetPlayerMatchAtRound(progress, "P12", 3, match));
    EXPECT_FALSE(match.PlayerA.first.PlayerId.has_value());

    // In round 3 the remaining players are 0, 4, 8 and 12, so "p4" is in and "p1" is out. The
    // grace period has no active round, so even the finalist "p0" is not in one.
    EXPECT_TRUE(BracketTournamentEventExtensions::IsPlayerInCurrentActiveRound(progress, "p4"));
    EXPECT_FALSE(BracketTournamentEventExtensions::IsPlayerInCurrentActiveRound(progress, "p1"));
    EXPECT_FALSE(BracketTournamentEventExtensions::IsPlayerInCurrentActiveRound(
        BracketExtProgress(BracketTournamentState::GracePeriod), "p0"));
}

TEST(BracketTournamentEventExtensionsTest, EachWonRoundAddsTheNextStagesReward) {
    const BracketTournamentEvent event = BracketExtEvent();
    // Running sums of 10, 20, 30, 40 and 50. Index 0 stands for no round won, where only the
    // participation reward is earned.
    const int32_t totals[] = {10, 30, 60, 100, 150};
    for (int32_t round = 0; round <= 4; ++round) {
        const Reward total = BracketTournamentEventExtensions::GetTotalEarnedRewardForWinningRound(event, round);
        EXPECT_EQ(total.Quantity, totals[round]) << "round " << round;
        EXPECT_EQ(total.RewardData, std::vector<std::string>{"feathers"});
    }
    EXPECT_EQ(BracketTournamentEventExtensions::GetMaxTotalReward(event).Quantity, 150);
    // Winning round 3 earns the second place reward, since it leads to the final. Round 0 is
    // refused here because no win belongs to it, although the total accepts it.
    EXPECT_EQ(BracketTournamentEventExtensions::GetRewardForWinningRound(event, 3).Quantity, 40);
    EXPECT_THROW(BracketTournamentEventExtensions::GetRewardForWinningRound(event, 0),
                 Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(BracketTournamentEventExtensions::GetTotalEarnedRewardForWinningRound(event, 5),
                 Runtime::ArgumentOutOfRangeException);
}

TEST(BracketTournamentEventExtensionsTest, RewardListsNotHoldingOneRewardAreErrors) {
    BracketTournamentEvent event = BracketExtEvent();
    // Works on a copy of the configuration and sets it on the event afterwards, so the lists not
    // under test keep their single reward.
    auto config = std::make_shared<BracketTournamentEventConfiguration>(*event.Configuration());
    config->RewardRound1 = std::vector<Reward>{};
    config->Reward1stPlace = std::vector<Reward>{BracketExtReward(1), BracketExtReward(2)};
    event.SetConfiguration(config);
    // The empty list is tolerated when only the participation reward is asked for, which yields no
    // value, but the total needs that reward and throws. A list of two rewards is an error as
    // well.
    EXPECT_FALSE(BracketTournamentEventExtensions::GetParticipationReward(event).has_value());
    EXPECT_THROW(BracketTournamentEventExtensions::GetTotalEarnedRewardForWinningRound(event, 0),
                 Runtime::InvalidOperationException);
    EXPECT_THROW(BracketTournamentEventExtensions::GetRewardForWinningRound(event, 4),
                 Runtime::InvalidOperationException);
}

// The same timeline with a grace period of three hours (420 to 600 minutes),
// so that the last hour to claim lies inside it.
BracketTournamentEvent BracketExtLongGraceEvent() {
    // Both fields have to move together: 600 - 180 keeps the grace period's start at minute 420,
    // and the last hour to claim then starts at 540.
    BracketTournamentEvent event = BracketExtEvent();
    event.EndDate = kBracketExtStart + TimeSpan::FromMinutes(600);
    event.GracePeriod = TimeSpan::FromMinutes(180);
    return event;
}

// Walks the whole sequence for player "p0" at the given time. The dates, when asked for, are
// appended in the same order as the texts, so the two lists can be read side by side.
std::vector<std::string> BracketExtTexts(const BracketTournamentEventNotifications& record, DateTime now,
                                         std::vector<DateTime>* dates = nullptr) {
    auto clock = std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    clock->now = now;
    std::vector<std::string> texts;
    for (const auto& [date, text] : record.ExtractLocalNotifications(clock, "p0")) {
        texts.push_back(text);
        if (dates) dates->push_back(date);
    }
    return texts;
}

TEST(BracketTournamentEventNotificationsTest, ASignedUpPlayerInARoundGetsTheWholeSequenceInOrder) {
    auto progress = BracketExtProgress(BracketTournamentState::Round2);
    // Minute 190 lies in round 2, which runs from 180 to 300, so both its end and the reminder an
    // hour before that, at 240, are still to come.
    const DateTime now = kBracketExtStart + TimeSpan::FromMinutes(190);
    progress.NextAvailableRun = now + TimeSpan::FromMinutes(10);
    const BracketTournamentEventNotifications record(BracketExtLongGraceEvent(), progress, {});
    std::vector<DateTime> dates;
    EXPECT_EQ(BracketExtTexts(record, now, &dates),
              (std::vector<std::string>{
                  "Bracket-Tournament-Notification-RoundOver", "Bracket-Tournament-Notification-RoundEnd",
                  "Bracket-Tournament-Notification-FreeTry", "Bracket-Tournament-Notification-TourneyOver",
                  "Bracket-Tournament-Notification-ClaimSoon"}));
    // The sequence follows its steps and is not sorted by date: minute 300 comes before 240, and
    // the free try at 200 only third. Callers must not assume chronological order.
    EXPECT_EQ(dates, (std::vector<DateTime>{
                         kBracketExtStart + TimeSpan::FromMinutes(300), kBracketExtStart + TimeSpan::FromMinutes(240),
                         now + TimeSpan::FromMinutes(10), kBracketExtStart + TimeSpan::FromMinutes(420),
                         kBracketExtStart + TimeSpan::FromMinutes(540)}));
    // With the default 30-minute grace period the last hour starts before it: no claim-soon.
    const BracketTournamentEventNotifications shortGrace(BracketExtEvent(), progress, {});
    // The event ends at 450, so its last hour would start at 390, before the grace period begins
    // at 420.
    EXPECT_EQ(BracketExtTexts(shortGrace, now).size(), 4u);
}

TEST(BracketTournamentEventNotificationsTest, StepsAreDroppedOnceTheirDateIsPast) {
    const BracketTournamentEvent event = BracketExtLongGraceEvent();
    auto notSigned = BracketExtProgress(BracketTournamentState::SignUp);
    notSigned.HasSignedUp = false;
    const BracketTournamentEventNotifications signUp(event, notSigned, {});
    // The player has not signed up yet. The sign-up notification is produced 70 minutes before the
    // start but no longer 50 minutes before it.
    EXPECT_EQ(BracketExtTexts(signUp, kBracketExtStart - TimeSpan::FromMinutes(70)),
              std::vector<std::string>{"Bracket-Tournament-Notification-SignUp"});
    EXPECT_TRUE(BracketExtTexts(signUp, kBracketExtStart - TimeSpan::FromMinutes(50)).empty());

    auto claimed = BracketExtProgress(BracketTournamentState::Round4);
    claimed.HasClaimedRewards = true;
    claimed.NextAvailableRun = kBracketExtStart;
    const BracketTournamentEventNotifications round4(event, claimed, {});
    // Less than an hour before the round's end: no round-end reminder, no
    // free-try one, and no claim-soon once claimed.
    EXPECT_EQ(BracketExtTexts(round4, kBracketExtStart + TimeSpan::FromMinutes(400)),
              (std::vector<std::string>{"Bracket-Tournament-Notification-RoundOver",
                                        "Bracket-Tournament-Notification-TourneyOver"}));

    // At minute 425 the tournament's rounds are over and the grace period has begun, so the walk
    // produces nothing at all.
    const BracketTournamentEventNotifications grace(event, BracketExtProgress(BracketTournamentState::GracePeriod), {});
    EXPECT_TRUE(BracketExtTexts(grace, kBracketExtStart + TimeSpan::FromMinutes(425)).empty());
}

TEST(BracketTournamentEventNotificationsTest, BadgeDatesReadNowWhenTheWalkStartsAndNeedASignedUpPlayer) {
    auto progress = BracketExtProgress(BracketTournamentState::Round1);
    progress.NextAvailableRun = kBracketExtStart + TimeSpan::FromMinutes(100);
    BracketTournamentNotificationServices services;
    // The badge walk takes only a clock, so the player's id has to come from the services; the
    // local notifications receive it as an argument instead.
    services.PlayerId = [] { return std::string("p0"); };
    BracketTournamentEventNotifications record(BracketExtEvent(), progress, services);
    auto clock = std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    clock->now = kBracketExtStart;

    auto sequence = record.ExtractNotificationBadgeDates(clock);
    // A stale round: its end is already past, so the badge is due at once.
    clock->now = kBracketExtStart + TimeSpan::FromMinutes(200);
    std::vector<DateTime> dates;
    for (const DateTime& date : sequence) dates.push_back(date);
    EXPECT_EQ(dates, (std::vector<DateTime>{clock->now, kBracketExtStart + TimeSpan::FromMinutes(420)}));

    progress.HasSignedUp = false;
    // The record keeps its own progress, so changing the local variable is not enough. Once
    // updated, a player who is not signed up gets no badge dates.
    record.UpdateProgress(progress);
    int count = 0;
    for (const DateTime& date : record.ExtractNotificationBadgeDates(clock)) {
        (void)date;
        ++count;
    }
    EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace Brask::Tezra::Events
