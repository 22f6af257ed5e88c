/*
 * Answers one badge question from two sources, asked in a fixed order: the running costume chest
 * events first, then the wrapped Gacha resolver. The factory gathers the parts and decides which
 * resolver the caller gets, the combined one or the bare Gacha one. The combined resolver stores
 * no badge state, so each request looks at the events afresh.
 */
#include "costumes/costume_chest/event_screen/CostumeChestNotificationBadgeResolver.h"

#include <utility>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "costumes/ports/events/CostumeChestFreePullController.h"
#include "engine/Debug.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/Exception.h"
#include "server/model/events/CostumeEventConfigurations.h"
#include "ui/core/NotificationBadgeType.h"

namespace Brask::Tezra::Costumes::NotificationBadge {

CostumeChestNotificationBadgeResolver::CostumeChestNotificationBadgeResolver(
    std::shared_ptr<Events::IEventFetcher> events, std::shared_ptr<Events::CostumeChestFreePullController> freePulls,
    std::shared_ptr<UI::INotificationBadgeResolver> gachaResolver)
    : m_events(std::move(events)), m_freePulls(std::move(freePulls)), m_gachaResolver(std::move(gachaResolver)) {
    if (!m_events) throw Runtime::ArgumentNullException("events");
    if (!m_freePulls) throw Runtime::ArgumentNullException("freePullController");
    if (!m_gachaResolver) throw Runtime::ArgumentNullException("gachaResolver");
}

Runtime::Task<bool> CostumeChestNotificationBadgeResolver::GetNotificationState() {
    std::vector<Events::LiveEventPtr> running =
        m_events->GetRunningEvents<GameServer::Common::Models::Events::CostumeChestEventConfiguration>();
    // The empty check must come first, since front() on an empty vector is undefined. Later events
    // are not looked at: with two running and a free pull on the second alone, the Gacha badge
    // decides.
    if (!running.empty() && running.front() && m_freePulls->HasFreePull(*running.front())) co_return true;
    co_return co_await m_gachaResolver->GetNotificationState();
}

std::shared_ptr<UI::INotificationBadgeResolver> CostumeChestNotificationBadgeResolverFactory::Create(
    UI::IBadgeResolverFactoryProvider& provider) {
    std::shared_ptr<UI::IBadgeResolverFactory> gachaFactory =
        provider.GetResolverFactory(UI::NotificationBadgeType::Gacha);
    // The Gacha resolver is the fallback in both outcomes below, so its absence throws, while
    // missing controllers are tolerated.
    if (!gachaFactory) throw Runtime::InvalidOperationException("The badge provider has no Gacha badge factory");
    std::shared_ptr<UI::INotificationBadgeResolver> gacha = gachaFactory->Create(provider);
    if (!gacha) throw Runtime::InvalidOperationException("The Gacha badge factory made no resolver");
    auto events = ::ServiceLocator<Events::IEventController>::Service();
    auto freePulls = ::ServiceLocator<Events::CostumeChestFreePullController>::Service();
    // Tested before construction because the resolver's constructor throws on a null argument.
    if (!events || !freePulls) {
        Engine::Debug::LogWarning(
            "[CostumeChestNotificationBadge] No event controller or free-pull controller: the badge follows the "
            "Gacha badge alone");
        return gacha;
    }
    return std::make_shared<CostumeChestNotificationBadgeResolver>(std::move(events), std::move(freePulls),
                                                                   std::move(gacha));
}

}  // namespace Brask::Tezra::Costumes::NotificationBadge
