#pragma once
// A section of the master configuration (key "SpellsConfiguration"): the configured spells, in
// order. Members not named here are ignored.

#include <cstdint>
#include <string>
#include <vector>

namespace Brask::Tezra::Rewards {

struct SpellConfiguration {
    std::string Identifier;
    int32_t InitialAmount = 0;
    int32_t Cost = 0;
    // A spell of a brand, added to the catalogue while the game runs.
    bool IsBranded = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Identifier", s.Identifier);
        v("InitialAmount", s.InitialAmount);
        v("Cost", s.Cost);
        v("IsBranded", s.IsBranded);
    }
};

struct SpellsConfiguration {
    std::vector<SpellConfiguration> Spells;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Spells", s.Spells);
    }
};

}  // namespace Brask::Tezra::Rewards
