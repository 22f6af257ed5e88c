#pragma once
// The concrete reward kinds the inner reward factories build: what each is,
// how it serialises back into reward data, what it stacks with and what
// granting it does to the player's state. Names and descriptions are
// localisation keys resolved when read. None of them calls the onConsume
// callback.
//
// Mutable amounts (black pearls, feathers, rainbow feathers) are recomputed
// on every read, so they follow events that start or end while the reward
// waits in the queue; the serialised form keeps the raw amount.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "player/ports/PlayerDataNeighbours.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/core/RewardUtility.h"
#include "rewards/jackpot/IJackpotEggController.h"
#include "player/sections/rewards/screens/PersistentRewardData.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "rewards/ports/events/CurrencyEventServices.h"
#include "rewards/ports/events/EagleShop.h"
#include "rewards/ports/events/EventServices.h"
#include "rewards/ports/events/FeatherMeter.h"
#include "rewards/ports/flock/CardServices.h"
#include "rewards/ports/player/RewardPlayerServices.h"
#include "rewards/ports/progression/InfiniteHeartController.h"
#include "rewards/timed/TimedRewards.h"
#include "rewards/ui/FeathersConfiguration.h"
#include "server/model/events/EventConfigurations.h"

namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::Player {
class IGameDataProvider;
class IPlayerUnlockedBirds;
}  // namespace Brask::Tezra::Player

namespace Brask::Tezra::Rewards::Classes {

// The tuning values the reward classes read of the game data.
class IRewardTuning {
public:
    virtual ~IRewardTuning() = default;
    // Null while the game data is not set up (the built-in values apply).
    virtual std::shared_ptr<const Configuration::TweakDataConfiguration> TweakData() = 0;
};

class GameDataRewardTuning final : public IRewardTuning {
public:
    explicit GameDataRewardTuning(std::shared_ptr<Player::IGameDataProvider> gameData)
        : m_gameData(std::move(gameData)) {}
    std::shared_ptr<const Configuration::TweakDataConfiguration> TweakData() override;

private:
    std::shared_ptr<Player::IGameDataProvider> m_gameData;
};

// A reward that starts a local live event.
class ILocalEventReward {
public:
    virtual ~ILocalEventReward() = default;
    virtual std::shared_ptr<GameServer::Common::Models::Events::IEventConfiguration> EventConfiguration() const = 0;
    virtual GameServer::Common::Models::Events::EventType EventType() const = 0;
};

// The localised name of a hat: "Specific-Bird-Hat-Name" with the bird's
// possessive and the set's name (the bird id as its key without a bird
// localisation in the service locator).
class CostumeRewardNameProvider {
public:
    static std::string GetName(const Brask::Tezra::Costumes::CostumePartId& partId);
};

// The sum of the running feather-frenzy multipliers, or the global feather
// multiplier when none runs, rounded to the nearest integer (halves to even).
int32_t FeatherFrenzyMultiplier(Events::IEventController& events, IRewardTuning& tuning);

// The multiplier of the first running black-pearl party, or the global black
// pearl multiplier when none runs.
float BlackPearlPartyMultiplier(Events::IEventController& events, IRewardTuning& tuning);

// Gems and the other wallet currencies.
class CurrencyReward final : public BaseReward, public IRewardConsumableBySystem {
public:
    CurrencyReward(int32_t amount, RewardModels::RewardType rewardType, bool wasPurchased,
                   std::shared_ptr<Player::IRewardPlayerController> playerController,
                   std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> storageController);

    std::string RewardName() const override;
    std::string RewardDescription() const override;
    // InvalidOperationException "The reward {0} is not a currency, what are
    // you trying to do?" for another type; nothing changes then.
    void Consume(RewardSourceInfoPtr rewardSourceInfo, std::function<void(RewardPtr, bool)> onConsume) override;

private:
    bool m_wasPurchased;
    std::shared_ptr<Player::IRewardPlayerController> m_playerController;
    std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> m_storageController;
};

class BlackPearlReward final : public IReward, public IRewardConsumableBySystem, public IMutableAmountReward {
public:
    BlackPearlReward(int32_t amount, std::shared_ptr<Events::IEventController> eventController,
                     std::shared_ptr<Player::IRewardPlayerController> playerController,
                     std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> storageController,
                     std::shared_ptr<IRewardTuning> tuning, bool mutableAmountEnabled);

    RewardModels::RewardType RewardType() const override { return RewardModels::RewardType::BlackPearl; }
    int32_t Amount() const override;
    std::string RewardName() const override;
    std::string RewardDescription() const override;
    std::string RewardArtId() const override { return "BlackPearl"; }
    RewardData ToDictionary() const override;
    bool MutableAmountEnabled() const override { return m_mutableAmountEnabled; }
    // The first running black-pearl party's multiplier (else the global one)
    // times the raw amount, the fraction dropped.
    int32_t CalculateAmountAffectedByActiveEvents() const;
    void Consume(RewardSourceInfoPtr rewardSourceInfo, std::function<void(RewardPtr, bool)> onConsume) override;

private:
    int32_t m_rawAmount;
    std::shared_ptr<Events::IEventController> m_eventController;
    std::shared_ptr<Player::IRewardPlayerController> m_playerController;
    std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> m_storageController;
    std::shared_ptr<IRewardTuning> m_tuning;
    bool m_mutableAmountEnabled;
};

class EaglePointReward final : public BaseReward {
public:
    explicit EaglePointReward(int32_t amount);
    std::string RewardName() const override;
};

class FeatherReward final : public IReward,
                            public IRewardConsumableBySystem,
                            public IMutableAmountReward,
                            public IRewardWithIdentifier,
                            public IGenericRewardSpriteType {
public:
    FeatherReward(int32_t amount, std::string birdIdentifier, std::string rawIdentifier,
                  std::shared_ptr<Player::IRewardPlayerController> playerController,
                  std::shared_ptr<Player::IPlayerUnlockedBirds> unlockedBirds,
                  std::shared_ptr<Events::IEventController> eventController, std::shared_ptr<IRewardTuning> tuning,
                  std::shared_ptr<UI::IFeatherRewardSpriteProvider> spriteProvider,
                  std::shared_ptr<Events::IFeatherMeterAccumulator> featherMeterAccumulator, bool mutableAmountEnabled);

    RewardModels::RewardType RewardType() const override { return RewardModels::RewardType::Feathers; }
    int32_t Amount() const override;
    int32_t RawAmount() const { return m_rawAmount; }
    // The feather table's key of the bird; a bird outside it is named like
    // the empty id.
    std::string RewardName() const override;
    std::string RewardDescription() const override;
    std::string RewardArtId() const override { return "Feathers"; }
    std::string Identifier() const override { return m_identifier; }
    void SetIdentifier(std::string identifier) { m_identifier = std::move(identifier); }
    std::string SpriteName() const override;
    bool MutableAmountEnabled() const override { return m_mutableAmountEnabled; }
    int32_t CalculateAmountAffectedByActiveEvents() const;
    // "Amount" is the raw amount, "Identifier" the raw identifier.
    RewardData ToDictionary() const override;
    // A Feathers reward of the same bird.
    bool TryFindStackable(const RewardList& rewards, RewardPtr& stackableReward) const override;
    // To the bird's card when the player has it, else to its feather meter.
    void Consume(RewardSourceInfoPtr rewardSourceInfo, std::function<void(RewardPtr, bool)> onConsume) override;
    const std::optional<Events::AccumulateFeathersResult>& AccumulateFeathersResult() const {
        return m_accumulateFeathersResult;
    }

private:
    int32_t m_rawAmount;
    std::string m_identifier;
    std::string m_rawIdentifier;
    std::shared_ptr<Player::IRewardPlayerController> m_playerController;
    std::shared_ptr<Player::IPlayerUnlockedBirds> m_unlockedBirds;
    std::shared_ptr<Events::IEventController> m_eventController;
    std::shared_ptr<IRewardTuning> m_tuning;
    std::shared_ptr<UI::IFeatherRewardSpriteProvider> m_spriteProvider;
    std::shared_ptr<Events::IFeatherMeterAccumulator> m_featherMeterAccumulator;
    bool m_mutableAmountEnabled;
    std::optional<Events::AccumulateFeathersResult> m_accumulateFeathersResult;
};

// Feathers the player gives to a bird of their choice on the handout screen.
class RainbowFeatherReward final : public IReward,
                                   public IRewardConsumableByUserAction,
                                   public IMutableAmountReward,
                                   public IGenericRewardSpriteType {
public:
    RainbowFeatherReward(int32_t amount, std::shared_ptr<Player::IRewardPlayerController> playerController,
                         std::shared_ptr<Events::IEventController> eventController,
                         std::shared_ptr<IRewardTuning> tuning, bool mutableAmountEnabled);

    RewardModels::RewardType RewardType() const override { return RewardModels::RewardType::RainbowFeathers; }
    int32_t Amount() const override;
    std::string RewardName() const override;
    std::string RewardDescription() const override;
    std::string RewardArtId() const override { return "RainbowFeathers"; }
    std::string SpriteName() const override { return "token_rainbow"; }
    bool MutableAmountEnabled() const override { return m_mutableAmountEnabled; }
    int32_t CalculateAmountAffectedByActiveEvents() const;
    RewardData ToDictionary() const override;

    Runtime::Task<void> PreVisualizeAsync(RewardSourceInfoPtr info, Runtime::CancellationToken token) override;
    void PreVisualize(RewardSourceInfoPtr info) { m_rewardSourceInfo = std::move(info); }
    Runtime::EventSource<>& OnUserConsumeReward() override { return m_onUserConsumeReward; }
    // The player chose the bird: the feathers go to it.
    void OnUserSelectedBirdToFeed(const std::string& birdId);
    const RewardSourceInfoPtr& RewardSourceInfo() const { return m_rewardSourceInfo; }

private:
    int32_t m_rawAmount;
    std::shared_ptr<Player::IRewardPlayerController> m_playerController;
    std::shared_ptr<Events::IEventController> m_eventController;
    std::shared_ptr<IRewardTuning> m_tuning;
    bool m_mutableAmountEnabled;
    RewardSourceInfoPtr m_rewardSourceInfo;
    Runtime::Event<> m_onUserConsumeReward;
};

class SpellReward final : public IReward,
                          public IRewardConsumableBySystem,
                          public IRewardWithIdentifier,
                          public IGenericRewardSpriteType {
public:
    // InvalidOperationException "<id> is not a valid identifier for a spell
    // reward!" for anything but a spell card identifier.
    SpellReward(int32_t amount, std::string spellIdentifier, std::shared_ptr<Flock::ISpellCardProvider> cards,
                std::shared_ptr<Player::IRewardPlayerController> playerController,
                std::shared_ptr<GameStates::IEventManager> eventManager);

    RewardModels::RewardType RewardType() const override { return RewardModels::RewardType::Spell; }
    int32_t Amount() const override { return m_amount; }
    std::string RewardName() const override;
    std::string RewardDescription() const override;
    std::string RewardArtId() const override { return "Spell"; }
    std::string Identifier() const override { return m_spellIdentifier; }
    std::string SpriteName() const override;
    RewardData ToDictionary() const override;
    // A Spell reward of the same spell.
    bool TryFindStackable(const RewardList& rewards, RewardPtr& stackableReward) const override;
    // Announces `amount` cards, then one analytics event;
    // InvalidProgramException "Couldn't create card for Spell reward" when no
    // card was made (announced cards stay announced).
    void Consume(RewardSourceInfoPtr rewardSourceInfo, std::function<void(RewardPtr, bool)> onConsume) override;

private:
    int32_t m_amount;
    std::string m_spellIdentifier;
    std::shared_ptr<Flock::ISpellCardProvider> m_cards;
    std::shared_ptr<Player::IRewardPlayerController> m_playerController;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
};

class InfiniteSpellReward final : public IReward,
                                  public IRewardConsumableBySystem,
                                  public IRewardWithIdentifier,
                                  public IGenericRewardSpriteType {
public:
    InfiniteSpellReward(int32_t amount, std::string spellIdentifier,
                        std::shared_ptr<Timed::InfiniteSpellController> infiniteSpellController);

    RewardModels::RewardType RewardType() const override { return RewardModels::RewardType::InfiniteSpell; }
    int32_t Amount() const override { return m_amount; }
    std::string RewardName() const override;
    std::string RewardDescription() const override;
    std::string RewardArtId() const override { return "InfiniteSpell"; }
    std::string Identifier() const override { return m_spellIdentifier; }
    std::string SpriteName() const override;
    RewardData ToDictionary() const override;
    void Consume(RewardSourceInfoPtr rewardSourceInfo, std::function<void(RewardPtr, bool)> onConsume) override;

private:
    int32_t m_amount;
    std::string m_spellIdentifier;
    std::shared_ptr<Timed::InfiniteSpellController> m_infiniteSpellController;
};

class InfiniteHeartReward final : public IReward, public IRewardConsumableBySystem {
public:
    InfiniteHeartReward(int32_t amount, std::shared_ptr<Progression::IInfiniteHeartController> infiniteHeartController,
                        std::shared_ptr<Player::IPlayerEnergyController> energyController, std::string rewardSource,
                        std::string productId);

    RewardModels::RewardType RewardType() const override { return RewardModels::RewardType::InfiniteHearts; }
    int32_t Amount() const override { return m_amount; }
    std::string RewardName() const override;
    std::string RewardDescription() const override { return ""; }
    std::string RewardArtId() const override { return "InfiniteHeart"; }
    // "RewardType" as the type's name.
    RewardData ToDictionary() const override;
    // InvalidOperationException before Consume.
    int32_t HeartsBeforeConsuming() const;
    // Records the energy, starts the boost, then refills the energy (not when
    // the boost refused the duration).
    void Consume(RewardSourceInfoPtr rewardSourceInfo, std::function<void(RewardPtr, bool)> onConsume) override;

private:
    int32_t m_amount;
    std::shared_ptr<Progression::IInfiniteHeartController> m_infiniteHeartController;
    std::shared_ptr<Player::IPlayerEnergyController> m_energyController;
    std::string m_rewardSource;
    std::string m_productId;
    std::optional<int32_t> m_heartsBeforeConsuming;
};

class FeatherFrenzyEventReward final : public IReward, public IRewardConsumableBySystem, public ILocalEventReward {
public:
    FeatherFrenzyEventReward(int32_t amount, float multiplier);

    RewardModels::RewardType RewardType() const override { return RewardModels::RewardType::FeatherFrenzyEvent; }
    int32_t Amount() const override { return m_amount; }
    float Multiplier() const { return m_multiplier; }
    GameServer::Common::Models::Events::EventType EventType() const override {
        return GameServer::Common::Models::Events::EventType::FeatherFrenzyEvent;
    }
    std::shared_ptr<GameServer::Common::Models::Events::IEventConfiguration> EventConfiguration() const override {
        return m_configuration;
    }
    std::string RewardName() const override;
    std::string RewardDescription() const override;
    std::string RewardArtId() const override { return "FeatherFrenzyEvent"; }
    RewardData ToDictionary() const override;
    // Schedules the local feather frenzy of `amount` minutes now and reports
    // its start to the live-event analytics (when registered).
    void Consume(RewardSourceInfoPtr rewardSourceInfo, std::function<void(RewardPtr, bool)> onConsume) override;

private:
    int32_t m_amount;
    float m_multiplier;
    std::shared_ptr<GameServer::Common::Models::Events::FeatherFrenzyEventConfiguration> m_configuration;
    LocalEventConsumeBehaviour m_localEventConsumeBehaviour;
};

// An avatar for the player's profile.
class AvatarReward final : public IReward, public IRewardConsumableBySystem, public IRewardWithIdentifier {
public:
    using RewardDataProvider = Commons::Persistence::IPersistentDataProvider<Screens::PersistentRewardData>;
    AvatarReward(std::string avatarId, std::shared_ptr<Events::IEagleShopDataProvider> eagleShop,
                 std::shared_ptr<RewardDataProvider> rewardData);

    RewardModels::RewardType RewardType() const override { return RewardModels::RewardType::Avatar; }
    int32_t Amount() const override { return 1; }
    std::string RewardName() const override;
    std::string RewardDescription() const override { return ""; }
    std::string RewardArtId() const override { return "Avatar"; }
    std::string Identifier() const override { return m_avatarId; }
    // "RewardType" as the type's name, "Amount" 1, "Identifier".
    RewardData ToDictionary() const override;
    // Marks an unseen avatar and adds it to the purchased items once; nothing
    // is saved here.
    void Consume(RewardSourceInfoPtr rewardSourceInfo, std::function<void(RewardPtr, bool)> onConsume) override;

private:
    std::string m_avatarId;
    std::shared_ptr<Events::IEagleShopDataProvider> m_eagleShop;
    std::shared_ptr<RewardDataProvider> m_rewardData;
};

// Units of a currency event's currency.
class EventCurrencyReward final : public IReward,
                                  public IRewardConsumableBySystem,
                                  public IGenericRewardSpriteType,
                                  public IEventCurrencyReward {
public:
    EventCurrencyReward(
        int32_t amount, Runtime::Guid eventId,
        std::shared_ptr<const GameServer::Common::Models::Events::CurrencyEventConfiguration> configuration,
        std::shared_ptr<Events::Currency::ICurrencyEventAssetProvider> assets,
        std::shared_ptr<GameStates::IEventManager> eventManager,
        std::shared_ptr<Events::Currency::ICurrencyEventData> currencyEventData,
        std::shared_ptr<Events::Currency::ICurrencyEventAnalytics> analytics);

    RewardModels::RewardType RewardType() const override { return RewardModels::RewardType::EventCurrency; }
    int32_t Amount() const override { return m_amount; }
    void SetAmount(int32_t amount) { m_amount = amount; }
    void AddAmount(int32_t amount) override { m_amount = SaturateAmount(int64_t{m_amount} + amount); }
    const Runtime::Guid& EventId() const { return m_eventId; }
    // The configuration's text, unchanged.
    std::string RewardName() const override;
    std::string RewardDescription() const override { return ""; }
    std::string RewardArtId() const override { return "EventCurrency"; }
    std::string SpriteName() const override;
    RewardData ToDictionary() const override;
    // Announces the change, adds to the event's amount and reports the gain.
    void Consume(RewardSourceInfoPtr rewardSourceInfo, std::function<void(RewardPtr, bool)> onConsume) override;

private:
    static int32_t SaturateAmount(int64_t value);

    int32_t m_amount;
    Runtime::Guid m_eventId;
    std::shared_ptr<const GameServer::Common::Models::Events::CurrencyEventConfiguration> m_configuration;
    std::shared_ptr<Events::Currency::ICurrencyEventAssetProvider> m_assets;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<Events::Currency::ICurrencyEventData> m_currencyEventData;
    std::shared_ptr<Events::Currency::ICurrencyEventAnalytics> m_analytics;
};

// A jackpot egg: consuming it queues the egg's contents at the head of the
// reward queue.
class JackpotEggReward final : public IReward, public IRewardConsumableBySystem {
public:
    // ArgumentException "Amount for JackpotEggReward must be 1, check the
    // reward configuration" for any other amount.
    JackpotEggReward(int32_t amount, bool swapAllFeathersToRainbow,
                     std::shared_ptr<JackpotEgg::IJackpotEggController> jackpotEggController, std::string eggId);

    RewardModels::RewardType RewardType() const override { return RewardModels::RewardType::Jackpot; }
    int32_t Amount() const override { return 1; }
    std::string RewardName() const override { return m_rewardName; }
    std::string RewardDescription() const override { return ""; }
    std::string RewardArtId() const override { return "Jackpot"; }
    const std::string& Id() const { return m_id; }
    bool SwapAllFeathersToRainbow() const { return m_swapAllFeathersToRainbow; }
    const RewardList& JackpotRewards() const { return m_jackpotRewards; }
    RewardData ToDictionary() const override;
    bool TryFindStackable(const RewardList& rewards, RewardPtr& stackableReward) const override;
    void Consume(RewardSourceInfoPtr rewardSourceInfo, std::function<void(RewardPtr, bool)> onConsume) override;
    // The localised egg name; "Jackpot- Egg-Name" for an unknown egg.
    static std::string GetEggNameFromEggId(const std::string& eggId);

private:
    bool m_swapAllFeathersToRainbow;
    std::shared_ptr<JackpotEgg::IJackpotEggController> m_jackpotEggController;
    std::string m_id;
    std::string m_rewardName;
    RewardList m_jackpotRewards;
};

class EnergyReward final : public BaseReward, public IRewardConsumableBySystem {
public:
    EnergyReward(int32_t amount, std::shared_ptr<Player::Ports::ISagaEnergyController> sagaEnergy);
    std::string RewardName() const override;
    std::string RewardDescription() const override;
    void Consume(RewardSourceInfoPtr rewardSourceInfo, std::function<void(RewardPtr, bool)> onConsume) override;

private:
    std::shared_ptr<Player::Ports::ISagaEnergyController> m_sagaEnergy;
};

class InfiniteSagaEnergyReward final : public BaseReward,
                                       public IRewardConsumableBySystem,
                                       public IGenericRewardSpriteType {
public:
    InfiniteSagaEnergyReward(int32_t amount, std::shared_ptr<Timed::InfiniteSagaEnergyController> controller);
    std::string RewardName() const override;
    std::string RewardDescription() const override;
    std::string SpriteName() const override { return "InfiniteSagaEnergy"; }
    void Consume(RewardSourceInfoPtr rewardSourceInfo, std::function<void(RewardPtr, bool)> onConsume) override;

private:
    std::shared_ptr<Timed::InfiniteSagaEnergyController> m_controller;
};

// The no-ads period is granted elsewhere; consuming does nothing.
class NoAdsReward final : public BaseReward, public IRewardConsumableBySystem {
public:
    explicit NoAdsReward(int32_t amount);
    void Consume(RewardSourceInfoPtr, std::function<void(RewardPtr, bool)>) override {}
};

}  // namespace Brask::Tezra::Rewards::Classes
