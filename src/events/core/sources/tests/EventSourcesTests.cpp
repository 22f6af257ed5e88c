/*
 * Drives the server event provider, its cache and the source collection against an in-memory store
 * and a clock the tests set by hand. The provider tests share one store and one clock through a
 * fixture, so a second provider over the same store plays a relaunch. Replacing the active list
 * and detecting disabled events are separate steps, and detection looks only at events that were
 * already replaced. The collection tests put the provider between two static sources and check
 * order, forwarding and how far each call reaches.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "events/core/sources/EventCache.h"
#include "events/core/sources/EventSources.h"
#include "events/core/sources/ServerEventProvider.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Events::Testing {
namespace {

using GameServer::Common::Models::Events::Event;
using Runtime::DateTime;
using Runtime::TimeSpan;

class ServerEventProviderTest : public ::testing::Test {
protected:
    // One fixed UTC day, so windows and detection times can be compared by hour alone.
    DateTime At(int32_t hour, int32_t minute = 0) {
        return DateTime(2026, 3, 1, hour, minute, 0, Runtime::DateTimeKind::Utc);
    }
    std::unique_ptr<ServerEventProvider> Make() { return std::make_unique<ServerEventProvider>(store, time); }

    std::shared_ptr<MemoryObjectStore> store = std::make_shared<MemoryObjectStore>();
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> time =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
};

// Ids in list order, so one comparison checks both which events are present and how they are
// ordered.
std::vector<Runtime::Guid> EventSourcesTestsIds(const std::vector<SourceEventPtr>& events) {
    std::vector<Runtime::Guid> ids;
    for (const auto& event : events) ids.push_back(event->Id());
    return ids;
}

TEST_F(ServerEventProviderTest, HoursSinceRefreshRoundHalvesToEvenAndStartFarAboveAnyThreshold) {
    auto provider = Make();
    // The refresh time starts at DateTime::MinValue, which puts the distance to now far beyond 10
    // hours.
    EXPECT_GT(provider->GetHoursSinceLastRefresh(), 10);

    provider->SetActiveEvents({}).Wait();
    EXPECT_EQ(provider->GetHoursSinceLastRefresh(), 0);
    const DateTime refreshed = time->now;
    // 90 minutes are 1.5 hours and round up to the even 2. The 150 minutes below are 2.5 hours and
    // round down to 2, where rounding halves up would give 3.
    time->now = refreshed + TimeSpan::FromMinutes(90);
    EXPECT_EQ(provider->GetHoursSinceLastRefresh(), 2);
    time->now = refreshed + TimeSpan::FromMinutes(150);
    EXPECT_EQ(provider->GetHoursSinceLastRefresh(), 2);
}

TEST_F(ServerEventProviderTest, OnlyEventsDroppedAfterTheirEndBecomeDisabled) {
    auto provider = Make();
    // At the 12:00 detection this event still has two hours to run, the next one ended at 11:00,
    // and the third ended at 10:00 but is still being sent.
    const Event droppedEarly = MakeEvent(At(8), At(14));
    const Event droppedLate = MakeEvent(At(8), At(11));
    const Event keptAfterEnd = MakeEvent(At(8), At(10));
    provider->SetActiveEvents({droppedEarly, droppedLate, keptAfterEnd}).Wait();
    provider->SetActiveEvents({keptAfterEnd}).Wait();

    // Baseline, so that the checks below count only the writes made by the detections.
    const int32_t writesBefore = store->writes[ServerEventProvider::DISABLED_EVENT_CACHE_KEY];
    provider->DetectNewDisabledEvents(At(12));
    EXPECT_EQ(EventSourcesTestsIds(provider->DisabledEvents()), std::vector<Runtime::Guid>{droppedLate.Id()});
    EXPECT_EQ(EventSourcesTestsIds(provider->ActiveEvents()), std::vector<Runtime::Guid>{keptAfterEnd.Id()});
    EXPECT_EQ(store->writes[ServerEventProvider::DISABLED_EVENT_CACHE_KEY], writesBefore + 1);

    // The event dropped while running was forgotten: a detection after its end does not find it,
    // and the disabled cache is written even though nothing moved.
    provider->DetectNewDisabledEvents(At(15));
    EXPECT_EQ(EventSourcesTestsIds(provider->DisabledEvents()), std::vector<Runtime::Guid>{droppedLate.Id()});
    EXPECT_EQ(store->writes[ServerEventProvider::DISABLED_EVENT_CACHE_KEY], writesBefore + 2);

    // Both lists survive a relaunch; clearing empties the stored disabled list too.
    auto relaunched = Make();
    // The constructor alone has to fill both lists from the store, as this provider has had no
    // SetActiveEvents call.
    EXPECT_EQ(EventSourcesTestsIds(relaunched->ActiveEvents()), std::vector<Runtime::Guid>{keptAfterEnd.Id()});
    EXPECT_EQ(EventSourcesTestsIds(relaunched->DisabledEvents()), std::vector<Runtime::Guid>{droppedLate.Id()});
    relaunched->ClearDisabledEvents();
    EXPECT_TRUE(relaunched->DisabledEvents().empty());
    // Clearing writes an empty JSON list and keeps the key.
    EXPECT_EQ(store->strings[ServerEventProvider::DISABLED_EVENT_CACHE_KEY], "[]");
}

TEST_F(ServerEventProviderTest, OldActiveSetComparesObjectsSoARepeatedEventIsNotDisabled) {
    auto provider = Make();
    const Event ended = MakeEvent(At(8), At(10));
    provider->SetActiveEvents({ended}).Wait();
    // The server sends the same event again (a new object, same id), then an empty list.
    provider->SetActiveEvents({ended}).Wait();
    provider->SetActiveEvents({}).Wait();
    // Replacing an event takes it out of the active list at once; the disabled list changes only
    // with the detection below.
    EXPECT_TRUE(provider->ActiveEvents().empty());
    provider->DetectNewDisabledEvents(At(12));
    // Both replaced objects were waiting; each is listed, as the set holds objects, not ids.
    EXPECT_EQ(provider->DisabledEvents().size(), 2u);
}

TEST_F(ServerEventProviderTest, SetActiveEventsAnswersTheLastSubscribersTask) {
    auto provider = Make();
    // With no subscriber there is nothing to wait for, so the task comes back completed.
    EXPECT_TRUE(provider->SetActiveEvents({}).IsCompleted());

    std::vector<std::string> calls;
    // Stays open until SetResult, so the second subscriber's task is pending while the first one's
    // is already done.
    Runtime::TaskCompletionSource<void> pending;
    provider->OnActiveEventsUpdated().Subscribe([&] {
        calls.push_back("first");
        return Runtime::CompletedTask();
    });
    const auto second = provider->OnActiveEventsUpdated().Subscribe([&] {
        calls.push_back("second");
        return pending.Task();
    });
    Runtime::Task<void> raised = provider->SetActiveEvents({MakeEvent(At(8), At(14))});
    // Both subscribers have run, in the order they subscribed, before SetActiveEvents returns.
    // Only the task of the last one is still open.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(raised.IsCompleted());
    pending.SetResult();
    EXPECT_TRUE(raised.IsCompleted());

    // The first subscriber is now the last one, so its completed task becomes the answer.
    provider->OnActiveEventsUpdated().Unsubscribe(second);
    calls.clear();
    EXPECT_TRUE(provider->SetActiveEvents({}).IsCompleted());
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

TEST(EventCache, UnreadableOrMissingTextLoadsEmptyAndSavedListsComeBackInOrder) {
    auto store = std::make_shared<MemoryObjectStore>();
    EventCache cache(store, "active", "disabled");
    EXPECT_TRUE(cache.LoadEvents().empty());
    // Each text fails in its own way: nothing at all, an object or bare value where a list
    // belongs, entries that are not events, an unknown type name, or text cut off in the middle.
    // The cache answers each with an empty list and does not throw.
    for (const char* text : {"", "{}", "[1,2]", "[{\"Type\":\"NoSuchKind\"}]", "{\"Id\":", "null", "\"text\""}) {
        store->strings["active"] = text;
        EXPECT_TRUE(cache.LoadEvents().empty()) << text;
    }

    const DateTime start(2026, 3, 1, 8, 0, 0, Runtime::DateTimeKind::Utc);
    std::vector<Event> events{MakeEvent(start, start + TimeSpan::FromHours(2)),
                              MakeEvent(start, start + TimeSpan::FromHours(4),
                                        GameServer::Common::Models::Events::EventType::BlackPearlParty)};
    // Data is itself JSON text, so its quotes have to survive being stored inside another JSON
    // document.
    events[1].Data = "{\"Multiplier\":2}";
    cache.SaveDisabledEvents(events);
    const std::vector<Event> loaded = cache.LoadDisabledEvents();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].Id(), events[0].Id());
    EXPECT_EQ(loaded[1].Id(), events[1].Id());
    EXPECT_EQ(loaded[1].Type, events[1].Type);
    EXPECT_EQ(loaded[1].EndDate, events[1].EndDate);
    EXPECT_EQ(loaded[1].Data, events[1].Data);
    // The two lists have separate keys: the active one still holds the last unreadable text from
    // the loop.
    EXPECT_TRUE(cache.LoadEvents().empty());
}

TEST(EventSourceCollection, ConcatenatesSourcesInOrderAndForwardsTheirUpdates) {
    const DateTime start(2026, 3, 1, 8, 0, 0, Runtime::DateTimeKind::Utc);
    // The static source gets this very pointer, while the server provider is later given a copy of
    // the event.
    auto shared = std::make_shared<const Event>(MakeEvent(start, start + TimeSpan::FromHours(2)));
    auto other = std::make_shared<const Event>(MakeEvent(start, start + TimeSpan::FromHours(3)));
    auto first =
        std::make_shared<StaticEventSource>(std::vector<SourceEventPtr>{shared}, std::vector<SourceEventPtr>{other});
    auto store = std::make_shared<MemoryObjectStore>();
    auto server =
        std::make_shared<ServerEventProvider>(store, std::make_shared<Commons::ServerTime::Testing::FakeServerTime>());
    // The last source is empty and must leave the combined lists unchanged.
    EventSourceCollection collection({first, server, std::make_shared<StaticEventSource>()});

    int32_t raised = 0;
    collection.OnActiveEventsUpdated().Subscribe([&] {
        ++raised;
        return Runtime::CompletedTask();
    });
    server->SetActiveEvents({*shared, *other}).Wait();
    EXPECT_EQ(raised, 1);

    // Read afresh on each call: the first source's list, then the server's, duplicates kept.
    const std::vector<SourceEventPtr> active = collection.ActiveEvents();
    ASSERT_EQ(active.size(), 3u);
    // Compares pointers: the static source hands out the object it was given. The server's entry
    // for the same event is another object, so the next check goes by id.
    EXPECT_EQ(active[0], shared);
    EXPECT_EQ(EventSourcesTestsIds(active), (std::vector<Runtime::Guid>{shared->Id(), shared->Id(), other->Id()}));
    EXPECT_EQ(collection.DisabledEvents(), std::vector<SourceEventPtr>{other});

    // Detection reaches every source: the server's replaced list moves nothing (it was not
    // replaced yet), but its disabled cache is written.
    collection.DetectNewDisabledEvents(start + TimeSpan::FromHours(5));
    EXPECT_EQ(store->writes[ServerEventProvider::DISABLED_EVENT_CACHE_KEY], 1);
    collection.ClearDisabledEvents();
    // The static source ignores clearing, so its disabled event is still listed.
    EXPECT_EQ(collection.DisabledEvents(), std::vector<SourceEventPtr>{other});
}

TEST(EventSourceCollection, OverNoSourcesIsEmptyAndStaticSourcesIgnoreDetection) {
    EventSourceCollection empty({});
    EXPECT_TRUE(empty.ActiveEvents().empty());
    EXPECT_TRUE(empty.DisabledEvents().empty());
    // Raising with no sources and no subscribers must still give a completed task to wait on.
    EXPECT_TRUE(empty.OnActiveEventsUpdated().Raise().IsCompleted());

    StaticEventSource none;
    none.DetectNewDisabledEvents(DateTime::MaxValue());
    none.ClearDisabledEvents();
    EXPECT_TRUE(none.ActiveEvents().empty());
    EXPECT_TRUE(none.DisabledEvents().empty());
}

}  // namespace
}  // namespace Brask::Tezra::Events::Testing
