/*
 * Registers the tower's services with the dependency injection container and publishes four of
 * them through the global service locator. Install does the registering. Two startable bindings
 * receive the shared objects from the container, fill the locator's slots in Start and empty them
 * in their destructors. A slot is emptied only while it still holds the binding's own object. Live
 * event installers run after the tower's own registrations, and the persistence installer runs
 * last.
 */
#include "tower_of_fortune/TowerOfFortuneInstallers.h"

#include <tuple>
#include <utility>

#include "bootstrap/commons/system/IRandom.h"
#include "commons/filesystem/JsonRepository.h"
#include "commons/system/ServiceLocator.h"
#include "commons/persistence/IRepository.h"
#include "player/controller/PlayerDataController.h"
#include "rewards/core/IRewardFactory.h"
#include "runtime/di/EntryPoints.h"
#include "runtime/di/IContainerBuilder.h"
#include "tower_of_fortune/data_driven/configuration/TowerConfigProvider.h"
#include "tower_of_fortune/glue/season_pass/TowerSeasonPass.h"
#include "tower_of_fortune/glue/persistence/JackpotEggFloorData.h"
#include "tower_of_fortune/glue/persistence/PersistenceMappers.h"
#include "tower_of_fortune/glue/persistence/RezidEdUrereruPersistenceInstaller.h"
#include "tower_of_fortune/glue/persistence/TofSaveStateHandler.h"
#include "tower_of_fortune/glue/repick/RezidEdUrereruRepick.h"
#include "tower_of_fortune/live_events/LiveEventRunner.h"
#include "tower_of_fortune/live_events/jackpot_egg_shards/JackpotEggShardsEvent.h"
#include "tower_of_fortune/live_events/card_swap/CardRewardSwapper.h"
#include "tower_of_fortune/model/RezidEdUrereruTutorialController.h"

namespace Brask::Tezra::RezidEdUrereru::Wirework {

namespace {

// Code outside the container reaches the saved-run handler through the service locator while the
// container lives.
class TofSaveStateHandlerLocatorBinding final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<SaveState::TofSaveStateHandler>>;

    // The parameter follows the Dependencies tuple above, and the two have to change together.
    // Construction only stores the handler; the locator is untouched until Start.
    explicit TofSaveStateHandlerLocatorBinding(std::shared_ptr<SaveState::TofSaveStateHandler> handler)
        : m_handler(std::move(handler)) {}
    // The comparison protects a successor. If a second container has started and put its own
    // handler in the slot, destroying the first finds a different pointer and leaves it alone;
    // clearing without the check would take the handler away from the container still running.
    ~TofSaveStateHandlerLocatorBinding() override {
        if (::ServiceLocator<SaveState::TofSaveStateHandler>::Service() == m_handler)
            ::ServiceLocator<SaveState::TofSaveStateHandler>::SetService(nullptr);
    }
    void Start() override { ::ServiceLocator<SaveState::TofSaveStateHandler>::SetService(m_handler); }

private:
    // Shared ownership keeps the handler alive at least until the destructor has compared it with
    // the slot.
    std::shared_ptr<SaveState::TofSaveStateHandler> m_handler;
};

// The tower screen's presenter and the repicking events reach these the same way.
class TowerServicesLocatorBinding final : public Runtime::DI::IStartable {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<LiveEvents::LiveEventRunner>, std::shared_ptr<Repick::RezidEdUrereruRepicker>,
                   std::shared_ptr<RezidEdUrereruTutorialController>>;

    // The parameters stand in the same order as the types in Dependencies.
    TowerServicesLocatorBinding(std::shared_ptr<LiveEvents::LiveEventRunner> runner,
                                std::shared_ptr<Repick::RezidEdUrereruRepicker> repicker,
                                std::shared_ptr<RezidEdUrereruTutorialController> tutorial)
        : m_runner(std::move(runner)), m_repicker(std::move(repicker)), m_tutorial(std::move(tutorial)) {}
    // Each slot is checked by itself, so if only the runner has been replaced, the repicker and
    // the tutorial are still cleared.
    ~TowerServicesLocatorBinding() override {
        if (::ServiceLocator<LiveEvents::LiveEventRunner>::Service() == m_runner)
            ::ServiceLocator<LiveEvents::LiveEventRunner>::SetService(nullptr);
        if (::ServiceLocator<Repick::RezidEdUrereruRepicker>::Service() == m_repicker)
            ::ServiceLocator<Repick::RezidEdUrereruRepicker>::SetService(nullptr);
        if (::ServiceLocator<RezidEdUrereruTutorialController>::Service() == m_tutorial)
            ::ServiceLocator<RezidEdUrereruTutorialController>::SetService(nullptr);
    }
    // Overwrites whatever the slots held, so the container started last is the one that outside
    // code reaches.
    void Start() override {
        ::ServiceLocator<LiveEvents::LiveEventRunner>::SetService(m_runner);
        ::ServiceLocator<Repick::RezidEdUrereruRepicker>::SetService(m_repicker);
        ::ServiceLocator<RezidEdUrereruTutorialController>::SetService(m_tutorial);
    }

private:
    std::shared_ptr<LiveEvents::LiveEventRunner> m_runner;
    std::shared_ptr<Repick::RezidEdUrereruRepicker> m_repicker;
    std::shared_ptr<RezidEdUrereruTutorialController> m_tutorial;
};

}  // namespace

void RezidEdUrereruInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Persistence::SaveState::PersistenceSaveState;
    using Runtime::DI::Lifetime;
    // Registered under their interfaces, so consumers ask for the interface and not for these
    // classes. Transient gives each consumer an instance of its own.
    builder.Register<SeasonPass::ReachFloorActionEvaluator>(Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<SeasonPass::TowerOpenableFeature>(Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<Cards::DataDrivenCardDealer::Configuration::TowerConfigProvider>(Lifetime::Transient)
        .AsImplementedInterfaces();
    // The runner and the repicker have to be singletons registered as themselves: the locator
    // binding asks for these concrete types, and with a transient lifetime the locator would hand
    // out a different object from the one injected inside the container.
    builder.Register<LiveEvents::LiveEventRunner>(Lifetime::Singleton).AsSelf();
    builder.Register<LiveEvents::CardSwap::CardRewardSwapper>(Lifetime::Singleton).AsSelf();
    builder.Register<Repick::RezidEdUrereruRepicker>(Lifetime::Singleton).AsSelf();
    builder.Register<Repick::RezidEdUrereruRepickPopupLauncher>(Lifetime::Singleton).AsImplementedInterfaces();
    // A singleton for the same reason: code using the locator and code inside the container must
    // share one handler.
    builder.Register<SaveState::TofSaveStateHandler>(Lifetime::Singleton).AsSelf();
    builder.Register<::Brask::Frameworks::FileSystem::JsonRepository<PersistenceSaveState>>(Lifetime::Transient)
        .As<::Brask::Frameworks::Persistence::IRepository<PersistenceSaveState>>();
    // The save-state mapper is the persistence installer's, below.
    builder.Register<Persistence::SaveState::RezidEdUrereruGameStateMapper>(Lifetime::Transient).AsSelf();
    builder.Register<SaveState::TofSaveStateValidityChecker>(Lifetime::Transient).AsSelf();
    builder.Register<SaveState::RezidEdUrereruDataProvider>(Lifetime::Transient).AsImplementedInterfaces();
    // The controller needs the saga's feature gates and player sections, so the client registers it.
    // The tutorial's seen flag is the director's (its flag store), its reward the container's factory.
    builder
        .Register<RezidEdUrereruTutorialController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // Built by hand from three resolved services. The lambda runs when the controller
                // is resolved, not during Install, so those services may be registered later than
                // this line.
                return std::make_shared<RezidEdUrereruTutorialController>(
                    resolver.Resolve<Rewards::IRewardFactory>(),
                    resolver.Resolve<Commons::Repositories::IRepository<bool>>(),
                    resolver.Resolve<RezidEdUrereruTutorialController::ConfigurationProvider>());
            },
            Lifetime::Singleton)
        .AsSelf();
    builder.Register<SaveState::PersistentJackpotEggFloorData>(Lifetime::Transient).AsImplementedInterfaces();
    // Both bindings are registered for the effects of their Start and destructor. As singletons
    // they last as long as the container, which is how long the locator's slots should stay
    // filled.
    builder.RegisterEntryPoint<TofSaveStateHandlerLocatorBinding>(Lifetime::Singleton);
    builder.RegisterEntryPoint<TowerServicesLocatorBinding>(Lifetime::Singleton);
    LiveEvents::JackpotEggShards::Wirework::JackpotEggShardsInstaller::Install(builder);
    // The installers run in list order, and null entries are skipped.
    for (const std::shared_ptr<Runtime::DI::IInstaller>& installer : m_liveEventInstallers)
        if (installer) installer->Install(builder);
    SaveState::RezidEdUrereruPersistenceInstaller().Install(builder);
}

}  // namespace Brask::Tezra::RezidEdUrereru::Wirework
