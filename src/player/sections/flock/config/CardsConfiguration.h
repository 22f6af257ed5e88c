#pragma once
// A section of the master configuration (key "CardsConfiguration"): the card levels and the tokens
// each needs, passed to every new card. The feature that owns the section names its document keys;
// until then the section reads as an empty table and ignores every key of the document.

#include <cstdint>
#include <vector>

namespace Brask::Tezra::Cards {

// A card level's description: the level, the tokens it needs, the factor the level gives the
// card's destructometer points and the score multiplier of the level.
struct BirdLevelDescription {
    int32_t Level = 0;
    int32_t Tokens = 0;
    float DestructometerMultiplier = 1.0f;
    int32_t ScoreMultiplier = 0;
};

}  // namespace Brask::Tezra::Cards

namespace Brask::Tezra::Flock {

struct CardsConfiguration {
    // Level 1 first.
    std::vector<Cards::BirdLevelDescription> CardLevelDescriptions;
    int32_t TokensAfterLastLevelDescription = 50000;

    // Up to level 50 the table entry of the level, clamped to the table; above it the last entry's
    // tokens plus TokensAfterLastLevelDescription, its destructometer multiplier plus 0.05 and its
    // score multiplier plus 1 per further level. An empty table asks no tokens and gives the
    // destructometer multiplier 1 and the score multiplier 0.
    Cards::BirdLevelDescription GetBirdLevelDesc(int32_t level) const;

    template <class V, class Self>
    static void JsonFields(V&, Self&) {}
};

}  // namespace Brask::Tezra::Flock
