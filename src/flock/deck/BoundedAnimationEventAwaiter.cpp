/*
 * Races another awaiter's signal against the playback of the animator's layer 0. The inner wait
 * starts first, then a loop checks the animator once per frame. The signal ends the wait normally,
 * while a lost or disabled animator or a clip played through logs an error, leaves the pending
 * task to Abandon and returns as if the event had come.
 */
#include "flock/deck/BoundedAnimationEventAwaiter.h"

#include <utility>

#include "bootstrap/commons/tick/FrameAwaiter.h"
#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Flock {

namespace {

void LogMissing(const std::string& eventName, const char* why) {
    Engine::Debug::LogError("The animation event \"" + eventName + "\" did not come: " + why + "; not waiting for it.");
}

// The wait given up on still ends some day (its animator destroyed); nobody wants its outcome then.
Runtime::Task<void> Abandon(Runtime::Task<> wait) {
    try {
        co_await wait;
    } catch (...) {
    }
}

}  // namespace

BoundedAnimationEventAwaiter::BoundedAnimationEventAwaiter(
    Engine::Animator* animator, std::shared_ptr<Commons::Animations::IAnimationEventAwaiter> inner)
    : m_animator(animator), m_inner(std::move(inner)) {
    if (!m_inner) throw Runtime::ArgumentNullException("inner");
}

Runtime::Task<> BoundedAnimationEventAwaiter::WaitUntilAnimationEvent(std::string targetEventName) {
    // No member is read after the first co_await, so the loop itself does not need this object to
    // stay alive.
    Engine::Ref<Engine::Animator> watched = m_animator;
    Runtime::Task<> signal = m_inner->WaitUntilAnimationEvent(targetEventName);
    Engine::Animator* animator = watched.Get();
    // A signal that is already complete is awaited even when the animator is gone, so its failure
    // still reaches the caller.
    if (signal.IsCompleted() || animator == nullptr || !animator->Controller()) {
        if (!signal.IsCompleted()) {
            LogMissing(targetEventName, animator == nullptr ? "the animator is gone" : "the animator has no content");
            Abandon(signal);
            co_return;
        }
        co_await signal;
        co_return;
    }
    Commons::Tick::FrameAwaiter frames(animator, animator->UpdateMode() == Engine::AnimatorUpdateMode::UnscaledTime);
    // The clip being watched and where it stood when watching began: once it has advanced a whole
    // play from there without the signal, the event is not in it.
    int32_t watchedState = animator->GetCurrentAnimatorStateInfo(0).fullPathHash;
    // Watching that begins at 0.4 gives up at 1.4; measured from zero, a state already at 3.2
    // would be given up on the first check.
    float watchedFrom = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    while (!signal.IsCompleted()) {
        Runtime::Task<float> frame = frames.WaitUntilNextTick();
        try {
            // A cancelled tick is swallowed because the checks below decide how the wait ends.
            co_await frame;
        } catch (const Runtime::OperationCanceledException&) {
        }
        if (signal.IsCompleted()) break;
        animator = watched.Get();
        if (animator == nullptr || !animator->IsActiveAndEnabled()) {
            LogMissing(targetEventName, "the animator is gone");
            Abandon(signal);
            co_return;
        }
        const Engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        if (state.fullPathHash != watchedState) {
            watchedState = state.fullPathHash;
            // A new state counts from its start, so one first seen at 0.1 is given up at 1.0, not
            // 1.1.
            watchedFrom = 0.0f;
        }
        if (state.normalizedTime - watchedFrom >= 1.0f) {
            LogMissing(targetEventName, "the clip ended without it");
            Abandon(signal);
            co_return;
        }
    }
    co_await signal;
}

}  // namespace Brask::Tezra::Flock
