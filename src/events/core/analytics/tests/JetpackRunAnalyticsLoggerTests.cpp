/*
 * Checks the fields of each event and popup the jetpack run logger sends, the context it sets, and
 * how its factory gathers what it needs. The fixture builds the logger over recording fakes, with
 * one recorder receiving both its own events and those of the live-event analytics, so a test
 * reads them from one list in order. The factory tests instead put services into the locator and
 * go through a real event controller, to show that the logger works on the event's saved record.
 */
#include "events/core/analytics/JetpackRunAnalyticsLogger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/tests/AnalyticsTestFakes.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "events/core/analytics/JetPackRunAnalyticsContext.h"
#include "events/core/analytics/LiveEventAnalytics.h"
#include "events/core/analytics/tests/LiveEventAnalyticsTestSupport.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "game/orchestration/utilities/DataProviders.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "runtime/Exception.h"
#include "ui/tests/UIHelperFakes.h"

namespace Brask::Tezra::JetpackRun::Analytics {
namespace {

namespace JetpackTestAnalytics = ::Brask::Tezra::Analytics;
using JetpackTestAnalytics::AnalyticsFields;
using JetpackTestAnalytics::PopupSource;
using Runtime::DateTime;

// Records the context forms only; a call to a shorter overload fails the test.
class JetpackRunTestPopups final : public JetpackTestAnalytics::IPopupAnalytics {
public:
    void LogPopupShown(const JetpackTestAnalytics::PopupShownContext& context) override { shown.push_back(context); }
    void LogPopupShown(const std::string&, int32_t) override { ADD_FAILURE() << "short form used"; }
    void LogPopupClosed(const JetpackTestAnalytics::PopupClosedContext& context) override { closed.push_back(context); }
    void LogPopupClosed(const std::string&, int32_t, const std::string&) override {
        ADD_FAILURE() << "short form used";
    }
    std::vector<JetpackTestAnalytics::PopupShownContext> shown;
    std::vector<JetpackTestAnalytics::PopupClosedContext> closed;
};

// All three calls go into one list of texts, so a test can compare their order as well as their
// arguments.
class JetpackRunTestFeatureAccess final : public JetpackTestAnalytics::IFeatureAccessTrackingService {
public:
    void SubFeatureAccessed(const JetpackTestAnalytics::FeatureType& feature) override {
        calls.push_back("sub " + feature.ToString());
    }
    void FeatureAccessed(const JetpackTestAnalytics::FeatureType& feature) override {
        calls.push_back("accessed " + feature.ToString());
    }
    void FeatureExited() override { calls.push_back("exited"); }
    std::vector<std::string> calls;
};

// Lower case on purpose of comparison: the factory test parses the same id in upper case and
// expects this form in the events.
constexpr const char* kJetpackTestEventId = "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9";

class JetpackRunAnalyticsLoggerTests : public ::testing::Test {
protected:
    // The body runs after the members are built, so the logger already holds this record when the
    // attempts become 7. Seeing "7" in the events shows that the logger reads the count after its
    // construction.
    JetpackRunAnalyticsLoggerTests() { data->TotalAttempts = 7; }

    // The common fields and the player state ("level" "12") before an event's own.
    static AnalyticsFields Common() {
        // "event_level_attempts" has to match the count set in the fixture's constructor.
        return AnalyticsFields{{"live_ops_ids", kJetpackTestEventId},
                               {"level_type", "JetpackRun"},
                               {"event_level_attempts", "7"},
                               {"level", "12"}};
    }
    // Takes the fields by value and extends that copy, so the caller's set is left alone.
    static AnalyticsFields With(AnalyticsFields fields, const std::vector<std::pair<std::string, std::string>>& own) {
        for (const auto& [key, value] : own) fields.Add(key, value);
        return fields;
    }

    // Serves as the event logger and the player state, and sits behind the live-event analytics
    // too.
    std::shared_ptr<JetpackTestAnalytics::RecordingAnalytics> recorder =
        std::make_shared<JetpackTestAnalytics::RecordingAnalytics>();
    std::shared_ptr<Events::AnalyticsTesting::FakeRunningEvents> running =
        std::make_shared<Events::AnalyticsTesting::FakeRunningEvents>();
    std::shared_ptr<JetpackRunTestPopups> popups = std::make_shared<JetpackRunTestPopups>();
    std::shared_ptr<JetpackRunTestFeatureAccess> access = std::make_shared<JetpackRunTestFeatureAccess>();
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<Events::JetpackRunEventData> data = std::make_shared<Events::JetpackRunEventData>();
    std::shared_ptr<JetpackTestAnalytics::AnalyticsContextService> contexts =
        std::make_shared<JetpackTestAnalytics::AnalyticsContextService>();
    // Must stay the last member: members are initialised in declaration order, and this
    // initialiser copies the pointers above. Moved up, it would read pointers not yet constructed.
    JetpackRunAnalyticsLogger logger{
        popups,   recorder, access, std::make_shared<Events::LiveEventAnalytics>(recorder, recorder, recorder, running),
        recorder, clock,    data,   kJetpackTestEventId,
        contexts};
};

TEST_F(JetpackRunAnalyticsLoggerTests, CurrencyChangeNamesTheEntryByWhetherTheRunIsARetry) {
    // The three arguments become "delta_gems" "1", "details" "4" and the category, where true
    // gives "JetpackRun_PlayAgain" and false "JetpackRun_Lobby".
    logger.LogCurrencyChange(1, 4, true);
    logger.LogCurrencyChange(2, 0, false);

    ASSERT_EQ(recorder->events.size(), 2u);
    EXPECT_EQ(recorder->events[0].first, "currency_change");
    EXPECT_EQ(recorder->events[0].second, With(Common(), {{"currency_type", "JetpackRun_ticket"},
                                                          {"context", "JetpackRun"},
                                                          {"change_type", "Spend"},
                                                          {"delta_gems", "1"},
                                                          {"details", "4"},
                                                          {"category", "JetpackRun_PlayAgain"}}));
    // The second call differs in its arguments only, so just the fields that follow from them are
    // checked.
    EXPECT_EQ(recorder->events[1].second.at("category"), "JetpackRun_Lobby");
    EXPECT_EQ(recorder->events[1].second.at("delta_gems"), "2");
}

TEST_F(JetpackRunAnalyticsLoggerTests, RunsReportTheirKeyEntryScoreAndRespawnGems) {
    // Day 28 cannot be a month, so the expected "07/28/2024" pins the month-first order, and hour
    // 14 pins the 24-hour clock.
    const DateTime started(2024, 7, 28, 14, 5, 9, Runtime::DateTimeKind::Utc);
    logger.LogRunStarted("jetpack_key", "Ticket");
    // The gems of each respawn are numbered from 1 in list order: {10, 20} becomes
    // "JetpackRunRespawn:1:10;JetpackRunRespawn:2:20".
    logger.LogRunFinished("jetpack_key", "Ticket", 1200, "Died", started, {10, 20});
    logger.LogRunFinished("jetpack_key", "Ticket", 0, "Quit", started, {});

    ASSERT_EQ(recorder->events.size(), 3u);
    EXPECT_EQ(recorder->events[0].first, "level_started");
    EXPECT_EQ(
        recorder->events[0].second,
        With(Common(), {{"context", "jetpack_key"}, {"event_id", kJetpackTestEventId}, {"entry_type", "Ticket"}}));
    EXPECT_EQ(recorder->events[1].first, "level_finished");
    EXPECT_EQ(recorder->events[1].second,
              With(Common(), {{"context", "jetpack_key"},
                              {"event_id", kJetpackTestEventId},
                              {"entry_type", "Ticket"},
                              {"level_score", "1200"},
                              {"level_outcome", "Died"},
                              {"time_started", "07/28/2024 14:05:09"},
                              {"level_gems_spent", "JetpackRunRespawn:1:10;JetpackRunRespawn:2:20"}}));
    // A run without respawns gives empty text, with no stray prefix or separator.
    EXPECT_EQ(recorder->events[2].second.at("level_gems_spent"), "");
}

TEST_F(JetpackRunAnalyticsLoggerTests, PopupsCarryTheTicketsAndTheSource) {
    // The first argument is the entry point and the second the context. "Lobby" and "JetpackLobby"
    // differ, so swapping them would fail the checks below. The ticket count 3 arrives as the text
    // "3" in the details.
    logger.LogPopupShown("Lobby", "JetpackLobby", PopupSource::Auto, 3);
    logger.LogPopupClosed("Lobby", "JetpackScore", PopupSource::Manual, 2);

    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0].Context, "JetpackLobby");
    EXPECT_EQ(popups->shown[0].Details, "3");
    EXPECT_EQ(popups->shown[0].Description, std::nullopt);
    EXPECT_EQ(popups->shown[0].EntryPoint, "Lobby");
    EXPECT_EQ(popups->shown[0].Source, PopupSource::Auto);
    ASSERT_EQ(popups->closed.size(), 1u);
    EXPECT_EQ(popups->closed[0].Context, "JetpackScore");
    EXPECT_EQ(popups->closed[0].Details, "2");
    // The caller passes no status; the logger supplies "closed" itself.
    EXPECT_EQ(popups->closed[0].Status, "closed");
    EXPECT_EQ(popups->closed[0].Source, "Manual");
    EXPECT_EQ(popups->closed[0].LastEventId, std::nullopt);
    EXPECT_EQ(popups->closed[0].Metadata, std::nullopt);
}

TEST_F(JetpackRunAnalyticsLoggerTests, EventStartUsesTheServerNowAndEndTheGivenStartAndFeatureAccessIsTracked) {
    // The given start lies in 2024 and the server clock in 2026, so each expected time shows which
    // of the two was used.
    const DateTime started(2024, 1, 2, 3, 4, 5, Runtime::DateTimeKind::Utc);
    clock->now = DateTime(2026, 3, 1, 12, 0, 0, Runtime::DateTimeKind::Utc);
    logger.LogEventStarted();
    logger.LogEventEnded(started);
    logger.LogFeatureAccessed();
    logger.LogFeatureExited();

    // Four calls but two events: feature access and exit go to the tracking service and leave
    // nothing in the recorder.
    ASSERT_EQ(recorder->events.size(), 2u);
    EXPECT_EQ(recorder->events[0].first, "live_ops_start");
    EXPECT_EQ(recorder->events[0].second.at("event_name"), "JetpackRun");
    EXPECT_EQ(recorder->events[0].second.at("event_id"), kJetpackTestEventId);
    EXPECT_EQ(recorder->events[0].second.at("time_started"), "03/01/2026 12:00:00");
    // The end event carries the start it was given, not the server's time, under the same
    // "time_started" key.
    EXPECT_EQ(recorder->events[1].first, "live_ops_end");
    EXPECT_EQ(recorder->events[1].second.at("time_started"), "01/02/2024 03:04:05");
    // Comparing the whole list also rules out a sub-feature call or a repeated one.
    EXPECT_EQ(access->calls, (std::vector<std::string>{"accessed JetpackRun", "exited"}));
}

TEST_F(JetpackRunAnalyticsLoggerTests, TheContextTagsOnlyTheEconomyEventsWhileSet) {
    logger.EnterContext();
    ASSERT_EQ(contexts->GetAllContexts().size(), 1u);
    // The fields come by value, so each call starts from its own set and no stamp carries over to
    // the next.
    auto stamp = [&](const std::string& eventName, AnalyticsFields fields) {
        for (const JetpackTestAnalytics::HeldAnalyticsContext& held : contexts->GetAllContexts())
            if (held.AsContext) held.AsContext->AddContext(eventName, fields);
        return fields;
    };

    for (const char* tagged : {"currency_change", "token_gained", "costume_rewarded"}) {
        SCOPED_TRACE(tagged);
        // The context replaces an id already present, "other" here, and leaves the unrelated field
        // "a" as it was.
        EXPECT_EQ(stamp(tagged, AnalyticsFields{{"a", "1"}, {"live_ops_ids", "other"}}),
                  (AnalyticsFields{{"a", "1"}, {"live_ops_ids", kJetpackTestEventId}}));
    }
    // With no id there beforehand the context adds one.
    EXPECT_EQ(stamp("token_gained", AnalyticsFields{}), (AnalyticsFields{{"live_ops_ids", kJetpackTestEventId}}));
    // An event outside the three names keeps its own id even while the context is held.
    EXPECT_EQ(stamp("level_started", AnalyticsFields{{"live_ops_ids", "other"}}),
              (AnalyticsFields{{"live_ops_ids", "other"}}));

    logger.LeaveContext();
    EXPECT_FALSE(contexts->HasContext<JetPackRunAnalyticsContext>());
}

TEST(JetpackRunAnalyticsLoggerFactoryTests, WithoutTheEventControllerTheFactoryNamesWhatIsMissing) {
    // Puts null in the controller's slot, so that Create fails whatever the slot held before.
    JetpackTestAnalytics::ScopedService<Events::EventController> none(nullptr);
    Events::LiveEvent event;
    event.Type = GameServer::Common::Models::Events::EventType::JetpackRun;
    try {
        JetpackRunAnalyticsLoggerFactory::Create(event, std::make_shared<JetpackRunTestPopups>());
        // Reached only if Create returns without throwing. An exception of another type is not
        // caught below and fails the test through the framework.
        ADD_FAILURE() << "no error";
    } catch (const Runtime::InvalidOperationException& error) {
        // Looks for part of the message only, so the rest of its wording may change.
        EXPECT_NE(std::string(error.what()).find("event controller"), std::string::npos) << error.what();
    }
}

TEST(JetpackRunAnalyticsLoggerFactoryTests, TheLoggerSendsWithTheEventsSavedRecordAndIdAndTheLocatorsServices) {
    Events::RegisterEventDataComponents();
    auto clock = std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    // The fake clock given to the controller is also the one registered in the locator below.
    auto controller = std::make_shared<Events::EventController>(
        clock,
        std::make_shared<GameStates::ReferenceDataProvider<Events::PersistentEventData>>(
            std::make_shared<Events::PersistentEventData>()),
        nullptr, nullptr, nullptr, nullptr, nullptr);
    Events::LiveEvent event;
    // Parsed from upper case, while the events are expected to carry the lower-case form of the
    // constant.
    event.SetId(Runtime::Guid::Parse("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"));
    event.Type = GameServer::Common::Models::Events::EventType::JetpackRun;
    // Written through the controller before the logger exists. The "3" expected below can reach
    // the event only if the factory gets this same record for the event, since a fresh one was
    // never given that count.
    controller->GetEventDataComponent<Events::JetpackRunEventData>(event)->TotalAttempts = 3;

    auto recorder = std::make_shared<JetpackTestAnalytics::RecordingAnalytics>();
    auto running = std::make_shared<Events::AnalyticsTesting::FakeRunningEvents>();
    // Each slot is a named local because a temporary would be destroyed at the end of its own
    // statement, before Create runs.
    JetpackTestAnalytics::ScopedService<Events::EventController> controllerSlot(controller);
    JetpackTestAnalytics::ScopedService<JetpackTestAnalytics::IAnalyticsLogger> loggerSlot(recorder);
    JetpackTestAnalytics::ScopedService<JetpackTestAnalytics::IPlayerStateAnalytics> stateSlot(recorder);
    JetpackTestAnalytics::ScopedService<JetpackTestAnalytics::IFeatureAccessTrackingService> accessSlot(
        std::make_shared<JetpackRunTestFeatureAccess>());
    JetpackTestAnalytics::ScopedService<Events::ILiveEventAnalytics> liveSlot(
        std::make_shared<Events::LiveEventAnalytics>(recorder, recorder, recorder, running));
    JetpackTestAnalytics::ScopedService<Commons::ServerTime::IServerTime> clockSlot(clock);
    JetpackTestAnalytics::ScopedService<JetpackTestAnalytics::IAnalyticsContextService> contextSlot(
        std::make_shared<JetpackTestAnalytics::AnalyticsContextService>());

    std::shared_ptr<IJetpackRunAnalyticsLogger> logger =
        JetpackRunAnalyticsLoggerFactory::Create(event, std::make_shared<JetpackRunTestPopups>());
    // Stops the test on a null logger before the calls below dereference it.
    ASSERT_TRUE(logger);
    logger->LogRunStarted("jetpack_key", "Ticket");
    logger->LogEventStarted();

    ASSERT_EQ(recorder->events.size(), 2u);
    EXPECT_EQ(recorder->events[0].second.at("live_ops_ids"), kJetpackTestEventId);
    EXPECT_EQ(recorder->events[0].second.at("event_id"), kJetpackTestEventId);
    EXPECT_EQ(recorder->events[0].second.at("event_level_attempts"), "3");
    EXPECT_EQ(recorder->events[1].first, "live_ops_start");
    // This test never sets the clock, so the expected time is the one the fake starts with.
    EXPECT_EQ(recorder->events[1].second.at("time_started"), "03/01/2026 12:00:00");
}

}  // namespace
}  // namespace Brask::Tezra::JetpackRun::Analytics
