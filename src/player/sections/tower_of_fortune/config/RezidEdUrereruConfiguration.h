#pragma once
// A section of the master configuration (key "RezidEdUrereru"): every number that shapes a Tower
// of Fortune run, and the screen's timings and switches. A member the delivered section leaves
// out keeps its default below; a delivered list replaces the default list whole. Durations are
// seconds, percentages 0 to 100 unless said otherwise. Floors are counted from 1.

#include <cstdint>
#include <string>
#include <vector>

#include "player/sections/tower_of_fortune/config/RezidEdUrereruTutorialConfiguration.h"
#include "player/sections/tower_of_fortune/config/TowerFloorRewardConfig.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/json/JsonValue.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::RezidEdUrereru {

// A fixed pig chance for the floors StartLevel to EndLevel (both included).
struct PigDataSequence {
    int32_t StartLevel = 0;
    int32_t EndLevel = 0;
    // Percent.
    float OverridingPigChance = 0.0f;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("StartLevel", s.StartLevel);
        v("EndLevel", s.EndLevel);
        v("OverridingPigChance", s.OverridingPigChance);
    }
};

struct RezidEdUrereruConfiguration {
    // The last floor; a run past it is complete.
    int32_t AmountOfFloors = 60;
    // Positive multiples are regular jackpot floors; also the pig-chance ramp's period.
    int32_t RegularJackpotPeriod = 5;
    int32_t SuperJackpotPeriod = 30;
    // Cards of a regular floor.
    int32_t CardCount = 4;
    float LookAtCardPauseDuration = 0.4f;
    float LookAtCardPauseDurationForCostume = 1.0f;
    float RecoverFromBadCardDuration = 0.2f;
    float RevealCardDuration = 0.2f;
    float LineUpCardsDuration = 0.2f;
    float DoorOpenDuration = 0.3f;
    float FloorIndicatorDuration = 0.5f;
    float CardDisappearDuration = 0.2f;
    float BadCardDiscardDuration = 0.4f;
    float DuplicateTextDuration = 1.0f;
    float DuplicateReplacementDuration = 1.0f;
    bool VideoRewardContinueEnabled = true;
    int32_t MaxRewardedVideosPerRun = 1;
    // Gem price of the n-th continue of a run (from 0; the last entry repeats).
    std::vector<int32_t> ContinueCostSequence{20, 50, 100, 200, 400, 800, 1600, 3200};
    std::vector<int32_t> DiscountedContinueCostSequence{10, 30, 70, 120, 200, 500, 1000, 2000};
    bool DiscountEnabled = false;
    int32_t DiscountTimeSeconds = 20;
    float BestCardMultiplier = 2.5f;
    float WorseCardMultiplier = 0.4f;
    // Gem value of one spell.
    int32_t SpellCost = 50;
    int32_t MaxAmountOfSpells = 5;
    float GemRewardMultiplier = 0.2f;
    int32_t MinHardCurrencyReward = 10;
    int32_t MinFeatherReward = 100;
    float GemCostPerFeather = 2.0f;
    // Floors 1 to this value deal no pig.
    int32_t AmountOfGraceFloors = 1;
    std::vector<FloorRewardInfoConfig> FloorRewardsData = BuiltInFloorRewardsData();
    // The free-entry period in minutes.
    int32_t MinutesBetween = 1200;
    int32_t NumberOfFreeEntries = 2;
    int32_t SlowerPacingUntilFloorNumber = 4;
    float SlowerPacingMultiplier = 3.0f;
    float GlobalRewardAmountMultiplier = 1.0f;
    bool FiddleAroundWithProbability = true;
    float PigChanceOnFirstFloorAfterJackpot = 10.0f;
    float PigChanceOnLastFloorBeforeJackpot = 30.0f;
    float PigChanceIncreasePerJackpotFloor = 3.0f;
    float PigChanceCap = 50.0f;
    // A fraction of the pig chance (0.4 is 40 % of it).
    float BestChanceAsPercentOfPigChance = 0.4f;
    std::vector<PigDataSequence> OverridingPigChanceSequences;
    bool CanBuyEntry = true;
    int32_t BuyEntryGemCost = 60;
    bool UseFtueFloors = false;
    int32_t AmountOfFtueGraceFloors = 5;
    bool ShowCardContentsBeforeSelect = false;
    float LookAtAllTheCardsDuration = 1.0f;
    bool RezidEdUrereruFeatureAllowed = true;
    bool UseJackPotDisplay = true;
    // Feathers or RainbowFeathers.
    GameServer::Common::Models::Rewards::RewardType FeatherRewardType =
        GameServer::Common::Models::Rewards::RewardType::Feathers;
    bool UseSeededSequence = true;
    bool UploadProgressWhenSelectingPig = false;
    bool ShowExitConfirmationPopup = true;
    bool CanShowPlayOn = false;
    bool ShowFtue = false;
    // 0: the run never synchronises the player document on its own.
    int32_t SavingRateInFloors = 5;
    bool ShowGemBundleInBadCardPopup = true;
    bool IsGuaranteedHatDropLabelActive = true;
    RezidEdUrereruTutorialConfiguration Tutorial;
    bool UseDataDrivenCardDealer = false;
    std::string DataDrivenDefaultTowerId = "default";
    bool UseSaveData = false;
    // Minutes.
    float SaveDataValidityTimeInMinutes = 60.0f;
    std::string DataDrivenEventTowerIdOverride;

    // The twelve jackpot floors 60, 55, ..., 5 with four costume pairs each; floor 60's first pair
    // is the jackpot of tier 12.
    static std::vector<FloorRewardInfoConfig> BuiltInFloorRewardsData();

    // `floorNumber` is a multiple of RegularJackpotPeriod (floor 0 always is). A period of 0 marks
    // floor 0 alone, a period of -1 every floor.
    bool IsRegularJackpotFloor(int32_t floorNumber) const;
    // The same with SuperJackpotPeriod.
    bool IsSuperJackpotFloor(int32_t floorNumber) const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("AmountOfFloors", s.AmountOfFloors);
        v("RegularJackpotPeriod", s.RegularJackpotPeriod);
        v("SuperJackpotPeriod", s.SuperJackpotPeriod);
        v("CardCount", s.CardCount);
        v("LookAtCardPauseDuration", s.LookAtCardPauseDuration);
        v("LookAtCardPauseDurationForCostume", s.LookAtCardPauseDurationForCostume);
        v("RecoverFromBadCardDuration", s.RecoverFromBadCardDuration);
        v("RevealCardDuration", s.RevealCardDuration);
        v("LineUpCardsDuration", s.LineUpCardsDuration);
        v("DoorOpenDuration", s.DoorOpenDuration);
        v("FloorIndicatorDuration", s.FloorIndicatorDuration);
        v("CardDisappearDuration", s.CardDisappearDuration);
        v("BadCardDiscardDuration", s.BadCardDiscardDuration);
        v("DuplicateTextDuration", s.DuplicateTextDuration);
        v("DuplicateReplacementDuration", s.DuplicateReplacementDuration);
        v("VideoRewardContinueEnabled", s.VideoRewardContinueEnabled);
        v("MaxRewardedVideosPerRun", s.MaxRewardedVideosPerRun);
        v("ContinueCostSequence", s.ContinueCostSequence);
        v("DiscountedContinueCostSequence", s.DiscountedContinueCostSequence);
        v("DiscountEnabled", s.DiscountEnabled);
        v("DiscountTimeSeconds", s.DiscountTimeSeconds);
        v("BestCardMultiplier", s.BestCardMultiplier);
        v("WorseCardMultiplier", s.WorseCardMultiplier);
        v("SpellCost", s.SpellCost);
        v("MaxAmountOfSpells", s.MaxAmountOfSpells);
        v("GemRewardMultiplier", s.GemRewardMultiplier);
        v("MinHardCurrencyReward", s.MinHardCurrencyReward);
        v("MinFeatherReward", s.MinFeatherReward);
        v("GemCostPerFeather", s.GemCostPerFeather);
        v("AmountOfGraceFloors", s.AmountOfGraceFloors);
        v("FloorRewardsData", s.FloorRewardsData);
        v("MinutesBetween", s.MinutesBetween);
        v("NumberOfFreeEntries", s.NumberOfFreeEntries);
        v("SlowerPacingUntilFloorNumber", s.SlowerPacingUntilFloorNumber);
        v("SlowerPacingMultiplier", s.SlowerPacingMultiplier);
        v("GlobalRewardAmountMultiplier", s.GlobalRewardAmountMultiplier);
        v("FiddleAroundWithProbability", s.FiddleAroundWithProbability);
        v("PigChanceOnFirstFloorAfterJackpot", s.PigChanceOnFirstFloorAfterJackpot);
        v("PigChanceOnLastFloorBeforeJackpot", s.PigChanceOnLastFloorBeforeJackpot);
        v("PigChanceIncreasePerJackpotFloor", s.PigChanceIncreasePerJackpotFloor);
        v("PigChanceCap", s.PigChanceCap);
        v("BestChanceAsPercentOfPigChance", s.BestChanceAsPercentOfPigChance);
        v("OverridingPigChanceSequences", s.OverridingPigChanceSequences);
        v("CanBuyEntry", s.CanBuyEntry);
        v("BuyEntryGemCost", s.BuyEntryGemCost);
        v("UseFtueFloors", s.UseFtueFloors);
        v("AmountOfFtueGraceFloors", s.AmountOfFtueGraceFloors);
        v("ShowCardContentsBeforeSelect", s.ShowCardContentsBeforeSelect);
        v("LookAtAllTheCardsDuration", s.LookAtAllTheCardsDuration);
        v("RezidEdUrereruFeatureAllowed", s.RezidEdUrereruFeatureAllowed);
        v("UseJackPotDisplay", s.UseJackPotDisplay);
        v("FeatherRewardType", s.FeatherRewardType);
        v("UseSeededSequence", s.UseSeededSequence);
        v("UploadProgressWhenSelectingPig", s.UploadProgressWhenSelectingPig);
        v("ShowExitConfirmationPopup", s.ShowExitConfirmationPopup);
        v("CanShowPlayOn", s.CanShowPlayOn);
        v("ShowFtue", s.ShowFtue);
        v("SavingRateInFloors", s.SavingRateInFloors);
        v("ShowGemBundleInBadCardPopup", s.ShowGemBundleInBadCardPopup);
        v("IsGuaranteedHatDropLabelActive", s.IsGuaranteedHatDropLabelActive);
        v("Tutorial", s.Tutorial);
        v("UseDataDrivenCardDealer", s.UseDataDrivenCardDealer);
        v("DataDrivenDefaultTowerId", s.DataDrivenDefaultTowerId);
        v("UseSaveData", s.UseSaveData);
        v("SaveDataValidityTimeInMinutes", s.SaveDataValidityTimeInMinutes);
        v("DataDrivenEventTowerIdOverride", s.DataDrivenEventTowerIdOverride);
    }
};

}  // namespace Brask::Tezra::RezidEdUrereru
