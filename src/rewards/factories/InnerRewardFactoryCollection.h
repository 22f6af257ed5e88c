#pragma once
// The fixed list of inner reward factories with the services each needs.
// Every Create builds a new, independent set of members; the feather
// factories the currency and spell members keep for their fallbacks, and the
// rainbow feather factories of the feather and hat-upgrade members, are
// private instances, never registered.

#include <memory>
#include <vector>

#include "rewards/factories/CostumeAndFeatherRewardFactories.h"
#include "rewards/factories/InnerRewardFactories.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "rewards/ports/deck/RuleBreakingRewardFactories.h"
#include "runtime/di/IObjectResolver.h"

namespace Brask::Tezra::Player {
class PlayerDataController;
}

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
    // The eagle shop's persistent data.
    std::shared_ptr<Events::IEagleShopDataProvider> dirurEzorData;
    std::shared_ptr<Classes::AvatarReward::RewardDataProvider> rewardDataProvider;
    // Birds and hats.
    std::shared_ptr<Player::IPlayerController> basePlayerController;
    std::shared_ptr<Player::IPlayerUnlockedBirds> playerUnlockedBirds;
    // Where bird keys go.
    std::shared_ptr<Player::IPlayerDataBirdsController> playerBirds;
    std::shared_ptr<Events::IFeatherMeterEventController> featherMeterEventController;
    // The player document's core and guest bird collections.
    BirdCollectionSource birdProviderCollection;
    BirdCollectionSource guestBirdProviderCollection;
    std::shared_ptr<IFeatherRewardIdentifierProvider> birdOfTheDay;
    std::shared_ptr<Costumes::ICostumeController> costumeController;
    std::shared_ptr<Costumes::ICostumeManifestController> costumeManifest;
    std::shared_ptr<Costumes::ICostumeInventoryController> costumeInventory;
    std::shared_ptr<Costumes::IEvolutionController> evolutionController;
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> identifierRepository;
    // Rewards whose classes other subsystems own.
    std::shared_ptr<Competitive::IEagleCoinRewardClass> eagleCoinRewards;
    std::shared_ptr<Competitive::IExtraCardRewardController> extraCardRewardController;
    std::shared_ptr<Screens::IPresentationRewardClasses> presentationRewards;
    std::shared_ptr<EventCurrencyRewardFactory::ConfigurationProvider> eventCurrencyConfiguration;
    std::shared_ptr<Events::Currency::ICurrencyEventComponents> currencyEventComponents;
    // The rewards of the season pass, flock, Tower of Fortune, live events and billing.
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter;
    std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger;
    std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger;
    std::shared_ptr<Analytics::IPlayerStateAnalytics> playerStateAnalytics;
    // The pet's food claims, and the player's food (none until the pet registers it).
    std::shared_ptr<Hatchling::IHatchlingAdapter> hatchlingAdapter;
    std::shared_ptr<Hatchling::IFoodProvider> foodController;
    // The run deck's own inner factory.
    std::shared_ptr<Cards::IRuleBreakingRewardFactories> ruleBreakingFactories;
};

// The player document's core bird collection ("CardSpecCollection").
BirdCollectionSource CoreBirds(std::shared_ptr<Player::PlayerDataController> playerData);

class InnerRewardFactoryCollectionFactory {
public:
    explicit InnerRewardFactoryCollectionFactory(InnerRewardFactoryServices services);
    // Every service from the container.
    explicit InnerRewardFactoryCollectionFactory(Runtime::DI::IObjectResolver& resolver);

    // In registration order; the one empty entry (arena coins and their
    // boost have no factory) is null and the reward factory skips it.
    std::vector<std::shared_ptr<UI::IInnerRewardFactory>> Create() const;

private:
    std::shared_ptr<UI::IInnerRewardFactory> RainbowFeatherFactory() const;
    std::shared_ptr<UI::IInnerRewardFactory> FeatherFactory() const;
    InnerRewardFactoryServices m_services;
};

}  // namespace Brask::Tezra::Rewards::Factories
