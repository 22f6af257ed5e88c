#pragma once
// Bird unlocks: the split of guest birds into regular and prioritized ones (a prioritized bird
// needs an extra bird key earmarked for it), the bird unlock controller that spends a key and adds
// the bird, and the order and recommendations of the unlock popup. Nothing here keeps state of its
// own: every answer reads the save and the configuration at the moment of the call.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "flock/birds/BirdUnlockEvents.h"
#include "flock/cards/ICardButton.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "game/deck/cards/CardProvider.h"
#include "game/deck/ports/saga/GuestBirdServices.h"
#include "player/controller/PlayerBirdQueries.h"
#include "player/controller/PlayerController.h"
#include "player/document/TutorialSections.h"
#include "player/sections/flock/config/BirdUnlockConfiguration.h"
#include "player/sections/flock/config/GuestBirdConfiguration.h"
#include "player/sections/game/deck/PrioritizedGuestBirds.h"
#include "runtime/di/IInstaller.h"
#include "server/model/costumes/BirdId.h"

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::Cards {

using BirdUnlockSource = Player::Ports::Game::BirdUnlockSource;
using BirdUnlockDataProvider = Commons::Persistence::IPersistentDataProvider<Player::BirdUnlockData>;
using GuestBirdConfigurationProvider =
    Commons::Configuration::IConfigurationDataProvider<Flock::GuestBirdConfiguration>;
using BirdUnlockConfigurationProvider =
    Commons::Configuration::IConfigurationDataProvider<Flock::BirdUnlockConfiguration>;
using BirdIdRepository = GameServer::Common::Models::Costumes::IBirdIdRepository;

// The player's owned cards and highest card level (the player controller serves both).
struct UnlockPlayer {
    std::shared_ptr<IGameCardRepository> OwnedCards;
    std::shared_ptr<Player::IMaxCardLevelProvider> MaxCardLevel;
    // The achievable bird cards (one per template, the owned tokens) of the kinds asked.
    std::vector<std::shared_ptr<Card>> AchievableCards(const CardProvider& provider, CardTypes ownedKinds) const;
};

class IPrioritizedGuestBirdCardController {
public:
    virtual ~IPrioritizedGuestBirdCardController() = default;
    virtual std::vector<std::shared_ptr<Card>> GetGuestBirdCards() = 0;
    virtual std::vector<std::shared_ptr<Card>> GetPrioritizedGuestBirdCards() = 0;
};

class PrioritizedGuestBirdCardController final : public IPrioritizedGuestBirdCardController {
public:
    PrioritizedGuestBirdCardController(std::shared_ptr<GuestBirdConfigurationProvider> configuration,
                                       std::shared_ptr<CardProvider> cardProvider, UnlockPlayer player);
    std::vector<std::shared_ptr<Card>> GetGuestBirdCards() override;
    std::vector<std::shared_ptr<Card>> GetPrioritizedGuestBirdCards() override;

private:
    std::vector<std::shared_ptr<Card>> Split(bool prioritized);
    std::shared_ptr<GuestBirdConfigurationProvider> m_configuration;
    std::shared_ptr<CardProvider> m_cardProvider;
    UnlockPlayer m_player;
};

// One earmark makes every extra bird key a prioritized one for these checks.
class PrioritizedGuestBirdUnlockController final : public IPrioritizedGuestBirdUnlockController {
public:
    PrioritizedGuestBirdUnlockController(std::shared_ptr<BirdUnlockDataProvider> birdUnlockData,
                                         std::shared_ptr<IGameCardRepository> playerCards,
                                         std::shared_ptr<Player::IPlayerUnlockedBirds> unlockedBirds,
                                         std::shared_ptr<GuestBirdConfigurationProvider> configuration,
                                         std::shared_ptr<BirdIdRepository> birdIds);
    bool HasUnlockableGuestBird() override;
    bool HasUnlockablePrioritizedGuestBird() override;
    bool HasPrioritizedGuestBirdKey() override;
    bool HasRegularGuestBirdKey() override;
    std::vector<std::string> GetLockedPrioritizedBirds() override;
    int32_t GetNumberOfPrioritizedGuestBirdKeys() override;

private:
    bool AnyLocked(bool prioritized);
    std::shared_ptr<Player::BirdUnlockData> Data() const;
    std::shared_ptr<BirdUnlockDataProvider> m_birdUnlockData;
    std::shared_ptr<IGameCardRepository> m_playerCards;
    std::shared_ptr<Player::IPlayerUnlockedBirds> m_unlockedBirds;
    std::shared_ptr<GuestBirdConfigurationProvider> m_configuration;
    std::shared_ptr<BirdIdRepository> m_birdIds;
};

class PrioritizedGuestBirdUnlockStatusProvider final : public IPrioritizedGuestBirdUnlockStatusProvider {
public:
    PrioritizedGuestBirdUnlockStatusProvider(std::shared_ptr<Saga::IGuestBirdCollection> guestBirds,
                                             std::shared_ptr<GuestBirdConfigurationProvider> configuration,
                                             std::shared_ptr<BirdIdRepository> birdIds);
    bool AreAllPrioritizedGuestBirdsUnlocked() override;
    bool AreAllGuestBirdsUnlocked() override;

private:
    bool AllUnlocked(bool prioritized);
    std::shared_ptr<Saga::IGuestBirdCollection> m_guestBirds;
    std::shared_ptr<GuestBirdConfigurationProvider> m_configuration;
    std::shared_ptr<BirdIdRepository> m_birdIds;
};

// Each builds a new instance from the service locator's services.
struct PrioritizedGuestBirdCardControllerFactory {
    static std::shared_ptr<IPrioritizedGuestBirdCardController> Create();
};
struct PrioritizedGuestBirdUnlockControllerFactory {
    static std::shared_ptr<IPrioritizedGuestBirdUnlockController> Create();
};
struct PrioritizedGuestBirdUnlockStatusProviderFactory {
    static std::shared_ptr<IPrioritizedGuestBirdUnlockStatusProvider> Create();
};

class IBirdUnlockController {
public:
    virtual ~IBirdUnlockController() = default;
    virtual void Unlock(const std::string& birdId, BirdUnlockSource source) = 0;
};

// Spends the key of the bird's kind and adds the bird (in the specific-unlocks mode, adds it
// without a key); BirdUnlockedEventArgs is sent only when a bird was unlocked. An id without a card
// template, or no key of the needed kind, is logged and changes nothing. A grant that fails gives
// the spent key back.
class BirdUnlockController final : public IBirdUnlockController, public Player::Ports::Game::IBirdUnlockController {
public:
    struct Services {
        std::shared_ptr<Cards::CardProvider> Provider;
        UnlockPlayer Owner;
        std::shared_ptr<Player::IPlayerDataBirdsController> Birds;
        std::shared_ptr<BirdUnlockDataProvider> BirdUnlockData;
        std::shared_ptr<Saga::IGuestBirdCollection> GuestBirds;
        std::shared_ptr<BirdUnlockConfigurationProvider> Configuration;
        std::shared_ptr<Commons::Logging::IDebugLogger> Logger;
        std::shared_ptr<GameStates::IEventManager> EventManager;
    };
    explicit BirdUnlockController(Services services);
    void Unlock(const std::string& birdId, BirdUnlockSource source) override;
    void UnlockBird(const std::string& birdId, BirdUnlockSource source) override { Unlock(birdId, source); }

private:
    void LogError(const std::string& message) const;
    Services m_services;
};

struct BirdUnlockControllerFactory {
    static std::shared_ptr<BirdUnlockController> Create();
};

class BirdUnlockOrderProvider final {
public:
    BirdUnlockOrderProvider(std::shared_ptr<CardProvider> cardProvider, UnlockPlayer player,
                            std::shared_ptr<Commons::Logging::IDebugLogger> logger,
                            std::shared_ptr<IPrioritizedGuestBirdCardController> guestCards);
    // Core cards then guest cards, ordered by `unlockOrder` when it lists every card's id; otherwise
    // logged and left in collection order.
    std::vector<std::shared_ptr<Card>> GetCardsInUnlockOrder(const std::vector<std::string>& unlockOrder,
                                                             CardTypes cardTypes, bool prioritized);

private:
    std::shared_ptr<CardProvider> m_cardProvider;
    UnlockPlayer m_player;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
    std::shared_ptr<IPrioritizedGuestBirdCardController> m_guestCards;
};

// Over the service locator's card provider, player, logger and prioritized guest bird cards.
struct BirdUnlockOrderProviderFactory {
    static std::shared_ptr<BirdUnlockOrderProvider> Create();
};

// A card button of the unlock popup.
using ICardButton = Flock::ICardButton;

class BirdUnlockRecommendationController final {
public:
    explicit BirdUnlockRecommendationController(std::shared_ptr<IGameCardRepository> playerCards);
    // Marks, for each recommended id in order, the first button of a bird the player does not own.
    void AddRecommendations(const std::vector<std::shared_ptr<ICardButton>>& cardButtons,
                            const std::vector<std::string>& birdUnlockRecommendations);

private:
    std::shared_ptr<IGameCardRepository> m_playerCards;
};

}  // namespace Brask::Tezra::Cards

namespace Brask::Tezra::Cards::Wirework {

// The prioritized guest bird services, each a transient answering its interface.
class PrioritizedGuestBirdInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Cards::Wirework
