#pragma once
// A section of the master configuration (key "CardsConfiguration"): the card levels and the tokens
// each needs, passed to every new card. The feature that owns the section names its document keys;
// until then the section reads as an empty table and ignores every key of the document.

#include <cstdint>
#include <vector>

namespace Brask::Tezra::Cards {

// A card level's description: the level, the tokens it needs and the factor the level gives the
// card's destructometer points.
struct BirdLevelDescription {
    int32_t Level = 0;
    int32_t Tokens = 0;
    float DestructometerMultiplier = 1.0f;
};

}  // namespace Brask::Tezra::Cards

namespace Brask::Tezra::Flock {

struct CardsConfiguration {
    // Level 1 first.
    std::vector<Cards::BirdLevelDescription> CardLevelDescriptions;
    int32_t TokensAfterLastLevelDescription = 50000;

    // Up to level 50 the table entry of the level, clamped to the table; above it the last entry's
    // tokens plus TokensAfterLastLevelDescription and its destructometer multiplier plus 0.05 per
    // further level. An empty table asks no tokens and gives the multiplier 1.
    Cards::BirdLevelDescription GetBirdLevelDesc(int32_t level) const;

    template <class V, class Self>
    static void JsonFields(V&, Self&) {}
};

}  // namespace Brask::Tezra::Flock
