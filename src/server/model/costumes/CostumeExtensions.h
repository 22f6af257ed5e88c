#pragma once
// Identifiers and released tiers derived from a costume definition.
// Thread-safe, no state.

#include <vector>

#include "runtime/tasks/Generator.h"
#include "runtime/time/DateTime.h"
#include "server/model/costumes/Costume.h"
#include "server/model/costumes/CostumeId.h"

namespace Brask::Tezra::GameServer::Common::Models::Costumes {

class CostumeExtensions {
public:
    // Per bird of the line-up, in order: one Basic id, or with evolutions
    // one id per tier of EvolutionTiers, in order. Lazy.
    static Runtime::Generator<CostumeId> GetIds(Costume costume, bool includeEvolutions = false);
    // ArgumentOutOfRangeException("evolutionTier") for a value without a
    // member.
    static Runtime::DateTime GetTierReleaseDate(const Costume& costume, CostumeEvolutionTier evolutionTier);
};

class CostumeEvolutionTiersHelper {
public:
    // The tiers released at or before now, in the order Basic, Upgraded,
    // Final.
    static std::vector<CostumeEvolutionTier> GetCostumeEvolutionTiers(const Runtime::DateTime& basic,
                                                                      const Runtime::DateTime& upgraded,
                                                                      const Runtime::DateTime& final,
                                                                      const Runtime::DateTime& now);
    // The highest released tier, Basic when neither later tier is released
    // (the Basic date is not consulted).
    static CostumeEvolutionTier GetHighestEvolutionTier(const Runtime::DateTime& basic,
                                                        const Runtime::DateTime& upgraded,
                                                        const Runtime::DateTime& final, const Runtime::DateTime& now);
};

}  // namespace Brask::Tezra::GameServer::Common::Models::Costumes
