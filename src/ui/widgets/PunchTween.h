#pragma once
// PunchTween: a short punch that reports values instead of moving anything. Play starts it; every
// frame while it plays it raises OnPunchValue with its curve at the elapsed part of its duration
// (game time), and the frame after the duration has run out it stops. The default curve starts
// and ends at 1 (rest) and swells in between, so a listener that scales by the value springs back
// to its size. A punch that is still running is not restarted by Play.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/AnimationCurve.h"
#include "runtime/Event.h"

namespace Brask::Tezra::UI {

class PunchTween : public KXBehaviour {
public:
    PunchTween();

    // Seconds of game time.
    float punchDuration = 0.25f;
    // Value over 0..1 of the duration.
    Engine::AnimationCurve punchCurve;

    void Play();
    bool IsPlaying() const noexcept { return m_playing; }
    Runtime::EventSource<float>& OnPunchValue() noexcept { return m_onPunchValue; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("punchDuration", s.punchDuration);
    }

protected:
    void Update() override;

private:
    Runtime::Event<float> m_onPunchValue;
    float m_punchElapsedTime = 0.0f;
    bool m_playing = false;
};

}  // namespace Brask::Tezra::UI
