#pragma once
// The free gacha a rewarded video earns: a video watched during a saga run marks one free gacha as
// pending, and the next start-up of the map hands it out once no advertisement is on screen. The two
// flags are shared by the whole application and kept in memory only, so a pending gacha that no map
// entry consumed is lost on restart; `ResetSharedState` clears them at game load and in tests.
//
// Main thread only.

#include <memory>

#include "engine/routines/Routine.h"
#include "game/ports/saga/RewardedAdGacha.h"

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Rewards {
class IRewardSystem;
}

namespace Brask::Tezra::Saga {

struct SagaMapAdRewardsConfiguration;

class SagaMapGachaRewardedAdService final : public IRewardedAdGacha {
public:
    SagaMapGachaRewardedAdService(
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<SagaMapAdRewardsConfiguration>>
            configuration,
        std::shared_ptr<Rewards::IRewardSystem> rewards);

    bool IsConfigActive() const;
    // Called after a successful rewarded video: a gacha becomes pending exactly when the feature is on.
    // A second video before the next map entry still leaves one pending.
    void SetGachaRewardInstantiation() override;
    // Hands out the pending free gacha through the reward system's free-gacha flow and clears the
    // mark first, so a failing handout is not retried at every entry.
    Engine::Routine OpenFreeGacha();

    static bool ShouldInstantiateReward();
    static bool IsAdBeingShown();
    // Written around an interstitial advertisement.
    void SetAdBeingShown(bool shown) override;
    static void ResetSharedState();

private:
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<SagaMapAdRewardsConfiguration>> m_configuration;
    std::shared_ptr<Rewards::IRewardSystem> m_rewards;
};

// The map start-up's free-gacha step, run after the map is built and the loading screen hidden:
// waits frame by frame while an advertisement is on screen, then 0.5 s of game time, then hands out
// the pending gacha, if any, and waits for it. A null service only waits.
Engine::Routine OpenPendingFreeGachaAtMapStartUp(std::shared_ptr<SagaMapGachaRewardedAdService> service);

}  // namespace Brask::Tezra::Saga
