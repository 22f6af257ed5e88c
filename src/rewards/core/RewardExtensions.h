#pragma once
// Stateless helpers that classify rewards, read costume data from them and
// convert between the game server's reward records and reward data.
//
// Main thread only (the conversions read the service locator: the logger,
// the player's birds and the live events for the data conversion, the
// reward factory for new rewards, the costume controller for hat names).

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "rewards/core/IReward.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/ports/events/ExcludeEventConfiguration.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::GameServer::Common::Models::Tournaments::SeasonShop {
class ScoreTournamentShopItem;
}
namespace Brask::Tezra::GameServer::Common::Models::SeasonShop {
struct UnclaimedRewardItem;
}
namespace Brask::Tezra::GameServer::Common::Models::Clans {
struct ClanChestRewardItem;
struct PlacementRewardSettings;
}  // namespace Brask::Tezra::GameServer::Common::Models::Clans

namespace Brask::Tezra::Rewards {

class RewardExtensions {
public:
    RewardExtensions() = delete;

    // The chests: PremiumGacha, LegendaryGacha, FreeGacha and BlackBox.
    static bool IsGachaReward(const IReward& reward);
    // The set id at data index 0 and the bird id at index 1;
    // ArgumentOutOfRangeException when the data holds fewer.
    static Brask::Tezra::Costumes::CostumePartId ToCostumePartId(const RewardModels::Reward& reward);

    // The reward data of a server reward (type, quantity, data texts),
    // through the reward configuration converter; none when the data texts
    // do not suit the type (logged by the converter).
    static std::optional<RewardData> ToRewardData(const RewardModels::Reward& rewardModel,
                                                  const Events::ExcludeEventConfiguration& exclude);
    static std::optional<RewardData> ToRewardData(RewardModels::RewardType type, int32_t quantity,
                                                  const std::vector<std::string>& rawRewardData,
                                                  const Events::ExcludeEventConfiguration& exclude);

    // New rewards through the reward factory of the service locator. Each is
    // null when the data do not convert (nothing is built then).
    // InvalidOperationException when no reward factory is registered.
    static RewardPtr ToNewReward(const RewardModels::Reward& rewardModel, RewardModels::RewardSource source);
    static RewardPtr ToNewReward(
        const GameServer::Common::Models::Tournaments::SeasonShop::ScoreTournamentShopItem& shopItem,
        RewardModels::RewardSource source);
    static RewardPtr ToNewReward(RewardModels::RewardType type, int32_t quantity,
                                 const std::vector<std::string>& rawRewardData,
                                 const Events::ExcludeEventConfiguration& exclude, RewardModels::RewardSource source);
    // With the feather swap excluded.
    static RewardPtr ToNewReward(const GameServer::Common::Models::SeasonShop::UnclaimedRewardItem& unclaimedItem,
                                 RewardModels::RewardSource source);
    static RewardPtr ToNewReward(const GameServer::Common::Models::Clans::ClanChestRewardItem& rewardItem,
                                 RewardModels::RewardSource source);
    // The settings' type and data with `overrideAmount` as the quantity.
    static RewardPtr ToNewReward(const GameServer::Common::Models::Clans::PlacementRewardSettings& settings,
                                 int32_t overrideAmount, RewardModels::RewardSource source);

    // The server record of reward data: "Amount" as the quantity,
    // "RewardType" parsed as a type name (the record's default when it does
    // not parse); the data are the "CostumePartId"'s "SetId" and "BirdId" for
    // a costume or its evolution, the "TemporaryMultiplier" for a feather
    // frenzy, else the "Identifier" when present. KeyNotFoundException
    // without an "Amount" or, for a costume, without its part's ids;
    // InvalidCastException for an "Amount" that is no boxed int.
    static RewardModels::Reward ToRewardModel(const RewardData& rewardData);

    // The rewards' data (nothing excluded) and, by key, their replacements'
    // data; a record whose data do not convert is left out.
    static RewardDataConfiguration ToRewardDataConfiguration(
        const std::vector<RewardModels::Reward>& rewardModels,
        const std::unordered_map<std::string, RewardModels::Reward>& replacements);

    // Whether the text holds a GUID's pattern anywhere (8-4-4-4-12 hex
    // digits, either case); false for an empty text.
    static bool IsGuid(const std::string& text);

    // The display name of the reward by its type (the widget toolkit's
    // localisation, a warning for a missing key; the costume controller's set
    // name for a hat); empty for a type without one.
    static std::string GetRewardName(const IReward& reward);
};

class CostumeRewardExtensions {
public:
    CostumeRewardExtensions() = delete;
    // ArgumentException "Argument reward on GetCostumePartId must be of type
    // ICostumeReward" for any other reward.
    static Brask::Tezra::Costumes::CostumePartId GetCostumePartId(const IReward& reward);
};

class CostumeEvolutionRewardExtensions {
public:
    CostumeEvolutionRewardExtensions() = delete;
    // ArgumentException "Must be costume evolution reward but was <type>".
    static GameServer::Common::Models::Costumes::CostumeEvolutionTier GetEvolutionTier(const IReward& reward);
    // "Evolution" parsed as an exact tier name (ArgumentException for another
    // text); without the key, Basic and false.
    static bool TryGetEvolution(const RewardData& data,
                                GameServer::Common::Models::Costumes::CostumeEvolutionTier& tier);
};

class InAppPurchaseRewardChecker {
public:
    InAppPurchaseRewardChecker() = delete;
    // Bundle, FeatureOffer, ClanChest, OfferSet, OfferSetBonus,
    // DailyShopReward and ChainOffer.
    static bool IsInAppPurchaseReward(RewardModels::RewardSource rewardSource);
};

}  // namespace Brask::Tezra::Rewards
