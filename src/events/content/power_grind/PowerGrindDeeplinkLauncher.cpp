/*
 * Chooses the event that the deep link may open and opens its screen. CanLaunch and Launch both go
 * through GetLaunchableEventOrDefault, which compares the running events with the player's
 * progress on each call. Nothing is cached, so the two can answer differently when an event ends
 * in between.
 */
#include "events/content/power_grind/PowerGrindDeeplinkLauncher.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "events/core/controller/EventController.h"
#include "player/document/PlayerProgress.h"
#include "player/controller/PlayerDataController.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Events::PowerGrind {

namespace Models = GameServer::Common::Models::Events;

PowerGrindDeeplinkLauncher::PowerGrindDeeplinkLauncher(std::shared_ptr<EventController> events,
                                                       std::shared_ptr<Player::IPlayerDocumentProvider> player,
                                                       PowerGrindScreenMaker createScreen,
                                                       PowerGrindLeftoverClaim claim)
    : m_events(std::move(events)),
      m_player(std::move(player)),
      m_createScreen(std::move(createScreen)),
      m_claim(std::move(claim)) {}

std::shared_ptr<const PowerGrindEvent> PowerGrindDeeplinkLauncher::GetLaunchableEventOrDefault() {
    if (!m_events) return nullptr;
    int32_t lastLevelUnlocked = 0;
    if (m_player)
        if (std::shared_ptr<Player::PlayerProgress> progress = m_player->GetProgress())
            lastLevelUnlocked = progress->LastLevelUnlocked();
    for (const auto& event : m_events->GetRunningEvents<Models::PowerGrindEventConfiguration>()) {
        if (!event) continue;
        // The try block sits inside the loop, so an event whose configuration throws loses only
        // its own chance and the search goes on.
        try {
            std::shared_ptr<Models::PowerGrindEventConfiguration> configuration = event->Configuration();
            // The limit is inclusive: with level 20 unlocked, a minimum of 20 qualifies and 21
            // does not.
            if (configuration && configuration->MinimumSagaLevel <= lastLevelUnlocked) return event;
        } catch (const std::exception& error) {
            Engine::Debug::LogError("The tower-climb event " + event->Id().ToString() +
                                    " has an unreadable configuration; the deep link skips it: " + error.what());
        }
    }
    return nullptr;
}

Runtime::Task<void> PowerGrindDeeplinkLauncher::Launch() {
    std::shared_ptr<const PowerGrindEvent> event = GetLaunchableEventOrDefault();
    // The event found for CanLaunch may be gone by now; the caller still gets a task it can await.
    if (!event) return Runtime::CompletedTask();
    return OpenPowerGrindScreen(std::move(event), m_createScreen, m_claim);
}

}  // namespace Brask::Tezra::Events::PowerGrind
