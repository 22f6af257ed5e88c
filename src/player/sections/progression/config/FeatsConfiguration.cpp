/*
 * Builds the default feat list that a new FeatsConfiguration starts with. BuiltInFeats is one
 * table of calls to Feat, whose tier lists are short rows of a target and a reward; Reward turns
 * the reward's plain arguments into the keyed JSON dictionary the configuration carries, and Feat
 * expands the rows into full tiers. Nothing is cached or shared between calls, so a caller owns
 * the list it gets and may change it. The values go through the same structures that delivered
 * configuration text fills, so key names and icon names here must be spelled as that text spells
 * them.
 */
#include "player/sections/progression/config/FeatsConfiguration.h"

#include <utility>

#include <nlohmann/json.hpp>

namespace Brask::Tezra::Progression {

namespace {

// One row of a feat's tier list, holding just the two values that differ from tier to tier. The
// table fills it by position, as in {14, Reward("BlackPearl", "", 100)}, so the order of the two
// members must stay as it is.
struct TierOf {
    int32_t TargetValue;
    FeatRewardDictionary Reward;
};

// One reward dictionary: "RewardType", then "Identifier" for feathers, then "Amount".
FeatRewardDictionary Reward(const char* type, const char* identifier, int64_t amount) {
    // The dictionary starts empty, and a key that is not set below is absent rather than null.
    // Reward("BlackPearl", "", 60) therefore has two keys, while Reward("Feathers", "DarEzid",
    // 400) has three.
    FeatRewardDictionary reward;
    // The text is first made a JSON string and then wrapped, because the dictionary holds
    // JsonValue and not plain strings. The type must not be a null pointer.
    reward["RewardType"] = Runtime::Json::JsonValue(nlohmann::ordered_json(type));
    // Tests the first character, not the pointer: callers pass "" for a reward without an
    // identifier, and a null pointer here would be dereferenced. RewardConfigurationEntry, the
    // similar helper for the jackpot eggs, uses null for the same purpose, so the two conventions
    // must not be mixed.
    if (*identifier) reward["Identifier"] = Runtime::Json::JsonValue(nlohmann::ordered_json(identifier));
    // Stored as a JSON number, not as text. Every reward has an amount, including the chest
    // rewards, whose amount is 1.
    reward["Amount"] = Runtime::Json::JsonValue(nlohmann::ordered_json(amount));
    return reward;
}

// Every tier of a built-in feat has the same icon, parameter and title parameter, and one reward.
FeatConfiguration Feat(std::optional<std::string> id, std::string title, bool keepProgress,
                       std::optional<std::string> icon, const std::string& tierIcon, const std::string& parameter,
                       const std::string& titleParameter, std::vector<TierOf> tiers) {
    // Members not set below keep their defaults; in particular DisplayTierProgressInSteps stays
    // false for every feat built here.
    FeatConfiguration feat;
    // The parameters taken by value are moved into the feat, so they must not be read after this
    // point. The id is optional because a row may pass std::nullopt, as the Feat-Watch-Ad row
    // does.
    feat.Id = std::move(id);
    // This is the feat's own icon, separate from the tier icon below. The bird unlock rows pass
    // std::nullopt here and name the bird only as the tier icon, while the Login row has "Default"
    // here and "Login" on its tiers.
    feat.Icon = std::move(icon);
    feat.Title = std::move(title);
    // Set once for the whole feat. The bird unlock and hat set rows, which have a single tier with
    // target 1, pass false; the rows from Login onwards pass true.
    feat.KeepProgressBetweenTiers = keepProgress;
    // Tiers keep the order of the rows, which the table lists by rising target: Login goes 7, 14,
    // 30 and on to 720. The loop takes a non-const reference so that the reward can be moved out
    // of the row; the list is this function's own copy, so no caller sees the emptied rows.
    for (TierOf& tier : tiers) {
        // A fresh tier for each row, so that no reward of the previous tier carries over. The
        // second Login row, for example, becomes a tier with icon "Login", target 14 and a single
        // reward of 100 "BlackPearl".
        FeatConfigTier made;
        // The icon, title parameter and parameter are copied, not moved, because each later tier
        // needs them again; a move would leave the second tier with emptied strings.
        made.Icon = tierIcon;
        made.TitleParameterKey = titleParameter;
        // A tier can hold several rewards, but a row carries one, so the list ends up with exactly
        // one element. To give a built-in tier two rewards, both TierOf and this line have to
        // change.
        made.Rewards.push_back(std::move(tier.Reward));
        made.TargetValue = tier.TargetValue;
        // Tells apart feats that share a title key. The four hat set rows all use
        // "Feat-Complete-Hat-Set" and differ in the parameter, "1" to "4". In the bird unlock rows
        // it is the same identifier as the feathers given as the reward, such as "ZoruDevu" for
        // Trivo.
        made.Parameter = parameter;
        // Last step for the row: the tier is moved into the list, so every member has to be set
        // before this line.
        feat.Tiers.push_back(std::move(made));
    }
    return feat;
}

}  // namespace

// Each call builds the whole list anew, and FeatsConfiguration calls it as a default member
// initialiser, so creating a configuration without its own list pays for all these strings and
// dictionaries.
std::vector<FeatConfiguration> BuiltInFeats() {
    // The order of the rows is the display order, so a new feat goes where it should appear. The
    // arguments are positional: id, title key, keep-progress flag, feat icon, tier icon,
    // parameter, title parameter key, tiers. Several neighbours are plain strings, so the compiler
    // will not notice two that are swapped. Each id given here is used once, and a new row should
    // keep that so. The double braces around a single tier are needed: the outer pair is the list
    // and the inner pair the TierOf.
    return {
        Feat("UnlockTrivo", "Feat-Unlock-Bird", false, std::nullopt, "Trivo", "ZoruDevu", "Bird-Trivo-Name",
             {{1, Reward("Feathers", "ZoruDevu", 100)}}),
        Feat("UnlockZipp", "Feat-Unlock-Bird", false, std::nullopt, "Zipp", "VudariZizu", "Bird-Zipp-Name",
             {{1, Reward("Feathers", "VudariZizu", 100)}}),
        Feat("UnlockWrenna", "Feat-Unlock-Bird", false, std::nullopt, "Wrenna", "DazizOvev", "Bird-Wrenna-Name",
             {{1, Reward("Feathers", "DazizOvev", 100)}}),
        Feat("UnlockQuilla", "Feat-Unlock-Bird", false, std::nullopt, "Quilla", "PurpleBird", "Bird-Quilla-Name",
             {{1, Reward("Feathers", "PurpleBird", 100)}}),
        Feat("UnlockDunmor", "Feat-Unlock-Bird", false, std::nullopt, "Dunmor", "RadirEvar", "Bird-Dunmor-Name",
             {{1, Reward("Feathers", "RadirEvar", 100)}}),
        Feat("UnlockBrumble", "Feat-Unlock-Bird", false, std::nullopt, "Brumble", "BrumbleBird", "Bird-Brumble-Name",
             {{1, Reward("Feathers", "BrumbleBird", 100)}}),
        Feat("CompleteHatTier1", "Feat-Complete-Hat-Set", false, "Default", "Hat", "1", "1",
             {{1, Reward("Feathers", "DarEzid", 200)}}),
        Feat("CompleteHatTier2", "Feat-Complete-Hat-Set", false, "Default", "Hat", "2", "2",
             {{1, Reward("Feathers", "BrumbleBird", 500)}}),
        Feat("CompleteHatTier3", "Feat-Complete-Hat-Set", false, "Default", "Hat", "3", "3",
             {{1, Reward("Feathers", "VudariZizu", 500)}}),
        Feat("CompleteHatTier4", "Feat-Complete-Hat-Set", false, "Default", "Hat", "4", "4",
             {{1, Reward("Feathers", "ZoruDevu", 1000)}}),
        Feat("Login", "Feat-Login-Days", true, "Default", "Login", "", "",
             {{7, Reward("Feathers", "PurpleBird", 500)},
              {14, Reward("BlackPearl", "", 100)},
              {30, Reward("BlackPearl", "", 500)},
              {60, Reward("LegendaryGacha", "", 1)},
              {90, Reward("LegendaryGacha", "", 1)},
              {180, Reward("LegendaryGacha", "", 1)},
              {360, Reward("LegendaryGacha", "", 1)},
              {720, Reward("LegendaryGacha", "", 1)}}),
        Feat("DailyChallenge", "Feat-Complete-Daily-Challenge", true, "Default", "DailyChallenge", "", "",
             {{10, Reward("BlackPearl", "", 60)},
              {25, Reward("BlackPearl", "", 60)},
              {50, Reward("BlackPearl", "", 60)},
              {100, Reward("BlackPearl", "", 60)},
              {150, Reward("BlackPearl", "", 60)},
              {200, Reward("BlackPearl", "", 100)},
              {400, Reward("BlackPearl", "", 200)},
              {800, Reward("BlackPearl", "", 400)}}),
        Feat("GruntharPanic", "Feat-Complete-Grunthar-Panic", true, "Default", "GruntharPanic", "", "",
             {{10, Reward("Feathers", "DazizOvev", 500)},
              {25, Reward("Feathers", "RadirEvar", 500)},
              {50, Reward("Feathers", "DarEzid", 750)},
              {100, Reward("Feathers", "ZoruDevu", 750)},
              {150, Reward("LegendaryGacha", "", 1)},
              {200, Reward("LegendaryGacha", "", 1)},
              {400, Reward("BlackPearl", "", 600)},
              {800, Reward("BlackPearl", "", 600)}}),
        Feat("ArenaWin", "Feat-Arena-Wins", true, "Default", "Arena", "", "",
             {{15, Reward("ArenaTicket", "", 5)},
              {50, Reward("BlackPearl", "", 100)},
              {100, Reward("Feathers", "VudariZizu", 1000)},
              {250, Reward("Feathers", "DarEzid", 2500)},
              {500, Reward("Feathers", "RadirEvar", 3000)},
              {1000, Reward("LegendaryGacha", "", 1)},
              {2000, Reward("Feathers", "ZoruDevu", 4000)},
              {3000, Reward("Feathers", "BrumbleBird", 5000)},
              {5000, Reward("PremiumGacha", "", 1)},
              {7500, Reward("PremiumGacha", "", 1)}}),
        Feat("BirdLevel", "Feat-Level-Up-Cards", true, "Default", "CardLevel", "", "",
             {{9, Reward("Feathers", "DazizOvev", 1000)},
              {16, Reward("Feathers", "RadirEvar", 3000)},
              {23, Reward("Feathers", "DarEzid", 6000)},
              {30, Reward("Feathers", "PurpleBird", 10000)},
              {37, Reward("Feathers", "VudariZizu", 15000)},
              {44, Reward("Feathers", "ZoruDevu", 15000)}}),
        Feat("ArenaWinStreak", "Feat-Arena-Winstreak", true, "Default", "ArenaWinStreak", "", "",
             {{1, Reward("Feathers", "BrumbleBird", 750)},
              {10, Reward("PremiumGacha", "", 1)},
              {25, Reward("PremiumGacha", "", 1)},
              {50, Reward("LegendaryGacha", "", 1)},
              {100, Reward("LegendaryGacha", "", 1)},
              {200, Reward("LegendaryGacha", "", 1)},
              {300, Reward("LegendaryGacha", "", 1)},
              {500, Reward("PremiumGacha", "", 1)},
              {1000, Reward("PremiumGacha", "", 1)}}),
        Feat("WeeklyTournament", "Feat-Win-Tournament", true, "Default", "ArenaTournamnet", "", "",
             {{1, Reward("Feathers", "RadirEvar", 600)},
              {3, Reward("BlackPearl", "", 200)},
              {7, Reward("PremiumGacha", "", 1)},
              {15, Reward("BlackPearl", "", 1000)},
              {30, Reward("BlackPearl", "", 1000)},
              {50, Reward("PremiumGacha", "", 1)},
              {100, Reward("PremiumGacha", "", 1)}}),
        Feat("SlingshotUpgrade", "Feat-Upgrade-Slingshot", true, "Default", "Slingshot", "", "",
             {{1, Reward("Feathers", "DarEzid", 200)},
              {5, Reward("Feathers", "RadirEvar", 2000)},
              {10, Reward("Feathers", "ZoruDevu", 5000)},
              {15, Reward("Feathers", "PurpleBird", 10000)},
              {20, Reward("Feathers", "BrumbleBird", 15000)},
              {25, Reward("Feathers", "DarEzid", 15000)},
              {30, Reward("Feathers", "VudariZizu", 15000)}}),
        Feat("RezidEdUrereru", "Feat-Reach-Tower-Floor", true, "Default", "RezidEdUrereru", "", "",
             {{10, Reward("Feathers", "PurpleBird", 300)},
              {30, Reward("BlackPearl", "", 100)},
              {60, Reward("Feathers", "VudariZizu", 1000)}}),
        Feat("OpenChestCommon", "Feat-Open-Common-Gacha", true, "Default", "CommonChest", "Common", "",
             {{10, Reward("Feathers", "DazizOvev", 250)},
              {50, Reward("Feathers", "BrumbleBird", 600)},
              {100, Reward("PremiumGacha", "", 1)},
              {200, Reward("PremiumGacha", "", 1)},
              {350, Reward("PremiumGacha", "", 1)},
              {500, Reward("LegendaryGacha", "", 1)},
              {1000, Reward("LegendaryGacha", "", 1)},
              {1500, Reward("LegendaryGacha", "", 1)},
              {3000, Reward("BlackPearl", "", 200)},
              {5000, Reward("BlackPearl", "", 400)}}),
        Feat("OpenChestRare", "Feat-Open-Rare-Gacha", true, "Default", "RareChest", "Rare", "",
             {{10, Reward("Feathers", "DarEzid", 500)},
              {25, Reward("Feathers", "ZoruDevu", 1000)},
              {50, Reward("Feathers", "VudariZizu", 2000)},
              {100, Reward("Feathers", "DazizOvev", 4000)},
              {150, Reward("Feathers", "PurpleBird", 5000)},
              {300, Reward("LegendaryGacha", "", 1)},
              {500, Reward("BlackPearl", "", 1000)},
              {800, Reward("Feathers", "DarEzid", 5000)},
              {1500, Reward("BlackPearl", "", 1000)},
              {3000, Reward("PremiumGacha", "", 1)}}),
        Feat("OpenChestLegendary", "Feat-Open-Legendary-Gacha", true, "Default", "LegendaryChest", "Legendary", "",
             {{5, Reward("LegendaryGacha", "", 1)},
              {10, Reward("LegendaryGacha", "", 1)},
              {20, Reward("LegendaryGacha", "", 1)},
              {50, Reward("LegendaryGacha", "", 1)},
              {100, Reward("LegendaryGacha", "", 1)},
              {150, Reward("LegendaryGacha", "", 1)},
              {300, Reward("LegendaryGacha", "", 1)},
              {500, Reward("LegendaryGacha", "", 1)}}),
        Feat("PopPigs", "Feat-Pop-Pigs", true, "Default", "PigPop", "", "",
             {{100, Reward("Feathers", "ZoruDevu", 300)},
              {500, Reward("BlackPearl", "", 80)},
              {1000, Reward("PremiumGacha", "", 1)},
              {5000, Reward("PremiumGacha", "", 1)},
              {10000, Reward("BlackPearl", "", 400)},
              {50000, Reward("BlackPearl", "", 400)},
              {100000, Reward("LegendaryGacha", "", 1)},
              {200000, Reward("BlackPearl", "", 400)},
              {300000, Reward("BlackPearl", "", 400)},
              {500000, Reward("BlackPearl", "", 1000)},
              {750000, Reward("BlackPearl", "", 1000)},
              {1000000, Reward("BlackPearl", "", 1000)},
              {2000000, Reward("BlackPearl", "", 1000)}}),
        Feat("DefeatBoss", "Feat-Defeat-Boss", true, "Default", "BossPig", "", "",
             {{20, Reward("BlackPearl", "", 40)},
              {50, Reward("BlackPearl", "", 200)},
              {100, Reward("PremiumGacha", "", 1)},
              {200, Reward("BlackPearl", "", 600)},
              {300, Reward("BlackPearl", "", 600)},
              {400, Reward("BlackPearl", "", 600)},
              {500, Reward("BlackPearl", "", 600)},
              {1000, Reward("BlackPearl", "", 600)},
              {2000, Reward("BlackPearl", "", 600)}}),
        Feat(std::nullopt, "Feat-Watch-Ad", true, "Default", "VideoAd", "", "",
             {{20, Reward("Feathers", "DarEzid", 400)},
              {100, Reward("PremiumGacha", "", 1)},
              {200, Reward("PremiumGacha", "", 1)},
              {400, Reward("PremiumGacha", "", 1)},
              {600, Reward("PremiumGacha", "", 1)},
              {800, Reward("PremiumGacha", "", 1)},
              {1000, Reward("PremiumGacha", "", 1)},
              {1200, Reward("PremiumGacha", "", 1)},
              {1400, Reward("PremiumGacha", "", 1)},
              {1600, Reward("PremiumGacha", "", 1)},
              {1800, Reward("PremiumGacha", "", 1)},
              {2000, Reward("PremiumGacha", "", 1)},
              {5000, Reward("PremiumGacha", "", 1)},
              {10000, Reward("PremiumGacha", "", 1)}}),
        Feat("Spell", "Feat-Use-Spells", true, "Default", "Spell", "", "",
             {{10, Reward("Feathers", "VudariZizu", 250)},
              {50, Reward("Feathers", "RadirEvar", 500)},
              {100, Reward("PremiumGacha", "", 1)},
              {250, Reward("BlackPearl", "", 400)},
              {500, Reward("PremiumGacha", "", 1)},
              {1000, Reward("BlackPearl", "", 400)},
              {2000, Reward("PremiumGacha", "", 1)},
              {5000, Reward("PremiumGacha", "", 1)},
              {10000, Reward("BlackPearl", "", 400)}}),
        Feat("PlayClanEvent", "Feat-Play-Clan-Event", true, "ClanShield", "ClanShield", "", "",
             {{5, Reward("BlackPearl", "", 100)},
              {20, Reward("BlackPearl", "", 100)},
              {50, Reward("BlackPearl", "", 200)},
              {100, Reward("BlackPearl", "", 200)},
              {150, Reward("BlackPearl", "", 200)},
              {200, Reward("BlackPearl", "", 400)},
              {250, Reward("BlackPearl", "", 400)},
              {500, Reward("PremiumGacha", "", 1)},
              {1000, Reward("PremiumGacha", "", 1)}}),
        Feat("JoinClan", "Clan-Join-Header", true, "ClanIcon", "ClanIcon", "", "",
             {{1, Reward("PremiumGacha", "", 1)}}),
    };
}

}  // namespace Brask::Tezra::Progression
