#pragma once
// The popup that turns an ended event's leftover tickets into another reward: shown first, then
// the converted reward is handed out. Built per conversion by its factory.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "runtime/tasks/Fwd.h"
#include "server/model/events/EventType.h"
#include "server/model/rewards/Reward.h"
#include "server/model/rewards/RewardSource.h"

namespace Brask::Tezra::Events::EventTickets {

class IConvertEventTicketsPresenter {
public:
    virtual ~IConvertEventTicketsPresenter() = default;
    // Ends when the player has closed the popup.
    virtual Runtime::Task<void> ShowAsync() = 0;
    // Ends when the converted reward has been handed out; fails with the hand-out's error.
    virtual Runtime::Task<void> GiveOutRewardsAsync() = 0;
};

class IConvertEventTicketsPresenterFactory {
public:
    virtual ~IConvertEventTicketsPresenterFactory() = default;
    // The popup is created, not shown. Fails for a quantity below 1 or a reward nothing hands out.
    virtual std::shared_ptr<IConvertEventTicketsPresenter> Create(
        GameServer::Common::Models::Events::EventType eventType,
        const GameServer::Common::Models::Rewards::RewardQuantity& rewardQuantity,
        GameServer::Common::Models::Rewards::RewardSource rewardSource, int32_t ticketAmount) = 0;
};

}  // namespace Brask::Tezra::Events::EventTickets
