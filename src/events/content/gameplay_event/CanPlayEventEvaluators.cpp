/*
 * Decides for a live event whether its next level can be played now. The factory's Create picks an
 * evaluator from the event's configuration type, and CanPlay then gives the answer on each call.
 * The guest-bird, single-bird and costume evaluators wrap the base evaluator and ask it only after
 * their own condition holds; the golden pig evaluator stands alone. Create stores the event's
 * challenge data in a member that Base reads, so that member has to be filled before Base runs.
 */
#include "events/content/gameplay_event/CanPlayEventEvaluators.h"

#include "bootstrap/commons/time/IServerTime.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/tower_climb/PowerGrindEventEvaluatorFactory.h"
#include "player/controller/PlayerBirdQueries.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "saga/catalogue/GuestBirds.h"
#include "server/model/events/PowerGrindEventConfiguration.h"

namespace Brask::Tezra::Events::GameplayEvent {

namespace Models = ::Brask::Tezra::GameServer::Common::Models::Events;

// Any of the three pointers may be null here; CanPlay then answers false.
GameplayEventEvaluator::GameplayEventEvaluator(std::shared_ptr<const Models::GameplayEventConfiguration> config,
                                               std::shared_ptr<IGameplayChallengeEventData> challengeEventData,
                                               std::shared_ptr<Commons::ServerTime::IServerTime> serverTime)
    : m_eventConfig(std::move(config)),
      m_challengeEventData(std::move(challengeEventData)),
      m_serverTime(std::move(serverTime)) {}

bool GameplayEventEvaluator::CanPlay() {
    if (!m_eventConfig || !m_challengeEventData || !m_serverTime) return false;
    // The count of completed levels doubles as the index of the next tile. With 5 tiles, 2
    // completed looks at index 2, the third tile, while 5 completed is past the end and gives
    // false.
    const int32_t completed = m_challengeEventData->CompletedLevels();
    const auto& tiles = m_eventConfig->TilesOrEmpty();
    if (completed < 0 || static_cast<size_t>(completed) >= tiles.size()) return false;
    // A next tile without run settings is not a level, so nothing can be played on it.
    if (!tiles[static_cast<size_t>(completed)].RunSettings.has_value()) return false;
    // The comparison is strict: at the very moment the cooldown ends the answer is still false.
    return m_challengeEventData->PlayCooldown() < m_serverTime->Now();
}

GuestBirdEventEvaluator::GuestBirdEventEvaluator(std::shared_ptr<ICanPlayEventEvaluator> gameplayEventEvaluator,
                                                 std::function<bool()> allGuestBirdsUnlocked)
    : m_gameplayEventEvaluator(std::move(gameplayEventEvaluator)),
      m_allGuestBirdsUnlocked(std::move(allGuestBirdsUnlocked)) {}

bool GuestBirdEventEvaluator::CanPlay() {
    // The function is tested before it is called, because calling an empty std::function throws.
    return m_allGuestBirdsUnlocked && m_allGuestBirdsUnlocked() && m_gameplayEventEvaluator->CanPlay();
}

SingleBirdEventEvaluator::SingleBirdEventEvaluator(
    std::shared_ptr<ICanPlayEventEvaluator> gameplayEventEvaluator,
    std::shared_ptr<const Models::GameplaySingleBirdEventConfiguration> configuration,
    std::shared_ptr<Player::IPlayerUnlockedBirds> playerUnlockedBirds)
    : m_gameplayEventEvaluator(std::move(gameplayEventEvaluator)),
      m_configuration(std::move(configuration)),
      m_playerUnlockedBirds(std::move(playerUnlockedBirds)) {}

bool SingleBirdEventEvaluator::CanPlay() {
    // The null check must stay first, since the operands run from left to right; a missing bird
    // service means not playable.
    return m_playerUnlockedBirds != nullptr && m_playerUnlockedBirds->UnlockedBird(m_configuration->BirdIdentifier) &&
           m_gameplayEventEvaluator->CanPlay();
}

CostumeEventEvaluator::CostumeEventEvaluator(
    std::shared_ptr<ICanPlayEventEvaluator> gameplayEventEvaluator,
    std::shared_ptr<const Models::ICostumeEventConfiguration> configuration,
    std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> costumeController)
    : m_gameplayEventEvaluator(std::move(gameplayEventEvaluator)),
      m_configuration(std::move(configuration)),
      m_costumeController(std::move(costumeController)) {}

bool CostumeEventEvaluator::CanPlay() {
    // Without a costume controller no ownership can be shown, so the event counts as not playable
    // and the inner rule is not asked.
    return m_costumeController != nullptr && m_costumeController->IsAnyCostumeOwnedOfSet(m_configuration->HatSetId()) &&
           m_gameplayEventEvaluator->CanPlay();
}

// The configuration is read from m_event and not from the parameter, which has been moved from by
// then. This relies on m_event being declared before m_configuration, as members are initialized
// in declaration order.
GoldenPigChallengeEventEvaluator::GoldenPigChallengeEventEvaluator(
    std::shared_ptr<EventController> eventController, std::shared_ptr<const Models::Event> event,
    std::shared_ptr<Player::IPlayerUnlockedBirds> playerUnlockedBirds)
    : m_eventController(std::move(eventController)),
      m_event(std::move(event)),
      m_configuration(m_event->ToEvent<Models::GameplayGoldenPigEventConfiguration>().Configuration()),
      m_playerUnlockedBirds(std::move(playerUnlockedBirds)) {}

bool GoldenPigChallengeEventEvaluator::CanPlay() {
    auto data = m_eventController->GetEventDataComponent<GoldenPigChallengeEventData>(*m_event);
    if (data->EventDone) return false;
    // With a FreeEntryCount of 2, the entry is free at 0 and 1 used tickets and refused at 2.
    // TotallyFreeEntry skips the count altogether.
    if (m_configuration->TotallyFreeEntry || data->FreeEntryTicketsUsed < m_configuration->FreeEntryCount)
        return m_playerUnlockedBirds != nullptr && m_playerUnlockedBirds->UnlockedBird(m_configuration->BirdIdentifier);
    return false;
}

CanPlayEventEvaluatorFactory::CanPlayEventEvaluatorFactory(
    std::shared_ptr<EventController> eventController, std::shared_ptr<Player::IPlayerUnlockedBirds> playerUnlockedBirds,
    std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> costumeController,
    std::shared_ptr<Saga::GuestBirdCollectionController> guestBirdCollection,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
    std::shared_ptr<PowerGrind::PowerGrindEventEvaluatorFactory> powerGrindEventEvaluatorFactory)
    : m_eventController(std::move(eventController)),
      m_playerUnlockedBirds(std::move(playerUnlockedBirds)),
      m_costumeController(std::move(costumeController)),
      m_guestBirdCollection(std::move(guestBirdCollection)),
      m_serverTime(std::move(serverTime)),
      m_powerGrindEventEvaluatorFactory(std::move(powerGrindEventEvaluatorFactory)) {}

// Hands the evaluator its own share of the current challenge data, so a later Create for another
// event does not change evaluators already made.
std::shared_ptr<ICanPlayEventEvaluator> CanPlayEventEvaluatorFactory::Base(
    std::shared_ptr<const Models::GameplayEventConfiguration> config) const {
    return std::make_shared<GameplayEventEvaluator>(std::move(config), m_challengeEventData, m_serverTime);
}

std::shared_ptr<ICanPlayEventEvaluator> CanPlayEventEvaluatorFactory::Create(const Models::Event& event) {
    // Tested ahead of the gameplay check, so these events go to their own factory and leave
    // m_challengeEventData as it was.
    if (event.Is<Models::PowerGrindEventConfiguration>()) return m_powerGrindEventEvaluatorFactory->Create(event);
    if (!event.Is<Models::GameplayEventConfiguration>()) return std::make_shared<CannotPlayEventEvaluator>();

    m_challengeEventData = m_eventController->GetEventDataComponent<IGameplayChallengeEventData>(event);
    if (event.Is<Models::GameplayGuestBirdsEventConfiguration>()) {
        auto config = event.ToEvent<Models::GameplayGuestBirdsEventConfiguration>().Configuration();
        // The lambda captures the collection and not the factory, so the evaluator can outlive the
        // factory. A null collection yields false.
        std::function<bool()> allUnlocked = [collection = m_guestBirdCollection] {
            return collection != nullptr && collection->AreAllGuestBirdsUnlocked();
        };
        return std::make_shared<GuestBirdEventEvaluator>(Base(std::move(config)), std::move(allUnlocked));
    }
    if (event.Is<Models::GameplaySingleBirdEventConfiguration>()) {
        auto config = event.ToEvent<Models::GameplaySingleBirdEventConfiguration>().Configuration();
        // The configuration is copied into both arguments: argument evaluation order is
        // unspecified, so moving it into one could leave the other null.
        return std::make_shared<SingleBirdEventEvaluator>(Base(config), config, m_playerUnlockedBirds);
    }
    if (event.Is<Models::ICostumeEventConfiguration>()) {
        auto gameplay = event.ToEvent<Models::GameplayEventConfiguration>().Configuration();
        // The cast result shares ownership with the gameplay pointer, and it has to be taken
        // before that pointer is moved into Base.
        auto costume = std::dynamic_pointer_cast<const Models::ICostumeEventConfiguration>(gameplay);
        return std::make_shared<CostumeEventEvaluator>(Base(std::move(gameplay)), std::move(costume),
                                                       m_costumeController);
    }
    // The event is copied to the heap because the evaluator keeps it beyond this call, while the
    // caller's reference may end sooner.
    if (event.Is<Models::GameplayGoldenPigEventConfiguration>())
        return std::make_shared<GoldenPigChallengeEventEvaluator>(
            m_eventController, std::make_shared<const Models::Event>(event), m_playerUnlockedBirds);
    // A gameplay event of none of the kinds above ends here too, even though its challenge data
    // was fetched.
    return std::make_shared<CannotPlayEventEvaluator>();
}

}  // namespace Brask::Tezra::Events::GameplayEvent
