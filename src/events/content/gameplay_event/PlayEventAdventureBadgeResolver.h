#pragma once
// The badge on a gameplay event hub's Play button: lit while the event's next level can be
// played. The factory takes its services from the service locator when the badge layer asks it
// for a resolver; the resolver makes its evaluator once and asks it at each refresh.
//
// Main thread only.

#include <any>
#include <memory>

#include "server/model/events/Event.h"
#include "ui/core/BadgeResolverFactories.h"

namespace Brask::Tezra::Events::GameplayEvent {
class ICanPlayEventEvaluator;
class ICanPlayEventEvaluatorFactory;
}  // namespace Brask::Tezra::Events::GameplayEvent

namespace Brask::Tezra::Events::NotificationBadge {

class PlayEventAdventureBadgeResolver final : public UI::INotificationBadgeResolver {
public:
    PlayEventAdventureBadgeResolver(GameplayEvent::ICanPlayEventEvaluatorFactory& factory,
                                    const GameServer::Common::Models::Events::Event& event);
    Runtime::Task<bool> GetNotificationState() override;

private:
    std::shared_ptr<GameplayEvent::ICanPlayEventEvaluator> m_canPlayEventEvaluator;
};

// Its data is the event (a std::shared_ptr<const Event>).
class PlayEventAdventureBadgeResolverFactory final
    : public UI::BadgeResolverFactory<std::shared_ptr<const GameServer::Common::Models::Events::Event>> {
public:
    explicit PlayEventAdventureBadgeResolverFactory(const std::any& data) : BadgeResolverFactory(data) {}
    // Without the event controller in the service locator, or without an event, the badge stays
    // off (and says why in the log).
    std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider& provider) override;
};

}  // namespace Brask::Tezra::Events::NotificationBadge
