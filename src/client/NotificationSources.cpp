/*
 * Answers the notification scheduler's questions about times and counts by asking the player data,
 * saga energy and gacha services at the moment of each call. The two energy times and the
 * below-maximum check first pass through one gate, which wants the master data initialized; the
 * gacha time and the level count skip it. A service that is absent turns into an empty optional,
 * zero or false, so callers need no error path.
 */
#include "client/NotificationSources.h"

#include <optional>
#include <string>

#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerDataController.h"
#include "rewards/screens/gacha/GachaDataHandler.h"
#include "runtime/di/LateResolve.h"
#include "saga/energy/SagaEnergy.h"

namespace Brask::Tezra::Wirework {

namespace {

using Runtime::DateTime;
using Runtime::TimeSpan;

class FeatureNotificationSources final : public Notifications::INotificationSources {
public:
    // Stores four late lookups instead of services, so this object can be built before the
    // features it reads are ready.
    explicit FeatureNotificationSources(Runtime::DI::IObjectResolver& resolver)
        : m_playerData(Runtime::DI::LateResolve<Player::PlayerDataController>(resolver)),
          m_sagaEnergy(Runtime::DI::LateResolve<Saga::Energy::EnergyProvider>(resolver)),
          m_gacha(Runtime::DI::LateResolve<Gachas::GachaDataHandler>(resolver)),
          m_gameData(Runtime::DI::LateResolve<Player::IGameDataProvider>(resolver)) {}

    DateTime DeviceLocalNow() override { return DateTime::Now(); }
    DateTime DeviceUtcToLocal(DateTime utc) override { return utc.ToLocalTime(); }
    bool RunningOnIos() override { return false; }

    // No daily challenge, tower, pet, subscription or bracket feature is reachable from the
    // root container in this client: their kinds are skipped.
    std::optional<DateTime> NextDailyChallengeActivation() override { return std::nullopt; }
    std::optional<TimeSpan> TimeUntilTowerOpens() override { return std::nullopt; }
    std::optional<DateTime> PetDyingTime() override { return std::nullopt; }
    std::optional<DateTime> NextSubscriptionResetAfter(DateTime) override { return std::nullopt; }

    std::optional<DateTime> NextFreeGacha() override {
        auto gacha = m_gacha();
        if (!gacha) return std::nullopt;
        return gacha->GetTimeForNextFreeGacha();
    }
    std::optional<DateTime> SagaEnergyFullyReplenished() override {
        // The gate is asked first, so the energy provider is not even looked up before the master
        // data is ready.
        auto energy = GameDataReady() ? m_sagaEnergy() : nullptr;
        if (!energy || !energy->IsSagaEnergyEnabled()) return std::nullopt;
        return energy->GetDateTimeWhenEnergyWillBeFullyReplenished();
    }
    std::optional<DateTime> EnergyFullyReplenished() override {
        auto playerData = GameDataReady() ? m_playerData() : nullptr;
        if (!playerData) return std::nullopt;
        return playerData->GetTimeWhenEnergyWillBeFullyReplenished();
    }
    // Needs no master data gate; without player data the count is 0.
    int32_t NumUnlockedLevels() override {
        auto playerData = m_playerData();
        return playerData ? playerData->NumUnlockedLevels() : 0;
    }
    bool SagaEnergyEnabledAndBelowMax() override {
        auto energy = GameDataReady() ? m_sagaEnergy() : nullptr;
        // The order matters: the amounts are read just when the provider exists and the feature is
        // on. With 4 of 5 the answer is true, with 5 of 5 false.
        return energy && energy->IsSagaEnergyEnabled() && energy->GetCurrentEnergy() < energy->GetMaxEnergy();
    }
    std::string EventAnnouncement(int32_t) override { return {}; }
    // The bare co_return makes this a generator that ends without yielding, so a loop over it runs
    // zero times.
    Runtime::Generator<LocalNotification> BracketTournamentNotifications() override { co_return; }

private:
    // The energy figures read the master data, which start-up sets up; until then they have no time.
    bool GameDataReady() {
        // Asked again on each call and not remembered, so the answers change as soon as start-up
        // has initialized the data.
        auto gameData = m_gameData();
        return gameData && gameData->IsInitialized();
    }

    Runtime::DI::LateService<Player::PlayerDataController> m_playerData;
    Runtime::DI::LateService<Saga::Energy::EnergyProvider> m_sagaEnergy;
    Runtime::DI::LateService<Gachas::GachaDataHandler> m_gacha;
    Runtime::DI::LateService<Player::IGameDataProvider> m_gameData;
};

}  // namespace

std::shared_ptr<Notifications::INotificationSources> MakeFeatureNotificationSources(
    Runtime::DI::IObjectResolver& resolver) {
    return std::make_shared<FeatureNotificationSources>(resolver);
}

}  // namespace Brask::Tezra::Wirework
