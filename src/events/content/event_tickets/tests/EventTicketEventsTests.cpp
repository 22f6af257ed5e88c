/*
 * Checks that consuming a ticket reward raises the stored ticket count of the running event of its
 * kind and reports one wallet amount to the analytics logger. The ticket events are built on the
 * test's event controller and put in the service locator just around the Consume call, then taken
 * out so later tests don't meet them.
 */
#include "events/content/event_tickets/EventTicketEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "events/content/tests/ContentTestSupport.h"
#include "events/core/controller/EventDataComponents.h"
#include "rewards/core/RewardRecords.h"
#include "server/model/events/EventType.h"
#include "server/model/rewards/RewardSource.h"

namespace Brask::Tezra::Events::EventTickets {
namespace {

using ::Brask::Tezra::GameServer::Common::Models::Events::EventType;

class EventTicketEventsTestsAnalytics final : public IEventTicketRewardAnalyticsLogger {
public:
    void LogCurrencyChangeEvent(const std::string&, const std::string&, int32_t walletAmount, int32_t,
                                const std::string&) override {
        // Keeps the amounts in call order, so the test sees both how often the reward logged and
        // with what.
        wallets.push_back(walletAmount);
    }
    std::vector<int32_t> wallets;
};

TEST(EventTicketEvents, ATicketRewardAddsToTheRunningEventsStoredTickets) {
    RegisterEventDataComponents();
    Tezra::Events::Testing::ContentEvents events;
    SourceEventPtr jetpack = events.Add(EventType::JetpackRun);
    events.Add(EventType::FeatherFrenzyEvent);
    events.Update();
    auto ticketEvents = std::make_shared<EventTicketEvents>(events.controller);

    ASSERT_EQ(ticketEvents->GetRunningEvent(EventType::JetpackRun), jetpack);
    EXPECT_EQ(ticketEvents->GetRunningEvent(EventType::BracketTournament), nullptr);
    // Index 1 is the feather frenzy event, the second one added above.
    EXPECT_EQ(ticketEvents->GetEventTicketData(*events.source->active[1]), nullptr) << "a kind without tickets";

    events.controller->GetEventDataComponent<JetpackRunEventData>(*jetpack)->SetTickets(5);
    auto analytics = std::make_shared<EventTicketEventsTestsAnalytics>();
    EventTicketReward reward(3, EventType::JetpackRun, nullptr, analytics, nullptr);
    ::ServiceLocator<IEventTicketEvents>::SetService(ticketEvents);
    reward.Consume(
        std::make_shared<Rewards::DefaultRewardSource>(GameServer::Common::Models::Rewards::RewardSource::JetpackRun),
        {});
    ::ServiceLocator<IEventTicketEvents>::SetService(nullptr);

    // 5 stored tickets plus the 3 of the reward.
    EXPECT_EQ(events.controller->GetEventDataComponent<JetpackRunEventData>(*jetpack)->Tickets(), 8);
    EXPECT_EQ(reward.EventAmount(), 8);
    // One entry, holding the 5 from before the grant and not the new total of 8.
    EXPECT_EQ(analytics->wallets, std::vector<int32_t>{5});
}

}  // namespace
}  // namespace Brask::Tezra::Events::EventTickets
