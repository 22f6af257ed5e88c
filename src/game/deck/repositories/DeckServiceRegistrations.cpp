// The bird templates header goes before any Brask::Tezra::Frameworks declaration.
#include "game/deck/repositories/GameplayCardInitializer.h"
#include "game/deck/repositories/DeckServiceRegistrations.h"

#include <memory>

#include "game/deck/buildyourdeck/BuildYourDeckRunDeck.h"
#include "game/deck/buildyourdeck/DeckPopups.h"
#include "game/deck/cards/CardProvider.h"
#include "flock/cards/CardLevelCalculator.h"
#include "flock/cards/CardLevelTable.h"
#include "game/deck/birds/BirdHUDSpriteNames.h"
#include "game/deck/unlock/BirdUnlockPopupLauncher.h"
#include "flock/cards/FlockCardServices.h"
#include "game/deck/power/BirdPower.h"
#include "game/deck/shootables/ShootableFactory.h"
#include "game/run/setup/CardDealerChoice.h"
#include "commons/system/ServiceLocator.h"
#include "game/deck/repositories/GameCardRepositories.h"
#include "player/controller/PlayerController.h"
#include "engine/Debug.h"
#include "runtime/di/EntryPoints.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"

namespace Brask::Tezra::Cards::Wirework {

namespace {
using ::Runtime::DI::IObjectResolver;
using ::Runtime::DI::Lifetime;
using DeckServiceRegistrationsBirdIds = GameServer::Common::Models::Costumes::IBirdIdRepository;
template <class T>
using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<T>;

// Makes a dependency optional: the pointer starts out null and stays so if TryResolve fills
// nothing in. Callers have to test the result or hand it to something that accepts null.
template <class T>
std::shared_ptr<T> Optional(IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    return service;
}

// Builds the filtered view of the card templates. It resolves the concrete CardTemplateRepository,
// because this function is itself the factory of ICardTemplateRepository and asking for the
// interface would lead back here.
std::shared_ptr<ICardTemplateRepository> CreateCardTemplateRepository(IObjectResolver& resolver) {
    // The spells configuration is resolved as a requirement, while the bird ids may be null.
    ReleasedCardIdsRepositoryFactory released(resolver.Resolve<ConfigurationProvider<Rewards::SpellsConfiguration>>(),
                                              Optional<DeckServiceRegistrationsBirdIds>(resolver));
    return std::make_shared<FilteredCardTemplateRepository>(resolver.Resolve<CardTemplateRepository>(),
                                                            released.Create());
}

// Hands the resolved player data controller to the factory directly, so this path does not depend
// on the service locator having one, as the factory's Create without arguments does.
std::shared_ptr<IGameCardRepository> CreateGameCardRepository(IObjectResolver& resolver) {
    GameCard::Repository::GameCardRepositoryFactory factory(resolver.Resolve<Player::IGameDataProvider>(),
                                                            Optional<DeckServiceRegistrationsBirdIds>(resolver));
    return factory.Create(resolver.Resolve<Player::PlayerDataController>());
}
// Once the container is built, the runs reach their shootable factories through the service
// locator; without the bird templates or the costumes there is none (a warning says which).
// Once the container is built, the deck popups' entry points and the advice, which are reached
// from code that cannot be injected, find the launcher factory and the director's flags through
// the service locator.
class StoreDeckPopupServices final : public ::Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<IObjectResolver&>;
    using Factory = BuildYourDeck::IBuildYourDeckPopupLauncherFactory;
    using Flags = Commons::Repositories::IRepository<bool>;
    // Only the resolver's address is kept. Nothing is resolved before Start, so the resolver has
    // to be alive at least until then.
    explicit StoreDeckPopupServices(IObjectResolver& resolver) : m_resolver(&resolver) {}
    ~StoreDeckPopupServices() override {
        // The entry is cleared only while it still holds the instance Start stored, so a service
        // that somebody else has put there since stays in place. If Start never ran, m_factory is
        // null and the locator is not touched.
        if (m_factory && ::ServiceLocator<Factory>::Service() == m_factory)
            ::ServiceLocator<Factory>::SetService(nullptr);
        // The flags get their own check because they may be null even after a successful Start.
        if (m_flags && ::ServiceLocator<Flags>::Service() == m_flags) ::ServiceLocator<Flags>::SetService(nullptr);
    }
    void Start() override {
        // The instance is kept in a member because the destructor compares against it. The
        // launcher factory is registered as transient, so resolving it again would give a
        // different object and the comparison would fail.
        m_factory = m_resolver->Resolve<Factory>();
        ::ServiceLocator<Factory>::SetService(m_factory);
        // The flags are optional: without them the locator's entry stays as it was, and the
        // launcher factory stored above remains available.
        m_flags = Optional<Flags>(*m_resolver);
        if (m_flags) ::ServiceLocator<Flags>::SetService(m_flags);
    }

private:
    // Not owned.
    IObjectResolver* m_resolver;
    std::shared_ptr<Factory> m_factory;
    std::shared_ptr<Flags> m_flags;
};

// Start gathers three optional services and publishes a provider only when all of them are there.
// Otherwise it logs one warning and leaves the locator as it is, so a container without these
// services can still start.
class StoreRunShootableFactoryProvider final : public ::Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<IObjectResolver&>;
    explicit StoreRunShootableFactoryProvider(IObjectResolver& resolver) : m_resolver(&resolver) {}
    ~StoreRunShootableFactoryProvider() override {
        // m_provider is still null when Start gave up early, and the locator is then left alone.
        if (m_provider && ::ServiceLocator<Run::IRunShootableFactoryProvider>::Service() == m_provider)
            ::ServiceLocator<Run::IRunShootableFactoryProvider>::SetService(nullptr);
    }
    void Start() override {
        auto templates = Optional<Gameplay::Birds::IShootableBirdPrefabProvider>(*m_resolver);
        auto costumes = Optional<Costumes::IEquippedCostumeProvider>(*m_resolver);
        // The customizations are made of the costumes: asked only once those are there.
        auto customizations = costumes ? Optional<Gameplay::Birds::IBirdCustomizationProvider>(*m_resolver) : nullptr;
        // Names the first missing service in this order. With the templates present and the
        // costumes absent, customizations is null as well, but the warning speaks of "the equipped
        // costumes", which is the cause.
        const char* missing = !templates        ? "the bird templates"
                              : !costumes       ? "the equipped costumes"
                              : !customizations ? "the bird customizations"
                                                : nullptr;
        if (missing != nullptr) {
            Engine::Debug::LogWarning(std::string("Runs get no shootable factory: ") + missing + " are not registered");
            return;
        }
        // The three services go into the inner provider, and the outer one that wraps it is what
        // the runs find in the locator.
        m_provider = std::make_shared<Run::RunShootableFactoryProvider>(
            std::make_shared<Run::ShootableFactoryProvider>(templates, costumes, customizations));
        ::ServiceLocator<Run::IRunShootableFactoryProvider>::SetService(m_provider);
    }

private:
    IObjectResolver* m_resolver;
    std::shared_ptr<Run::IRunShootableFactoryProvider> m_provider;
};
// Once the container is built, the in-run card panel, made from scene templates, finds the gameplay
// card initializer through the service locator; the initializer is resolved at its first use.
class StoreGameplayCardInitializer final : public ::Runtime::DI::IStartable, public Run::IGameplayCardInitializer {
public:
    using Dependencies = std::tuple<IObjectResolver&>;
    // The resolver is used by Initialize as well, not just at start, so it has to stay alive until
    // the first card has been initialized.
    explicit StoreGameplayCardInitializer(IObjectResolver& resolver) : m_resolver(&resolver) {}
    ~StoreGameplayCardInitializer() override {
        // Shared pointers compare by address, so the non-owning m_self still matches its entry.
        // Clearing matters here: the entry does not keep this object alive, and one left behind
        // would point at a destroyed object.
        if (m_self && ::ServiceLocator<Run::IGameplayCardInitializer>::Service() == m_self)
            ::ServiceLocator<Run::IGameplayCardInitializer>::SetService(nullptr);
    }
    // A shared pointer made from an empty owner and an address has a use count of zero but still
    // tests as true, which the destructor's check relies on. Copies taken from the locator do not
    // prolong this object's life either.
    void Start() override {
        // Not owning: the locator's entry goes with this entry point.
        m_self = std::shared_ptr<Run::IGameplayCardInitializer>(std::shared_ptr<void>(), this);
        ::ServiceLocator<Run::IGameplayCardInitializer>::SetService(m_self);
    }
    void Initialize(Run::CardVisual& cardVisual, const std::shared_ptr<Card>& card, const std::string& overrideHatSet,
                    bool locked, int32_t renderQueue) override {
        // The first call resolves the initializer and later calls reuse it. If Resolve throws, the
        // member stays null and the next call tries again.
        if (!m_initializer) m_initializer = m_resolver->Resolve<GameplayCardInitializer>();
        m_initializer->Initialize(cardVisual, card, overrideHatSet, locked, renderQueue);
    }

private:
    IObjectResolver* m_resolver;
    // Points at this object without owning it; an owning pointer here would be a cycle that keeps
    // the object alive for good.
    std::shared_ptr<Run::IGameplayCardInitializer> m_self;
    std::shared_ptr<GameplayCardInitializer> m_initializer;
};
}  // namespace

// Only describes how the services are made: the lambdas run when a service is resolved, not here.
// A lambda may therefore ask for something that is registered further down or by another
// installer.
void RegisterCardServices(::Runtime::DI::IContainerBuilder& builder) {
    builder.RegisterEntryPoint<StoreRunShootableFactoryProvider>();
    builder.RegisterEntryPoint<StoreGameplayCardInitializer>();
    builder
        .Register<GameplayCardInitializer>(
            [](IObjectResolver& resolver) {
                // The player controller is required, while the costume controller may be null. The
                // initializer then leaves the costume of bird cards and the flock power sprite id
                // at their defaults.
                return std::make_shared<GameplayCardInitializer>(
                    std::make_shared<PlayerCardBonusMultipliers>(resolver.Resolve<Player::PlayerController>()),
                    Optional<Costumes::IDeckCostumeController>(resolver));
            },
            Lifetime::Singleton)
        .AsSelf();
    // Resolved once the costumes bring the equipped costume provider.
    builder.Register<Cardgame::BirdCustomizationProvider>(Lifetime::Singleton).AsImplementedInterfaces();
    // Registered under its own class only, which leaves the interface free for the filtered
    // repository registered next.
    builder
        .Register<CardTemplateRepository>(
            [](IObjectResolver& resolver) {
                return std::make_shared<CardTemplateRepository>(
                    resolver.Resolve<ConfigurationProvider<Flock::CardsConfiguration>>());
            },
            Lifetime::Singleton)
        .AsSelf();
    // Whoever asks for the interface gets released cards only; the unfiltered templates have to be
    // asked for by class.
    builder.Register<ICardTemplateRepository>(&CreateCardTemplateRepository, Lifetime::Singleton);
    builder
        .Register<CardLevelCalculator>(
            [](IObjectResolver& resolver) {
                return std::make_shared<CardLevelCalculator>(
                    resolver.Resolve<ConfigurationProvider<Flock::CardsConfiguration>>());
            },
            Lifetime::Singleton)
        .As<ICardLevelCalculator>();
    // The bird-unlock actions after a popup closes (the mailbox's, read through the service locator).
    builder.Register<Unlock::PopupClosedActionControllerFactory>(
        [](IObjectResolver& resolver) {
            return std::make_shared<Unlock::PopupClosedActionControllerFactory>(
                resolver.Resolve<Unlock::BirdUnlockSectionProvider>());
        },
        Lifetime::Singleton);
    // The HUD's bird pictures (read through the service locator).
    builder.Register<Flock::IBirdHUDSpriteNameProvider>(
        [](IObjectResolver& resolver) {
            return std::make_shared<BirdHUDSpriteNames>(
                resolver.Resolve<GameServer::Common::Models::Costumes::IBirdIdRepository>());
        },
        Lifetime::Singleton);
    // The card progress bars' level table (read through the service locator).
    builder.Register<Flock::ICardLevelTable>(
        [](IObjectResolver& resolver) {
            return std::make_shared<Flock::CardLevelTable>(
                resolver.Resolve<ConfigurationProvider<Flock::CardsConfiguration>>(),
                resolver.Resolve<Player::IMaxCardLevelProvider>());
        },
        Lifetime::Singleton);
    // Making the provider has a side effect: the same object is also published in the service
    // locator under two types. Class and interface share one registration, so both lead to the
    // same singleton.
    builder
        .Register<CardProvider>(
            [](IObjectResolver& resolver) {
                // Held weakly because the provider is stored in the service locator and may live
                // longer than the container. A strong capture would keep the player controller
                // alive along with it.
                std::weak_ptr<Player::PlayerController> player = resolver.Resolve<Player::PlayerController>();
                auto provider = std::make_shared<CardProvider>(
                    resolver.Resolve<ICardTemplateRepository>(),
                    resolver.Resolve<ConfigurationProvider<Flock::CardsConfiguration>>(),
                    resolver.Resolve<ConfigurationProvider<Rewards::SpellsConfiguration>>(), [player] {
                        // The lambda looks the controller up on each call, so it reports the
                        // spells unlocked at that moment. Once the controller is gone the list is
                        // empty.
                        auto controller = player.lock();
                        return controller ? controller->GetProgress()->UnlockedSpells : std::vector<std::string>{};
                    });
                // The game data and older code reach the card provider through the service locator.
                ::ServiceLocator<ICardProvider>::SetService(provider);
                ::ServiceLocator<CardProvider>::SetService(provider);
                // The entries are set when the provider is first resolved, not when it is
                // registered. Code that reads the locator earlier does not get this provider.
                return provider;
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<ICardProvider>();
}

void RegisterCardRepositoryServices(::Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<BuildYourDeck::BirdPowers>(
            [](IObjectResolver&) { return std::make_shared<BuildYourDeck::BirdPowers>(); }, Lifetime::Singleton)
        .As<IBirdPowers>();
    builder
        .Register<BuildYourDeck::TotalFlockPowers>(
            [](IObjectResolver&) { return std::make_shared<BuildYourDeck::TotalFlockPowers>(); }, Lifetime::Singleton)
        .As<Flock::ITotalFlockPowers>();
    // Can be resolved by class or by interface, and both give the same singleton.
    builder
        .Register<PlayerCardRepository>(
            [](IObjectResolver& resolver) {
                return std::make_shared<PlayerCardRepository>(resolver.Resolve<Player::PlayerDataController>());
            },
            Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    // The factory behind this makes its own PlayerCardRepository instead of taking the one
    // registered above. Neither keeps any cards, so both answer by asking a player data
    // controller.
    builder.Register<IGameCardRepository>(&CreateGameCardRepository, Lifetime::Singleton);
}

void RegisterBuildYourDeckServices(::Runtime::DI::IContainerBuilder& builder) {
    // Transient: each resolve makes a new factory, so no state is shared between two users of it.
    builder
        .Register<BuildYourDeck::BuildYourDeckFactory>(
            [](IObjectResolver&) { return std::make_shared<BuildYourDeck::BuildYourDeckFactory>(); },
            Lifetime::Transient)
        .AsSelf();
    builder
        .Register<BuildYourDeck::BuildYourDeckPopupLauncherFactory>(
            [](IObjectResolver& resolver) {
                // The flags are looked up anew for each factory made, and null is passed on when
                // none are registered.
                return std::make_shared<BuildYourDeck::BuildYourDeckPopupLauncherFactory>(
                    Optional<Commons::Repositories::IRepository<bool>>(resolver));
            },
            Lifetime::Transient)
        .AsSelf()
        .As<BuildYourDeck::IBuildYourDeckPopupLauncherFactory>();
    // Its Start resolves IBuildYourDeckPopupLauncherFactory as a requirement, so this entry point
    // depends on the interface registration just above and the two belong together.
    builder.RegisterEntryPoint<StoreDeckPopupServices>();
}

}  // namespace Brask::Tezra::Cards::Wirework
