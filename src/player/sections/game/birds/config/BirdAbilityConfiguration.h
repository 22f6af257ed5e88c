#pragma once
// A section of the master configuration (key "BirdAbilityConfiguration"): tuning of the bird powers
// that the server may replace.

#include <optional>

#include "player/sections/game/birds/config/LyssaAbilityConfiguration.h"

namespace Brask::Tezra::Gameplay {

struct BirdAbilityConfiguration {
    // When present, replaces the configuration of every absorb-and-shoot ability as a whole.
    std::optional<::Brask::Tezra::Birds::Abilities::Lyssa::LyssaAbilityConfiguration> LyssaOverrideConfiguration;
    // A wind tunnel that goes takes its marks off the bodies it was pushing.
    bool ManualWindTunnelCleanUp = true;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LyssaOverrideConfiguration", s.LyssaOverrideConfiguration);
        v("ManualWindTunnelCleanUp", s.ManualWindTunnelCleanUp);
    }
};

}  // namespace Brask::Tezra::Gameplay
