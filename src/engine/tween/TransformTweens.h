#pragma once
// The tweeners that move their object's transform: position, scale,
// rotation, and a pose between two other transforms. Each interpolates its
// From and To by the eased factor without clamping, so a curve that
// overshoots overshoots the motion too.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"

namespace Engine {

// The local position (or the world position when WorldSpace()).
class PositionTween : public Tweener {
public:
    Vector3 From() const noexcept { return m_from; }
    void SetFrom(Vector3 from) noexcept { m_from = from; }
    Vector3 To() const noexcept { return m_to; }
    void SetTo(Vector3 to) noexcept { m_to = to; }
    bool WorldSpace() const noexcept { return m_worldSpace; }
    void SetWorldSpace(bool worldSpace) noexcept { m_worldSpace = worldSpace; }

    Vector3 Value() const;
    void SetValue(Vector3 value);
    void SetStartToCurrentValue() override { m_from = Value(); }
    void SetEndToCurrentValue() override { m_to = Value(); }

    // From the current position to `position`.
    static PositionTween* Begin(Engine::GameObject* gameObject, float duration, Vector3 position,
                                bool worldSpace = false);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Tweener::SceneFields(v, s);
        v("from", s.m_from);
        v("to", s.m_to);
        v("worldSpace", s.m_worldSpace);
    }

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    Vector3 m_from;
    Vector3 m_to;
    bool m_worldSpace = false;
};

// The local scale.
class ScaleTween : public Tweener {
public:
    Vector3 From() const noexcept { return m_from; }
    void SetFrom(Vector3 from) noexcept { m_from = from; }
    Vector3 To() const noexcept { return m_to; }
    void SetTo(Vector3 to) noexcept { m_to = to; }

    Vector3 Value() const;
    void SetValue(Vector3 value);
    void SetStartToCurrentValue() override { m_from = Value(); }
    void SetEndToCurrentValue() override { m_to = Value(); }

    static ScaleTween* Begin(Engine::GameObject* gameObject, float duration, Vector3 scale);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Tweener::SceneFields(v, s);
        v("from", s.m_from);
        v("to", s.m_to);
    }

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    Vector3 m_from = Vector3::One();
    Vector3 m_to = Vector3::One();
};

// The local rotation, as Euler angles in degrees interpolated per axis (so
// 0 to 360 turns a full circle).
class RotationTween : public Tweener {
public:
    Vector3 From() const noexcept { return m_from; }
    void SetFrom(Vector3 from) noexcept { m_from = from; }
    Vector3 To() const noexcept { return m_to; }
    void SetTo(Vector3 to) noexcept { m_to = to; }

    Quaternion Value() const;
    void SetValue(Quaternion value);
    void SetStartToCurrentValue() override;
    void SetEndToCurrentValue() override;

    static RotationTween* Begin(Engine::GameObject* gameObject, float duration, Quaternion rotation);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Tweener::SceneFields(v, s);
        v("from", s.m_from);
        v("to", s.m_to);
    }

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    Vector3 m_from;
    Vector3 m_to;
};

// The world position and rotation and the local scale, between the From and
// To transforms. Without a From it starts from the pose its object had when
// it was first sampled; without a To it does nothing.
class TransformTween : public Tweener {
public:
    Engine::Transform* From() const noexcept { return m_from.Get(); }
    void SetFrom(Engine::Transform* from) { m_from = from; }
    Engine::Transform* To() const noexcept { return m_to.Get(); }
    void SetTo(Engine::Transform* to) { m_to = to; }

    static TransformTween* Begin(Engine::GameObject* gameObject, float duration, Engine::Transform* to);
    static TransformTween* Begin(Engine::GameObject* gameObject, float duration, Engine::Transform* from,
                                 Engine::Transform* to);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Tweener::SceneFields(v, s);
        v("from", s.m_from);
        v("to", s.m_to);
    }

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    Ref<Engine::Transform> m_from;
    Ref<Engine::Transform> m_to;
    bool m_hasStartPose = false;
    Vector3 m_startPosition;
    Quaternion m_startRotation;
    Vector3 m_startScale;
};

}  // namespace Engine
