/*
 * Fills the container builder with the flock's services: sparkle rewards, flock power and birds.
 * The factory lambdas look up their dependencies through the resolver when a service is made, not
 * while Install runs. The flock power calculator factory and the unlock popup shower are built
 * during Install instead, and the same object goes to both the service locator and the container,
 * so callers on either route share one instance.
 */
#include "flock/FlockInstallers.h"

#include <memory>
#include <utility>

#include "commons/assets/IAssetLoader.h"
#include "flock/birds/BirdIdRepository.h"
#include "commons/assets/IRemoteBundledAssetProvider.h"
#include "flock/birds/BirdLocalizationHelper.h"
#include "flock/birds/BirdUnlockPopup.h"
#include "flock/birds/PlayerUnlockedBirdsProvider.h"
#include "flock/birds/Sparkles.h"
#include "flock/power/FlockPowerAnalytics.h"
#include "flock/power/FlockPowerCalculators.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/ports/events/EventServices.h"
#include "commons/system/ServiceLocator.h"
#include "runtime/Exception.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"

namespace Brask::Tezra::Flock::Wirework {

using ::Runtime::DI::IObjectResolver;
using ::Runtime::DI::Lifetime;

void SparklesInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Sparkles::SparkleResourceHandler>(Lifetime::Transient).As<Rewards::Mapping::IResourceHandler>();
    builder
        .Register<Sparkles::SparklesAssetsProvider>(
            [](IObjectResolver& resolver) {
                // A registered IBundledAssetLookup wins; the remote provider is asked for only
                // when there is none, and it fits because it converts to the same lookup type. The
                // pointer is tested, not the result of TryResolve.
                std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IBundledAssetLookup> bundles;
                resolver.TryResolve(bundles);
                if (!bundles) {
                    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IRemoteBundledAssetProvider> remote;
                    resolver.TryResolve(remote);
                    bundles = remote;
                }
                // With neither lookup registered this passes a null pointer on. As a singleton,
                // the provider keeps whichever lookup was found when it was made.
                return std::make_shared<Sparkles::SparklesAssetsProvider>(bundles);
            },
            Lifetime::Singleton)
        .AsSelf();
}

FlockPowerInstaller::FlockPowerInstaller(std::shared_ptr<IFlockPowerSources> sources) : m_sources(std::move(sources)) {
    // Tests the member, because the parameter has already been moved from and is empty here.
    if (!m_sources) throw Runtime::ArgumentNullException("sources");
}

void FlockPowerInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // Built here and not in a container lambda because the locator needs the object before
    // anything is resolved. The two locator entries, the container registration and the change
    // handler below must all keep using this one pointer; a second factory would split them.
    auto factory = std::make_shared<BuildYourDeck::FlockPowerCalculatorFactory>(m_sources);
    ::ServiceLocator<IFlockPowerCalculatorFactory>::SetService(factory);
    // The flock power info page also reads the selected deck through it.
    ::ServiceLocator<BuildYourDeck::FlockPowerCalculatorFactory>::SetService(factory);
    // The lambda only returns the captured object, so resolving by the concrete type or by the
    // interface gives the factory that the locator holds.
    builder
        .Register<BuildYourDeck::FlockPowerCalculatorFactory>([factory](IObjectResolver&) { return factory; },
                                                              Lifetime::Singleton)
        .AsSelf()
        .As<IFlockPowerCalculatorFactory>();
    builder
        .Register<BuildYourDeck::FlockPowerChangeEventHandler>(
            [factory](IObjectResolver&) {
                // Takes the captured factory directly, so the handler works on the same object
                // without a container lookup.
                return std::make_shared<BuildYourDeck::FlockPowerChangeEventHandler>(factory);
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<Analytics::IAnalyticsEventHandler>();
    // Made anew for every player-state collection: the live events and the costume services it
    // reads may come later than the container.
    builder
        .Register<BuildYourDeck::FlockpowerBoostAnalytics>(
            [](IObjectResolver& resolver) {
                // All three are optional: each pointer stays null if TryResolve finds nothing, and
                // is handed to Create that way.
                std::shared_ptr<Events::IEventController> events;
                std::shared_ptr<Costumes::ICostumeInventoryController> inventory;
                std::shared_ptr<Costumes::ICostumeController> costumes;
                resolver.TryResolve(events);
                resolver.TryResolve(inventory);
                resolver.TryResolve(costumes);
                return BuildYourDeck::FlockpowerBoostAnalyticsFactory::Create(std::move(events), std::move(inventory),
                                                                              std::move(costumes));
            },
            Lifetime::Transient)
        .As<Analytics::IPlayerStateAnalyticsPlugin>();
}

void BirdsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // Transient, so each resolve gives its caller a separate provider; no state can be shared
    // through it.
    builder
        .Register<Birds::PlayerUnlockedBirdsProvider>(
            [](IObjectResolver&) { return std::make_shared<Birds::PlayerUnlockedBirdsProvider>(); },
            Lifetime::Transient)
        .AsSelf();
    // The released birds: the backend session writes the server's list into the collection, the
    // rest of the game reads them through the repository.
    builder
        .Register<Birds::BirdIdCollection>(
            [](IObjectResolver& resolver) {
                // Resolve, not TryResolve: the configuration provider is required here, and this
                // installer does not register it. The collection has to stay a singleton, since
                // the writer and the read-only view must see the same object.
                return Birds::CreateReleasedBirdCollection(
                    resolver.Resolve<Birds::BirdIdentifierConfigurationProvider>());
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<Birds::ReadOnlyBirdIdCollection>();
    // Built over the singleton collection above, so the repository and the code that writes the
    // list work on one collection.
    builder
        .Register<Birds::BirdIdRepositoryAdapter>(
            [](IObjectResolver& resolver) {
                return std::make_shared<Birds::BirdIdRepositoryAdapter>(
                    resolver.Resolve<Birds::BirdIdCollection>(),
                    resolver.Resolve<Birds::BirdIdentifierConfigurationProvider>());
            },
            Lifetime::Singleton)
        .As<GameServer::Common::Models::Costumes::IBirdIdRepository>();
    // Published only under IBirdLocalization; the concrete helper cannot be resolved by its own
    // type.
    builder
        .Register<Birds::BirdLocalizationHelper>(
            [](IObjectResolver& resolver) {
                return std::make_shared<Birds::BirdLocalizationHelper>(
                    resolver.Resolve<::Brask::Frameworks::Assets::IAssetLoader>());
            },
            Lifetime::Singleton)
        .As<IBirdLocalization>();
    // The run deck's bird unlock popup launcher finds the popup here.
    auto unlockPopups = std::make_shared<BirdUnlockPopupShower>();
    ::ServiceLocator<IBirdUnlockPopupShower>::SetService(unlockPopups);
    // Returns the shower already placed in the locator, so a popup reached through either route
    // has the same state.
    builder
        .Register<BirdUnlockPopupShower>([unlockPopups](IObjectResolver&) { return unlockPopups; }, Lifetime::Singleton)
        .As<IBirdUnlockPopupShower>();
}

}  // namespace Brask::Tezra::Flock::Wirework
