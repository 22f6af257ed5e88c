#pragma once
// The time-out of the out-of-birds offer and of its give-up confirmation: whole seconds counted
// down on unscaled time (the run is paused while either popup is up), the seconds left in a label
// that turns red from a given second on. At zero the time-out is reached and its handlers run
// once. Stopping it (a purchase has begun) keeps it from ever reaching the time-out.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"

namespace Brask::Tezra::RunScreens {

struct OutOfBirdsConfirmationData;

class TimeoutCountdown final : public KXBehaviour {
public:
    // With `useCountdown` false the countdown hides and never times out. `currentSecond` below 0
    // starts from `totalSeconds`; a start at 0 or below times out on the next frame.
    void Init(bool useCountdown, int32_t totalSeconds, int32_t redFromSecond, int32_t currentSecond);
    // Runs once, when the countdown reaches zero; a handler that throws is logged and the others
    // still run.
    void AddTimeOutHandler(std::function<void()> handler) { m_timeOutHandlers.push_back(std::move(handler)); }
    // The countdown stands still for good; its label stays.
    void Stop() noexcept { m_running = false; }

    bool IsRunning() const noexcept { return m_running; }
    bool IsTimeOutReached() const noexcept { return m_timeOutReached; }
    int32_t CurrentSecond() const noexcept { return m_currentSecond; }
    int32_t TotalSeconds() const noexcept { return m_totalSeconds; }
    int32_t RedFromSecond() const noexcept { return m_redFromSecond; }
    // The confirmation goes on from where this countdown stands: it counts only while this one
    // still runs.
    void FillConfirmData(OutOfBirdsConfirmationData& data) const;

    void Bind(Engine::Widgets::Label* label, Engine::Color redColor) {
        m_timeLabel = label;
        m_redColor = redColor;
    }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_timeLabel", s.m_timeLabel);
        v("m_redColor", s.m_redColor);
    }

protected:
    void Update() override;

private:
    void ShowSeconds();
    void ReachTimeOut();

    Engine::Ref<Engine::Widgets::Label> m_timeLabel;
    Engine::Color m_redColor = Engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    Engine::Color m_startColor;
    bool m_startColorKept = false;
    std::vector<std::function<void()>> m_timeOutHandlers;
    bool m_running = false;
    bool m_timeOutReached = false;
    int32_t m_totalSeconds = 0;
    int32_t m_redFromSecond = 0;
    int32_t m_currentSecond = 0;
    // Unscaled seconds since the last whole second was counted.
    float m_elapsed = 0.0f;
};

}  // namespace Brask::Tezra::RunScreens
