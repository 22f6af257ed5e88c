/*
 * Moves an on-screen frame toward a target transform every Update, while SlideIn and SlideOut only
 * swap that target. GUIPictureInPicture sits above it: it creates the camera once run set-up
 * completes, hands it to the frame, and turns its own wish flag into frame calls in Update. A
 * SlideOut taken back before the delay runs out therefore never reaches the frame. Without a
 * camera, Update returns early and the wish is only remembered.
 */
#include "game/screens/hud/PictureInPicture.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/orchestration/runs/RunStateEvents.h"

namespace Brask::Tezra::RunScreens {

void PictureInPicture::Start() {
    m_targetTransform = m_outsideScreen;
    SetCameraActive(false);
}

void PictureInPicture::SlideIn() {
    m_targetTransform = m_insideScreen;
    SetCameraActive(true);
}

// The camera stays active on the way out; Update switches it off on arrival.
void PictureInPicture::SlideOut() { m_targetTransform = m_outsideScreen; }

void PictureInPicture::SetCameraActive(bool active) {
    if (Run::PictureInPictureCamera* camera = m_camera.Get()) camera->GameObject()->SetActive(active);
}

void PictureInPicture::Update() {
    Engine::Transform* target = m_targetTransform.Get();
    if (target == nullptr) return;
    const Engine::Vector3 position = Transform()->Position();
    const Engine::Vector3 goal = target->Position();
    if (Engine::Vector3::Distance(position, goal) > kArrivedDistance) {
        // A 0.05 s frame at speed 8 covers 0.4 of the remaining way. A 0.2 s frame would give 1.6,
        // and the unclamped lerp would overshoot without the clamp.
        const float fraction = std::clamp(Engine::Time::DeltaTime() * m_slideSpeed, 0.0f, 1.0f);
        Transform()->SetPosition(Engine::Vector3::LerpUnclamped(position, goal, fraction));
        return;
    }
    // Runs on every frame at rest outside, so it also switches off a camera handed over after
    // Start.
    if (target == m_outsideScreen.Get()) SetCameraActive(false);
}

void GUIPictureInPicture::Awake() {
    m_subscriptions.Add<GameStates::RunSetupCompleteEventArgs>(
        [this](const GameStates::RunSetupCompleteEventArgs&) { OnRunSetupComplete(); });
}

void GUIPictureInPicture::OnRunSetupComplete() {
    // A repeated set-up event keeps the existing camera.
    if (m_pipCamera.Get() != nullptr) return;
    Run::PictureInPictureCamera* original = m_pipCameraTemplate.Get();
    if (original == nullptr) {
        Engine::Debug::LogError("[GUIPictureInPicture] No picture-in-picture camera template; the inset stays empty.");
        return;
    }
    Engine::GameObject* copy = Engine::Object::Instantiate(original->GameObject(), Engine::Vector3(0.0f, 0.0f, 0.0f),
                                                           Engine::Quaternion::Identity());
    m_pipCamera = copy->GetComponent<Run::PictureInPictureCamera>();
    if (PictureInPicture* frame = m_pictureInPicture.Get()) frame->SetPictureInPictureCamera(m_pipCamera.Get());
}

void GUIPictureInPicture::SlideIn(Run::Shootable* shootableInSlingshot) {
    m_shouldBeSlidedIn = true;
    if (Run::PictureInPictureCamera* camera = m_pipCamera.Get()) camera->SetShootable(shootableInSlingshot);
}

void GUIPictureInPicture::SlideOut() { m_shouldBeSlidedIn = false; }

void GUIPictureInPicture::Update() {
    if (m_pipCamera.Get() == nullptr) return;
    PictureInPicture* frame = m_pictureInPicture.Get();
    if (m_shouldBeSlidedIn && !m_isPipSlidedIn) {
        m_isPipSlidedIn = true;
        if (frame != nullptr) frame->SlideIn();
        m_slideOutCountdown = kSlideOutDelay;
    } else if (!m_shouldBeSlidedIn && m_isPipSlidedIn) {
        // Counts only while the inset is unwanted: with 0.2 s frames, 0.3 drops to 0.1 and then
        // below zero, so the frame leaves on the second.
        m_slideOutCountdown -= Engine::Time::DeltaTime();
        if (m_slideOutCountdown <= 0.0f) {
            m_isPipSlidedIn = false;
            if (frame != nullptr) frame->SlideOut();
        }
    }
}

void GUIPictureInPicture::OnDestroy() { Release(); }

void GUIPictureInPicture::Release() {
    // Clearing first keeps a later set-up event from creating another camera.
    m_subscriptions.Clear();
    if (Run::PictureInPictureCamera* camera = m_pipCamera.Get()) Engine::Object::Destroy(camera->GameObject());
    m_pipCamera = nullptr;
}

}  // namespace Brask::Tezra::RunScreens
