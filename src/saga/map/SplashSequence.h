#pragma once
// The camera animation that carries the view from the splash picture down to the map. While it
// plays the listed cameras are off; once its animator reaches the state "End" they come back on
// and, one frame (at 60 frames a second) later, the sequence announces Completed and removes
// itself. Each step goes out as a SplashToWorlMapAnimationEvent: Started when it plays, Completed
// once at its end.
//
// Main thread only. The object hides itself at creation; TurnOnCamera shows it.

#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "ui/ports/saga/SplashSequence.h"

namespace Engine {
class Animator;
class Camera;
}  // namespace Engine
namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Saga {

class SplashSequence : public KXBehaviour, public SplashSequenceBase {
public:
    static constexpr const char* SplashToMapTrigger = "SplashToMap";
    static constexpr const char* EndStateName = "End";
    static constexpr float DestroyDelay = 0.016666668f;

    void AddCameraToDisableDuringSplashSequence(Engine::Camera* camera) override;
    void TurnOnCamera();
    void PlayAnimation();
    void DestroySplashSequence();

    // The bus it announces on; the service locator's when none is set.
    void SetEvents(std::shared_ptr<GameStates::IEventManager> events) { m_events = std::move(events); }
    std::vector<Engine::Camera*> CamerasToDisable() const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_splashSequenceCamera", s.m_splashSequenceCamera);
        v("m_splashcameraAnimator", s.m_splashcameraAnimator);
        v("m_camerasToDisableDuringSplashSequence", s.m_camerasToDisableDuringSplashSequence);
    }

    Engine::Ref<Engine::Camera> m_splashSequenceCamera;
    Engine::Ref<Engine::Animator> m_splashcameraAnimator;
    std::vector<Engine::Ref<Engine::Camera>> m_camerasToDisableDuringSplashSequence;

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<GameStates::IEventManager> Events() const;
    void SetCamerasEnabled(bool enabled);

    std::shared_ptr<GameStates::IEventManager> m_events;
    bool m_endScheduled = false;
    bool m_completed = false;
};

}  // namespace Brask::Tezra::Saga
