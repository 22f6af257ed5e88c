#pragma once
// SpringPanel: eases a panel's object towards a local position, moving the
// panel's clip offset the opposite way (so the content slides while the
// clip region stays), on unscaled time. It disables itself when it arrives
// (within 0.1 units, then snapping to the target) and calls OnFinished once.

#include <functional>

#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"

namespace Engine {
class GameObject;
}

namespace Engine::Widgets {

class SpringPanel : public Behaviour {
public:
    Vector3 Target() const noexcept { return m_target; }
    void SetTarget(Vector3 target) noexcept { m_target = target; }
    float Strength() const noexcept { return m_strength; }
    void SetStrength(float strength) noexcept { m_strength = strength; }
    const std::function<void()>& OnFinished() const noexcept { return m_onFinished; }
    void SetOnFinished(std::function<void()> callback) { m_onFinished = std::move(callback); }

    // Springs the object towards `position` (local) with `strength`, adding
    // the component when missing; any earlier finish callback is dropped.
    static SpringPanel* Begin(Engine::GameObject* gameObject, Vector3 position, float strength);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("target", s.m_target);
        v("strength", s.m_strength);
    }

protected:
    void Update() override { AdvanceTowardsPosition(); }
    virtual void AdvanceTowardsPosition();

private:
    Vector3 m_target;
    float m_strength = 10.0f;
    std::function<void()> m_onFinished;
};

}  // namespace Engine::Widgets
