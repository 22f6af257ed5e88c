/*
 * Builds the default level table and card catalogue, and answers level lookups from the table.
 * Rows are found by position, not by the level they store, so the row order is the level order.
 * Levels past LEGACY_CARD_LEVELS have no row and are extrapolated from the last one.
 */
#include "player/sections/flock/config/CardsConfiguration.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "runtime/Exception.h"

namespace Brask::Tezra::Flock {

namespace {

// Total tokens needed for each level, with level 1 at index 0. The array size is fixed, so a
// dropped entry would leave a trailing threshold of 0 without a compile error.
constexpr std::array<int32_t, 50> kLevelTokens{
    0,      100,    350,    900,    1850,   3250,   4850,   6650,    8550,    10650,   12950,  15350,  17950,
    20850,  23950,  27250,  30750,  34450,  38350,  43350,  49350,   56350,   65350,   77350,  92350,  109350,
    127350, 146350, 169350, 199350, 234350, 274350, 324350, 374350,  424350,  474350,  524350, 574350, 624350,
    674350, 724350, 774350, 824350, 874350, 924350, 974350, 1024350, 1074350, 1124350, 1174350};

// Indexed in parallel with kLevelTokens, so both need the same length and order.
constexpr std::array<float, 50> kLevelDestructometerMultipliers{
    1.0f,  1.8f, 2.2f,  2.5f, 2.8f,  3.1f, 3.4f,  3.7f, 3.75f, 3.8f, 3.85f, 3.9f, 3.95f, 4.0f, 4.05f, 4.1f, 4.15f, 4.2f,
    4.25f, 4.3f, 4.35f, 4.4f, 4.45f, 4.5f, 4.55f, 4.6f, 4.65f, 4.7f, 4.75f, 4.8f, 4.85f, 4.9f, 4.95f, 5.0f, 5.05f, 5.1f,
    5.15f, 5.2f, 5.25f, 5.3f, 5.35f, 5.4f, 5.45f, 5.5f, 5.55f, 5.6f, 5.65f, 5.7f, 5.75f, 5.8f};

constexpr std::array<const char*, 7> kGems{"Bronze", "Silver", "Gold", "Azure", "Emerald", "Amethyst", "Diamond"};
constexpr std::array<const char*, 7> kGemPrefixes{"", "Elder ", "Master ", "Pristine ", "Epic ", "Ancient ", "Mythic "};

// The level must be 1 to 50: seven prefixes times seven gems name levels 2 to 50, and anything
// else would index outside the prefixes. Level 9 gives step 7, so prefix 1 and gem 0 make "Elder
// Bronze"; level 50 gives step 48, "Mythic Diamond".
std::string TierName(int32_t level) {
    if (level == 1) return "Vanilla";
    const auto step = static_cast<size_t>(level - 2);
    return std::string(kGemPrefixes[step / kGems.size()]) + kGems[step % kGems.size()];
}

std::vector<Cards::BirdLevelDescription> DefaultLevelDescriptions() {
    std::vector<Cards::BirdLevelDescription> rows;
    rows.reserve(kLevelTokens.size());
    for (size_t i = 0; i < kLevelTokens.size(); ++i) {
        const auto level = static_cast<int32_t>(i) + 1;
        // The score multiplier of a default row equals its level.
        rows.push_back({level, kLevelTokens[i], kLevelDestructometerMultipliers[i], level, TierName(level),
                        CardsConfiguration::GetCardLevelLocalizationKey(level)});
    }
    return rows;
}

// The id feeds the identifier and the asset paths, while the name feeds only the localization
// keys, so the two may differ. DarEzid becomes "Bird-Korrin-Name", "DarEzid_Default" and
// "Birds/DarEzid"; the spell Chili becomes "Spell-Chili-Name", "Chili_Visual" and "Spells/Chili".
std::vector<Cards::CardTemplate> DefaultCardTemplates() {
    enum class Kind { Core, Guest, Spell };
    struct Entry {
        const char* id;
        const char* name;
        Kind kind;
    };
    static constexpr Entry kEntries[] = {
        {"DarEzid", "Korrin", Kind::Core},         {"ZoruDevu", "Trivo", Kind::Core},
        {"VudariZizu", "Zipp", Kind::Core},        {"DazizOvev", "Wrenna", Kind::Core},
        {"PurpleBird", "Quilla", Kind::Core},      {"RadirEvar", "Dunmor", Kind::Core},
        {"BrumbleBird", "Brumble", Kind::Core},    {"PinkBird", "Pinka", Kind::Guest},
        {"GreenBird", "Porrik", Kind::Guest},      {"OrangeBird", "Pellow", Kind::Guest},
        {"MagicDuck", "MagicDuck", Kind::Spell},   {"Blizzard", "Blizzard", Kind::Spell},
        {"Chili", "Chili", Kind::Spell},           {"PigInflater", "PigInflater", Kind::Spell},
        {"AquilorCaller", "Aquilor", Kind::Spell}, {"SnortleyBird", "Snortley", Kind::Guest},
        {"LyssaBird", "Lyssa", Kind::Guest},
    };
    std::vector<Cards::CardTemplate> templates;
    for (const Entry& entry : kEntries) {
        Cards::CardTemplate cardTemplate;
        const std::string id = entry.id;
        const std::string prefix = entry.kind == Kind::Spell ? "Spell-" : "Bird-";
        cardTemplate.Identifier = id;
        cardTemplate.NameKey = prefix + entry.name + "-Name";
        cardTemplate.DescriptionKey = prefix + entry.name + "-Description";
        cardTemplate.VisualTemplatePath = id + (entry.kind == Kind::Spell ? "_Visual" : "_Default");
        // The shipped launch templates sit under "Birds/" and "Spells/".
        cardTemplate.ShootableTemplatePath = (entry.kind == Kind::Spell ? "Spells/" : "Birds/") + id;
        cardTemplate.IsSpell = entry.kind == Kind::Spell;
        cardTemplate.IsGuest = entry.kind == Kind::Guest;
        cardTemplate.IsRedrawable = true;
        templates.push_back(std::move(cardTemplate));
    }
    return templates;
}

// Clamps instead of wrapping: a threshold that wrapped to a negative number would count as reached
// by nearly every card.
int32_t Saturate(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

CardsConfiguration::CardsConfiguration()
    : CardTemplates(DefaultCardTemplates()), CardLevelDescriptions(DefaultLevelDescriptions()) {}

const Cards::CardTemplate& CardsConfiguration::EmptyCardTemplate() {
    // Built once on the first call; the returned reference stays valid until the program's static
    // objects are destroyed.
    static const Cards::CardTemplate kEmpty = [] {
        Cards::CardTemplate empty;
        empty.Identifier = "EmptyCard";
        empty.NameKey = "EmptyCard";
        empty.IsRedrawable = true;
        return empty;
    }();
    return kEmpty;
}

Cards::BirdLevelDescription CardsConfiguration::GetBirdLevelDesc(int32_t cardLevel) const {
    // With no rows, a level costs nothing, leaves the destructometer factor at 1 and has no names.
    if (CardLevelDescriptions.empty()) return {cardLevel, 0, 1.0f, 0, "", ""};
    const auto last = static_cast<int32_t>(CardLevelDescriptions.size()) - 1;
    // The clamp gives level 0 and below the first row, and repeats the last row when the table is
    // shorter than LEGACY_CARD_LEVELS.
    if (cardLevel <= LEGACY_CARD_LEVELS)
        return CardLevelDescriptions[static_cast<size_t>(std::clamp(cardLevel - 1, 0, last))];
    const Cards::BirdLevelDescription& base = CardLevelDescriptions[static_cast<size_t>(last)];
    // Counted from LEGACY_CARD_LEVELS, not from the number of rows. Two levels past it, the
    // default last row gives a factor of 5.8 + 0.1 = 5.9 and a score multiplier of 50 + 2 = 52.
    // Card::LevelForTokens inverts the token formula by division, so a change to one needs the
    // same change in the other.
    const int64_t extraLevels = static_cast<int64_t>(cardLevel) - LEGACY_CARD_LEVELS;
    return {cardLevel,
            Saturate(base.Tokens + extraLevels * TokensAfterLastLevelDescription),
            base.DestructometerMultiplier + 0.05f * static_cast<float>(extraLevels),
            Saturate(base.ScoreMultiplier + extraLevels),
            "Legendary",
            "Rarity-Info-Legendary"};
}

std::string CardsConfiguration::GetCardLevelLocalizationKey(int32_t cardLevel) {
    if (cardLevel <= 0) throw Runtime::ArgumentOutOfRangeException("cardLevel", "Card level must be higher than zero.");
    if (cardLevel > LEGACY_CARD_LEVELS) return "Rarity-Info-Legendary";
    // The key's number is zero-based: level 1 reads "CardLevel0".
    return "CardLevel" + std::to_string(cardLevel - 1);
}

}  // namespace Brask::Tezra::Flock
