#pragma once
// The small inset that slides onto the screen while the player aims and shows what the
// picture-in-picture camera films (the bird in the slingshot, in turns a pig). GUIPictureInPicture
// is the HUD's controller: it makes the camera once the run is set up and holds the inset for a
// moment of game time after the shot; PictureInPicture moves the inset frame between its two
// resting places and lets the camera render only while the inset is inside or moving.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/objects/cameras/AuxiliaryCameras.h"
#include "game/objects/ports/BusSubscriptions.h"

namespace Brask::Tezra::Run {
class Shootable;
}

namespace Brask::Tezra::RunScreens {

class PictureInPicture : public Engine::Behaviour {
public:
    // Within this distance (world units) the frame counts as arrived.
    static constexpr float kArrivedDistance = 0.01f;

    void SlideIn();
    void SlideOut();
    Run::PictureInPictureCamera* GetPictureInPictureCamera() const { return m_camera.Get(); }
    void SetPictureInPictureCamera(Run::PictureInPictureCamera* camera) { m_camera = camera; }
    bool IsTargetInside() const { return m_targetTransform.Get() != nullptr && m_targetTransform == m_insideScreen; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_outsideScreen", s.m_outsideScreen);
        v("m_insideScreen", s.m_insideScreen);
        v("m_slideSpeed", s.m_slideSpeed);
    }

    Engine::Ref<Engine::Transform> m_outsideScreen;
    Engine::Ref<Engine::Transform> m_insideScreen;
    // Share of the remaining way per second.
    float m_slideSpeed = 8.0f;

protected:
    void Start() override;
    void Update() override;

private:
    void SetCameraActive(bool active);

    Engine::Ref<Run::PictureInPictureCamera> m_camera;
    Engine::Ref<Engine::Transform> m_targetTransform;
};

class GUIPictureInPicture : public KXBehaviour {
public:
    // Seconds of game time the inset stays after the shot or the end of aiming.
    static constexpr float kSlideOutDelay = 0.3f;

    void SlideIn(Run::Shootable* shootableInSlingshot);
    void SlideOut();
    bool IsSlidIn() const noexcept { return m_isPipSlidedIn; }
    Run::PictureInPictureCamera* Camera() const { return m_pipCamera.Get(); }
    // Stops hearing the run's set-up and destroys the camera; the inset stays empty from then on.
    void Release();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_pictureInPicture", s.m_pictureInPicture);
        v("m_pipCameraTemplate", s.m_pipCameraTemplate);
    }

    Engine::Ref<PictureInPicture> m_pictureInPicture;
    Engine::Ref<Run::PictureInPictureCamera> m_pipCameraTemplate;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnRunSetupComplete();

    bool m_shouldBeSlidedIn = false;
    bool m_isPipSlidedIn = false;
    float m_slideOutCountdown = 0.0f;
    Engine::Ref<Run::PictureInPictureCamera> m_pipCamera;
    Run::BusSubscriptions m_subscriptions;
};

}  // namespace Brask::Tezra::RunScreens
