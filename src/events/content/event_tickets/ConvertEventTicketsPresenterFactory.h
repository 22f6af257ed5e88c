#pragma once
// Builds the conversion popup: the reward mapped from the quantity, the ticket analytics logger of
// the conversion, and the popup created hidden on the full-screen popup stack with its presenter.
// A logger that cannot be made or a quantity the mapper refuses fails Create before any popup
// exists.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "events/content/event_tickets/ConvertEventTickets.h"

namespace Brask::Tezra::UI {
class IPopupStack;
}
namespace Brask::Tezra::Rewards {
class IRewardSystem;
}
namespace Brask::Tezra::Rewards::Mapping {
class RewardMapper;
}
namespace Brask::Tezra::Events {
class IEventTicketAnalyticsLogger;
}

namespace Brask::Tezra::Events::EventTickets {

class ConvertEventTicketsPresenterFactory final : public IConvertEventTicketsPresenterFactory {
public:
    // The logger of an event name and ticket amount.
    using LoggerFactory = std::function<std::shared_ptr<IEventTicketAnalyticsLogger>(std::string, int32_t)>;

    // Without a logger factory the service-located analytics are used
    // (EventTicketAnalyticsLoggerFactory).
    ConvertEventTicketsPresenterFactory(std::shared_ptr<UI::IPopupStack> popups,
                                        std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper,
                                        std::shared_ptr<Rewards::IRewardSystem> rewardSystem,
                                        LoggerFactory loggers = {});

    // ArgumentNullException for a missing service; the mapper's error for a quantity below 1 or
    // an unknown reward; InvalidOperationException when the popup cannot be created.
    std::shared_ptr<IConvertEventTicketsPresenter> Create(
        GameServer::Common::Models::Events::EventType eventType,
        const GameServer::Common::Models::Rewards::RewardQuantity& rewardQuantity,
        GameServer::Common::Models::Rewards::RewardSource rewardSource, int32_t ticketAmount) override;

private:
    std::shared_ptr<UI::IPopupStack> m_popups;
    std::shared_ptr<Rewards::Mapping::RewardMapper> m_rewardMapper;
    std::shared_ptr<Rewards::IRewardSystem> m_rewardSystem;
    LoggerFactory m_loggers;
};

}  // namespace Brask::Tezra::Events::EventTickets
