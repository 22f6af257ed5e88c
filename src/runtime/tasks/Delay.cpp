/*
 * Turns a span of time into a task that a scheduler callback and a cancellation callback race to
 * complete. Delay checks the span and converts it to ticks; DelayTicks registers with the token
 * first and only then hands the operation to the current scheduler. Whichever side sets the task
 * state first decides the outcome. The built-in scheduler keeps a heap ordered by due time, on
 * which one thread sleeps, and posts due callbacks to the pool.
 */
#include "runtime/tasks/Delay.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/tasks/ThreadPool.h"
#include "runtime/time/TimeSpan.h"

namespace Runtime {

namespace {

// Real time on a timer thread of its own (started on first use, joined at
// exit). Due callbacks go to the pool, so the timer never waits on user code.
class RealTimeDelayScheduler final : public IDelayScheduler {
public:
    ~RealTimeDelayScheduler() override { Stop(); }

    void Schedule(int64_t delayTicks, std::function<void()> callback, CancellationToken cancellationToken) override {
        // Ticks are 100 ns, hence the factor: 10,000 ticks become 1,000,000 ns, or 1 ms. The due
        // time is fixed before locking, so waiting for the mutex does not lengthen the delay.
        auto due =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(delayTicks) * 100);
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping) return;
            if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
            m_entries.push(Entry{due, m_nextSequence++, std::move(callback), std::move(cancellationToken)});
        }
        m_wake.notify_one();
    }

    // Idempotent; the first caller joins the timer thread.
    void Stop() {
        std::thread thread;
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
            // Taking the thread out under the lock leaves later callers nothing to join. The join
            // must come after the unlock, since Run needs the mutex to see m_stopping and leave
            // its loop.
            thread = std::move(m_thread);
        }
        m_wake.notify_all();
        if (thread.joinable()) thread.join();
    }

private:
    using Clock = std::chrono::steady_clock;
    struct Entry {
        Clock::time_point due;
        uint64_t sequence;  // keeps equal due times in scheduling order
        std::function<void()> callback;
        CancellationToken token;
        bool operator>(const Entry& other) const {
            return due != other.due ? due > other.due : sequence > other.sequence;
        }
    };

    void Run() {
        std::unique_lock lock(m_mutex);
        while (!m_stopping) {
            if (m_entries.empty()) {
                m_wake.wait(lock);
                continue;
            }
            // A copy, because the wait releases the mutex and a push may then reallocate the
            // vector that top() refers into.
            auto due = m_entries.top().due;
            if (Clock::now() < due) {
                // An earlier entry, Stop or a spurious wake-up can end the wait before the due
                // time, so the loop looks at the top again instead of assuming this entry is
                // ready.
                m_wake.wait_until(lock, due);
                continue;
            }
            // top() is const, so the cast is what allows the move. due and sequence are plain
            // values that a move leaves intact, so pop() can still compare entries correctly.
            Entry entry = std::move(const_cast<Entry&>(m_entries.top()));
            m_entries.pop();
            if (entry.token.IsCancellationRequested()) continue;
            lock.unlock();
            ThreadPool::Post(std::move(entry.callback));
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> m_entries;
    uint64_t m_nextSequence = 0;
    bool m_stopping = false;
    std::thread m_thread;
};

struct Schedulers {
    std::mutex mutex;
    std::shared_ptr<RealTimeDelayScheduler> realTime = std::make_shared<RealTimeDelayScheduler>();
    std::shared_ptr<IDelayScheduler> installed;
};

// Never destroyed; the real-time timer is stopped by the guard below.
Schedulers& Instance() {
    static Schedulers* schedulers = new Schedulers();
    return *schedulers;
}

struct StopTimerAtExit {
    StopTimerAtExit() { Instance(); }
    ~StopTimerAtExit() { Detail::StopRealTimeDelays(); }
} g_stopTimerAtExit;

// One pending delay: completed by the scheduler's callback or by cancellation,
// whichever comes first; both hold it until they have run or been dropped.
struct DelayOperation {
    Detail::TaskStatePtr<Detail::TaskStateBase> state = Detail::MakeTaskState<Detail::TaskStateBase>();
    CancellationToken token;
    CancellationTokenRegistration registration;

    void Fire() {
        if (state->TrySetResult()) registration.Unregister();
    }
};

Task<> DelayTicks(int64_t ticks, CancellationToken cancellationToken) {
    if (cancellationToken.IsCancellationRequested()) return FromCanceled(std::move(cancellationToken));
    if (ticks == 0) return CompletedTask();
    auto operation = std::make_shared<DelayOperation>();
    operation->token = cancellationToken;
    Task<> task(operation->state);
    if (cancellationToken.CanBeCanceled()) {
        auto registration =
            cancellationToken.Register([operation] { operation->state->TrySetCanceled(operation->token); });
        // The token may have been cancelled since the check above; Register then already ran the
        // callback and the task is finished, so nothing is scheduled.
        if (task.IsCompleted()) return task;
        operation->registration = std::move(registration);
    }
    // The registration is stored before this point, so Fire never reads it while it is being
    // written. For -1 nothing is scheduled and cancellation alone can end the task.
    if (ticks > 0)
        GetDelayScheduler()->Schedule(
            ticks, [operation] { operation->Fire(); }, cancellationToken);
    return task;
}

}  // namespace

void Detail::StopRealTimeDelays() { Instance().realTime->Stop(); }

void SetDelayScheduler(std::shared_ptr<IDelayScheduler> scheduler) {
    auto& schedulers = Instance();
    std::lock_guard lock(schedulers.mutex);
    schedulers.installed = std::move(scheduler);
}

std::shared_ptr<IDelayScheduler> GetDelayScheduler() {
    auto& schedulers = Instance();
    std::lock_guard lock(schedulers.mutex);
    if (schedulers.installed) return schedulers.installed;
    return schedulers.realTime;
}

std::shared_ptr<IDelayScheduler> RealTimeDelayScheduler() {
    auto& schedulers = Instance();
    std::lock_guard lock(schedulers.mutex);
    return schedulers.realTime;
}

Task<> Delay(int32_t millisecondsDelay, CancellationToken cancellationToken) {
    if (millisecondsDelay < -1)
        throw ArgumentOutOfRangeException("millisecondsDelay",
                                          "The value needs to be either -1 (signifying an infinite timeout), 0 or "
                                          "a positive integer.");
    // Widened before multiplying: 300,000 ms is 3,000,000,000 ticks, more than a signed 32-bit
    // integer holds.
    return DelayTicks(millisecondsDelay == -1 ? -1 : int64_t{millisecondsDelay} * TimeSpan::TicksPerMillisecond,
                      std::move(cancellationToken));
}

Task<> Delay(const TimeSpan& delay, CancellationToken cancellationToken) {
    // Division truncates toward zero: 15,000 ticks count as 1 ms, -5,000 as 0, which completes at
    // once, and -15,000 as -1, which waits until cancelled.
    int64_t milliseconds = delay.Ticks() / TimeSpan::TicksPerMillisecond;
    if (milliseconds < -1 || milliseconds > int64_t{UINT32_MAX} - 1)
        throw ArgumentOutOfRangeException("delay",
                                          "The value needs to translate in milliseconds to -1 (signifying an "
                                          "infinite timeout), 0, or a positive integer less than or equal to the "
                                          "maximum allowed timer duration.");
    return DelayTicks(milliseconds == -1 ? -1 : milliseconds * TimeSpan::TicksPerMillisecond,
                      std::move(cancellationToken));
}

}  // namespace Runtime
