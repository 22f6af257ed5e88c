#pragma once
// The installers of the resources and rewards model, each called once with the container builder by
// the composition root or by the installer that runs it. RewardsInstaller registers the rewards
// client (providers, merger, mappers, timed rewards, the reward definition repositories) and runs
// the three nested installers; their order of handler registration decides which handler answers
// first. RewardInstaller is filled in by the reward system.

#include <memory>
#include <vector>

#include "rewards/replacement/IRewardReplacementController.h"
#include "rewards/ui/IInnerRewardFactory.h"
#include "runtime/di/IInstaller.h"
#include "runtime/di/IObjectResolver.h"

namespace Brask::Tezra::Rewards::Wirework {

class RewardsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class RewardMappingsInstaller final : public Runtime::DI::IInstaller {
public:
    // The reward handlers, the mapper and its initializer, then the replacers.
    void Install(Runtime::DI::IContainerBuilder& builder) override;
    void InstallRewardReplacers(Runtime::DI::IContainerBuilder& builder);
};

class ResourceMappingsInstaller final : public Runtime::DI::IInstaller {
public:
    // The resource mapper and its handlers, transient, in their order.
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class TimedRewardsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The reward system, the reward factory with its inner factories and
// replacement controller, the jackpot egg controller and the validation
// service, all singletons.
class RewardInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
    void RegisterRewardFactory(Runtime::DI::IContainerBuilder& builder);
    // The player state as the reward classes reach it (player/PlayerRewardServices.h).
    static void RegisterPlayerServices(Runtime::DI::IContainerBuilder& builder);
    // The bird of the day of the feather fallbacks, over the core bird
    // collection.
    void RegisterBirdOfTheDayRewardIdentifierProvider(Runtime::DI::IContainerBuilder& builder);
    // The feather-bonus decision over the player's card levels, the master data and the bird ids.
    static void RegisterFeatherBonusController(Runtime::DI::IContainerBuilder& builder);
    // The reward art factory over the reward mapper.
    static void RegisterRewardArt(Runtime::DI::IContainerBuilder& builder);
    // The reward presentation's services: the reward art (also in the service
    // locator while the container lives), its reward classes and the legacy
    // reward amounts.
    static void RegisterPresentation(Runtime::DI::IContainerBuilder& builder);

    // Called by the container, with its resolver, each time it builds the
    // reward factory.
    static std::shared_ptr<::Core::Rewards::IRewardReplacementController> CreateRewardReplacementController(
        Runtime::DI::IObjectResolver& resolver);
    // The collection's factories followed by every inner factory other
    // installers registered, in registration order.
    static std::vector<std::shared_ptr<UI::IInnerRewardFactory>> CreateInnerRewardFactories(
        Runtime::DI::IObjectResolver& resolver);
};

class SpellsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Rewards::Wirework
