#pragma once
// The per-kind builders behind the reward factory. Each names the reward
// types it serves and turns a validated type, the raw amount and the reward
// data into the reward of its kind; where the player cannot use the kind it
// builds the fallback instead (through its own feather factory or the root
// factory it is handed).
//
// The multiplied amount is the raw amount times the factor the multiplier
// provider answers for the type, a wrapping 32-bit product. A key read with
// the indexer is mandatory (KeyNotFoundException), one looked up optional.
// Nothing is caught. Main thread only; members keep no state of their own.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "player/document/SpellCollection.h"
#include "player/sections/game/deck/CardSpecificationCollection.h"
#include "rewards/classes/RewardClasses.h"
#include "rewards/gacha/GachaRewards.h"
#include "rewards/ports/saga/FeatureGates.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/sections/events/core/config/EventCurrencyConfiguration.h"
#include "rewards/ports/competitive/CompetitiveRewards.h"
#include "rewards/ports/events/CurrencyEventServices.h"
#include "rewards/screens/BirdKeyRewards.h"
#include "rewards/screens/FoodReward.h"
#include "rewards/screens/PresentationRewardClasses.h"
#include "rewards/ui/IInnerRewardFactory.h"
#include "server/model/costumes/BirdId.h"

namespace Brask::Tezra::Player {
class IGameDataProvider;
class IPlayerDataBirdsController;
}

namespace Brask::Tezra::Rewards::Factories {

using RewardModels::RewardSource;
using RewardModels::RewardType;

// amount times the provider's factor for the type, wrapping like a 32-bit
// product.
int32_t MultipliedAmount(int32_t amount, RewardType type, IRewardMultiplierProvider& multipliers);

// The boxed boolean under the key, false when absent; another kind of value
// raises InvalidCastException.
bool ReadFlag(const RewardData& data, const std::string& key);

// The player's spells as the spell members ask them (the player controller's
// spell collection).
using SpellCollectionSource = std::function<std::shared_ptr<const Player::IReadOnlySpellCollection>()>;

// A persisted bird collection of the player document, read at each call
// (null counts as empty).
using BirdCollectionSource = std::function<std::shared_ptr<const Cards::ICardSpecificationCollection>()>;

// The sources whose feathers, rainbow feathers and black pearls keep their
// amount and are never swapped: the arena shop, the season pass, the costume
// chest and the season's end chest.
bool IsFixedAmountSource(RewardSource source);
// Events may change the amount unless the data's "ExcludeEvents" excludes it
// or the source is a fixed-amount one.
bool IsFromMutableRewardSource(const RewardData& data, RewardSource source);

// Reward data holding only "FeatherProviderMode" = "BirdOfTheDay": what the
// currency and spell fallbacks ask of their feather factory.
RewardData BirdOfTheDayFeatherData();

class RainbowFeatherRewardFactory final : public UI::IInnerRewardFactory {
public:
    RainbowFeatherRewardFactory(std::shared_ptr<Events::IEventController> eventController,
                                std::shared_ptr<Player::IRewardPlayerController> playerController,
                                std::shared_ptr<Classes::IRewardTuning> tuning);
    std::vector<RewardType> RewardTypes() override { return {RewardType::RainbowFeathers}; }
    RewardPtr Create(RewardType rewardType, int32_t amount, const RewardData& data, RewardSource rewardSource,
                     IRewardMultiplierProvider& multipliers, IRewardFactory& root) override;

private:
    std::shared_ptr<Events::IEventController> m_eventController;
    std::shared_ptr<Player::IRewardPlayerController> m_playerController;
    std::shared_ptr<Classes::IRewardTuning> m_tuning;
};

class BlackPearlRewardFactory final : public UI::IInnerRewardFactory {
public:
    BlackPearlRewardFactory(std::shared_ptr<Events::IEventController> eventController,
                            std::shared_ptr<Player::IRewardPlayerController> playerController,
                            std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> storageController,
                            std::shared_ptr<Classes::IRewardTuning> tuning);
    std::vector<RewardType> RewardTypes() override { return {RewardType::BlackPearl}; }
    RewardPtr Create(RewardType rewardType, int32_t amount, const RewardData& data, RewardSource rewardSource,
                     IRewardMultiplierProvider& multipliers, IRewardFactory& root) override;

private:
    std::shared_ptr<Events::IEventController> m_eventController;
    std::shared_ptr<Player::IRewardPlayerController> m_playerController;
    std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> m_storageController;
    std::shared_ptr<Classes::IRewardTuning> m_tuning;
};

// Gems, tickets and bird tokens. A ticket of a locked feature becomes 50
// bird-of-the-day feathers unless the data says "IgnoreReplacements".
class CurrencyRewardFactory final : public UI::IInnerRewardFactory {
public:
    CurrencyRewardFactory(std::shared_ptr<Player::IRewardPlayerController> playerController,
                          std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> storageController,
                          std::shared_ptr<Saga::IFeatureGateLocator> featureGates,
                          std::shared_ptr<UI::IInnerRewardFactory> featherRewardFactory);
    std::vector<RewardType> RewardTypes() override {
        return {RewardType::TOFExpressTicket, RewardType::TOFEntryTicket, RewardType::FreeBirdToken,
                RewardType::HardCurrency, RewardType::ArenaTicket};
    }
    RewardPtr Create(RewardType rewardType, int32_t amount, const RewardData& data, RewardSource rewardSource,
                     IRewardMultiplierProvider& multipliers, IRewardFactory& root) override;
    // Sources that count as a purchase.
    static bool IsPurchase(RewardSource source);

private:
    std::shared_ptr<Player::IRewardPlayerController> m_playerController;
    std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> m_storageController;
    std::shared_ptr<Saga::IFeatureGateLocator> m_featureGates;
    std::shared_ptr<UI::IInnerRewardFactory> m_featherRewardFactory;
};

// Spells and infinite spells: the mandatory "Identifier" when the player has
// it unlocked, else "MagicDuck", else 50 bird-of-the-day feathers.
class SpellRewardFactoryBase : public UI::IInnerRewardFactory {
public:
    RewardPtr Create(RewardType rewardType, int32_t amount, const RewardData& data, RewardSource rewardSource,
                     IRewardMultiplierProvider& multipliers, IRewardFactory& root) override;

protected:
    SpellRewardFactoryBase(SpellCollectionSource spells, std::shared_ptr<UI::IInnerRewardFactory> featherRewardFactory);
    virtual RewardPtr Build(int32_t multipliedAmount, const std::string& spellIdentifier) = 0;

private:
    SpellCollectionSource m_spells;
    std::shared_ptr<UI::IInnerRewardFactory> m_featherRewardFactory;
};

class SpellRewardFactory final : public SpellRewardFactoryBase {
public:
    SpellRewardFactory(SpellCollectionSource spells, std::shared_ptr<UI::IInnerRewardFactory> featherRewardFactory,
                       std::shared_ptr<Flock::ISpellCardProvider> cards,
                       std::shared_ptr<Player::IRewardPlayerController> playerController,
                       std::shared_ptr<GameStates::IEventManager> eventManager);
    std::vector<RewardType> RewardTypes() override { return {RewardType::Spell}; }

private:
    RewardPtr Build(int32_t multipliedAmount, const std::string& spellIdentifier) override;
    std::shared_ptr<Flock::ISpellCardProvider> m_cards;
    std::shared_ptr<Player::IRewardPlayerController> m_playerController;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
};

class InfiniteSpellRewardFactory final : public SpellRewardFactoryBase {
public:
    InfiniteSpellRewardFactory(SpellCollectionSource spells,
                               std::shared_ptr<UI::IInnerRewardFactory> featherRewardFactory,
                               std::shared_ptr<Timed::InfiniteSpellController> infiniteSpellController);
    std::vector<RewardType> RewardTypes() override { return {RewardType::InfiniteSpell}; }

private:
    RewardPtr Build(int32_t multipliedAmount, const std::string& spellIdentifier) override;
    std::shared_ptr<Timed::InfiniteSpellController> m_infiniteSpellController;
};

// The jackpot egg controller comes from the service locator at each call.
class JackpotRewardFactory final : public UI::IInnerRewardFactory {
public:
    std::vector<RewardType> RewardTypes() override { return {RewardType::Jackpot}; }
    RewardPtr Create(RewardType rewardType, int32_t amount, const RewardData& data, RewardSource rewardSource,
                     IRewardMultiplierProvider& multipliers, IRewardFactory& root) override;
};

class InfiniteHeartRewardFactory final : public UI::IInnerRewardFactory {
public:
    InfiniteHeartRewardFactory(std::shared_ptr<Progression::IInfiniteHeartController> infiniteHeartController,
                               std::shared_ptr<Player::IPlayerEnergyController> energyController);
    std::vector<RewardType> RewardTypes() override { return {RewardType::InfiniteHearts}; }
    RewardPtr Create(RewardType rewardType, int32_t amount, const RewardData& data, RewardSource rewardSource,
                     IRewardMultiplierProvider& multipliers, IRewardFactory& root) override;

private:
    std::shared_ptr<Progression::IInfiniteHeartController> m_infiniteHeartController;
    std::shared_ptr<Player::IPlayerEnergyController> m_energyController;
};

class FeatherFrenzyRewardFactory final : public UI::IInnerRewardFactory {
public:
    std::vector<RewardType> RewardTypes() override { return {RewardType::FeatherFrenzyEvent}; }
    RewardPtr Create(RewardType rewardType, int32_t amount, const RewardData& data, RewardSource rewardSource,
                     IRewardMultiplierProvider& multipliers, IRewardFactory& root) override;
};

class AvatarRewardFactory final : public UI::IInnerRewardFactory {
public:
    AvatarRewardFactory(std::shared_ptr<Events::IEagleShopDataProvider> eagleShop,
                        std::shared_ptr<Classes::AvatarReward::RewardDataProvider> rewardData);
    std::vector<RewardType> RewardTypes() override { return {RewardType::Avatar}; }
    RewardPtr Create(RewardType rewardType, int32_t amount, const RewardData& data, RewardSource rewardSource,
                     IRewardMultiplierProvider& multipliers, IRewardFactory& root) override;

private:
    std::shared_ptr<Events::IEagleShopDataProvider> m_eagleShop;
    std::shared_ptr<Classes::AvatarReward::RewardDataProvider> m_rewardData;
};

class EaglePointRewardFactory final : public UI::IInnerRewardFactory {
public:
    std::vector<RewardType> RewardTypes() override { return {RewardType::EaglePoint}; }
    RewardPtr Create(RewardType rewardType, int32_t amount, const RewardData& data, RewardSource rewardSource,
                     IRewardMultiplierProvider& multipliers, IRewardFactory& root) override;
};

class NoAdsRewardFactory final : public UI::IInnerRewardFactory {
public:
    std::vector<RewardType> RewardTypes() override { return {RewardType::NoAds}; }
    RewardPtr Create(RewardType rewardType, int32_t amount, const RewardData& data, RewardSource rewardSource,
                     IRewardMultiplierProvider& multipliers, IRewardFactory& root) override;
};

// Energy ignores every multiplier.
class EnergyRewardFactory final : public UI::IInnerRewardFactory {
public:
    explicit EnergyRewardFactory(std::shared_ptr<Player::Ports::ISagaEnergyController> sagaEnergy);
    std::vector<RewardType> RewardTypes() override { return {RewardType::SagaEnergy}; }
    RewardPtr Create(RewardType rewardType, int32_t amount, const RewardData& data, RewardSource rewardSource,
                     IRewardMultiplierProvider& multipliers, IRewardFactory& root) override;

private:
    std::shared_ptr<Player::Ports::ISagaEnergyController> m_sagaEnergy;
};

// Infinite saga energy ignores every multiplier.
class InfiniteSagaEnergyRewardFactory final : public UI::IInnerRewardFactory {
public:
    explicit InfiniteSagaEnergyRewardFactory(std::shared_ptr<Timed::InfiniteSagaEnergyController> controller);
    std::vector<RewardType> RewardTypes() override { return {RewardType::InfiniteSagaEnergy}; }
    RewardPtr Create(RewardType rewardType, int32_t amount, const RewardData& data, RewardSource rewardSource,
                     IRewardMultiplierProvider& multipliers, IRewardFactory& root) override;

private:
    std::shared_ptr<Timed::InfiniteSagaEnergyController> m_controller;
};

// The chests: repick costs and card count come from the master data's gacha
// section under the gacha type's name (KeyNotFoundException when missing).
class BaseGachaRewardFactory : public UI::IInnerRewardFactory {
public:
    RewardPtr Create(RewardType rewardType, int32_t amount, const RewardData& data, RewardSource rewardSource,
                     IRewardMultiplierProvider& multipliers, IRewardFactory& root) override;

protected:
    BaseGachaRewardFactory(std::shared_ptr<Player::IGameDataProvider> gameDataProvider,
                           std::shared_ptr<Screens::IGachaController> gachaController, Screens::GachaType gachaType);
    virtual RewardPtr Create(int32_t amount, std::vector<int32_t> repickCosts,
                             std::shared_ptr<Screens::IGachaController> gachaController,
                             int32_t maximumNumberOfRewards) = 0;

private:
    std::shared_ptr<Player::IGameDataProvider> m_gameDataProvider;
    std::shared_ptr<Screens::IGachaController> m_gachaController;
    Screens::GachaType m_gachaType;
};

// The repick costs and card count of the gacha type of that name.
std::pair<std::vector<int32_t>, int32_t> ReadGachaTable(Player::IGameDataProvider& gameData, const std::string& name);

template <class TReward, RewardType Type, Screens::GachaType Gacha>
class GachaRewardFactory final : public BaseGachaRewardFactory {
public:
    GachaRewardFactory(std::shared_ptr<Player::IGameDataProvider> gameDataProvider,
                       std::shared_ptr<Screens::IGachaController> gachaController)
        : BaseGachaRewardFactory(std::move(gameDataProvider), std::move(gachaController), Gacha) {}
    std::vector<RewardType> RewardTypes() override { return {Type}; }

private:
    using BaseGachaRewardFactory::Create;
    RewardPtr Create(int32_t amount, std::vector<int32_t> repickCosts,
                     std::shared_ptr<Screens::IGachaController> gachaController,
                     int32_t maximumNumberOfRewards) override {
        return std::make_shared<TReward>(amount, std::move(repickCosts), std::move(gachaController),
                                         maximumNumberOfRewards);
    }
};

using FreeGachaRewardFactory =
    GachaRewardFactory<Gacha::FreeGachaReward, RewardType::FreeGacha, Screens::GachaType::Free>;
using PremiumGachaRewardFactory =
    GachaRewardFactory<Gacha::PremiumGachaReward, RewardType::PremiumGacha, Screens::GachaType::Premium>;
using LegendaryGachaRewardFactory =
    GachaRewardFactory<Gacha::LegendaryGachaReward, RewardType::LegendaryGacha, Screens::GachaType::Epic>;
using BlackBoxRewardFactory =
    GachaRewardFactory<Gacha::BlackBoxReward, RewardType::BlackBox, Screens::GachaType::BlackBox>;

// A bird card's level-up chest: the "Custom" table and the mandatory
// "Identifier" as the card.
class FeatherBonusGachaRewardFactory final : public UI::IInnerRewardFactory {
public:
    FeatherBonusGachaRewardFactory(std::shared_ptr<Player::IGameDataProvider> gameDataProvider,
                                   std::shared_ptr<Screens::IGachaController> gachaController);
    std::vector<RewardType> RewardTypes() override { return {RewardType::CustomGacha}; }
    RewardPtr Create(RewardType rewardType, int32_t amount, const RewardData& data, RewardSource rewardSource,
                     IRewardMultiplierProvider& multipliers, IRewardFactory& root) override;

private:
    std::shared_ptr<Player::IGameDataProvider> m_gameDataProvider;
    std::shared_ptr<Screens::IGachaController> m_gachaController;
};

// The coins paid for a duplicate costume, with the part and the evolution
// tier when the data names them.
class DuplicateCostumeCoinsFactory final : public UI::IInnerRewardFactory {
public:
    std::vector<RewardType> RewardTypes() override { return {RewardType::DuplicateCostumeCoins}; }
    RewardPtr Create(RewardType rewardType, int32_t amount, const RewardData& data, RewardSource rewardSource,
                     IRewardMultiplierProvider& multipliers, IRewardFactory& root) override;
};

class EagleCoinRewardFactory final : public UI::IInnerRewardFactory {
public:
    explicit EagleCoinRewardFactory(std::shared_ptr<Competitive::IEagleCoinRewardClass> rewardClass)
        : m_rewardClass(std::move(rewardClass)) {}
    std::vector<RewardType> RewardTypes() override { return {RewardType::EagleCoin}; }
    RewardPtr Create(RewardType rewardType, int32_t amount, const RewardData& data, RewardSource rewardSource,
                     IRewardMultiplierProvider& multipliers, IRewardFactory& root) override;

private:
    std::shared_ptr<Competitive::IEagleCoinRewardClass> m_rewardClass;
};

// Hatchling food with the claim ids of "ClaimIds" (comma-separated; a part
// that is no GUID, or the missing text, counts as the all-zero id).
class FoodRewardFactory final : public UI::IInnerRewardFactory {
public:
    FoodRewardFactory(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter,
                      std::shared_ptr<Hatchling::IHatchlingAdapter> hatchlingAdapter,
                      std::shared_ptr<Hatchling::IFoodProvider> foodController,
                      std::shared_ptr<GameStates::IEventManager> eventManagerAdapter)
        : m_localizationAdapter(std::move(localizationAdapter)),
          m_hatchlingAdapter(std::move(hatchlingAdapter)),
          m_foodController(std::move(foodController)),
          m_eventManagerAdapter(std::move(eventManagerAdapter)) {}
    std::vector<RewardType> RewardTypes() override { return {RewardType::Food}; }
    RewardPtr Create(RewardType rewardType, int32_t amount, const RewardData& data, RewardSource rewardSource,
                     IRewardMultiplierProvider& multipliers, IRewardFactory& root) override;
    static std::vector<Runtime::Guid> ParseClaimIds(const RewardData& data);

private:
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localizationAdapter;
    std::shared_ptr<Hatchling::IHatchlingAdapter> m_hatchlingAdapter;
    std::shared_ptr<Hatchling::IFoodProvider> m_foodController;
    std::shared_ptr<GameStates::IEventManager> m_eventManagerAdapter;
};

// An extra card of the source the data names; a rule-breaking event or a
// missing bootcamp card replaces it through the root factory.
class ExtraCardRewardFactory final : public UI::IInnerRewardFactory {
public:
    ExtraCardRewardFactory(std::shared_ptr<Competitive::IExtraCardRewardController> controller,
                           std::shared_ptr<Screens::IPresentationRewardClasses> rewardClasses)
        : m_controller(std::move(controller)), m_rewardClasses(std::move(rewardClasses)) {}
    std::vector<RewardType> RewardTypes() override { return {RewardType::ExtraCard}; }
    RewardPtr Create(RewardType rewardType, int32_t amount, const RewardData& data, RewardSource rewardSource,
                     IRewardMultiplierProvider& multipliers, IRewardFactory& root) override;

private:
    std::shared_ptr<Competitive::IExtraCardRewardController> m_controller;
    std::shared_ptr<Screens::IPresentationRewardClasses> m_rewardClasses;
};

// Units of the first running currency event (outside its grace period);
// without one, or with currency events disallowed, the tuning's conversion
// reward.
class EventCurrencyRewardFactory final : public UI::IInnerRewardFactory {
public:
    using ConfigurationProvider =
        Commons::Configuration::IConfigurationDataProvider<Events::EventCurrencyConfiguration>;
    EventCurrencyRewardFactory(std::shared_ptr<Player::IGameDataProvider> gameDataProvider,
                               std::shared_ptr<Events::IEventController> eventController,
                               std::shared_ptr<ConfigurationProvider> configurationProvider,
                               std::shared_ptr<Events::Currency::ICurrencyEventComponents> components,
                               std::shared_ptr<GameStates::IEventManager> eventManager)
        : m_gameDataProvider(std::move(gameDataProvider)),
          m_eventController(std::move(eventController)),
          m_configurationProvider(std::move(configurationProvider)),
          m_components(std::move(components)),
          m_eventManager(std::move(eventManager)) {}
    std::vector<RewardType> RewardTypes() override { return {RewardType::EventCurrency}; }
    RewardPtr Create(RewardType rewardType, int32_t amount, const RewardData& data, RewardSource rewardSource,
                     IRewardMultiplierProvider& multipliers, IRewardFactory& root) override;

private:
    std::shared_ptr<Player::IGameDataProvider> m_gameDataProvider;
    std::shared_ptr<Events::IEventController> m_eventController;
    std::shared_ptr<ConfigurationProvider> m_configurationProvider;
    std::shared_ptr<Events::Currency::ICurrencyEventComponents> m_components;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
};

// A key of a core bird while the player lacks some; otherwise the tuning's
// fallback reward.
class RegularBirdKeyRewardFactory final : public UI::IInnerRewardFactory {
public:
    RegularBirdKeyRewardFactory(std::shared_ptr<Player::IGameDataProvider> gameDataProvider,
                                std::shared_ptr<Player::IPlayerDataBirdsController> playerController,
                                std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter,
                                std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger,
                                BirdCollectionSource coreBirds,
                                std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIds)
        : m_gameDataProvider(std::move(gameDataProvider)),
          m_playerController(std::move(playerController)),
          m_localizationAdapter(std::move(localizationAdapter)),
          m_debugLogger(std::move(debugLogger)),
          m_coreBirds(std::move(coreBirds)),
          m_birdIds(std::move(birdIds)) {}
    std::vector<RewardType> RewardTypes() override { return {RewardType::BirdKey}; }
    RewardPtr Create(RewardType rewardType, int32_t amount, const RewardData& data, RewardSource rewardSource,
                     IRewardMultiplierProvider& multipliers, IRewardFactory& root) override;

private:
    std::shared_ptr<Player::IGameDataProvider> m_gameDataProvider;
    std::shared_ptr<Player::IPlayerDataBirdsController> m_playerController;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localizationAdapter;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_debugLogger;
    BirdCollectionSource m_coreBirds;
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> m_birdIds;
};

// A key of a guest bird (the named one, or any); with the guest birds all
// owned but one at most, or an identifier naming no bird, the guest bird
// configuration's fallback reward.
class ExtraBirdKeyRewardFactory final : public UI::IInnerRewardFactory {
public:
    ExtraBirdKeyRewardFactory(std::shared_ptr<Player::IGameDataProvider> gameDataProvider,
                              std::shared_ptr<Player::IPlayerDataBirdsController> playerController,
                              std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localizationAdapter,
                              std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger,
                              BirdCollectionSource guestBirds,
                              std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIds)
        : m_gameDataProvider(std::move(gameDataProvider)),
          m_playerController(std::move(playerController)),
          m_localizationAdapter(std::move(localizationAdapter)),
          m_debugLogger(std::move(debugLogger)),
          m_guestBirds(std::move(guestBirds)),
          m_birdIds(std::move(birdIds)) {}
    std::vector<RewardType> RewardTypes() override { return {RewardType::ExtraBirdKey}; }
    RewardPtr Create(RewardType rewardType, int32_t amount, const RewardData& data, RewardSource rewardSource,
                     IRewardMultiplierProvider& multipliers, IRewardFactory& root) override;

private:
    std::shared_ptr<Player::IGameDataProvider> m_gameDataProvider;
    std::shared_ptr<Player::IPlayerDataBirdsController> m_playerController;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localizationAdapter;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_debugLogger;
    BirdCollectionSource m_guestBirds;
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> m_birdIds;
};

}  // namespace Brask::Tezra::Rewards::Factories
