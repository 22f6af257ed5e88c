#pragma once
// Saga energy: where the configuration enables it, entering a saga level costs energy. The stored
// state is one number and one time stamp (SagaEnergyPersistentData): the energy after the last
// change and the server time of that change. The current energy is computed from them on each
// read: one point per refill period since the stamp, up to the maximum; energy at or above the
// maximum stays as it is. Every change stores the current energy with its refills folded in and
// restamps, so after a change the next point is one full period away.
//
// EnergyProvider answers every question about energy; EnergyController changes it (the run's first
// shot deducts a level's cost, refills and rewards add); EnergyAnalytics reports each change as a
// "currency_change" event.
//
// Faulty configuration: a refill period of 0 or below counts as 180 s, with one error line per
// service. Time: elapsed time is counted in 64 bits, and a stamp later than now (the clock moved
// back) counts as no time. There is no floor and no cap on the stored energy.
//
// Main thread only; the configuration is fetched once per service and kept.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "game/ports/saga/EnergyServices.h"
#include "player/ports/PlayerDataNeighbours.h"
#include "player/sections/saga/SagaPersistentData.h"
#include "player/sections/saga/config/SagaEnergyConfiguration.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Analytics {
class IAnalyticsLogger;
class IPlayerStateAnalytics;
class ISessionAnalytics;
}  // namespace Brask::Tezra::Analytics
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Levels {
class ILevelInfoProvider;
}
namespace Brask::Tezra::Rewards::Timed {
class InfiniteSagaEnergyController;
}
namespace Brask::Tezra::Run {
class ICurrentRunProvider;
}
namespace Brask::Tezra::Saga {
class ISagaEnergyCostModifier;
}

namespace Brask::Tezra::Saga::Energy {

using SagaEnergyConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<SagaEnergyConfiguration>;
using SagaEnergyDataProvider = Commons::Persistence::IPersistentDataProvider<SagaEnergyPersistentData>;

// The refill period used when the configured one is 0 or below.
inline constexpr int32_t FallbackRefillDurationPerPointInSeconds = 180;

class EnergyAnalytics {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<Analytics::IAnalyticsLogger>, std::shared_ptr<Analytics::IPlayerStateAnalytics>,
                   std::shared_ptr<Analytics::ISessionAnalytics>>;

    static constexpr const char* EventName = "currency_change";

    // Without a logger nothing is sent; missing state or session analytics add no fields.
    EnergyAnalytics(std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger,
                    std::shared_ptr<Analytics::IPlayerStateAnalytics> playerStateAnalytics,
                    std::shared_ptr<Analytics::ISessionAnalytics> sessionAnalytics);

    // The player-state and session fields, then "context" "SagaEnergy", "category", "currency_type"
    // "SagaEnergy", "change_type" ("Spend" below 0, else "Gained"), "delta_gems" (the signed change)
    // and "details" "".
    void SendCurrencyChange(const std::string& category, int32_t change);

private:
    std::shared_ptr<Analytics::IAnalyticsLogger> m_analyticsLogger;
    std::shared_ptr<Analytics::IPlayerStateAnalytics> m_playerStateAnalytics;
    std::shared_ptr<Analytics::ISessionAnalytics> m_sessionAnalytics;
};

class EnergyProvider final : public IEnergyProvider, public Player::Ports::ISagaEnergyProvider {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<Levels::ILevelInfoProvider>, std::shared_ptr<ISagaEnergyCostModifier>,
                   std::shared_ptr<EnergyAnalytics>, std::shared_ptr<SagaEnergyDataProvider>,
                   std::shared_ptr<SagaEnergyConfigurationProvider>, std::shared_ptr<Commons::ServerTime::IServerTime>,
                   std::shared_ptr<Run::ICurrentRunProvider>,
                   std::shared_ptr<Rewards::Timed::InfiniteSagaEnergyController>>;

    static constexpr const char* StartAmountCategory = "energy_start_amount";

    EnergyProvider(std::shared_ptr<Levels::ILevelInfoProvider> levelInfoProvider,
                   std::shared_ptr<ISagaEnergyCostModifier> costModifier, std::shared_ptr<EnergyAnalytics> analytics,
                   std::shared_ptr<SagaEnergyDataProvider> persistentDataProvider,
                   std::shared_ptr<SagaEnergyConfigurationProvider> configurationProvider,
                   std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                   std::shared_ptr<Run::ICurrentRunProvider> currentRunProvider,
                   std::shared_ptr<Rewards::Timed::InfiniteSagaEnergyController> infiniteEnergyController);

    bool IsFeatureEnabled();
    bool IsSagaEnergyEnabled() override { return IsFeatureEnabled(); }
    int32_t GetMaxEnergy() override;
    bool IsAtOrAboveMaxEnergy();
    // Runs the first use (the starting energy, stamped now, reported once) when the record was
    // never set. The smallest int while the feature is off.
    int32_t GetCurrentEnergy() override;
    // 0 while the feature is off, for a level that cannot lose energy (level 0, a tutorial level
    // not completed yet, a level that is neither a tutorial nor a saga level) and while infinite
    // energy runs; else the level's override (the first of its number) or the default cost, times
    // the cost modifier in 32-bit float, truncated toward zero.
    int32_t GetEnergyCostForLevel(int32_t levelIndex) override;
    // True while the feature is off.
    bool HasEnoughEnergyToEnterLevel(int32_t levelIndex) override;
    // Now plus the time already run in the current refill period.
    Runtime::DateTime GetTimeForNextRefill();
    // The period minus the time already run in it, whatever the energy.
    Runtime::TimeSpan GetTimeLeftUntilNextEnergy() override;
    // The stamp plus one period per point the stored energy lacks to the maximum; at or before
    // the stamp when it lacks none.
    Runtime::DateTime GetDateTimeWhenEnergyWillBeFullyReplenished();
    bool CurrentRunIsSagaLevelAndSagaEnergyFeatureIsEnabled() override;
    int32_t EnergyRewardAmountFromAds() override;
    int32_t EnergyFromGemPurchase() override;
    int32_t RefillGemCost() override;
    bool IsInfiniteEnergyActive() override;
    Runtime::TimeSpan InfiniteEnergyTimeLeft() override;

    // The configured period, or the fallback when it is 0 or below.
    int32_t RefillDurationPerPointInSeconds();

private:
    const SagaEnergyConfiguration& Configuration();
    SagaEnergyPersistentData& Data();
    bool CanLoseEnergy(int32_t levelIndex);
    // Seconds since the stamp; 0 for a stamp later than now.
    double SecondsSinceStamp();

    std::shared_ptr<Levels::ILevelInfoProvider> m_levelInfoProvider;
    std::shared_ptr<ISagaEnergyCostModifier> m_costModifier;
    std::shared_ptr<EnergyAnalytics> m_analytics;
    std::shared_ptr<SagaEnergyDataProvider> m_persistentDataProvider;
    std::shared_ptr<SagaEnergyConfigurationProvider> m_configurationProvider;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<Run::ICurrentRunProvider> m_currentRunProvider;
    std::shared_ptr<Rewards::Timed::InfiniteSagaEnergyController> m_infiniteEnergyController;
    std::optional<SagaEnergyConfiguration> m_configuration;
    bool m_reportedBadPeriod = false;
};

class EnergyController final : public IEnergyController, public Player::Ports::ISagaEnergyController {
public:
    using Dependencies = std::tuple<std::shared_ptr<EnergyAnalytics>, std::shared_ptr<SagaEnergyConfigurationProvider>,
                                    std::shared_ptr<SagaEnergyDataProvider>,
                                    std::shared_ptr<Commons::ServerTime::IServerTime>, std::shared_ptr<EnergyProvider>>;

    static constexpr const char* LevelStartCategory = "energy_level_start";

    EnergyController(std::shared_ptr<EnergyAnalytics> analytics,
                     std::shared_ptr<SagaEnergyConfigurationProvider> configurationProvider,
                     std::shared_ptr<SagaEnergyDataProvider> persistentDataProvider,
                     std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                     std::shared_ptr<EnergyProvider> energyProvider);

    // Takes the level's entry cost from the current energy (no floor); nothing while the feature
    // is off or when the level costs nothing.
    void DeductEnergyForLevel(int32_t levelIndex) override;
    // Adds to the current energy (no cap at the maximum); `category` names the source in
    // analytics. Nothing while the feature is off.
    void AddEnergy(int32_t energyToAdd, const std::string& category) override;

private:
    const SagaEnergyConfiguration& Configuration();
    void Store(int64_t energy);

    std::shared_ptr<EnergyAnalytics> m_analytics;
    std::shared_ptr<SagaEnergyConfigurationProvider> m_configurationProvider;
    std::shared_ptr<SagaEnergyDataProvider> m_persistentDataProvider;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<EnergyProvider> m_energyProvider;
    std::optional<SagaEnergyConfiguration> m_configuration;
};

}  // namespace Brask::Tezra::Saga::Energy
