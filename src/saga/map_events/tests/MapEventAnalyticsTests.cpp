// The pig fight's and the pig thief's analytics: the records' keys and their order, when each
// reaches the logger, the state texts, and a failing logger.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bootstrap/tests/AsyncTestSupport.h"
#include "runtime/Exception.h"
#include "saga/map_events/pig_fight/PigFightAnalytics.h"
#include "saga/map_events/pig_thief/PigThiefAnalytics.h"
#include "saga/tests/SagaEventFakes.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Saga {
namespace {

using Analytics::AnalyticsFields;
using Runtime::TimeSpan;

class MapEventAnalyticsTest : public ClientCommonsTests::FrameTest {
protected:
    // Levels 5 and 12 get types of their own so that a record shows which level was looked up; a
    // level without an entry, such as 8 below, is reported as "Normal".
    MapEventAnalyticsTest() {
        levels->RunTypes[5] = Run::RunType::Boss;
        levels->RunTypes[12] = Run::RunType::ScoreLevel;
    }
    std::shared_ptr<Testing::RecordingAnalytics> analytics = std::make_shared<Testing::RecordingAnalytics>();
    std::shared_ptr<Testing::FakeLevelInfo> levels = std::make_shared<Testing::FakeLevelInfo>();
    // One recorder takes all three analytics roles, so the records land in one list in the order
    // they were sent. The pointers above must be declared first, since both objects receive them
    // when they are built.
    PigFightAnalytics fight{analytics, analytics, analytics, levels};
    PigThiefAnalytics thief{analytics, analytics, analytics, levels};
};

TEST_F(MapEventAnalyticsTest, APigFightStartGoesAtTheEndOfTheFrameWithTheLevelFieldsLast) {
    fight.LogEventStarted(1, 604800, 0, 9, 5);
    // A second record waits in the same frame, which shows that one frame end delivers both and
    // keeps the order of the calls.
    fight.LogEventProgress(1, 1, 3, 9, 5);
    EXPECT_TRUE(analytics->events.empty()) << "nothing before the end of the frame";
    Frame();
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[0].Name, "map_event_started");
    // The arguments 604800, 0 and 9 join into the details, the leading 1 becomes the description,
    // and level 5 supplies both level fields, its type coming from the fake.
    EXPECT_EQ(analytics->events[0].Fields, (AnalyticsFields{{"context", "PigFight"},
                                                            {"entry_point", "Saga"},
                                                            {"details", "604800:0:9"},
                                                            {"description", "1"},
                                                            {"session", "1"},
                                                            {"state", "player"},
                                                            {"level_id", "5"},
                                                            {"level_type", "Boss"}}));
    EXPECT_EQ(analytics->events[1].Name, "map_event_progress");
    EXPECT_EQ(analytics->events[1].Fields.at("details"), "1:3:9");
}

TEST_F(MapEventAnalyticsTest, PigFightGoalProgressAndEndingsCarryTheirDetailsAndOutcome) {
    fight.LogEventGoalProgress(2, 7, PigFight::EventGoalEntryStats{"Wood", 4, 10, 25});
    fight.LogEventGoalProgress(2, 7, std::nullopt);  // a quest completed already: no record
    // Seconds are rounded up: -41.5 is expected as -41, and 1799.2 in the next call as 1800, where
    // rounding to the nearest would give 1799.
    fight.LogEventEnded(2, TimeSpan::FromSeconds(-41.5), PigFightEventOutcome::TimeExpired, 3, 8);
    fight.LogEventEnded(2, TimeSpan::FromSeconds(1799.2), PigFightEventOutcome::Won, 9, 8);
    // The value 7 is an outcome that the text mapping does not know; the record is still sent,
    // with "undefined".
    fight.LogEventEnded(2, TimeSpan(), static_cast<PigFightEventOutcome>(7), 0, 8);
    Frame();
    ASSERT_EQ(analytics->events.size(), 4u);
    EXPECT_EQ(analytics->events[0].Name, "map_event_goal_progress");
    EXPECT_EQ(analytics->events[0].Fields.at("details"), "Wood:4:10:25");
    EXPECT_EQ(analytics->events[0].Fields.at("level_type"), "Normal");
    const AnalyticsFields& timedOut = analytics->events[1].Fields;
    EXPECT_EQ(timedOut.at("details"), "-41:3");
    EXPECT_EQ(timedOut.at("outcome"), "time_expired");
    auto it = timedOut.begin();
    // Only the leading five keys are checked, in order; ASSERT_NE stops the walk before an
    // iterator at the end is dereferenced.
    for (const char* key : {"context", "entry_point", "details", "outcome", "description"}) {
        ASSERT_NE(it, timedOut.end());
        EXPECT_EQ(it->first, key);
        ++it;
    }
    EXPECT_EQ(analytics->events[2].Fields.at("details"), "1800:9");
    EXPECT_EQ(analytics->events[2].Fields.at("outcome"), "won");
    EXPECT_EQ(analytics->events[3].Fields.at("outcome"), "undefined");
}

TEST_F(MapEventAnalyticsTest, APigThiefStartGoesAtOnceAndItsProgressAndEndingATenthOfASecondLater) {
    // No frame runs between this call and the check, so a delayed start record would fail the
    // test.
    thief.LogEventStarted(3, 86400, 5, 9, 12);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].Fields, (AnalyticsFields{{"context", "PigThief"},
                                                            {"entry_point", "Saga"},
                                                            {"details", "86400:5:9"},
                                                            {"description", "3"},
                                                            {"session", "1"},
                                                            {"state", "player"},
                                                            {"level_id", "12"},
                                                            {"level_type", "ScoreLevel"}}));

    // The sign of the change is flipped in the record: the -1 passed here is expected as "1:4:9",
    // and the 1 of the escape as "-1:9:9".
    thief.LogEventProgress(3, -1, 4, 9, 12);  // a won level
    thief.LogEventProgress(3, 1, 9, 9, 12);   // the escape
    thief.LogEventEnded(3, TimeSpan::FromSeconds(1799.2), 6, PigThiefEventAction::ThiefEscape, 12);
    // 0.05 s is short of the tenth of a second, so just the start record is there; two more frames
    // bring the total to 0.15 s and the three waiting records arrive.
    Frame(0.05);
    EXPECT_EQ(analytics->events.size(), 1u);
    Frames(2, 0.05);
    ASSERT_EQ(analytics->events.size(), 4u);
    EXPECT_EQ(analytics->events[1].Name, "map_event_progress");
    EXPECT_EQ(analytics->events[1].Fields.at("details"), "1:4:9");
    EXPECT_EQ(analytics->events[2].Fields.at("details"), "-1:9:9");
    EXPECT_EQ(analytics->events[3].Name, "map_event_ended");
    EXPECT_EQ(analytics->events[3].Fields.at("details"), "1800:6");
    EXPECT_EQ(analytics->events[3].Fields.at("outcome"), "failed");
    EXPECT_EQ(std::prev(analytics->events[3].Fields.end())->first, "level_type");
}

TEST_F(MapEventAnalyticsTest, TheStateTextsAndTheEventRunFlag) {
    // The active state text does not wait for the run flag, which is still off here, whereas the
    // relevant state stays empty until the flag is set.
    EXPECT_EQ(fight.GetActiveEventStateAnalytics(6, 2, 9), "PigFight:6:2:9");
    EXPECT_EQ(PigThiefAnalytics::GetActiveEventStateAnalytics(12, 5, 9), "PigThief:12:5:9");
    EXPECT_EQ(fight.GetRelevantEventStateAnalytics(), "");
    EXPECT_EQ(thief.GetRelevantEventStateAnalytics(), "");
    fight.SetEventRunActive(true);
    thief.SetEventRunActive(true);
    EXPECT_EQ(fight.GetRelevantEventStateAnalytics(), "PigFight");
    EXPECT_EQ(thief.GetRelevantEventStateAnalytics(), "PigThief");
    thief.SetEventRunActive(false);
    EXPECT_EQ(thief.GetRelevantEventStateAnalytics(), "");
}

TEST_F(MapEventAnalyticsTest, ThePopupRecordsNameTheirContextAndEntryPoint) {
    fight.LogInfoPopupShown();
    fight.LogInfoPopupClosed("Closed");
    // The thief has two popups with contexts of their own, and no frame runs before the check, so
    // popup records have to go out at once.
    thief.LogEventStartPopupShown();
    thief.LogInfoPopupClosed();
    ASSERT_EQ(analytics->events.size(), 4u);
    EXPECT_EQ(analytics->events[0].Name, "popup_shown");
    EXPECT_EQ(analytics->events[0].Fields.at("context"), "PigFight");
    EXPECT_EQ(analytics->events[0].Fields.at("entry_point"), "Saga");
    EXPECT_EQ(analytics->events[1].Name, "popup_closed");
    EXPECT_EQ(analytics->events[1].Fields.at("status"), "Closed");
    EXPECT_EQ(analytics->events[2].Fields.at("context"), "PigThiefStart");
    EXPECT_EQ(analytics->events[3].Fields.at("context"), "PigThiefInfo");
}

TEST_F(MapEventAnalyticsTest, AFailingDeliveryIsLoggedAndTheCallerGoesOn) {
    // The recorder throws on delivery, which happens after the two calls below have returned, so
    // the exception cannot be left to their caller.
    analytics->Failure = [] { throw Runtime::InvalidOperationException("the logger is down"); };
    fight.LogEventProgress(1, 1, 1, 9, 5);
    thief.LogEventProgress(1, -1, 4, 9, 5);
    TestSupport::ExpectLoggedErrors expected("the logger is down");
    // Three frames of 0.05 s pass both delivery times, the frame end for the fight and the tenth
    // of a second for the thief, so each logs its own line.
    Frames(3, 0.05);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[PigFightAnalytics] \"map_event_progress\" was not sent"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[PigThiefAnalytics] \"map_event_progress\" was not sent"));
}

}  // namespace
}  // namespace Brask::Tezra::Saga
