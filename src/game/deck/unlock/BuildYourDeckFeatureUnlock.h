#pragma once
// Deck building unlocks (feature BuildYourDeck) once the player owns enough birds: the tracker hears
// card and guest-bird unlocks and asks the handler to unlock. Its life runs from its creation to
// Teardown.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "game/deck/ports/social/FeatureUnlocks.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "player/sections/flock/config/BuildYourDeckConfiguration.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::BuildYourDeck {

struct GuestBirdUnlockSourceExtensions {
    // ArgumentOutOfRangeException "Unable to convert {0} to {1}" for GameStart and unknown values.
    static Player::FeatureUnlockSource ToFeatureUnlockSource(Player::Ports::Game::BirdUnlockSource source);
};

class IUnlockedBirdsCount {
public:
    virtual ~IUnlockedBirdsCount() = default;
    virtual int32_t Get() = 0;
};

// The player's bird cards, core and guest.
class UnlockedBirdsCount final : public IUnlockedBirdsCount {
public:
    explicit UnlockedBirdsCount(std::shared_ptr<Cards::IGameCardRepository> cards);
    int32_t Get() override;

private:
    std::shared_ptr<Cards::IGameCardRepository> m_cards;
};

class IBuildYourDeckFeatureUnlockTracker {
public:
    virtual ~IBuildYourDeckFeatureUnlockTracker() = default;
    virtual void Teardown() = 0;
};

// A card unlock (any card, any source) asks with SagaMap; a guest bird unlock with its converted
// source. A source that cannot be converted is logged and unlocks nothing.
class BuildYourDeckFeatureUnlockTracker final : public IBuildYourDeckFeatureUnlockTracker {
public:
    BuildYourDeckFeatureUnlockTracker(std::shared_ptr<Social::IFeatureUnlockHandler> handler,
                                      std::shared_ptr<GameStates::IEventManager> eventBus,
                                      std::shared_ptr<Commons::Logging::IDebugLogger> logger);
    ~BuildYourDeckFeatureUnlockTracker() override;
    BuildYourDeckFeatureUnlockTracker(const BuildYourDeckFeatureUnlockTracker&) = delete;
    BuildYourDeckFeatureUnlockTracker& operator=(const BuildYourDeckFeatureUnlockTracker&) = delete;
    void Teardown() override;

private:
    std::shared_ptr<Social::IFeatureUnlockHandler> m_handler;
    std::shared_ptr<GameStates::IEventManager> m_eventBus;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
    GameStates::EventHandlerKey m_guestKey{};
    GameStates::EventHandlerKey m_cardKey{};
    bool m_registered = false;
};

struct BuildYourDeckFeatureUnlockHandlerFactory {
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<Flock::BuildYourDeckConfiguration>;
    // The handler of BuildYourDeck, made by `handlers`: met when the unlocked birds reach
    // NumberOfBirdsRequired.
    static std::shared_ptr<Social::IFeatureUnlockHandler> Create(std::shared_ptr<IUnlockedBirdsCount> count,
                                                                 std::shared_ptr<ConfigurationProvider> configuration,
                                                                 std::shared_ptr<Saga::IFeatureUnlockData> data,
                                                                 Social::IFeatureUnlockHandlerFactory& handlers);
    // From the service locator's player controller, feature-unlock handlers, master data and
    // feature-unlock data.
    static std::shared_ptr<Social::IFeatureUnlockHandler> Create();
};

struct BuildYourDeckFeatureUnlockTrackerFactory {
    static std::shared_ptr<IBuildYourDeckFeatureUnlockTracker> Create();
};

}  // namespace Brask::Tezra::BuildYourDeck
