#pragma once
// The fixed list of inner reward factories with the services each needs.
// Every Create builds a new, independent set of members; the fallback
// feather factories the currency and spell members keep are private
// instances, never registered.

#include <memory>
#include <vector>

#include "rewards/factories/InnerRewardFactories.h"
#include "runtime/di/IObjectResolver.h"

namespace Brask::Tezra::Rewards::Factories {

struct InnerRewardFactoryServices {
    std::shared_ptr<Player::IGameDataProvider> gameDataProvider;
    std::shared_ptr<Screens::IGachaController> gachaController;
    std::shared_ptr<Events::IEventController> eventController;
    std::shared_ptr<Player::IRewardPlayerController> playerController;
    std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> playerDataStorageController;
    std::shared_ptr<Saga::IFeatureGateLocator> featureGates;
    SpellCollectionSource spellCollection;
    std::shared_ptr<Flock::ISpellCardProvider> spellCards;
    std::shared_ptr<GameStates::IEventManager> eventManager;
    std::shared_ptr<Timed::InfiniteSpellController> infiniteSpellController;
    std::shared_ptr<Timed::InfiniteSagaEnergyController> infiniteSagaEnergyController;
    std::shared_ptr<Progression::IInfiniteHeartController> infiniteHeartController;
    std::shared_ptr<Player::IPlayerEnergyController> energyController;
    std::shared_ptr<Player::Ports::ISagaEnergyController> sagaEnergyController;
    std::shared_ptr<Events::IEagleShopDataProvider> eagleShopData;
    std::shared_ptr<Classes::AvatarReward::RewardDataProvider> rewardDataProvider;
    // The feather member that the fallbacks use; none until the feather
    // factory is built, and then the fallbacks raise NotSupportedException.
    std::function<std::shared_ptr<UI::IInnerRewardFactory>()> makeFeatherRewardFactory;
};

class InnerRewardFactoryCollectionFactory {
public:
    explicit InnerRewardFactoryCollectionFactory(InnerRewardFactoryServices services);
    // Every service from the container.
    explicit InnerRewardFactoryCollectionFactory(Runtime::DI::IObjectResolver& resolver);

    // In registration order.
    std::vector<std::shared_ptr<UI::IInnerRewardFactory>> Create() const;

private:
    std::shared_ptr<UI::IInnerRewardFactory> FeatherFactory() const;
    InnerRewardFactoryServices m_services;
};

}  // namespace Brask::Tezra::Rewards::Factories
