#pragma once
// FPST writes the frame rate into a label every half second: "FPS: {0}__{1}"
// with the mean of time scale over frame time for the frames of the interval
// (rounded, halves to even) and the application's target frame rate. The
// frame time is the real duration of the frame, so a paused game (time scale
// 0) shows 0 and the text still updates.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"

namespace Engine::Widgets {
class Label;
}

namespace Brask::Tezra::Analytics::Debug {

class FPST : public KXBehaviour {
public:
    Engine::Ref<Engine::Widgets::Label> fpsText;
    float updateInterval = 0.5f;

    void Start() override;
    void Update() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("fpsText", s.fpsText);
        v("updateInterval", s.updateInterval);
    }

private:
    float m_accum = 0.0f;
    int m_frames = 0;
    float m_timeLeft = 0.0f;
};

}  // namespace Brask::Tezra::Analytics::Debug
