#pragma once
// The rewards of the feather-meter event: the feathers of a filled meter, which no live event
// changes, and the event's bonus rewards.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "rewards/core/IReward.h"
#include "rewards/core/RewardSequence.h"

namespace Brask::Tezra::Rewards {
class IBackendRewardConverter;
class IRewardFactory;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::GameServer::Common::Models::Events {
class GamePlayFeatherMeterEventConfiguration;
}
namespace Brask::Tezra::Events::Content {
struct FeatherMeterEventData;
}

namespace Brask::Tezra::Events::FeatherMeter {

using FeatherMeterConfiguration = GameServer::Common::Models::Events::GamePlayFeatherMeterEventConfiguration;

class IFeatherMeterRewardProvider {
public:
    virtual ~IFeatherMeterRewardProvider() = default;
    // One feather reward of every feather the record holds.
    virtual Rewards::RewardList CreateRewards(const Content::FeatherMeterEventData& eventData,
                                              const std::string& birdId) = 0;
    // Feathers of the bird with source FeatherMeter that neither the feather swap, nor the
    // feather-frenzy multiplier, nor reward replacements change.
    virtual Rewards::RewardPtr CreateFeatherReward(int32_t amount, const std::string& birdId) = 0;
};

class FeatherMeterRewardProvider final : public IFeatherMeterRewardProvider {
public:
    explicit FeatherMeterRewardProvider(std::shared_ptr<Rewards::IRewardFactory> rewardFactory);
    Rewards::RewardList CreateRewards(const Content::FeatherMeterEventData& eventData,
                                      const std::string& birdId) override;
    Rewards::RewardPtr CreateFeatherReward(int32_t amount, const std::string& birdId) override;

private:
    std::shared_ptr<Rewards::IRewardFactory> m_rewardFactory;
};

struct FeatherMeterRewardProviderFactory {
    // Over the service locator's reward factory.
    static std::shared_ptr<IFeatherMeterRewardProvider> Create();
};

class IFeatherMeterBonusRewardProvider {
public:
    virtual ~IFeatherMeterBonusRewardProvider() = default;
    // The configuration's bonus rewards, converted as they are walked, in list order.
    virtual Rewards::RewardSequence GetRewards(const FeatherMeterConfiguration& configuration) = 0;
    // The amount of the first bonus feather reward of the configuration's bird; 0 (logged) when
    // the bonus rewards hold none.
    virtual int32_t GetFeatherRewardAmount(const FeatherMeterConfiguration& configuration) = 0;
};

class FeatherMeterBonusRewardProvider final : public IFeatherMeterBonusRewardProvider {
public:
    explicit FeatherMeterBonusRewardProvider(std::shared_ptr<Rewards::IBackendRewardConverter> converter);
    Rewards::RewardSequence GetRewards(const FeatherMeterConfiguration& configuration) override;
    int32_t GetFeatherRewardAmount(const FeatherMeterConfiguration& configuration) override;

private:
    std::shared_ptr<Rewards::IBackendRewardConverter> m_converter;
};

}  // namespace Brask::Tezra::Events::FeatherMeter
