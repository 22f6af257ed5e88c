/*
 * Plays the splash-to-map animation and reports its start and end on the event bus. Awake leaves
 * the object inactive, so TurnOnCamera has to run before Update can watch the animator. Cameras
 * must be listed before PlayAnimation switches them off. Update then polls for the end state,
 * turns them back on and schedules DestroySplashSequence, which sends Completed and destroys the
 * object.
 */
#include "saga/map/SplashSequence.h"

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Camera.h"
#include "game/orchestration/states/GameStateBase.h"

namespace Brask::Tezra::Saga {

void SplashSequence::Awake() {
    RegisterInvokable("DestroySplashSequence", &SplashSequence::DestroySplashSequence);
    GameObject()->SetActive(false);
}

void SplashSequence::AddCameraToDisableDuringSplashSequence(Engine::Camera* camera) {
    m_camerasToDisableDuringSplashSequence.emplace_back(camera);
}

std::vector<Engine::Camera*> SplashSequence::CamerasToDisable() const {
    std::vector<Engine::Camera*> cameras;
    for (const auto& camera : m_camerasToDisableDuringSplashSequence) cameras.push_back(camera.Get());
    return cameras;
}

void SplashSequence::TurnOnCamera() { GameObject()->SetActive(true); }

void SplashSequence::PlayAnimation() {
    SetCamerasEnabled(false);
    if (Engine::Animator* animator = m_splashcameraAnimator.Get()) animator->SetTrigger(SplashToMapTrigger);
    if (auto events = Events()) {
        events->Send(GameStates::SplashToWorlMapAnimationEvent(GameStates::SplashToWorlMapAnimationEventType::Started));
    }
}

void SplashSequence::Update() {
    Engine::Animator* animator = m_splashcameraAnimator.Get();
    // The animator can stay in the end state while the delay runs; without m_endScheduled a later
    // frame would schedule the destruction again.
    if (m_endScheduled || animator == nullptr) return;
    if (!animator->GetCurrentAnimatorStateInfo(0).IsName(EndStateName)) return;
    SetCamerasEnabled(true);
    m_endScheduled = true;
    Invoke(&SplashSequence::DestroySplashSequence, DestroyDelay);
}

void SplashSequence::DestroySplashSequence() {
    // Update schedules this method and outside callers can reach it too, so the flag keeps
    // Completed to a single send.
    if (m_completed) return;
    m_completed = true;
    if (auto events = Events()) {
        events->Send(
            GameStates::SplashToWorlMapAnimationEvent(GameStates::SplashToWorlMapAnimationEventType::Completed));
    }
    Engine::Object::Destroy(GameObject());
}

std::shared_ptr<GameStates::IEventManager> SplashSequence::Events() const {
    return m_events ? m_events : ::ServiceLocator<GameStates::IEventManager>::Service();
}

void SplashSequence::SetCamerasEnabled(bool enabled) {
    for (const auto& camera : m_camerasToDisableDuringSplashSequence) {
        if (Engine::Camera* c = camera.Get()) c->SetEnabled(enabled);
    }
}

}  // namespace Brask::Tezra::Saga
