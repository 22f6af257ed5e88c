/*
 * Builds the default reward tables of the daily, pro and tutorial variants and answers which
 * rewards a stage gets. The constructors fill Rewards through small helpers that turn a reward
 * type, an amount and an optional extra member into one description. Lookups then search Rewards
 * by key text, so the prefix used when filling must match the one used when reading. The challenge
 * start time is parsed separately, at its first request.
 */
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::Events {

namespace {

using Description = DailyChallengeRewardDescription;

Runtime::Json::JsonValue DailyChallengeConfigurationValue(nlohmann::ordered_json value) {
    return Runtime::Json::JsonValue(std::move(value));
}

Description DailyChallengeConfigurationReward(const char* type, int32_t amount) {
    Description entry;
    entry.insert_or_assign("RewardType", DailyChallengeConfigurationValue(type));
    entry.insert_or_assign("Amount", DailyChallengeConfigurationValue(amount));
    return entry;
}

Description DailyChallengeConfigurationReward(const char* type, int32_t amount, const char* key, const char* value) {
    Description entry = DailyChallengeConfigurationReward(type, amount);
    entry.insert_or_assign(key, DailyChallengeConfigurationValue(value));
    return entry;
}

// The order of the pushes is the order of the returned list. Built-in stage 1 gets four entries,
// as it has no extra card, and the other built-in stages get five.
std::vector<Description> DailyChallengeConfigurationDailyStage(int32_t feathers, const char* chest, bool extraCard,
                                                               int32_t blackPearls) {
    std::vector<Description> stage;
    stage.push_back(DailyChallengeConfigurationReward("Feathers", feathers, "FeatherProviderMode", "BirdOfTheDay"));
    stage.push_back(DailyChallengeConfigurationReward(chest, 1));
    stage.push_back(DailyChallengeConfigurationReward("Spell", 1, "Identifier", "MagicDuck"));
    if (extraCard) stage.push_back(DailyChallengeConfigurationReward("ExtraCard", 1, "Source", "DailyChallenge"));
    stage.push_back(DailyChallengeConfigurationReward("BlackPearl", blackPearls));
    return stage;
}

std::vector<Description> DailyChallengeConfigurationTutorialStage(GameServer::Common::Models::Rewards::RewardType type,
                                                                  int32_t amount) {
    std::vector<Description> stage;
    // The string from EnumToString lives until the end of this statement, long enough for the
    // helper to copy its characters into the JSON value.
    stage.push_back(DailyChallengeConfigurationReward(Runtime::EnumToString(type).c_str(), amount));
    return stage;
}

}  // namespace

DailyChallengeConfig::DailyChallengeConfig() {
    struct StageRow {
        int32_t Feathers;
        const char* Chest;
        bool ExtraCard;
        int32_t BlackPearls;
    };
    static constexpr std::array<StageRow, 7> kStages{{{450, "FreeGacha", false, 45},
                                                      {600, "FreeGacha", true, 60},
                                                      {800, "PremiumGacha", true, 80},
                                                      {1000, "PremiumGacha", true, 100},
                                                      {1300, "PremiumGacha", true, 130},
                                                      {1800, "PremiumGacha", true, 180},
                                                      {2500, "PremiumGacha", true, 250}}};
    for (size_t i = 0; i < kStages.size(); ++i) {
        const StageRow& row = kStages[i];
        // Stage numbers start at 1 while i starts at 0, so the third row becomes "Stage_3": 800
        // feathers, one PremiumGacha, one MagicDuck spell, one ExtraCard and 80 BlackPearl.
        Rewards.insert_or_assign(
            "Stage_" + std::to_string(i + 1),
            DailyChallengeConfigurationDailyStage(row.Feathers, row.Chest, row.ExtraCard, row.BlackPearls));
    }
}

std::vector<DailyChallengeRewardDescription> DailyChallengeConfig::GetRewardsForStage(int32_t stage) const {
    if (stage < 1) return {};
    // Counting down allows gaps in the table and stages past its end. With the built-in table,
    // stage 9 tries Stage_9 and Stage_8, then gets the rewards of Stage_7.
    for (int32_t candidate = stage; candidate >= 1; --candidate) {
        auto found = Rewards.find("Stage_" + std::to_string(candidate));
        if (found != Rewards.end()) return found->second;
    }
    throw Runtime::Exception("Stage rewards not defined");
}

// The tag constructor leaves Rewards empty. With the daily table present, a request for stage 4
// would find the daily Stage_4; here it falls through to Stage_1.
DailyChallengeProConfig::DailyChallengeProConfig() : DailyChallengeConfig(NoBuiltInRewards{}) {
    InitialStage = 1;
    std::vector<Description> stage;
    stage.push_back(DailyChallengeConfigurationReward("RainbowFeathers", 2500));
    stage.push_back(DailyChallengeConfigurationReward("PremiumGacha", 1));
    stage.push_back(DailyChallengeConfigurationReward("ExtraCard", 1, "Source", "GruntharPanic"));
    stage.push_back(DailyChallengeConfigurationReward("Spell", 1, "Identifier", "MagicDuck"));
    stage.push_back(DailyChallengeConfigurationReward("BlackPearl", 300));
    Rewards.insert_or_assign("Stage_1", std::move(stage));
}

DailyChallengeTutorialConfig::DailyChallengeTutorialConfig() : DailyChallengeConfig(NoBuiltInRewards{}) {
    using GameServer::Common::Models::Rewards::RewardType;
    Rewards.insert_or_assign("TutorialStage_3",
                             DailyChallengeConfigurationTutorialStage(RewardType::RainbowFeathers, 11111));
    Rewards.insert_or_assign("TutorialStage_4",
                             DailyChallengeConfigurationTutorialStage(RewardType::BlackPearl, 22222));
    Rewards.insert_or_assign("TutorialStage_5",
                             DailyChallengeConfigurationTutorialStage(RewardType::FreeBirdToken, 33333));
}

// There is no fallback to a lower stage and no empty answer below stage 1 as in the base class:
// with the built-in entries 3 to 5, stages 0, 2 and 6 throw.
std::vector<DailyChallengeRewardDescription> DailyChallengeTutorialConfig::GetRewardsForStage(int32_t stage) const {
    auto found = Rewards.find("TutorialStage_" + std::to_string(stage));
    if (found == Rewards.end())
        throw Runtime::ArgumentException("Rewards not defined for stage " + std::to_string(stage));
    return found->second;
}

// A failed parse is remembered too, and copying the configuration copies the remembered value, so
// the start time text must be final before the first call.
Runtime::TimeSpan DailyChallengeConfiguration::ParsedDailyChallengeStartTime() const {
    if (!m_parsedDailyChangeStartTime) {
        Runtime::TimeSpan parsed;
        m_parsedDailyChangeStartTime =
            Runtime::TimeSpan::TryParse(DailyChallengeStartTime, parsed) ? parsed : Runtime::TimeSpan::FromHours(5);
    }
    return *m_parsedDailyChangeStartTime;
}

}  // namespace Brask::Tezra::Events
