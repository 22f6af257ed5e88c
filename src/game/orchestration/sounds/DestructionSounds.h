#pragma once
// The level's sound batchers. DestructionSoundManager collects the frame's block, pig and bird
// impact, damage and destruction sound requests and plays at most one of each kind late in the
// frame, each kind held back by a short cool-down; BirdAudioKiller plays a few bird sounds on one
// shared emitter. Requests off the screen (beyond a 10 % margin) are dropped when registered.
// Each is a singleton of the level scene, reached through Instance() while it exists.
//
// Main thread only.

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/run/DestructibleEvents.h"

namespace Brask::Tezra::Run {

class DestructionSoundManager : public Engine::Behaviour {
public:
    static constexpr float MinVelocityForImpactSound = 5.0f;
    static constexpr float kOnScreenMargin = 0.1f;
    static constexpr const char* kPlaybackObjectName = "Playback object";

    enum class DestructionType : int32_t { None = 0, Impact = 1, Damage = 2, Destruction = 3 };

    struct RegisteredSound {
        Engine::Vector3 m_position;
        DestructionType m_destructionType = DestructionType::None;
        DestructibleMaterial m_material = DestructibleMaterial::Wood;
        bool m_isUnderWater = false;
        bool m_isInLava = false;
        float m_modifier = 0.0f;
    };

    float m_cooldown = 0.1f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cooldown", s.m_cooldown);
    }

    static DestructionSoundManager* Instance() noexcept { return sm_instance; }
    static float ForceToImpactParameter(float force);
    // "Destructibles/" + ("Underwater" or the material) + "/Impact", "/Damaged" or "/Death".
    static std::string SoundName(const RegisteredSound& sound);

    void RegisterEvent(Engine::Vector3 position, DestructionType type, DestructibleMaterial material, bool isUnderWater,
                       bool isInLava, float modifier);
    const std::vector<RegisteredSound>& RegisteredSounds() const noexcept { return m_registeredSoundList; }
    Engine::GameObject* PlaybackObject() const { return m_playbackObject.Get(); }
    Engine::Transform* MainCameraTransform();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Post(const RegisteredSound& sound);

    static DestructionSoundManager* sm_instance;
    float m_impactCooldown = 0.0f;
    float m_damageCooldown = 0.0f;
    float m_destructionCooldown = 0.0f;
    Engine::Ref<Engine::GameObject> m_playbackObject;
    Engine::Ref<Engine::Transform> m_cachedMainCameraTransform;
    std::vector<RegisteredSound> m_registeredSoundList;
};

class BirdAudioKiller : public Engine::Behaviour {
public:
    static constexpr const char* kPlaybackObjectName = "BirdKiller Object";

    struct RegisterAudio {
        Engine::Vector3 Position;
        std::string EventName;
        float Modifier = 0.0f;
    };

    static BirdAudioKiller* Instance() noexcept { return m_instance; }
    void RegisterEvent(Engine::Vector3 position, const std::string& soundName, float modifier);
    Engine::GameObject* PlaybackObject() const { return m_playbackObject.Get(); }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static BirdAudioKiller* m_instance;
    Engine::Ref<Engine::GameObject> m_playbackObject;
    std::vector<RegisterAudio> m_registeredSoundList;
};

}  // namespace Brask::Tezra::Run
