/*
 * Applies an eased factor to a transform, with one tweener for each kind of motion. The Begin
 * functions obtain the component from Tweener::Begin, fill in its end points and call
 * FinishBeginIfInstant last, once the values it may need are in place. Later motion comes through
 * OnUpdate, which computes the value from the end points and the factor instead of adding to the
 * previous value, so errors don't build up.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/scene/Transform.h"

namespace Engine {

Vector3 PositionTween::Value() const { return m_worldSpace ? Transform()->Position() : Transform()->LocalPosition(); }

void PositionTween::SetValue(Vector3 value) {
    if (m_worldSpace) {
        Transform()->SetPosition(value);
    } else {
        Transform()->SetLocalPosition(value);
    }
}

void PositionTween::OnUpdate(float factor, bool) { SetValue(Vector3::LerpUnclamped(m_from, m_to, factor)); }

PositionTween* PositionTween::Begin(Engine::GameObject* gameObject, float duration, Vector3 position, bool worldSpace) {
    auto* tween = Tweener::Begin<PositionTween>(gameObject, duration);
    // Must precede the call to Value, which reads this flag to choose between world and local
    // position.
    tween->m_worldSpace = worldSpace;
    tween->m_from = tween->Value();
    tween->m_to = position;
    tween->FinishBeginIfInstant();
    return tween;
}

Vector3 ScaleTween::Value() const { return Transform()->LocalScale(); }

void ScaleTween::SetValue(Vector3 value) { Transform()->SetLocalScale(value); }

void ScaleTween::OnUpdate(float factor, bool) { SetValue(Vector3::LerpUnclamped(m_from, m_to, factor)); }

ScaleTween* ScaleTween::Begin(Engine::GameObject* gameObject, float duration, Vector3 scale) {
    auto* tween = Tweener::Begin<ScaleTween>(gameObject, duration);
    tween->m_from = tween->Value();
    tween->m_to = scale;
    tween->FinishBeginIfInstant();
    return tween;
}

Quaternion RotationTween::Value() const { return Transform()->LocalRotation(); }

void RotationTween::SetValue(Quaternion value) { Transform()->SetLocalRotation(value); }

void RotationTween::SetStartToCurrentValue() { m_from = Value().EulerAngles(); }

void RotationTween::SetEndToCurrentValue() { m_to = Value().EulerAngles(); }

// Blends the angles axis by axis, not along the shortest arc: going from 350 to 10 degrees passes
// through 180 at factor 0.5. The end points are kept as angles because a quaternion can't tell 0
// from 360 degrees.
void RotationTween::OnUpdate(float factor, bool) {
    SetValue(Quaternion::Euler(Vector3::LerpUnclamped(m_from, m_to, factor)));
}

RotationTween* RotationTween::Begin(Engine::GameObject* gameObject, float duration, Quaternion rotation) {
    auto* tween = Tweener::Begin<RotationTween>(gameObject, duration);
    tween->m_from = tween->Value().EulerAngles();
    tween->m_to = rotation.EulerAngles();
    tween->FinishBeginIfInstant();
    return tween;
}

// Reads both transforms afresh at each update, so the motion follows them if they move. Position
// and rotation are in world space but scale is local, so differently scaled parents give different
// visible sizes for the same value.
void TransformTween::OnUpdate(float factor, bool) {
    Engine::Transform* to = m_to.Get();
    if (to == nullptr) return;
    Engine::Transform* self = Transform();
    // Taken once, before the first write below; capturing it again later would make the start
    // drift along with the motion. It is stored even when there is a From, so the tween has a pose
    // to fall back on if From becomes null.
    if (!m_hasStartPose) {
        m_hasStartPose = true;
        m_startPosition = self->Position();
        m_startRotation = self->Rotation();
        m_startScale = self->LocalScale();
    }
    Engine::Transform* from = m_from.Get();
    const Vector3 position = from != nullptr ? from->Position() : m_startPosition;
    const Quaternion rotation = from != nullptr ? from->Rotation() : m_startRotation;
    const Vector3 scale = from != nullptr ? from->LocalScale() : m_startScale;
    self->SetPosition(Vector3::LerpUnclamped(position, to->Position(), factor));
    self->SetLocalScale(Vector3::LerpUnclamped(scale, to->LocalScale(), factor));
    // Rotation takes a spherical blend of quaternions here, unlike RotationTween, so full turns
    // can't be expressed.
    self->SetRotation(Quaternion::SlerpUnclamped(rotation, to->Rotation(), factor));
}

TransformTween* TransformTween::Begin(Engine::GameObject* gameObject, float duration, Engine::Transform* to) {
    // The null From selects the captured start pose.
    return Begin(gameObject, duration, nullptr, to);
}

TransformTween* TransformTween::Begin(Engine::GameObject* gameObject, float duration, Engine::Transform* from,
                                      Engine::Transform* to) {
    auto* tween = Tweener::Begin<TransformTween>(gameObject, duration);
    tween->m_from = from;
    tween->m_to = to;
    // Makes the next update capture the pose anew, in case this component has already run with an
    // older one.
    tween->m_hasStartPose = false;
    tween->FinishBeginIfInstant();
    return tween;
}

}  // namespace Engine
