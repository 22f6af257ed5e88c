#pragma once
// The countdown of an out-of-birds offer: counts whole seconds down on unscaled time and raises
// OnTimeOut once when it reaches 0. Disabling it (a purchase began) hides it and stops it for
// good, so a time-out can no longer follow.
//
// Main thread only.

#include <cstdint>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "runtime/Event.h"

namespace Brask::Tezra::RunScreens {

struct OutOfBirdsConfirmationData;

class TimeoutCountdown : public KXBehaviour {
public:
    // `currentSecond` below 0 starts at `totalSeconds`. Not enabled, or no time given: the
    // countdown hides and never times out.
    void Init(bool enabled, int32_t totalSeconds, int32_t redFromSecond, int32_t currentSecond);
    void DisableTimer();
    bool IsRunning() const noexcept { return m_running; }
    bool IsTimeOutReached() const noexcept { return m_timeOutReached; }
    // At or below the second from which the countdown shows its warning colour.
    bool IsWarning() const noexcept { return m_running && m_currentSecond <= m_redFromSecond; }
    int32_t CurrentSecond() const noexcept { return m_currentSecond; }
    // Copies whether it runs, its total, warning and current seconds.
    void FillConfirmData(OutOfBirdsConfirmationData& data) const;
    // Advances the countdown; the frame call passes the unscaled frame time.
    void Tick(float seconds);

    Runtime::EventSource<>& OnTimeOut() noexcept { return m_onTimeOut; }

    void Bind(Engine::Widgets::Label* label) { m_label = label; }
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_label", s.m_label);
    }

protected:
    void Update() override;

private:
    void ShowSecond();

    Engine::Ref<Engine::Widgets::Label> m_label;
    Runtime::Event<> m_onTimeOut;
    bool m_running = false;
    bool m_timeOutReached = false;
    int32_t m_totalSeconds = 0;
    int32_t m_redFromSecond = 0;
    int32_t m_currentSecond = 0;
    // Seconds left within the current whole second.
    float m_fraction = 0.0f;
};

}  // namespace Brask::Tezra::RunScreens
