/*
 * Checks how a ticket hand-out is reported: the context held between EnterContext and
 * LeaveContext, the popup's shown and closed records, and the factory's use of the service
 * locator. A fake popup service records what it is sent, while the context service is the real
 * one. The stamp helper plays the analytics service, running the held contexts over a set of
 * fields so that a test can read the result.
 */
#include "events/core/analytics/EventTicketAnalyticsLogger.h"

#include <gtest/gtest.h>

#include <vector>

#include "analytics/core/PopupAnalytics.h"
#include "commons/system/ServiceLocator.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events {
namespace {

// Keeps the contexts in call order for the tests to read. The shorter overloads fail the test, so
// the logger has to use the context forms.
class EventTicketAnalyticsTestsPopups final : public Analytics::IPopupAnalytics {
public:
    void LogPopupShown(const Analytics::PopupShownContext& context) override { Shown.push_back(context); }
    void LogPopupShown(const std::string&, int32_t) override { ADD_FAILURE() << "cost form used"; }
    void LogPopupClosed(const Analytics::PopupClosedContext& context) override { Closed.push_back(context); }
    void LogPopupClosed(const std::string&, int32_t, const std::string&) override { ADD_FAILURE() << "cost form used"; }

    std::vector<Analytics::PopupShownContext> Shown;
    std::vector<Analytics::PopupClosedContext> Closed;
};

// The fields an event gets from the held contexts, as the analytics service adds them.
Analytics::AnalyticsFields EventTicketAnalyticsTestsStamp(const Analytics::IAnalyticsContextService& contexts,
                                                          const std::string& eventName) {
    Analytics::AnalyticsFields fields;
    // A value set beforehand lets a test tell a context that overwrites "details" from no context
    // at all, where "earlier" survives.
    fields.Add("details", "earlier");
    for (const auto& held : contexts.GetAllContexts())
        if (held.AsContext) held.AsContext->AddContext(eventName, fields);
    return fields;
}

TEST(EventTicketAnalyticsLoggerTest, TheContextStampsEveryEventOnlyWhileTheHandOutRuns) {
    auto popups = std::make_shared<EventTicketAnalyticsTestsPopups>();
    auto contexts = std::make_shared<Analytics::AnalyticsContextService>();
    EventTicketAnalyticsLogger logger(popups, contexts, 12, "MiniMetaEvent");

    logger.EnterContext();
    // Two unrelated event names show that the stamp does not depend on the name. The expected text
    // joins the event's name, "TicketConversion" and the number given to the logger, here 12.
    for (const char* name : {"currency_change", "token_gained"}) {
        EXPECT_EQ(EventTicketAnalyticsTestsStamp(*contexts, name).at("details"), "MiniMetaEvent_TicketConversion_12")
            << name;
    }
    logger.LeaveContext();
    EXPECT_EQ(EventTicketAnalyticsTestsStamp(*contexts, "currency_change").at("details"), "earlier");
}

TEST(EventTicketAnalyticsLoggerTest, ShownIsAutomaticAndClosedIsConsumedByHand) {
    auto popups = std::make_shared<EventTicketAnalyticsTestsPopups>();
    EventTicketAnalyticsLogger logger(popups, std::make_shared<Analytics::AnalyticsContextService>(), 3, "JetpackRun");
    logger.LogPopupShown();
    logger.LogPopupClosed();

    // ASSERT ends the test on a wrong count, before the index below could read past an empty
    // vector.
    ASSERT_EQ(popups->Shown.size(), 1u);
    const auto& shown = popups->Shown[0];
    EXPECT_EQ(shown.Context, "JetpackRun_TicketConversion");
    EXPECT_EQ(shown.EntryPoint, "start_screen");
    EXPECT_EQ(shown.Source, Analytics::PopupSource::Auto);
    EXPECT_FALSE(shown.Details || shown.Description || shown.Metadata);

    ASSERT_EQ(popups->Closed.size(), 1u);
    const auto& closed = popups->Closed[0];
    EXPECT_EQ(closed.Context, "JetpackRun_TicketConversion");
    EXPECT_EQ(closed.EntryPoint, "start_screen");
    EXPECT_EQ(closed.Status, "consumed");
    // The closed record holds its source as text, whereas the shown record holds the enum value.
    EXPECT_EQ(closed.Source, "Manual");
    EXPECT_FALSE(closed.Details || closed.Description || closed.LastEventId || closed.Metadata);
}

TEST(EventTicketAnalyticsLoggerTest, TheFactoryUsesTheLocatorsServicesAndRefusesWithoutThem) {
    // One factory serves both halves: it refuses while the popup slot is empty and works once the
    // slots are filled, so the lookup happens in Create and not in the constructor.
    EventTicketAnalyticsLoggerFactory factory;
    ::ServiceLocator<Analytics::IPopupAnalytics>::SetService(nullptr);
    EXPECT_THROW(factory.Create("MiniMetaEvent", 12), Runtime::InvalidOperationException);

    auto popups = std::make_shared<EventTicketAnalyticsTestsPopups>();
    auto contexts = std::make_shared<Analytics::AnalyticsContextService>();
    ::ServiceLocator<Analytics::IPopupAnalytics>::SetService(popups);
    ::ServiceLocator<Analytics::IAnalyticsContextService>::SetService(contexts);
    auto logger = factory.Create("MiniMetaEvent", 12);
    // Both calls run before the slots are emptied again, so that later tests do not find these
    // objects in the locator.
    logger->LogPopupShown();
    logger->EnterContext();
    ::ServiceLocator<Analytics::IPopupAnalytics>::SetService(nullptr);
    ::ServiceLocator<Analytics::IAnalyticsContextService>::SetService(nullptr);

    ASSERT_EQ(popups->Shown.size(), 1u);
    EXPECT_EQ(popups->Shown[0].Context, "MiniMetaEvent_TicketConversion");
    // The context is looked up in the object registered above, which shows that the logger took
    // its context service from the locator.
    EXPECT_TRUE(contexts->HasContext<EventTicketAnalyticsContext>());
}

}  // namespace
}  // namespace Brask::Tezra::Events
