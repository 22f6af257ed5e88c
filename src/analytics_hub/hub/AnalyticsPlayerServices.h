#pragma once
// What the hub's player, clan, settings and diagnostics handlers read besides the snapshot's
// services: the loyalty programme, the costume sets, the player document, the live-event ids,
// the popup analytics and the local clock. Each may be missing; a handler then leaves out what
// it would have read (a missing clock reads the device's).

#include <cstdint>
#include <functional>
#include <memory>

#include "analytics/core/PopupAnalytics.h"
#include "backend/ports/social/FtueFunnel.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "player/document/FeatureUnlock.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {
enum class EventType : int32_t;
}
namespace Brask::Tezra::LoyaltyProgram {
class LoyaltyProgramController;
}
namespace Brask::Tezra::Costumes {
class ICostumeSetController;
}
namespace Brask::Tezra::Player {
class IPlayerDocumentProvider;
}

namespace Brask::Tezra::Analytics::Hub {

struct PlayerEventServices {
    std::shared_ptr<LoyaltyProgram::LoyaltyProgramController> Loyalty;
    std::shared_ptr<Costumes::ICostumeSetController> CostumeSets;
    std::shared_ptr<Player::IPlayerDocumentProvider> PlayerDocument;
    // Adds "live_ops_ids" for the feature's running events.
    std::function<void(AnalyticsFields&, FeatureUnlock::FeatureUnlock)> FeatureLiveEventIds;
    // Adds "live_ops_ids" for the first running event of the kind; nothing when none runs.
    std::function<void(AnalyticsFields&, GameServer::Common::Models::Events::EventType)> EventTypeLiveEventIds;
    // When missing, the hub's own popup analytics over itself.
    std::shared_ptr<IPopupAnalytics> Popups;
    std::function<Runtime::DateTime()> LocalNow;

    // Whatever the service locator holds of them now (no live-event ids: the hub adds its own).
    static PlayerEventServices FromServiceLocator();
};

}  // namespace Brask::Tezra::Analytics::Hub
