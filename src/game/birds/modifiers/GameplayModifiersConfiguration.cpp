/*
 * Supplies JSON support for the configuration records and the default multipliers that
 * TryApplyLowGravity falls back on when no provider is registered.
 */
#include "game/birds/modifiers/GameplayModifiersConfiguration.h"

#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::GameplayModifiers::Configs {

TEZRA_JSON_RECORD_IMPL(BiggerBirdsConfig)
TEZRA_JSON_RECORD_IMPL(LowGravityConfig)
TEZRA_JSON_RECORD_IMPL(GameplayModifiersConfiguration)

GameplayModifiersConfiguration::GameplayModifiersConfiguration() {
    // One table serves all four properties, so by default a bird listed at 1.75 gets that factor
    // for scale, mass, damage and velocity alike.
    std::unordered_map<std::string, float> multipliers;
    for (const char* bird : {"DarEzid", "VudariZizu", "RadirEvar", "ZoruDevu", "DazizOvev", "PurpleBird", "OrangeBird",
                             "GreenBird", "SnortleyBird", "PinkBird", "LyssaBird"}) {
        multipliers[bird] = 1.75f;
    }
    multipliers["BrumbleBird"] = 1.2f;
    // Each assignment copies the table, so changing one property's map later leaves the other
    // three as they are.
    BiggerBirds.BirdScales = multipliers;
    BiggerBirds.BirdMasses = multipliers;
    BiggerBirds.DamageFactors = multipliers;
    BiggerBirds.VelocityFactors = multipliers;
    LowGravity.GravityScale = 0.4f;
}

}  // namespace Brask::Tezra::GameplayModifiers::Configs
