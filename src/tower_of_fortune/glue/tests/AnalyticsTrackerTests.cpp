// The tower's analytics: action reports with the run's statistics, the configuration attached to
// a high enough collect, the costume event's id, and the live events reported as started and ended.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/tests/EventBusTestSupport.h"
#include "commons/system/DateTimeProvider.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/text/Base64.h"
#include "server/model/events/EventConfigurations.h"
#include "tower_of_fortune/data_driven/tests/DataDrivenTestSupport.h"
#include "tower_of_fortune/events/TowerOfFortuneEvents.h"
#include "tower_of_fortune/glue/analytics/AnalyticsTracker.h"
#include "tower_of_fortune/model/RezidEdUrereruGameModel.h"
#include "tower_of_fortune/model/RezidEdUrereruStats.h"

namespace Brask::Tezra::RezidEdUrereru::Analytics {
namespace {

namespace EventModels = GameServer::Common::Models::Events;

// Floor and statistics are plain public fields the tests write directly. The fixed seed 77 makes
// the reported seed recognisable, and a card pick throws, so reporting that tried to play the run
// would fail the test.
class AnalyticsTrackerTestsFakeModel final : public IRezidEdUrereruGameModel {
public:
    int32_t FloorNumber() const override { return floor; }
    bool LogEnabled() const override { return false; }
    void SetLogEnabled(bool) override {}
    RezidEdUrereruStats& Stats() override { return stats; }
    int32_t InitialSeed() const override { return 77; }
    void MarkComplete() override {}
    CardSelectionContext SelectCardAtIndex(int32_t) override { throw Runtime::NotSupportedException("pick"); }
    void ContinueAndTrackPayment(int32_t, bool) override {}
    void SetFloorNumber(int32_t value) override { floor = value; }
    std::optional<Rewards::RewardList> CollectRewards() override { return std::nullopt; }

    int32_t floor = 1;
    RezidEdUrereruStats stats;
};

// The arguments of one recorded call, kept so a test can check them after the tracker has
// returned.
struct LiveReport {
    ::Brask::Tezra::Events::LiveEventAction action;
    std::string name;
    std::string id;
    Runtime::DateTime start;
};

// Records only the SendEvent form that carries a run type and an id. The other two forms are
// dropped, so the number of reports counts that one form alone.
class RecordingLiveEventAnalytics final : public ::Brask::Tezra::Events::ILiveEventAnalytics {
public:
    void ReportLiveEventStarted(EventModels::EventType, std::optional<Runtime::DateTime>) override {}
    void TrySendEvent(::Brask::Tezra::Events::LiveEventAction, EventModels::EventType, Runtime::DateTime) override {}
    void SendEvent(::Brask::Tezra::Events::LiveEventAction action, const std::string& eventRunType,
                   const std::string& eventId, Runtime::DateTime startTime) override {
        reports.push_back({action, eventRunType, eventId, startTime});
    }
    std::vector<LiveReport> reports;
};

class AnalyticsTrackerTest : public ::testing::Test {
protected:
    // Builds the tracker over the fixture's fakes. Whatever the tracker may read while it is
    // built, such as the configuration or the clock, has to be set before this call.
    AnalyticsTracker Make() {
        AnalyticsTracker::Services services;
        services.Events = bus;
        services.LiveEventAnalytics = live;
        // Looks through `running` at the moment of the call and gives the first event of that
        // type, or null when there is none. It captures the fixture, so a tracker must not outlive
        // its test.
        services.GetEventByType = [this](EventModels::EventType type) -> ::Brask::Tezra::Events::LiveEventPtr {
            for (const auto& event : running)
                if (event->Type == type) return event;
            return nullptr;
        };
        return AnalyticsTracker(model, config, ::Brask::Tezra::Configuration::TweakDataConfiguration{}, services);
    }
    static ::Brask::Tezra::Events::LiveEventPtr Costume(const std::string& hatSetId, const Runtime::Guid& id) {
        auto configuration = std::make_shared<EventModels::TOFCostumeEventConfiguration>();
        configuration->SetHatSetId(hatSetId);
        // The const is cast away because the id is set after the helper has built the event.
        auto event = std::const_pointer_cast<EventModels::Event>(
            Testing::MakeLiveEvent(EventModels::EventType::TOFCostumeEvent, configuration));
        event->SetId(id);
        return event;
    }

    std::shared_ptr<BackendTests::TestEventManager> bus = std::make_shared<BackendTests::TestEventManager>();
    // Built from `bus`, so it has to stay declared after it: members are initialised in
    // declaration order.
    std::shared_ptr<std::vector<TowerOfFortune::RezidEdUrereruActionEventArgs>> sent =
        bus->Record<TowerOfFortune::RezidEdUrereruActionEventArgs>();
    std::shared_ptr<RecordingLiveEventAnalytics> live = std::make_shared<RecordingLiveEventAnalytics>();
    std::shared_ptr<AnalyticsTrackerTestsFakeModel> model = std::make_shared<AnalyticsTrackerTestsFakeModel>();
    RezidEdUrereruConfiguration config;
    std::vector<::Brask::Tezra::Events::LiveEventPtr> running;
};

// The statistics all have different values, so two swapped fields would show up in the checks
// below.
TEST_F(AnalyticsTrackerTest, ReportsTheRunsStatisticsWithTheFloorAndGemsGiven) {
    model->floor = 12;
    model->stats.GemsGained = 3;
    model->stats.FeathersGained = 4;
    model->stats.PigsEncountered = 2;
    model->stats.GemsSpent = 40;
    model->stats.PigDetectorChargedGained = 6;
    model->stats.JackpotEggShardsGained = 9;
    AnalyticsTracker tracker = Make();
    // The long form names the gems itself: 25 is expected in the report although the statistics
    // say 40.
    tracker.SendEvent("continue", 12, 25, nullptr);
    tracker.SendEvent("init", nullptr);
    ASSERT_EQ(sent->size(), 2u);
    // Taken after both events are sent, since another entry could make the vector move its
    // elements and leave the reference dangling.
    const auto& paid = sent->at(0);
    EXPECT_EQ(paid.Action, "continue");
    EXPECT_EQ(paid.GemsGained, 3);
    EXPECT_EQ(paid.FeathersGained, 4);
    EXPECT_EQ(paid.Floor, 12);
    EXPECT_EQ(paid.PigsEncountered, 2);
    EXPECT_EQ(paid.GemsSpent, 25);
    EXPECT_EQ(paid.PigDetectorChargesGained, 6);
    EXPECT_EQ(paid.JackpotEggShardsGained, 9);
    // No costume event was passed, so the id is empty, and an action other than a collect carries
    // no configuration.
    EXPECT_EQ(paid.EventId, "");
    EXPECT_EQ(paid.Data, "");
    EXPECT_EQ(paid.InitialSeed, 77);
    EXPECT_EQ(sent->at(1).GemsSpent, 40);  // the short form: the run's gems spent
}

// Three reports mark the boundary: a collect on floor 29 and another action on floor 30 carry no
// data, and only the collect on floor 30 does. Floor and action must both fit.
TEST_F(AnalyticsTrackerTest, ACollectFromFloorThirtyCarriesTheConfiguration) {
    config.AmountOfFloors = 42;
    AnalyticsTracker tracker = Make();
    // The floor changes after the tracker is built, so the test also relies on the model being
    // asked at each send.
    model->floor = 29;
    tracker.SendEvent("collect", nullptr);
    model->floor = 30;
    tracker.SendEvent("gained_reward", nullptr);
    tracker.SendEvent("collect", nullptr);
    ASSERT_EQ(sent->size(), 3u);
    EXPECT_EQ(sent->at(0).Data, "");
    EXPECT_EQ(sent->at(1).Data, "");
    ASSERT_FALSE(sent->at(2).Data.empty());
    // The data is Base64 over the configuration's JSON. Reading it back and checking one changed
    // field avoids tying the test to the exact text, such as the order of the fields.
    const std::vector<uint8_t> bytes = Runtime::FromBase64(sent->at(2).Data);
    const auto back = Runtime::Json::Deserialize<RezidEdUrereruConfiguration>(std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(back.AmountOfFloors, 42);
}

// The hat set id comes first, then an underscore, then the event id. A null event gives an empty
// string instead of failing, which lets callers pass whatever event they have.
TEST_F(AnalyticsTrackerTest, TheCostumeEventIdJoinsTheHatSetAndTheEventId) {
    const Runtime::Guid id = Runtime::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(AnalyticsTracker::GetCostumeEventIdForAnalytics(Costume("Crown", id)),
              "Crown_0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(AnalyticsTracker::GetCostumeEventIdForAnalytics(nullptr), "");
    AnalyticsTracker tracker = Make();
    // The short form takes the event itself, and the same joined id has to reach the report.
    tracker.SendEvent("forfeit", Costume("Crown", id));
    EXPECT_EQ(sent->at(0).EventId, "Crown_0f8fad5b-d9cb-469f-a165-70867728950e");
}

TEST_F(AnalyticsTrackerTest, StartedLiveEventsEndWithTheTrackersStartTimeEachTimeAsked) {
    // The clock is pinned before the tracker is built, because the end reports must carry exactly
    // this time; a running clock would make the comparison fail.
    const Runtime::DateTime opened(2026, 5, 4, 10, 0, 0, Runtime::DateTimeKind::Utc);
    ::Brask::Commons::System::DateTimeProvider::SetUtcNow(opened);
    const Runtime::Guid id = Runtime::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    // Only the costume event runs, so the lookup for any other type gives null.
    running = {Costume("Crown", id)};
    AnalyticsTracker tracker = Make();
    tracker.SendLiveEventStarted(EventModels::EventType::BigDayEvent);  // none running: nothing
    tracker.SendLiveEventStarted(EventModels::EventType::TOFCostumeEvent);
    ASSERT_EQ(live->reports.size(), 1u);
    EXPECT_EQ(live->reports[0].action, ::Brask::Tezra::Events::LiveEventAction::Start);
    EXPECT_EQ(live->reports[0].name, "TOFCostumeEvent");
    EXPECT_EQ(live->reports[0].id, "0f8fad5b-d9cb-469f-a165-70867728950e");
    // The start report carries a default time here, not the pinned clock; only the end reports use
    // the latter.
    EXPECT_EQ(live->reports[0].start, Runtime::DateTime());
    tracker.SendLiveEventsEnded();
    // Ending does not forget the started event: one start and two ends make three reports.
    tracker.SendLiveEventsEnded();
    ASSERT_EQ(live->reports.size(), 3u);
    // Index 0 is the start report, so the loop covers both ends.
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(live->reports[i].action, ::Brask::Tezra::Events::LiveEventAction::End);
        EXPECT_EQ(live->reports[i].start, opened);
    }
    ::Brask::Commons::System::DateTimeProvider::Reset();
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::Analytics
