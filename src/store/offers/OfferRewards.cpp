/*
 * Turns offer data into rewards in two stages: features and template or product data become
 * string-keyed records, and records that pass one usability check go to the reward factory. Both
 * CreateOfferRewards overloads copy their source records, let AddFood put a food record in front,
 * and end in CreateOfferRewardsFromData. Each reward made there, or from a single feature, then
 * passes through ReplaceOwnedCostumes, which needs the offer to find replacement entries. The
 * functions keep no state between calls, so ownership and food amounts are read from the services
 * at each call.
 */
#include "store/offers/OfferRewards.h"

#include <optional>
#include <string>

#include "player/ports/store/PaymentProduct.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardDictionaries.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/Enum.h"
#include "runtime/json/JsonValue.h"
#include "store/billing/ServerProducts.h"

#include <nlohmann/json.hpp>

namespace Brask::Tezra::Offers {

namespace {

using Rewards::RewardModels::RewardSource;
using Rewards::RewardModels::RewardType;
using Record = Configuration::RewardDictionary;

Runtime::Json::JsonValue Json(nlohmann::ordered_json value) { return Runtime::Json::JsonValue(std::move(value)); }

// Returns a pointer into the record, or null for an absent key, so callers can tell a missing key
// from a present but empty value. The pointer must not outlive the record or a change to that
// entry.
const nlohmann::ordered_json* Find(const Record& record, const std::string& key) {
    auto found = record.find(key);
    return found == record.end() ? nullptr : &found->second.Get();
}

// A name or a number of a reward type.
std::optional<RewardType> ParseType(const nlohmann::ordered_json* value) {
    // An integer is turned into its digits, so 3 and "3" go through the same parse. A missing
    // value, a fraction, a boolean, an object or an unknown name gives nullopt.
    if (!value) return std::nullopt;
    std::string text;
    if (value->is_string()) text = value->get<std::string>();
    else if (value->is_number_integer()) text = std::to_string(value->get<int64_t>());
    else return std::nullopt;
    RewardType type{};
    if (!Runtime::EnumTryParse(text, type)) return std::nullopt;
    return type;
}

// Both hat types need a part to be built, although ReplaceOwnedCostumes later swaps only Costume.
bool NeedsHatPart(RewardType type) { return type == RewardType::Costume || type == RewardType::CostumeEvolution; }

// Checks presence and kind, not content: two empty strings pass. Records made by
// ConvertToRewardConfiguration therefore have the needed shape even for a feature without a hat
// part.
bool HasHatPart(const Record& record) {
    const auto* part = Find(record, "CostumePartId");
    if (!part || !part->is_object()) return false;
    auto text = [&](const char* key) {
        auto found = part->find(key);
        return found != part->end() && found->is_string();
    };
    return text("SetId") && text("BirdId");
}

// The gate in front of the factory for features and records alike. The type must parse before the
// hat test can read it, hence the order.
bool Usable(const Record& record) {
    auto type = ParseType(Find(record, "RewardType"));
    return type && (!NeedsHatPart(*type) || HasHatPart(record));
}

// Lets ids be compared as text however the configuration wrote them: the string "7" and the number
// 7 both give 7, without quotes.
std::string Text(const nlohmann::ordered_json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Null without a template, which a caller handles like a template with no entries. The list stays
// the template's own, so the pointer is for immediate reading.
const std::vector<Record>* ReplacementsOf(const OfferBase& offer) {
    return offer.Template() ? &offer.Template()->ReplacementData : nullptr;
}

// Changes the list it is given, so callers pass a copy of the configuration's records. For a food
// product with amount 5, a list of two records becomes three, with Food 5 first; an amount of 0 or
// less adds nothing.
void AddFood(std::vector<Record>& records, const std::string& storeProductId, const OfferRewardServices& services) {
    if (!services.Food || !services.Food->IsFoodProduct(storeProductId)) return;
    const int32_t amount = services.Food->GetFoodAmount(storeProductId);
    if (amount <= 0) return;
    Record food;
    food.insert_or_assign("RewardType", Json("Food"));
    food.insert_or_assign("Amount", Json(amount));
    records.insert(records.begin(), std::move(food));
}

}  // namespace

Record OfferFeatureRewardConverter::ConvertToRewardConfiguration(const OfferFeature& feature) {
    Record record;
    // The bonus is written by name and read back by ParseType, so the two enum conversions must
    // agree on the names.
    record.insert_or_assign("RewardType", Json(Runtime::EnumToString(feature.FeatureBonus)));
    record.insert_or_assign("Amount", Json(feature.Amount));
    record.insert_or_assign("CostumePartId", Json(nlohmann::ordered_json{{"SetId", feature.CostumePartId.SetId},
                                                                         {"BirdId", feature.CostumePartId.BirdId}}));
    if (!feature.Identifier.empty()) record.insert_or_assign("Identifier", Json(feature.Identifier));
    return record;
}

std::vector<Record> OfferFeatureRewardConverter::ConvertToRewardConfigurations(
    const std::vector<OfferFeature>& features) {
    std::vector<Record> records;
    records.reserve(features.size());
    // One record per feature in the same order; unusable ones are kept here and dropped only when
    // rewards are made.
    for (const auto& feature : features) records.push_back(ConvertToRewardConfiguration(feature));
    return records;
}

Rewards::RewardPtr OfferFeatureRewardConverter::CreateReward(const OfferFeature& feature, const OfferBase* offer,
                                                             const OfferRewardServices& services, RewardSource source) {
    const Record record = ConvertToRewardConfiguration(feature);
    // The check comes before the factory is touched, so an unusable feature costs no factory call.
    // The factory itself must be set.
    if (!Usable(record)) return nullptr;
    auto reward = services.Factory->CreateReward(Rewards::ToRewardData(record), source);
    return OfferRewardReplacement::ReplaceOwnedCostumes(reward, offer, services);
}

Rewards::RewardPtr OfferRewardReplacement::ReplaceOwnedCostumes(const Rewards::RewardPtr& reward,
                                                                const OfferBase* offer,
                                                                const OfferRewardServices& services) {
    if (!reward || !offer) return reward;
    // Only single offers and offer sets take part in the replacement. Other offer kinds, and a
    // null offer, hand the reward back as it came.
    if (!dynamic_cast<const Offer*>(offer) && !dynamic_cast<const OfferSet*>(offer)) return reward;
    if (reward->RewardType() != RewardType::Costume) return reward;
    auto* costume = dynamic_cast<Rewards::ICostumeReward*>(reward.get());
    // Ownership is asked last, once the reward is known to carry a part. A missing inventory ends
    // here too and leaves the hat in place.
    if (!costume || !services.CostumeInventory || !services.CostumeInventory->IsPartOwned(costume->CostumePartId()))
        return reward;
    return CreateReplacementForCostumeReward(reward, *offer, services);
}

Rewards::RewardPtr OfferRewardReplacement::CreateReplacementForCostumeReward(const Rewards::RewardPtr& costumeReward,
                                                                             const OfferBase& offer,
                                                                             const OfferRewardServices& services) {
    auto* costume = dynamic_cast<Rewards::ICostumeReward*>(costumeReward.get());
    if (!costume) return costumeReward;
    const Costumes::CostumePartId part = costume->CostumePartId();
    if (const auto* entries = ReplacementsOf(offer)) {
        for (const Record& entry : *entries) {
            auto type = ParseType(Find(entry, "RewardType"));
            if (!type || *type != costumeReward->RewardType()) continue;
            // An entry without "CostumePartId" fits every part of the reward's type. Since the
            // first complete match wins, such a general entry placed before a specific one hides
            // it.
            if (const auto* entryPart = Find(entry, "CostumePartId")) {
                if (!entryPart->is_object()) continue;
                auto field = [&](const char* key) {
                    auto found = entryPart->find(key);
                    // An absent id reads as empty text, so it matches only a part whose own id is
                    // empty.
                    return found == entryPart->end() ? std::string() : Text(*found);
                };
                if (field("SetId") != part.SetId || field("BirdId") != part.BirdId) continue;
            }
            const auto* replacementType = Find(entry, "ReplacementRewardType");
            const auto* replacementAmount = Find(entry, "ReplacementAmount");
            // An entry lacking the replacement type or amount is passed over and the search goes
            // on. A complete one with type "Food" and amount 5 becomes the record RewardType
            // "Food", Amount 5.
            if (!replacementType || !replacementAmount) continue;
            Record record;
            record.insert_or_assign("RewardType", Json(*replacementType));
            record.insert_or_assign("Amount", Json(*replacementAmount));
            if (const auto* identifier = Find(entry, "ReplacementIdentifier"))
                record.insert_or_assign("Identifier", Json(*identifier));
            return services.Factory->CreateReward(Rewards::ToRewardData(record), RewardSource::FeatureOffer);
        }
    }
    if (auto own = costume->ReplacementReward()) return own;
    return costumeReward;
}

Rewards::RewardList OfferUtility::CreateOfferRewards(const Offer& offer, const Store::PaymentProduct* paymentProduct,
                                                     const OfferRewardServices& services) {
    auto offerTemplate = offer.Template();
    if (!offerTemplate) return {};
    std::vector<Record> records = offerTemplate->RewardsData();
    // Food goes in before the identifiers are written, so the food record gets the purchased
    // product's id as well. The loop overwrites an "Identifier" a record already had.
    AddFood(records, offer.ProductId(), services);
    if (paymentProduct) {
        for (Record& record : records) record.insert_or_assign("Identifier", Json(paymentProduct->Id()));
    }
    return CreateOfferRewardsFromData(records, &offer, services);
}

Rewards::RewardList OfferUtility::CreateOfferRewards(const OfferSet& offer, const OfferProduct& offerProduct,
                                                     const OfferRewardServices& services) {
    std::vector<Record> records = offerProduct.RewardsData;
    AddFood(records, offerProduct.ProductId, services);
    return CreateOfferRewardsFromData(records, &offer, services);
}

Rewards::RewardList OfferUtility::CreateOfferRewardsFromData(const std::vector<Record>& records, const OfferBase* offer,
                                                             const OfferRewardServices& services) {
    Rewards::RewardList rewards;
    for (const Record& record : records) {
        // Skipped records leave no gap, so the result can be shorter than the input and positions
        // need not line up with the records.
        if (!Usable(record)) continue;
        auto reward = services.Factory->CreateReward(Rewards::ToRewardData(record), RewardSource::FeatureOffer);
        rewards.push_back(OfferRewardReplacement::ReplaceOwnedCostumes(reward, offer, services));
    }
    return rewards;
}

std::unordered_map<std::string, std::string> OfferUtility::GetCloudAssets(const OfferTemplateBase& offerTemplate) {
    std::unordered_map<std::string, std::string> assets;
    const auto add = [&](const char* key, const std::string& file) {
        if (!file.empty()) assets.insert_or_assign(key, file);
    };
    add("BackgroundTexture", offerTemplate.BackgroundTexture);
    // The template's dynamic type decides which extra textures exist; a template of neither kind
    // yields at most the background.
    if (const auto* single = dynamic_cast<const OfferTemplate*>(&offerTemplate)) {
        add("DecoLeftTexture", single->DecoLeftTexture);
        add("DecoRightTexture", single->DecoRightTexture);
    } else if (const auto* set = dynamic_cast<const OfferSetTemplate*>(&offerTemplate)) {
        add("HeroImageTexture", set->HeroImageTexture);
    }
    return assets;
}

}  // namespace Brask::Tezra::Offers
