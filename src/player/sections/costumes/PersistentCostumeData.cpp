/*
 * Merges two copies of the costume section into a new record, with a rule for each member under
 * which progress from either side survives. Resolve does the claim counts, rewarded sets, flag and
 * unknown members itself and hands the two part lists to static helpers. Both helpers start from
 * the local list and append from the remote one, so local entries come first.
 */
#include "player/sections/costumes/PersistentCostumeData.h"

#include <algorithm>

namespace Brask::Tezra::Costumes {

std::shared_ptr<Commons::Persistence::ConflictHandlingData> PersistentCostumeData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto remote = std::dynamic_pointer_cast<PersistentCostumeData>(otherObject);
    if (!remote) return KeepLocal(otherObject);

    auto merged = std::make_shared<PersistentCostumeData>();
    merged->ClaimedCostumeEvolutionUpgrades = ClaimedCostumeEvolutionUpgrades;
    // Local {X: 2} and remote {X: 3, Y: -1} give {X: 3, Y: 0}: a set in both takes the larger
    // count, and a negative count is raised to 0.
    for (const auto& [setId, count] : remote->ClaimedCostumeEvolutionUpgrades) {
        auto found = merged->ClaimedCostumeEvolutionUpgrades.find(setId);
        if (found == merged->ClaimedCostumeEvolutionUpgrades.end())
            merged->ClaimedCostumeEvolutionUpgrades[setId] = std::max(0, count);
        else found->second = std::max(found->second, count);
    }
    // A key only the local copy has counts 0 remotely.
    for (auto& [setId, count] : merged->ClaimedCostumeEvolutionUpgrades) count = std::max(0, count);
    merged->EquippedParts = MergeEquippedParts(EquippedParts, remote->EquippedParts);
    merged->OwnedParts = MergeOwnedParts(OwnedParts, remote->OwnedParts);
    merged->SetsReceivedRewardFor = SetsReceivedRewardFor;
    for (const auto& setId : remote->SetsReceivedRewardFor) {
        // The search runs over the merged list, so a set the remote copy lists twice is still
        // added once.
        if (std::find(merged->SetsReceivedRewardFor.begin(), merged->SetsReceivedRewardFor.end(), setId) ==
            merged->SetsReceivedRewardFor.end())
            merged->SetsReceivedRewardFor.push_back(setId);
    }
    merged->HasAutoConsumed = HasAutoConsumed || remote->HasAutoConsumed;
    merged->m_unknownData = m_unknownData;
    // The local members must be in place first, because this call adds only the remote ones they
    // lack.
    KeepUnknownMembersOf(merged->m_unknownData, remote->m_unknownData);
    return merged;
}

std::vector<CostumePartId> PersistentCostumeData::MergeEquippedParts(const std::vector<CostumePartId>& local,
                                                                     const std::vector<CostumePartId>& remote) {
    std::vector<CostumePartId> merged = local;
    for (const auto& part : remote) {
        // Matches on the bird alone, not the set: if both copies dress the same bird differently,
        // the local part stays. Parts already taken from the remote list count too, so a second
        // remote part for one bird is dropped.
        const bool birdTaken = std::any_of(merged.begin(), merged.end(),
                                           [&](const CostumePartId& kept) { return kept.BirdId == part.BirdId; });
        if (!birdTaken) merged.push_back(part);
    }
    return merged;
}

std::vector<OwnedCostumePart> PersistentCostumeData::MergeOwnedParts(const std::vector<OwnedCostumePart>& local,
                                                                     const std::vector<OwnedCostumePart>& remote) {
    std::vector<OwnedCostumePart> merged = local;
    for (const auto& part : remote) {
        auto found = std::find_if(merged.begin(), merged.end(),
                                  [&](const OwnedCostumePart& kept) { return kept.HasSameCostumePartId(part); });
        if (found == merged.end()) {
            merged.push_back(part);
            continue;
        }
        // The maximum, not the sum: 2 here and 3 there give 3, and merging the same copy again
        // changes nothing. Amount and tier are chosen separately, so the result can combine the
        // amount of one copy with the tier of the other.
        found->Amount = std::max(found->Amount, part.Amount);
        found->EvolutionTier = std::max(found->EvolutionTier, part.EvolutionTier);
    }
    return merged;
}

}  // namespace Brask::Tezra::Costumes
