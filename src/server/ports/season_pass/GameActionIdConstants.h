#pragma once
// The game actions that season-pass quests count; a quest blueprint's GameActionId holds one of
// these values, and so does what features report. Three values differ from their constant's
// name (CompleteGruntharPanic, CompleteScoreTournamentRoom, EarnEagleCoins): the value is what
// blueprints and the server use.

#include <string>
#include <vector>

namespace Brask::Tezra::SeasonPass::GameActions {

struct GameActionIdConstants {
    static constexpr const char* ClaimGemLetter = "ClaimGemLetter";
    static constexpr const char* CollectApples = "CollectApples";
    static constexpr const char* CollectCostumesFromSet = "CollectCostumesFromSet";
    static constexpr const char* CollectFeathers = "CollectFeathers";
    static constexpr const char* CompleteAllDailyQuests = "CompleteAllDailyQuests";
    static constexpr const char* CompleteArenaStreak = "CompleteArenaStreak";
    static constexpr const char* CompleteCostumeSet = "CompleteCostumeSet";
    static constexpr const char* CompleteDailyChallengeLevel = "CompleteDailyChallengeLevel";
    static constexpr const char* CompleteGruntharPanic = "CompleteGRX";
    static constexpr const char* CompleteScoreTournamentRoom = "CompleteAQBRoom";
    static constexpr const char* EarnEagleCoins = "EarnAQBCoins";
    static constexpr const char* OpenChest = "OpenChest";
    static constexpr const char* PlayClanBattle = "PlayClanBattle";
    static constexpr const char* PlayClanEvent = "PlayClanEvent";
    static constexpr const char* PlayGRXLevel = "PlayGRXLevel";
    static constexpr const char* ReachLevelTof = "ReachLevelTof";
    static constexpr const char* UpgradeHats = "UpgradeHats";
    static constexpr const char* UseSpell = "UseSpell";
    static constexpr const char* WatchAd = "WatchAd";
    static constexpr const char* WinArenaMatch = "WinArenaMatch";
    static constexpr const char* WinClanBattle = "WinClanBattle";
    static constexpr const char* WinHatAdventureLevel = "WinHatAdventureLevel";

    // A new list of the 22 values, in the order above.
    static std::vector<std::string> All() {
        return {ClaimGemLetter,
                CollectApples,
                CollectCostumesFromSet,
                CollectFeathers,
                CompleteAllDailyQuests,
                CompleteArenaStreak,
                CompleteCostumeSet,
                CompleteDailyChallengeLevel,
                CompleteGruntharPanic,
                CompleteScoreTournamentRoom,
                EarnEagleCoins,
                OpenChest,
                PlayClanBattle,
                PlayClanEvent,
                PlayGRXLevel,
                ReachLevelTof,
                UpgradeHats,
                UseSpell,
                WatchAd,
                WinArenaMatch,
                WinClanBattle,
                WinHatAdventureLevel};
    }
};

}  // namespace Brask::Tezra::SeasonPass::GameActions
