/*
 * Keeps the player's daily free and paid spin counts and builds the wheel's reward slots from the
 * configuration. There is no reset timer: the counts are zeroed lazily, when a method that reads
 * the spins left finds that the reset time after the last spin has passed. Every change of the
 * counts raises the spin-count event, which listeners use to redraw. Slots are built with their
 * final amounts by GenerateRewards, and RecreateReward can later make a fresh reward from a slot's
 * stored data without scaling it again.
 */
#include "events/currency/wheels/BlackPearlWhirlController.h"

#include <cmath>
#include <string>
#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "player/sections/events/currency/BlackPearlWhirlData.h"
#include "player/sections/events/currency/config/BlackPearlWhirlConfiguration.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardDictionaries.h"
#include "rewards/core/RewardServiceProviders.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events::Currency::Wheels {

namespace {

using BlackPearlWhirlControllerRewardSource = ::Brask::Tezra::Rewards::RewardModels::RewardSource;
using BlackPearlWhirlControllerRewardType = ::Brask::Tezra::Rewards::RewardModels::RewardType;

// The row stores the type as text, which is parsed to the enum here.
BlackPearlWhirlControllerRewardType BlackPearlWhirlControllerType(const ::Brask::Tezra::Rewards::RewardData& row) {
    return Runtime::EnumParse<BlackPearlWhirlControllerRewardType>(
        ::Brask::Tezra::Rewards::Unbox<std::string>(row.at(::Brask::Tezra::Rewards::RewardDataKeys::RewardType)));
}

int32_t BlackPearlWhirlControllerAmount(const ::Brask::Tezra::Rewards::RewardData& row) {
    return ::Brask::Tezra::Rewards::Unbox<int32_t>(row.at(::Brask::Tezra::Rewards::RewardDataKeys::Amount));
}

// The single-precision product rounded to the nearest integer, halves to even.
int32_t BlackPearlWhirlControllerMultiplied(float multiplier, int32_t amount) {
    // With a multiplier of 1.5, an amount of 3 gives 4.5 and becomes 4, while 5 gives 7.5 and
    // becomes 8.
    const float product = multiplier * static_cast<float>(amount);
    const float rounded = std::nearbyint(product);
    // The test is negated so that NaN, which fails every comparison, throws as well. The upper
    // bound is exclusive because 2147483647 has no exact float value, and converting an
    // out-of-range float to int32_t is undefined.
    if (!(rounded >= -2147483648.0f && rounded < 2147483648.0f)) throw Runtime::OverflowException();
    return static_cast<int32_t>(rounded);
}

// Lets the constructor check each pointer inside its initializer list, before the member is
// stored.
template <class T>
std::shared_ptr<T> BlackPearlWhirlControllerRequired(std::shared_ptr<T> value, const char* name) {
    if (!value) throw Runtime::ArgumentNullException(name);
    return value;
}

}  // namespace

BlackPearlWhirlController::BlackPearlWhirlController(
    std::shared_ptr<WhirlConfigurationProvider> configuration,
    std::shared_ptr<DailyChallengeConfigurationProvider> dailyChallengeConfiguration,
    std::shared_ptr<Rewards::IRewardFactoryProvider> rewardFactoryProvider, std::shared_ptr<DataProvider> data,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime)
    : m_configuration(BlackPearlWhirlControllerRequired(std::move(configuration), "configuration")),
      m_dailyChallengeConfiguration(
          BlackPearlWhirlControllerRequired(std::move(dailyChallengeConfiguration), "dailyChallengeConfiguration")),
      m_rewardFactoryProvider(BlackPearlWhirlControllerRequired(std::move(rewardFactoryProvider), "rewardFactory")),
      m_data(BlackPearlWhirlControllerRequired(std::move(data), "data")),
      m_serverTime(BlackPearlWhirlControllerRequired(std::move(serverTime), "serverTime")) {}

BlackPearlWhirlConfiguration BlackPearlWhirlController::Configuration() const {
    return m_configuration->GetConfiguration();
}

// The reference does not own the section and stays usable only while the provider keeps that
// object, so fetch it anew rather than storing it.
BlackPearlWhirlData& BlackPearlWhirlController::Data() const {
    std::shared_ptr<BlackPearlWhirlData> data = m_data->Value();
    if (!data) throw Runtime::InvalidOperationException("The player document holds no black-pearl whirl section");
    return *data;
}

bool BlackPearlWhirlController::IsEnabled() const { return Configuration().IsEnabled; }
int32_t BlackPearlWhirlController::DailyFreeSpinCount() const { return Configuration().DailyFreeSpinCount; }
int32_t BlackPearlWhirlController::DailyPaidSpinCount() const { return Configuration().DailyPaidSpinCount; }
int32_t BlackPearlWhirlController::GemCost() const { return Configuration().GemCost; }
float BlackPearlWhirlController::PaidSpinRewardMultiplier() const { return Configuration().PaidSpinRewardMultiplier; }

// Although const, this can zero the saved counts and raise the spin-count event, because a due
// reset is applied before reading. The result is not clamped: 3 daily spins against 5 counted
// gives -2, which a "< 1" test takes as none left.
int32_t BlackPearlWhirlController::FreeSpinsLeft() const {
    HandleDailyReset();
    return DailyFreeSpinCount() - Data().FreeSpinCount;
}

int32_t BlackPearlWhirlController::PaidSpinsLeft() const {
    HandleDailyReset();
    return DailyPaidSpinCount() - Data().PaidSpinCount;
}

bool BlackPearlWhirlController::CanSpinWheel() const { return IsEnabled() && FreeSpinsLeft() + PaidSpinsLeft() > 0; }

// Reads the raw counts without applying the reset. HandleDailyReset depends on that: calling
// FreeSpinsLeft here would recurse.
int32_t BlackPearlWhirlController::TotalSpinsUsed() const {
    const BlackPearlWhirlData& data = Data();
    return data.FreeSpinCount + data.PaidSpinCount;
}

Runtime::DateTime BlackPearlWhirlController::GetNextResetTime() const {
    // Only the hour goes into the result; minutes in the configured start time have no effect.
    const int32_t hours = m_dailyChallengeConfiguration->GetConfiguration().ParsedDailyChallengeStartTime().Hours();
    const Runtime::TimeSpan startHour = Runtime::TimeSpan::FromHours(hours);
    // The first start hour strictly after the last spin, counted from the spin's own date so that a
    // saved time at either end of the calendar cannot step outside it; past the calendar's end the
    // spins never return.
    const Runtime::DateTime lastSpin = Data().LastSpinTime;
    const Runtime::DateTime day = lastSpin.Date();
    // With a start hour of 8, a last spin at 07:30 resets at 08:00 the same day, while one at
    // exactly 08:00 resets at 08:00 the next day.
    const int64_t dayTicks = lastSpin.TimeOfDay() >= startHour ? Runtime::TimeSpan::FromDays(1).Ticks() : 0;
    // The offsets are subtracted from the maximum instead of added to the day, so the comparison
    // itself cannot go past the calendar's end.
    if (day.Ticks() > Runtime::DateTime::MaxTicks - dayTicks - startHour.Ticks()) return Runtime::DateTime::MaxValue();
    return Runtime::DateTime(day.Ticks() + dayTicks + startHour.Ticks(), lastSpin.Kind());
}

// Applies no reset and no lower limit, so the result is zero or negative once the reset time has
// passed. SetState in the button presenter asks for the spins left first, which settles a due
// reset.
Runtime::TimeSpan BlackPearlWhirlController::GetTimeUntilNextFreeSpin() const {
    return GetNextResetTime() - m_serverTime->Now();
}

void BlackPearlWhirlController::IncreaseSpinCount() {
    BlackPearlWhirlData& data = Data();
    // This call may apply a due reset first, so the first spin of a new day lands on fresh counts.
    // It has to come before LastSpinTime is updated: the new time would move the next reset ahead
    // and the old counts would remain. No limit is checked here; without a free spin left, the
    // spin counts as paid.
    if (FreeSpinsLeft() < 1) {
        ++data.PaidSpinCount;
    } else {
        ++data.FreeSpinCount;
    }
    data.LastSpinTime = m_serverTime->Now();
    // Raised last, so listeners read the new count and time together.
    m_onSpinCountChanged.Raise();
}

void BlackPearlWhirlController::ResetSpins() const {
    BlackPearlWhirlData& data = Data();
    // Both counts are zero before the event goes out. Listeners that ask for the spins left
    // re-enter HandleDailyReset, which then finds nothing used and stops.
    data.FreeSpinCount = 0;
    data.PaidSpinCount = 0;
    m_onSpinCountChanged.Raise();
}

void BlackPearlWhirlController::HandleDailyReset() const {
    // LastSpinTime is not changed by a reset, so the reset time stays in the past until the next
    // spin. The test for used spins is what keeps every later read from resetting and raising the
    // event again.
    if (TotalSpinsUsed() != 0 && m_serverTime->Now() >= GetNextResetTime()) ResetSpins();
}

std::vector<RewardWithTier> BlackPearlWhirlController::GenerateRewards() const {
    const BlackPearlWhirlConfiguration configuration = Configuration();
    if (!configuration.Rewards || configuration.Rewards->size() != RewardCount)
        throw Runtime::InvalidOperationException(InvalidRewardsMessage);
    // Decided once for the whole wheel and from the counts at this moment. Call this before
    // IncreaseSpinCount for the spin being shown: after the last free spin is counted, the amounts
    // come out multiplied.
    const bool paid = FreeSpinsLeft() < 1;
    std::vector<RewardWithTier> slots;
    slots.reserve(RewardCount);
    for (const BlackPearlWhirlConfiguration::RewardRow& row : *configuration.Rewards)
        slots.push_back(
            CreateReward(::Brask::Tezra::Rewards::ToRewardData(row), configuration.PaidSpinRewardMultiplier, paid));
    return slots;
}

RewardWithTier BlackPearlWhirlController::CreateReward(const ::Brask::Tezra::Rewards::RewardData& row, float multiplier,
                                                       bool paid) const {
    const BlackPearlWhirlControllerRewardType type = BlackPearlWhirlControllerType(row);
    int32_t amount = BlackPearlWhirlControllerAmount(row);
    ::Brask::Tezra::Rewards::RewardData data = row;
    if (paid) {
        amount = BlackPearlWhirlControllerMultiplied(multiplier, amount);
        // The scaled amount is written back so the slot's data agrees with its reward. A row of
        // 100 with a multiplier of 1.5 is stored as 150.
        data.insert_or_assign(::Brask::Tezra::Rewards::RewardDataKeys::Amount, ::Brask::Tezra::Rewards::Box(amount));
    }
    auto factory = m_rewardFactoryProvider->Get();
    if (!factory) throw Runtime::InvalidOperationException("No reward factory is registered");
    auto reward =
        factory->CreateRewardAndApplyReplacements(type, amount, BlackPearlWhirlControllerRewardSource::BlackBox, &data);
    return RewardWithTier(std::move(reward), std::move(data), 1, false);
}

// Takes the amount from the slot's data, where a paid multiplier is already included: a slot
// stored with 150 gives 150 again. Tier and jackpot flag carry over, and the reward source is
// WheelOfFortune where CreateReward passes BlackBox.
RewardWithTier BlackPearlWhirlController::RecreateReward(const RewardWithTier& slot) const {
    const BlackPearlWhirlControllerRewardType type = BlackPearlWhirlControllerType(slot.RewardData);
    const int32_t amount = BlackPearlWhirlControllerAmount(slot.RewardData);
    auto factory = m_rewardFactoryProvider->Get();
    if (!factory) throw Runtime::InvalidOperationException("No reward factory is registered");
    auto reward = factory->CreateRewardAndApplyReplacements(
        type, amount, BlackPearlWhirlControllerRewardSource::WheelOfFortune, &slot.RewardData);
    return RewardWithTier(std::move(reward), slot.RewardData, slot.Tier, slot.IsJackpot);
}

}  // namespace Brask::Tezra::Events::Currency::Wheels
