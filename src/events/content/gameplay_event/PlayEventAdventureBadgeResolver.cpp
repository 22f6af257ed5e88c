/*
 * Answers whether a badge is on with the play rule of one event. The factory collects the rule's
 * inputs from the service locator and builds a temporary evaluator factory, which the resolver
 * uses only in its constructor. GetNotificationState then asks the kept evaluator anew at each
 * call, so the answer is not fixed when the resolver is made.
 */
#include "events/content/gameplay_event/PlayEventAdventureBadgeResolver.h"

#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "events/content/gameplay_event/CanPlayEventEvaluators.h"
#include "events/core/controller/EventController.h"
#include "events/tower_climb/PowerGrindEventEvaluatorFactory.h"
#include "player/controller/PlayerBirdQueries.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/tasks/Task.h"
#include "saga/catalogue/GuestBirds.h"

namespace Brask::Tezra::Events::NotificationBadge {

PlayEventAdventureBadgeResolver::PlayEventAdventureBadgeResolver(GameplayEvent::ICanPlayEventEvaluatorFactory& factory,
                                                                 const GameServer::Common::Models::Events::Event& event)
    : m_canPlayEventEvaluator(factory.Create(event)) {}

Runtime::Task<bool> PlayEventAdventureBadgeResolver::GetNotificationState() {
    // The answer is worked out during the call and wrapped as a result; without an evaluator it is
    // false.
    return Runtime::FromResult(m_canPlayEventEvaluator != nullptr && m_canPlayEventEvaluator->CanPlay());
}

std::shared_ptr<UI::INotificationBadgeResolver> PlayEventAdventureBadgeResolverFactory::Create(
    UI::IBadgeResolverFactoryProvider&) {
    auto eventController = ::ServiceLocator<EventController>::Service();
    // Both are checked before *Data is dereferenced below. The fixed resolver gives the caller an
    // object to ask instead of a null pointer.
    if (eventController == nullptr || Data == nullptr) {
        Engine::Debug::LogError("The play badge of an event adventure has no event controller or event; it stays off.");
        return std::make_shared<UI::StaticStateBadgeResolver>(false);
    }
    auto unlockedBirds = ::ServiceLocator<Player::IPlayerUnlockedBirds>::Service();
    auto serverTime = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    auto powerGrind =
        std::make_shared<PowerGrind::PowerGrindEventEvaluatorFactory>(eventController, unlockedBirds, serverTime);
    // This local ends with Create, so the resolver must keep only the evaluator it gets and not
    // the factory reference.
    GameplayEvent::CanPlayEventEvaluatorFactory factory(
        eventController, unlockedBirds, ::ServiceLocator<Costumes::IReadOnlyCostumeInventoryController>::Service(),
        ::ServiceLocator<Saga::GuestBirdCollectionController>::Service(), serverTime, powerGrind);
    return std::make_shared<PlayEventAdventureBadgeResolver>(factory, *Data);
}

}  // namespace Brask::Tezra::Events::NotificationBadge
