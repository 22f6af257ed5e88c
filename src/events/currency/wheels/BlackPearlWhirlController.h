#pragma once
// The black-pearl whirl's daily rules: a number of free spins, then a number of paid spins whose
// rewards are multiplied, all returning at the hour of the daily-challenge start time on the server
// clock. The counts live in the player document's whirl section and are changed in memory only
// (nothing here saves the document); reading the spins left applies the daily reset first.
//
// Registered as a transient service: every instance shares its state through the configuration and
// the player document, but OnSpinCountChanged is per instance, so a listener hears only the changes
// made through the instance it subscribed to.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "costumes/ports/events/BlackPearlWhirl.h"
#include "events/currency/wheels/RewardWithTier.h"
#include "runtime/Event.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Commons::Persistence {
template <class T>
class IPersistentDataProvider;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Rewards {
class IRewardFactoryProvider;
}
namespace Brask::Tezra::Events {
class DailyChallengeConfiguration;
}

namespace Brask::Tezra::Events::Currency {
struct BlackPearlWhirlConfiguration;
class BlackPearlWhirlData;
}  // namespace Brask::Tezra::Events::Currency

namespace Brask::Tezra::Events::Currency::Wheels {

class BlackPearlWhirlController final : public IBlackPearlWhirlController {
public:
    using Interfaces = std::tuple<IBlackPearlWhirlController>;
    using WhirlConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<BlackPearlWhirlConfiguration>;
    using DailyChallengeConfigurationProvider =
        Commons::Configuration::IConfigurationDataProvider<DailyChallengeConfiguration>;
    using DataProvider = Commons::Persistence::IPersistentDataProvider<BlackPearlWhirlData>;

    static constexpr const char* InvalidRewardsMessage = "BlackPearlsWhirlConfiguration should have 10 rewards";
    static constexpr size_t RewardCount = 10;

    // Raises ArgumentNullException for a missing collaborator.
    BlackPearlWhirlController(std::shared_ptr<WhirlConfigurationProvider> configuration,
                              std::shared_ptr<DailyChallengeConfigurationProvider> dailyChallengeConfiguration,
                              std::shared_ptr<Rewards::IRewardFactoryProvider> rewardFactoryProvider,
                              std::shared_ptr<DataProvider> data,
                              std::shared_ptr<Commons::ServerTime::IServerTime> serverTime);

    bool IsEnabled() const override;
    int32_t DailyFreeSpinCount() const;
    int32_t DailyPaidSpinCount() const;
    int32_t GemCost() const;
    float PaidSpinRewardMultiplier() const;

    // Each applies the daily reset first.
    int32_t FreeSpinsLeft() const;
    int32_t PaidSpinsLeft() const;
    int32_t TotalSpinsLeft() const { return FreeSpinsLeft() + PaidSpinsLeft(); }
    bool HasFreeSpin() const { return FreeSpinsLeft() > 0; }
    bool HasFreeSpinLeft() const override { return HasFreeSpin(); }
    bool CanSpinWheel() const override;
    // Without the reset.
    int32_t TotalSpinsUsed() const;

    // The first start hour (minutes and seconds dropped) strictly after the last spin.
    Runtime::DateTime GetNextResetTime() const;
    Runtime::TimeSpan GetTimeUntilNextFreeSpin() const;

    // Counts one spin, free while a free spin is left, else paid, at the server clock's now.
    void IncreaseSpinCount();
    void ResetSpins() const;
    // Resets both counts once the day has turned after a used spin; the last spin time stays.
    void HandleDailyReset() const;

    // The wheel's ten slots, multiplied for paid spins while no free spin is left (tier 1, never a
    // jackpot). Raises InvalidOperationException InvalidRewardsMessage unless the configuration
    // holds exactly ten rows; a row whose "RewardType" names no type or whose "Amount" is no 32-bit
    // integer raises too.
    std::vector<RewardWithTier> GenerateRewards() const;
    // A new slot from the slot's data (already multiplied), tier and jackpot flag.
    RewardWithTier RecreateReward(const RewardWithTier& slot) const;

    Runtime::EventSource<>& OnSpinCountChanged() { return m_onSpinCountChanged; }

private:
    BlackPearlWhirlConfiguration Configuration() const;
    // The section; raises InvalidOperationException while the document holds none.
    BlackPearlWhirlData& Data() const;
    RewardWithTier CreateReward(const Rewards::RewardData& row, float multiplier, bool paid) const;

    std::shared_ptr<WhirlConfigurationProvider> m_configuration;
    std::shared_ptr<DailyChallengeConfigurationProvider> m_dailyChallengeConfiguration;
    std::shared_ptr<Rewards::IRewardFactoryProvider> m_rewardFactoryProvider;
    std::shared_ptr<DataProvider> m_data;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    Runtime::Event<> m_onSpinCountChanged;
};

}  // namespace Brask::Tezra::Events::Currency::Wheels
