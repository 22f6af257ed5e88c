#pragma once
// MiscAudio: the sounds of the level's objects and hazards (water, lava, gravity zones and
// machines, fans, geysers, portals, bumpers, lanterns, the beam-shooting pig, the vortex, fire
// rings, teleporting pigs, explosions, pig props) and of a few screens (win and lose stingers, the
// season pass points, the reward wheel, the flock card flip). Most handlers post one sound; the
// geyser, gravity and fan loops are stopped when a room ends or is reloaded and when the run ends.
// The fan loop plays on one running fan at a time and is panned by where the running fans are.
//
// The season pass end chest's three sounds are played by the season pass's own chest audio
// service, so they are not heard here as well.
//
// Main thread only. Lives as long as the hub; the fans it remembers are handles, and destroyed
// fans are dropped before the loop is handed over or panned.

#include <vector>

#include "audio/handlers/AudioHandlerBase.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Collider2D;
class GameObject;
}  // namespace Engine

namespace Brask::Tezra::Run {
class Destructible;
class Shootable;
enum class ClassicCameraState : int32_t;
}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::Audio::Handlers {

class MiscAudio final : public QuietAudioHandler {
public:
    static constexpr const char* kFanLoop = "Misc/FanLoop";
    static constexpr float kFanHandOverDelay = 1.0f;

    void RegisterEventHandlers(GameStates::IEventManager& eventManager) override;
    void RemoveEventHandlers(GameStates::IEventManager& eventManager) override;

    // The fan loop's pan from the running fans' horizontal viewport positions in this camera state.
    void PanFans(Run::ClassicCameraState cameraState);

    float BeamPitch() const noexcept { return m_beamPitch; }
    size_t ActiveFanCount() const noexcept { return m_activeFans.size(); }

private:
    // The steps of RegisterEventHandlers.
    void RegisterLevelObjectHandlers(GameStates::IEventManager& bus);
    void RegisterRunHandlers(GameStates::IEventManager& bus);
    void RegisterHazardHandlers(GameStates::IEventManager& bus);
    void RegisterMetaHandlers(GameStates::IEventManager& bus);
    void StartFan(Engine::GameObject* fan);
    void StopFan(Engine::GameObject* fan);
    void PruneFans();
    void StopLevelLoops();
    void OnEntered(Engine::Collider2D* collider, Run::Shootable* shootable, Run::Destructible* destructible,
                   Engine::GameObject* sceneObject, bool lava);
    static void PostWithBody(const char* sound, Engine::Collider2D* collider);

    BusRegistrations m_registrations;
    std::vector<Engine::Ref<Engine::GameObject>> m_activeFans;
    Engine::Ref<Engine::GameObject> m_fanObjectToPan;
    bool m_isFanSoundPlaying = false;
    bool m_geyserPlaying = false;
    bool m_gravityPlaying = false;
    bool m_gravityPigActive = false;
    bool m_isWheelSpinning = false;
    bool m_beamerIsShooting = false;
    // Kept as the game has it: the beam loop takes the pitch at its start (0 before any loop event,
    // later the previous beam's last value); the loop events only store it.
    float m_beamPitch = 0.0f;
    float m_gravityLoopDelay = 0.0f;
    float m_gravityLoopPitch = 0.0f;
};

}  // namespace Brask::Tezra::Audio::Handlers
