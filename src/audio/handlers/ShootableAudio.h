#pragma once
// ShootableAudio: the sounds of what the slingshot launches. Per bird (its sound path prefix plus
// "Load", "Release", "Impact", "Death", "StopScreaming"), a flight sound on the bird in the air whose
// pitch and volume follow its height gain and speed, impact sounds held back by a 1 s cooldown
// (a stronger hit still sounds), the "Brumble" mixer preset while the big red bird flies (at most
// 8 s), the card panel and card sounds, the white bird's falling egg and the abilities' one-shots.
//
// Main thread only. The handler lives as long as the hub; the birds it remembers are handles, so a
// destroyed bird reads as none.

#include <string>

#include "audio/handlers/AudioHandlerBase.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class Rigidbody2D;
}  // namespace Engine

namespace Brask::Tezra::Run {
class Shootable;
}

namespace Brask::Tezra::Audio::Handlers {

class ShootableAudio final : public QuietAudioHandler {
public:
    static constexpr float kImpactSoundCooldown = 1.0f;
    static constexpr float kMinImpactVelocityForSound = 5.0f;
    static constexpr float kBrumblePresetTime = 8.0f;
    static constexpr const char* kBrumblePreset = "Brumble";
    static constexpr const char* kFlight = "Birds/Flight";

    void RegisterEventHandlers(GameStates::IEventManager& eventManager) override;
    void RemoveEventHandlers(GameStates::IEventManager& eventManager) override;
    void Update(float deltaTime) override;

    // The shootable fired last, null before the first shot and once it is destroyed.
    Run::Shootable* CurrentFiredShootable() const { return m_currentFiredShootable.Get(); }
    bool CardPanelVisible() const noexcept { return m_cardPanelVisible; }

private:
    void OnFired(Run::Shootable* shootable);
    void OnImpact(Run::Shootable* shootable, float impactVelocity, bool firstDamagingImpact, bool noDamageCollider);
    void OnDied(Run::Shootable* shootable, bool silentDeath);
    void StopFlight();
    void StopScreaming(Run::Shootable* shootable);
    void SwitchBrumblePresetOff();
    void FollowFlight();
    void FollowEgg();

    BusRegistrations m_registrations;
    bool m_allowImpactSound = true;
    float m_counter = 0.0f;
    float m_lastSoundImpactForce = 0.0f;
    Engine::Ref<Run::Shootable> m_currentFiredShootable;
    float m_shootableLaunchHeight = 0.0f;
    bool m_boosted = false;
    bool m_brumblePresetActive = false;
    float m_brumblePresetTimer = 0.0f;
    bool m_cardPanelVisible = false;
    Engine::Ref<Engine::Rigidbody2D> m_droppedGrenadeRigidbody2D;
    Engine::Ref<Engine::GameObject> m_droppedGrenade;
    bool m_playWhistle = false;
    bool m_playInverseWhistle = false;
};

}  // namespace Brask::Tezra::Audio::Handlers
