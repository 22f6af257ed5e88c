#pragma once
// The HUD's small effects: the apple that flies from a taken pickup to the food counter, the
// new-record burst that removes itself, and the frame-rate overlay of the run's scene.
//
// Main thread only.

#include <functional>

#include "bootstrap/ports/engine/ImmediateGui.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class PlayTween;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Pet::Jetpack {

class GUIJetpackRunPickupTrailEffect final : public Engine::Behaviour {
public:
    // Flies from `from` to `to` (world positions); `onDone` runs once on arrival, then the trail goes.
    void Trigger(Engine::Vector3 from, Engine::Vector3 to, std::function<void()> onDone);
    // Bound to the tween's finish in the template.
    void OnTweanFinished();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_tween", s.m_tween);
        v("m_tweenFrom", s.m_tweenFrom);
        v("m_tweenTo", s.m_tweenTo);
    }

    Engine::Ref<Engine::PlayTween> m_tween;
    // The tween's start and end points.
    Engine::Ref<Engine::Transform> m_tweenFrom;
    Engine::Ref<Engine::Transform> m_tweenTo;

private:
    std::function<void()> m_onDone;
    int32_t m_finishedCallback = -1;
};

class GUIJetpackRunRecordEffect final : public Engine::Behaviour {
public:
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_autoDestroyTime", s.m_autoDestroyTime);
    }

    // Seconds of game time.
    float m_autoDestroyTime = 10.0f;

protected:
    void Start() override;

private:
    Engine::Routine AutoDestroy();
};

class FPSCounter final : public Engine::Behaviour {
public:
    static constexpr float LABEL_WIDTH = 200.0f;
    static constexpr float LABEL_HEIGHT = 100.0f;

    // Draws the last measured rate at (screen width - 250, 50).
    void OnGUI();
    float Fps() const { return m_fps; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_updateFrequency", s.m_updateFrequency);
    }

    float m_updateFrequency = 1.0f;

protected:
    void Start() override;

private:
    Engine::Routine Measure();

    Engine::ImmediateGui::Style m_guiStyle;
    float m_fps = 0.0f;
};

}  // namespace Brask::Tezra::Pet::Jetpack
