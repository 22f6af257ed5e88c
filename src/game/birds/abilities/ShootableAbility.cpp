/*
 * Gates and counts mid-air activations for the bird powers. Update filters the gamepad press by
 * camera, flight and lock state, then calls the virtual ClickedInMidAir, so a derived power acts
 * through the same path as a direct call.
 */
#include "game/birds/abilities/ShootableAbility.h"

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/ui/Input.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/objects/cameras/AbstractGameCamera.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"

namespace Brask::Tezra::Run {

void ShootableAbility::SetShootable(Shootable* shootable) { m_shootable = shootable; }

void ShootableAbility::SetAbilityOwner(Gameplay::Abilities::IAbilityOwner* owner) {
    // An owner that is not a Shootable leaves the pointer null, and Update then ignores the
    // button.
    m_shootable = dynamic_cast<Shootable*>(owner);
}

bool ShootableAbility::ClickedInMidAir() {
    // Flight and camera input are not checked here, so forced activations skip those tests.
    if (m_clickCount >= m_numberOfMidAirClicksAllowed || (m_disableOnCollision && m_hasCollided) ||
        m_isDisabledByTutorial) {
        return false;
    }
    if (m_shootable != nullptr) m_shootable->SetHasActivatedAbility(true);
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        ShootableAbilityTriggeredEventArgs triggered;
        triggered.Shootable = m_shootable;
        events->Send(triggered);
    }
    // The count rises after the event is sent, so a subscriber that asks during the first
    // activation still sees HasAbilityBeenActivated as false.
    ++m_clickCount;
    return true;
}

void ShootableAbility::Update() {
    // Cleared before the early returns, so the flag cannot survive into a frame where input is
    // blocked.
    m_wasActivatedThisFrame = false;
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    IRun* run = runInfo ? runInfo->CurrentRun() : nullptr;
    AbstractGameCamera* camera = run != nullptr ? run->GameCamera() : nullptr;
    if (camera == nullptr || !camera->IsInputAllowed()) return;
    if (m_shootable == nullptr || !m_shootable->IsFired() || m_isDisabledByTutorial) return;
    // The press that released the bird this frame is no tap in mid-air.
    if (m_shootable->WasFiredThisFrame()) return;
    if (m_clickCount >= m_numberOfMidAirClicksAllowed || (m_disableOnCollision && m_hasCollided)) return;
    if (Engine::Input::IsGamepadConnected() && Engine::Input::GetGamepadButtonDown(Engine::GamepadButton::A)) {
        ClickedInMidAir();
        m_wasActivatedThisFrame = true;
    }
}

}  // namespace Brask::Tezra::Run
