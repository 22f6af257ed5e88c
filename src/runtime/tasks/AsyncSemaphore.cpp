/*
 * Keeps a count of free slots and a first-in, first-out list of waiters behind one mutex; slots
 * are free only while nobody waits. WaitAsync takes a free slot or queues a waiter whose task
 * finishes later. Release and the token's callback then compete for that waiter, and whichever
 * clears its queued flag under the lock decides the outcome. Tasks are completed and registrations
 * dropped after the lock is released, since both can run other code or take other locks.
 */
#include "runtime/tasks/AsyncSemaphore.h"

#include <list>

#include "runtime/Exception.h"

namespace Runtime {

struct AsyncSemaphore::Waiter {
    Detail::TaskStatePtr<Detail::TaskStateBase> state = Detail::MakeTaskState<Detail::TaskStateBase>();
    CancellationToken token;
    CancellationTokenRegistration registration;  // under Core::mutex
    bool queued = true;                          // under Core::mutex
};

struct AsyncSemaphore::Core {
    std::mutex mutex;
    int32_t count = 0;
    std::list<std::shared_ptr<Waiter>> waiters;
};

AsyncSemaphore::AsyncSemaphore(int32_t initialCount) : m_core(std::make_shared<Core>()) {
    if (initialCount < 0)
        throw ArgumentOutOfRangeException("initialCount", "The initialCount argument must be non-negative.");
    m_core->count = initialCount;
}

AsyncSemaphore::~AsyncSemaphore() = default;

Task<> AsyncSemaphore::WaitAsync(CancellationToken cancellationToken) {
    // An already cancelled token wins even when a slot is free, and no slot is taken.
    if (cancellationToken.IsCancellationRequested()) return FromCanceled(std::move(cancellationToken));
    auto waiter = std::make_shared<Waiter>();
    {
        std::lock_guard lock(m_core->mutex);
        if (m_core->count > 0 && m_core->waiters.empty()) {
            --m_core->count;
            return CompletedTask();
        }
        m_core->waiters.push_back(waiter);
    }
    Task<> task(waiter->state);
    if (!cancellationToken.CanBeCanceled()) return task;
    waiter->token = cancellationToken;
    // Weak references, because the waiter holds the token and the token's state holds this
    // callback: a strong capture of the waiter would form a cycle.
    std::weak_ptr<Core> weakCore = m_core;
    std::weak_ptr<Waiter> weakWaiter = waiter;
    // Register runs the callback on this thread if the token was cancelled since the first check,
    // so the mutex must not be held here.
    auto registration = cancellationToken.Register([weakCore, weakWaiter] {
        auto core = weakCore.lock();
        auto waiter = weakWaiter.lock();
        if (!core || !waiter) return;
        {
            std::lock_guard lock(core->mutex);
            if (!waiter->queued) return;  // a slot was handed over first
            waiter->queued = false;
            core->waiters.remove(waiter);
        }
        waiter->state->TrySetCanceled(waiter->token);
    });
    // Declared after `registration` and so released before it: dropping a leftover registration
    // can wait for a callback that itself needs this mutex.
    std::lock_guard lock(m_core->mutex);
    // Released or cancelled meanwhile: the registration goes with this scope.
    if (waiter->queued) waiter->registration = std::move(registration);
    return task;
}

int32_t AsyncSemaphore::Release(int32_t releaseCount) {
    if (releaseCount < 1)
        throw ArgumentOutOfRangeException("releaseCount", "The releaseCount argument must be greater than zero.");
    std::vector<std::shared_ptr<Waiter>> released;
    std::vector<CancellationTokenRegistration> registrations;
    int32_t previous;
    {
        std::lock_guard lock(m_core->mutex);
        previous = m_core->count;
        // Subtracting keeps the test itself from overflowing, and it comes before any waiter is
        // touched, so a refused call changes nothing.
        if (releaseCount > INT32_MAX - m_core->count)
            throw InvalidOperationException(
                "Adding the specified count to the semaphore would cause it to exceed its maximum count.");
        int32_t handedOver = 0;
        while (handedOver < releaseCount && !m_core->waiters.empty()) {
            auto waiter = std::move(m_core->waiters.front());
            m_core->waiters.pop_front();
            waiter->queued = false;
            registrations.push_back(std::move(waiter->registration));
            released.push_back(std::move(waiter));
            ++handedOver;
        }
        // With count 0, two waiters and Release(3), two slots go straight to the waiters, the
        // count becomes 1 and the call returns 0.
        m_core->count += releaseCount - handedOver;
    }
    // Unregister does not wait: a callback already running finds `queued` false and leaves the
    // waiter alone.
    for (auto& registration : registrations) registration.Unregister();
    for (auto& waiter : released) waiter->state->TrySetResult();
    return previous;
}

int32_t AsyncSemaphore::CurrentCount() const {
    std::lock_guard lock(m_core->mutex);
    return m_core->count;
}

}  // namespace Runtime
