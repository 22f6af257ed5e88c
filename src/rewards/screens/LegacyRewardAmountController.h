#pragma once
// The amounts granted for rewards that the player state still grants by
// amount (purchased black pearls, progress feathers, local-event
// visualizations): feathers and rainbow feathers times the feather-frenzy
// multiplier, black pearls times the black-pearl-party multiplier; any other
// amount unchanged.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <tuple>

#include "player/ports/PlayerDataNeighbours.h"
#include "rewards/classes/RewardClasses.h"
#include "rewards/ports/events/EventServices.h"

namespace Brask::Tezra::Rewards::Screens {

class LegacyRewardAmountController final : public Player::Ports::ILegacyRewardAmountController {
public:
    using Interfaces = std::tuple<Player::Ports::ILegacyRewardAmountController>;

    // Without an event controller every amount is returned unchanged.
    LegacyRewardAmountController(std::shared_ptr<Classes::IRewardTuning> tuning,
                                 std::shared_ptr<Events::IEventController> eventController)
        : m_tuning(std::move(tuning)), m_eventController(std::move(eventController)) {}

    // Feathers: times the sum of the running frenzies' multipliers (else the
    // global feather multiplier), rounded to the nearest integer, halves to
    // even. Black pearls: times the first running party's multiplier (else
    // the global one), truncated toward zero. Results beyond the 32-bit range
    // are clamped to it.
    int32_t GetRewardAmount(GameServer::Common::Models::Rewards::RewardType type, int32_t amount) override;

private:
    std::shared_ptr<Classes::IRewardTuning> m_tuning;
    std::shared_ptr<Events::IEventController> m_eventController;
};

}  // namespace Brask::Tezra::Rewards::Screens
