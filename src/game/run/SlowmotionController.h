#pragma once
// Slows the run down for a moment: StartSlowmotion(duration, timeScale, delay) waits `delay`,
// then holds `timeScale` and ramps linearly back to 1 over the last 0.5 scaled seconds. The timer
// runs on the frame time the run passes, which slow motion itself slows, so duration × timeScale
// scaled seconds last about `duration` seconds of real time. The scale goes through the
// TimeManager, which ranks slow motion below fast forward and pause. The run owns one, advances
// it every frame and stops it when it resets its time-scale changes; while the run lives it is the
// level objects' slow-motion starter (service locator).
//
// Main thread only.

#include <memory>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "game/objects/ports/LevelObjectPorts.h"

namespace Brask::Tezra::Run {

struct SlowmotionStartedEventArgs {
    float Duration = 0.0f;
    float TimeScale = 0.0f;
    float Delay = 0.0f;
};
// The slow phase began.
struct SlowmotionActivatedEventArgs {};
// The ramp back to normal speed began.
struct SlowmotionDeactivatedEventArgs {};

class SlowmotionController final : public ISlowmotionStarter {
public:
    static constexpr float kTimeLeftWhenSpeedUp = 0.5f;

    explicit SlowmotionController(std::shared_ptr<GameStates::IEventManager> eventManager)
        : m_eventManager(std::move(eventManager)) {}

    // It registers no handlers; kept for the run's teardown order.
    void RemoveHandlers() {}

    // A time scale of 0 or less starts nothing. A start while slow motion runs replaces scale,
    // timer and delay and keeps the phase marks.
    void StartSlowmotion(float duration, float timeScale, float delay) override;
    void HandleSlowmotion(float deltaTime);
    void Update(float deltaTime) { HandleSlowmotion(deltaTime); }
    // Withdraws the request; idle.
    void StopSlowmotion();

    float SlowmotionTimer() const noexcept { return m_slowmotionTimer; }
    float DelayTimer() const noexcept { return m_delayTimer; }
    bool IsActive() const noexcept { return m_slowmotionIsActive; }
    bool IsDeactivating() const noexcept { return m_slowmotionIsDeactivating; }

private:
    template <class T>
    void Send(const T& event) {
        if (m_eventManager) m_eventManager->Send(event);
    }

    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    float m_slowmotionTimer = 0.0f;
    float m_delayTimer = 0.0f;
    float m_slowmotionTimeScale = 1.0f;
    float m_timeLeftWhenSpeedUp = kTimeLeftWhenSpeedUp;
    bool m_slowmotionIsActive = false;
    bool m_slowmotionIsDeactivating = false;
};

}  // namespace Brask::Tezra::Run
