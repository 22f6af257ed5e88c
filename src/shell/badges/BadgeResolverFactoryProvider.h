#pragma once
// The badge layer's resolver factories by badge kind: the fixed "hidden" factory while the
// static-state rule says so (a disabled kind, failing criteria), asked before anything else, and
// otherwise the factory of the feature behind the kind. A kind without a factory for the overload
// asked raises ArgumentOutOfRangeException ("Resolver without data for {0} hasn't been defined." or
// "Resolver with data for {0} hasn't been defined."). Data reaches the factories as a std::any;
// SpecialEvents takes a std::shared_ptr<const Event>.
//
// Main thread only.

#include <any>
#include <memory>

#include "shell/badges/NotificationBadgeCriteria.h"
#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::Events::BossSwapPorts {
class IRunningEventFetcher;
}
namespace Brask::Tezra::Commons::Repositories {
template <class T>
class IRepository;
}

namespace Brask::Tezra::UI::NotificationBadge {

// What the features' factories are built over; what is missing is read from the service locator
// when a factory is asked for.
struct BadgeResolverServices {
    std::shared_ptr<IReadOnlyNotificationBadgeVisibilityTracker> VisibilityTracker;
    std::shared_ptr<Events::BossSwapPorts::IRunningEventFetcher> RunningEvents;
    std::shared_ptr<Commons::Repositories::IRepository<bool>> DirectorFlags;
};

class BadgeResolverFactoryProvider final : public IBadgeResolverFactoryProvider {
public:
    explicit BadgeResolverFactoryProvider(
        std::shared_ptr<IStaticStateResolverUsageEvaluator> staticStateResolverUsageEvaluator,
        BadgeResolverServices services = {});

    std::shared_ptr<IBadgeResolverFactory> GetResolverFactory(NotificationBadgeType type) override;
    std::shared_ptr<IBadgeResolverFactory> GetResolverFactory(NotificationBadgeType type, std::any data) override;

private:
    std::shared_ptr<IBadgeResolverFactory> StaticStateFactoryIfRuled(NotificationBadgeType type);
    BadgeResolverServices Resolved() const;

    std::shared_ptr<IStaticStateResolverUsageEvaluator> m_staticStateResolverUsageEvaluator;
    BadgeResolverServices m_services;
};

}  // namespace Brask::Tezra::UI::NotificationBadge
