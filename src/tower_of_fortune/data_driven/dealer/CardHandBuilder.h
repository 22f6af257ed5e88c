#pragma once
// The hand of one floor of a data-driven tower, built in steps that each add the cards of one
// kind (see DataDrivenCardDealer for their order). Every step reads the floor's card configs
// afresh, with the rewards over their capacity replaced, and rolls the lucky draw anew for each
// card config it looks at; all draws come from the build's random source, so one seed deals one
// hand.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/tasks/Fwd.h"
#include "server/model/hatchlings/HatchlingState.h"
#include "server/ports/tower_of_fortune/TowerConfig.h"
#include "tower_of_fortune/model/cards/CardHand.h"

namespace Brask::Tezra::Commons::System {
class IRandom;
}
namespace Brask::Tezra::Pet {
class IFoodController;
}
namespace Brask::Tezra::Player {
class IGameCardAvailabilityEvaluator;
}
namespace Brask::Tezra::RezidEdUrereru {
class ITowerRewardFactory;
struct RezidEdUrereruConfiguration;
}  // namespace Brask::Tezra::RezidEdUrereru

namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer {

class CapacityResourceChecker;

using FoodEntry = GameServer::Common::Models::Hatchlings::HatchlingDailyFoodEntry;

class CardHandBuilder {
public:
    CardHandBuilder(int32_t currentFloor, std::shared_ptr<const TowerConfig> tower,
                    std::shared_ptr<ITowerRewardFactory> rewardFactory,
                    std::shared_ptr<Brask::Tezra::Commons::System::IRandom> random,
                    std::shared_ptr<CapacityResourceChecker> capacityResourceChecker);

    int32_t CurrentFloor() const { return m_currentFloor; }
    const TowerConfig& Tower() const { return *m_tower; }
    Brask::Tezra::Commons::System::IRandom& Random() const { return *m_random; }
    ITowerRewardFactory& RewardFactory() const { return *m_rewardFactory; }
    const CardList& Cards() const { return m_cards; }

    // The first floor whose Number is the current floor; InvalidOperationException "Sequence
    // contains no matching element" when the tower has none.
    const TowerFloorConfig& CurrentFloorConfig() const;
    // The floor's card configs, new, each reward over its capacity replaced by its replacement.
    std::vector<TowerCardConfig> CurrentFloorCorrectedCards() const;

    void AddCard(CardPtr card);
    CardHand Build() const;

private:
    int32_t m_currentFloor;
    std::shared_ptr<const TowerConfig> m_tower;
    std::shared_ptr<ITowerRewardFactory> m_rewardFactory;
    std::shared_ptr<Brask::Tezra::Commons::System::IRandom> m_random;
    std::shared_ptr<CapacityResourceChecker> m_capacityResourceChecker;
    CardList m_cards;
};

struct CardHandBuilderLuckyDrawExtensions {
    // One draw r in [0, 1); a lucky draw when r x 100 < the floor's LuckDrawChance.
    static bool IsLuckyDraw(CardHandBuilder& builder);
};

struct CardHandBuilderExtensions {
    // Per corrected card config: roll the lucky draw, take the first reward of the rolled type
    // whose Spec is `resourceId`, and deal a card of `rewardType` with its amount.
    static Runtime::Task<void> AddCardAsync(CardHandBuilder& builder, std::string resourceId,
                                            GameServer::Common::Models::Rewards::RewardType rewardType);
    static Runtime::Task<void> AddGemsCardAsync(CardHandBuilder& builder);
    static Runtime::Task<void> AddBlackPearlsCardAsync(CardHandBuilder& builder);
    static Runtime::Task<void> AddEventCurrencyCardAsync(CardHandBuilder& builder);
    // Only for a player who has the card "MagicDuck".
    static Runtime::Task<void> AddSpellsCardAsync(CardHandBuilder& builder,
                                                  Player::IGameCardAvailabilityEvaluator& cardAvailability);
    // Rainbow feathers when the configuration's FeatherRewardType says so, else feathers.
    static Runtime::Task<void> AddFeathersCardAsync(CardHandBuilder& builder,
                                                    const RezidEdUrereruConfiguration& configuration);
    // A pig card of the floor's PigChance, when that is not 0.
    static Runtime::Task<void> AddPigCardAsync(CardHandBuilder& builder);
    // Copies of the hand's reward cards (the same reward object) up to `handSize`, each drawn
    // among the reward cards as they stand; a hand without reward cards is left short.
    static void FillWithExistingCards(CardHandBuilder& builder, int32_t handSize);
    // The highest integer among the Tier texts of the card's rewards (others count 0); 0 without
    // rewards.
    static int32_t GetTier(const TowerCardConfig& card);
    // The text as an integer, 0 when it is not one.
    static int32_t ParseTier(const std::string& tier);
};

struct CardHandBuilderJackpotEggExtensions {
    // A card per corrected card config (with a non-jackpot reward) whose rolled reward is a
    // "JackpotEgg".
    static Runtime::Task<void> AddJackpotEggCardAsync(CardHandBuilder& builder);
};

struct CardHandBuilderFoodExtensions {
    // A food card per corrected card config whose rolled reward is "food", carrying the first of
    // the tower's food entries at least as large; nothing (and no roll) without entries.
    static void AddFoodCard(CardHandBuilder& builder, Pet::IFoodController& foodProvider);
    // Puts the entry's food on one reward card, drawn; nothing without an entry or reward cards,
    // or when a card already holds food.
    static Runtime::Task<void> ReplaceRandomCardRewardByFoodAsync(CardHandBuilder& builder,
                                                                  const std::optional<FoodEntry>& foodEntry);
    // A Food reward of the entry's amount with "ClaimIds" the entry's id as GUID text.
    static Rewards::RewardPtr CreateFoodReward(CardHandBuilder& builder, const FoodEntry& foodEntry);
};

struct CardHandBuilderJackpotExtensions {
    // A card per corrected card config with a "JackpotReward" reward, never a lucky draw; the
    // one of the highest tier (the first on ties) carries the Divav Evidi big-reward marker.
    static Runtime::Task<void> AddJackpotRewardCardsAsync(CardHandBuilder& builder);
    // The index of the big one among `cards`; none for no cards.
    static std::optional<size_t> GetJackpotBigReward(const std::vector<TowerCardConfig>& cards);
};

struct CardHandBuilderRegularFloorCostumeExtensions {
    // One roll for the step; a card per non-jackpot card config whose rolled reward is a costume
    // spec, dealt through the resource id its spec names.
    static Runtime::Task<void> AddRegularFloorCostumeAsync(CardHandBuilder& builder);
    // The (first costume reward, card config) pairs of the rolled type; ArgumentException when
    // two card configs' first costume rewards are equal in every field.
    static std::vector<std::pair<TowerRewardConfig, TowerCardConfig>> GetTowerRewardConfig(CardHandBuilder& builder,
                                                                                           bool luckyDraw);
    // The reward's resource text contains "random" or "costume".
    static bool IsValidRewardType(const std::string& resourceId);
    // The resource text after its first '-' with every "random" as "costume-random".
    static std::string CostumeResourceId(const std::string& spec);
};

}  // namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer
