#pragma once
// A section of the master configuration (key "PowerGrindConfiguration"): game-wide tuning of the
// tower-climb event's runs. It ships no built-in values; a document without the section reads
// as false and 0.

namespace Brask::Tezra::Events::TowerClimb {

struct PowerGrindConfiguration {
    // Whether a climb's runs deal the extra chili cards.
    bool IncludeAdditionalChilies = false;
    // The chance (0 to 1) that an extra card of a run brings a spell.
    float ChanceToGetSpellFromExtraCard = 0.0f;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IncludeAdditionalChilies", s.IncludeAdditionalChilies);
        v("ChanceToGetSpellFromExtraCard", s.ChanceToGetSpellFromExtraCard);
    }
};

}  // namespace Brask::Tezra::Events::TowerClimb
