#pragma once

#include <cstdint>
#include <vector>

#include "player/config/GachaDataConfiguration.h"
#include "player/config/TuningRecords.h"
#include "runtime/time/DateTime.h"
// A section of the master configuration (key "RewardConfiguration"): how rewards are handed out. A
// freshly made record carries the built-in rules, which stand for every key the server does not send
// (a list the server sends replaces the built-in one).

namespace Brask::Tezra::Gachas {

// A daily jackpot egg that replaces the drawn one between its dates.
struct OverrideJackpotRewardConfiguration : Configuration::JackpotRewardConfiguration {
    Runtime::DateTime StartDate;
    Runtime::DateTime EndDate;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        Configuration::JackpotRewardConfiguration::JsonFields(v, s);
        v("StartDate", s.StartDate);
        v("EndDate", s.EndDate);
    }
};

// The built-in lists: five feather-bonus tiers and five daily jackpot eggs.
std::vector<Configuration::FeatherBonusCardConfiguration> DefaultFeatherBonusCardConfigurations();
std::vector<Configuration::JackpotRewardConfiguration> DefaultJackpotRewardConfigurations();

struct RewardConfiguration {
    std::vector<Configuration::FeatherBonusCardConfiguration> FeatherBonusCardConfigurations =
        DefaultFeatherBonusCardConfigurations();
    // Gems a repick of a feather-bonus gacha costs, in repick order.
    std::vector<int32_t> FeatherBonusGachaRepickCosts{0, 120, 250, 600, 1200};
    // The daily jackpot eggs, drawn by weight, and the dated ones that win.
    std::vector<Configuration::JackpotRewardConfiguration> JackpotRewardConfigurations =
        DefaultJackpotRewardConfigurations();
    std::vector<OverrideJackpotRewardConfiguration> OverrideJackpotRewardConfigurations;
    // Gems given for a hat of that tier when the player owns them all.
    int32_t Tier1CostumeFallbackGemsAmount = 1;
    int32_t Tier2CostumeFallbackGemsAmount = 10;
    int32_t Tier3CostumeFallbackGemsAmount = 50;
    int32_t Tier4CostumeFallbackGemsAmount = 100;
    int32_t Tier10CostumeFallbackGemsAmount = 2000;
    // The feather bonus: a free card gacha sometimes granted while feathers level up a bird card.
    bool FeatherBonusEnabled = true;
    bool FeatherBonusForGuestBirdsEnabled = true;
    int32_t FeatherBonusMinInitialCardLevel = 16;
    // Percent chances at the start of a card level and at 60 % of the way to the next one.
    float FeatherBonusMaxChanseOfHandoutPercentage = 100.0f;
    float FeatherBonusMinChanseOfHandoutPercentage = 0.0f;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("FeatherBonusCardConfigurations", s.FeatherBonusCardConfigurations);
        v("FeatherBonusGachaRepickCosts", s.FeatherBonusGachaRepickCosts);
        v("JackpotRewardConfigurations", s.JackpotRewardConfigurations);
        v("OverrideJackpotRewardConfigurations", s.OverrideJackpotRewardConfigurations);
        v("Tier1CostumeFallbackGemsAmount", s.Tier1CostumeFallbackGemsAmount);
        v("Tier2CostumeFallbackGemsAmount", s.Tier2CostumeFallbackGemsAmount);
        v("Tier3CostumeFallbackGemsAmount", s.Tier3CostumeFallbackGemsAmount);
        v("Tier4CostumeFallbackGemsAmount", s.Tier4CostumeFallbackGemsAmount);
        v("Tier10CostumeFallbackGemsAmount", s.Tier10CostumeFallbackGemsAmount);
        v("FeatherBonusEnabled", s.FeatherBonusEnabled);
        v("FeatherBonusForGuestBirdsEnabled", s.FeatherBonusForGuestBirdsEnabled);
        v("FeatherBonusMinInitialCardLevel", s.FeatherBonusMinInitialCardLevel);
        v("FeatherBonusMaxChanseOfHandoutPercentage", s.FeatherBonusMaxChanseOfHandoutPercentage);
        v("FeatherBonusMinChanseOfHandoutPercentage", s.FeatherBonusMinChanseOfHandoutPercentage);
    }
};

}  // namespace Brask::Tezra::Gachas
