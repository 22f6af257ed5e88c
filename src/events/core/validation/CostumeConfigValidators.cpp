/*
 * Checks the configurations of costume chest and costume shop events and collects findings in the
 * caller's result, so one run can report many problems. The chest check first builds a lookup of
 * the costumes with their evolution tiers for the event's start date; helpers then compare reward
 * pools, weights and duplicate rates with each other and with that lookup. The regular pool has to
 * be worked out before the featured costumes, which are tested for overlap with it. The shop check
 * goes item by item and compares each with the ones after it. Some conditions, such as a missing
 * weights map, throw, and the findings made until then stay in the result.
 */
#include "events/core/validation/CostumeConfigValidators.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "rewards/resources/IResourceRepository.h"
#include "runtime/Exception.h"
#include "server/model/costumes/CostumeExtensions.h"

namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators {

namespace Costumes = Models::Costumes;
using Costumes::Costume;
using Costumes::CostumeEvolutionTier;
using Costumes::CostumeSetId;
using Costumes::CostumeTierId;
using Models::Events::CostumeTierWeightMap;
using Models::Events::TierDuplicateConversionRates;

namespace {

// A costume with the evolution tiers worked out for the event's start date, which need not equal
// the costume's own tier list.
struct ReleasedCostume {
    std::shared_ptr<Models::Costumes::Costume> Entry;
    std::vector<CostumeEvolutionTier> Released;
};

using CostumeLookup = std::unordered_map<std::string, ReleasedCostume>;

// Puts the values in place of {0}, {1} and so on. The character between the braces is used
// directly as the index, so a pattern may name only a single digit below the number of values
// passed. Inserted text is not scanned again, so braces inside a value stay as they are.
template <class... A>
std::string Format(std::string_view pattern, const A&... values) {
    const std::string texts[] = {std::string(values)...};
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}') {
            out += texts[pattern[i + 1] - '0'];
            // Moves to the closing brace; the loop's own increment then steps past it.
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// Works in two stages. First the tiers of the costumes and the tiers of the weights must be the
// same set; only then is each weighted evolution tier checked for a costume that has it. The ids
// may repeat, and the fields text names the compared pair in the messages.
void CheckWeights(const std::vector<std::string>& ids, const CostumeLookup& lookup, const CostumeTierWeightMap& weights,
                  const std::string& property, const std::string& fields, ValidationResult& result) {
    std::vector<const ReleasedCostume*> relevant;
    for (const std::string& id : ids) {
        auto found = lookup.find(id);
        // Unknown ids are passed over without a finding, because the caller has already reported
        // them.
        if (found != lookup.end()) relevant.push_back(&found->second);
    }
    // Keeps each tier once, in order of first appearance, which also fixes the order of the
    // findings.
    std::vector<CostumeTierId> costumeTiers;
    for (const ReleasedCostume* costume : relevant) {
        if (std::find(costumeTiers.begin(), costumeTiers.end(), costume->Entry->TierId) == costumeTiers.end()) {
            costumeTiers.push_back(costume->Entry->TierId);
        }
    }
    bool mismatch = false;
    const std::string pattern = "{0} tier mismatch ({1}): Tier exists in the one, but not the other";
    // The comparison runs both ways. With costumes of tiers A and B and weights for B and C, this
    // loop reports A and the next one reports C.
    for (CostumeTierId tier : costumeTiers) {
        if (!weights.contains(tier)) {
            result.AddError(property, Format(pattern, fields, ToString(tier)));
            mismatch = true;
        }
    }
    for (const auto& [tier, evolutionWeights] : weights) {
        if (std::find(costumeTiers.begin(), costumeTiers.end(), tier) == costumeTiers.end()) {
            result.AddError(property, Format(pattern, fields, ToString(tier)));
            mismatch = true;
        }
    }
    // A weighted tier without costumes would fail again below for each of its evolution tiers, so
    // the second stage runs only when the tiers match.
    if (mismatch) return;
    for (const auto& tierEntry : weights) {
        const CostumeTierId tier = tierEntry.first;
        for (const auto& [evolutionTier, weight] : tierEntry.second) {
            const CostumeEvolutionTier evolution = evolutionTier;
            // An entry with weight 0 may name an evolution tier that no costume has yet.
            if (weight < 1) continue;
            // One costume is enough, but the same costume has to match both the tier and the
            // evolution tier.
            const bool released = std::any_of(relevant.begin(), relevant.end(), [&](const ReleasedCostume* costume) {
                return costume->Entry->TierId == tier && std::find(costume->Released.begin(), costume->Released.end(),
                                                                   evolution) != costume->Released.end();
            });
            if (!released) {
                result.AddError(property, Format("{0} evolution tier error: No costume sets of tier {1} has a {2} "
                                                 "release date set",
                                                 fields, ToString(tier), ToString(evolution)));
            }
        }
    }
}

// Only the total counts here: weights of 5 and -2 give 3 and pass, while an empty map gives 0 and
// is reported.
void CheckWeightSum(const CostumeTierWeightMap& weights, const std::string& name, ValidationResult& result) {
    int64_t sum = 0;
    for (const auto& [tier, evolutionWeights] : weights) {
        for (const auto& [evolution, weight] : evolutionWeights) {
            // Throws where the sum would overflow, as a wrapped total could have the wrong sign
            // and make the test below meaningless.
            if (__builtin_add_overflow(sum, weight, &sum)) {
                throw Runtime::OverflowException("Arithmetic operation resulted in an overflow.");
            }
        }
    }
    if (sum <= 0) result.AddError("Weights." + name, "The sum of all weighted tiers must be greater than 0");
}

// Requires a rate for each pair of tiers named in the weights, those with weight 0 included. Rates
// for tiers without weights are not reported.
void CheckRateCoverage(const std::vector<TierDuplicateConversionRates>& rates, const CostumeTierWeightMap& weights,
                       const std::string& name, ValidationResult& result) {
    for (const auto& tierEntry : weights) {
        const CostumeTierId tier = tierEntry.first;
        const auto& evolutionWeights = tierEntry.second;
        // The first entry for a tier decides; a later entry for the same tier is not consulted.
        auto entry = std::find_if(rates.begin(), rates.end(),
                                  [&](const TierDuplicateConversionRates& rate) { return rate.CostumeTier == tier; });
        if (entry == rates.end()) {
            result.AddError(
                "DuplicateConversionRates",
                Format("No duplicate conversion rates found for tier {0} (used in {1} Weights)", ToString(tier), name));
            // One finding stands for the whole tier, so its evolution tiers are not listed one by
            // one.
            continue;
        }
        for (const auto& [evolution, weight] : evolutionWeights) {
            // An entry without a rate map has no rates at all, so each of its weighted evolution
            // tiers is reported.
            if (entry->EvolutionTierRates && entry->EvolutionTierRates->contains(evolution)) continue;
            result.AddError("DuplicateConversionRates",
                            Format("No duplicate conversion rate found for tier {0} and evolution tier {1} (used in "
                                   "{2} Weights)",
                                   ToString(tier), ToString(evolution), name));
        }
    }
}

}  // namespace

// Of the event only the start date is used, to work out the evolution tiers. The steps run in a
// fixed order, and apart from exceptions only missing conversion rates end the run early.
ValidationResult& CostumeChestEventConfigValidator::Validate(
    const Models::Events::Event& event, const Models::Events::CostumeChestEventConfiguration& configuration,
    ValidationResult& result) {
    if (configuration.SingleRollGemPrice <= 0) {
        result.AddError("SingleRollGemPrice", "SingleRollGemPrice must be greater than 0.");
    }
    // The price matters only when a multi roll is configured; with an amount of 0 or less it is
    // not checked.
    if (configuration.MultiRollAmount > 0 && configuration.MultiRollGemPrice <= 0) {
        result.AddError("MultiRollGemPrice", "MultiRollGemPrice must be greater than 0.");
    }

    CostumeLookup lookup;
    // The lookup has no fixed order, so this list keeps the repository's order for the default
    // pool below.
    std::vector<std::shared_ptr<Costume>> inOrder;
    for (const auto& costume : _context.Resolve<Costumes::IReadOnlyCostumeRepository>()->GetAll()) {
        if (!costume) continue;
        inOrder.push_back(costume);
        const auto released = Costumes::CostumeEvolutionTiersHelper::GetCostumeEvolutionTiers(
            costume->BasicReleaseDate, costume->UpgradedReleaseDate, costume->FinalReleaseDate, event.StartDate);
        // emplace keeps the existing entry and returns false for a repeated id, so two costumes
        // with the same id stop the validation.
        if (!lookup.emplace(costume->Id(), ReleasedCostume{costume, released}).second) {
            throw Runtime::ArgumentException("An item with the same key has already been added. Key: " + costume->Id());
        }
    }
    // A missing weights map raises where a step first reads it, so the
    // findings of the steps before stay.
    auto regularWeights = [&]() -> const CostumeTierWeightMap& {
        if (!configuration.Weights || !configuration.Weights->Regular) {
            throw Runtime::NullReferenceException("Weights.Regular can not be null.");
        }
        return *configuration.Weights->Regular;
    };
    auto featuredWeights = [&]() -> const CostumeTierWeightMap& {
        if (!configuration.Weights || !configuration.Weights->Featured) {
            throw Runtime::NullReferenceException("Weights.Featured can not be null.");
        }
        return *configuration.Weights->Featured;
    };

    std::vector<std::string> expectedRegular;
    if (configuration.RegularCostumeSets && !configuration.RegularCostumeSets->empty()) {
        for (const CostumeSetId& id : *configuration.RegularCostumeSets) {
            if (!lookup.contains(id.Value)) result.AddError("RegularCostumeSets", "Invalid costume ID: " + id.Value);
            // Added even when the id is unknown. CheckWeights passes over it, while the overlap
            // check further down still compares it with the featured ids.
            expectedRegular.push_back(id.Value);
        }
    } else {
        // An empty pool means the hats that the hat shop sells.
        for (const auto& costume : inOrder) {
            if (costume->PurchasableViaHatShop) expectedRegular.push_back(costume->Id());
        }
    }
    CheckWeights(expectedRegular, lookup, regularWeights(), "RegularCostumeTier", "RegularCostumeSets/RegularWeight",
                 result);
    CheckWeightSum(regularWeights(), "Regular", result);

    if (!configuration.FeaturedCostumes || configuration.FeaturedCostumes->empty()) {
        result.AddError("FeaturedCostumes", "FeaturedCostumes cannot be empty");
    } else {
        std::vector<std::string> featuredIds;
        for (const auto& featured : *configuration.FeaturedCostumes) {
            const std::string& setId = featured.Set.Value;
            // Collected before the lookup, so unknown ids also take part in the overlap check.
            featuredIds.push_back(setId);
            auto found = lookup.find(setId);
            if (found == lookup.end()) {
                result.AddError("FeaturedCostumes", "Invalid costume ID: " + setId);
                continue;
            }
            // Without a bird list there is nothing to compare with the line-up; the costume itself
            // still counts as featured.
            if (!featured.Birds) continue;
            const auto& lineup = found->second.Entry->BirdLineup;
            for (const auto& bird : *featured.Birds) {
                if (std::find(lineup.begin(), lineup.end(), bird.Value) == lineup.end()) {
                    result.AddError("FeaturedCostumes",
                                    "Bird ID (" + bird.Value + ") not part of line up for " + setId);
                }
            }
        }
        // The same costume may be featured more than once, so this set limits the overlap to one
        // finding per id.
        std::unordered_set<std::string> reported;
        for (const std::string& id : featuredIds) {
            if (std::find(expectedRegular.begin(), expectedRegular.end(), id) == expectedRegular.end()) continue;
            if (!reported.insert(id).second) continue;
            result.AddError("FeaturedCostumes", "FeaturedCostumes costume (" + id +
                                                    ") overlaps with RegularCostumeSets (an empty reward pool defaults "
                                                    "to purchasable hats)");
        }
        // Reached only with a non-empty featured list. If the list is empty, a missing Featured
        // map is first noticed by the coverage check at the end.
        CheckWeights(featuredIds, lookup, featuredWeights(), "FeaturedCostumeTier", "FeaturedCostumes/FeaturedWeight",
                     result);
        CheckWeightSum(featuredWeights(), "Featured", result);
    }

    const auto& resourceId = configuration.DuplicateReplacementResourceId;
    // An unset id and an empty one give the same finding, and only a non-empty id is looked up in
    // the repository.
    if (!resourceId || resourceId->Value.empty()) {
        result.AddError("DuplicateReplacementResourceId", "Replacement Resource ID must be set");
    } else {
        auto resources = _context.Resolve<Brask::Game::Commons::Resources::IReadOnlyResourceRepository>();
        if (!resources->Get(resourceId->Value)) {
            result.AddError("DuplicateReplacementResourceId",
                            "Resource with ID " + resourceId->Value + " does not exist");
        }
    }

    if (!configuration.DuplicateConversionRates || configuration.DuplicateConversionRates->empty()) {
        result.AddError("DuplicateConversionRates", "Cannot be empty");
        // Without rates the coverage check would only repeat this finding for each weighted tier.
        return result;
    }
    const auto& rates = *configuration.DuplicateConversionRates;
    for (const auto& entry : rates) {
        // An entry without a rate map is not reported here; the coverage check below does so for
        // the evolution tiers that the weights name.
        if (!entry.EvolutionTierRates) continue;
        for (const auto& [evolution, rate] : *entry.EvolutionTierRates) {
            if (rate > 0) continue;
            result.AddError("DuplicateConversionRates",
                            Format("Duplicate conversion rates must be greater than 0 (Costume Tier: {0}, Evolution "
                                   "Tier: {1})",
                                   ToString(entry.CostumeTier), ToString(evolution)));
        }
    }
    // Both pools draw on the same rates, so a tier missing there is reported once for each pool
    // that weights it, with the pool's name in the message.
    CheckRateCoverage(rates, regularWeights(), "Regular", result);
    CheckRateCoverage(rates, featuredWeights(), "Featured", result);
    return result;
}

// An empty item list ends the check at once. Otherwise each item is checked in full before the
// next, and an item whose costume can't be found skips its remaining checks, as they all need the
// costume.
ValidationResult& CostumeShopEventConfigValidator::Validate(
    const Models::Events::Event& /*event*/, const Models::Events::CostumeShopEventConfiguration& configuration,
    ValidationResult& result) {
    // An absent currency reads as its default and a bird id in a list always
    // holds a text, so only the costume set can be unset here.
    const auto& items = configuration.ShopItems;
    if (items.empty()) {
        result.AddError("ShopItems", "Shop Items must not be empty");
        return result;
    }
    const auto costumes = _costumeRepository->GetAll();
    // Builds paths such as ShopItems[2].BirdIds, with the index counted from 0.
    auto itemProperty = [](size_t i, std::string_view member) {
        return "ShopItems[" + std::to_string(i) + "]." + std::string(member);
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        if (!item.CostumeSetId) {
            result.AddError(itemProperty(i, "CostumeSetId"), "Costume Set ID must be set");
            continue;
        }
        const std::string& setId = item.CostumeSetId->Value;
        // The repository's list may hold null entries, so each one is tested before its id is
        // read.
        auto costume = std::find_if(costumes.begin(), costumes.end(),
                                    [&](const auto& candidate) { return candidate && candidate->Id() == setId; });
        if (costume == costumes.end()) {
            result.AddError(itemProperty(i, "CostumeSetId"), "Costume Set ID " + setId + " does not exist");
            continue;
        }
        if (item.BirdIds) {
            for (size_t j = 0; j < item.BirdIds->size(); ++j) {
                const std::string& bird = (*item.BirdIds)[j].Value;
                const std::string birdProperty = itemProperty(i, "BirdIds") + "[" + std::to_string(j) + "]";
                const auto& lineup = (*costume)->BirdLineup;
                if (std::find(lineup.begin(), lineup.end(), bird) == lineup.end()) {
                    result.AddError(birdProperty,
                                    "Bird ID " + bird + " does not exist in the costume set " + (*costume)->Id());
                }
                // Looks only at later items, so a repeat is reported at the earlier one. If items
                // 0, 1 and 2 all offer one bird of the same set, item 0 reports indexes 1 and 2
                // and item 1 reports index 2, three findings in all.
                for (size_t k = i + 1; k < items.size(); ++k) {
                    if (!(items[k].CostumeSetId == item.CostumeSetId)) continue;
                    // Once an item lists birds, a later item with the same set must have a bird
                    // list too; a missing one throws and ends the whole validation.
                    if (!items[k].BirdIds) throw Runtime::ArgumentNullException("BirdIds");
                    const auto& later = *items[k].BirdIds;
                    if (std::find(later.begin(), later.end(), (*item.BirdIds)[j]) == later.end()) continue;
                    result.AddError(birdProperty,
                                    "Bird ID must not be repeated in another shop item with the same costume set "
                                    "(index: " +
                                        std::to_string(k) + ")");
                }
            }
        }
        if (!item.TierPrices || item.TierPrices->empty()) {
            result.AddError(itemProperty(i, "TierPrices"), "Tier prices must not be empty");
            // The tier comparison below reads the price map, so it can't run without one.
            continue;
        }
        // Uses the costume's own tier list, independent of the event's start date, unlike the
        // chest check.
        const auto& released = (*costume)->EvolutionTiers;
        for (const auto& [evolution, price] : *item.TierPrices) {
            if (std::find(released.begin(), released.end(), evolution) != released.end()) continue;
            result.AddError(itemProperty(i, "TierPrices"), "Costume evolution tier " + ToString(evolution) +
                                                               " does not exist in the costume set " +
                                                               (*costume)->Id());
        }
    }
    return result;
}

}  // namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators
