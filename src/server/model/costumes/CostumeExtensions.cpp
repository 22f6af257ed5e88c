/*
 * Derives costume ids and released tiers from a costume's line-up, tier list and dates. GetIds
 * yields ids one at a time as the caller advances the generator; the other functions compute their
 * answer at once. The current time is passed in as now, so results depend on the arguments alone.
 */
#include "server/model/costumes/CostumeExtensions.h"

#include "runtime/Exception.h"

namespace Brask::Tezra::GameServer::Common::Models::Costumes {

// The costume is taken by value because the body runs after the call returns; the coroutine keeps
// its own copy, where a reference could dangle. Two birds with tiers Basic and Final give four
// ids, both of the first bird's before the second's. With evolutions requested, an empty
// EvolutionTiers yields nothing.
Runtime::Generator<CostumeId> CostumeExtensions::GetIds(Costume costume, bool includeEvolutions) {
    const CostumeSetId setId(costume.Id());
    for (const std::string& bird : costume.BirdLineup) {
        if (!includeEvolutions) {
            co_yield CostumeId(setId, BirdIdV2(bird), CostumeEvolutionTier::Basic);
            continue;
        }
        for (CostumeEvolutionTier tier : costume.EvolutionTiers) co_yield CostumeId(setId, BirdIdV2(bird), tier);
    }
}

Runtime::DateTime CostumeExtensions::GetTierReleaseDate(const Costume& costume, CostumeEvolutionTier evolutionTier) {
    switch (evolutionTier) {
        case CostumeEvolutionTier::Basic:
            return costume.BasicReleaseDate;
        case CostumeEvolutionTier::Upgraded:
            return costume.UpgradedReleaseDate;
        case CostumeEvolutionTier::Final:
            return costume.FinalReleaseDate;
    }
    // Reached only by a number cast to the enum that has no member.
    throw Runtime::ArgumentOutOfRangeException("evolutionTier");
}

std::vector<CostumeEvolutionTier> CostumeEvolutionTiersHelper::GetCostumeEvolutionTiers(
    const Runtime::DateTime& basic, const Runtime::DateTime& upgraded, const Runtime::DateTime& final,
    const Runtime::DateTime& now) {
    std::vector<CostumeEvolutionTier> tiers;
    // Each date is tested by itself, so a later tier can be listed while an earlier one is still
    // unreleased.
    if (basic <= now) tiers.push_back(CostumeEvolutionTier::Basic);
    if (upgraded <= now) tiers.push_back(CostumeEvolutionTier::Upgraded);
    if (final <= now) tiers.push_back(CostumeEvolutionTier::Final);
    return tiers;
}

CostumeEvolutionTier CostumeEvolutionTiersHelper::GetHighestEvolutionTier(const Runtime::DateTime&,
                                                                          const Runtime::DateTime& upgraded,
                                                                          const Runtime::DateTime& final,
                                                                          const Runtime::DateTime& now) {
    // Tested from the top down, so a released Final wins even if the Upgraded date is still ahead.
    if (final <= now) return CostumeEvolutionTier::Final;
    if (upgraded <= now) return CostumeEvolutionTier::Upgraded;
    return CostumeEvolutionTier::Basic;
}

}  // namespace Brask::Tezra::GameServer::Common::Models::Costumes
