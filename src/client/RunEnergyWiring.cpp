#include "client/RunEnergyWiring.h"

#include <memory>
#include <tuple>

#include "game/ports/saga/EnergyServices.h"
#include "game/run/setup/EnergyRules.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "rewards/ports/progression/InfiniteHeartController.h"
#include "saga/screens/RunEndSagaParts.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "game/ports/saga/LevelTypeCatalogue.h"
#include "saga/catalogue/LevelUpButtonAnalytics.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"

namespace Brask::Tezra::Wirework {

namespace {

// Until the saga energy subsystem brings its provider: saga energy is disabled (its stand-in
// controller charges nothing), so it never takes the place of the run's own energy, no level
// costs any and the display hides its badges.
class SagaEnergyDisabled final : public Saga::IEnergyProvider {
public:
    using Interfaces = std::tuple<Saga::IEnergyProvider>;
    bool IsSagaEnergyEnabled() override { return false; }
    int32_t GetEnergyCostForLevel(int32_t) override { return 0; }
    bool CurrentRunIsSagaLevelAndSagaEnergyFeatureIsEnabled() override { return false; }
    int32_t GetCurrentEnergy() override { return 0; }
    int32_t GetMaxEnergy() override { return 0; }
    bool IsInfiniteEnergyActive() override { return false; }
    Runtime::TimeSpan InfiniteEnergyTimeLeft() override { return Runtime::TimeSpan(); }
    Runtime::TimeSpan GetTimeLeftUntilNextEnergy() override { return Runtime::TimeSpan(); }
    bool HasEnoughEnergyToEnterLevel(int32_t) override { return true; }
    int32_t EnergyRewardAmountFromAds() override { return 0; }
    int32_t EnergyFromGemPurchase() override { return 0; }
    int32_t RefillGemCost() override { return 0; }
};

// Until the progression subsystem brings its controller: nothing in this build can start
// infinite hearts (the stand-in activation refuses), so none are active.
template <class T>
std::shared_ptr<T> OptionalService(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    return service;
}

class NoActiveInfiniteHearts final : public Progression::IReadOnlyInfiniteHeartController {
public:
    using Interfaces = std::tuple<Progression::IReadOnlyInfiniteHeartController>;
    bool IsActive() override { return false; }
    Runtime::TimeSpan GetRemainingActivationDuration() override { return Runtime::TimeSpan(); }
};

}  // namespace

void RunEnergyWiringInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    builder.Register<SagaEnergyDisabled>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<NoActiveInfiniteHearts>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<Saga::RunEndSagaParts>(Lifetime::Singleton).AsImplementedInterfaces();
    // The run-failed screen's level-up button; a missing analytics service reports nothing.
    builder.Register<Saga::ILevelUpButtonAnalytics>(
        [](Runtime::DI::IObjectResolver& resolver) {
            return std::make_shared<Saga::LevelUpButtonAnalytics>(
                OptionalService<Analytics::IAnalyticsLogger>(resolver),
                OptionalService<Analytics::ISessionAnalytics>(resolver),
                OptionalService<Analytics::IPlayerStateAnalytics>(resolver),
                OptionalService<Saga::ILevelTypeCatalogue>(resolver));
        },
        Lifetime::Singleton);
    builder.Register<Code::System::CanLoseEnergyProviderFactory>(Lifetime::Singleton).AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Wirework
