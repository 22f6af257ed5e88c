/*
 * Binds services that take their data from elsewhere in the client to the interfaces their users
 * resolve. Install only records registrations; the lambdas take the resolver as an argument and
 * capture nothing, so dependencies are looked up when an instance is made, not while the builder
 * is being filled. Two small adapters, for costume controllers and for the spells' multiplier,
 * hold a shared controller and forward each call to it without keeping results. Apart from the
 * multiplier texts, which are transient, every registration here is a singleton.
 */
#include "client/ServiceOwnersWiring.h"

#include <memory>
#include <optional>
#include <utility>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/MultiplierLocalization.h"
#include "costumes/CostumeController.h"
#include "game/deck/birds/BirdHelpers.h"
#include "game/deck/screens/RainbowFeatherFlock.h"
#include "game/deck/shootables/ShootableVisualFactory.h"
#include "game/deck/views/SpellCardVisuals.h"
#include "game/ports/shell/InGameActionTutorial.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/document/TutorialSections.h"
#include "profile_screens/info_bars/PlayerInfoBarServices.h"
#include "rewards/ports/flock/BirdServices.h"
#include "rewards/ports/flock/RainbowFeatherFlock.h"
#include "rewards/ui/RewardArtFactories.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "saga/catalogue/BonusRewardController.h"
#include "shell/tutorials/InGameActionTutorial.h"

namespace Brask::Tezra::Wirework {

using Runtime::DI::IObjectResolver;
using Runtime::DI::Lifetime;

DeckCostumeControllerFactory::DeckCostumeControllerFactory(std::shared_ptr<Costumes::CostumeController> costumes)
    : m_costumes(std::move(costumes)) {}

// Asks the shared costume controller anew at each call and keeps nothing per user, so any reuse of
// controllers for the same user is up to CreateCostumeControllerFor.
std::shared_ptr<Costumes::IDeckCostumeController> DeckCostumeControllerFactory::CreateCostumeController(
    const Player::TEZRAUser& user) {
    return m_costumes->CreateCostumeControllerFor(user);
}

PlayerSpellScoreMultiplier::PlayerSpellScoreMultiplier(std::shared_ptr<Player::PlayerController> player)
    : m_player(std::move(player)) {}

// Computed again at each call, so a change in the player's cards or birds is seen at the next
// read. The two empty arguments stand for the other user and the hatchling, and Total() folds the
// multiplier info into the one number the port returns.
int32_t PlayerSpellScoreMultiplier::LowestBirdPowerCardMultiplier() {
    return m_player->GetCardMultiplierInfoForBirdWithLowestBirdpower(nullptr, std::nullopt).Total();
}

void ServiceOwnersWiringInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // Bound with AsSelf, so users resolve the concrete controller; no interface is offered for it
    // here.
    builder
        .Register<Saga::BonusRewardController>(
            [](IObjectResolver& resolver) {
                return std::make_shared<Saga::BonusRewardController>(
                    resolver.Resolve<Player::IGameDataProvider>(),
                    resolver.Resolve<Commons::Persistence::IPersistentDataProvider<Player::BonusRewardData>>(),
                    resolver.Resolve<Commons::ServerTime::IServerTime>());
            },
            Lifetime::Singleton)
        .AsSelf();
    builder.Register<Rewards::UI::RewardContainerFactory>(Lifetime::Singleton).AsImplementedInterfaces();
    // The one transient entry of this installer: each resolve yields its own instance, so state
    // kept in one is not shared with other users.
    builder.Register<Frameworks::Localization::MultiplierLocalization>(Lifetime::Transient).AsImplementedInterfaces();
    // Joins two separately registered services, the flock's bird names and the general
    // localization adapter. Both must be resolvable by the time the adapter is first asked for.
    builder
        .Register<Birds::BirdLocalizationAdapter>(
            [](IObjectResolver& resolver) {
                return std::make_shared<Birds::BirdLocalizationAdapter>(
                    resolver.Resolve<Flock::IBirdLocalization>(),
                    resolver.Resolve<Frameworks::Localization::ILocalizationAdapter>());
            },
            Lifetime::Singleton)
        .As<Birds::IBirdLocalizationAdapter>();
    builder.Register<Tutorials::InGameActionTutorialPresenterBuilder>(Lifetime::Singleton)
        .As<Tutorials::IInGameActionTutorialPresenterBuilder>();
    // Exposed only through the flock's port, so code that needs the multiplier does not have to
    // depend on the player controller.
    builder
        .Register<PlayerSpellScoreMultiplier>(
            [](IObjectResolver& resolver) {
                return std::make_shared<PlayerSpellScoreMultiplier>(resolver.Resolve<Player::PlayerController>());
            },
            Lifetime::Singleton)
        .As<Flock::ISpellScoreMultiplierSource>();
    builder
        .Register<DeckCostumeControllerFactory>(
            [](IObjectResolver& resolver) {
                return std::make_shared<DeckCostumeControllerFactory>(resolver.Resolve<Costumes::CostumeController>());
            },
            Lifetime::Singleton)
        .As<Costumes::IDeckCostumeControllerFactory>();
    // The bar provider and the particles below take nothing from the container, hence the unused
    // resolver parameter.
    builder
        .Register<Profile::PlayerInfoEnergyBarProvider>(
            [](IObjectResolver&) { return std::make_shared<Profile::PlayerInfoEnergyBarProvider>(); },
            Lifetime::Singleton)
        .As<Profile::IEnergyBarProvider>();
    builder
        .Register<Profile::PlayerInfoCurrencyBarParticles>(
            [](IObjectResolver&) { return std::make_shared<Profile::PlayerInfoCurrencyBarParticles>(); },
            Lifetime::Singleton)
        .As<Profile::ICurrencyBarParticles>();
    builder
        .Register<Deck::SpellCardVisuals>(
            [](IObjectResolver& resolver) {
                return std::make_shared<Deck::SpellCardVisuals>(resolver.Resolve<Player::IGameDataProvider>(),
                                                                resolver.Resolve<Player::PlayerController>());
            },
            Lifetime::Singleton)
        .As<Deck::ISpellCardVisuals>();
    builder.Register<GameCard::RainbowFeatherFlock>(Lifetime::Singleton).As<Flock::IRainbowFeatherFlock>();
    // The registered class and the interface have unlike names: a search for
    // IShootableVisualFactory's implementation in the deck ends at these templates.
    builder.Register<Cardgame::ShootableVisualTemplates>(Lifetime::Singleton).As<Deck::IShootableVisualFactory>();
    builder.Register<Birds::HandoutBirdTutorialLauncher>(Lifetime::Singleton).As<Flock::IBirdTutorialLauncher>();
}

}  // namespace Brask::Tezra::Wirework
