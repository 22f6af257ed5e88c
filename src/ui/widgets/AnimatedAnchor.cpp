/*
 * Moves objects to positions derived from a value or a screen point. SetToValue stops running
 * moves, then either starts the Move routine or applies the value at once; both paths end in
 * UpdateValue, which stores Value and writes the local position, and then in the complete
 * callback. SetFromVector shifts the start position separately, reapplying the current Value on
 * each step. WorldToScreenAnchoring is independent of this and aligns once on Start, or whenever
 * AlignToAnchor is called.
 */
#include "ui/widgets/AnimatedAnchor.h"

#include <algorithm>
#include <memory>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/ui/Screen.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/Camera.h"

namespace Brask::Tezra::UI {

void AnimatedAnchor::Configure(Settings settings) {
    m_from = settings.from;
    m_to = settings.to;
    m_animationCurve = std::move(settings.curve);
    m_duration = settings.duration;
    m_playSound = settings.playSound;
    m_optionalTween = settings.optionalTween;
}

void AnimatedAnchor::SetToValue(float newValue, bool animate) {
    // Compares with the target, not with Value, so repeating a request in mid-move neither
    // restarts the move nor replays its sound.
    if (animate && newValue == m_targetValue) return;
    StopAllCoroutines();
    if (animate && GameObject()->ActiveInHierarchy()) {
        StartCoroutine(Move(newValue));
        if (m_optionalTween != nullptr) m_optionalTween->Play(true);
    } else {
        UpdateValue(newValue);
        SendCompleteAction();
    }
    m_targetValue = newValue;
}

void AnimatedAnchor::UpdateValue(float value) {
    Value = value;
    Transform()->SetLocalPosition(m_from + (m_to - m_from) * std::clamp(value, 0.0f, 1.0f));
}

void AnimatedAnchor::SendStartAction(float endValue) {
    // A copy: the callback may replace itself.
    if (auto callback = OnStart) callback(endValue == 0.0f);
}

void AnimatedAnchor::SendCompleteAction() {
    if (auto callback = OnComplete) callback();
}

Engine::Routine AnimatedAnchor::Move(float endValue) {
    if (m_playSound) {
        if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service())
            events->Send(AnimatedAnchorSoundEventArgs{endValue == 0.0f});
    }
    SendStartAction(endValue);
    // Starts from wherever Value stands, so an interrupted move carries on without a jump: from
    // 0.4 to 1, a curve result of 0.5 gives 0.7.
    const float start = Value;
    float t = 0.0f;
    const auto step = [&] {
        UpdateValue(start + (endValue - start) * std::clamp(m_animationCurve.Evaluate(t), 0.0f, 1.0f));
    };
    while (true) {
        // A duration of zero or less finishes in one step and avoids the division. Otherwise a 0.1
        // s frame of a 0.5 s move adds 0.2.
        t = m_duration > 0.0f ? std::min(t + Engine::Time::UnscaledDeltaTime() / m_duration, 1.0f) : 1.0f;
        step();
        co_yield nullptr;
        if (t >= 1.0f) break;
    }
    // Applies the end value again, since Value or the end points may have been changed during the
    // last yield.
    step();
    SendCompleteAction();
}

void AnimatedAnchor::SetFromVector(Engine::Vector3 newVector) { RoutineHelper::RunRoutine(MoveFrom(newVector)); }

Engine::Routine AnimatedAnchor::MoveFrom(Engine::Vector3 endVector) {
    // The shared runner keeps this routine going after the anchor is gone, so the reference is
    // tested before members are touched on each pass.
    const Engine::Ref<AnimatedAnchor> self(this);
    const Engine::Vector3 start = m_from;
    float t = 0.0f;
    while (t < 1.0f) {
        if (self == nullptr) co_return;
        t = m_duration > 0.0f ? std::min(t + Engine::Time::UnscaledDeltaTime() / m_duration, 1.0f) : 1.0f;
        m_from = start + (endVector - start) * t;
        UpdateValue(Value);
        co_yield nullptr;
    }
}

void WorldToScreenAnchoring::Start() { AlignToAnchor(); }

void WorldToScreenAnchoring::AlignToAnchor() {
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) return;
    const float depth = camera->Transform()->InverseTransformPoint(Transform()->Position()).z;
    const auto width = static_cast<float>(Engine::Screen::Width());
    const auto height = static_cast<float>(Engine::Screen::Height());
    Engine::Vector3 point;
    // Screen points have their origin at the bottom left. On a 1920 by 1080 screen, TopRight gives
    // (1920, 1080) and Left gives (0, 540).
    switch (m_anchorPoint) {
        case ScreenAnchor::Center:
            point = {width / 2.0f, height / 2.0f, depth};
            break;
        case ScreenAnchor::TopLeft:
            point = {0.0f, height, depth};
            break;
        case ScreenAnchor::Top:
            point = {width / 2.0f, height, depth};
            break;
        case ScreenAnchor::TopRight:
            point = {width, height, depth};
            break;
        case ScreenAnchor::Right:
            point = {width, height / 2.0f, depth};
            break;
        case ScreenAnchor::BottomRight:
            point = {width, 0.0f, depth};
            break;
        case ScreenAnchor::Bottom:
            point = {width / 2.0f, 0.0f, depth};
            break;
        case ScreenAnchor::BottomLeft:
            point = {0.0f, 0.0f, depth};
            break;
        case ScreenAnchor::Left:
            point = {0.0f, height / 2.0f, depth};
            break;
        default:
            point = {};
            break;
    }
    Transform()->SetPosition(camera->ScreenToWorldPoint(point));
}

}  // namespace Brask::Tezra::UI
