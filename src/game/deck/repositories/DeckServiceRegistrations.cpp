// The bird templates header goes before any Brask::Tezra::Frameworks declaration.
#include "game/deck/repositories/GameplayCardInitializer.h"
#include "game/deck/repositories/DeckServiceRegistrations.h"

#include <memory>

#include "game/deck/buildyourdeck/BuildYourDeckRunDeck.h"
#include "game/deck/cards/CardProvider.h"
#include "game/deck/ports/flock/FlockCardServices.h"
#include "game/deck/power/BirdPower.h"
#include "game/run/setup/CardDealerChoice.h"
#include "commons/system/ServiceLocator.h"
#include "game/deck/repositories/GameCardRepositories.h"
#include "player/controller/PlayerController.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"

namespace Brask::Tezra::Cards::Wirework {

namespace {
using ::Runtime::DI::IObjectResolver;
using ::Runtime::DI::Lifetime;
using BirdIds = GameServer::Common::Models::Costumes::IBirdIdRepository;
template <class T>
using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<T>;

template <class T>
std::shared_ptr<T> Optional(IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    return service;
}

std::shared_ptr<ICardTemplateRepository> CreateCardTemplateRepository(IObjectResolver& resolver) {
    ReleasedCardIdsRepositoryFactory released(resolver.Resolve<ConfigurationProvider<Rewards::SpellsConfiguration>>(),
                                              Optional<BirdIds>(resolver));
    return std::make_shared<FilteredCardTemplateRepository>(resolver.Resolve<CardTemplateRepository>(),
                                                            released.Create());
}

std::shared_ptr<IGameCardRepository> CreateGameCardRepository(IObjectResolver& resolver) {
    GameCard::Repository::GameCardRepositoryFactory factory(resolver.Resolve<Player::IGameDataProvider>(),
                                                            Optional<BirdIds>(resolver));
    return factory.Create(resolver.Resolve<Player::PlayerDataController>());
}
}  // namespace

void RegisterCardServices(::Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<GameplayCardInitializer>(
            [](IObjectResolver& resolver) {
                return std::make_shared<GameplayCardInitializer>(
                    std::make_shared<PlayerCardBonusMultipliers>(resolver.Resolve<Player::PlayerController>()),
                    Optional<Costumes::IDeckCostumeController>(resolver));
            },
            Lifetime::Singleton)
        .AsSelf();
    // Resolved once the costumes bring the equipped costume provider.
    builder.Register<Cardgame::BirdCustomizationProvider>(Lifetime::Singleton).AsImplementedInterfaces();
    builder
        .Register<CardTemplateRepository>([](IObjectResolver&) { return std::make_shared<CardTemplateRepository>(); },
                                          Lifetime::Singleton)
        .AsSelf();
    builder.Register<ICardTemplateRepository>(&CreateCardTemplateRepository, Lifetime::Singleton);
    builder
        .Register<CardProvider>(
            [](IObjectResolver& resolver) {
                std::weak_ptr<Player::PlayerController> player = resolver.Resolve<Player::PlayerController>();
                auto provider = std::make_shared<CardProvider>(
                    resolver.Resolve<ICardTemplateRepository>(),
                    resolver.Resolve<ConfigurationProvider<Flock::CardsConfiguration>>(),
                    resolver.Resolve<ConfigurationProvider<Rewards::SpellsConfiguration>>(), [player] {
                        auto controller = player.lock();
                        return controller ? controller->GetProgress()->UnlockedSpells : std::vector<std::string>{};
                    });
                // The game data and older code reach the card provider through the service locator.
                ::ServiceLocator<ICardProvider>::SetService(provider);
                ::ServiceLocator<CardProvider>::SetService(provider);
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
        .Register<PlayerCardRepository>(
            [](IObjectResolver& resolver) {
                return std::make_shared<PlayerCardRepository>(resolver.Resolve<Player::PlayerDataController>());
            },
            Lifetime::Singleton)
        .AsSelf()
        .AsImplementedInterfaces();
    builder.Register<IGameCardRepository>(&CreateGameCardRepository, Lifetime::Singleton);
}

void RegisterBuildYourDeckServices(::Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<BuildYourDeck::BuildYourDeckFactory>(
            [](IObjectResolver&) { return std::make_shared<BuildYourDeck::BuildYourDeckFactory>(); },
            Lifetime::Transient)
        .AsSelf();
}

}  // namespace Brask::Tezra::Cards::Wirework
