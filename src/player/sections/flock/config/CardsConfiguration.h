#pragma once
// A section of the master configuration (key "CardsConfiguration"): the card templates, the card
// levels with the tokens each needs, and the tokens per level past the table. Its keys are the
// member names.

#include <cstdint>
#include <string>
#include <vector>

namespace Brask::Tezra::Cards {

// A template of the card catalogue. One that is neither a spell nor a guest is a core bird.
struct CardTemplate {
    bool IsSpell = false;
    std::string Identifier = std::string();
    std::string NameKey;
    std::string DescriptionKey;
    std::string VisualTemplatePath;
    std::string ShootableTemplatePath;
    bool IsGuest = false;
    bool IsRedrawable = false;
    bool HasRuleBreaking = false;
    bool HasRuleBreakingTimer = false;

    const std::string& Id() const { return Identifier; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Identifier", s.Identifier);
        v("NameKey", s.NameKey);
        v("DescriptionKey", s.DescriptionKey);
        v("VisualPrefabPath", s.VisualTemplatePath);
        v("ShootablePrefabPath", s.ShootableTemplatePath);
        v("IsSpell", s.IsSpell);
        v("IsGuest", s.IsGuest);
        v("IsRedrawable", s.IsRedrawable);
        v("HasRuleBreaking", s.HasRuleBreaking);
        v("HasRuleBreakingTimer", s.HasRuleBreakingTimer);
    }
};

// A card level's description: the level (1-based), the cumulative tokens it needs, the factor the
// level gives the card's destructometer points, the score multiplier of the level, the tier name
// ("Elder Gold") and the localisation key of the level's name.
struct BirdLevelDescription {
    int32_t Level = 0;
    int32_t Tokens = 0;
    float DestructometerMultiplier = 1.0f;
    int32_t ScoreMultiplier = 0;
    std::string Identifier = std::string();
    std::string LocalizationKey = std::string();

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Level", s.Level);
        v("Tokens", s.Tokens);
        v("ScoreMultiplier", s.ScoreMultiplier);
        v("DestructometerMultiplier", s.DestructometerMultiplier);
        v("Identifier", s.Identifier);
        v("LocalizationKey", s.LocalizationKey);
    }
};

}  // namespace Brask::Tezra::Cards

namespace Brask::Tezra::Flock {

struct CardsConfiguration {
    // The levels the table was made for; levels past it follow the rule of GetBirdLevelDesc.
    static constexpr int32_t LEGACY_CARD_LEVELS = 50;

    CardsConfiguration();

    // In catalogue order: seven core birds, three guests, the five spells, two more guests.
    std::vector<Cards::CardTemplate> CardTemplates;
    // Level 1 first.
    std::vector<Cards::BirdLevelDescription> CardLevelDescriptions;
    int32_t TokensAfterLastLevelDescription = 50000;

    // The template of the empty card ("EmptyCard", redrawable, nothing else).
    static const Cards::CardTemplate& EmptyCardTemplate();

    // Up to level 50 the table entry of the level, clamped to the table; above it the last entry's
    // tokens plus TokensAfterLastLevelDescription, its score multiplier plus 1 and its destructometer
    // multiplier plus 0.05 per level past 50 ("Legendary"). Token and score sums saturate at the
    // 32-bit range. An empty table asks no tokens and gives the destructometer multiplier 1 and the
    // score multiplier 0.
    Cards::BirdLevelDescription GetBirdLevelDesc(int32_t cardLevel) const;

    // "CardLevel{level - 1}" up to level 50, "Rarity-Info-Legendary" above it.
    // ArgumentOutOfRangeException on "cardLevel" below level 1.
    static std::string GetCardLevelLocalizationKey(int32_t cardLevel);

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("CardTemplates", s.CardTemplates);
        v("CardLevelDescriptions", s.CardLevelDescriptions);
        v("TokensAfterLastLevelDescription", s.TokensAfterLastLevelDescription);
    }
};

}  // namespace Brask::Tezra::Flock
