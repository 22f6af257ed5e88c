/*
 * Adds a decaying oscillation to a transform's scale. PunchScale runs a plain linear tween from 0
 * to 1, and its setter passes that fraction to PunchOffset, which supplies the whole shape of the
 * motion.
 */
#include "engine/tween/PunchTweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "runtime/Exception.h"

namespace Engine::Tweening {

float PunchOffset(float t, int32_t vibrato, float elasticity) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float swings = static_cast<float>(std::max<int32_t>(vibrato, 1));
    const float wave = std::sin(t * swings * std::numbers::pi_v<float>);
    const float decay = 1.0f - t;
    // The swings past the start (the odd half-waves) are scaled by elasticity.
    const bool overshoot = static_cast<int32_t>(std::floor(t * swings)) % 2 == 1;
    return wave * decay * (overshoot ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f);
}

Tween PunchScale(Engine::Transform* transform, Vector3 punch, float duration, int32_t vibrato, float elasticity) {
    if (transform == nullptr) throw Runtime::ArgumentNullException("transform");
    // Shared by both lambdas: the getter stores the scale that the setter builds on, so the getter
    // must run first.
    auto start = std::make_shared<Vector3>();
    Tween tween = Tweens::To(
        [transform, start] {
            *start = transform->LocalScale();
            return 0.0f;
        },
        [transform, start, punch, vibrato, elasticity](float t) {
            transform->SetLocalScale(*start + punch * PunchOffset(t, vibrato, elasticity));
        },
        1.0f, duration);
    // Another ease would distort the timing of the swings.
    tween.SetEase(Ease::Linear);
    tween.SetLink(transform);
    return tween;
}

}  // namespace Engine::Tweening
