#pragma once
// SlingshotStringAnimator: draws the slingshot's two rubber bands and its leather pad between the
// fork and the loaded shootable. The slingshot writes where the shootable's rubber-band point is
// and switches the pose (Load, Aim, Fire); once a frame, after every frame update, the band takes
// the pose, its lines are redrawn and the pad turns to face the fork's top.
//
// Main thread only.

#include <cstdint>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/math/Vector.h"
#include "engine/rendering/LineRenderer.h"
#include "engine/scene/Ref.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Run {

enum class StringState : int32_t { Released = 0, Loaded = 1, Aiming = 2 };
TEZRA_ENUM(StringState, Released, Loaded, Aiming)

class SlingshotStringAnimator : public KXBehaviour {
public:
    // In the loaded pose the band glides towards a point closer than this to it, and jumps to a
    // farther one.
    static constexpr float kGlideDistance = 2.0f;
    static constexpr float kGlideSpeed = 15.0f;
    // A farther point is jumped to only within this distance of the fork's top.
    static constexpr float kMaximumJumpDistance = 12.0f;

    // A shootable is attached or a pull was aborted: the pad hides.
    virtual void Load();
    // The slingshot was activated: the pad shows.
    virtual void Aim();
    // The band bounces back ("RubberBounce"); the pad hides.
    virtual void Fire();
    void ToggleStringRenderer(bool enabled);

    Tezra::Run::StringState StringState() const noexcept { return m_stringState; }
    void SetStringState(Tezra::Run::StringState state) noexcept { m_stringState = state; }
    Engine::Animator* Animator() const { return m_lineAnimator.Get(); }
    float LeftStringPointZOffset() const noexcept { return m_leftStringPointZOffset; }
    void SetLeftStringPointZOffset(float offset) noexcept { m_leftStringPointZOffset = offset; }
    float RightStringPointZOffset() const noexcept { return m_rightStringPointZOffset; }
    void SetRightStringPointZOffset(float offset) noexcept { m_rightStringPointZOffset = offset; }

    // World position of the shootable's rubber-band pull point.
    Engine::Vector3 ShootableRubberbandPosition;

    Engine::Ref<Engine::Transform> m_stickTopJoint;
    Engine::Ref<Engine::LineRenderer> m_stringRendererLeft;
    Engine::Ref<Engine::LineRenderer> m_stringRendererRight;
    Engine::Ref<Engine::Transform> m_leftStringPoint;
    Engine::Ref<Engine::Transform> m_rightStringPoint;
    Engine::Ref<Engine::Transform> m_centerStringPoint;
    // Band width by the band's stretch distance.
    Engine::AnimationCurve m_lineRendererWidthCurve;
    Engine::Ref<Engine::Animator> m_lineAnimator;
    Engine::Ref<Engine::GameObject> m_leatherPad;
    float m_leftStringPointZOffset = 0.0f;
    float m_rightStringPointZOffset = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_stickTopJoint", s.m_stickTopJoint);
        v("m_stringRendererLeft", s.m_stringRendererLeft);
        v("m_stringRendererRight", s.m_stringRendererRight);
        v("m_leftStringPoint", s.m_leftStringPoint);
        v("m_rightStringPoint", s.m_rightStringPoint);
        v("m_centerStringPoint", s.m_centerStringPoint);
        v("m_lineRendererWidthCurve", s.m_lineRendererWidthCurve);
        v("m_lineAnimator", s.m_lineAnimator);
        v("m_leatherPad", s.m_leatherPad);
        v("m_leftStringPointZOffset", s.m_leftStringPointZOffset);
        v("m_rightStringPointZOffset", s.m_rightStringPointZOffset);
    }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void AimingPose();
    void LoadedPose();
    void ReleasedPose();
    void SetWidth(float distance);
    void UpdateLines();
    void ShowPad(bool shown);
    float DistanceFromStickTop() const;

    Tezra::Run::StringState m_stringState = Tezra::Run::StringState::Released;
};

}  // namespace Brask::Tezra::Run
