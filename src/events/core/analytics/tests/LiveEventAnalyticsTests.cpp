/*
 * Drives LiveEventAnalytics by direct calls and through the three port interfaces it serves, then
 * reads back what a recorder kept. The list of running events is shared with the object under test
 * and read at each call, so a test may add events after the fixture has built it. Calls that name
 * a kind look for it in that list and send nothing when it is absent, while calls that pass a name
 * and an id send them as given. The last tests cover the other use, adding the ids of running
 * events to fields the caller already holds.
 */
#include "events/core/analytics/LiveEventAnalytics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analytics/tests/AnalyticsTestFakes.h"
#include "events/core/analytics/tests/LiveEventAnalyticsTestSupport.h"
#include "runtime/Exception.h"
#include "runtime/Guid.h"

namespace Brask::Tezra::Events {
namespace {

using AnalyticsTesting::FakeRunningEvents;
using ::Brask::Tezra::Analytics::AnalyticsFields;
using ::Brask::Tezra::Analytics::RecordingAnalytics;
using LiveEventAnalyticsFeature = ::Brask::Tezra::FeatureUnlock::FeatureUnlock;
using GameServer::Common::Models::Events::EventType;
using Runtime::DateTime;
using Runtime::Guid;

// Parsed from upper case here and from braces below, while the tests expect lower case without
// braces. The sent text therefore has to come from the Guid's own formatting, not from the input.
const Guid kLiveEventAnalyticsIdA = Guid::Parse("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");
const Guid kLiveEventAnalyticsIdB = Guid::Parse("{11111111-2222-3333-4444-555555555555}");

// Members are initialised in the order they are declared, so recorder and running must stay above
// analytics, which takes both in its constructor. One recorder fills three of the constructor's
// places, which puts the output of all three in one list. GoogleTest builds a new fixture for each
// test, so both lists start empty.
class LiveEventAnalyticsTests : public ::testing::Test {
protected:
    std::shared_ptr<RecordingAnalytics> recorder = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<FakeRunningEvents> running = std::make_shared<FakeRunningEvents>();
    LiveEventAnalytics analytics{recorder, recorder, recorder, running};
};

// The same id is written twice, as event_id and as live_ops_ids. A default DateTime counts as not
// set and leaves time_started out altogether instead of writing an empty text. A set one is
// written month first on a 24-hour clock, so 28 July 2024 14:05:09 becomes 07/28/2024 14:05:09. No
// test passes the level 12 or the session 4; they are added on the way out.
TEST_F(LiveEventAnalyticsTests, SendEventWritesTheFieldsInOrderAndTheStartTimeOnlyWhenSet) {
    const DateTime started(2024, 7, 28, 14, 5, 9, Runtime::DateTimeKind::Utc);
    analytics.SendEvent(LiveEventAction::Start, "JetpackRun", "an-id", started);
    analytics.SendEvent(LiveEventAction::End, "PowerGrind", "other-id", DateTime());

    // An ASSERT and not an EXPECT, because the lines below index the list and would read past its
    // end if an event were missing.
    ASSERT_EQ(recorder->events.size(), 2u);
    EXPECT_EQ(recorder->events[0].first, "live_ops_start");
    EXPECT_EQ(recorder->events[0].second, (AnalyticsFields{{"event_id", "an-id"},
                                                           {"event_name", "JetpackRun"},
                                                           {"live_ops_ids", "an-id"},
                                                           {"time_started", "07/28/2024 14:05:09"},
                                                           {"level", "12"},
                                                           {"session_id", "4"}}));
    EXPECT_EQ(recorder->events[1].first, "live_ops_end");
    EXPECT_EQ(recorder->events[1].second, (AnalyticsFields{{"event_id", "other-id"},
                                                           {"event_name", "PowerGrind"},
                                                           {"live_ops_ids", "other-id"},
                                                           {"level", "12"},
                                                           {"session_id", "4"}}));
}

// The first call runs against an empty list and must be silent rather than fail. In the second,
// the JetpackRun event is passed over as the wrong kind, id A is taken, and id B is ignored
// although it has the right kind.
TEST_F(LiveEventAnalyticsTests, TrySendEventSendsForTheFirstRunningEventOfTheKindOnly) {
    analytics.TrySendEvent(LiveEventAction::Start, EventType::CurrencyEvent, DateTime());
    EXPECT_TRUE(recorder->events.empty());

    // Placed first so that a lookup taking the head of the list without comparing kinds would be
    // caught.
    running->Add(EventType::JetpackRun);
    running->Add(EventType::CurrencyEvent, std::nullopt, kLiveEventAnalyticsIdA);
    running->Add(EventType::CurrencyEvent, std::nullopt, kLiveEventAnalyticsIdB);
    analytics.TrySendEvent(LiveEventAction::End, EventType::CurrencyEvent, DateTime());

    ASSERT_EQ(recorder->events.size(), 1u);
    EXPECT_EQ(recorder->events[0].first, "live_ops_end");
    EXPECT_EQ(recorder->events[0].second.at("event_id"), "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9");
    EXPECT_EQ(recorder->events[0].second.at("live_ops_ids"), "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9");
    EXPECT_EQ(recorder->events[0].second.at("event_name"), "CurrencyEvent");
}

// The kinds are asked for in the opposite order to the running list, so the result shows that the
// argument decides the order. GruntharEvent has no running event and is skipped without stopping
// the kinds after it.
TEST_F(LiveEventAnalyticsTests, TrySendEventsGoesInTheGivenOrderAndSkipsKindsThatDoNotRun) {
    running->Add(EventType::TowerMania);
    running->Add(EventType::BossSwapEvent);
    analytics.TrySendEvents(LiveEventAction::Start,
                            {EventType::BossSwapEvent, EventType::GruntharEvent, EventType::TowerMania}, DateTime());

    ASSERT_EQ(recorder->events.size(), 2u);
    EXPECT_EQ(recorder->events[0].second.at("event_name"), "BossSwapEvent");
    EXPECT_EQ(recorder->events[1].second.at("event_name"), "TowerMania");
}

// An empty optional start time has the same effect as a default DateTime: time_started is left
// out. Three calls give two events, since no JetpackRun event is running for the last one.
TEST_F(LiveEventAnalyticsTests, ThePortsOfTheRewardsAndTheBossSwapSendThroughTheRunningEvent) {
    running->Add(EventType::FeatherFrenzyEvent);
    running->Add(EventType::BossSwapEvent);
    const DateTime started(2025, 1, 2, 3, 4, 5, Runtime::DateTimeKind::Utc);

    // The cast picks the interface the caller would hold, and with it that port's own action type
    // and its optional start time.
    static_cast<ILiveEventAnalytics&>(analytics).ReportLiveEventStarted(EventType::FeatherFrenzyEvent, std::nullopt);
    static_cast<BossSwapPorts::ILiveEventAnalytics&>(analytics).SendEvent(BossSwapPorts::LiveEventAnalyticsAction::End,
                                                                          EventType::BossSwapEvent, started);
    static_cast<BossSwapPorts::ILiveEventAnalytics&>(analytics).SendEvent(
        BossSwapPorts::LiveEventAnalyticsAction::Start, EventType::JetpackRun, std::nullopt);

    ASSERT_EQ(recorder->events.size(), 2u);
    EXPECT_EQ(recorder->events[0].first, "live_ops_start");
    EXPECT_EQ(recorder->events[0].second.at("event_name"), "FeatherFrenzyEvent");
    EXPECT_FALSE(recorder->events[0].second.Contains("time_started"));
    EXPECT_EQ(recorder->events[1].first, "live_ops_end");
    EXPECT_EQ(recorder->events[1].second.at("time_started"), "01/02/2025 03:04:05");
}

// SendEvent on this port takes a name and an id and does no lookup, which is why "Streak" is sent
// although no such event runs. TrySendEvents does look up: ArenaCoinRush is skipped, and
// AQBCoinRushEvent goes out under its running id.
TEST_F(LiveEventAnalyticsTests, TheEventRunsPortSendsUnderTheRunTypeOrForEachRunningModifierKind) {
    using RunAction = ::Brask::Tezra::GameStates::LiveEventAnalyticsAction;
    running->Add(EventType::AQBCoinRushEvent, std::nullopt, kLiveEventAnalyticsIdA);
    const DateTime started(2025, 6, 7, 8, 9, 10, Runtime::DateTimeKind::Utc);
    auto& runs = static_cast<::Brask::Tezra::GameStates::ILiveEventAnalytics&>(analytics);

    runs.SendEvent(RunAction::Start, "Streak", "clan-streak", std::nullopt);
    runs.SendEvent(RunAction::End, "Streak", "clan-streak", started);
    runs.TrySendEvents(RunAction::End, {EventType::ArenaCoinRush, EventType::AQBCoinRushEvent}, started);

    ASSERT_EQ(recorder->events.size(), 3u);
    EXPECT_EQ(recorder->events[0].first, "live_ops_start");
    EXPECT_EQ(recorder->events[0].second, (AnalyticsFields{{"event_id", "clan-streak"},
                                                           {"event_name", "Streak"},
                                                           {"live_ops_ids", "clan-streak"},
                                                           {"level", "12"},
                                                           {"session_id", "4"}}));
    EXPECT_EQ(recorder->events[1].first, "live_ops_end");
    EXPECT_EQ(recorder->events[1].second.at("time_started"), "06/07/2025 08:09:10");
    EXPECT_EQ(recorder->events[2].first, "live_ops_end");
    EXPECT_EQ(recorder->events[2].second.at("event_name"), "AQBCoinRushEvent");
    EXPECT_EQ(recorder->events[2].second.at("event_id"), "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9");
    EXPECT_EQ(recorder->events[2].second.at("time_started"), "06/07/2025 08:09:10");
}

// The ids follow the running list and are not grouped by kind: with currency B, tower and currency
// A running, a feature that covers both kinds reads B, tower, A. DailyChallenge takes in the
// currency events but not the tower, giving B, A.
TEST_F(LiveEventAnalyticsTests, FeatureIdsAreTheRunningEventsOfTheFeatureKindsInTheControllersOrder) {
    running->Add(EventType::CurrencyEvent, std::nullopt, kLiveEventAnalyticsIdB);
    running->Add(EventType::TowerMania);
    running->Add(EventType::CurrencyEvent, std::nullopt, kLiveEventAnalyticsIdA);
    const std::string b = "11111111-2222-3333-4444-555555555555";
    const std::string a = "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9";
    // This event was added without an id and got a new one, so its text has to be read back from
    // the list.
    const std::string tower = running->running[1]->Id().ToString();

    struct Row {
        LiveEventAnalyticsFeature feature;
        std::string ids;
    };
    // The temporary vector lives until the loop ends, so the reference to each row stays valid.
    for (const Row& row : std::vector<Row>{{LiveEventAnalyticsFeature::DailyChallenge, b + "," + a},
                                           {LiveEventAnalyticsFeature::RezidEdUrereru, b + "," + tower + "," + a},
                                           {LiveEventAnalyticsFeature::Arena, ""},
                                           {LiveEventAnalyticsFeature::Clans, ""},
                                           {LiveEventAnalyticsFeature::BuildYourDeck, ""}}) {
        SCOPED_TRACE(::Runtime::EnumToString(row.feature));
        EXPECT_EQ(analytics.GetEventIdsByFeature(row.feature), row.ids);
        AnalyticsFields fields{{"first", "1"}};
        // By feature, the key is added even when no id was found, with an empty value. The
        // overload that takes a kind leaves the key out in that case, so the two are not
        // interchangeable.
        analytics.SetLiveEventIds(fields, row.feature);
        EXPECT_EQ(fields, (AnalyticsFields{{"first", "1"}, {"live_ops_ids", row.ids}}));
    }
}

// The same fields object is used for both calls. The first must leave it untouched, otherwise the
// second would meet a key that is already there and throw.
TEST_F(LiveEventAnalyticsTests, IdsByKindAreAddedOnlyWhileAnEventOfTheKindRuns) {
    AnalyticsFields fields{{"first", "1"}};
    analytics.SetLiveEventIds(fields, EventType::HatchlingFever);
    EXPECT_EQ(fields, (AnalyticsFields{{"first", "1"}}));

    running->Add(EventType::HatchlingFever, std::nullopt, kLiveEventAnalyticsIdA);
    analytics.SetLiveEventIds(fields, EventType::HatchlingFever);
    EXPECT_EQ(fields, (AnalyticsFields{{"first", "1"}, {"live_ops_ids", "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9"}}));
}

// The HatchlingFever event has to run here, because without it the overload by kind would add
// nothing and so could not collide. The overload by feature needs no running event: Clans yields
// an empty list, and adding the key still fails.
TEST_F(LiveEventAnalyticsTests, AddingTheIdsTwiceFailsNamingTheKeyAndKeepsTheFirstValue) {
    running->Add(EventType::HatchlingFever, std::nullopt, kLiveEventAnalyticsIdA);
    AnalyticsFields fields{{"live_ops_ids", "kept"}};

    // Pass 0 takes the overload by kind, pass 1 the one by feature.
    for (int byFeature = 0; byFeature < 2; ++byFeature) {
        try {
            if (byFeature) analytics.SetLiveEventIds(fields, LiveEventAnalyticsFeature::Clans);
            else analytics.SetLiveEventIds(fields, EventType::HatchlingFever);
            // Reached only if the call returned normally. The try block is written out, in place
            // of EXPECT_THROW, so that the message can be searched for the key.
            ADD_FAILURE() << "no error";
        } catch (const Runtime::ArgumentException& error) {
            EXPECT_NE(std::string(error.what()).find("live_ops_ids"), std::string::npos) << error.what();
        }
    }
    // Checked after both failures, so neither overload may overwrite the value before it throws.
    EXPECT_EQ(fields, (AnalyticsFields{{"live_ops_ids", "kept"}}));
}

}  // namespace
}  // namespace Brask::Tezra::Events
