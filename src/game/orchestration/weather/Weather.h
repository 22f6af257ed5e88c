#pragma once
// Weather and ambience of the level scenes, placed by the designers: a
// thunderstorm with random lightning (silenced for good when the boss falls),
// rain in front of the camera, birds flying through the background, ambient
// particles that move on with every room, and weather objects carried by the
// game camera.
//
// Main thread only; the storm's timing is the engine's invokes by name on
// its own component.

#include <cstdint>
#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/run/rendering/ThemeMaterialSettings.h"
#include "runtime/Enum.h"

namespace Engine {
class GameObject;
class ParticleSystem;
}  // namespace Engine

namespace Brask::Tezra::GameStates {
struct GameRoomEventArgs;
}

namespace Brask::Tezra::Run {

// A lightning flash of the storm (its scene object); the audio plays the thunder for it.
class LightningFlashEventArgs : public GameStates::GameBaseEventArgs {
public:
    using GameStates::GameBaseEventArgs::GameBaseEventArgs;
};

// A branded background impression was shown (run progress counts them).
struct BrandedImpressionSpawnedEventArgs {};

class ThunderStormEffect : public Engine::Behaviour {
public:
    float m_lightningFrequencyMinTime = 0.5f;
    float m_lightningFrequencyMaxTime = 3.0f;
    float m_lightningDuration = 0.3f;
    std::vector<Engine::Ref<Engine::GameObject>> m_lightingBolts;
    Engine::Ref<Engine::GameObject> m_lightingFlare;
    int32_t m_randomLightingBoltIndex = 0;
    Engine::Ref<ThemeMaterialSettings> m_lighningStrikeTheme;
    bool m_flashIsPlaying = false;
    bool m_allowThunder = true;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_lightningFrequencyMinTime", s.m_lightningFrequencyMinTime);
        v("m_lightningFrequencyMaxTime", s.m_lightningFrequencyMaxTime);
        v("m_lightningDuration", s.m_lightningDuration);
        v("m_lightingBolts", s.m_lightingBolts);
        v("m_lightingFlare", s.m_lightingFlare);
        v("m_lighningStrikeTheme", s.m_lighningStrikeTheme);
    }

    ThunderStormEffect();

    // Nothing while a flash plays (and 0.75 s after it began) or once thunder is over.
    void LightningFlash();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ThunderLoop();
    void DisableLightningFlash();
    void AllowFlashAgain();
    float NextThunderDelay() const;

    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    GameStates::EventHandlerKey m_musicKey = 0;
    GameStates::EventHandlerKey m_fallKey = 0;
};

class RainSpawner : public KXBehaviour {
public:
    Engine::Ref<Engine::GameObject> m_rainTemplate;
    Engine::Vector3 m_cameraOffset = Engine::Vector3(0.0f, 0.0f, 5.0f);
    float m_scale = 5.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_rainTemplate", s.m_rainTemplate);
        v("m_cameraOffset", s.m_cameraOffset);
        v("m_scale", s.m_scale);
    }

protected:
    void Start() override;
};

// Marks a flyer template; its movement is the template's own.
class BackgroundFlyer : public KXBehaviour {};

class BackgroundFlyerSpawner : public KXBehaviour {
public:
    std::vector<Engine::Ref<BackgroundFlyer>> m_backgroundFlyerTemplates;
    Engine::Ref<BackgroundFlyer> m_brandedFlyerTemplate;
    int32_t m_sortingOrderOffset = 0;
    float m_spawnInterval = 15.0f;
    float m_spawnTimer = 1.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_backgroundFlyerTemplates", s.m_backgroundFlyerTemplates);
        v("m_brandedFlyerTemplate", s.m_brandedFlyerTemplate);
        v("m_sortingOrderOffset", s.m_sortingOrderOffset);
        v("m_spawnInterval", s.m_spawnInterval);
        v("m_spawnTimer", s.m_spawnTimer);
    }

    // A flyer of a random template just beyond the screen's right edge, or none without templates.
    Engine::GameObject* SpawnFlyer();

protected:
    void Update() override;
};

enum class AmbienceRoomParticlesCameraOffsetType : int32_t { InheritCameraXAndY = 0, InheritCameraX = 1 };
TEZRA_ENUM(AmbienceRoomParticlesCameraOffsetType, InheritCameraXAndY, InheritCameraX)

// Ambient particles that move on with the rooms: at each new room the object copies itself there
// and goes at the room after.
class AmbienceRoomParticles : public KXBehaviour {
public:
    AmbienceRoomParticlesCameraOffsetType m_cameraOffsetType =
        AmbienceRoomParticlesCameraOffsetType::InheritCameraXAndY;
    Engine::Vector3 m_currentRoomOverviewCameraPosition;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_particleSystems;
    bool m_shouldDieOnNextRoomLoaded = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cameraOffsetType", s.m_cameraOffsetType);
        v("m_currentRoomOverviewCameraPosition", s.m_currentRoomOverviewCameraPosition);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnRoomEvent(const GameStates::GameRoomEventArgs& args);
    void PlaceAt(Engine::Vector3 overviewCameraPosition);

    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    GameStates::EventHandlerKey m_roomKey = 0;
};

class LightingEffectTrigger : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::GameObject>> m_effectObjects;
    Engine::Ref<Engine::GameObject> m_weatherEffectObject;
    float m_weatherZPosition = 800.0f;
    Engine::Ref<Engine::GameObject> m_rootObject;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_effectObjects", s.m_effectObjects);
        v("m_weatherEffectObject", s.m_weatherEffectObject);
        v("m_weatherZPosition", s.m_weatherZPosition);
    }

protected:
    void Start() override;

private:
    void StartEffect();
};

}  // namespace Brask::Tezra::Run
