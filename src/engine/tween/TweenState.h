#pragma once
// The state behind a tween handle and the driver that advances the running
// ones. Internal to the tweening library: include only from its sources.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"

namespace Engine::Tweening::Detail {

struct TweenState;

// A sequence's timeline entry: a tween or a callback, at `start` seconds.
struct SequenceItem {
    double start = 0.0;
    std::shared_ptr<TweenState> tween;
    std::function<void()> callback;
};

struct TweenState {
    bool isSequence = false;
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::Unset;
    std::optional<AnimationCurve> curve;
    bool unscaled = false;

    // Reads the start value (when the tween starts) and writes the value for
    // a travelled fraction.
    std::function<void()> capture;
    std::function<void(float)> apply;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;
    std::shared_ptr<Engine::Detail::ObjectLife> link;
    const Engine::Object* linkTarget = nullptr;

    double elapsed = 0.0;
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool paused = false;
    bool nested = false;
    int32_t createdFrame = 0;

    std::vector<SequenceItem> items;
    double lastAppendStart = 0.0;
    double lastLocal = -1.0;

    bool LinkLost() const { return link && !link->alive; }
};

// Moves the tween to `time` seconds since it began (its delay included).
void GoTo(TweenState& state, double time);
// Completes (when asked) and kills: OnKill runs once.
void Kill(TweenState& state, bool complete);
void Call(const std::function<void()>& callback);

// Advances the running tweens of one engine loop in its update pass.
class TweenDriver final : public Engine::Behaviour {
public:
    // The driver of the running loop, made when there is none.
    static TweenDriver& Current();
    // The driver of the running loop, or null.
    static TweenDriver* Existing();

    void Add(std::shared_ptr<TweenState> state);
    const std::vector<std::shared_ptr<TweenState>>& Running() const noexcept { return m_tweens; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::vector<std::shared_ptr<TweenState>> m_tweens;
};

}  // namespace Engine::Tweening::Detail
