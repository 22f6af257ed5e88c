/*
 * Creates tweens and sequences and advances them once a frame. A factory builds a TweenState whose
 * capture and apply closures share a start value, registers it with the driver and returns a
 * handle to it. The driver's Update steps the states through GoTo, kills those that completed or
 * lost their linked object, and erases dead or nested ones after the pass. Kill, KillAll and
 * ActiveCount look at the same list but do not create a driver when there is none.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenState.h"
#include "runtime/Exception.h"

namespace Engine::Tweening {

namespace Detail {

namespace {

// The one slot that Current fills and Existing reads; as a function-local static it is built on
// first use.
Ref<TweenDriver>& DriverRef() {
    static Ref<TweenDriver> driver;
    return driver;
}

}  // namespace

TweenDriver& TweenDriver::Current() {
    Ref<TweenDriver>& driver = DriverRef();
    if (driver == nullptr) {
        Engine::GameObject* host = Engine::GameObject::Create("[Tweens]");
        // Keeps the host through scene loads; if it were destroyed with a scene, OnDestroy would
        // end the running tweens.
        Engine::Object::DontDestroyOnLoad(host);
        driver = host->AddComponent<TweenDriver>();
    }
    return *driver;
}

TweenDriver* TweenDriver::Existing() { return DriverRef().Get(); }

void TweenDriver::Add(std::shared_ptr<TweenState> state) {
    // Stamped so that Update can skip a tween made earlier in the same frame, before the driver's
    // pass.
    state->createdFrame = Time::FrameCount();
    m_tweens.push_back(std::move(state));
}

void TweenDriver::Update() {
    const int32_t frame = Time::FrameCount();
    const double scaled = Time::DeltaTime();
    const double unscaled = Time::UnscaledDeltaTime();
    // Tweens made during this pass wait for the next frame.
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // Copied, not referenced: a callback that makes a tween grows m_tweens, which may move its
        // elements, and the copy also keeps this state alive through the step.
        std::shared_ptr<TweenState> state = m_tweens[i];
        if (state->killed || state->nested || state->paused || state->createdFrame == frame) continue;
        // Checked before GoTo, because the setters of the transform shortcuts hold a raw pointer
        // that must not be used once the object is gone.
        if (state->LinkLost()) {
            Kill(*state, false);
            continue;
        }
        GoTo(*state, state->elapsed + (state->unscaled ? unscaled : scaled));
        // GoTo only marks completion; this runs OnKill and lets the erase below remove the state.
        if (state->completed) Kill(*state, false);
    }
    // Done after the loop so that indices stay valid during it. Nested states live on through the
    // pointer in their sequence's item.
    std::erase_if(m_tweens, [](const std::shared_ptr<TweenState>& state) { return state->killed || state->nested; });
}

void TweenDriver::OnDestroy() {
    // The loop is going away: what the callbacks would reach may be gone
    // already, so the tweens end without them.
    for (const auto& state : m_tweens) state->killed = true;
    m_tweens.clear();
}

}  // namespace Detail

namespace {

std::shared_ptr<Detail::TweenState> NewState(float duration) {
    // The negated comparison also turns away NaN.
    if (!(duration >= 0.0f)) throw Runtime::ArgumentOutOfRangeException("The duration cannot be negative.", "duration");
    auto state = std::make_shared<Detail::TweenState>();
    state->duration = duration;
    return state;
}

// Builds the state for one animated value. The checks and NewState come before Add, so arguments
// that throw leave nothing registered with the driver.
template <class T, class Lerp>
std::shared_ptr<Detail::TweenState> MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue,
                                                   float duration, Lerp lerp) {
    if (!getter) throw Runtime::ArgumentNullException("getter");
    if (!setter) throw Runtime::ArgumentNullException("setter");
    auto state = NewState(duration);
    // Shared by both closures: capture fills it on the first advance past the delay, and apply
    // reads it on each later write. GoTo calls them in that order; otherwise apply would blend
    // from a default value.
    auto start = std::make_shared<T>();
    state->capture = [getter = std::move(getter), start] { *start = getter(); };
    state->apply = [setter = std::move(setter), start, endValue = std::move(endValue), lerp](float fraction) {
        setter(lerp(*start, endValue, fraction));
    };
    Detail::TweenDriver::Current().Add(state);
    return state;
}

// Code points of UTF-8 text, each as its bytes.
std::vector<std::string> CodePoints(const std::string& text) {
    std::vector<std::string> points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length: 0xC3 shifted right by 5 is 0x6, so two bytes;
        // 0xE2 shifted by 4 is 0xE, so three. A stray continuation byte counts as one, so the loop
        // always moves on.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // Text cut off inside a character ends with a shorter piece: a three-byte lead with two
        // bytes left yields two.
        length = std::min(length, text.size() - i);
        points.push_back(text.substr(i, length));
        i += length;
    }
    return points;
}

Tween LinkTo(Tween tween, const Engine::Object* target) {
    tween.SetLink(target);
    return tween;
}

}  // namespace

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    // The fraction is not clamped, so an overshooting ease passes the end: from 10 to 20 at 1.1
    // gives 21.
    return Wrap(MakeValueTween<float>(std::move(getter), std::move(setter), endValue, duration,
                                      [](float a, float b, float t) { return a + (b - a) * t; }));
}

Tween Tweens::To(std::function<int32_t()> getter, std::function<void(int32_t)> setter, int32_t endValue,
                 float duration) {
    return Wrap(MakeValueTween<int32_t>(std::move(getter), std::move(setter), endValue, duration,
                                        [](int32_t a, int32_t b, float t) {
                                            // Computed in double, since the difference of two
                                            // int32 values may not fit in int32, and a float would
                                            // lose digits of large ones.
                                            const double value = a + (static_cast<double>(b) - a) * t;
                                            // Rounds to the nearest integer where a plain cast
                                            // would cut off: from 0 to 10 at 0.26 is 2.6, written
                                            // as 3.
                                            return static_cast<int32_t>(std::nearbyint(value));
                                        }));
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration) {
    return Wrap(MakeValueTween<Color>(std::move(getter), std::move(setter), endValue, duration,
                                      [](Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }));
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                 float duration) {
    return Wrap(MakeValueTween<Vector3>(std::move(getter), std::move(setter), endValue, duration,
                                        [](Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }));
}

Tween Tweens::To(std::function<std::string()> getter, std::function<void(std::string)> setter, std::string endValue,
                 float duration) {
    return Wrap(MakeValueTween<std::string>(std::move(getter), std::move(setter), std::move(endValue), duration,
                                            [](const std::string& from, const std::string& to, float t) {
                                                // Both texts are split into code points, so a
                                                // multi-byte character is replaced whole and a
                                                // half-written one is never passed to the setter.
                                                const std::vector<std::string> target = CodePoints(to);
                                                const std::vector<std::string> start = CodePoints(from);
                                                // How many leading characters already come from the
                                                // new text: going from "ab" to "wxyz" at 0.25 gives
                                                // 1, hence "wb". The clamp is needed because an ease
                                                // may leave 0..1, and a negative value must not
                                                // reach the cast to size_t.
                                                const auto typed = static_cast<size_t>(
                                                    std::clamp(std::nearbyint(static_cast<double>(t) * target.size()),
                                                               0.0, double(target.size())));
                                                std::string text;
                                                for (size_t i = 0; i < typed; ++i) text += target[i];
                                                for (size_t i = typed; i < start.size(); ++i) text += start[i];
                                                return text;
                                            }));
}

Tween Tweens::Move(Engine::Transform* transform, Vector3 endValue, float duration) {
    if (transform == nullptr) throw Runtime::ArgumentNullException("transform");
    // The closures keep the bare transform pointer; LinkTo is what lets the driver, or an owning
    // sequence, drop the tween once the transform is destroyed. LocalMove, Jump and Scale rely on
    // the same link.
    return LinkTo(To([transform] { return transform->Position(); },
                     [transform](Vector3 value) { transform->SetPosition(value); }, endValue, duration),
                  transform);
}

Tween Tweens::LocalMove(Engine::Transform* transform, Vector3 endValue, float duration) {
    if (transform == nullptr) throw Runtime::ArgumentNullException("transform");
    return LinkTo(To([transform] { return transform->LocalPosition(); },
                     [transform](Vector3 value) { transform->SetLocalPosition(value); }, endValue, duration),
                  transform);
}

// Tweens the travelled share from 0 to 1 instead of a position, then adds the arc to the straight
// path from start to end. A jump count below 1 is treated as 1.
Tween Tweens::Jump(Engine::Transform* transform, Vector3 endValue, float jumpPower, int32_t numJumps, float duration) {
    if (transform == nullptr) throw Runtime::ArgumentNullException("transform");
    const int32_t jumps = numJumps < 1 ? 1 : numJumps;
    auto start = std::make_shared<Vector3>();
    return LinkTo(To(
                      [transform, start] {
                          *start = transform->Position();
                          return 0.0f;
                      },
                      [transform, start, endValue, jumpPower, jumps](float travelled) {
                          const Vector3 from = *start;
                          Vector3 position = from + (endValue - from) * travelled;
                          const float along = travelled * static_cast<float>(jumps);
                          // The upper clamp matters at the end: with 2 jumps, travelled 1 gives
                          // along 2, hop stays at 1 and within is 1, so the arc height is 0 and
                          // the transform lands on endValue.
                          const float hop = std::clamp(std::floor(along), 0.0f, static_cast<float>(jumps - 1));
                          const float within = along - hop;
                          // 4w(1 - w) is 0 at both ends of a hop and 1 in the middle, so jumpPower
                          // is the peak height. With 2 jumps, travelled 0.25 is the top of the
                          // first one.
                          position.y += jumpPower * 4.0f * within * (1.0f - within);
                          transform->SetPosition(position);
                      },
                      1.0f, duration),
                  transform);
}

Tween Tweens::Scale(Engine::Transform* transform, Vector3 endValue, float duration) {
    if (transform == nullptr) throw Runtime::ArgumentNullException("transform");
    return LinkTo(To([transform] { return transform->LocalScale(); },
                     [transform](Vector3 value) { transform->SetLocalScale(value); }, endValue, duration),
                  transform);
}

Tween Tweens::Scale(Engine::Transform* transform, float endValue, float duration) {
    // The null check is left to the Vector3 overload.
    return Scale(transform, Vector3(endValue, endValue, endValue), duration);
}

Tween Tweens::Wrap(std::shared_ptr<Detail::TweenState> state) { return Tween(std::move(state)); }

Sequence Tweens::NewSequence() {
    // The length starts at 0 and grows as items are placed. The sequence is registered at once,
    // but the driver skips it in the frame it was made, which leaves that frame for filling it.
    // One left empty completes on its first advance.
    auto state = NewState(0.0f);
    state->isSequence = true;
    Detail::TweenDriver::Current().Add(state);
    return Sequence(state);
}

int32_t Tweens::Kill(const Engine::Object* target, bool complete) {
    Detail::TweenDriver* driver = Detail::TweenDriver::Existing();
    if (driver == nullptr || target == nullptr) return 0;
    int32_t killed = 0;
    // A copy of the list, because OnComplete and OnKill may make tweens and so change the driver's
    // own. Tweens added meanwhile are not visited.
    const auto running = driver->Running();
    for (const auto& state : running) {
        // States already killed stay listed until the next Update and must not be counted again.
        // The link test matters because a new object can occupy the address of a destroyed one, so
        // an equal pointer alone proves nothing.
        if (state->killed || state->nested || state->linkTarget != target || state->LinkLost()) continue;
        Detail::Kill(*state, complete);
        ++killed;
    }
    return killed;
}

int32_t Tweens::KillAll(bool complete) {
    Detail::TweenDriver* driver = Detail::TweenDriver::Existing();
    if (driver == nullptr) return 0;
    int32_t killed = 0;
    const auto running = driver->Running();
    for (const auto& state : running) {
        // Children are left to their sequence: once it is killed nothing advances them, and with
        // complete set its GoTo first takes them to their end.
        if (state->killed || state->nested) continue;
        Detail::Kill(*state, complete);
        ++killed;
    }
    return killed;
}

int32_t Tweens::ActiveCount() {
    Detail::TweenDriver* driver = Detail::TweenDriver::Existing();
    if (driver == nullptr) return 0;
    // A reference is enough here, as the count runs no callbacks. Paused tweens are counted, in
    // line with IsActive.
    const auto& running = driver->Running();
    return static_cast<int32_t>(std::count_if(running.begin(), running.end(), [](const auto& state) {
        return !state->killed && !state->nested && !state->completed;
    }));
}

}  // namespace Engine::Tweening
