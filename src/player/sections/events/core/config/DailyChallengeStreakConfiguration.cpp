/*
 * Builds the default reward list that both streak sections start from. Each call returns a new
 * vector, so changing one section's list leaves the other's alone.
 */
#include "player/sections/events/core/config/DailyChallengeStreakConfiguration.h"

#include <nlohmann/json.hpp>

namespace Brask::Tezra::Events {

namespace {

// Builds one step. Without an identifier the key is left out entirely rather than written as null;
// of the built-in steps only the spell passes one.
DailyChallengeStreakRewardConfig DailyChallengeStreakConfigurationStep(int32_t step, const char* type, int32_t amount,
                                                                       const char* identifier = nullptr) {
    DailyChallengeStreakRewardConfig config;
    config.StreakCount = step;
    config.Reward.insert_or_assign("RewardType", Runtime::Json::JsonValue(nlohmann::ordered_json(type)));
    config.Reward.insert_or_assign("Amount", Runtime::Json::JsonValue(nlohmann::ordered_json(amount)));
    if (identifier) {
        config.Reward.insert_or_assign("Identifier", Runtime::Json::JsonValue(nlohmann::ordered_json(identifier)));
    }
    return config;
}

}  // namespace

std::vector<DailyChallengeStreakRewardConfig> DefaultDailyChallengeStreakRewards(bool gruntharPanic) {
    // The flag changes amounts only, never types or order: step 4 gives 500 feathers for the daily
    // streak and 1 for the panic streak. The seven steps match the default StreakLength of 7.
    auto amount = [gruntharPanic](int32_t daily) { return gruntharPanic ? 1 : daily; };
    return {DailyChallengeStreakConfigurationStep(1, "Feathers", amount(100)),
            DailyChallengeStreakConfigurationStep(2, "ArenaTicket", amount(2)),
            DailyChallengeStreakConfigurationStep(3, "Spell", amount(3), "AquilorCaller"),
            DailyChallengeStreakConfigurationStep(4, "Feathers", amount(500)),
            DailyChallengeStreakConfigurationStep(5, "PremiumGacha", amount(1)),
            DailyChallengeStreakConfigurationStep(6, "RainbowFeathers", amount(1000)),
            DailyChallengeStreakConfigurationStep(7, "LegendaryGacha", amount(1))};
}

}  // namespace Brask::Tezra::Events
