#pragma once
// The tweening library: value tweens and sequences of them, advanced once a
// frame by the engine loop (see Tweens.h for making them).
//
// A Tween is a handle to a running animation of one value. The value moves
// from where it is when the tween starts (after its delay) to the end value
// over the duration, shaped by an ease (the library's default, OutQuad,
// when none is set) or by an animation curve over 0..1. On each advance the
// value is written and OnUpdate runs; when the end is reached the end value
// is written, OnUpdate and then OnComplete run, and the tween is over (it
// kills itself; OnKill runs). Kill ends a tween without completing it, or
// completing it first when asked.
//
// Timing: a tween advances in the frame's update pass by the frame's scaled
// time, or its unscaled time after SetUpdate(true); it first advances in the
// frame after the one it was made in (before the first frame: in the first
// frame). A duration of 0 completes in its first advance.
//
// Linking: a tween linked to a scene object (the transform shortcuts link
// themselves) is killed, without completing, once that object is destroyed,
// so it never writes to a destroyed object.
//
// Sequences: a Sequence lays tweens, intervals and callbacks on a timeline of
// its own and plays them as one tween. Append places an item at the current
// end, Join at the start of the item appended last, Insert at a given time.
// A tween's own delay is part of its place on the timeline. A tween placed in
// a sequence is driven only by it: adding one that already runs in another
// sequence, or one that is over, throws InvalidOperationException, as does
// changing a sequence once it has started.
//
// Handles are cheap to copy and stay valid after the tween is over (they then
// answer IsActive() false, and their operations do nothing).
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/animation/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace Engine {
class Object;
}

namespace Engine::Tweening {

namespace Detail {
struct TweenState;
}

class Tween {
public:
    using Callback = std::function<void()>;

    // An empty handle: inactive; its operations do nothing.
    Tween() = default;

    // Seconds before the start; 0 or more. Has no effect once started.
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // The curve maps the elapsed fraction (0..1) to the travelled one.
    Tween& SetEase(AnimationCurve curve);
    // True: advanced by unscaled time, so it runs while the game is paused.
    Tween& SetUpdate(bool unscaledTime);
    Tween& OnUpdate(Callback callback);
    Tween& OnComplete(Callback callback);
    Tween& OnKill(Callback callback);
    // Kills the tween once `target` is destroyed (null unlinks).
    Tween& SetLink(const Engine::Object* target);

    // Not over yet (not completed and not killed).
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    bool IsComplete() const;
    void Pause();
    void Play();
    // Writes the end value, runs OnUpdate and OnComplete, and ends the tween.
    void Complete();
    void Kill(bool complete = false);

    float Duration(bool includeDelay = false) const;
    // Seconds advanced so far, the delay included.
    float Elapsed() const;

    explicit operator bool() const noexcept { return m_state != nullptr; }
    friend bool operator==(const Tween& a, const Tween& b) noexcept { return a.m_state == b.m_state; }

protected:
    friend class Tweens;
    friend class Sequence;
    explicit Tween(std::shared_ptr<Detail::TweenState> state) : m_state(std::move(state)) {}

    std::shared_ptr<Detail::TweenState> m_state;
};

class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Shifts everything placed so far later by `seconds`.
    Sequence& PrependInterval(float seconds);
    // Runs when the timeline reaches the point (a callback at 0 runs on the
    // sequence's first advance).
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float atSeconds, Callback callback);

private:
    friend class Tweens;
    explicit Sequence(std::shared_ptr<Detail::TweenState> state) : Tween(std::move(state)) {}
    void CheckEditable() const;
    void Place(double start, const Tween& tween);
};

}  // namespace Engine::Tweening
