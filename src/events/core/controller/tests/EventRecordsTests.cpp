/*
 * Checks three separate pieces of event code, each test building its own input and sharing nothing
 * with the others. The first puts a recording client behind the events adapter and reads its
 * request list to see what gets through while offline. The second moves a fake clock across the
 * edges of an event's grace period. The third merges two costume chest records, once from each
 * side.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "events/core/controller/tests/ControllerTestSupport.h"

#include "bootstrap/testing/FakeServerTime.h"
#include "events/core/controller/EventExtensions.h"
#include "events/core/controller/EventsClientAdapters.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Events::Testing {
namespace {

using Runtime::DateTime;
using Runtime::TimeSpan;

TEST(EventsClientAdapter, OfflineAsksNothingAndAnswersNoEventsWhileUnlockingStillAsks) {
    auto events = std::make_shared<RecordingGatewayEventsClient>();
    events->scheduled.ScheduledEvents.push_back(MakeEvent(DateTime(2026, 3, 1), DateTime(2026, 3, 2)));
    auto offline = std::make_shared<OfflineSwitch>();
    EventsClientAdapter adapter(std::make_shared<EventsOnlyGateway>(events), offline);

    offline->offline = true;
    EXPECT_TRUE(adapter.GetScheduledEventsAsync().Result().ScheduledEvents.empty());
    // One event is scheduled, so the empty answer together with the empty request list shows that
    // the offline path never reached the client.
    EXPECT_TRUE(events->requests.empty());
    const Runtime::Guid eventId = Runtime::Guid::NewGuid();
    adapter.UnlockPersonalAsync(eventId).Wait();
    EXPECT_EQ(events->requests, std::vector<std::string>{"unlock " + eventId.ToString()});

    offline->offline = false;
    EXPECT_EQ(adapter.GetScheduledEventsAsync().Result().ScheduledEvents.size(), 1u);
    EXPECT_EQ(events->requests.back(), "scheduled_events");
}

TEST(EventExtensions, GraceRulesAtTheEdgesOfThePlayablePart) {
    auto event = MakeEvent(DateTime(2026, 3, 1, 8, 0, 0), DateTime(2026, 3, 1, 12, 0, 0));
    event.GracePeriod = TimeSpan::FromHours(1);
    Commons::ServerTime::Testing::FakeServerTime time;
    struct Case {
        DateTime now;
        bool endedOrInGrace;
        bool inGrace;
    };
    // The event ends at 12:00 with one hour of grace, so its playable part ends at 11:00. That
    // moment itself still counts as playable, one tick later grace begins, and at 12:00 the event
    // has ended and grace is over.
    const Case cases[] = {
        {DateTime(2026, 3, 1, 11, 0, 0), false, false},
        {DateTime(2026, 3, 1, 11, 0, 0) + TimeSpan::FromTicks(1), true, true},
        {DateTime(2026, 3, 1, 12, 0, 0), true, false},
    };
    for (const Case& c : cases) {
        time.now = c.now;
        EXPECT_EQ(EventExtensions::HasEndedOrInGracePeriod(event, time), c.endedOrInGrace) << c.now.ToString();
        EXPECT_EQ(EventExtensions::IsInGracePeriod(event, time), c.inGrace) << c.now.ToString();
    }
    EXPECT_EQ(EventExtensions::GetEndTimeWithoutGracePeriod(event), DateTime(2026, 3, 1, 11, 0, 0));

    // Without a grace period the event is never in it and has ended once now passes its end.
    event.GracePeriod = TimeSpan();
    // One tick past the end is needed because the last playable moment, as in the first case
    // above, does not yet count as ended.
    time.now = event.EndDate + TimeSpan::FromTicks(1);
    EXPECT_TRUE(EventExtensions::HasEndedOrInGracePeriod(event, time));
    EXPECT_FALSE(EventExtensions::IsInGracePeriod(event, time));
}

TEST(PersistentCostumeChestData, ResolveTakesTheLargerClaimsAndKeepsUnknownMembersOfBoth) {
    auto make = [](int32_t claims, std::optional<std::string> eventId, const char* unknown) {
        auto data = std::make_shared<PersistentCostumeChestData>();
        data->NumberOfClaims = claims;
        data->EventId = std::move(eventId);
        data->UnknownData() = Runtime::Json::JsonValue(nlohmann::ordered_json::parse(unknown));
        return data;
    };
    // Both sides carry "Shared" with different values, so the merge has to choose between them,
    // while "LocalOnly" and "RemoteOnly" each exist on one side.
    auto local = make(3, "", R"({"Shared":"local","LocalOnly":1})");
    auto remote = make(5, "chest-b", R"({"Shared":"remote","RemoteOnly":2})");
    local->LastClaimDate = DateTime(2026, 3, 1);
    remote->LastClaimDate = DateTime(2026, 3, 2);

    auto resolved = std::dynamic_pointer_cast<PersistentCostumeChestData>(local->Resolve(remote));
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->NumberOfClaims, 5);
    EXPECT_EQ(resolved->EventId, "chest-b");
    EXPECT_EQ(resolved->LastClaimDate, DateTime(2026, 3, 2));
    // The local "Shared" value wins although the remote record has the larger claim count: unknown
    // members do not follow the claims.
    EXPECT_EQ(resolved->UnknownData().Get(),
              nlohmann::ordered_json::parse(R"({"Shared":"local","LocalOnly":1,"RemoteOnly":2})"));

    // Here the receiver holds the larger count, so a merge that simply took the remote record
    // would fail.
    auto named = make(5, "chest-a", "{}");
    auto back = std::dynamic_pointer_cast<PersistentCostumeChestData>(named->Resolve(make(3, "chest-b", "{}")));
    EXPECT_EQ(back->NumberOfClaims, 5);
    EXPECT_EQ(back->EventId, "chest-a");
}

}  // namespace
}  // namespace Brask::Tezra::Events::Testing
