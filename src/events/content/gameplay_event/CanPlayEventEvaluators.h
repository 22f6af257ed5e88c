#pragma once
// Whether the player can play the next level of a live event now, as the play badge and the
// hub ask it. Every gameplay event shares the base rule (a level tile is next and no cooldown
// runs); the guest-bird, single-bird and costume events add a condition in front of it, the
// golden pig challenge has its own rule, and every other event cannot be played from here.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "server/model/events/Event.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::Player {
class IPlayerUnlockedBirds;
}
namespace Brask::Tezra::Costumes {
class IReadOnlyCostumeInventoryController;
}
namespace Brask::Tezra::Saga {
class GuestBirdCollectionController;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::PowerGrind {
class PowerGrindEventEvaluatorFactory;
}

namespace Brask::Tezra::Events {
class EventController;
class IGameplayChallengeEventData;
}  // namespace Brask::Tezra::Events

namespace Brask::Tezra::Events::GameplayEvent {

class ICanPlayEventEvaluator {
public:
    virtual ~ICanPlayEventEvaluator() = default;
    virtual bool CanPlay() = 0;
};

class ICanPlayEventEvaluatorFactory {
public:
    virtual ~ICanPlayEventEvaluatorFactory() = default;
    virtual std::shared_ptr<ICanPlayEventEvaluator> Create(const GameServer::Common::Models::Events::Event& event) = 0;
};

// Levels are left, the tile at CompletedLevels is a level, and the play cooldown is over.
class GameplayEventEvaluator final : public ICanPlayEventEvaluator {
public:
    GameplayEventEvaluator(std::shared_ptr<const GameServer::Common::Models::Events::GameplayEventConfiguration> config,
                           std::shared_ptr<IGameplayChallengeEventData> challengeEventData,
                           std::shared_ptr<Commons::ServerTime::IServerTime> serverTime);
    bool CanPlay() override;

private:
    std::shared_ptr<const GameServer::Common::Models::Events::GameplayEventConfiguration> m_eventConfig;
    std::shared_ptr<IGameplayChallengeEventData> m_challengeEventData;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
};

// Every guest bird is unlocked, then the inner rule.
class GuestBirdEventEvaluator final : public ICanPlayEventEvaluator {
public:
    // `allGuestBirdsUnlocked` asks the guest-bird collection at each call.
    GuestBirdEventEvaluator(std::shared_ptr<ICanPlayEventEvaluator> gameplayEventEvaluator,
                            std::function<bool()> allGuestBirdsUnlocked);
    bool CanPlay() override;

private:
    std::shared_ptr<ICanPlayEventEvaluator> m_gameplayEventEvaluator;
    std::function<bool()> m_allGuestBirdsUnlocked;
};

// The event's bird is unlocked, then the inner rule.
class SingleBirdEventEvaluator final : public ICanPlayEventEvaluator {
public:
    SingleBirdEventEvaluator(
        std::shared_ptr<ICanPlayEventEvaluator> gameplayEventEvaluator,
        std::shared_ptr<const GameServer::Common::Models::Events::GameplaySingleBirdEventConfiguration> configuration,
        std::shared_ptr<Player::IPlayerUnlockedBirds> playerUnlockedBirds);
    bool CanPlay() override;

private:
    std::shared_ptr<ICanPlayEventEvaluator> m_gameplayEventEvaluator;
    std::shared_ptr<const GameServer::Common::Models::Events::GameplaySingleBirdEventConfiguration> m_configuration;
    std::shared_ptr<Player::IPlayerUnlockedBirds> m_playerUnlockedBirds;
};

// A costume of the event's hat set is owned, then the inner rule.
class CostumeEventEvaluator final : public ICanPlayEventEvaluator {
public:
    CostumeEventEvaluator(
        std::shared_ptr<ICanPlayEventEvaluator> gameplayEventEvaluator,
        std::shared_ptr<const GameServer::Common::Models::Events::ICostumeEventConfiguration> configuration,
        std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> costumeController);
    bool CanPlay() override;

private:
    std::shared_ptr<ICanPlayEventEvaluator> m_gameplayEventEvaluator;
    std::shared_ptr<const GameServer::Common::Models::Events::ICostumeEventConfiguration> m_configuration;
    std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> m_costumeController;
};

// Not done, a free entry is left (or every entry is free), and the challenge's bird is unlocked.
// The challenge's data is read afresh at each call.
class GoldenPigChallengeEventEvaluator final : public ICanPlayEventEvaluator {
public:
    GoldenPigChallengeEventEvaluator(std::shared_ptr<EventController> eventController,
                                     std::shared_ptr<const GameServer::Common::Models::Events::Event> event,
                                     std::shared_ptr<Player::IPlayerUnlockedBirds> playerUnlockedBirds);
    bool CanPlay() override;

private:
    std::shared_ptr<EventController> m_eventController;
    std::shared_ptr<const GameServer::Common::Models::Events::Event> m_event;
    std::shared_ptr<const GameServer::Common::Models::Events::GameplayGoldenPigEventConfiguration> m_configuration;
    std::shared_ptr<Player::IPlayerUnlockedBirds> m_playerUnlockedBirds;
};

class CannotPlayEventEvaluator final : public ICanPlayEventEvaluator {
public:
    bool CanPlay() override { return false; }
};

// The evaluator of an event by its configuration: tower climb, guest birds, single bird,
// costume, golden pig, in that order; anything else cannot be played. It keeps the challenge
// data of the last gameplay event it was asked about.
class CanPlayEventEvaluatorFactory final : public ICanPlayEventEvaluatorFactory {
public:
    // `guestBirdCollection` may be null: the guest-bird events then count as not all unlocked.
    CanPlayEventEvaluatorFactory(
        std::shared_ptr<EventController> eventController,
        std::shared_ptr<Player::IPlayerUnlockedBirds> playerUnlockedBirds,
        std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> costumeController,
        std::shared_ptr<Saga::GuestBirdCollectionController> guestBirdCollection,
        std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
        std::shared_ptr<Tezra::PowerGrind::PowerGrindEventEvaluatorFactory> powerGrindEventEvaluatorFactory);
    std::shared_ptr<ICanPlayEventEvaluator> Create(const GameServer::Common::Models::Events::Event& event) override;

private:
    std::shared_ptr<ICanPlayEventEvaluator> Base(
        std::shared_ptr<const GameServer::Common::Models::Events::GameplayEventConfiguration> config) const;

    std::shared_ptr<EventController> m_eventController;
    std::shared_ptr<Player::IPlayerUnlockedBirds> m_playerUnlockedBirds;
    std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> m_costumeController;
    std::shared_ptr<Saga::GuestBirdCollectionController> m_guestBirdCollection;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<IGameplayChallengeEventData> m_challengeEventData;
    std::shared_ptr<Tezra::PowerGrind::PowerGrindEventEvaluatorFactory> m_powerGrindEventEvaluatorFactory;
};

}  // namespace Brask::Tezra::Events::GameplayEvent
