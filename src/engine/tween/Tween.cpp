/*
 * Moves a tween's state to a point in time and implements the handle operations that set it up or
 * end it. GoTo does the work: it waits out the delay, captures the start value once, then writes
 * the eased value or walks a sequence's items, calling itself for child tweens. Handles and the
 * driver share one TweenState, whose started, completed, killed and nested flags decide what is
 * still allowed. Delays and sequence items must be set before the state has started.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <exception>

#include "engine/Debug.h"
#include "engine/tween/TweenState.h"
#include "runtime/Exception.h"

namespace Engine::Tweening {

namespace Detail {

// Catches everything, so a callback that throws is logged and the state changes that follow it in
// GoTo or Kill still happen.
void Call(const std::function<void()>& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& error) {
        Debug::LogException(error);
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

namespace {

float Eased(const TweenState& state, float fraction) {
    if (state.curve.has_value()) return state.curve->Evaluate(fraction);
    if (state.isSequence && state.ease == Ease::Unset) return fraction;
    return Evaluate(state.ease, fraction);
}

}  // namespace

void GoTo(TweenState& state, double time) {
    if (state.killed || state.completed) return;
    state.elapsed = time;
    if (time < state.delay) return;
    const bool first = !state.started;
    state.started = true;
    if (first && state.capture) state.capture();

    const double active = time - state.delay;
    // A zero duration gives 1 without dividing, and a long frame is capped: 1.3 s into a 1 s tween
    // is still 1.
    const double fraction = state.duration > 0.0f ? std::min(active / state.duration, 1.0) : 1.0;
    const float eased = Eased(state, static_cast<float>(fraction));
    if (state.isSequence) {
        // An unshaped timeline runs on the elapsed time itself, so that items
        // end exactly when their time has passed.
        const bool shaped = state.curve.has_value() || (state.ease != Ease::Unset && state.ease != Ease::Linear);
        // A shaped 2 s timeline whose curve gives 0.25 puts its items at 0.5 s.
        const double local = shaped ? static_cast<double>(state.duration) * eased
                                    : std::min(active, static_cast<double>(state.duration));
        const bool ending = fraction >= 1.0;
        for (size_t i = 0; i < state.items.size() && !state.killed; ++i) {
            // Copied: a callback may append to the sequence.
            SequenceItem item = state.items[i];
            if (item.tween) {
                if (item.tween->LinkLost()) {
                    // Only the flag is set, so the child's OnKill does not run and the rest of the
                    // timeline goes on.
                    item.tween->killed = true;
                } else if (ending) {
                    // On the last advance children go to their own end, whatever the curve
                    // returned for 1; otherwise one that ends with the timeline could stop short
                    // of its end value.
                    GoTo(*item.tween, static_cast<double>(item.tween->delay) + item.tween->duration);
                } else if (local >= item.start) {
                    // Child time counts from the item's start and includes the child's delay: at
                    // 1.5 s, an item placed at 1 s with a 0.2 s delay is 0.3 s into its animation.
                    GoTo(*item.tween, local - item.start);
                }
            } else if (state.lastLocal < item.start && (ending || item.start <= local)) {
                Call(item.callback);
            }
        }
        // Marks how far callbacks have run: moving from 0.4 to 0.6 fires a callback at 0.5, and
        // the next step starts from 0.6, past it. The initial -1 lets a callback at 0 fire.
        state.lastLocal = local;
    } else if (state.apply) {
        state.apply(eased);
    }
    if (state.killed) return;
    Call(state.onUpdate);
    if (fraction >= 1.0 && !state.killed) {
        // Set before OnComplete, so calling Complete from inside that callback returns at once.
        state.completed = true;
        Call(state.onComplete);
    }
}

void Kill(TweenState& state, bool complete) {
    if (state.killed) return;
    if (complete && !state.completed) GoTo(state, static_cast<double>(state.delay) + state.duration);
    // OnComplete may itself have killed the tween; checking again keeps OnKill from running twice.
    if (state.killed) return;
    state.killed = true;
    Call(state.onKill);
}

}  // namespace Detail

Tween& Tween::SetDelay(float seconds) {
    // Written as a negated comparison so that NaN is rejected too.
    if (!(seconds >= 0.0f)) throw Runtime::ArgumentOutOfRangeException("The delay cannot be negative.", "seconds");
    if (m_state && !m_state->started) m_state->delay = seconds;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (m_state) {
        m_state->ease = ease;
        // Eased prefers a curve over the ease, so a curve left in place would hide the new ease.
        m_state->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    if (m_state) m_state->curve = std::move(curve);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (m_state) m_state->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
    if (m_state) m_state->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    if (m_state) m_state->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(Callback callback) {
    if (m_state) m_state->onKill = std::move(callback);
    return *this;
}

Tween& Tween::SetLink(const Engine::Object* target) {
    if (!m_state) return *this;
    // The shared life record can be asked whether the object is alive after the object itself is
    // gone. The raw pointer kept beside it serves for comparison in Tweens::Kill.
    m_state->link = target != nullptr ? target->Life() : nullptr;
    m_state->linkTarget = target;
    return *this;
}

bool Tween::IsActive() const { return m_state && !m_state->killed && !m_state->completed; }

bool Tween::IsPlaying() const { return IsActive() && !m_state->paused; }

bool Tween::IsComplete() const { return m_state && m_state->completed; }

void Tween::Pause() {
    if (m_state) m_state->paused = true;
}

void Tween::Play() {
    if (m_state) m_state->paused = false;
}

void Tween::Complete() {
    if (!IsActive()) return;
    Detail::GoTo(*m_state, static_cast<double>(m_state->delay) + m_state->duration);
    // A nested tween is only marked completed; its sequence still holds it, and GoTo skips it from
    // then on.
    if (!m_state->nested) Detail::Kill(*m_state, false);
}

void Tween::Kill(bool complete) {
    if (m_state) Detail::Kill(*m_state, complete);
}

float Tween::Duration(bool includeDelay) const {
    if (!m_state) return 0.0f;
    return includeDelay ? m_state->duration + m_state->delay : m_state->duration;
}

float Tween::Elapsed() const { return m_state ? static_cast<float>(m_state->elapsed) : 0.0f; }

void Sequence::CheckEditable() const {
    if (!m_state) throw Runtime::InvalidOperationException("The sequence handle is empty.");
    if (m_state->started || m_state->killed) {
        throw Runtime::InvalidOperationException("A sequence cannot change once it has started.");
    }
}

void Sequence::Place(double start, const Tween& tween) {
    CheckEditable();
    const auto& child = tween.m_state;
    if (!child) throw Runtime::ArgumentNullException("tween");
    if (child == m_state) throw Runtime::InvalidOperationException("A sequence cannot hold itself.");
    if (child->nested || child->killed || child->completed || child->started) {
        throw Runtime::InvalidOperationException(
            "Only a tween that has not started and is in no other sequence can be added to a sequence.");
    }
    // From here the driver passes over the child and drops it from its list, leaving the sequence
    // to advance it.
    child->nested = true;
    m_state->items.push_back(Detail::SequenceItem{start, child, {}});
    const double end = start + child->delay + child->duration;
    // A child at 2 s with a 0.5 s delay and 1 s duration ends at 3.5 s. The timeline grows to that
    // but never shrinks for a shorter one.
    m_state->duration = std::max(m_state->duration, static_cast<float>(end));
}

Sequence& Sequence::Append(const Tween& tween) {
    const double start = m_state ? m_state->duration : 0.0;
    Place(start, tween);
    // Remembered for Join. Intervals and callbacks do not change it, so a Join after
    // AppendInterval still lines up with the last appended tween. An empty handle never gets here,
    // because Place throws.
    m_state->lastAppendStart = start;
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    Place(m_state ? m_state->lastAppendStart : 0.0, tween);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    Place(std::max(atSeconds, 0.0f), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    CheckEditable();
    if (seconds > 0.0f) m_state->duration += seconds;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    CheckEditable();
    if (seconds <= 0.0f) return *this;
    for (Detail::SequenceItem& item : m_state->items) item.start += seconds;
    // Shifted with the items, so a later Join still meets the tween it belongs to.
    m_state->lastAppendStart += seconds;
    m_state->duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    return InsertCallback(m_state ? m_state->duration : 0.0f, std::move(callback));
}

Sequence& Sequence::InsertCallback(float atSeconds, Callback callback) {
    CheckEditable();
    if (!callback) return *this;
    const float at = std::max(atSeconds, 0.0f);
    m_state->items.push_back(Detail::SequenceItem{at, nullptr, std::move(callback)});
    // A callback beyond the current end lengthens the timeline, so that playing reaches it.
    m_state->duration = std::max(m_state->duration, at);
    return *this;
}

}  // namespace Engine::Tweening
