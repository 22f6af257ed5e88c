#pragma once
// Fills a locked bird's feather meter from its feather rewards and unlocks the bird once the
// meter is full, or, after the event has ended, at the next feather reward of a bird whose event
// the player took part in.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "rewards/ports/events/FeatherMeter.h"

namespace Brask::Tezra::Rewards {
class IRewardSystem;
}
namespace Brask::Tezra::Saga {
class IGuestBirdCollection;
}

namespace Brask::Tezra::Events::FeatherMeter {

class IFeatherMeterBonusRewardProvider;
class IFeatherMeterRewardProvider;

class FeatherMeterAccumulator final : public IFeatherMeterAccumulator {
public:
    using Interfaces = std::tuple<IFeatherMeterAccumulator>;

    FeatherMeterAccumulator(std::shared_ptr<IFeatherMeterEventController> controller,
                            std::shared_ptr<Saga::IGuestBirdCollection> guestBirdCollection,
                            std::shared_ptr<Rewards::IRewardSystem> rewardSystem,
                            std::shared_ptr<IFeatherMeterRewardProvider> rewardProvider,
                            std::shared_ptr<IFeatherMeterBonusRewardProvider> bonusRewardProvider);

    // Adds the amount only while the bird's event runs; after its end a participant's meter is
    // unlocked as it stands.
    std::optional<AccumulateFeathersResult> Accumulate(const std::string& birdId, int32_t amount) override;

private:
    // Gives the bird with its feathers (and the bonus rewards while its event runs) when the meter
    // is full, or when the player took part in the bird's ended event.
    bool HandleBirdUnlock(const std::string& birdId, int32_t feathers);
    void UnlockBird(const std::string& birdId, int32_t feathers, const std::shared_ptr<const FeatherMeterEvent>& event);

    std::shared_ptr<IFeatherMeterEventController> m_controller;
    std::shared_ptr<Saga::IGuestBirdCollection> m_guestBirdCollection;
    std::shared_ptr<Rewards::IRewardSystem> m_rewardSystem;
    std::shared_ptr<IFeatherMeterRewardProvider> m_rewardProvider;
    std::shared_ptr<IFeatherMeterBonusRewardProvider> m_bonusRewardProvider;
};

}  // namespace Brask::Tezra::Events::FeatherMeter
