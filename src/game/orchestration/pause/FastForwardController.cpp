/*
 * Each method puts its request to the TimeManager first, so the event that follows carries the
 * scale settled there. The flag records the request, not the effect: it is true during a pause as
 * well, and listeners already see its new value.
 */
#include "game/orchestration/pause/FastForwardController.h"

#include "engine/Time.h"
#include "game/objects/time/TimeManager.h"
#include "ui/ports/game/FastForwardEvent.h"

namespace Brask::Tezra::GameStates {

using ::Brask::Tezra::Game::TimeManager;
using ::Brask::Tezra::Game::TimeScaleState;

void FastForwardController::ActivateFastForward() {
    TimeManager::RequestActivateTimeScaleChange(kTimeScale, TimeScaleState::FastForward);
    m_isActive = true;
    if (m_eventManager) m_eventManager->Send(FastForwardEventArgs{true, Engine::Time::TimeScale()});
}

void FastForwardController::DeactivateFastForward() {
    TimeManager::RequestDeactivateTimeScaleChange(TimeScaleState::FastForward);
    m_isActive = false;
    if (m_eventManager) m_eventManager->Send(FastForwardEventArgs{false, Engine::Time::TimeScale()});
}

}  // namespace Brask::Tezra::GameStates
