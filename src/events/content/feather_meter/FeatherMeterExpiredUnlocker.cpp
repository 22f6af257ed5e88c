/*
 * Walks the locked prioritized guest birds, asks the event controller about each, and pairs the
 * first match with its event record. The result is worked out anew on each call, with nothing
 * cached here.
 */
#include "events/content/feather_meter/FeatherMeterExpiredUnlocker.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "game/deck/unlock/BirdUnlock.h"
#include "player/sections/game/deck/PrioritizedGuestBirds.h"

namespace Brask::Tezra::Events::FeatherMeter {

FeatherMeterExpiredUnlocker::FeatherMeterExpiredUnlocker(
    std::shared_ptr<Cards::IPrioritizedGuestBirdUnlockController> prioritizedGuestBirds,
    std::shared_ptr<IFeatherMeterEventController> controller)
    : m_prioritizedGuestBirds(std::move(prioritizedGuestBirds)), m_controller(std::move(controller)) {}

std::optional<FeatherMeterExpiredUnlock> FeatherMeterExpiredUnlocker::GetExpiredUnlock() {
    // Without either service there is nothing to search, which gives the same empty result as
    // finding no bird.
    if (!m_prioritizedGuestBirds || !m_controller) return std::nullopt;
    for (const std::string& birdId : m_prioritizedGuestBirds->GetLockedPrioritizedBirds()) {
        // A running event outweighs an ended one: a bird that has both is passed over and the
        // search goes on with the next bird.
        if (m_controller->HasRunningEvent(birdId) || !m_controller->HasParticipatedExpiredEvent(birdId)) continue;
        return FeatherMeterExpiredUnlock{birdId, m_controller->GetEventData(birdId)};
    }
    return std::nullopt;
}

std::shared_ptr<FeatherMeterExpiredUnlocker> FeatherMeterExpiredUnlockerFactory::Create() {
    return std::make_shared<FeatherMeterExpiredUnlocker>(Cards::PrioritizedGuestBirdUnlockControllerFactory::Create(),
                                                         ::ServiceLocator<IFeatherMeterEventController>::Service());
}

}  // namespace Brask::Tezra::Events::FeatherMeter
