/*
 * Checks the configurations of the two Tower of Fortune events and writes findings into the
 * caller's result. Both validators start with the shared repick check. The jackpot takeover then
 * checks the bird, the jackpot drops, the per-tier replacements and the replacement reward, and
 * ends with the shared reward replacement validator. The egg shards validator checks its own
 * fields and then its drops one by one. A failed rule does not stop the rules after it, except
 * where there is nothing left to look at, such as an empty drop list or an absent reward.
 */
#include "events/core/validation/TowerOfFortuneConfigValidators.h"

#include <algorithm>
#include <map>

#include "rewards/IRewardsValidator.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators {

using Models::Rewards::Reward;
using Models::Rewards::RewardType;

namespace {

// This text goes into the findings and is not derived from IsAcceptedType, so a change to the
// accepted types has to be made in both places.
constexpr std::string_view AcceptedTypesText = "Feathers, RainbowFeathers or BlackPearls";
// The quantity messages below spell out 500000 themselves and need the same change as this limit.
constexpr int32_t MaxRewardQuantity = 500000;

bool IsAcceptedType(RewardType type) {
    return type == RewardType::Feathers || type == RewardType::BlackPearl || type == RewardType::RainbowFeathers;
}

// False for an absent reward, so conditions that test this first may dereference the reward after
// the &&.
bool IsFeathers(const std::optional<Reward>& reward) { return reward && reward->Type == RewardType::Feathers; }

}  // namespace

// Fetches the bird list again on each call and scans it for an exact, case-sensitive match.
// Callers test for an empty id or empty RewardData first, because an empty id is looked up like
// any other.
bool TowerManiaEventConfigValidator::IsKnownBird(const std::string& birdId) {
    const auto birds = context.Resolve<Models::Costumes::IBirdIdRepository>()->Get();
    return std::any_of(birds.begin(), birds.end(), [&](const auto& bird) { return bird.Id == birdId; });
}

ValidationResult& TowerManiaEventConfigValidator::Validate(
    const Models::Events::Event& /*event*/, const Models::Events::TowerManiaEventConfiguration& configuration,
    ValidationResult& result) {
    _tofEventRepickConfigValidator.Validate(configuration.Repick, result);
    // The bird is optional: an empty BirdId passes without a lookup.
    if (!configuration.BirdId.empty() && !IsKnownBird(configuration.BirdId)) {
        result.AddError("BirdId", "BirdId contains invalid bird identifier");
    }
    ValidateJackpotDrops(configuration, result);
    ValidateJackpotReplacement(configuration, result);
    ValidateReplacementReward(configuration, result);
    return rewardReplacementConfigValidator->Validate(configuration, result);
}

// Each any(...) rule adds at most one finding, however many drops break it: three drops with
// DropChance 0 give one DropChance finding. The finding names the property and not the position.
// Only the reward validator at the end is given a position.
void TowerManiaEventConfigValidator::ValidateJackpotDrops(
    const Models::Events::TowerManiaEventConfiguration& configuration, ValidationResult& result) {
    const std::string property = "JackpotDropInfo";
    const auto& drops = configuration.JackpotDropInfo;
    if (drops.empty()) {
        result.AddError(property, "JackpotDropInfo cannot be null or empty");
        // The one early exit. It leaves a single finding for an empty list.
        return;
    }
    auto any = [&](auto condition) { return std::any_of(drops.begin(), drops.end(), condition); };
    std::string floors;
    // Builds "5,10,15" and so on up to 60 for the message, so the text follows JackpotFloors when
    // that list changes.
    for (int32_t floor : JackpotFloors) {
        if (!floors.empty()) floors += ',';
        floors += std::to_string(floor);
    }
    // Only membership is tested: floor 15 passes, 12 does not. Neither repeated floors nor floors
    // without a drop are reported here.
    if (any([](const auto& d) {
            return std::find(JackpotFloors.begin(), JackpotFloors.end(), d.Floor) == JackpotFloors.end();
        })) {
        result.AddError(property, "JackpotDropInfo should contain valid jackpot floors which are : " + floors);
    }
    if (any([](const auto& d) { return d.TimesFound < 1 || d.TimesFound > 10; })) {
        result.AddError(property, "JackpotDropInfo TimesFound should be a value from 1 to 10");
    }
    if (any([](const auto& d) { return d.DropChance < 1 || d.DropChance > 100; })) {
        result.AddError(property, "JackpotDropInfo DropChance should be a value from 1 to 100");
    }
    if (any([](const auto& d) { return !d.Reward; })) result.AddError(property, "JackpotDropInfo reward is null");
    // A missing reward counts as a wrong type too, so one drop without a reward adds two findings:
    // this one and the null finding above. The null test must come first, since the type is read
    // through the reward.
    if (any([](const auto& d) { return !d.Reward || !IsAcceptedType(d.Reward->Type); })) {
        result.AddError(property, "JackpotDropInfo reward type should be " + std::string(AcceptedTypesText));
    }
    if (any([](const auto& d) { return IsFeathers(d.Reward) && d.Reward->RewardData.empty(); })) {
        result.AddError(property, "JackpotDropInfo feather rewards should have RewardData with the BirdId");
    }
    // The emptiness test guards front(), which is undefined on an empty vector. Only the first
    // RewardData element is taken as the bird id. An empty RewardData is already covered by the
    // rule above.
    if (any([&](const auto& d) {
            return IsFeathers(d.Reward) && !d.Reward->RewardData.empty() && !IsKnownBird(d.Reward->RewardData.front());
        })) {
        result.AddError(property, "JackpotDropInfo feather rewards RewardData has invalid BirdId");
    }
    // Both limits are allowed: 1 and 500000 pass, 0 and 500001 fail. An absent reward is skipped
    // here because the rules above report it.
    if (any([](const auto& d) {
            return d.Reward && (d.Reward->Quantity < 1 || d.Reward->Quantity > MaxRewardQuantity);
        })) {
        result.AddError(property, "JackpotDropInfo RewardQuantity should be a value from 1 to 500000");
    }
    for (size_t i = 0; i < drops.size(); ++i) {
        if (!drops[i].Reward) continue;
        // The reward validator takes the result by value and returns it, so the findings so far
        // are moved in and must be assigned back. Dropping the assignment would lose them.
        result = context.Resolve<Rewards::IRewardsValidator>()->Validate(*drops[i].Reward, std::move(result),
                                                                         Indexed(property, i) + ".reward");
    }
}

// Unlike the drops, an empty list does not return early. It fails the tier rule, and the remaining
// rules then find nothing to test.
void TowerManiaEventConfigValidator::ValidateJackpotReplacement(
    const Models::Events::TowerManiaEventConfiguration& configuration, ValidationResult& result) {
    using Models::Costumes::CostumeTierId;
    const std::string property = "JackpotReplacement";
    const auto& entries = configuration.JackpotReplacement;
    auto any = [&](auto condition) { return std::any_of(entries.begin(), entries.end(), condition); };
    constexpr CostumeTierId tiers[] = {CostumeTierId::Common,  CostumeTierId::Uncommon, CostumeTierId::Rare,
                                       CostumeTierId::Magical, CostumeTierId::Exotic,   CostumeTierId::Legendary,
                                       CostumeTierId::Vaunty};
    // Each of the seven tiers needs at least one entry. Seven entries with Common twice and no
    // Vaunty fail, while eight entries that cover all tiers with Common twice pass.
    const bool allTiers = std::all_of(std::begin(tiers), std::end(tiers), [&](CostumeTierId tier) {
        return any([&](const auto& entry) { return entry.CostumeTier == tier; });
    });
    if (!allTiers) result.AddError(property, "JackpotReplacement should contain all tiers");
    // The only finding for an entry without a reward. There is no separate null finding as there
    // is for the drops.
    if (any([](const auto& e) { return !e.Reward || !IsAcceptedType(e.Reward->Type); })) {
        result.AddError(property, "JackpotReplacement reward type should be " + std::string(AcceptedTypesText));
    }
    if (any([](const auto& e) { return IsFeathers(e.Reward) && e.Reward->RewardData.empty(); })) {
        result.AddError(property, "JackpotReplacement feather rewards should have RewardData with the BirdId");
    }
    if (any([&](const auto& e) {
            return IsFeathers(e.Reward) && !e.Reward->RewardData.empty() && !IsKnownBird(e.Reward->RewardData.front());
        })) {
        result.AddError(property, "JackpotReplacement feather rewards RewardData has invalid BirdId");
    }
    if (any([](const auto& e) {
            return e.Reward && (e.Reward->Quantity < 1 || e.Reward->Quantity > MaxRewardQuantity);
        })) {
        result.AddError(property, "JackpotReplacement RewardQuantity should be a value from 1 to 500000");
    }
    // Entries without a reward are skipped but still counted, so the index in the tag matches the
    // position in the configured list.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].Reward) continue;
        result = context.Resolve<Rewards::IRewardsValidator>()->Validate(*entries[i].Reward, std::move(result),
                                                                         Indexed(property, i) + ".reward");
    }
}

void TowerManiaEventConfigValidator::ValidateReplacementReward(
    const Models::Events::TowerManiaEventConfiguration& configuration, ValidationResult& result) {
    const auto& reward = configuration.ReplacementReward();
    const auto& configurations = configuration.ReplacementConfigurations();
    // Treats an absent list of configurations like an empty one. The absence test comes first
    // because empty() is read through it.
    if (reward && (!configurations || configurations->empty())) {
        result.AddError("ReplacementConfigurations",
                        "ReplacementConfigurations is invalid event though a replacement reward is present");
    }
    // An absent reward is reported as a wrong type, so this event type cannot pass without a
    // replacement reward.
    if (!reward || !IsAcceptedType(reward->Type)) {
        result.AddError("ReplacementReward",
                        "ReplacementReward reward type should be " + std::string(AcceptedTypesText));
    }
    // The checks below read through the reward, so an absent one has to leave here.
    if (!reward) return;
    if (reward->Type == RewardType::Feathers && reward->RewardData.empty()) {
        result.AddError("ReplacementReward",
                        "ReplacementReward feather rewards should have RewardData with the BirdId");
    }
    if (reward->Type == RewardType::Feathers && !reward->RewardData.empty() &&
        !IsKnownBird(reward->RewardData.front())) {
        result.AddError("ReplacementReward", "ReplacementReward feather rewards RewardData has invalid BirdId");
    }
}

ValidationResult& JackpotEggShardsEventConfigValidator::Validate(
    const Models::Events::Event& event, const Models::Events::JackpotEggShardsEventConfiguration& configuration,
    ValidationResult& result) {
    _tofEventRepickConfigValidator.Validate(configuration.Repick, result);
    // The id is optional, and the repository is asked for its ids only when one is set.
    if (!configuration.TOFDataDrivenConfigId.empty()) {
        const auto ids = tofRepository->GetAllIds();
        if (std::find(ids.begin(), ids.end(), configuration.TOFDataDrivenConfigId) == ids.end()) {
            result.AddError("TOFDataDrivenConfigId",
                            "TOFDataDrivenConfigId should be an existing Tower Of Fortune config ID, if set.");
        }
    }
    // Exactly 24 hours passes. The grace period belongs to the event and not to its configuration,
    // which is why this validator uses the event argument.
    if (event.GracePeriod < Runtime::TimeSpan::FromHours(24)) {
        result.AddError("GracePeriod", "GracePeriod should be at least 24 hours.");
    }
    if (configuration.EggId.empty()) result.AddError("EggId", "EggId cannot be null or empty.");
    if (configuration.ShardsAmount < 1) result.AddError("ShardsAmount", "ShardsAmount should be greater than zero.");
    const auto& drops = configuration.DropInfo;
    if (drops.empty()) result.AddError("DropInfo", "DropInfo cannot be null or empty.");
    // Counts drops per floor. Floors 5, 5, 5, 10, 10 give counts of 3 and 2, yet add a single
    // uniqueness finding.
    std::map<int32_t, int> floors;
    for (const auto& drop : drops) ++floors[drop.Floor];
    if (std::any_of(floors.begin(), floors.end(), [](const auto& entry) { return entry.second > 1; })) {
        result.AddError("DropInfo.Floor", "DropInfo.Floor should be unique.");
    }
    // Here findings are added per drop, unlike the jackpot rules: two drops on floor 0 add two
    // range findings, besides the uniqueness finding. Rarity is the one value that may be 0.
    for (const auto& drop : drops) {
        if (drop.Floor < 1 || drop.Floor > 60)
            result.AddError("DropInfo.Floor", "DropInfo.Floor should be between 1 and 60.");
        if (drop.DropChance < 1 || drop.DropChance > 100) {
            result.AddError("DropInfo.DropChance", "DropInfo.DropChance should be between 1 and 100.");
        }
        if (drop.Rarity < 0 || drop.Rarity > 11)
            result.AddError("DropInfo.Rarity", "DropInfo.Rarity should be between 0 and 11.");
        if (drop.Amount < 1) result.AddError("DropInfo.Amount", "DropInfo.Amount should be greater than zero.");
    }
    return result;
}

}  // namespace Brask::Tezra::GameServer::Events::Commons::ConfigValidators
