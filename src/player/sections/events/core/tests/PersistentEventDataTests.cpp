/*
 * Tests the per-event store of the player document through its whole life: creating a component,
 * saving it, reading it back, expiring it and resolving two copies. Components are handed out as
 * shared objects, while the saved form is text keyed by event ID in EventData, with
 * EventTypeIdPairs listing which IDs belong to a type. Tests that look at the text therefore call
 * OnPreSave first. Notification entries and the choice between a local and a remote copy are
 * covered separately.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "player/document/ObjectConvert.h"
#include "player/sections/events/core/EventDataRecords.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::Events {
namespace {

using GameServer::Common::Models::Events::Event;
using GameServer::Common::Models::Events::EventType;
using Runtime::DateTime;
using Runtime::TimeSpan;

// Fixed end date of the test events, so expected deletion dates can be worked out from it exactly.
const DateTime kEnd(2026, 3, 10, 12, 0, 0, Runtime::DateTimeKind::Utc);

// Gives each event a new random ID, so two events of one type within a test never share an entry.
Event MakeEvent(EventType type) {
    Event event;
    event.SetId(Runtime::Guid::NewGuid());
    event.Type = type;
    event.StartDate = kEnd - TimeSpan::FromDays(3);
    event.EndDate = kEnd;
    return event;
}

// The first request creates the component and fixes its deletion date: an end of 10 March plus 14
// days gives 24 March, 12:00 UTC. The second request must return the same object, or progress
// written through one pointer would be missing from the other.
TEST(PersistentEventData, NewDataExpiresFourteenDaysAfterTheEventAndTheFirstCleanupAfterRemovesIt) {
    PersistentEventData data;
    const Event event = MakeEvent(EventType::BringTheAngerEvent);
    auto component = data.GetEventData<BringTheAngerEventData>(event, 14);
    EXPECT_EQ(component->DeletionDate(), kEnd + TimeSpan::FromDays(14));
    EXPECT_EQ(data.GetEventData<BringTheAngerEventData>(event, 14), component);
    component->PigsPopped = 7;
    // Saving puts the component's text under its event ID and stamps SaveDate with the time passed
    // in.
    data.OnPreSave(kEnd);
    ASSERT_TRUE(data.EventData.contains(event.Id().ToString()));
    EXPECT_EQ(data.SaveDate, kEnd);

    Commons::ServerTime::Testing::FakeServerTime time{Runtime::DateTime()};
    // The limit is exclusive: at the deletion date itself the data stays, and one tick later it
    // goes.
    time.now = component->DeletionDate();
    data.CleanupEventData(time);
    EXPECT_TRUE(data.HasEventData(event.Id()));
    time.now = component->DeletionDate() + TimeSpan::FromTicks(1);
    data.CleanupEventData(time);
    EXPECT_FALSE(data.HasEventData(event.Id()));
    // Cleanup has to clear the type list and the saved text as well as the component, otherwise
    // the entry would come back on the next load.
    EXPECT_TRUE(data.EventTypeIdPairs.empty());
    EXPECT_TRUE(data.EventData.empty());
}

TEST(PersistentEventData, SavedComponentsComeBackThroughTheDocumentAndWrongClassesAreCastErrors) {
    PersistentEventData data;
    const Event anger = MakeEvent(EventType::BringTheAngerEvent);
    const Event meta = MakeEvent(EventType::MiniMetaEvent);
    // Five billion does not fit in 32 bits, so this also checks that the count keeps its full
    // width through the text.
    data.GetEventData<BringTheAngerEventData>(anger, 14)->PigsPopped = 5'000'000'000;
    data.GetEventData<MiniMetaEventData>(meta, 14)->LeaderboardDetails().TrackedScore = 12;
    data.OnPreSave(kEnd);

    auto loaded = Player::CloneByConversion(data);
    // Stored text counts before anything of it is read.
    EXPECT_TRUE(loaded->HasEventData(anger.Id()));
    // Reading by ID turns the stored text into a component, with the deletion date it was saved
    // with.
    std::shared_ptr<BringTheAngerEventData> readAnger;
    ASSERT_TRUE(loaded->TryGetEventData(anger.Id(), readAnger));
    EXPECT_EQ(readAnger->PigsPopped, 5'000'000'000);
    EXPECT_EQ(readAnger->DeletionDate(), kEnd + TimeSpan::FromDays(14));
    auto byType = loaded->GetEventsData<MiniMetaEventData>(EventType::MiniMetaEvent);
    ASSERT_EQ(byType.size(), 1u);
    EXPECT_EQ(byType.at(meta.Id())->LeaderboardDetails().TrackedScore, 12);

    // The ID already holds data of another class. The request throws instead of replacing it,
    // which would lose the player's progress.
    EXPECT_THROW(loaded->GetEventData<MiniMetaEventData>(anger, 14), Runtime::InvalidCastException);
    std::shared_ptr<BracketTournamentEventData> none;
    EXPECT_FALSE(loaded->TryGetEventData(Runtime::Guid::NewGuid(), none));
}

TEST(PersistentEventData, UnreadableTextIsReplacedByNewDataListedOnce) {
    PersistentEventData data;
    const Event meta = MakeEvent(EventType::MiniMetaEvent);
    // The JSON stops after the colon and cannot be parsed. Its type pair is already listed, so the
    // replacement must reuse that pair; a second one would make the count below 2.
    data.EventData.insert_or_assign(meta.Id().ToString(), std::string("{\"HasCollectedReward\":"));
    data.EventTypeIdPairs.push_back(EventTypeIdPair{meta.Type, meta.Id()});

    auto created = data.GetEventData<MiniMetaEventData>(meta, 14);
    EXPECT_FALSE(created->HasCollectedReward);
    EXPECT_EQ(data.EventTypeIdPairs.size(), 1u);
    EXPECT_EQ(data.GetEventsData<MiniMetaEventData>(EventType::MiniMetaEvent).size(), 1u);

    // A text without details reads as empty details, which the next save writes.
    const Event other = MakeEvent(EventType::MiniMetaEvent);
    // This entry has text but no type pair, and the lookup by ID still finds it.
    data.EventData.insert_or_assign(other.Id().ToString(), std::string("{\"HasCollectedReward\":true}"));
    std::shared_ptr<MiniMetaEventData> read;
    ASSERT_TRUE(data.TryGetEventData(other.Id(), read));
    EXPECT_TRUE(read->HasCollectedReward);
    EXPECT_FALSE(read->LeaderboardDetails().LeaderboardKey.has_value());
    EXPECT_EQ(read->LeaderboardDetails().TrackedScore, 0);
    data.OnPreSave(kEnd);
    // The exact match also shows that an absent LeaderboardKey is left out of the text, while a
    // zero score is written.
    EXPECT_NE(data.EventData.at(other.Id().ToString()).find("\"LeaderboardDetails\":{\"TrackedScore\":0}"),
              std::string::npos);
}

TEST(PersistentEventData, NotificationEntriesStayOnePerEventAndFollowTheServerEvents) {
    PersistentEventData data;
    const Runtime::Guid first = Runtime::Guid::NewGuid();
    const Runtime::Guid second = Runtime::Guid::NewGuid();
    // Two entries for one event are pushed in directly to set up a duplicate. Adding for that
    // event later must drop both and append the new one, leaving second, then first.
    data.EventNotifications.push_back(EventNotificationData{first, {kEnd}});
    data.EventNotifications.push_back(EventNotificationData{first, {kEnd, kEnd}});
    data.AddEventNotificationData(second, {kEnd});
    data.AddEventNotificationData(first, {kEnd - TimeSpan::FromHours(1)});
    ASSERT_EQ(data.EventNotifications.size(), 2u);
    EXPECT_EQ(data.EventNotifications.back().EventId, first);
    EXPECT_EQ(data.GetEventNotificationData(first), std::vector<DateTime>{kEnd - TimeSpan::FromHours(1)});

    // The argument lists the events to keep, so first loses its entry and second stays.
    data.CleanupNotificationData({second});
    EXPECT_FALSE(data.GetEventNotificationData(first).has_value());
    data.ClearEventNotificationData(second);
    EXPECT_TRUE(data.EventNotifications.empty());
}

// The later SaveDate wins as a whole, with no merging of event entries. On a tie the receiver is
// returned.
TEST(PersistentEventData, ResolveTakesTheLaterSavedCopyWholeAndKeepsUnknownMembers) {
    auto local = std::make_shared<PersistentEventData>();
    auto remote = std::make_shared<PersistentEventData>();
    local->SaveDate = kEnd;
    remote->SaveDate = kEnd;
    local->EventData.insert_or_assign("local", std::string("{}"));
    remote->UnknownData() = Runtime::Json::JsonValue(nlohmann::ordered_json::parse("{\"FromNewerClient\":1}"));
    EXPECT_EQ(local->Resolve(remote), local);

    remote->SaveDate = kEnd + TimeSpan::FromSeconds(1);
    local->UnknownData() = Runtime::Json::JsonValue(nlohmann::ordered_json::parse("{\"LocalOnly\":2}"));
    auto resolved = std::dynamic_pointer_cast<PersistentEventData>(local->Resolve(remote));
    ASSERT_EQ(resolved, remote);
    // The remote copy is one second newer, so the local entry is dropped, yet the local unknown
    // member moves over and appears in the written document.
    EXPECT_FALSE(resolved->EventData.contains("local"));
    EXPECT_NE(Player::DictionaryExtensions::ToDictionary(*resolved).dump().find("LocalOnly"), std::string::npos);
}

}  // namespace
}  // namespace Brask::Tezra::Events
