/*
 * Checks the parts that event configurations are made of: run types, hat drops, costume ids,
 * tickets, repick settings and reward replacements. Findings go into the ValidationResult passed
 * in, keyed by a property name or path. Absent input is treated differently by each check: a null
 * run type list raises, a null hat drop list is reported, and an absent repick configuration is
 * accepted. Reward replacement has two layers, the outer one calling the inner for each
 * configuration and passing it the path so far.
 */
#include "events/core/validation/SharedConfigValidators.h"

#include <algorithm>
#include <cctype>

#include "runtime/Exception.h"
#include "server/model/costumes/IReadOnlyCostumeRepository.h"

namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators {

using Models::Events::HatDropInfo;

// Builds one step of a property path: "RewardsToReplace" and 2 give "RewardsToReplace[2]". The
// index is zero-based.
std::string Indexed(std::string_view name, size_t index) {
    return std::string(name) + "[" + std::to_string(index) + "]";
}

ValidationResult& EventConfigRequiredRunTypesValidator::Validate(const std::vector<std::string>* runTypes,
                                                                 ValidationResult& result) {
    if (runTypes == nullptr) throw Runtime::ArgumentNullException("runTypes");
    constexpr std::string_view property = "EventConfigRequiredRunTypesValidator";
    // No return is needed here: the loop below does nothing for an empty list.
    if (runTypes->empty()) result.AddError(property, "List of runTypes cannot be empty.");
    for (const std::string& runType : *runTypes) {
        if (std::find(KnownRunTypes.begin(), KnownRunTypes.end(), runType) == KnownRunTypes.end()) {
            // Only the first unknown one is named.
            result.AddError(property, runType + " does not match known runTypes");
            break;
        }
    }
    return result;
}

ValidationResult& EventConfigHatDropsValidator::Validate(const std::vector<std::optional<HatDropInfo>>* hatDropInfos,
                                                         ValidationResult& result) {
    constexpr std::string_view property = "EventConfigHatDropsValidator";
    if (hatDropInfos == nullptr) {
        result.AddNullReferenceError("EventConfigHatDropsValidator.hatDropInfos");
        return result;
    }
    if (hatDropInfos->empty()) {
        result.AddError(property, "Hat Drops cannot be empty.");
        return result;
    }
    // Read once, after the null and empty cases have returned, and reused for all drops.
    const std::vector<Models::Costumes::BirdId> known = _birdRepository->Get();
    // Puts a dot before the bracket, unlike Indexed: index 0 and "Floor" give
    // "EventConfigHatDropsValidator.[0].Floor".
    auto dotted = [&](size_t index, std::string_view member) {
        return std::string(property) + ".[" + std::to_string(index) + "]." + std::string(member);
    };
    for (size_t i = 0; i < hatDropInfos->size(); ++i) {
        if (!(*hatDropInfos)[i]) {
            result.AddError(property, "Hat Drop Info [" + std::to_string(i) + "] is null.");
            continue;
        }
        const HatDropInfo& drop = *(*hatDropInfos)[i];
        const bool knownBird = std::any_of(
            known.begin(), known.end(), [&](const Models::Costumes::BirdId& bird) { return bird.Id == drop.BirdId; });
        // An unknown bird does not end the checks of this drop, so its floor and text errors are
        // reported in the same pass.
        if (!knownBird) result.AddError(property, "Invalid BirdId '" + drop.BirdId + "'");
        // Floor decides which rules apply. With a floor, the drop chance must be 1 to 100, the
        // floor at least 1 and the localization string empty; without one, the string is required
        // and the drop chance is not checked. A drop with floor 0, chance 0 and a text gives three
        // errors.
        if (drop.Floor) {
            if (drop.DropChance < 1 || drop.DropChance > 100) {
                result.AddRangeError(Indexed(property, i) + ".DropChance", Common::Range<int32_t>(1, 100));
            }
            if (*drop.Floor < 1) result.AddError(dotted(i, "Floor"), "Floor can not be < 1");
            if (!drop.InfoLocalizationString.empty()) {
                result.AddError(dotted(i, "InfoLocalizationString"),
                                "InfoLocalizationString and Floor can not both be set");
            }
        } else if (drop.InfoLocalizationString.empty()) {
            result.AddError(dotted(i, "InfoLocalizationString"),
                            "InfoLocalizationString can not be empty if Floor is not set");
        }
    }
    return result;
}

ValidationResult& EventConfigCostumeIdValidator::Validate(const std::string& costumeId, ValidationResult& result) {
    constexpr std::string_view property = "EventConfigCostumeIdValidator";
    // all_of is true for an empty string, so "" and "  " both count as blank. The cast is needed
    // because isspace is undefined for negative char values other than EOF.
    const bool blank = std::all_of(costumeId.begin(), costumeId.end(),
                                   [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    if (blank) {
        result.AddError(property, "Costume ID is empty.");
        return result;
    }
    // Resolved on each call and only for a non-blank id, so a blank one is reported without
    // touching the context.
    auto repository = _context.Resolve<Models::Costumes::IReadOnlyCostumeRepository>();
    const auto costumes = repository->GetAll();
    const bool found = std::any_of(costumes.begin(), costumes.end(),
                                   [&](const auto& costume) { return costume && costume->Id() == costumeId; });
    if (!found) result.AddError(property, "Invalid costume ID '" + costumeId + "'");
    return result;
}

void TicketableEventConfigValidator::Validate(const Models::Events::ITicketableEventConfiguration& configuration,
                                              ValidationResult& result) {
    if (configuration.InitialTicketQuantity() < 0) {
        result.AddError("InitialTicketQuantity", "must be greater than or equal to zero");
    }
    // No replacement reward is a valid choice, so only a set one is passed on.
    if (const auto& replacement = configuration.TicketReplacementRewardQuantity()) {
        rewardQuantityValidator->Validate(result, "TicketReplacementRewardQuantity", *replacement);
    }
}

ValidationResult& TofEventRepickConfigValidator::Validate(
    const std::optional<Models::Events::TofEventRepickConfiguration>& configuration, ValidationResult& result) const {
    if (!configuration) return result;
    const auto& repick = *configuration;
    // A missing price list is accepted; a present one must have exactly 3 entries, so an empty
    // list is an error.
    if (repick.RepickGemPrice && repick.RepickGemPrice->size() != 3) {
        result.AddError("RepickGemPrice", "RepickGemPrice should contain 3 values or be null");
    }
    auto outOfRange = [](int32_t floor) { return floor < MinFloor || floor > MaxFloor; };
    auto rangeMessage = [](std::string_view name) {
        return std::string(name) + " should be a value from " + std::to_string(MinFloor) + " to " +
               std::to_string(MaxFloor);
    };
    if (outOfRange(repick.RepickMinFloor)) result.AddError("RepickMinFloor", rangeMessage("RepickMinFloor"));
    if (outOfRange(repick.RepickMaxFloor)) result.AddError("RepickMaxFloor", rangeMessage("RepickMaxFloor"));
    // Checked whether or not the range tests failed, so RepickMinFloor can get two errors. Equal
    // floors fail as well: 5 and 5 is reported, 5 and 6 is not.
    if (repick.RepickMinFloor >= repick.RepickMaxFloor) {
        result.AddError("RepickMinFloor", "RepickMinFloor should be less than RepickMaxFloor");
    }
    return result;
}

void RewardReplacementConfigurationValidator::Validate(
    const Models::Events::RewardReplacementConfiguration& configuration, ValidationResult& result,
    const std::string& prefix) {
    const std::string listProperty = prefix + ".RewardsToReplace";
    if (!configuration.RewardsToReplace) {
        result.AddNullReferenceError(listProperty);
        return;
    }
    const auto& rewards = *configuration.RewardsToReplace;
    // Falls through without a return, as the loop has nothing to visit in an empty list.
    if (rewards.empty()) result.AddError(listProperty, "Cannot be empty");
    for (size_t i = 0; i < rewards.size(); ++i) {
        const auto& entry = rewards[i];
        const std::string entryProperty = Indexed(listProperty, i);
        if (entry.RewardType == Models::Rewards::RewardType::Undefined) {
            result.AddError(entryProperty + ".RewardType", "Cannot be undefined");
        }
        // Negated on purpose of the comparison's NaN rule: NaN > 0 is false, so NaN is reported
        // along with zero and negatives, which a plain <= 0 test would let through.
        if (!(entry.Multiplier > 0.0f)) {
            result.AddError(entryProperty + ".Multiplier", "Multiplier must be greater than 0");
        }
    }
}

ValidationResult& RewardReplacementConfigValidator::Validate(
    const Models::Events::IRewardReplacementConfiguration& configuration, ValidationResult& result) {
    const auto& replacementReward = configuration.ReplacementReward();
    // The result is given away with std::move and must be assigned back, or the errors gathered so
    // far could be lost. An absent reward is passed as a null pointer, leaving the verdict to
    // rewardValidator.
    result = rewardValidator->Validate(replacementReward ? &*replacementReward : nullptr, std::move(result),
                                       "ReplacementReward");
    if (!configuration.ReplacementConfigurations()) {
        result.AddNullReferenceError("ReplacementConfigurations");
        return result;
    }
    const auto& configurations = *configuration.ReplacementConfigurations();
    if (configurations.empty()) {
        result.AddError("ReplacementConfigurations", "Cannot be empty");
        return result;
    }
    for (size_t i = 0; i < configurations.size(); ++i) {
        // The indexed name becomes the prefix of the inner paths: a bad multiplier in entry 2 of
        // configuration 0 is reported as
        // "ReplacementConfigurations[0].RewardsToReplace[2].Multiplier".
        replacementConfigurationValidator->Validate(configurations[i], result, Indexed("ReplacementConfigurations", i));
    }
    return result;
}

}  // namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators
