#pragma once
// A section of the master configuration (key "AbilitiesConfiguration"): which birds take a
// configured ability, by ability id, and the switch that sends every bird to its template ability.
// The built-in default gives the "Dive" birds the "DiveNew" ability; the server's copy replaces it.

#include <string>
#include <vector>

namespace Brask::Tezra::Gameplay::Abilities::Configuration {

struct AbilityConfiguration {
    std::string AbilityId;
    std::string AbilityType;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("AbilityId", s.AbilityId);
        v("AbilityType", s.AbilityType);
    }
};

}  // namespace Brask::Tezra::Gameplay::Abilities::Configuration

namespace Brask::Tezra::Gameplay {

struct AbilitiesConfiguration {
    bool IsEnabled = true;
    std::vector<::Brask::Tezra::Gameplay::Abilities::Configuration::AbilityConfiguration> Abilities{
        {"Dive", "DiveNew"}};

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IsEnabled", s.IsEnabled);
        v("Abilities", s.Abilities);
    }
};

}  // namespace Brask::Tezra::Gameplay
