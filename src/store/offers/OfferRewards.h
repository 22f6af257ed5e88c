#pragma once
// The rewards of an offer, built from the configuration's records: features become reward
// records, records become rewards through the reward factory, and a hat reward the player already
// owns is replaced by the template's replacement (or the reward's own). Handing them out is the
// screens' part.
//
// The configuration's records are never changed: the purchased product's id is written on copies.
// A record whose "RewardType" names no reward type, or a hat record without a "CostumePartId"
// holding text "SetId" and "BirdId", is skipped.
//
// Main thread only.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "player/sections/store/offers/ActiveOffers.h"
#include "rewards/core/IReward.h"

namespace Brask::Tezra::Rewards {
class IRewardFactory;
}
namespace Brask::Tezra::Costumes {
class IReadOnlyCostumeInventoryController;
}
namespace Brask::Tezra::Payment {
class IFoodProductProvider;
}
namespace Brask::Tezra::Store {
class PaymentProduct;
}

namespace Brask::Tezra::Offers {

// What building rewards reads. Without an inventory nothing counts as owned; without a food
// provider no offer is a food offer.
struct OfferRewardServices {
    std::shared_ptr<Rewards::IRewardFactory> Factory;
    std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> CostumeInventory;
    std::shared_ptr<Payment::IFoodProductProvider> Food;
};

class OfferFeatureRewardConverter {
public:
    // "RewardType" (the bonus's name), "Amount", "CostumePartId" ({"SetId", "BirdId"}, empty texts
    // without a hat part) and "Identifier" when set.
    static Configuration::RewardDictionary ConvertToRewardConfiguration(const OfferFeature& feature);
    static std::vector<Configuration::RewardDictionary> ConvertToRewardConfigurations(
        const std::vector<OfferFeature>& features);
    // None when the feature's record is skipped.
    static Rewards::RewardPtr CreateReward(const OfferFeature& feature, const OfferBase* offer,
                                           const OfferRewardServices& services,
                                           Rewards::RewardModels::RewardSource source);
};

class OfferRewardReplacement {
public:
    // A hat reward of an owned part becomes its replacement; anything else comes back unchanged.
    static Rewards::RewardPtr ReplaceOwnedCostumes(const Rewards::RewardPtr& reward, const OfferBase* offer,
                                                   const OfferRewardServices& services);
    // The first matching "ReplacementData" entry of the template, else the reward's own
    // replacement, else the reward itself.
    static Rewards::RewardPtr CreateReplacementForCostumeReward(const Rewards::RewardPtr& costumeReward,
                                                                const OfferBase& offer,
                                                                const OfferRewardServices& services);
};

class OfferUtility {
public:
    // A single offer's rewards; with `paymentProduct`, each record carries its id as "Identifier".
    static Rewards::RewardList CreateOfferRewards(const Offer& offer, const Store::PaymentProduct* paymentProduct,
                                                  const OfferRewardServices& services);
    // The rewards of one product of a set.
    static Rewards::RewardList CreateOfferRewards(const OfferSet& offer, const OfferProduct& offerProduct,
                                                  const OfferRewardServices& services);
    static Rewards::RewardList CreateOfferRewardsFromData(const std::vector<Configuration::RewardDictionary>& records,
                                                          const OfferBase* offer, const OfferRewardServices& services);
    // The template's cloud textures, asset key to file name; keys with no file are left out.
    static std::unordered_map<std::string, std::string> GetCloudAssets(const OfferTemplateBase& offerTemplate);
};

}  // namespace Brask::Tezra::Offers
