#include "events/core/controller/EventNotificationService.h"

#include <algorithm>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "player/sections/events/core/EventsPersistentData.h"

namespace Brask::Tezra::Events {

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
    return std::any_of(dates->begin(), dates->end(), [&](const Runtime::DateTime& date) { return date <= now; });
}

void EventNotificationService::TriggerNotification(const Runtime::Guid& eventId) {
    AddNotification(eventId, m_time->Now());
}

void EventNotificationService::ScheduleNotification(const Runtime::Guid& eventId, Runtime::DateTime utcTime) {
    AddNotification(eventId, utcTime);
}

void EventNotificationService::AddNotification(const Runtime::Guid& eventId, Runtime::DateTime utcTime) {
    std::shared_ptr<PersistentEventData> data = GetPersistentEventData();
    if (!data) return;
    const bool wasEnabled = IsNotificationEnabled(eventId);
    std::vector<Runtime::DateTime> dates =
        data->GetEventNotificationData(eventId).value_or(std::vector<Runtime::DateTime>{});
    dates.push_back(utcTime);
    data->AddEventNotificationData(eventId, std::move(dates));
    const bool isEnabled = IsNotificationEnabled(eventId);
    if (isEnabled != wasEnabled) OnEventNotificationEnabledChanged(eventId, isEnabled);
}

void EventNotificationService::ClearNotification(const Runtime::Guid& eventId) {
    std::shared_ptr<PersistentEventData> data = GetPersistentEventData();
    if (!data) return;
    auto dates = data->GetEventNotificationData(eventId);
    if (!dates) return;
    const Runtime::DateTime now = m_time->Now();
    const size_t removed = std::erase_if(*dates, [&](const Runtime::DateTime& date) { return date <= now; });
    if (removed == 0) return;
    data->AddEventNotificationData(eventId, std::move(*dates));
    OnEventNotificationEnabledChanged(eventId, false);
}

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
