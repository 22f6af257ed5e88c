#pragma once
// The saga map's sounds:
// - ChapterAudio: a pod bouncing when selected, the camera rewinding to the player, a level started
//   from the chapter (which kills the chapter's loops), arrow boards, bounce mats and the flying
//   pig, whose fly sound starts once per appearance.
// - BossBlimpAudio: follows the map's boss vehicle while it moves and bends its engine loop's
//   pitch with the speed, measured with the engine's own frame time; on arrival the loop settles.
//   A frame without time (time scale 0) posts no speed and counts nothing down (the arrival still
//   settles the loop), and a vehicle destroyed mid-move ends the following without a sound.
//
// Main thread only.

#include "audio/handlers/AudioHandlerBase.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Saga {
class WorldMapBossVehicle;
}

namespace Brask::Tezra::Audio::Handlers {

class ChapterAudio final : public QuietAudioHandler {
public:
    void RegisterEventHandlers(GameStates::IEventManager& eventManager) override;
    void RemoveEventHandlers(GameStates::IEventManager& eventManager) override;

private:
    BusRegistrations m_registrations;
    bool m_isPlaying = false;
};

class BossBlimpAudio final : public QuietAudioHandler {
public:
    static constexpr const char* BlimpLoop = "RoomEvent/BlimpLoopChapter";

    BossBlimpAudio(float speedMultiplier, float basePitch)
        : m_speedMultiplier(speedMultiplier), m_basePitch(basePitch) {}

    void RegisterEventHandlers(GameStates::IEventManager& eventManager) override;
    void RemoveEventHandlers(GameStates::IEventManager& eventManager) override;
    // Measures with the engine's frame time; `deltaTime` is not read.
    void Update(float deltaTime) override;

    float SpeedMultiplier() const noexcept { return m_speedMultiplier; }
    float BasePitch() const noexcept { return m_basePitch; }
    bool Moving() const noexcept { return m_moving; }

private:
    BusRegistrations m_registrations;
    Engine::Ref<Saga::WorldMapBossVehicle> m_bossBlimp;
    float m_movingTime = 0.0f;
    float m_speedMultiplier;
    float m_basePitch;
    Engine::Vector3 m_lastPosition{};
    bool m_moving = false;
};

}  // namespace Brask::Tezra::Audio::Handlers
