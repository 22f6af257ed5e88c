/*
 * Turns the slingshot's state into a drawn band in two stages. Load, Aim and Fire record the state
 * and switch the pad, and LateUpdate then moves the centre point for that state and draws both
 * lines to it. ShootableRubberbandPosition is read in the loaded and aiming poses but overwritten
 * in the released one. Each scene reference is tested before use, so a missing part drops only the
 * work that needs it.
 */
#include "game/level/SlingshotStringAnimator.h"

#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/rendering/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Brask::Tezra::Run {

void SlingshotStringAnimator::Start() {
    // A state set before this runs is overwritten.
    m_stringState = Tezra::Run::StringState::Released;
    ShowPad(false);
}

void SlingshotStringAnimator::Load() {
    m_stringState = Tezra::Run::StringState::Loaded;
    ShowPad(false);
}

void SlingshotStringAnimator::Aim() {
    m_stringState = Tezra::Run::StringState::Aiming;
    ShowPad(true);
}

void SlingshotStringAnimator::Fire() {
    m_stringState = Tezra::Run::StringState::Released;
    // The pad holds a shootable only while aiming.
    ShowPad(false);
    if (Engine::Animator* animator = m_lineAnimator.Get()) animator->SetTrigger("RubberBounce");
}

void SlingshotStringAnimator::ToggleStringRenderer(bool enabled) {
    for (const auto& line : {m_stringRendererLeft, m_stringRendererRight}) {
        if (line) line->SetEnabled(enabled);
    }
}

void SlingshotStringAnimator::LateUpdate() {
    switch (m_stringState) {
        case Tezra::Run::StringState::Aiming:
            AimingPose();
            break;
        case Tezra::Run::StringState::Loaded:
            LoadedPose();
            break;
        case Tezra::Run::StringState::Released:
            ReleasedPose();
            break;
    }
    // Must follow the pose, because the lines are drawn to wherever it left the centre point.
    UpdateLines();
    Engine::GameObject* pad = m_leatherPad.Get();
    Engine::Transform* top = m_stickTopJoint.Get();
    if (pad != nullptr && top != nullptr) pad->Transform()->LookAt(top->Position(), Engine::Vector3{0.0f, 0.0f, 1.0f});
}

float SlingshotStringAnimator::DistanceFromStickTop() const {
    Engine::Transform* top = m_stickTopJoint.Get();
    // Without a fork top the stretch counts as 0, which gives the same width as the released pose.
    return top != nullptr ? Engine::Vector3::Distance(top->Position(), ShootableRubberbandPosition) : 0.0f;
}

void SlingshotStringAnimator::AimingPose() {
    const float distance = DistanceFromStickTop();
    if (Engine::Transform* center = m_centerStringPoint.Get()) center->SetPosition(ShootableRubberbandPosition);
    SetWidth(distance);
}

void SlingshotStringAnimator::LoadedPose() {
    const float distance = DistanceFromStickTop();
    Engine::Transform* center = m_centerStringPoint.Get();
    // The zero vector counts as no point given, and the centre then stays where it is.
    if (center != nullptr && ShootableRubberbandPosition != Engine::Vector3{}) {
        const Engine::Vector3 current = center->Position();
        if (Engine::Vector3::Distance(current, ShootableRubberbandPosition) < kGlideDistance) {
            // The step is a share of the remaining gap: a frame of 0.02 s gives 15 * 0.02 = 0.3,
            // so 30 percent of it. The clamp keeps a long frame from overshooting; from 1/15 s on,
            // the centre lands on the point.
            const float t = Engine::Mathf::Clamp(kGlideSpeed * Engine::Time::DeltaTime(), 0.0f, 1.0f);
            center->SetPosition(Engine::Vector3::Lerp(current, ShootableRubberbandPosition, t));
        } else if (distance < kMaximumJumpDistance && ShootableRubberbandPosition.Magnitude() >= kGlideDistance) {
            // A point less than 2 from the world origin is not jumped to either; the centre then
            // keeps its place.
            center->SetPosition(ShootableRubberbandPosition);
        }
    }
    SetWidth(distance);
}

void SlingshotStringAnimator::ReleasedPose() {
    Engine::Transform* left = m_leftStringPoint.Get();
    Engine::Transform* right = m_rightStringPoint.Get();
    if (left != nullptr && right != nullptr) {
        // The rest position is midway between the two ties, and storing it replaces the last
        // shootable's point.
        ShootableRubberbandPosition = (left->Position() + right->Position()) * 0.5f;
        if (Engine::Transform* center = m_centerStringPoint.Get()) center->SetPosition(ShootableRubberbandPosition);
    }
    // This is the curve's width at zero stretch, not a width of zero.
    SetWidth(0.0f);
}

void SlingshotStringAnimator::SetWidth(float distance) {
    // The curve's value is for scale 1: 0.2 at a world x scale of 0.5 draws 0.1.
    const float width = m_lineRendererWidthCurve.Evaluate(distance) * Transform()->LossyScale().x;
    for (const auto& line : {m_stringRendererLeft, m_stringRendererRight}) {
        if (!line) continue;
        line->SetStartWidth(width);
        line->SetEndWidth(width);
    }
}

void SlingshotStringAnimator::UpdateLines() {
    Engine::Transform* center = m_centerStringPoint.Get();
    if (center == nullptr) return;
    const Engine::Vector3 middle = center->Position();
    const bool aiming = m_stringState == Tezra::Run::StringState::Aiming;
    const auto draw = [&](const Engine::Ref<Engine::LineRenderer>& line, const Engine::Ref<Engine::Transform>& tie,
                          float zOffset) {
        if (!line || !tie) return;
        const Engine::Vector3 end = tie->Position();
        line->SetPositionCount(2);
        line->SetPosition(0, end + Engine::Vector3{0.0f, 0.0f, zOffset});
        // While aiming, the middle end takes the tie's depth, so each band lies in one z plane;
        // otherwise it follows the centre's. With the tie at z 1, the centre at z 3 and an offset
        // of 0.5, this end is at 1.5 when aiming and 3.5 when not.
        line->SetPosition(1, {middle.x, middle.y, (aiming ? end.z : middle.z) + zOffset});
    };
    draw(m_stringRendererLeft, m_leftStringPoint, m_leftStringPointZOffset);
    draw(m_stringRendererRight, m_rightStringPoint, m_rightStringPointZOffset);
}

void SlingshotStringAnimator::ShowPad(bool shown) {
    if (Engine::GameObject* pad = m_leatherPad.Get()) pad->SetActive(shown);
}

}  // namespace Brask::Tezra::Run
