#pragma once
// Sections of the player document the live events own.
//
// PersistentEventData (section "EventData") keeps the player's data for every live event: one
// component per event id, stored as its JSON text and, once read or created in this run, held as
// the live object that features change in place; the held objects are written back into their
// texts before each save. Each component goes after its DeletionDate. The section also keeps the
// notification due dates per event and the event kind of each id that has data.
//
// The other sections keep the members they are read with and write them back until their
// features declare them; a merge keeps the local copy.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "bootstrap/commons/persistence/IPreSaveHandler.h"
#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "player/sections/events/core/EventDataClasses.h"
#include "runtime/Exception.h"
#include "runtime/Guid.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/time/DateTime.h"
#include "server/model/events/Event.h"
#include "server/model/events/EventType.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::Events {

// The event kind of one event id that has data.
struct EventTypeIdPair {
    GameServer::Common::Models::Events::EventType Type =
        GameServer::Common::Models::Events::EventType::FeatherFrenzyEvent;
    Runtime::Guid Id;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Type", s.Type);
        v("Id", s.Id);
    }
};

// The due dates (UTC) of one event's notifications.
struct EventNotificationData {
    Runtime::Guid EventId;
    std::vector<Runtime::DateTime> Notifications;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("EventId", s.EventId);
        v("Notifications", s.Notifications);
    }
};

class PersistentEventData final : public Commons::Persistence::PersistedRecord,
                                  public Commons::Persistence::IPreSaveHandler {
public:
    // Event id (lower-case hyphenated text) to the component's JSON text.
    Runtime::OrderedDictionary<std::string, std::string> EventData;
    std::vector<EventNotificationData> EventNotifications;
    // UTC; starts at the server clock's default date.
    Runtime::DateTime SaveDate = Runtime::DateTime(2005, 1, 1, 0, 0, 0, Runtime::DateTimeKind::Utc);
    std::vector<EventTypeIdPair> EventTypeIdPairs;

    // The component of the event's id: the held one, else read from its stored text, else a new
    // one whose DeletionDate is the event's end plus `expiryDays` days (unless the class starts
    // at the latest date). Text that does not read as TData counts as absent. A held component
    // of another class is an InvalidCastException.
    template <class TData>
    std::shared_ptr<TData> GetEventData(const GameServer::Common::Models::Events::Event& event, int32_t expiryDays) {
        return Cast<TData>(GetEventData(EventDataClasses::Get(typeid(TData)), event, expiryDays));
    }
    // The held or stored component of `id`; false with null when there is none.
    template <class TData>
    bool TryGetEventData(const Runtime::Guid& id, std::shared_ptr<TData>& data) {
        data = Cast<TData>(Find(EventDataClasses::Get(typeid(TData)), id));
        return data != nullptr;
    }
    // Every held or stored component of the ids whose kind is `type`, in the order their kinds
    // were recorded; each id once.
    template <class TData>
    Runtime::OrderedDictionary<Runtime::Guid, std::shared_ptr<TData>> GetEventsData(
        GameServer::Common::Models::Events::EventType type) {
        const EventDataClass& dataClass = EventDataClasses::Get(typeid(TData));
        Runtime::OrderedDictionary<Runtime::Guid, std::shared_ptr<TData>> found;
        for (const Runtime::Guid& id : IdsOfType(type)) {
            if (auto data = Cast<TData>(Find(dataClass, id))) found.insert({id, std::move(data)});
        }
        return found;
    }

    // The same for the class a caller found in the table of component classes.
    std::shared_ptr<IEventData> GetEventData(const EventDataClass& dataClass,
                                             const GameServer::Common::Models::Events::Event& event,
                                             int32_t expiryDays);

    bool HasEventData(const Runtime::Guid& eventId) const;
    // Removes every held component whose DeletionDate is before the server's now: its kinds,
    // the object and its text. Stored texts not read in this run stay.
    void CleanupEventData(const Commons::ServerTime::IServerTime& time);
    void DeleteEventData(const Runtime::Guid& eventId);

    // The dates of the first entry of the id, if any.
    std::optional<std::vector<Runtime::DateTime>> GetEventNotificationData(const Runtime::Guid& eventId) const;
    // Replaces every entry of the id with one holding `notifications`, appended last.
    void AddEventNotificationData(const Runtime::Guid& eventId, std::vector<Runtime::DateTime> notifications);
    void ClearEventNotificationData(const Runtime::Guid& eventId);
    // Keeps only the entries of the given events.
    void CleanupNotificationData(const std::unordered_set<Runtime::Guid>& serverEventGuids);

    void OnPreSave(const Runtime::DateTime& saveDate) override;
    // The copy saved last, whole (this one on a tie), with the members either copy kept.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("EventData", s.EventData);
        v("EventNotificationData", s.EventNotifications);
        v("SaveDate", s.SaveDate);
        v("EventTypeIdPairs", s.EventTypeIdPairs);
        v.ExtensionData(s.m_unknownData);
    }

private:
    template <class TData>
    static std::shared_ptr<TData> Cast(const std::shared_ptr<IEventData>& data) {
        if (!data) return nullptr;
        auto typed = std::dynamic_pointer_cast<TData>(data);
        if (!typed) throw Runtime::InvalidCastException();
        return typed;
    }

    // The held component, else the stored text read as `dataClass` (and then held).
    std::shared_ptr<IEventData> Find(const EventDataClass& dataClass, const Runtime::Guid& id);
    std::vector<Runtime::Guid> IdsOfType(GameServer::Common::Models::Events::EventType type) const;

    // Not saved: every component read or created in this run, by event id.
    Runtime::OrderedDictionary<Runtime::Guid, std::shared_ptr<IEventData>> m_deserializedEventData;
};

// One streak of the daily challenge (or of its pro variant).
struct DailyChallengeStreakData {
    int32_t CurrentStreakIndex = 0;
    int32_t LastKnownStreakIndex = 0;
    int32_t HighestStreakIndex = 0;
    int32_t TotalStreaksCompleted = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("CurrentStreakIndex", s.CurrentStreakIndex);
        v("LastKnownStreakIndex", s.LastKnownStreakIndex);
        v("HighestStreakIndex", s.HighestStreakIndex);
        v("TotalStreaksCompleted", s.TotalStreaksCompleted);
    }
};
// The daily challenge's streaks (section "DailyChallengeData"): the daily one and the Grunthar
// panic one. Keys the client does not know are written back unchanged.
class DailyChallengeData final : public Commons::Persistence::PersistedRecord {
public:
    Events::DailyChallengeStreakData DailyChallengeStreakData;
    Events::DailyChallengeStreakData GruntharPanicStreakData;

    // This record, each streak's current and last-known index taken from the other copy when that
    // copy's current index is higher; highest index and completed count stay this record's. Kept
    // keys of the other copy that this one lacks are added.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("DailyChallengeStreakData", s.DailyChallengeStreakData);
        v("GruntharPanicStreakData", s.GruntharPanicStreakData);
        v.ExtensionData(s.m_unknownData);
    }
};
// The live events the device scheduled itself (section "LocalEventCollectionData"), so that they
// survive restarts and follow the player to other devices. Each list holds an id once.
class PersistentLocalEventCollectionData final : public Commons::Persistence::PersistedRecord,
                                                 public Commons::Persistence::IPreSaveHandler {
public:
    std::vector<GameServer::Common::Models::Events::Event> ActiveLocalEvents;
    std::vector<GameServer::Common::Models::Events::Event> DisabledLocalEvents;
    Runtime::DateTime SaveDate = Runtime::DateTime(2005, 1, 1, 0, 0, 0, Runtime::DateTimeKind::Utc);

    void OnPreSave(const Runtime::DateTime& saveDate) override { SaveDate = saveDate; }
    // The copy saved last (this one on a tie), grown by the other copy's events whose ids it
    // holds in neither list: active ones first, then disabled ones. Nothing is removed.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ActiveLocalEvents", s.ActiveLocalEvents);
        v("DisabledLocalEvents", s.DisabledLocalEvents);
        v("SaveDate", s.SaveDate);
        v.ExtensionData(s.m_unknownData);
    }
};
// The player's claims of the costume chest of one event.
class PersistentCostumeChestData final : public Commons::Persistence::PersistedRecord {
public:
    Runtime::DateTime LastClaimDate;
    int32_t NumberOfClaims = 0;
    std::optional<std::string> EventId;

    // A new record: the later claim date, the larger claim count, this copy's event id unless it
    // has none; this copy's unknown members with the other's it lacks.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LastClaimDate", s.LastClaimDate);
        v("NumberOfClaims", s.NumberOfClaims);
        v("EventId", s.EventId);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Events
