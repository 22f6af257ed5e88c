#pragma once
// BraskTask<> and BraskTask<T>: the system's own completion signals. The
// producer completes a task once; consumers register continuations, convert
// the task into a standard task (BraskTaskExtensions::ToTask) or yield it from
// a frame routine, which resumes on the first frame after completion (a task
// is a wait condition that keeps waiting while pending).
//
// Contract:
// - Main thread only; no locks. Continuations run synchronously inside the
//   call that completes the task, in the order they were registered. One that
//   throws does not keep the later ones from running; once all have run, the
//   first exception propagates out of the completing call (the task is
//   complete by then) and the thrower's own follower stays pending.
// - Any number of continuations may wait on a pending task; each runs once.
// - A task is never failed or cancelled; producers that can fail complete a
//   BraskTask<BraskTaskResult>. Completing again sets the flag again (and the
//   result, for BraskTask<T>) and runs nothing.
// - Ownership: tasks are shared (std::shared_ptr) by the producer and whoever
//   holds them; ContinueWith needs the task to be owned that way. A pending
//   task holds its continuations until they run, and the completing call
//   keeps the task alive until all of them have run.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/routines/CustomYieldInstruction.h"

template <class T = void>
class BraskTask;

namespace Brask::Tezra::Commons::Async::Detail {

// The continuation list and the completion flag that both task kinds share.
class BraskTaskCore : public Engine::CustomYieldInstruction {
public:
    BraskTaskCore(const BraskTaskCore&) = delete;
    BraskTaskCore& operator=(const BraskTaskCore&) = delete;

    bool IsCompleted() const noexcept { return m_isCompleted; }
    bool KeepWaiting() override { return !m_isCompleted; }

protected:
    BraskTaskCore() = default;

    // Sets the flag, then runs and forgets the waiting continuations. The list
    // is taken out before any of them runs, so a continuation that completes
    // the task again (or throws) never makes one run twice.
    void MarkCompleted();
    // Appends to the list of a pending task.
    void AddContinuation(std::function<void()> continuation);

private:
    std::vector<std::function<void()>> m_runWhenCompleted;
    bool m_isCompleted = false;
};

}  // namespace Brask::Tezra::Commons::Async::Detail

template <>
class BraskTask<void> final : public Brask::Tezra::Commons::Async::Detail::BraskTaskCore,
                              public std::enable_shared_from_this<BraskTask<void>> {
public:
    using ContinuationAction = std::function<void(const std::shared_ptr<BraskTask<void>>&)>;

    BraskTask() = default;

    // Every continuation gets this task, even when an earlier one drops its last outside handle.
    void Complete() {
        std::shared_ptr<BraskTask<void>> keepAlive = weak_from_this().lock();
        MarkCompleted();
    }

    // A new task that is already complete (each call makes a new one).
    static std::shared_ptr<BraskTask<void>> CompletedTask();

    // Runs `continuationAction` with this task once it is complete (at once
    // when it already is); the answered task completes after it has run.
    std::shared_ptr<BraskTask<void>> ContinueWith(ContinuationAction continuationAction);
};

template <class T>
class BraskTask final : public Brask::Tezra::Commons::Async::Detail::BraskTaskCore,
                        public std::enable_shared_from_this<BraskTask<T>> {
public:
    BraskTask() = default;

    // The value given at completion; T's default until then.
    const T& Result() const noexcept { return m_result; }

    void InternalComplete(T result) {
        // Every continuation gets this task, even when an earlier one drops its last outside handle.
        std::shared_ptr<BraskTask<T>> keepAlive = this->weak_from_this().lock();
        m_result = std::move(result);
        MarkCompleted();
    }

    static std::shared_ptr<BraskTask<T>> FromResult(T result) {
        auto task = std::make_shared<BraskTask<T>>();
        task->InternalComplete(std::move(result));
        return task;
    }

    // `continuation` takes this task. Returning nothing, it answers a
    // BraskTask<> that completes after the continuation has run; returning a
    // value of type R, a BraskTask<R> completed with that value. Runs at once
    // when this task is already complete.
    template <class F>
    auto ContinueWith(F continuation) {
        using R = std::invoke_result_t<F&, const std::shared_ptr<BraskTask<T>>&>;
        using Next = BraskTask<std::conditional_t<std::is_void_v<R>, void, std::decay_t<R>>>;
        std::shared_ptr<BraskTask<T>> self = this->shared_from_this();
        if (IsCompleted()) {
            if constexpr (std::is_void_v<R>) {
                continuation(self);
                return Next::CompletedTask();
            } else {
                return Next::FromResult(continuation(self));
            }
        }
        auto next = std::make_shared<Next>();
        std::weak_ptr<BraskTask<T>> weakSelf = self;
        AddContinuation([weakSelf, next, continuation = std::move(continuation)]() mutable {
            // The completing call holds the task, so it is alive while this runs.
            std::shared_ptr<BraskTask<T>> task = weakSelf.lock();
            if constexpr (std::is_void_v<R>) {
                continuation(task);
                next->Complete();
            } else {
                next->InternalComplete(continuation(task));
            }
        });
        return next;
    }

private:
    T m_result{};
};
