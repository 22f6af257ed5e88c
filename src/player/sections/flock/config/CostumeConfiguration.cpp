/*
 * Builds the costume section's built-in defaults and answers two lookups on them. The constructor
 * takes the released sets and the tier table from two helpers and writes the smaller lists in
 * place. Both lookups read the current members, so they follow whatever values have since been
 * loaded over the defaults. One returns only a position in the payout list, which the caller then
 * reads itself; the other returns a price, or nothing when there is no direct sale.
 */
#include "player/sections/flock/config/CostumeConfiguration.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "runtime/Enum.h"
#include "runtime/Numeric.h"

namespace Brask::Tezra::Flock {

namespace {

using GameServer::Common::Models::Costumes::Costume;
using GameServer::Common::Models::Costumes::CostumeEvolutionTier;
using GameServer::Common::Models::Costumes::CostumeTierId;

// Expands a compact table of set id and tier number into full costumes, in table order.
std::vector<Costume> DefaultReleasedCostumes() {
    struct Entry {
        const char* setId;
        int32_t tier;
    };
    static constexpr Entry kSets[] = {
        {"Party", 0},       {"School", 0},        {"Royal", 1},     {"Street", 1},       {"Beach", 1},
        {"Cowboy", 2},      {"Pirate", 3},        {"Halloween", 0}, {"Wigs", 1},         {"Knights", 3},
        {"Christmas", 1},   {"Winter", 3},        {"Fancy", 6},     {"Valentines", 1},   {"Wizard", 6},
        {"Steampunk", 6},   {"Easter", 2},        {"Work", 2},      {"Mythic", 6},       {"Fruitshades", 1},
        {"Sport", 2},       {"Pharaoh", 3},       {"Chef", 2},      {"IceCream", 3},     {"Anniversary", 1},
        {"Jester", 3},      {"Spooky", 2},        {"Viking", 2},    {"NFL", 2},          {"Samurai", 7},
        {"Stoneage", 2},    {"Spy", 2},           {"SciFi", 2},     {"Camping", 2},      {"Punk", 2},
        {"Community", 2},   {"Tribal", 6},        {"Submarine", 2}, {"Fantasy", 2},      {"Nasa", 2},
        {"Roman", 7},       {"Horror", 2},        {"Holidays", 2},  {"WinterSports", 2}, {"SweetHearts", 5},
        {"Carnival", 5},    {"SaintPatricks", 5}, {"World", 5},     {"SeaCreatures", 5}, {"Botanical", 5},
        {"SportFans", 5},   {"Food", 5},          {"Pride", 5},     {"Pig", 5},          {"MovieSet2", 5},
        {"Bugs", 5},        {"Nest", 5},          {"Classic", 5},   {"Present", 5},      {"Ninja", 7},
        {"Aerobics", 5},    {"Cupid", 5},         {"Cosmic", 5},    {"Chocolate", 5},    {"Musketeer", 5},
        {"FlowerPower", 3}, {"PoolParty", 5},     {"Fantastic", 3}, {"Fairy", 5},        {"Contractor", 5},
        {"ParkRanger", 3},
    };
    std::vector<Costume> costumes;
    for (const Entry& entry : kSets) {
        Costume costume;
        costume.SetId(entry.setId);
        // The number is cast without a check, so each tier in the table must be the numeric value
        // of a CostumeTierId enumerator.
        costume.TierId = static_cast<CostumeTierId>(entry.tier);
        costume.PurchasableViaHatShop = true;
        // The std::string makes this compare text; two const char* would compare addresses. Sets
        // other than this one keep the evolution tier a new Costume starts with.
        if (std::string(entry.setId) == "Fairy") costume.EvolutionTier = CostumeEvolutionTier::Final;
        costumes.push_back(std::move(costume));
    }
    return costumes;
}

Runtime::OrderedDictionary<std::string, CostumeTier> DefaultTiers() {
    return {
        {"Common", {CostumeTierId::Common, 1, 1.0f, "Rarity-Info-Common", 20}},
        {"Uncommon", {CostumeTierId::Uncommon, 2, 2.0f, "Gacha-Reward-Uncommon-Name", 100}},
        {"Rare", {CostumeTierId::Rare, 3, 3.0f, "Rarity-Info-Rare", 500}},
        {"Magical", {CostumeTierId::Magical, 4, 4.0f, "Gacha-Reward-Magical-Name", 1000}},
        {"Exotic", {CostumeTierId::Exotic, 6, 6.0f, "Rarity-Info-Exotic", 10000}},
        {"Legendary", {CostumeTierId::Legendary, 10, 10.0f, "Rarity-Info-Legendary", 25000}},
        {"Vaunty", {CostumeTierId::Vaunty, 11, 11.0f, "Rarity-Info-Vaunty", 25000}},
    };
}

}  // namespace

// Members missing from this list, such as the pickup switch and the tutorial hat, keep the
// initialisers of their declarations.
CostumeConfiguration::CostumeConfiguration()
    : ReleasedCostumesFallback(DefaultReleasedCostumes()),
      Tiers(DefaultTiers()),
      CostumesExcludedFromRewards{{"Samurai"}, {"Roman"}},
      SagaCostumePickupHatSetIds{"Straw"},
      CostumeTiersWithDirectPurchasableEvolution{{"Vaunty", {25000, 50000}}},
      CostumesIgnoredForLocalizationOverride{"Haunted"},
      DropWeightsPerBird{{"DarEzid", 15.0f},     {"ZoruDevu", 12.0f}, {"VudariZizu", 9.0f},  {"DazizOvev", 9.0f},
                         {"PurpleBird", 6.0f},   {"RadirEvar", 3.0f}, {"BrumbleBird", 3.0f}, {"GreenBird", 3.0f},
                         {"SnortleyBird", 2.0f}, {"PinkBird", 1.0f},  {"OrangeBird", 1.0f},  {"LyssaBird", 1.0f}},
      BlackPearlsDuplicateCostumePayoutPerTier{10, 20, 50, 100, 500, 200, 500, 500, 500, 500} {
    // The values differ in kind, a string here and a number below, so each is wrapped as a JSON
    // value.
    ReplacementConfigurationForInvalidHatReward["RewardType"] =
        Runtime::Json::JsonValue(nlohmann::ordered_json("BlackPearl"));
    ReplacementConfigurationForInvalidHatReward["Amount"] = Runtime::Json::JsonValue(nlohmann::ordered_json(200));
}

int32_t CostumeConfiguration::GetDuplicatePayoutIndex(float basicScoreMultiplier) const {
    // Widened to 64 bits before the subtraction, since a multiplier saturated at the lowest
    // int32_t would overflow. 2.9 truncates to 2 and gives step 1.
    const int64_t step = int64_t{Runtime::SaturatingCast<int32_t>(std::trunc(basicScoreMultiplier))} - 1;
    // The size becomes signed first, so an empty list gives -1 and not a huge unsigned number.
    const auto last = static_cast<int64_t>(BlackPearlsDuplicateCostumePayoutPerTier.size()) - 1;
    // The inner max keeps the upper bound at 0 or more, as std::clamp is undefined when its bounds
    // cross. With the ten default payouts, 11.0 gives step 10 and is clamped to 9; 0.5 gives -1
    // and becomes 0.
    return static_cast<int32_t>(std::clamp<int64_t>(step, 0, std::max<int64_t>(last, 0)));
}

std::optional<int32_t> CostumeConfiguration::GetDirectEvolutionPrice(CostumeTierId tier,
                                                                     CostumeEvolutionTier owned) const {
    // The keys are enumerator names, so an entry is found only when its key matches the
    // EnumToString text exactly.
    const auto found = CostumeTiersWithDirectPurchasableEvolution.find(Runtime::EnumToString(tier));
    if (found == CostumeTiersWithDirectPurchasableEvolution.end()) return std::nullopt;
    // The owned stage selects the price of the one after it: with the defaults, Vaunty costs 25000
    // from Basic and 50000 from Upgraded.
    if (owned == CostumeEvolutionTier::Basic) return found->second.UpgradedEvolutionPrice;
    if (owned == CostumeEvolutionTier::Upgraded) return found->second.FinalEvolutionPrice;
    return std::nullopt;
}

}  // namespace Brask::Tezra::Flock
