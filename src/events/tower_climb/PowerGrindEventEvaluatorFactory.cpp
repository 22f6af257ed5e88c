/*
 * Builds the chain of objects that tells whether a tower climb can be played: a progression
 * controller over the event's data, a bird state provider over that, and the evaluator on top.
 * Each call makes a new chain. A refusal comes back as an evaluator that answers no, so callers
 * need not test for null.
 */
#include "events/tower_climb/PowerGrindEventEvaluatorFactory.h"

#include "engine/Debug.h"
#include "events/content/gameplay_event/CanPlayEventEvaluators.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/tower_climb/progression/PowerGrindProgressionController.h"
#include "events/tower_climb/progression/PowerGrindRewardMultiplier.h"
#include "events/tower_climb/runs/PowerGrindEventEvaluator.h"
#include "events/tower_climb/states/PowerGrindEventBirdStateProvider.h"
#include "commons/system/ServiceLocator.h"

namespace Brask::Tezra::PowerGrind {

PowerGrindEventEvaluatorFactory::PowerGrindEventEvaluatorFactory(
    std::shared_ptr<Events::EventController> eventController,
    std::shared_ptr<Player::IPlayerUnlockedBirds> playerUnlockedBirds,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
    std::shared_ptr<PowerGrindNotificationBadgeStateController> badgeStateController,
    std::shared_ptr<PowerGrindRewardMultiplier> rewardMultiplier)
    : m_eventController(std::move(eventController)),
      m_playerUnlockedBirds(std::move(playerUnlockedBirds)),
      m_serverTime(std::move(serverTime)),
      m_badgeStateController(std::move(badgeStateController)),
      m_rewardMultiplier(std::move(rewardMultiplier)) {}

std::shared_ptr<Events::GameplayEvent::ICanPlayEventEvaluator> PowerGrindEventEvaluatorFactory::Create(
    const GameServer::Common::Models::Events::Event& event) {
    namespace Models = GameServer::Common::Models::Events;
    // The controller is needed below for the event's data, and the type must be known before the
    // event is read as a climb.
    if (!event.Is<Models::PowerGrindEventConfiguration>() || !m_eventController) {
        return std::make_shared<Events::GameplayEvent::CannotPlayEventEvaluator>();
    }
    // A typed event keeps the configuration it holds; any other is read from its data.
    using TypedPowerGrindEvent = PowerGrindEventEvaluator::PowerGrindEvent;
    // The pointer form of the cast gives null on another class instead of throwing. A match is
    // copied into a shared event, since the evaluator may outlive the caller's reference.
    const auto* held = dynamic_cast<const TypedPowerGrindEvent*>(&event);
    auto typed =
        held ? std::make_shared<const TypedPowerGrindEvent>(*held)
             : std::make_shared<const TypedPowerGrindEvent>(event.ToEvent<Models::PowerGrindEventConfiguration>());
    // A climb without chapters has no bird to play.
    if (!typed->Configuration() || !typed->Configuration()->BirdChapters)
        return std::make_shared<Events::GameplayEvent::CannotPlayEventEvaluator>();
    // Looked up at each call when the constructor was given none, and not stored, so a service
    // registered after this factory was made is still found.
    auto badges = m_badgeStateController ? m_badgeStateController
                                         : ::ServiceLocator<PowerGrindNotificationBadgeStateController>::Service();
    auto multiplier = m_rewardMultiplier ? m_rewardMultiplier : ::ServiceLocator<PowerGrindRewardMultiplier>::Service();
    // Logged, because otherwise the climb would read as not playable with nothing in the event to
    // explain it.
    if (!multiplier) {
        Engine::Debug::LogError(
            "The tower climb's reward multiplier is not registered; the climb reads as not playable");
        return std::make_shared<Events::GameplayEvent::CannotPlayEventEvaluator>();
    }
    auto data = m_eventController->GetEventDataComponent<Events::PowerGrindEventData>(event);
    // The order follows the dependencies: the bird states take this controller, and the evaluator
    // takes the bird states.
    auto progression = std::make_shared<PowerGrindProgressionController>(typed, data, m_serverTime, multiplier);
    auto states = std::make_shared<PowerGrindEventBirdStateProvider>(progression, m_playerUnlockedBirds, m_serverTime);
    return std::make_shared<PowerGrindEventEvaluator>(typed, states, badges);
}

}  // namespace Brask::Tezra::PowerGrind
