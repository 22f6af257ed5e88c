/*
 * Fills the dependency container for the client's features. An installer registers types or
 * factory functions, and the container runs these on request to build singletons or fresh objects.
 * Collaborators that must exist are fetched with Resolve; those that may be absent go through
 * TryResolve or Optional and can stay null. Code that looks services up outside the container
 * reads the service locator, where LocatedWhileAlive entry points publish chosen services at start
 * and withdraw them on destruction. Small adapters in the unnamed namespaces fit one subsystem's
 * interface to another's, and several read the locator at each call, so they follow whatever
 * service is set at that time.
 */
#include "client/FeatureInstallers.h"

#include "backend/ports/pet/PetSessionData.h"
#include "commons/crypto/IAesKeyStore.h"
#include "tower_of_fortune/data_driven/configuration/TowerConfigProvider.h"
#include "backend/assets/VantorAssets.h"
#include "backend/compliance/Eraser.h"
#include "backend/session/TEZRACloud.h"
#include "backend/vantor/ISessionManager.h"
#include "backend/vantor/SessionAdapters.h"
#include "bootstrap/UICoreInitializer.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "commons/system/ServiceLocator.h"
#include "game/orchestration/runs/RunModificationApplier.h"
#include "audio/analytics/AudioAnalytics.h"
#include "audio/hub/AudioEventHandler.h"
#include "audio/manager/AudioManagerPorts.h"
#include "backend/config/PlatformHelpers.h"
#include "client/AudioWiring.h"
#include "game/orchestration/root/Game.h"
#include "game/orchestration/states/StateScreens.h"
#include "client/FeatureInitializers.h"
#include "client/PlayerInfoWiring.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/LocalizationHelper.h"
#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "costumes/texts/LocalizationOverrideController.h"
#include "commons/assets/IBundledAssetLookup.h"
#include "flock/FlockInitializers.h"
#include "flock/avatars/Avatars.h"
#include "game/deck/birds/BirdHelpers.h"
#include "game/deck/unlock/BirdUnlock.h"
#include "game/level/LevelInstallers.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/run/entry/RunEntryPoint.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/flock/config/GuestBirdConfiguration.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerDataController.h"
#include "saga/levels/LevelCatalogue.h"
#include "bootstrap/diagnostics/Breadcrumbs.h"
#include "bootstrap/localization/ILocale.h"
#include "commons/assets/BundledAssetLocator.h"
#include "commons/assets/BundledAssetProvider.h"
#include "commons/assets/IRemoteBundledAssetProvider.h"
#include "commons/assets/OverridableAssetProvider.h"
#include "runtime/di/EntryPoints.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "saga/catalogue/CoreBirdUnlocks.h"
#include "saga/catalogue/GuestBirds.h"
#include "game/birds/BossStates.h"
#include "game/level/LevelCatalogue.h"
#include "game/run/IRoom.h"
#include "game/run/RunInfo.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "player/sections/progression/config/AchievementsConfiguration.h"
#include "progression/achievements/Achievements.h"
#include "shell/app/NetworkIdentity.h"
#include "saga/catalogue/PlayerSections.h"
#include "saga/screens/FeaturePodLaunchService.h"
#include "player/ports/saga/FeatureGates.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"
#include "tower_of_fortune/model/RezidEdUrereruController.h"
#include "tower_of_fortune/model/RezidEdUrereruExtensions.h"
#include "tower_of_fortune/widgets/JackpotFloorHelper.h"
#include "tower_of_fortune/widgets/MadnessCardComponents.h"
#include "flock/ports/costumes/CostumeTierServices.h"
#include "rewards/core/IReward.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"
#include "ui/core/FullScreenPopupStack.h"
#include "client/TowerScreenServices.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/persistence/IRepository.h"
#include "costumes/loading/CostumeLoading.h"
#include "events/core/validation/client/LocalEventValidation.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/mapping/ResourceMapper.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/ports/flock/BirdServices.h"
#include "rewards/ports/events/EventServices.h"
#include "tower_of_fortune/model/RezidEdUrereruTutorialController.h"
#include "tower_of_fortune/glue/launch/RezidEdUrereruLauncher.h"
#include "competitive/bootcamp/ExtraCardPanel.h"
#include "competitive/bootcamp/ScoreTournamentController.h"
#include "competitive/ports/events/CoinRushTexts.h"
#include "competitive/ports/saga/FeaturePods.h"
#include "competitive/ports/saga/GuestBirdKeyLocation.h"
#include "competitive/ports/store/AQBAdPlays.h"
#include "events/content/aqb_coin_rush/CoinRushLocalization.h"
#include "flock/ports/social/FrameLevels.h"
#include "store/billing/AdUsage.h"
#include "store/ports/competitive/ScoreTournamentController.h"
#include "store/billing/DirurEzorController.h"
#include "competitive/bootcamp/EagleShopFetch.h"
#include "rewards/core/IRewardSystem.h"
#include "runtime/Exception.h"
#include "competitive/ports/events/BracketRetryConfirmation.h"
#include "events/content/gameplay_event/spending/ConfirmationHandler.h"

namespace Brask::Tezra::Bootstrap::Wirework {

using Runtime::DI::Lifetime;

void ArenaInstaller::Install(Runtime::DI::IContainerBuilder&) {}
void AdsInstaller::Install(Runtime::DI::IContainerBuilder&) {}
void DailyChallengeInstaller::Install(Runtime::DI::IContainerBuilder&) {}
void DailyDealsInstaller::Install(Runtime::DI::IContainerBuilder&) {}
void DailyQuestsInstaller::Install(Runtime::DI::IContainerBuilder&) {}

// Forwards to a free function of the level code, which gets the same builder as the other
// installers.
void LevelsInstaller::Install(Runtime::DI::IContainerBuilder& builder) { Level::InstallLevelServices(builder); }

void LocalizationOverrideInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // Made anew per request, each over a localisation modifier of its own.
    builder
        .Register<Costumes::Texts::LocalizationOverrideController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // These three pointers start as null and may stay so: the controller is built
                // either way. The localisation adapter below is fetched with Resolve and is
                // therefore a requirement.
                std::shared_ptr<Platform::ICloudAssetLoader> cloudAssets;
                resolver.TryResolve(cloudAssets);
                std::shared_ptr<Player::IGameDataProvider> masterData;
                resolver.TryResolve(masterData);
                std::shared_ptr<Commons::Logging::IDebugLogger> logger;
                resolver.TryResolve(logger);
                // The helper is created inside the factory and not registered, so two controllers
                // can't end up sharing one. The three optional pointers are moved, as nothing
                // below needs them.
                return std::make_shared<Costumes::Texts::LocalizationOverrideController>(
                    std::make_shared<Frameworks::Localization::LocalizationHelper>(
                        resolver.Resolve<Frameworks::Localization::ILocalizationAdapter>()),
                    std::move(cloudAssets), std::move(masterData), std::move(logger));
            },
            Lifetime::Transient)
        .AsSelf();
    // The initialiser names the controller in its Dependencies, and the controller is registered
    // per request, so the initialiser gets a controller of its own and keeps it through its shared
    // pointer.
    builder.Register<LocalizationOverrideInitializer>(Lifetime::Transient).AsImplementedInterfaces();
}

void BirdUnlockInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // The nested installer is a temporary that lives for this statement; what it registers lands
    // in the same builder.
    Cards::Wirework::PrioritizedGuestBirdInstaller().Install(builder);
}

namespace {

// Returns the service, or null when the container has none. Use it where the receiver can work
// without the service, since a missing registration goes unnoticed here; use Resolve where it
// can't.
template <class T>
std::shared_ptr<T> Optional(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    return service;
}

// The service locator holds what the run deck's unlock rules and bird helpers look up while the
// container lives.
template <class T>
class LocatedWhileAlive final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<T>>;
    // Naming T in Dependencies makes the container build the service for this entry point, even if
    // nothing else has asked for it.
    explicit LocatedWhileAlive(std::shared_ptr<T> service) : m_service(std::move(service)) {}
    ~LocatedWhileAlive() override {
        // Empties the slot only while it still holds this very service. If container A starts,
        // then B starts and publishes its own T, destroying A finds B's service in the slot and
        // leaves it there. Without the comparison the end of A would take B's service away.
        if (::ServiceLocator<T>::Service() == m_service) ::ServiceLocator<T>::SetService(nullptr);
    }
    // Publishing waits for Start, so constructing the entry point changes nothing outside it. A
    // later Start for the same T replaces the service in the slot.
    void Start() override { ::ServiceLocator<T>::SetService(m_service); }

private:
    // Kept after Start because the destructor needs it for its comparison.
    std::shared_ptr<T> m_service;
};

}  // namespace

void GuestBirdInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    // Registered by its interfaces alone, so consumers ask for the interface and not for this
    // adapter.
    builder.Register<Birds::BirdIdentifierConfigurationAdapter>(Lifetime::Singleton).AsImplementedInterfaces();
    // One singleton answers to the concrete type and both interfaces. The bird controller and the
    // unlocks below take the concrete type, the locator gets an interface, and they all work on
    // the same collection.
    builder
        .Register<Saga::GuestBirdCollectionController>(
            [](IObjectResolver& resolver) {
                // The provider is shared by the two sections below, so the collection and the
                // progress come from the same player data.
                auto playerData = resolver.Resolve<Player::IPlayerDataProvider>();
                Saga::GuestBirdCollectionController::Services services;
                // This section is given an explicit name, while the progress section below is
                // created without one. Changing the string would make the collection look for
                // another section.
                services.Collection = std::make_shared<Saga::PlayerSectionOrNull<Cards::CardSpecificationCollection>>(
                    playerData, "GuestBirdCollection");
                services.Progress = std::make_shared<Saga::PlayerSectionOrNull<Player::PlayerProgress>>(playerData);
                // The configuration is handed over as a provider and not as a value, so building
                // the controller here does not read the guest-bird configuration yet.
                services.Configuration =
                    std::make_shared<Player::ConfigurationDataProvider<Flock::GuestBirdConfiguration>>(
                        resolver.Resolve<Player::IGameDataProvider>());
                return std::make_shared<Saga::GuestBirdCollectionController>(std::move(services));
            },
            Lifetime::Singleton)
        .As<Saga::GuestBirdCollectionController, Saga::IGuestBirdCollectionController, Saga::IGuestBirdCollection>();
    builder
        .Register<Saga::GuestBirdController>(
            [](IObjectResolver& resolver) {
                Saga::GuestBirdController::TutorialServices tutorial;
                // Runs when a tutorial run is being prepared, not when the controller is built.
                // The lookups happen at each call, so a service published after this singleton was
                // made is still found, and a field is null if its slot is empty at that time.
                tutorial.Run = [] {
                    GameStates::BirdTutorialServices run;
                    run.levels = ::ServiceLocator<Saga::ITutorialLevels>::Service();
                    run.player = ::ServiceLocator<Player::IPlayerController>::Service();
                    run.serverTime = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
                    run.runConfigFactory = ::ServiceLocator<Run::IRunConfigFromPlayerProgressFactory>::Service();
                    return run;
                };
                // Unlike the four services above, these two are fetched once while the controller
                // is built and then stay as they are, null included.
                tutorial.Events = Optional<GameStates::IEventManager>(resolver);
                tutorial.UICore = Optional<UI::IUICore>(resolver);
                // Takes the run by value and moves it on to the entry point, so the caller gives
                // up its pointer if it moves it in.
                tutorial.Play = [](std::shared_ptr<GameStates::StartEventRunInfo> run) {
                    auto entry = ::ServiceLocator<GameStates::RunEntryPoint>::Service();
                    // Tested before the run is moved. A tutorial that can't start is reported to
                    // the caller by the exception instead of ending in a silent no-op.
                    if (!entry) throw Runtime::InvalidOperationException("There is no run entry point.");
                    entry->PlayEventRun(std::move(run));
                };
                // Asks for the collection controller by its concrete type, which yields the
                // singleton registered above. The repository of flags may be null, whereas the
                // player data provider has to be there.
                return std::make_shared<Saga::GuestBirdController>(
                    resolver.Resolve<Saga::GuestBirdCollectionController>(),
                    std::make_shared<Saga::PlayerSectionOrNull<Player::GuestBirdData>>(
                        resolver.Resolve<Player::IPlayerDataProvider>()),
                    Optional<Commons::Repositories::IRepository<bool>>(resolver), std::move(tutorial));
            },
            Lifetime::Singleton)
        .As<Saga::GuestBirdController, Saga::IInitializableGuestBirdController, Saga::IGuestBirdController,
            Saga::IGuestBirdSelection>();
    builder
        .Register<Saga::GuestBirdUnlocks>(
            [](IObjectResolver& resolver) {
                // Takes both guest-bird controllers by their concrete types, which is why they are
                // registered under those as well as under their interfaces. The unlock controller
                // is passed as a function that makes one, so none is created until the unlocks
                // call it.
                return std::make_shared<Saga::GuestBirdUnlocks>(
                    resolver.Resolve<Saga::GuestBirdCollectionController>(),
                    resolver.Resolve<Saga::GuestBirdController>(),
                    Optional<GameServer::Common::Models::Costumes::IBirdIdRepository>(resolver),
                    [] { return Cards::PrioritizedGuestBirdUnlockControllerFactory::Create(); });
            },
            Lifetime::Singleton)
        .As<Saga::IGuestBirdUnlocks>();
    // The registrations above make the services available inside the container; these entry points
    // put them on the locator as well. The controller and the selection are two interfaces of one
    // GuestBirdController, so those two slots lead to the same object.
    builder.RegisterEntryPoint<LocatedWhileAlive<Saga::IGuestBirdCollection>>();
    builder.RegisterEntryPoint<LocatedWhileAlive<Saga::IGuestBirdController>>();
    builder.RegisterEntryPoint<LocatedWhileAlive<Saga::IGuestBirdSelection>>();
}

void TowerOfFortuneControllerInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using RezidEdUrereru::RezidEdUrereruController;
    builder
        .Register<RezidEdUrereruController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // Server time, player data and game data are required. The feature gates and the
                // localisation adapter may be null. Progress and configuration go in as providers,
                // so neither is read while the controller is being built.
                return std::make_shared<RezidEdUrereruController>(
                    resolver.Resolve<Commons::ServerTime::IServerTime>(), Optional<Saga::IFeatureGateLocator>(resolver),
                    std::make_shared<Saga::PlayerSectionOrNull<Player::PlayerProgress>>(
                        resolver.Resolve<Player::IPlayerDataProvider>()),
                    std::make_shared<Player::ConfigurationDataProvider<RezidEdUrereru::RezidEdUrereruConfiguration>>(
                        resolver.Resolve<Player::IGameDataProvider>()),
                    Optional<Frameworks::Localization::ILocalizationAdapter>(resolver));
            },
            Lifetime::Singleton)
        .As<RezidEdUrereru::IRezidEdUrereruController>();
    // Asks for the interface, the one name under which the controller was registered above.
    builder.RegisterEntryPoint<LocatedWhileAlive<RezidEdUrereru::IRezidEdUrereruController>>();
    // The duplicate-hat bonus of the running tower costume event, which the hat hand-outs read
    // through the service locator.
    builder
        .Register<RezidEdUrereru::RunningEventDuplicateCostumeBonus>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<RezidEdUrereru::RunningEventDuplicateCostumeBonus>(
                    Optional<Costumes::ICostumeEventController>(resolver));
            },
            Lifetime::Singleton)
        .As<RezidEdUrereru::IDuplicateCostumeBonus>();

    // Every way into the tower opens the screen through this launcher; the screen's set-up adds the
    // client's services to what it finds on the service locator.
    builder
        .Register<RezidEdUrereru::IRezidEdUrereruLauncher>(
            [](Runtime::DI::IObjectResolver&) -> std::shared_ptr<RezidEdUrereru::IRezidEdUrereruLauncher> {
                // Needs nothing from the container, hence the unnamed resolver. The registered
                // type is the interface itself, so AsSelf below offers the launcher under that
                // interface, which is what the entry point after it asks for.
                return RezidEdUrereru::RezidEdUrereruLauncherFactory::Create();
            },
            Lifetime::Singleton)
        .AsSelf();
    builder.RegisterEntryPoint<LocatedWhileAlive<RezidEdUrereru::IRezidEdUrereruLauncher>>();
    // The tower's reward maker names resources through the mapper, which reads the released
    // costumes through the costume repository's read side.
    builder
        .Register<Events::Validation::ReadOnlyCostumeRepository>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The released costume controller is required: this object is a view over it and
                // is registered under the read-only interface alone.
                return std::make_shared<Events::Validation::ReadOnlyCostumeRepository>(
                    resolver.Resolve<Costumes::IReadOnlyReleasedCostumeController>());
            },
            Lifetime::Singleton)
        .As<GameServer::Common::Models::Costumes::IReadOnlyCostumeRepository>();
    builder
        .Register<RezidEdUrereru::UI::IEntryViewServicesBinder>(
            [](Runtime::DI::IObjectResolver& resolver)
                -> std::shared_ptr<RezidEdUrereru::UI::IEntryViewServicesBinder> {
                // Collects what the client can offer the tower screen. The container lookups are
                // all optional, so the binder is created even if a subsystem is absent, and the
                // matching field is then null. They run once, when this singleton is built, so the
                // set of services stays fixed for the binder's life.
                Client::TowerScreenClientServices client;
                client.GameData = Optional<Player::IGameDataProvider>(resolver);
                client.Cards = Optional<Player::IGameCardAvailabilityEvaluator>(resolver);
                client.RewardFactory = Optional<Rewards::IRewardFactory>(resolver);
                client.ResourceMapper = Optional<Rewards::Mapping::ResourceMapper>(resolver);
                client.ScoreMultipliers = Optional<Costumes::ICostumeControllerScoreMultiplier>(resolver);
                client.ServerTime = Optional<Commons::ServerTime::IServerTime>(resolver);
                client.EventHats = Optional<RezidEdUrereru::ITowerCostumeEventHats>(resolver);
                client.CostumeTiers = Optional<Costumes::ICostumeTierProvider>(resolver);
                client.Events = Optional<GameStates::IEventManager>(resolver);
                client.EventController = Optional<Events::IEventController>(resolver);
                // The event controller serves as the fetcher too. This has to come after the line
                // that fills EventController; placed before it, the fetcher would be a copy of a
                // null pointer.
                client.EventFetcher = client.EventController;
                client.KeyStore = Optional<::Brask::Frameworks::Security::Cryptography::IAesKeyStore>(resolver);
                client.TowerConfigs =
                    Optional<RezidEdUrereru::Cards::DataDrivenCardDealer::Configuration::ITowerConfigProvider>(
                        resolver);
                client.CostumeEvents = Optional<Costumes::ICostumeEventController>(resolver);
                client.Food = Optional<Pet::IFoodController>(resolver);
                client.PlayerData = Optional<Player::IPlayerDataProvider>(resolver);
                client.CloudSync = Optional<Player::IPlayerDataCloudSync>(resolver);
                client.OwnedHats = Optional<Costumes::IReadOnlyCostumeInventoryController>(resolver);
                client.BirdNames = Optional<Flock::IBirdLocalization>(resolver);
                client.Localization = Optional<Frameworks::Localization::ILocalizationAdapter>(resolver);
                client.CurrencyConfiguration =
                    Optional<::EventShopHelper::EventCurrencyConfigurationProvider>(resolver);
                client.CostumeLoader = Optional<Costumes::ICostumeLoader>(resolver);
                client.TutorialController = Optional<RezidEdUrereru::RezidEdUrereruTutorialController>(resolver);
                client.TutorialFlags = Optional<Commons::Repositories::IRepository<bool>>(resolver);
                // The whole bundle is moved into the binder, which from then on holds the
                // references to these services.
                return std::make_shared<Client::TowerScreenServicesBinder>(std::move(client));
            },
            Lifetime::Singleton)
        .AsSelf();
    // Publishes the binder for the screen's set-up, which works from the service locator.
    builder.RegisterEntryPoint<LocatedWhileAlive<RezidEdUrereru::UI::IEntryViewServicesBinder>>();

    // The tower card of the reward screens: a costume shows its hat set's tier, and the hats of the
    // running tower costume event are highlighted.
    builder
        .Register<RezidEdUrereru::IGUIMadnessCardFactory>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // Both services are fetched once, and the functions below capture the shared
                // pointers by value. They stay alive as long as the card factory holds those
                // functions, and null stays a valid value that the functions test for.
                std::shared_ptr<RezidEdUrereru::ITowerCostumeEventHats> hats =
                    Optional<RezidEdUrereru::ITowerCostumeEventHats>(resolver);
                std::shared_ptr<Costumes::ICostumeTierProvider> tiers =
                    Optional<Costumes::ICostumeTierProvider>(resolver);
                RezidEdUrereru::UI::Card::MadnessCardComponentServices services;
                // Goes from the costume part to its set id, from the set id to a tier id, and from
                // the tier to the level used for display. There is no value when the reward is not
                // a costume or one of the two services is absent, which differs from a rarity of
                // 0.
                services.Card.CostumeRarity = [hats, tiers](const Rewards::IReward& reward) -> std::optional<int32_t> {
                    // The cast is made on a pointer, so another kind of reward gives null; a cast
                    // to a reference would throw instead.
                    const auto* costume = dynamic_cast<const Rewards::ICostumeReward*>(&reward);
                    if (costume == nullptr || !hats || !tiers) return std::nullopt;
                    return tiers->GetTier(hats->GetTierIdByCostumeName(costume->CostumePartId().SetId))
                        .RarityLevelForVisual;
                };
                services.Card.IsRunningEventHat = [hats](const Rewards::IReward& reward) {
                    const auto* costume = dynamic_cast<const Rewards::ICostumeReward*>(&reward);
                    // The order of the tests matters: the cast result and the service are checked
                    // before either is used. A reward that is not a costume, or a missing service,
                    // counts as not highlighted.
                    return costume != nullptr && hats && hats->IsEventHat(costume->CostumePartId().SetId);
                };
                return std::make_shared<RezidEdUrereru::UI::Card::GUIMadnessCardFactory>(std::move(services));
            },
            Lifetime::Singleton)
        .As<RezidEdUrereru::IGUIMadnessCardFactory>();
    builder.RegisterEntryPoint<LocatedWhileAlive<RezidEdUrereru::IGUIMadnessCardFactory>>();
}

void AvatarsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<Flock::Avatars::AvatarAssetConfigurationProvider>(
            [](Runtime::DI::IObjectResolver& resolver) {
                namespace Bundles = Brask::Frameworks::Assets::AssetBundles;
                // The downloaded bundle when there is one, else the one shipped with the game.
                std::shared_ptr<Bundles::OverridableAssetProvider> bundles;
                // Optional: without a bundle provider the configuration provider is still built
                // and receives null.
                resolver.TryResolve(bundles);
                return std::make_shared<Flock::Avatars::AvatarAssetConfigurationProvider>(std::move(bundles));
            },
            Lifetime::Singleton)
        .As<Flock::Avatars::IAvatarAssetConfigurationProvider>();
    // The avatar start-up unit is made anew when requested and is exposed by its interfaces, as
    // are the other initialisers registered here.
    builder.Register<Flock::Initializers::AvatarAssetInitializer>(Lifetime::Transient).AsImplementedInterfaces();
}

// One controller, over a service that talks to the hub's eraser.
void EraserInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // A singleton, so that whoever asks for the controller shares one eraser service and its
    // session manager.
    builder
        .Register<Commons::Vantor::EraserController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The hub and the logger are both required. The other installers here that use the
                // debug logger accept a container without one; this one does not.
                auto hub = resolver.Resolve<Commons::Vantor::TEZRACloud>();
                auto logger = resolver.Resolve<Commons::Logging::IDebugLogger>();
                // The hub goes in twice: inside a function that asks it for the eraser service at
                // the time of the call, and as an object in its own right. Asking late means that
                // building the controller does not depend on the eraser service being available
                // yet. The function's copy of the pointer keeps the hub alive.
                auto service = std::make_shared<Commons::Vantor::EraserService>(
                    [hub] { return hub->GetEraserService(); }, hub,
                    resolver.Resolve<Frameworks::Localization::ILocale>(),
                    std::make_shared<Commons::Vantor::PrivacyWebAdapter>(), logger,
                    resolver.Resolve<Backend::Vantor::ISessionManager>());
                // The service has its own copy of the logger by now, so the controller can be
                // given another; the service itself is moved, as nobody else keeps it.
                return std::make_shared<Commons::Vantor::EraserController>(std::move(service), logger);
            },
            Lifetime::Singleton)
        .AsSelf();
}

namespace {

// The platform user as the achievements follow it, over the application's network identity.
class AchievementUser final : public Progression::IAchievementUser {
public:
    // The identity may be null, and the methods below allow for that, so the achievement
    // controller can be given a user in either case.
    explicit AchievementUser(std::shared_ptr<::NetworkIdentity::INetworkIdentity> identity)
        : m_identity(std::move(identity)) {}
    // Without an identity the user counts as signed out.
    bool IsAuthenticated() const override { return m_identity && m_identity->IsAuthenticated(); }
    std::string UserId() const override { return m_identity ? m_identity->UserId() : std::string(); }
    void Subscribe(std::function<void()> onChanged) override {
        // The signal passes the identity along, but the listener takes no argument, so the lambda
        // drops it; a listener reads the new state through IsAuthenticated and UserId. Without an
        // identity nothing is connected and the listener is not called.
        if (m_identity)
            m_connection = m_identity->UserChanged().Subscribe(
                [onChanged = std::move(onChanged)](const ::NetworkIdentity::INetworkIdentity&) { onChanged(); });
    }
    // Ends the subscription by putting an empty connection in place of the held one; there is no
    // separate disconnect call.
    void Unsubscribe() override { m_connection = Runtime::Connection(); }

private:
    std::shared_ptr<::NetworkIdentity::INetworkIdentity> m_identity;
    // Declared after the identity and therefore destroyed before it, so the connection goes while
    // this object still holds the identity it came from.
    Runtime::Connection m_connection;
};

}  // namespace

// This platform has no games service: achievements report to no platform, and with nobody signed
// in the controller stays idle.
void AchievementsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<Progression::AchievementController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // Game data and, further down, the event manager are required. The logger, the
                // identity, the card repository and the level catalogue may each be absent, and
                // the functions below turn an absence into an empty or negative answer.
                auto gameData = resolver.Resolve<Player::IGameDataProvider>();
                std::shared_ptr<Commons::Logging::IDebugLogger> logger;
                resolver.TryResolve(logger);
                std::shared_ptr<::NetworkIdentity::INetworkIdentity> identity;
                resolver.TryResolve(identity);
                std::shared_ptr<Cards::IGameCardRepository> cards;
                resolver.TryResolve(cards);
                Progression::AchievementServices services;
                services.EventManager = resolver.Resolve<GameStates::IEventManager>();
                // Looks the player controller up at each call, so the achievements follow the
                // controller that is set at that time. The result is null while none is set, and
                // the pointer should not be kept as if it were the current progress.
                services.Progress = []() -> std::shared_ptr<const Player::PlayerProgress> {
                    auto player = ::ServiceLocator<Player::PlayerController>::Service();
                    return player ? player->GetProgress() : nullptr;
                };
                // The repository was fetched when the controller was built, in contrast to the
                // player, who is looked up per call. Without a repository the list is empty.
                services.CoreBirdCards = [cards] {
                    return cards ? cards->GetCards(Cards::CardTypes::CoreBirds)
                                 : std::vector<std::shared_ptr<Cards::Card>>();
                };
                // False when no boss state controller is set, so a query outside a boss fight
                // needs no guard by the caller.
                services.ActiveBossIsGrunthar = [] {
                    auto bosses = ::ServiceLocator<Run::IBossStateController>::Service();
                    return bosses && bosses->ActiveBossType() == Level::BossType::Grunthar;
                };
                std::shared_ptr<Saga::LevelCatalogue> catalogue;
                resolver.TryResolve(catalogue);
                // Gives one pair per chapter: its number and an optional star count per level, in
                // the catalogue's order. A chapter numbered 3 whose levels have 3 stars, no score
                // and 1 star becomes 3 with [3, none, 1]. None differs from 0, which stands for a
                // recorded score without stars.
                services.ChapterStars = [catalogue] {
                    std::vector<std::pair<int32_t, std::vector<std::optional<int32_t>>>> chapters;
                    auto player = ::ServiceLocator<Player::PlayerController>::Service();
                    auto progress = player ? player->GetProgress() : nullptr;
                    // Lacking a catalogue or progress, the result has no chapters at all, rather
                    // than chapters that look entirely unplayed.
                    if (!catalogue || !progress) return chapters;
                    for (const auto& chapter : catalogue->GetChapters()) {
                        // A null chapter is left out, so positions in the result may differ from
                        // those in the catalogue; identify a chapter by its number.
                        if (!chapter) continue;
                        std::vector<std::optional<int32_t>> stars;
                        // If the catalogue has no level collection for the chapter, the chapter is
                        // still listed, with an empty star list. Empty thus means that no levels
                        // are known, not that none was played.
                        if (const Level::LevelProxyCollection* levels = catalogue->GetLevels(*chapter)) {
                            for (const auto& level : levels->Levels) {
                                // A null level also adds an entry without a value, so the star
                                // list stays as long as the level list and the positions in both
                                // agree.
                                auto score = level ? progress->GetLevelScoreByID(level->Metadata().ID) : nullptr;
                                stars.push_back(score ? std::optional<int32_t>(score->Stars) : std::nullopt);
                            }
                        }
                        chapters.emplace_back(chapter->ChapterNumber, std::move(stars));
                    }
                    return chapters;
                };
                // Has no value outside a run, and none in a run without a current room. The
                // optional keeps those cases apart from a room whose index is 0.
                services.CurrentRoomIndex = []() -> std::optional<int32_t> {
                    auto runInfo = ::ServiceLocator<Run::RunInfo>::Service();
                    Run::IRoom* room = runInfo ? runInfo->CurrentRoom() : nullptr;
                    return room ? std::optional<int32_t>(room->RoomIndex()) : std::nullopt;
                };
                // Reads as not connected while no player controller is set.
                services.IsConnectedToFacebook = [] {
                    auto player = ::ServiceLocator<Player::PlayerController>::Service();
                    return player && player->IsConnectedToFacebook();
                };
                // A function and not a list, so the specifications are read when the controller
                // asks and not while it is built. The provider is a temporary, but the lambda
                // returns its result by value, so the returned specifications don't depend on it.
                // The captured game data stays alive with the function.
                auto specs = [gameData] {
                    return Player::ConfigurationDataProvider<Progression::AchievementsConfiguration>(gameData)
                        .GetConfiguration()
                        .AchievementsSpecs;
                };
                // The logger is copied into both the platform system and the controller, while the
                // specifications, the identity and the services are moved because they have no
                // further use here. The null pointer takes the place of the platform's games
                // service.
                return std::make_shared<Progression::AchievementController>(
                    std::move(specs), std::make_shared<AchievementUser>(std::move(identity)),
                    std::make_shared<Progression::PlatformAchievementSystem>(nullptr, logger), std::move(services),
                    logger);
            },
            Lifetime::Singleton)
        .AsSelf();
    // The initialiser is a separate registration: building the controller and starting it are two
    // steps, and the second belongs to start-up.
    builder.Register<Progression::AchievementControllerInitializer>(Lifetime::Transient).AsImplementedInterfaces();
}

void UICoreInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // The breadcrumb logger is optional: the coordinator runs without one.
    builder
        .Register<UI::UICoordinator>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The pointer is handed on as it is, so null reaches the coordinator if no
                // breadcrumb logger is registered.
                std::shared_ptr<UI::UICoordinator::BreadcrumbLogger> logger;
                resolver.TryResolve(logger);
                return std::make_shared<UI::UICoordinator>(std::move(logger));
            },
            Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    // Without a locale the fonts stay as the UI root has them.
    builder
        .Register<UI::UICore>(
            [](Runtime::DI::IObjectResolver& resolver) {
                std::shared_ptr<Frameworks::Localization::ILocale> locale;
                resolver.TryResolve(locale);
                // Asks for the coordinator by its concrete type, which is why that registration
                // has AsSelf besides its interfaces. The core and the users of those interfaces
                // share one coordinator.
                auto core = std::make_shared<UI::UICore>(resolver.Resolve<UI::UICoordinator>(), std::move(locale));
                // The player info factory is made from the core itself, so it can't be a
                // constructor argument. Setting it before the return means that the container does
                // not hand out a core without its factory.
                core->SetPlayerInfoFactory(Client::MakePlayerInfoFactory(core));
                return core;
            },
            Lifetime::Singleton)
        .As<UI::UICore, UI::IUICore, UI::IUIObjectCreator, UI::IUIInteractionProvider, UI::IUICoreInitializer,
            UI::IUIRootProvider>();
    // The UI core's full-screen popup stack and its screens as the game states use them. The stack
    // exists once the core is initialised: each read asks the core, so an early read (none yet) is
    // not kept.
    builder.Register<UI::IFullScreenPopupStack>(
        [](Runtime::DI::IObjectResolver& resolver) -> std::shared_ptr<UI::IFullScreenPopupStack> {
            // Resolves the core by its concrete type, so the stack comes from the same core that
            // the interfaces lead to. The result may be null, and callers have to check it.
            return resolver.Resolve<UI::UICore>()->PopupStack();
        },
        Lifetime::Transient);
    // A singleton will do here, unlike for the popup stack above: this object is built over the
    // core itself, which exists as soon as it is resolved, and not over a part that the core
    // creates later.
    builder.Register<GameStates::IStateScreens>(
        [](Runtime::DI::IObjectResolver& resolver) {
            return GameStates::IStateScreens::OverUICore(resolver.Resolve<UI::UICore>());
        },
        Lifetime::Singleton);
    // Initialises the core as a step of start-up; resolving the core constructs it but, for the
    // popup stack, that is not yet enough.
    builder.Register<UICoreInitializer>(Lifetime::Transient).AsImplementedInterfaces();
    // The in-level HUD finds the run's panel maker in the service locator.
    builder.Register<Client::GameplayPlayerInfoInitializer>(Lifetime::Singleton).AsImplementedInterfaces();
    // Asks for the interface, so it depends on AsImplementedInterfaces in the registration just
    // above. Being a singleton, the published initialiser is the one that the container hands out
    // too.
    builder.RegisterEntryPoint<LocatedWhileAlive<UI::IGameplayPlayerInfoInitializer>>();
}

void RunModificationInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // Has to be a singleton: the initialiser below calls Initialize on the applier it is given,
    // and the runs must later use that same object. With one applier per request, the set-up would
    // be done on an object that nobody else sees.
    builder.Register<GameStates::RunModificationApplier>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<RunModificationInitializer>(Lifetime::Transient).AsImplementedInterfaces();
}

// The asset framework's services over the hub's asset service, reached through one lazy value.
void VantorAssetsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using namespace Backend::Assets;
    using Runtime::DI::IObjectResolver;
    // The file path provider, the metadata provider, the downloader and the manifest path provider
    // below all resolve this one object, so they reach the hub's asset service through the same
    // value.
    builder.Register<LazyVantorAssets>(
        [](IObjectResolver&) {
            // Passes a function that is not run here. The hub is read from the service locator
            // inside it, so this value can be built before a hub is set. If there is still none
            // when the function runs, the asset service is null.
            return std::make_shared<LazyVantorAssets>([] {
                auto hub = ServiceLocator<Commons::Vantor::TEZRACloud>::Service();
                return hub ? hub->GetAssetService() : nullptr;
            });
        },
        Lifetime::Singleton);
    builder
        .Register<AssetsMetadataProvider>(
            [](IObjectResolver& resolver) {
                // Combines the lazy asset service with the session manager, which is required. The
                // provider is registered under its own type because the downloader below asks for
                // it that way.
                return std::make_shared<AssetsMetadataProvider>(resolver.Resolve<LazyVantorAssets>(),
                                                                resolver.Resolve<Backend::Vantor::ISessionManager>());
            },
            Lifetime::Singleton)
        .AsSelf();
    builder
        .Register<VantorRepositoryFilePathProvider>(
            [](IObjectResolver& resolver) {
                // Offered as the file system's remote path interface, by which the bundled asset
                // provider at the end of this method finds it.
                return std::make_shared<VantorRepositoryFilePathProvider>(resolver.Resolve<LazyVantorAssets>());
            },
            Lifetime::Singleton)
        .As<::Brask::Frameworks::FileSystem::IRemoteRepositoryFilePathProvider>();
    builder
        .Register<VantorAssetDownloader>(
            [](IObjectResolver& resolver) {
                // Gets the shared metadata provider, so the downloader and any other user of that
                // provider work with the same metadata object. It also takes the lazy asset
                // service directly.
                return std::make_shared<VantorAssetDownloader>(resolver.Resolve<AssetsMetadataProvider>(),
                                                               resolver.Resolve<LazyVantorAssets>(),
                                                               resolver.Resolve<Backend::Vantor::ISessionManager>());
            },
            Lifetime::Singleton)
        .As<::Brask::Frameworks::Assets::AssetBundles::IAssetDownloader>();
    builder
        .Register<VantorManifestPathProvider>(
            [](IObjectResolver& resolver) {
                // Takes just the lazy value, so creating the provider does not require the asset
                // service to be there.
                return std::make_shared<VantorManifestPathProvider>(resolver.Resolve<LazyVantorAssets>());
            },
            Lifetime::Singleton)
        .As<::Brask::Frameworks::Assets::AssetBundles::IManifestPathProvider>();
    // The bundle locator and provider it reads through are the asset framework's
    // (AssetsFrameworkInstaller registers them in the same container).
    namespace Bundles = ::Brask::Frameworks::Assets::AssetBundles;
    builder
        .Register<VantorBundledAssetProvider>(
            [](IObjectResolver& resolver) {
                // The path provider is requested by its interface, so another registration of that
                // interface would be used here as well. All three parts are required. The result
                // answers to its own type and to the remote provider interface with one shared
                // object.
                return std::make_shared<VantorBundledAssetProvider>(
                    resolver.Resolve<::Brask::Frameworks::FileSystem::IRemoteRepositoryFilePathProvider>(),
                    resolver.Resolve<Bundles::BundledAssetLocator>(),
                    resolver.Resolve<Bundles::BundledAssetProvider>());
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<Bundles::IRemoteBundledAssetProvider>();
}

void AudioInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // The initialiser asks for AudioEventHandler by its concrete type, so the hub's registration
    // needs AsSelf, and it must be a singleton for Init to reach the hub that others receive.
    builder.Register<AudioInitializer>(Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<Tezra::Wirework::AudioManagerControl>(Lifetime::Singleton).AsImplementedInterfaces();
    // The hub, over the bus and the device preferences' mute states; its headphone detector goes on
    // the application root's object.
    builder
        .Register<Audio::AudioEventHandler>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The hub is constructed from plain references to the bus and the preferences, so
                // something has to own those for as long as the hub lives. This bundle does.
                // Members are destroyed in reverse order of declaration: the hub goes first, then
                // the preferences, then the bus. Moving the hub further up would let it outlive
                // what it refers to.
                struct Held {
                    std::shared_ptr<GameStates::IEventManager> bus;
                    std::shared_ptr<Commons::Vantor::DevicePrefs> prefs;
                    std::unique_ptr<Audio::AudioEventHandler> hub;
                };
                auto held = std::make_shared<Held>();
                held->bus = resolver.Resolve<GameStates::IEventManager>();
                std::shared_ptr<Commons::Logging::IDebugLogger> logger;
                resolver.TryResolve(logger);
                // These preferences are created for the hub and belong to its bundle; they are not
                // taken from the container.
                held->prefs = std::make_shared<Commons::Vantor::DevicePrefs>(std::move(logger));
                // Asks whether a game exists before reaching for its instance, so that without one
                // the hub is given a null root object.
                Engine::GameObject* root =
                    GameStates::Game::HasExistingInstance() ? GameStates::Game::Instance()->GameObject() : nullptr;
                held->hub = std::make_unique<Audio::AudioEventHandler>(*held->bus, root, *held->prefs);
                // Read before the bundle is moved away in the next statement, since a moved-from
                // pointer could no longer lead to the hub.
                Audio::AudioEventHandler* hub = held->hub.get();
                // Points at the hub but shares ownership of the whole bundle. When the last copy
                // goes, the bundle is destroyed and takes the hub, the preferences and the
                // reference to the bus with it. A pointer that owned the hub alone would leave the
                // other two without an owner.
                return std::shared_ptr<Audio::AudioEventHandler>(std::move(held), hub);
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<Audio::IAudioEventHandler>()
        .As<Audio::IAudioStartupState>()
        .As<Audio::IAudioFilterController>()
        .As<Audio::ILaunchAudioEventHandler>();
    // This adapter and the three below are each offered under a single audio interface, so their
    // users don't depend on the adapter classes.
    builder.Register<Audio::AudioGameContext>(Lifetime::Singleton).As<Audio::IAudioAnalytics>();
    builder.Register<Audio::ManagerMixerPresets>(Lifetime::Singleton).As<Audio::IMixerPresets>();
    builder.Register<Audio::ManagerSoundBatchAudio>(Lifetime::Singleton).As<Audio::ISoundBatchAudio>();
    builder.Register<Audio::ManagerLevelAudio>(Lifetime::Singleton).As<Audio::ILevelAudio>();
}

namespace {

// The eagle shop's view of the tournament controller: the current season's id, 0 without one.
class ScoreTournamentSeasonId final : public Store::Competitive::IScoreTournamentController {
public:
    using Dependencies = std::tuple<std::shared_ptr<ScoreTournament::IScoreTournamentController>>;
    // The controller is used without a check and must not be null. The container supplies it by
    // the Dependencies list.
    explicit ScoreTournamentSeasonId(std::shared_ptr<ScoreTournament::IScoreTournamentController> controller)
        : m_controller(std::move(controller)) {}
    int32_t CurrentSeasonId() const override {
        // Asks at each call, so a new season shows at once. The season is tested before its id is
        // read, and callers should take 0 to mean that there is no season.
        const auto& season = m_controller->CurrentSeason();
        return season ? season->Id : 0;
    }

private:
    std::shared_ptr<ScoreTournament::IScoreTournamentController> m_controller;
};

// The bootcamp frame's way into the eagle shop: unclaimed purchases are granted first (through the
// reward system of the service locator), then the shop's items are fetched.
class BootcampEagleShopFetch final : public ScoreTournament::IEagleShopFetch {
public:
    using Dependencies = std::tuple<std::shared_ptr<AQB::DirurEzor::DirurEzorController>>;
    explicit BootcampEagleShopFetch(std::shared_ptr<AQB::DirurEzor::DirurEzorController> shop)
        : m_shop(std::move(shop)) {}
    Runtime::Task<bool> GrantUnclaimedAndFetchAsync() override {
        // Copies the pointer into the coroutine, which may be suspended for long. The copy keeps
        // the shop alive even if this adapter is destroyed in the meantime, and nothing after this
        // line touches a member.
        std::shared_ptr<AQB::DirurEzor::DirurEzorController> shop = m_shop;
        std::shared_ptr<Rewards::IRewardSystem> rewards = ::ServiceLocator<Rewards::IRewardSystem>::Service();
        // Tested before anything is awaited, so without a reward system neither the grant nor the
        // fetch begins.
        if (!rewards) throw Runtime::InvalidOperationException("No reward system is set.");
        AQB::Shop::UnclaimedRewardsHandler unclaimed(shop, std::move(rewards));
        // Has to finish before the fetch starts. If granting throws, the coroutine ends here and
        // the items are not requested.
        co_await unclaimed.HandleAsync();
        Online::HttpResponse<AQB::DirurEzor::DirurEzorItems> items = co_await shop->GetShopProductsAsync();
        // Reports just whether the fetch succeeded. The items themselves are read afterwards
        // through Items, which asks the shop controller.
        co_return items.IsSuccessful();
    }
    AQB::DirurEzor::DirurEzorItems Items() const override { return m_shop->Items(); }
    Runtime::Task<ScoreTournament::EagleShopPurchase> BuyAsync(int32_t itemId) override {
        // A local copy for the same reason as in the fetch: the purchase may outlast this adapter.
        std::shared_ptr<AQB::DirurEzor::DirurEzorController> shop = m_shop;
        auto response = co_await shop->BuyShopProductAsync(itemId);
        ScoreTournament::EagleShopPurchase purchase;
        purchase.Succeeded = response.IsSuccessful();
        // The transaction id is copied on success alone, so read it only after checking Succeeded.
        // Nothing is recorded here; the caller passes the id to SaveTransaction as a step of its
        // own.
        if (purchase.Succeeded) purchase.TransactionId = response.Response.TransactionId;
        co_return purchase;
    }
    void SaveTransaction(int32_t transactionId) override { m_shop->SaveTransaction(transactionId); }
    void MarkShopViewed() override { m_shop->MarkShopViewed(); }
    bool ShopAlreadyViewed() const override { return m_shop->ShopAlreadyViewed(); }
    bool ShopAlreadyViewedToday() const override { return m_shop->ShopAlreadyViewedToday(); }

private:
    std::shared_ptr<AQB::DirurEzor::DirurEzorController> m_shop;
};

// A started bootcamp run marks the bootcamp as played once for the saga map's feature pods.
class BootcampFeaturePods final : public Competitive::IBootcampFeaturePods {
public:
    void SetBootcampPlayedOnce() override {
        // Goes through a static function of the launch service, so this adapter holds no state and
        // needs no dependencies.
        Saga::FeaturePodLaunchService::SetPlayedOnceForFeature(FeatureUnlock::FeatureUnlock::AquilorsBootcamp);
    }
};

// Where the next guest-bird key is: the saga's bird-key locator for the player's last unlocked
// level and the master data's guest-bird unlock levels (the built-in ones before the master data is
// set up).
class GuestBirdKeyLocation final : public Competitive::IGuestBirdKeyLocation {
public:
    std::string NextGuestBirdKeyLocation() override {
        auto player = ::ServiceLocator<Player::PlayerDataController>::Service();
        auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
        // The configuration is asked for only once the game data exists and reports that it is
        // initialised. Both other cases give null and lead to the built-in levels below.
        auto guests = gameData && gameData->IsInitialized() ? gameData->GuestBirdConfiguration() : nullptr;
        // A copy and not a reference, because in the fallback case the levels belong to a default
        // configuration that ends with this statement.
        const std::vector<int32_t> levels =
            guests ? guests->GuestBirdUnlockLevels : Flock::GuestBirdConfiguration{}.GuestBirdUnlockLevels;
        // Without a player data controller the search starts from 0 unlocked levels.
        return Saga::BirdKeyLocator::GetNextBirdKeyLocation(player ? player->NumUnlockedLevels() : 0, levels,
                                                            Saga::BirdKeyLocator::BirdType::Guest);
    }
};

// The bootcamp's ad plays: the store's ad usage of the bootcamp play, over the current player
// document at each use.
class AQBAdPlays final : public Competitive::IAQBAdPlays {
public:
    bool IsAdPlayConsumable() override {
        // A controller is made for each call and dropped afterwards, so no usage state is carried
        // from one call to the next in this adapter.
        return AdUsage::AdUsageFactory().CreateController()->IsWatchAdUsageConsumable(AdUsage::AdUsageFeature::AQBPlay);
    }
    void ConsumeAdPlay() override {
        // Forwards without asking IsAdPlayConsumable first; checking beforehand is up to the
        // caller.
        AdUsage::AdUsageFactory().CreateController()->ConsumeWatchAdUsage(AdUsage::AdUsageFeature::AQBPlay);
    }
};

// The eagle-coin handout's coin-rush texts: the live events' coin rush over the process's
// localisation.
class CoinRushTexts final : public Competitive::ICoinRushTexts {
public:
    std::string GetLocalizedStringWithMultiplier(const std::string& locaKey, int32_t multiplier) override {
        // The helper is static, so the adapter can be created before any coin rush is running.
        return Events::AQBCoinRush::CoinRushLocalizationHelper::GetLocalizedStringWithMultiplier(locaKey, multiplier);
    }
};

// The bracket duel tab's retry-ticket confirmation: the live events' bracket tournament texts.
class BracketRetryConfirmation final : public Competitive::IBracketRetryConfirmation {
public:
    std::shared_ptr<Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase> CreateRetryStrategy()
        override {
        // The bracket strategy is chosen by the template argument and returned as its base type,
        // so the competitive side does not have to know the live events' class.
        return Backend::Compliance::StrategyFactory::Create<
            Events::GameplayEvent::Spending::BracketTournamentStrategy>();
    }
};

}  // namespace

void ScoreTournamentSeasonInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // Registered without a factory function: the container builds the object from its Dependencies
    // tuple, which must therefore match the constructor's parameters.
    builder.Register<ScoreTournamentSeasonId>(Lifetime::Singleton).As<Store::Competitive::IScoreTournamentController>();
    // Registering alone leaves the locator's slot empty. The entry point is what requests the
    // service and publishes it, so the two lines belong together, and the same goes for the pairs
    // below.
    builder.RegisterEntryPoint<LocatedWhileAlive<Store::Competitive::IScoreTournamentController>>();
    // The adapter wraps the shop controller from the container, but takes the reward system from
    // the locator at each fetch, so that system may be set later than this registration.
    builder.Register<BootcampEagleShopFetch>(Lifetime::Singleton).As<ScoreTournament::IEagleShopFetch>();
    builder.RegisterEntryPoint<LocatedWhileAlive<ScoreTournament::IEagleShopFetch>>();
    // The bootcamp's free play and badges take these from the service locator.
    builder.Register<AQBAdPlays>(Lifetime::Singleton).As<Competitive::IAQBAdPlays>();
    builder.RegisterEntryPoint<LocatedWhileAlive<Competitive::IAQBAdPlays>>();
    builder.Register<BootcampFeaturePods>(Lifetime::Singleton).As<Competitive::IBootcampFeaturePods>();
    builder.RegisterEntryPoint<LocatedWhileAlive<Competitive::IBootcampFeaturePods>>();
    builder.Register<GuestBirdKeyLocation>(Lifetime::Singleton).As<Competitive::IGuestBirdKeyLocation>();
    builder.RegisterEntryPoint<LocatedWhileAlive<Competitive::IGuestBirdKeyLocation>>();
    // A different interface from the store's one of the same short name: this is the tournament's
    // own controller, over which the season id adapter works. This line and the next two publish
    // without registering, so the container must have these services from another installer.
    builder.RegisterEntryPoint<LocatedWhileAlive<ScoreTournament::IScoreTournamentController>>();
    builder.RegisterEntryPoint<LocatedWhileAlive<ScoreTournament::ICardPanelPresenter>>();
    builder.RegisterEntryPoint<LocatedWhileAlive<Player::IPlayerDataCloudSync>>();
    // The frame levelling-up reports through the bootcamp's analytics.
    builder.RegisterEntryPoint<LocatedWhileAlive<Competitive::IAqbFrameAnalytics>>();
    builder.Register<CoinRushTexts>(Lifetime::Singleton).As<Competitive::ICoinRushTexts>();
    builder.RegisterEntryPoint<LocatedWhileAlive<Competitive::ICoinRushTexts>>();
    builder.Register<BracketRetryConfirmation>(Lifetime::Singleton).As<Competitive::IBracketRetryConfirmation>();
    // As with the other slots, this one is emptied again when the container goes, unless another
    // service has taken it, so readers have to allow for null.
    builder.RegisterEntryPoint<LocatedWhileAlive<Competitive::IBracketRetryConfirmation>>();
}

}  // namespace Brask::Tezra::Bootstrap::Wirework
