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
#include "rewards/classes/RewardClasses.h"
#include "rewards/gacha/GachaRewards.h"
#include "rewards/ports/saga/FeatureGates.h"
#include "rewards/ui/IInnerRewardFactory.h"

namespace Brask::Tezra::Player {
class IGameDataProvider;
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

using FreeGachaRewardFactory = GachaRewardFactory<Gacha::FreeGachaReward, RewardType::FreeGacha, Screens::GachaType::Free>;
using PremiumGachaRewardFactory =
    GachaRewardFactory<Gacha::PremiumGachaReward, RewardType::PremiumGacha, Screens::GachaType::Premium>;
using LegendaryGachaRewardFactory =
    GachaRewardFactory<Gacha::LegendaryGachaReward, RewardType::LegendaryGacha, Screens::GachaType::Epic>;
using BlackBoxRewardFactory = GachaRewardFactory<Gacha::BlackBoxReward, RewardType::BlackBox, Screens::GachaType::BlackBox>;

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

}  // namespace Brask::Tezra::Rewards::Factories
