#pragma once
// The dates at which each event's button shows its notification badge, kept in the player's
// event data so they are saved with the player document. An event's notification is on while at
// least one of its dates has come. A date that falls due turns the notification on silently: readers
// see it the next time they ask.
//
// Main thread only.

#include <memory>

#include "runtime/Event.h"
#include "runtime/Guid.h"
#include "runtime/time/DateTime.h"
#include "ui/ports/events/EventButtonServices.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::Commons::Persistence {
template <class T>
class IPersistentDataProvider;
}

namespace Brask::Tezra::Events {

class PersistentEventData;

class EventNotificationService final : public StartScreenPorts::IEventNotificationService {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<Commons::ServerTime::IServerTime>,
                   std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentEventData>>>;

    EventNotificationService(
        std::shared_ptr<Commons::ServerTime::IServerTime> time,
        std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentEventData>> persistentDataProvider);

    Runtime::EventSource<Runtime::Guid, bool>& EventNotificationEnabledChanged() override {
        return m_eventNotificationEnabledChanged;
    }
    bool IsNotificationEnabled(const Runtime::Guid& eventId) override;

    // A notification dated now.
    void TriggerNotification(const Runtime::Guid& eventId);
    void ScheduleNotification(const Runtime::Guid& eventId, Runtime::DateTime utcTime);
    void AddNotification(const Runtime::Guid& eventId, Runtime::DateTime utcTime);
    // Removes the dates that have come; later ones stay.
    void ClearNotification(const Runtime::Guid& eventId);
    void ClearAllNotifications(const Runtime::Guid& eventId);
    void OnEventNotificationEnabledChanged(const Runtime::Guid& eventId, bool isNotificationEnabled);

    // The section as the provider holds it now; none when the document has no such section.
    std::shared_ptr<PersistentEventData> GetPersistentEventData() const;

private:
    std::shared_ptr<Commons::ServerTime::IServerTime> m_time;
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentEventData>> m_persistentDataProvider;
    Runtime::Event<Runtime::Guid, bool> m_eventNotificationEnabledChanged;
};

}  // namespace Brask::Tezra::Events
