/*
 * Keeps a list of notification dates per event in the persistent data and works out on/off from it
 * and the clock at each question, storing no flag. Methods that change the dates fetch the data
 * anew, edit it in place and raise EventNotificationEnabledChanged only when their edit flips the
 * answer. When the provider or its data is absent, reads answer false and edits do nothing.
 */
#include "events/core/controller/EventNotificationService.h"

#include <algorithm>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "player/sections/events/core/EventsPersistentData.h"

namespace Brask::Tezra::Events {

namespace {

// The pointer leads into the EventNotifications list itself, so edits through it change the saved
// data. Don't keep it across a change to that list, which may move the entries.
EventNotificationData* FindEntry(PersistentEventData& data, const Runtime::Guid& eventId) {
    auto entry = std::find_if(data.EventNotifications.begin(), data.EventNotifications.end(),
                              [&](const EventNotificationData& candidate) { return candidate.EventId == eventId; });
    return entry == data.EventNotifications.end() ? nullptr : &*entry;
}

}  // namespace

EventNotificationService::EventNotificationService(
    std::shared_ptr<Commons::ServerTime::IServerTime> time,
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PersistentEventData>> persistentDataProvider)
    : m_time(std::move(time)), m_persistentDataProvider(std::move(persistentDataProvider)) {}

std::shared_ptr<PersistentEventData> EventNotificationService::GetPersistentEventData() const {
    return m_persistentDataProvider ? m_persistentDataProvider->Value() : nullptr;
}

bool EventNotificationService::IsNotificationEnabled(const Runtime::Guid& eventId) {
    std::shared_ptr<PersistentEventData> data = GetPersistentEventData();
    if (!data) return false;
    const auto dates = data->GetEventNotificationData(eventId);
    if (!dates) return false;
    const Runtime::DateTime now = m_time->Now();
    // A date equal to now counts as come, which lets a notification dated now take effect at once.
    return std::any_of(dates->begin(), dates->end(), [&](const Runtime::DateTime& date) { return date <= now; });
}

void EventNotificationService::TriggerNotification(const Runtime::Guid& eventId) {
    AddNotification(eventId, m_time->Now());
}

// A date already past turns the notification on right away, as the dates are compared only with
// the clock.
void EventNotificationService::ScheduleNotification(const Runtime::Guid& eventId, Runtime::DateTime utcTime) {
    AddNotification(eventId, utcTime);
}

void EventNotificationService::AddNotification(const Runtime::Guid& eventId, Runtime::DateTime utcTime) {
    std::shared_ptr<PersistentEventData> data = GetPersistentEventData();
    if (!data) return;
    // The state must be read before the date goes in, or the change could not be seen. At 10:00,
    // with no dates stored, adding 12:00 leaves it off and raises nothing; adding 10:00 turns it
    // on and raises true; adding 10:00 again stores a second date but raises nothing.
    const bool wasEnabled = IsNotificationEnabled(eventId);
    // An event's entry keeps its place in the saved list; only a new event's entry goes last.
    if (EventNotificationData* entry = FindEntry(*data, eventId)) entry->Notifications.push_back(utcTime);
    else data->AddEventNotificationData(eventId, {utcTime});
    const bool isEnabled = IsNotificationEnabled(eventId);
    if (isEnabled != wasEnabled) OnEventNotificationEnabledChanged(eventId, isEnabled);
}

void EventNotificationService::ClearNotification(const Runtime::Guid& eventId) {
    std::shared_ptr<PersistentEventData> data = GetPersistentEventData();
    if (!data) return;
    EventNotificationData* entry = FindEntry(*data, eventId);
    if (!entry) return;
    const Runtime::DateTime now = m_time->Now();
    const size_t removed =
        std::erase_if(entry->Notifications, [&](const Runtime::DateTime& date) { return date <= now; });
    // Nothing removed means no date had come, so the notification was already off. If something
    // was removed, it was on and no due date is left, so false can be raised without asking again.
    // The entry itself stays, even with no dates.
    if (removed == 0) return;
    OnEventNotificationEnabledChanged(eventId, false);
}

// Drops future dates as well. The state is read before the clearing, so listeners hear nothing if
// only future dates were dropped.
void EventNotificationService::ClearAllNotifications(const Runtime::Guid& eventId) {
    std::shared_ptr<PersistentEventData> data = GetPersistentEventData();
    if (!data) return;
    const bool wasEnabled = IsNotificationEnabled(eventId);
    data->ClearEventNotificationData(eventId);
    if (wasEnabled) OnEventNotificationEnabledChanged(eventId, false);
}

void EventNotificationService::OnEventNotificationEnabledChanged(const Runtime::Guid& eventId,
                                                                 bool isNotificationEnabled) {
    m_eventNotificationEnabledChanged.Raise(eventId, isNotificationEnabled);
}

}  // namespace Brask::Tezra::Events
