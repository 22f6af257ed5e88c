#pragma once
// Punch tweens: a scale that springs away from where it is by a punch and
// swings back around its start, the swing shrinking to nothing by the end.
// Vibrato is the number of swings over the duration; elasticity (0..1) is how
// far each swing overshoots the start on the way back (0: never beyond it).
// The tween ends exactly on the start scale.
//
// Threads: main thread only.

#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Transform;
}

namespace Engine::Tweening {

// The punch's share at elapsed fraction t (0..1): 0 at both ends.
float PunchOffset(float t, int32_t vibrato, float elasticity);

// Linked to the transform's object; the start scale is read when the tween
// starts (after its delay). ArgumentNullException for a null transform.
Tween PunchScale(Engine::Transform* transform, Vector3 punch, float duration, int32_t vibrato = 10,
                 float elasticity = 1.0f);

}  // namespace Engine::Tweening
