/*
 * Runs queued work on a fixed set of threads that share one deque, guarded by one mutex and
 * signalled through one condition variable. Post stores the caller's execution context beside the
 * work, and a worker puts it in force around the call. The first accepted post creates the
 * threads. Stop is final: it sets a flag that Post and the workers both check under the lock.
 */
#include "runtime/tasks/ThreadPool.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/ExecutionContext.h"
#include "runtime/tasks/FireAndForget.h"

namespace Runtime {

namespace {

// Set by each worker as it starts and never cleared; Shutdown reads it to refuse a call that would
// make a worker join itself.
thread_local bool t_isPoolThread = false;

class Pool {
public:
    // hardware_concurrency may return 0 when the count is unknown. The clamp turns 0 into 4 and 64
    // into 16.
    Pool() : m_workerCount(static_cast<int32_t>(std::clamp(std::thread::hardware_concurrency(), 4u, 16u))) {}

    int32_t WorkerCount() const noexcept { return m_workerCount; }

    void Post(std::function<void()> work) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping) {
                std::fputs("ThreadPool: work posted after shutdown was dropped\n", stderr);
                return;
            }
            // Under the lock, two first posts cannot both create workers. Stop also leaves
            // m_workers empty, so the stopping check has to come first.
            if (m_workers.empty()) Start();
            m_queue.push_back(Item{std::move(work), ExecutionContext::Capture()});
        }
        m_wake.notify_one();
    }

    // At exit: workers finish the item in hand and stop; queued work stays queued.
    void Stop() {
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
            // Moved out so that the joins run without the mutex, which workers need in order to
            // see m_stopping. A second Stop finds no threads to join.
            workers = std::move(m_workers);
        }
        m_wake.notify_all();
        for (auto& worker : workers)
            if (worker.joinable()) worker.join();
    }

private:
    struct Item {
        std::function<void()> work;
        ExecutionContext::Ptr flow;
    };

    void Start() {
        for (int32_t i = 0; i < m_workerCount; ++i) m_workers.emplace_back([this] { Work(); });
    }

    void Work() {
        t_isPoolThread = true;
        for (;;) {
            Item item;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
                if (m_stopping) return;
                item = std::move(m_queue.front());
                m_queue.pop_front();
            }
            // The lock is released by now, so the work can itself post more work.
            try {
                ExecutionContext::Scope scope(std::move(item.flow));
                item.work();
            } catch (...) {
                LogUnhandledTaskException(std::current_exception());
            }
        }
    }

    const int32_t m_workerCount;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Item> m_queue;
    std::vector<std::thread> m_workers;
    bool m_stopping = false;
};

// Never destroyed, so work posted during exit finds it; its workers are
// joined by the guard below.
Pool& ThreadPoolInstance() {
    static Pool* pool = new Pool();
    return *pool;
}

struct ShutdownAtExit {
    ShutdownAtExit() { ThreadPoolInstance(); }
    ~ShutdownAtExit() { ThreadPoolInstance().Stop(); }
} g_shutdownAtExit;

}  // namespace

void ThreadPool::Post(std::function<void()> work) {
    if (!work) throw ArgumentNullException("work");
    ThreadPoolInstance().Post(std::move(work));
}

bool ThreadPool::IsPoolThread() noexcept { return t_isPoolThread; }

int32_t ThreadPool::WorkerCount() noexcept { return ThreadPoolInstance().WorkerCount(); }

void ThreadPool::Shutdown() {
    if (IsPoolThread()) throw InvalidOperationException("The pool cannot be shut down from one of its workers.");
    ThreadPoolInstance().Stop();
}

void ShutdownTasks() {
    ThreadPool::Shutdown();
    Detail::StopRealTimeDelays();
}

namespace Detail {
// The coroutine may already be running on a worker before Post returns, so nothing here touches it
// afterwards.
void SwitchToPool::await_suspend(std::coroutine_handle<> handle) const {
    ThreadPool::Post([handle] { handle.resume(); });
}
}  // namespace Detail

}  // namespace Runtime
