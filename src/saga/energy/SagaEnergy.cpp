/*
 * Works out the player's saga energy from a stored number and its time stamp, and spends, adds and
 * reports it. Reads go through EnergyProvider, which counts the points earned since the stamp but
 * does not write them back; only the first read of a record never set stores something, the
 * starting energy. EnergyController asks the provider for the cost and the current energy,
 * overwrites number and stamp together, then reports the change. The current energy must be read
 * before that write, because the new stamp wipes out the time the refills are counted from. Both
 * services need the same stored section, or a deduction would not show in the next read.
 */
#include "saga/energy/SagaEnergy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "engine/Debug.h"
#include "game/run/IRun.h"
#include "game/run/setup/CurrentRunServices.h"
#include "game/run/setup/EnergyRules.h"
#include "rewards/timed/TimedRewards.h"
#include "runtime/Exception.h"
#include "saga/energy/SagaEnergyCostModifier.h"

namespace Brask::Tezra::Saga::Energy {

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;

// A stored energy: within int32, and never the never-set marker.
int32_t ToStoredEnergy(int64_t energy) {
    // The sum is done in 64 bits. The marker itself is left out of the range because a stored
    // value equal to it would make the next read run the first use again and grant the starting
    // energy.
    constexpr int64_t lowest = static_cast<int64_t>(SagaEnergyPersistentData::NotSet) + 1;
    return static_cast<int32_t>(std::clamp<int64_t>(energy, lowest, std::numeric_limits<int32_t>::max()));
}

// Truncation toward zero, saturated; a value that is not a number costs nothing.
int32_t TruncateCost(float cost) {
    // Comparisons with NaN are false, so it would pass both range checks below and reach the cast,
    // which is undefined for it.
    if (std::isnan(cost)) return 0;
    constexpr float highest = 2147483520.0f;  // the largest float below 2^31
    if (cost >= highest) return std::numeric_limits<int32_t>::max();
    // Stops one above the smallest int, so that DeductEnergyForLevel can negate any cost without
    // overflow.
    if (cost <= -highest) return -std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(cost);
}

}  // namespace

// ---- EnergyAnalytics ----

EnergyAnalytics::EnergyAnalytics(std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger,
                                 std::shared_ptr<Analytics::IPlayerStateAnalytics> playerStateAnalytics,
                                 std::shared_ptr<Analytics::ISessionAnalytics> sessionAnalytics)
    : m_analyticsLogger(std::move(analyticsLogger)),
      m_playerStateAnalytics(std::move(playerStateAnalytics)),
      m_sessionAnalytics(std::move(sessionAnalytics)) {}

void EnergyAnalytics::SendCurrencyChange(const std::string& category, int32_t change) {
    // Tested first, so without a logger the player state is not gathered either; gathering it can
    // read the energy again.
    if (!m_analyticsLogger) return;
    Analytics::AnalyticsFields fields;
    if (m_playerStateAnalytics) m_playerStateAnalytics->SetPlayerState(fields);
    if (m_sessionAnalytics) m_sessionAnalytics->SetSessionData(fields);
    fields.Set("context", "SagaEnergy");
    fields.Set("category", category);
    fields.Set("currency_type", "SagaEnergy");
    fields.Set("change_type", change < 0 ? "Spend" : "Gained");
    fields.Set("delta_gems", std::to_string(change));
    fields.Set("details", "");
    m_analyticsLogger->LogEvent(EventName, fields);
}

// ---- EnergyProvider ----

EnergyProvider::EnergyProvider(std::shared_ptr<Levels::ILevelInfoProvider> levelInfoProvider,
                               std::shared_ptr<ISagaEnergyCostModifier> costModifier,
                               std::shared_ptr<EnergyAnalytics> analytics,
                               std::shared_ptr<SagaEnergyDataProvider> persistentDataProvider,
                               std::shared_ptr<SagaEnergyConfigurationProvider> configurationProvider,
                               std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                               std::shared_ptr<Run::ICurrentRunProvider> currentRunProvider,
                               std::shared_ptr<Rewards::Timed::InfiniteSagaEnergyController> infiniteEnergyController)
    : m_levelInfoProvider(std::move(levelInfoProvider)),
      m_costModifier(std::move(costModifier)),
      m_analytics(std::move(analytics)),
      m_persistentDataProvider(std::move(persistentDataProvider)),
      m_configurationProvider(std::move(configurationProvider)),
      m_serverTime(std::move(serverTime)),
      m_currentRunProvider(std::move(currentRunProvider)),
      m_infiniteEnergyController(std::move(infiniteEnergyController)) {
    // Only these three are required. The others may be null, and each has a neutral answer: no
    // level information means no level costs energy, no modifier counts as 1, no analytics sends
    // no report, no run provider means no saga run, and no infinite energy controller means it is
    // not active.
    if (!m_persistentDataProvider) throw Runtime::ArgumentNullException("persistentDataProvider");
    if (!m_configurationProvider) throw Runtime::ArgumentNullException("configurationProvider");
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
}

// The reference points into m_configuration, which is filled once and not replaced afterwards, so
// it stays good as long as this object.
const SagaEnergyConfiguration& EnergyProvider::Configuration() {
    if (!m_configuration) m_configuration = m_configurationProvider->GetConfiguration();
    return *m_configuration;
}

// The local pointer ends with this call, so the reference relies on another owner keeping the
// section alive. Callers use it at once and fetch it anew next time instead of keeping it.
SagaEnergyPersistentData& EnergyProvider::Data() {
    std::shared_ptr<SagaEnergyPersistentData> data = m_persistentDataProvider->Value();
    if (!data) throw Runtime::InvalidOperationException("The player document has no saga energy section.");
    return *data;
}

bool EnergyProvider::IsFeatureEnabled() { return Configuration().IsEnabled; }

int32_t EnergyProvider::GetMaxEnergy() { return Configuration().MaxEnergy; }

bool EnergyProvider::IsAtOrAboveMaxEnergy() { return GetCurrentEnergy() >= GetMaxEnergy(); }

// The result is at least 1, which lets the callers divide by it and take remainders without a
// check of their own.
int32_t EnergyProvider::RefillDurationPerPointInSeconds() {
    const int32_t period = Configuration().RefillDurationPerPointInSeconds;
    if (period > 0) return period;
    if (!m_reportedBadPeriod) {
        m_reportedBadPeriod = true;
        Engine::Debug::LogError("[SagaEnergy] RefillDurationPerPointInSeconds is " + std::to_string(period) +
                                "; energy refills one point every " +
                                std::to_string(FallbackRefillDurationPerPointInSeconds) + " s instead.");
    }
    return FallbackRefillDurationPerPointInSeconds;
}

// Whole seconds and the rest are converted apart, so a long span keeps its fraction: 25,000,000
// ticks give 2 + 0.5 = 2.5 s.
double EnergyProvider::SecondsSinceStamp() {
    const int64_t ticks = m_serverTime->Now().Ticks() - Data().DateForLastSagaEnergyDeduction.Ticks();
    if (ticks <= 0) return 0.0;
    return static_cast<double>(ticks / kTicksPerSecond) +
           static_cast<double>(ticks % kTicksPerSecond) / kTicksPerSecond;
}

// With 3 stored, a maximum of 10 and a period of 180 s, 400 s after the stamp give floor(2.22) = 2
// points, so 5. The record still says 3, and later reads count again from the same stamp.
int32_t EnergyProvider::GetCurrentEnergy() {
    if (!IsFeatureEnabled()) return SagaEnergyPersistentData::NotSet;
    SagaEnergyPersistentData& data = Data();
    if (!data.IsSet()) {
        // Stored before it is reported: the report's player state reads the energy again.
        data.SagaEnergyAtLastDeduction = ToStoredEnergy(Configuration().StartingEnergy);
        data.DateForLastSagaEnergyDeduction = m_serverTime->Now();
        if (m_analytics) m_analytics->SendCurrencyChange(StartAmountCategory, Configuration().StartingEnergy);
    }
    const int32_t stored = data.SagaEnergyAtLastDeduction;
    const int32_t maxEnergy = GetMaxEnergy();
    // Energy above the maximum, from a reward or a high starting amount, is neither cut nor
    // refilled.
    if (stored >= maxEnergy) return stored;
    const double points = std::floor(SecondsSinceStamp() / RefillDurationPerPointInSeconds());
    // Points past the maximum do not matter; comparing in double keeps any span in range.
    if (points >= static_cast<double>(maxEnergy) - stored) return maxEnergy;
    // Here the points are fewer than the maximum lacks, so the sum stays below the maximum and
    // fits 32 bits.
    return static_cast<int32_t>(stored + static_cast<int64_t>(points));
}

// The tutorial test comes first: for a tutorial level completion alone decides, and the saga test
// is not asked.
bool EnergyProvider::CanLoseEnergy(int32_t levelIndex) {
    if (levelIndex == 0 || !m_levelInfoProvider) return false;
    if (m_levelInfoProvider->IsTutorialLevel(levelIndex)) return m_levelInfoProvider->HasCompletedLevel(levelIndex);
    return m_levelInfoProvider->IsSagaLevel(levelIndex);
}

int32_t EnergyProvider::GetEnergyCostForLevel(int32_t levelIndex) {
    if (!IsFeatureEnabled()) return 0;
    if (!CanLoseEnergy(levelIndex)) return 0;
    if (IsInfiniteEnergyActive()) return 0;
    const SagaEnergyConfiguration& configuration = Configuration();
    int32_t cost = configuration.DefaultLevelEntryCost;
    for (const LevelEntryCost& entry : configuration.LevelEntryCostOverrides) {
        if (entry.LevelId == levelIndex) {
            cost = entry.Cost;
            break;
        }
    }
    // A default cost of 5 with a modifier of 0.5 gives 2.5, which is cut to 2; a cost of 1 becomes
    // 0, and the level is free.
    const float modifier = m_costModifier ? m_costModifier->GetCostModifier() : 1.0f;
    return TruncateCost(static_cast<float>(cost) * modifier);
}

bool EnergyProvider::HasEnoughEnergyToEnterLevel(int32_t levelIndex) {
    // Needed before the comparison: with the feature off GetCurrentEnergy returns the never-set
    // marker, which would lose even against a cost of 0.
    if (!IsFeatureEnabled()) return true;
    return GetCurrentEnergy() >= GetEnergyCostForLevel(levelIndex);
}

Runtime::DateTime EnergyProvider::GetTimeForNextRefill() {
    const double run = std::fmod(SecondsSinceStamp(), RefillDurationPerPointInSeconds());
    return m_serverTime->Now().AddSeconds(run);
}

// The result is above 0 and at most one period. With a period of 180 s, 400 s after the stamp are
// 40 s into the third period, so 140 s are left; exactly on a boundary it is the full 180 s.
Runtime::TimeSpan EnergyProvider::GetTimeLeftUntilNextEnergy() {
    const double period = RefillDurationPerPointInSeconds();
    return Runtime::TimeSpan::FromSeconds(period - std::fmod(SecondsSinceStamp(), period));
}

// Counts from the stored energy and its own stamp, not from the current energy, so the answer does
// not move as refills arrive. With 3 stored, a maximum of 5 and a period of 180 s it is 360 s
// after the stamp.
Runtime::DateTime EnergyProvider::GetDateTimeWhenEnergyWillBeFullyReplenished() {
    const SagaEnergyPersistentData& data = Data();
    const double seconds = static_cast<double>(RefillDurationPerPointInSeconds()) *
                           (static_cast<double>(GetMaxEnergy()) - data.SagaEnergyAtLastDeduction);
    const double ticks = static_cast<double>(data.DateForLastSagaEnergyDeduction.Ticks()) + seconds * kTicksPerSecond;
    // The sum is made in double and held to the DateTime range before the cast, since a huge
    // maximum or period could exceed 64-bit ticks. Tick counts above 2^53 lose their lowest bits
    // in this.
    if (ticks >= static_cast<double>(Runtime::DateTime::MaxValue().Ticks())) return Runtime::DateTime::MaxValue();
    if (ticks <= 0.0) return Runtime::DateTime::MinValue();
    return Runtime::DateTime(static_cast<int64_t>(ticks), data.DateForLastSagaEnergyDeduction.Kind());
}

// Tutorial runs count as well as saga runs; with no run in progress the answer is false.
bool EnergyProvider::CurrentRunIsSagaLevelAndSagaEnergyFeatureIsEnabled() {
    if (!IsFeatureEnabled() || !m_currentRunProvider) return false;
    Run::IRun* run = m_currentRunProvider->GetCurrentRun();
    return run != nullptr && (Run::IsSagaRunType(run->RunType()) || Run::IsTutorialRunType(run->RunType()));
}

int32_t EnergyProvider::EnergyRewardAmountFromAds() { return Configuration().EnergyFromAds; }

int32_t EnergyProvider::EnergyFromGemPurchase() { return Configuration().EnergyFromGemPurchase; }

int32_t EnergyProvider::RefillGemCost() { return Configuration().RefillGemCost; }

bool EnergyProvider::IsInfiniteEnergyActive() {
    return m_infiniteEnergyController && m_infiniteEnergyController->IsActive();
}

Runtime::TimeSpan EnergyProvider::InfiniteEnergyTimeLeft() {
    return m_infiniteEnergyController ? m_infiniteEnergyController->GetTimeLeft() : Runtime::TimeSpan();
}

// ---- EnergyController ----

EnergyController::EnergyController(std::shared_ptr<EnergyAnalytics> analytics,
                                   std::shared_ptr<SagaEnergyConfigurationProvider> configurationProvider,
                                   std::shared_ptr<SagaEnergyDataProvider> persistentDataProvider,
                                   std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                   std::shared_ptr<EnergyProvider> energyProvider)
    : m_analytics(std::move(analytics)),
      m_configurationProvider(std::move(configurationProvider)),
      m_persistentDataProvider(std::move(persistentDataProvider)),
      m_serverTime(std::move(serverTime)),
      m_energyProvider(std::move(energyProvider)) {
    // Only analytics may be null here; changes are then stored without a report.
    if (!m_configurationProvider) throw Runtime::ArgumentNullException("configurationProvider");
    if (!m_persistentDataProvider) throw Runtime::ArgumentNullException("persistentDataProvider");
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
    if (!m_energyProvider) throw Runtime::ArgumentNullException("energyProvider");
}

// This copy is separate from the provider's and is fetched at this service's own first use.
const SagaEnergyConfiguration& EnergyController::Configuration() {
    if (!m_configuration) m_configuration = m_configurationProvider->GetConfiguration();
    return *m_configuration;
}

// Replaces number and stamp together, so callers must pass a value built on GetCurrentEnergy, or
// the refills since the old stamp are lost. With 3 stored, 400 s at 180 s a point and a cost of 2,
// the current 5 becomes 3, stamped now; the 40 s already run in the period are dropped.
void EnergyController::Store(int64_t energy) {
    std::shared_ptr<SagaEnergyPersistentData> data = m_persistentDataProvider->Value();
    if (!data) throw Runtime::InvalidOperationException("The player document has no saga energy section.");
    data->SagaEnergyAtLastDeduction = ToStoredEnergy(energy);
    data->DateForLastSagaEnergyDeduction = m_serverTime->Now();
}

void EnergyController::DeductEnergyForLevel(int32_t levelIndex) {
    if (!Configuration().IsEnabled) return;
    const int32_t cost = m_energyProvider->GetEnergyCostForLevel(levelIndex);
    // Leaving before Store keeps the old stamp, so a free level does not restart the refill
    // period.
    if (cost == 0) return;
    // Widened to 64 bits before the subtraction, so it cannot overflow. Energy 1 with a cost of 5
    // stores -4, and refills climb from there.
    Store(static_cast<int64_t>(m_energyProvider->GetCurrentEnergy()) - cost);
    // Sent after the store, so a player state that reads the energy again sees the new amount.
    if (m_analytics) m_analytics->SendCurrencyChange(LevelStartCategory, -cost);
}

// At 5 of 5, adding 3 stores 8, and no refill counts until spending brings it below the maximum. A
// negative amount takes energy and is reported as "Spend". The report carries the amount asked
// for, even where the store clamps the total.
void EnergyController::AddEnergy(int32_t energyToAdd, const std::string& category) {
    if (!Configuration().IsEnabled) return;
    Store(static_cast<int64_t>(m_energyProvider->GetCurrentEnergy()) + energyToAdd);
    if (m_analytics) m_analytics->SendCurrencyChange(category, energyToAdd);
}

}  // namespace Brask::Tezra::Saga::Energy
