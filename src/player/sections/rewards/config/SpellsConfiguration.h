#pragma once
// A section of the master configuration (key "SpellsConfiguration"): the
// spells a player can use in a run, with their prices. A new record holds the
// built-in list; a delivered list replaces it.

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
    std::vector<SpellConfiguration> Spells{
        {"MagicDuck", 0, 20, false},   {"Blizzard", 0, 20, false},       {"Chili", 0, 30, false},
        {"PigInflater", 0, 40, false}, {"AquilorCaller", 0, 100, false},
    };

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Spells", s.Spells);
    }
};

}  // namespace Brask::Tezra::Rewards
