/*
 * Builds a player's live-event status report from the running events, an eligibility check and the
 * player's clan data, then checks its two id lists and the event it sends. The running events are
 * captured when the report is constructed, so a test has to fill the list before it calls Make.
 * The clan ids follow the event ids in both lists, but under different conditions.
 */
#include "events/core/analytics/LiveEventPlayerStatusAnalytics.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "analytics/tests/AnalyticsTestFakes.h"
#include "events/core/analytics/tests/LiveEventAnalyticsTestSupport.h"
#include "runtime/Guid.h"

namespace Brask::Tezra::Events {
namespace {

using AnalyticsTesting::FakeRunningEvents;
using ::Brask::Tezra::Analytics::AnalyticsFields;
using ::Brask::Tezra::Analytics::RecordingAnalytics;
using GameServer::Common::Models::Events::EventType;

// A kind that is not in the set is not eligible, so a test that sets nothing has no eligible
// events.
class PlayerStatusAnalyticsEligibility final : public ILiveEventEligibilityHandler {
public:
    bool IsEligible(EventType eventType) override { return eligible.count(eventType) > 0; }
    std::set<EventType> eligible;
};

class LiveEventPlayerStatusAnalyticsTests : public ::testing::Test {
protected:
    // Whatever is in the running list at this call is what the report will show; later additions
    // do not reach it.
    LiveEventPlayerStatusAnalytics Make(const PlayerStatus& status) {
        return LiveEventPlayerStatusAnalytics(recorder, recorder, recorder, running, eligibility, status);
    }

    std::shared_ptr<RecordingAnalytics> recorder = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<FakeRunningEvents> running = std::make_shared<FakeRunningEvents>();
    std::shared_ptr<PlayerStatusAnalyticsEligibility> eligibility =
        std::make_shared<PlayerStatusAnalyticsEligibility>();
};

// The active list writes the comma before the clan part whether or not there is anything on either
// side, so with no events and no clan ids it is a lone comma. The eligible list adds that comma
// and the clan ids only for a player in a clan. Clan ids of a player outside a clan, as in the
// last row, therefore appear as active but not as eligible.
TEST_F(LiveEventPlayerStatusAnalyticsTests, ListsAreJoinedWithTheClanEventsBehindOneComma) {
    const std::string a = "aaaaaaaa-0000-0000-0000-000000000001";
    const std::string b = "bbbbbbbb-0000-0000-0000-000000000002";
    struct Row {
        const char* name;
        bool withEvents;
        bool inClan;
        std::vector<std::string> clanEvents;
        std::string active;
        std::string eligible;
    };
    const std::vector<Row> rows{
        {"no events, no clan", false, false, {}, ",", ""},
        {"no events, in a clan", false, true, {}, ",", ","},
        {"A and B, only A eligible, no clan", true, false, {}, a + "," + b + ",", a},
        {"A and B, in a clan with two clan events", true, true, {"c1", "c2"}, a + "," + b + ",c1,c2", a + ",c1,c2"},
        {"clan events but not in a clan", true, false, {"c1"}, a + "," + b + ",c1", a},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one fixture, so events of the row before must be dropped first.
        running->running.clear();
        if (row.withEvents) {
            running->Add(EventType::CurrencyEvent, std::nullopt, Runtime::Guid::Parse(a));
            running->Add(EventType::BirdFever, std::nullopt, Runtime::Guid::Parse(b));
        }
        // BirdFever is left out on purpose: id b must show up in the active list and never in the
        // eligible one.
        eligibility->eligible = {EventType::CurrencyEvent};
        // A new status for each row, because the clan ids are written in place through its
        // pointer.
        PlayerStatus status;
        status.IsInAClan = row.inClan;
        *status.ClanEventsIds = row.clanEvents;

        LiveEventPlayerStatusAnalytics analytics = Make(status);
        EXPECT_EQ(analytics.GetActiveEventIds(), row.active);
        EXPECT_EQ(analytics.GetEligibleEventIds(), row.eligible);
    }
}

// A default status is not in a clan, so the eligible list is the bare id while the active list
// keeps its trailing comma.
TEST_F(LiveEventPlayerStatusAnalyticsTests, TheReportIsTheTwoListsThenTheSessionThenThePlayerState) {
    auto event = running->Add(EventType::CurrencyEvent);
    eligibility->eligible = {EventType::CurrencyEvent};
    LiveEventPlayerStatusAnalytics analytics = Make(PlayerStatus{});
    // The running events were taken when the report was made.
    running->Add(EventType::BirdFever);

    analytics.SendEvent();

    ASSERT_EQ(recorder->events.size(), 1u);
    EXPECT_EQ(recorder->events[0].first, "player_live_ops_status");
    const std::string id = event->Id().ToString();
    EXPECT_EQ(recorder->events[0].second,
              (AnalyticsFields{
                  {"active_live_ops", id + ","}, {"eligible_live_ops", id}, {"session_id", "4"}, {"level", "12"}}));
}

// With the clan flag set, the null pointer gives the same two lone commas as an empty list does in
// the table above.
TEST_F(LiveEventPlayerStatusAnalyticsTests, ANullClanListReadsAsEmpty) {
    PlayerStatus status;
    status.IsInAClan = true;
    status.ClanEventsIds = nullptr;
    LiveEventPlayerStatusAnalytics analytics = Make(status);
    EXPECT_EQ(analytics.GetActiveEventIds(), ",");
    EXPECT_EQ(analytics.GetEligibleEventIds(), ",");
}

}  // namespace
}  // namespace Brask::Tezra::Events
