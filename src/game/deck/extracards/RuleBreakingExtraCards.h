#pragma once
// The rule-breaking extra card: a reward that gives one extra card of the day's rule-breaking bird for
// the bootcamp mode. The daily challenge hands out the bird of the weekday, the panic mode the guest
// bird of a daily rotation; where the bootcamp card is not available the tuning's replacement reward
// is given instead.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "player/sections/game/birds/config/RuleBreakingConfiguration.h"
#include "rewards/core/IReward.h"
#include "rewards/ui/IInnerRewardFactory.h"
#include "runtime/time/DateTime.h"
#include "server/model/rewards/RewardSource.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Competitive {
class IExtraCardSpriteHelper;
class IRuleBreakingExtraCardInventory;
class IWriteOnlyExtraCardInventory;
class ITournamentInformationProvider;
}  // namespace Brask::Tezra::Competitive
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Player {
class IGameDataProvider;
class IPlayerUnlockedBirds;
}  // namespace Brask::Tezra::Player

namespace Brask::Tezra::Cards::ExtraCards {

using ExtraCardSource = GameServer::Common::Models::Rewards::ExtraCardSource;

// Names the day's rule-breaking birds.
class RuleBreakingCardIdentityProvider {
public:
    using RuleBreakingConfigurationProvider =
        Commons::Configuration::IConfigurationDataProvider<Gameplay::RuleBreakingConfiguration>;
    using DailyChallengeConfigurationProvider =
        Commons::Configuration::IConfigurationDataProvider<Events::DailyChallengeConfiguration>;
    using Dependencies = std::tuple<std::shared_ptr<RuleBreakingConfigurationProvider>,
                                    std::shared_ptr<DailyChallengeConfigurationProvider>,
                                    std::shared_ptr<Commons::ServerTime::IServerTime>>;

    // The first day of the guest rotation.
    static Runtime::DateTime RotationEpoch() { return Runtime::DateTime(2020, 1, 1); }

    RuleBreakingCardIdentityProvider(std::shared_ptr<RuleBreakingConfigurationProvider> ruleBreaking,
                                     std::shared_ptr<DailyChallengeConfigurationProvider> dailyChallenge,
                                     std::shared_ptr<Commons::ServerTime::IServerTime> serverTime);

    // The bird of the server time's weekday (not shifted by the daily start time).
    // InvalidOperationException "No daily bird identifier found for <weekday>" when the weekday has none.
    std::string GetDailyBirdIdentifier();
    // The guest bird of the day, the day changing at the daily-challenge start time; one entry further
    // each day from the epoch, before it counting backwards. Empty (logged) when the list is empty.
    std::string GetDailyGuestBirdIdentifier();

private:
    std::shared_ptr<RuleBreakingConfigurationProvider> m_ruleBreaking;
    std::shared_ptr<DailyChallengeConfigurationProvider> m_dailyChallenge;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
};

class RuleBreakingExtraCard final : public Rewards::IReward,
                                    public Rewards::IRewardConsumableBySystem,
                                    public Rewards::IGenericRewardSpriteType {
public:
    RuleBreakingExtraCard(ExtraCardSource source, int32_t amount, std::string cardName, std::string spriteName,
                          std::shared_ptr<Competitive::IWriteOnlyExtraCardInventory> inventory,
                          std::shared_ptr<GameStates::IEventManager> eventManager);

    Rewards::RewardModels::RewardType RewardType() const override;
    int32_t Amount() const override { return m_amount; }
    // Never assigned.
    std::string RewardName() const override { return m_rewardName; }
    std::string RewardDescription() const override { return m_rewardDescription; }
    std::string RewardArtId() const override { return "RuleBreakingExtraCard"; }
    // "RewardType" as the text "RuleBreakingExtraCard", "Amount", "Source" by name.
    Rewards::RewardData ToDictionary() const override;
    // Adds exactly one card, whatever the amount, and reports the amount as extra cards gained.
    void Consume(Rewards::RewardSourceInfoPtr rewardSourceInfo,
                 std::function<void(Rewards::RewardPtr, bool)> onConsume) override;
    std::string SpriteName() const override { return m_spriteName; }

    const std::string& CardName() const { return m_cardName; }
    ExtraCardSource Source() const { return m_source; }

private:
    int32_t m_amount;
    std::string m_rewardName;
    std::string m_rewardDescription;
    std::string m_spriteName;
    std::string m_cardName;
    ExtraCardSource m_source;
    std::shared_ptr<Competitive::IWriteOnlyExtraCardInventory> m_inventory;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
};

class RuleBreakingExtraCardRewardFactory final : public Rewards::UI::IInnerRewardFactory {
public:
    using Interfaces = std::tuple<Rewards::UI::IInnerRewardFactory>;
    using Dependencies =
        std::tuple<std::shared_ptr<Player::IPlayerUnlockedBirds>, std::shared_ptr<Player::IGameDataProvider>,
                   std::shared_ptr<Competitive::ITournamentInformationProvider>,
                   std::shared_ptr<Competitive::IRuleBreakingExtraCardInventory>,
                   std::shared_ptr<RuleBreakingCardIdentityProvider>,
                   std::shared_ptr<Competitive::IExtraCardSpriteHelper>, std::shared_ptr<GameStates::IEventManager>>;

    RuleBreakingExtraCardRewardFactory(std::shared_ptr<Player::IPlayerUnlockedBirds> unlockedBirds,
                                       std::shared_ptr<Player::IGameDataProvider> gameData,
                                       std::shared_ptr<Competitive::ITournamentInformationProvider> tournament,
                                       std::shared_ptr<Competitive::IRuleBreakingExtraCardInventory> extraCards,
                                       std::shared_ptr<RuleBreakingCardIdentityProvider> identities,
                                       std::shared_ptr<Competitive::IExtraCardSpriteHelper> sprites,
                                       std::shared_ptr<GameStates::IEventManager> eventManager);

    std::vector<Rewards::RewardModels::RewardType> RewardTypes() override;
    // InvalidOperationException "Rule Breaking Extra card reward requires a source" without a "Source"
    // text naming a source; the tuning's replacement reward where no bootcamp card is available;
    // ArgumentOutOfRangeException on "source" for a source without a bird once the feature is unlocked.
    Rewards::RewardPtr Create(Rewards::RewardModels::RewardType rewardType, int32_t amount,
                              const Rewards::RewardData& data, Rewards::RewardModels::RewardSource rewardSource,
                              Rewards::IRewardMultiplierProvider& rewardMultiplierProvider,
                              Rewards::IRewardFactory& rootRewardFactory) override;

    bool IsAqbExtraCardRewardAvailable(ExtraCardSource source);

private:
    std::string GetBirdIdentifier(ExtraCardSource source);

    std::shared_ptr<Player::IPlayerUnlockedBirds> m_unlockedBirds;
    std::shared_ptr<Player::IGameDataProvider> m_gameData;
    std::shared_ptr<Competitive::ITournamentInformationProvider> m_tournament;
    std::shared_ptr<Competitive::IRuleBreakingExtraCardInventory> m_extraCards;
    std::shared_ptr<RuleBreakingCardIdentityProvider> m_identities;
    std::shared_ptr<Competitive::IExtraCardSpriteHelper> m_sprites;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
};

}  // namespace Brask::Tezra::Cards::ExtraCards
