#include "client/RunEnergyWiring.h"

#include <memory>
#include <string>
#include <tuple>

#include "game/ports/saga/EnergyServices.h"
#include "game/ports/saga/LevelCatalogue.h"
#include "player/controller/PlayerStateViews.h"
#include "player/ports/PlayerDataNeighbours.h"
#include "game/run/setup/EnergyRules.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "rewards/ports/progression/InfiniteHeartController.h"
#include "saga/energy/SagaEnergy.h"
#include "saga/screens/RunEndSagaParts.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "game/ports/saga/LevelTypeCatalogue.h"
#include "saga/catalogue/LevelUpButtonAnalytics.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/di/LateResolve.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Wirework {

namespace {

// The saga energy under the ports of its users below the saga. Its services are found on first
// use: the player data controller (through the energy rule and the refill) and the reward factories
// are made before the player document the energy reads can be.
class LateSagaEnergy final : public Saga::IEnergyProvider,
                             public Saga::IEnergyController,
                             public Player::Ports::ISagaEnergyProvider,
                             public Player::Ports::ISagaEnergyController {
public:
    explicit LateSagaEnergy(Runtime::DI::IObjectResolver& resolver)
        : m_provider(Runtime::DI::LateResolve<Saga::Energy::EnergyProvider>(resolver)),
          m_controller(Runtime::DI::LateResolve<Saga::Energy::EnergyController>(resolver)) {}

    bool IsSagaEnergyEnabled() override { return Provider().IsSagaEnergyEnabled(); }
    int32_t GetEnergyCostForLevel(int32_t level) override { return Provider().GetEnergyCostForLevel(level); }
    bool CurrentRunIsSagaLevelAndSagaEnergyFeatureIsEnabled() override {
        return Provider().CurrentRunIsSagaLevelAndSagaEnergyFeatureIsEnabled();
    }
    int32_t GetCurrentEnergy() override { return Provider().GetCurrentEnergy(); }
    int32_t GetMaxEnergy() override { return Provider().GetMaxEnergy(); }
    bool IsInfiniteEnergyActive() override { return Provider().IsInfiniteEnergyActive(); }
    Runtime::TimeSpan InfiniteEnergyTimeLeft() override { return Provider().InfiniteEnergyTimeLeft(); }
    Runtime::TimeSpan GetTimeLeftUntilNextEnergy() override { return Provider().GetTimeLeftUntilNextEnergy(); }
    bool HasEnoughEnergyToEnterLevel(int32_t level) override { return Provider().HasEnoughEnergyToEnterLevel(level); }
    int32_t EnergyRewardAmountFromAds() override { return Provider().EnergyRewardAmountFromAds(); }
    int32_t EnergyFromGemPurchase() override { return Provider().EnergyFromGemPurchase(); }
    int32_t RefillGemCost() override { return Provider().RefillGemCost(); }
    void DeductEnergyForLevel(int32_t levelIndex) override { Controller().DeductEnergyForLevel(levelIndex); }
    void AddEnergy(int32_t amount, const std::string& source) override { Controller().AddEnergy(amount, source); }

private:
    Saga::Energy::EnergyProvider& Provider() { return Require(m_provider(), "provider"); }
    Saga::Energy::EnergyController& Controller() { return Require(m_controller(), "controller"); }
    template <class T>
    static T& Require(const std::shared_ptr<T>& service, const char* name) {
        if (!service) {
            throw Runtime::InvalidOperationException(std::string("The saga energy ") + name +
                                                     " is not available: its container is gone.");
        }
        return *service;
    }

    Runtime::DI::LateService<Saga::Energy::EnergyProvider> m_provider;
    Runtime::DI::LateService<Saga::Energy::EnergyController> m_controller;
};

// Until the progression subsystem brings its controller: nothing in this build can start
// infinite hearts (the stand-in activation refuses), so none are active.
template <class T>
std::shared_ptr<T> OptionalService(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    return service;
}

}  // namespace

void RunEnergyWiringInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    // Saga energy's provider and controller (the saga's EnergyInstaller makes them) under the
    // ports of the run, its screens, the player controller's refill and the energy rewards.
    builder
        .Register<LateSagaEnergy>(
            [](Runtime::DI::IObjectResolver& resolver) { return std::make_shared<LateSagaEnergy>(resolver); },
            Lifetime::Singleton)
        .As<Saga::IEnergyProvider>()
        .As<Saga::IEnergyController>()
        .As<Player::Ports::ISagaEnergyProvider>()
        .As<Player::Ports::ISagaEnergyController>();
    builder.Register<Levels::LevelInfoProvider>(Lifetime::Singleton).AsImplementedInterfaces();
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
