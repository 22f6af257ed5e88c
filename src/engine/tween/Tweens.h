#pragma once
// Tweens: making tweens and sequences of the tweening library (see Tween.h
// for how they run), and operations over all of them.
//
// The tweens run in a driver component on a hidden object kept across scene
// loads, made on the first tween of an engine loop; making a tween without an
// engine loop throws InvalidOperationException. When the loop goes, its
// tweens end (killed) with it.
//
// The getter is read when the tween starts (after its delay), the setter is
// called on every advance; both must stay valid as long as the tween runs
// (link the tween to the object they reach, see Tween::SetLink).
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Transform;
}

namespace Engine::Tweening {

class Tweens {
public:
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
    // Rounded to the nearest integer, halves to even.
    static Tween To(std::function<int32_t()> getter, std::function<void(int32_t)> setter, int32_t endValue,
                    float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                    float duration);
    // Text typed over the starting text: at travelled fraction f the first
    // round(f × n) characters (code points) of the end text, n its length,
    // followed by what the starting text has beyond them.
    static Tween To(std::function<std::string()> getter, std::function<void(std::string)> setter, std::string endValue,
                    float duration);

    // Transform shortcuts, linked to the transform's object.
    static Tween Move(Engine::Transform* transform, Vector3 endValue, float duration);
    static Tween LocalMove(Engine::Transform* transform, Vector3 endValue, float duration);
    static Tween Scale(Engine::Transform* transform, Vector3 endValue, float duration);
    static Tween Scale(Engine::Transform* transform, float endValue, float duration);
    // Moves the world position, from where it is when the tween starts, to `endValue` while it
    // rises `jumpPower` world units above the straight path and comes back down, `numJumps` times
    // (at least once). The ease shapes the travelled fraction of the whole move, the hops included,
    // so an overshooting ease (InBack) first pulls it back along the path without a hop.
    static Tween Jump(Engine::Transform* transform, Vector3 endValue, float jumpPower, int32_t numJumps,
                      float duration);

    static Sequence NewSequence();

    // Kills every running tween linked to `target`; answers how many.
    static int32_t Kill(const Engine::Object* target, bool complete = false);
    static int32_t KillAll(bool complete = false);
    // Running tweens, sequences counted once with what they hold not counted.
    static int32_t ActiveCount();

private:
    static Tween Wrap(std::shared_ptr<Detail::TweenState> state);
};

}  // namespace Engine::Tweening
