/*
 * Reports the ticket conversion popup to the popup analytics and, between EnterContext and
 * LeaveContext, keeps an EventTicketAnalyticsContext in the context service. The popup records and
 * the context build their text from the same event name, and only the context adds the ticket
 * amount. The factory looks up both services and fails before a logger exists when one is missing.
 */
#include "events/core/analytics/EventTicketAnalyticsLogger.h"

#include "analytics/core/PopupAnalytics.h"
#include "commons/system/ServiceLocator.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events {

namespace {
constexpr const char* EventTicketAnalyticsEntryPoint = "start_screen";
}

void EventTicketAnalyticsContext::AddContext(const std::string& /*eventName*/, Analytics::AnalyticsFields& fields) {
    // The unnamed parameter is the analytics event being logged, while m_eventName is the live
    // event's name. With "Foo" and "12" the value is "Foo_TicketConversion_12".
    fields.Set("details", m_eventName + "_TicketConversion_" + m_ticketAmount);
}

EventTicketAnalyticsLogger::EventTicketAnalyticsLogger(
    std::shared_ptr<Analytics::IPopupAnalytics> popupAnalytics,
    std::shared_ptr<Analytics::IAnalyticsContextService> contextService, int32_t ticketAmount, std::string eventName)
    : m_popupAnalytics(std::move(popupAnalytics)),
      m_contextService(std::move(contextService)),
      m_ticketAmount(ticketAmount),
      m_eventName(std::move(eventName)) {
    // Both checks read the members because the initialiser list has already moved the parameters,
    // which are null by now.
    if (!m_popupAnalytics) throw Runtime::ArgumentNullException("popupAnalytics");
    if (!m_contextService) throw Runtime::ArgumentNullException("contextService");
}

std::string EventTicketAnalyticsLogger::PopupContext() const { return m_eventName + "_TicketConversion"; }

void EventTicketAnalyticsLogger::LogPopupShown() {
    m_popupAnalytics->LogPopupShown(Analytics::PopupShownContext{.Context = PopupContext(),
                                                                 .EntryPoint = EventTicketAnalyticsEntryPoint,
                                                                 .Source = Analytics::PopupSource::Auto});
}

void EventTicketAnalyticsLogger::LogPopupClosed() {
    // The closed record takes its source as text, so the enum is converted here, whereas the shown
    // record takes the enum itself.
    m_popupAnalytics->LogPopupClosed(Analytics::PopupClosedContext{.Context = PopupContext(),
                                                                   .EntryPoint = EventTicketAnalyticsEntryPoint,
                                                                   .Status = "consumed",
                                                                   .Source = ToString(Analytics::PopupSource::Manual)});
}

void EventTicketAnalyticsLogger::EnterContext() {
    // The context gets its own copies of the name and amount, so it does not depend on this logger
    // staying alive.
    m_contextService->SetContext(
        std::make_shared<EventTicketAnalyticsContext>(m_eventName, std::to_string(m_ticketAmount)));
}

// The context is chosen by its type, so no pointer from EnterContext has to be kept.
void EventTicketAnalyticsLogger::LeaveContext() { m_contextService->ClearContext<EventTicketAnalyticsContext>(); }

std::shared_ptr<IEventTicketAnalyticsLogger> EventTicketAnalyticsLoggerFactory::Create(std::string eventName,
                                                                                       int32_t ticketAmount) const {
    auto popupAnalytics = ::ServiceLocator<Analytics::IPopupAnalytics>::Service();
    auto contextService = ::ServiceLocator<Analytics::IAnalyticsContextService>::Service();
    // Checked before construction, so a missing service gives this message and not the
    // constructor's ArgumentNullException.
    if (!popupAnalytics || !contextService) {
        throw Runtime::InvalidOperationException(
            "The ticket conversion analytics need the popup analytics and the analytics context service.");
    }
    return std::make_shared<EventTicketAnalyticsLogger>(std::move(popupAnalytics), std::move(contextService),
                                                        ticketAmount, std::move(eventName));
}

}  // namespace Brask::Tezra::Events
