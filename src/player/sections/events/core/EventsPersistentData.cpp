/*
 * Looks up, creates, expires and saves per-event components, and decides what survives when two
 * copies of a section meet. A component goes from stored text to a held object on its first
 * successful lookup, and later lookups share that object. OnPreSave has to run before the section
 * is written, since it turns held objects back into text. Deletion must clear the held object as
 * well as the text, or the next save would bring the text back. Each Resolve merges by its own
 * rule, and some change one of the two copies in place.
 */
#include "player/sections/events/core/EventsPersistentData.h"

#include <algorithm>

#include "bootstrap/commons/time/IServerTime.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::Events {

using GameServer::Common::Models::Events::Event;
using GameServer::Common::Models::Events::EventType;

namespace {

std::string Key(const Runtime::Guid& id) { return id.ToString(); }

}  // namespace

std::shared_ptr<IEventData> PersistentEventData::GetEventData(const EventDataClass& dataClass, const Event& event,
                                                              int32_t expiryDays) {
    if (auto found = Find(dataClass, event.Id())) return found;
    std::shared_ptr<IEventData> created = dataClass.Create();
    // A component that starts at the latest date keeps it and so does not expire. One that starts
    // at the earliest date would go at the next cleanup without this step. An event ending on 10
    // March with expiryDays 7 gives 17 March, at the same time of day.
    if (created->DeletionDate() != Runtime::DateTime::MaxValue())
        created->SetDeletionDate(event.EndDate + Runtime::TimeSpan::FromDays(expiryDays));
    m_deserializedEventData.insert_or_assign(event.Id(), created);
    // Unreadable stored text leaves the id's pair in place; the id keeps one pair of each kind.
    const bool listed = std::any_of(EventTypeIdPairs.begin(), EventTypeIdPairs.end(), [&](const EventTypeIdPair& pair) {
        return pair.Id == event.Id() && pair.Type == event.Type;
    });
    if (!listed) EventTypeIdPairs.push_back(EventTypeIdPair{event.Type, event.Id()});
    return created;
}

// A held object is returned whatever dataClass says, so typed callers must check its class
// afterwards, which Cast does.
std::shared_ptr<IEventData> PersistentEventData::Find(const EventDataClass& dataClass, const Runtime::Guid& id) {
    auto held = m_deserializedEventData.find(id);
    if (held != m_deserializedEventData.end()) return held->second;
    auto stored = EventData.find(Key(id));
    if (stored == EventData.end()) return nullptr;
    std::shared_ptr<IEventData> read;
    try {
        read = dataClass.Parse(stored->second);
    } catch (const std::exception&) {
        // The unreadable text stays in EventData and nothing is held, so a later lookup parses it
        // again unless a new component has been created for the id.
        return nullptr;
    }
    m_deserializedEventData.insert_or_assign(id, read);
    return read;
}

std::vector<Runtime::Guid> PersistentEventData::IdsOfType(EventType type) const {
    std::vector<Runtime::Guid> ids;
    for (const EventTypeIdPair& pair : EventTypeIdPairs) {
        if (pair.Type == type && std::find(ids.begin(), ids.end(), pair.Id) == ids.end()) ids.push_back(pair.Id);
    }
    return ids;
}

// The text is not parsed here, so true does not promise a component: unreadable text counts, yet
// Find returns null for it.
bool PersistentEventData::HasEventData(const Runtime::Guid& eventId) const {
    return m_deserializedEventData.contains(eventId) || EventData.contains(Key(eventId));
}

void PersistentEventData::CleanupEventData(const Commons::ServerTime::IServerTime& time) {
    const Runtime::DateTime now = time.Now();
    // Ids are collected first because DeleteEventData erases from the dictionary being walked. The
    // comparison is strict, so a component whose date equals now stays.
    std::vector<Runtime::Guid> expired;
    for (const auto& entry : m_deserializedEventData)
        if (entry.second->DeletionDate() < now) expired.push_back(entry.first);
    for (const Runtime::Guid& id : expired) DeleteEventData(id);
}

void PersistentEventData::DeleteEventData(const Runtime::Guid& eventId) {
    std::erase_if(EventTypeIdPairs, [&](const EventTypeIdPair& pair) { return pair.Id == eventId; });
    m_deserializedEventData.erase(eventId);
    EventData.erase(Key(eventId));
}

// An id recorded with an empty list gives an empty vector, while an unknown id gives nullopt, so
// callers can tell the two apart.
std::optional<std::vector<Runtime::DateTime>> PersistentEventData::GetEventNotificationData(
    const Runtime::Guid& eventId) const {
    for (const EventNotificationData& entry : EventNotifications)
        if (entry.EventId == eventId) return entry.Notifications;
    return std::nullopt;
}

void PersistentEventData::AddEventNotificationData(const Runtime::Guid& eventId,
                                                   std::vector<Runtime::DateTime> notifications) {
    ClearEventNotificationData(eventId);
    EventNotifications.push_back(EventNotificationData{eventId, std::move(notifications)});
}

void PersistentEventData::ClearEventNotificationData(const Runtime::Guid& eventId) {
    std::erase_if(EventNotifications, [&](const EventNotificationData& entry) { return entry.EventId == eventId; });
}

void PersistentEventData::CleanupNotificationData(const std::unordered_set<Runtime::Guid>& serverEventGuids) {
    std::erase_if(EventNotifications,
                  [&](const EventNotificationData& entry) { return !serverEventGuids.contains(entry.EventId); });
}

void PersistentEventData::OnPreSave(const Runtime::DateTime& saveDate) {
    SaveDate = saveDate;
    for (const auto& entry : m_deserializedEventData) {
        // typeid on a reference to a polymorphic object gives its actual class, which selects the
        // matching serializer.
        const IEventData& component = *entry.second;
        const EventDataClass* dataClass = EventDataClasses::Find(typeid(component));
        // Only registered classes are ever held: every component was made or read through one.
        if (dataClass) EventData.insert_or_assign(Key(entry.first), dataClass->Serialize(*entry.second));
    }
}

std::shared_ptr<Commons::Persistence::ConflictHandlingData> PersistentEventData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto other = std::dynamic_pointer_cast<PersistentEventData>(otherObject);
    // The other copy wins only with a strictly later date. Event data found only in the losing
    // copy is not merged in.
    if (!other || SaveDate >= other->SaveDate) return KeepLocal(otherObject);
    KeepUnknownMembersOf(other->m_unknownData, m_unknownData);
    return other;
}

std::shared_ptr<Commons::Persistence::ConflictHandlingData> PersistentLocalEventCollectionData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto other = std::dynamic_pointer_cast<PersistentLocalEventCollectionData>(otherObject);
    if (!other) return KeepLocal(otherObject);
    const bool thisIsNewer = SaveDate >= other->SaveDate;
    std::shared_ptr<PersistentLocalEventCollectionData> newer =
        thisIsNewer ? std::static_pointer_cast<PersistentLocalEventCollectionData>(Self()) : other;
    const PersistentLocalEventCollectionData& older = thisIsNewer ? *other : *this;
    // Checks newer's lists as they stand at each call, so events added by the first loop count in
    // the second. Say newer has A active and B disabled, and older has B and C active, C and D
    // disabled: B is skipped, C joins the active list once, and D joins the disabled one.
    auto holds = [&](const Runtime::Guid& id) {
        auto sameId = [&](const Event& event) { return event.Id() == id; };
        return std::any_of(newer->ActiveLocalEvents.begin(), newer->ActiveLocalEvents.end(), sameId) ||
               std::any_of(newer->DisabledLocalEvents.begin(), newer->DisabledLocalEvents.end(), sameId);
    };
    for (const Event& event : older.ActiveLocalEvents)
        if (!holds(event.Id())) newer->ActiveLocalEvents.push_back(event);
    for (const Event& event : older.DisabledLocalEvents)
        if (!holds(event.Id())) newer->DisabledLocalEvents.push_back(event);
    KeepUnknownMembersOf(newer->m_unknownData, older.m_unknownData);
    return newer;
}

namespace {

void EventsPersistentDataResolveStreak(DailyChallengeStreakData& into, const DailyChallengeStreakData& other) {
    // Both indexes are taken from the same copy so that they stay a pair. With 3 and 2 here
    // against 5 and 4 there, the result is 5 and 4; on equal current indexes nothing changes.
    if (into.CurrentStreakIndex >= other.CurrentStreakIndex) return;
    into.CurrentStreakIndex = other.CurrentStreakIndex;
    into.LastKnownStreakIndex = other.LastKnownStreakIndex;
}

}  // namespace

std::shared_ptr<Commons::Persistence::ConflictHandlingData> DailyChallengeData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto other = std::dynamic_pointer_cast<DailyChallengeData>(otherObject);
    if (!other) return KeepLocal(otherObject);
    EventsPersistentDataResolveStreak(DailyChallengeStreakData, other->DailyChallengeStreakData);
    EventsPersistentDataResolveStreak(GruntharPanicStreakData, other->GruntharPanicStreakData);
    KeepUnknownMembersOf(m_unknownData, other->m_unknownData);
    return Self();
}

std::shared_ptr<Commons::Persistence::ConflictHandlingData> PersistentCostumeChestData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto other = std::dynamic_pointer_cast<PersistentCostumeChestData>(otherObject);
    if (!other) return KeepLocal(otherObject);
    auto resolved = std::make_shared<PersistentCostumeChestData>();
    resolved->LastClaimDate = LastClaimDate > other->LastClaimDate ? LastClaimDate : other->LastClaimDate;
    // The larger count is taken, not the sum, as both copies may include the same claims: 2 and 5
    // give 5, not 7.
    resolved->NumberOfClaims = std::max(NumberOfClaims, other->NumberOfClaims);
    resolved->EventId = EventId && !EventId->empty() ? EventId : other->EventId;
    resolved->m_unknownData = m_unknownData;
    KeepUnknownMembersOf(resolved->m_unknownData, other->m_unknownData);
    return resolved;
}

}  // namespace Brask::Tezra::Events
