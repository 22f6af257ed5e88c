/*
 * Tells the container how to build the reward services. Services that state their own dependencies
 * are registered by type; the others get a lambda that receives the resolver and collects the
 * constructor arguments itself. The installers only add registrations, and the lambdas run later,
 * when the container builds the service, so a recipe may name a service that another installer
 * adds afterwards. Inside the lambdas, Resolve asks for what a service needs and Optional for what
 * it can be built without. One entry point also carries the reward art out of the container into
 * the service locator.
 */
#include "rewards/RewardsInstallers.h"

// The costume repository before the rest: its headers name Brask::Commons as Commons.
#include "server/model/costumes/IReadOnlyCostumeRepository.h"

#include "rewards/RewardsInitializers.h"
#include "bootstrap/commons/engine/RandomAdapter.h"
#include "player/controller/PlayerController.h"
#include "rewards/screens/FeatherBonusController.h"
#include "server/model/costumes/BirdId.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "player/controller/IGameDataProvider.h"
#include "rewards/core/RewardUtility.h"
#include "rewards/factory/ConfiguredRewardFactory.h"
#include "rewards/factories/InnerRewardFactories.h"
#include "rewards/factories/InnerRewardFactoryCollection.h"
#include "rewards/factory/RewardFactory.h"
#include "player/controller/PlayerDataController.h"
#include "rewards/jackpot/JackpotEggController.h"
#include "rewards/replacement/RewardReplacement.h"
#include "rewards/player/PlayerRewardServices.h"
#include "rewards/system/FeatRewardSystem.h"
#include "rewards/system/RewardSystem.h"
#include "rewards/blueprints/RewardBlueprintRepositories.h"
#include "rewards/conversion/RewardConversion.h"
#include "rewards/core/RewardServiceProviders.h"
#include "rewards/mapping/ResourceMapper.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/spells/Spells.h"
#include "rewards/timed/TimedRewards.h"
#include "rewards/ui/MapRewardArtFactory.h"
#include "rewards/ui/RewardArtFactories.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "rewards/classes/RewardClasses.h"
#include "rewards/screens/ExtraCardReward.h"
#include "rewards/screens/LegacyRewardAmountController.h"
#include "rewards/screens/RewardArt.h"
#include "rewards/screens/RewardHandoutScreen.h"
#include "ui/core/IUICore.h"
#include "runtime/di/EntryPoints.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Rewards::Wirework {

using Runtime::DI::Lifetime;

namespace {

// Gives null for a service the container cannot supply. The pointer starts null and the answer of
// TryResolve is not looked at, so the pointer itself tells whether something was found. Use it
// only where the receiver accepts null, and Resolve where the service is required.
template <class T>
std::shared_ptr<T> Optional(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    return service;
}

// The screens that are not built by the container find the reward art in the
// service locator.
class RewardArtLocation final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<Screens::IRewardArt>>;
    explicit RewardArtLocation(std::shared_ptr<Screens::IRewardArt> art) : m_art(std::move(art)) {}
    // Takes the art out of the locator when the container lets this object go, so that the locator
    // does not keep the art alive after its container.
    ~RewardArtLocation() override {
        // The locator is cleared only while it still holds this very art. If container B has
        // started and set its own art before container A is destroyed, A finds a different pointer
        // here and leaves B's art in place.
        if (ServiceLocator<Screens::IRewardArt>::Service() == m_art)
            ServiceLocator<Screens::IRewardArt>::SetService(nullptr);
    }
    // Until this runs the locator does not hold this art, so a screen that reads the locator
    // earlier than the container's entry points start will not find it.
    void Start() override { ServiceLocator<Screens::IRewardArt>::SetService(m_art); }

private:
    // Kept after Start because the destructor compares the locator's content with it.
    std::shared_ptr<Screens::IRewardArt> m_art;
};

}  // namespace

// Adds the client side of the rewards and then runs the nested installers on the same builder.
// They are plain temporaries called directly and keep no state, so everything they add belongs to
// the same container as the lines above them.
void RewardsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // A transient provider is built anew for each resolve, while the singletons among these
    // registrations are shared by all who ask the container for them.
    builder.Register<RewardFactoryProvider>(Lifetime::Transient).As<IRewardFactoryProvider>();
    builder.Register<ConfiguredRewardFactory>(Lifetime::Singleton).As<IConfiguredRewardFactory>();
    builder.Register<RewardSystemProvider>(Lifetime::Transient).As<IRewardSystemProvider>();
    builder.Register<RewardMerger>(Lifetime::Transient).AsImplementedInterfaces();
    // Registered under its own class only, so it has to be asked for as JackpotEggProvider and not
    // through an interface.
    builder.Register<JackpotEggProvider>(Lifetime::Singleton).AsSelf();
    builder.Register<UI::MapRewardArtFactory>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<RewardHttpRepositoryAdapter>(Lifetime::Singleton).As<IRewardHttpRepository>();
    RewardMappingsInstaller().Install(builder);
    ResourceMappingsInstaller().Install(builder);
    TimedRewardsInstaller().Install(builder);
    Blueprints::RegisterRewardBlueprintRepositories(builder);
}

// The order of these lines is part of the behaviour: the handlers are tried in the order they are
// registered, so a handler moved above another gets the first say on a reward that both would
// accept. Add a new one with that in mind.
void RewardMappingsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using namespace Mapping;
    builder.Register<ArenaCoinBoostRewardHandler>(Lifetime::Singleton).AsImplementedInterfaces();
    // AsSelf comes on top of the interfaces for the costume, costume evolution and feather
    // handlers, so code that needs the concrete class gets the same singleton that sits among the
    // handlers.
    builder.Register<CostumeRewardHandler>(Lifetime::Singleton).AsImplementedInterfaces().AsSelf();
    builder.Register<CostumeEvolutionRewardHandler>(Lifetime::Singleton).AsImplementedInterfaces().AsSelf();
    builder.Register<SpellRewardHandler>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<RainbowFeatherRewardHandler>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<FeatherRewardHandler>(Lifetime::Singleton).AsImplementedInterfaces().AsSelf();
    builder.Register<WalletRewardHandler>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<GachaRewardHandler>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<AvatarRewardHandler>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<SparklesRewardHandler>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<SagaEnergyRewardHandler>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<SeasonPointsRewardHandler>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<RandomFeatherRewardHandler>(Lifetime::Singleton).AsImplementedInterfaces();
    // The mapper is asked for by its class, both by its initializer and by the reward art factory
    // in RewardInstaller. As a singleton, it lets the art factory use the tables that the
    // initializer loaded.
    builder.Register<RewardMapper>(Lifetime::Singleton).AsSelf();
    // Transient is enough here because the initializer holds nothing but a pointer to the shared
    // mapper: whichever copy is asked to load, the result ends up in the one mapper.
    builder.Register<Rewards::Initializers::RewardMapperInitializer>(Lifetime::Transient).AsImplementedInterfaces();
    InstallRewardReplacers(builder);
}

// Install of this class already calls it, so an installer that runs the whole class must not call
// it again. The order of the lines is the order of registration, as with the handlers.
void RewardMappingsInstaller::InstallRewardReplacers(Runtime::DI::IContainerBuilder& builder) {
    using namespace Mapping;
    builder.Register<OwnedCostumeReplacer>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<OwnedCostumeEvolutionReplacer>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<LockedBirdReplacer>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<RainbowRaveReplacer>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<ArenaCoinBoostReplacer>(Lifetime::Singleton).AsImplementedInterfaces();
}

// The handlers are registered as IResourceHandler and not under their own classes, so they can be
// reached only through that interface. Being transient, a handler is built anew for each resolve,
// so data that must outlast one handler has to live in a shared service. Their order counts in the
// same way as that of the reward handlers.
void ResourceMappingsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using namespace Mapping;
    // One mapper for the container, found by its class; the handlers below are its transient
    // counterparts.
    builder.Register<ResourceMapper>(Lifetime::Singleton).AsSelf();
    builder.Register<ArenaTicketResourceHandler>(Lifetime::Transient).As<IResourceHandler>();
    builder.Register<AvatarResourceHandler>(Lifetime::Transient).As<IResourceHandler>();
    builder.Register<BlackPearlsResourceHandler>(Lifetime::Transient).As<IResourceHandler>();
    builder.Register<FeathersResourceHandler>(Lifetime::Transient).As<IResourceHandler>();
    builder.Register<FreeBirdsTokenResourceHandler>(Lifetime::Transient).As<IResourceHandler>();
    builder.Register<FreeGachaResourceHandler>(Lifetime::Transient).As<IResourceHandler>();
    builder.Register<HardCurrencyResourceHandler>(Lifetime::Transient).As<IResourceHandler>();
    builder.Register<LegendaryGachaResourceHandler>(Lifetime::Transient).As<IResourceHandler>();
    builder.Register<PremiumGachaResourceHandler>(Lifetime::Transient).As<IResourceHandler>();
    builder.Register<RainbowFeathersResourceHandler>(Lifetime::Transient).As<IResourceHandler>();
    builder.Register<SpellResourceHandler>(Lifetime::Transient).As<IResourceHandler>();
    builder.Register<TofEntryTicketResourceHandler>(Lifetime::Transient).As<IResourceHandler>();
    builder.Register<TofExpressTicketResourceHandler>(Lifetime::Transient).As<IResourceHandler>();
    builder.Register<CostumeResourceHandler>(Lifetime::Transient).As<IResourceHandler>();
    builder.Register<RandomCostumeResourceHandler>(Lifetime::Transient).As<IResourceHandler>();
    builder.Register<JackpotEggResourceHandler>(Lifetime::Transient).As<IResourceHandler>();
    builder.Register<EventCurrencyResourceHandler>(Lifetime::Transient).As<IResourceHandler>();
    builder.Register<JackpotEggShardsResourceHandler>(Lifetime::Transient).As<IResourceHandler>();
    // The random costume handler's costume lookup.
    builder.Register<BirdCostumeProvider>(Lifetime::Singleton).AsImplementedInterfaces();
}

void TimedRewardsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using namespace Timed;
    // Both ways of asking lead to one registration and so to one controller. Two separate
    // registrations would give the callers by class and the callers by interface a controller
    // each, with timed rewards that do not know of one another.
    builder.Register<TimedRewardController>(Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
    builder.Register<InfiniteSagaEnergyController>(Lifetime::Singleton).AsSelf();
    builder.Register<InfiniteSpellController>(Lifetime::Singleton).AsSelf();
}

// The helpers called below only add recipes and read nothing from one another, so their order
// among themselves is free. What they name is looked up when the container builds the service, by
// which time the other installers have had their turn.
void RewardInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<RewardValidationService>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<JackpotEgg::JackpotEggController>(Lifetime::Singleton).AsImplementedInterfaces();
    RegisterFeatherBonusController(builder);
    builder.Register<RewardSystem>(Lifetime::Singleton).As<IRewardSystem>();
    // The feats' claims hand their rewards out through it.
    builder.Register<FeatRewardSystem>(Lifetime::Singleton).AsImplementedInterfaces();
    // The hand-out screen is the one the UI core pools.
    builder.Register<Screens::UICoreRewardHandoutScreenProvider>(Lifetime::Singleton)
        .As<Screens::IRewardHandoutScreenProvider>();
    RegisterPlayerServices(builder);
    RegisterRewardFactory(builder);
    RegisterBirdOfTheDayRewardIdentifierProvider(builder);
    RegisterRewardArt(builder);
    RegisterPresentation(builder);
}

// Both services are registered under the interface, and the lambda alone picks the class behind
// it. The adapter classes are therefore not resolvable by their own names, and replacing one means
// changing only its lambda.
void RewardInstaller::RegisterPlayerServices(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    builder.Register<Player::IRewardPlayerController>(
        [](IObjectResolver& resolver) {
            return std::make_shared<RewardPlayerController>(resolver.Resolve<Player::PlayerController>(),
                                                            resolver.Resolve<Player::PlayerDataController>());
        },
        Lifetime::Singleton);
    builder.Register<Events::IEagleShopDataProvider>(
        [](IObjectResolver& resolver) {
            return std::make_shared<PlayerEagleShopData>(resolver.Resolve<Player::PlayerDataController>());
        },
        Lifetime::Singleton);
}

// The presentation services take their dependencies through Optional, so they can be built in a
// container that has no localization, assets or events. The lookups happen once, while the
// singleton is built: a dependency that was null then stays null for that object.
void RewardInstaller::RegisterPresentation(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    builder
        .Register<Screens::RewardArt>(
            [](IObjectResolver& resolver) {
                // Each field is filled separately, so one missing service leaves its own field
                // null and does not affect the others.
                Screens::RewardContainerServices services;
                services.Localization = Optional<Frameworks::Localization::ILocalizationAdapter>(resolver);
                services.CostumeController = Optional<Costumes::ICostumeController>(resolver);
                services.Locale = Optional<Frameworks::Localization::ILocale>(resolver);
                return std::make_shared<Screens::RewardArt>(
                    Optional<::Brask::Frameworks::Assets::IAssetLoader>(resolver), std::move(services));
            },
            Lifetime::Singleton)
        .As<Screens::IRewardArt>();
    // The entry point asks for IRewardArt as its dependency, which makes the container build the
    // art registered just above. Since that is a singleton, the locator and the container hand out
    // the same object.
    builder.RegisterEntryPoint<RewardArtLocation>();
    builder
        .Register<Screens::PresentationRewardClasses>(
            [](IObjectResolver& resolver) {
                return std::make_shared<Screens::PresentationRewardClasses>(
                    Optional<Competitive::IExtraCardSpriteHelper>(resolver),
                    Optional<Flock::IBirdLocalization>(resolver),
                    Optional<Frameworks::Localization::ILocalizationAdapter>(resolver),
                    Optional<GameStates::IEventManager>(resolver));
            },
            Lifetime::Singleton)
        .As<Screens::IPresentationRewardClasses>();
    builder
        .Register<Screens::LegacyRewardAmountController>(
            [](IObjectResolver& resolver) {
                // The tuning object is made in every case, even when no game data provider is
                // registered; it then receives a null provider. The event controller, in contrast,
                // is passed on directly and may itself be null.
                return std::make_shared<Screens::LegacyRewardAmountController>(
                    std::make_shared<Classes::GameDataRewardTuning>(Optional<Player::IGameDataProvider>(resolver)),
                    Optional<Events::IEventController>(resolver));
            },
            Lifetime::Singleton)
        .As<Player::Ports::ILegacyRewardAmountController>();
}

// Gives the controller its card levels through a callback instead of a copy, so each decision
// reads the levels as they are at that moment and not as they were when the controller was built.
void RewardInstaller::RegisterFeatherBonusController(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<Screens::FeatherBonusController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                auto player = resolver.Resolve<Player::PlayerController>();
                // The callback keeps only a weak pointer, so it adds no ownership of the player
                // controller, independently of the pointer that the constructor receives directly.
                std::weak_ptr<Player::PlayerController> weakPlayer = player;
                // The random adapter is made on the spot and not resolved, so it belongs to this
                // controller and is not shared through the container.
                return std::make_shared<Screens::FeatherBonusController>(
                    [weakPlayer]() -> std::optional<std::unordered_map<std::string, int32_t>> {
                        // The lock holds the player controller alive until the callback returns,
                        // so it cannot be destroyed between the null test and the read.
                        auto locked = weakPlayer.lock();
                        // No value means that the player is gone, which a caller can tell apart
                        // from an empty map of levels. The return type of the lambda is spelled
                        // out because this return and the next one have different types.
                        if (!locked) return std::nullopt;
                        return locked->GetBirdCardLevels();
                    },
                    player, resolver.Resolve<Player::IGameDataProvider>(),
                    resolver.Resolve<GameServer::Common::Models::Costumes::IBirdIdRepository>(),
                    std::make_shared<Commons::Stagebind::RandomAdapter>());
            },
            Lifetime::Singleton)
        .As<Screens::IFeatherBonusController>();
}

// Needs the mapper that RewardMappingsInstaller registers, so RewardsInstaller has to have filled
// the same container before the factory is first resolved.
void RewardInstaller::RegisterRewardArt(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<UI::RewardArtFactory>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<UI::RewardArtFactory>(resolver.Resolve<Mapping::RewardMapper>());
            },
            Lifetime::Singleton)
        .As<UI::IRewardArtFactory>();
}

void RewardInstaller::RegisterBirdOfTheDayRewardIdentifierProvider(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<Factories::BirdOfTheDayRewardIdentifierProvider>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // CoreBirds is called once, when the singleton is built. The provider is then
                // found by its class, as no interface is registered for it.
                return std::make_shared<Factories::BirdOfTheDayRewardIdentifierProvider>(
                    Factories::CoreBirds(resolver.Resolve<Player::PlayerDataController>()));
            },
            Lifetime::Singleton)
        .AsSelf();
}

// The lambda captures nothing and the two helpers are static, so the recipe stays valid after the
// installer object is gone.
void RewardInstaller::RegisterRewardFactory(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<RewardFactory>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // C++ leaves open which of the two helpers runs first, so neither may rely on the
                // other having resolved something already.
                return std::make_shared<RewardFactory>(CreateRewardReplacementController(resolver),
                                                       CreateInnerRewardFactories(resolver));
            },
            Lifetime::Singleton)
        .AsImplementedInterfaces();
}

// Builds the replacement controller by hand from resolved services and two objects of its own, the
// replacer and the event provider, which are not registered and so cannot be resolved elsewhere.
std::shared_ptr<::Core::Rewards::IRewardReplacementController> RewardInstaller::CreateRewardReplacementController(
    Runtime::DI::IObjectResolver& resolver) {
    using namespace ::Core::Rewards;
    // Resolved once and handed to both the event provider and the controller, so that the two
    // judge replacements by the same events.
    auto eventController = resolver.Resolve<Events::IEventController>();
    auto replacementEventProvider = std::make_shared<ReplacementEventProvider>(
        eventController,
        resolver.Resolve<Commons::Configuration::IConfigurationDataProvider<Events::EventCurrencyConfiguration>>());
    return std::make_shared<RewardReplacementController>(eventController, resolver.Resolve<GameStates::IEventManager>(),
                                                         resolver.Resolve<Commons::ServerTime::IServerTime>(),
                                                         std::make_shared<RewardReplacer>(),
                                                         std::move(replacementEventProvider));
}

// Runs while the reward factory is being built. An inner factory registered by another installer
// must therefore not ask for the reward factory in its constructor, since that one does not exist
// yet.
std::vector<std::shared_ptr<UI::IInnerRewardFactory>> RewardInstaller::CreateInnerRewardFactories(
    Runtime::DI::IObjectResolver& resolver) {
    std::vector<std::shared_ptr<UI::IInnerRewardFactory>> factories =
        Factories::InnerRewardFactoryCollectionFactory(resolver).Create();
    // Registered factories go behind the built-in ones: with three from the collection and two
    // registered, the registered ones take positions 3 and 4. Without registered factories the
    // list stays as the collection made it. The move hands over the pointers and leaves the
    // factories themselves untouched.
    for (auto& registered : resolver.ResolveAll<UI::IInnerRewardFactory>()) factories.push_back(std::move(registered));
    return factories;
}

// Transient, so each resolve of the icon factory gives a new one, found by its class.
void SpellsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Spells::UI::SpellIconFactory>(Lifetime::Transient).AsSelf();
}

}  // namespace Brask::Tezra::Rewards::Wirework
