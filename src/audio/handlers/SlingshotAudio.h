#pragma once
// SlingshotAudio: the band's stretch while the player pulls (its volume follows how fast the band
// moves, its stretch how far), a soft, medium or hard release by the pull at the shot, and the
// ungrab sound when the player lets go of a pulled band without shooting.
//
// SlideAudio: the level's slides. A loop plays while any slime slide is active; a launched bird
// faster than 5 that touches a slime slide starts the slide sound, and the slide ends when a ray
// along the last contact normal no longer finds the slide's own collider; any other body that hits a
// slime or snow slide faster than 5 splashes once per collider until the list is cleared.
//
// Main thread only. Both live as long as the hub; the objects and colliders they remember are
// handles, so a destroyed one reads as none.

#include <vector>

#include "audio/handlers/AudioHandlerBase.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Collider2D;
struct Collision2D;
class GameObject;
}  // namespace Engine

namespace Brask::Tezra::Run {
class Shootable;
}

namespace Brask::Tezra::Audio::Handlers {

class ShootableAudio;

class SlingshotAudio final : public QuietAudioHandler {
public:
    void RegisterEventHandlers(GameStates::IEventManager& eventManager) override;
    void RemoveEventHandlers(GameStates::IEventManager& eventManager) override;

private:
    void StopStretch(Engine::GameObject* slingshot, Run::Shootable* shootable);

    BusRegistrations m_registrations;
    bool m_pulling = false;
};

class SlideAudio final : public QuietAudioHandler {
public:
    static constexpr float kMinSpeed = 5.0f;
    static constexpr float kSlimeSlideResetTime = 0.2f;
    static constexpr float kSlimeSlideRayDistance = 3.0f;
    static constexpr size_t kImpactedCollidersLimit = 50;
    static constexpr const char* kSlimeLoop = "Misc/SlimeSlideLoop";

    explicit SlideAudio(ShootableAudio& shootableAudio) : m_shootableAudio(shootableAudio) {}

    void RegisterEventHandlers(GameStates::IEventManager& eventManager) override;
    void RemoveEventHandlers(GameStates::IEventManager& eventManager) override;
    void Update(float deltaTime) override;

    bool SlimeSlideActive() const noexcept { return m_slimeSlideActive; }

private:
    void Refresh(Engine::Vector2 normal);
    // Plays `sound` on the collision's object when its collider has not sounded since the last clear.
    void SoundOnce(const Engine::Collision2D& collision, const char* sound);

    ShootableAudio& m_shootableAudio;
    BusRegistrations m_registrations;
    bool m_slimeSlideActive = false;
    Engine::Ref<Run::Shootable> m_shootableInSlimeSlide;
    Engine::Ref<Engine::Collider2D> m_activeSlimeSlideCollider;
    Engine::Vector2 m_slimeCollisionNormal;
    float m_slimeSlideCounter = 0.0f;
    std::vector<Engine::Ref<Engine::GameObject>> m_activeSlimeSlides;
    std::vector<Engine::Ref<Engine::Collider2D>> m_impactedColliders;
};

}  // namespace Brask::Tezra::Audio::Handlers
