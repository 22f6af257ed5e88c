/*
 * Rolls for a bonus reward and, on a yes, builds it from the configuration. ShouldGiveReward
 * renews the day, checks the daily cap, then rolls against the percentage and the pity count;
 * TryGetReward goes on to GetReward, which counts the bonus as found. The counters are read and
 * written through the data provider at each call, so no copy is held here.
 */
#include "saga/catalogue/BonusRewardController.h"

#include "backend/session/PellickServerTime.h"
#include "bootstrap/commons/engine/IRandom.h"
#include "bootstrap/commons/engine/RandomAdapter.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "player/config/FeatureConfigurationRecords.h"
#include "player/controller/IGameDataProvider.h"
#include "player/document/TutorialSections.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardDictionaries.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Saga {

BonusRewardController::BonusRewardController(
    std::shared_ptr<Player::IGameDataProvider> gameData,
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Player::BonusRewardData>> data,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime, std::shared_ptr<Commons::Stagebind::IRandom> random)
    : m_gameData(std::move(gameData)),
      m_data(std::move(data)),
      m_serverTime(std::move(serverTime)),
      m_random(random ? std::move(random) : std::make_shared<Commons::Stagebind::RandomAdapter>()) {
    if (!m_data) throw Runtime::ArgumentNullException("data");
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
}

// Without game data or a configuration the default-constructed settings apply. The result is a
// copy, so one check works with one set of values throughout.
Player::BonusRewardConfiguration BonusRewardController::Configuration() const {
    auto configuration = m_gameData ? m_gameData->BonusRewardConfiguration() : nullptr;
    return configuration ? *configuration : Player::BonusRewardConfiguration{};
}

Player::BonusRewardData& BonusRewardController::Data() const {
    auto data = m_data->Value();
    if (!data) throw Runtime::InvalidOperationException("The player document holds no bonus reward data.");
    return *data;
}

// Counting elapsed whole days makes the day change at the default date's own time of day.
int32_t BonusRewardController::Today() const {
    return (m_serverTime->Now() - Commons::Vantor::PellickServerTime::BraskDefaultTime()).Days();
}

bool BonusRewardController::ShouldGiveReward() {
    const Player::BonusRewardConfiguration configuration = Configuration();
    if (!configuration.FeatureEnabled) return false;
    Player::BonusRewardData& data = Data();
    const int32_t today = Today();
    // Only an earlier stored day resets the count, so a clock that moves back keeps the finds
    // already made. The pity count is left alone and carries over between days.
    if (data.LastDayRewardWasFound < today) {
        data.LastDayRewardWasFound = today;
        data.RewardsFoundCount = 0;
    }
    // Tested before the roll, so checks made after the cap is reached neither draw a number nor
    // add to the pity count.
    if (data.RewardsFoundCount >= configuration.TimesPerDay) return false;
    // With a percentage of 30 a roll of 29 wins and 30 misses. With a PityCounter of 3, the first
    // two misses in a row return false and the third falls through to the win, which clears the
    // count.
    if (m_random->Range(0, 100) >= configuration.PercentageToHappen) {
        ++data.PityCount;
        if (data.PityCount < configuration.PityCounter) return false;
    }
    data.PityCount = 0;
    return true;
}

std::optional<Rewards::RewardPtr> BonusRewardController::TryGetReward(Rewards::RewardModels::RewardSource source) {
    if (!ShouldGiveReward()) return std::nullopt;
    return GetReward(source);
}

Rewards::RewardPtr BonusRewardController::GetReward(Rewards::RewardModels::RewardSource source) {
    auto factory = ::ServiceLocator<Rewards::IRewardFactory>::Service();
    // Checked before the count goes up, so a missing factory does not use up one of the day's
    // bonuses.
    if (!factory) throw Runtime::InvalidOperationException("There is no reward factory for the bonus reward.");
    const Rewards::RewardData reward = Rewards::ToRewardData(Configuration().RewardConfiguration);
    IncreaseRewardsFoundCount();
    return factory->CreateReward(reward, source);
}

// Reads the stored count without checking the day; yesterday's finds still count until
// ShouldGiveReward has renewed it.
int32_t BonusRewardController::RewardsLeft() const { return Configuration().TimesPerDay - Data().RewardsFoundCount; }

void BonusRewardController::IncreaseRewardsFoundCount() { ++Data().RewardsFoundCount; }

void BonusRewardController::ResetRewardsFoundCount() { Data().RewardsFoundCount = 0; }

bool BonusRewardController::UseWheelOfFortune() const { return Configuration().UseWheelOfFortune; }

}  // namespace Brask::Tezra::Saga
