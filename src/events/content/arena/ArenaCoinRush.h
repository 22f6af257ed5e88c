#pragma once
// The arena coin rush on the start screen: who may see it (a running arena coin-rush event and an
// unlocked arena) and whether its popup was already shown for the running event. The popup is shown
// once per event: the announcement is recorded in the event's stored data, and it counts only for
// the same event id and a time strictly inside the event's period.
//
// Main thread only.

#include <memory>

#include "events/content/access/EventAccess.h"
#include "runtime/time/DateTime.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::Saga {
class IFeatureGateLocator;
}

namespace Brask::Tezra::Events {
class EventController;
class ArenaCoinRushEventData;
}  // namespace Brask::Tezra::Events

namespace Brask::Tezra::Events::ArenaCoinRush {

using ArenaCoinRushEventPtr = std::shared_ptr<const GameServer::Common::Models::Events::Event>;

// Also an event feature access, so the event's button shows on the same rule.
class IArenaCoinRushAccessProvider : public Access::IEventFeatureAccessProvider {
public:
    // The first running arena coin-rush event, or none.
    virtual ArenaCoinRushEventPtr GetArenaCoinRushEvent() = 0;
};

class ArenaCoinRushAccessProvider final : public IArenaCoinRushAccessProvider {
public:
    // A missing service closes the feature.
    ArenaCoinRushAccessProvider(std::shared_ptr<Saga::IFeatureGateLocator> featureGateLocator,
                                std::shared_ptr<EventController> eventFetcher);
    // Over the service locator's gates and event controller.
    static std::shared_ptr<ArenaCoinRushAccessProvider> FromServiceLocator();

    // A running arena coin-rush event and an unlocked arena.
    bool IsAccessible() override;
    ArenaCoinRushEventPtr GetArenaCoinRushEvent() override;

private:
    std::shared_ptr<Saga::IFeatureGateLocator> m_featureGateLocator;
    std::shared_ptr<EventController> m_eventFetcher;
};

// The announcement record of an arena coin-rush event in its stored data.
class ArenaCoinRushAnnouncement {
public:
    // The record names the event and lies strictly between its start and end.
    static bool HasAlreadyShown(const GameServer::Common::Models::Events::Event& event,
                                const ArenaCoinRushEventData& data);
    static void Register(const GameServer::Common::Models::Events::Event& event, ArenaCoinRushEventData& data,
                         Runtime::DateTime now);
};

}  // namespace Brask::Tezra::Events::ArenaCoinRush
