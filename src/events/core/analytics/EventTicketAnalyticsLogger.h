#pragma once
// The analytics of converting an ended event's leftover tickets on the conversion popup: the
// popup's shown and closed records, and a context that stamps every analytics event logged while
// the conversion reward is handed out. (The ticket reward's "currency_change" is
// EventTicketRewardAnalyticsLogger, beside the ticket reward.)
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "analytics/context/IAnalyticsContextService.h"

namespace Brask::Tezra::Analytics {
class IPopupAnalytics;
}

namespace Brask::Tezra::Events {

class IEventTicketAnalyticsLogger {
public:
    virtual ~IEventTicketAnalyticsLogger() = default;
    virtual void LogPopupShown() = 0;
    virtual void LogPopupClosed() = 0;
    // Set before the conversion reward is handed out, cleared when the hand-out has ended.
    virtual void EnterContext() = 0;
    virtual void LeaveContext() = 0;
};

// Sets "details" to "<event name>_TicketConversion_<amount>" on every event, whatever its name.
class EventTicketAnalyticsContext final : public Analytics::IAnalyticsContext {
public:
    EventTicketAnalyticsContext(std::string eventName, std::string ticketAmount)
        : m_eventName(std::move(eventName)), m_ticketAmount(std::move(ticketAmount)) {}

    void AddContext(const std::string& eventName, Analytics::AnalyticsFields& fields) override;

private:
    std::string m_eventName;
    std::string m_ticketAmount;
};

class EventTicketAnalyticsLogger final : public IEventTicketAnalyticsLogger {
public:
    // `eventName` is the name of the event's kind. Both services must not be null.
    EventTicketAnalyticsLogger(std::shared_ptr<Analytics::IPopupAnalytics> popupAnalytics,
                               std::shared_ptr<Analytics::IAnalyticsContextService> contextService,
                               int32_t ticketAmount, std::string eventName);

    void LogPopupShown() override;
    void LogPopupClosed() override;
    void EnterContext() override;
    void LeaveContext() override;

private:
    std::string PopupContext() const;

    std::shared_ptr<Analytics::IPopupAnalytics> m_popupAnalytics;
    std::shared_ptr<Analytics::IAnalyticsContextService> m_contextService;
    int32_t m_ticketAmount;
    std::string m_eventName;
};

class EventTicketAnalyticsLoggerFactory {
public:
    // Over the service locator's popup analytics and analytics context service;
    // InvalidOperationException when either is missing.
    std::shared_ptr<IEventTicketAnalyticsLogger> Create(std::string eventName, int32_t ticketAmount) const;
};

}  // namespace Brask::Tezra::Events
