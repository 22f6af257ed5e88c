#pragma once
// Helpers for the task tests: a one-shot event to wait on across threads, a
// main-thread pump, a hand-driven delay scheduler, and scoped hook overrides.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/tasks/Delay.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/MainThreadDispatcher.h"

namespace Runtime::Testing {

// Generous: a wait that runs out means the behaviour under test is broken.
inline constexpr std::chrono::seconds kGenerousTimeout{20};

class OneShotEvent {
public:
    // Notifies under the lock: the waiter may destroy the event as soon as it wakes.
    void Set() {
        std::lock_guard lock(m_mutex);
        m_set = true;
        m_changed.notify_all();
    }
    bool Wait(std::chrono::milliseconds timeout = kGenerousTimeout) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [this] { return m_set; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_set = false;
};

// Runs the main thread's posted work until `done` holds; false if it never does.
inline bool PumpUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + kGenerousTimeout;
    for (;;) {
        MainThreadDispatcher::RunPending();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
}

// A clock that moves only when the test says so; callbacks fire inside Advance.
class ManualDelayScheduler final : public IDelayScheduler {
public:
    struct Entry {
        int64_t due;
        std::function<void()> callback;
        CancellationToken token;
    };

    void Schedule(int64_t delayTicks, std::function<void()> callback, CancellationToken token) override {
        std::lock_guard lock(m_mutex);
        m_requested.push_back(delayTicks);
        m_entries.push_back(Entry{m_now + delayTicks, std::move(callback), std::move(token)});
    }

    // Moves the clock and fires what fell due, earliest first, outside the lock.
    void Advance(int64_t ticks) {
        std::vector<Entry> due;
        {
            std::lock_guard lock(m_mutex);
            m_now += ticks;
            for (auto it = m_entries.begin(); it != m_entries.end();) {
                if (it->due <= m_now) {
                    due.push_back(std::move(*it));
                    it = m_entries.erase(it);
                } else {
                    ++it;
                }
            }
        }
        std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.due < b.due; });
        for (auto& entry : due)
            if (!entry.token.IsCancellationRequested()) entry.callback();
    }

    std::vector<int64_t> Requested() {
        std::lock_guard lock(m_mutex);
        return m_requested;
    }
    size_t PendingCount() {
        std::lock_guard lock(m_mutex);
        return m_entries.size();
    }

private:
    std::mutex m_mutex;
    int64_t m_now = 0;
    std::vector<Entry> m_entries;
    std::vector<int64_t> m_requested;
};

class ScopedDelayScheduler {
public:
    ScopedDelayScheduler() : m_scheduler(std::make_shared<ManualDelayScheduler>()) { SetDelayScheduler(m_scheduler); }
    ~ScopedDelayScheduler() { SetDelayScheduler(nullptr); }
    ManualDelayScheduler& operator*() const { return *m_scheduler; }
    ManualDelayScheduler* operator->() const { return m_scheduler.get(); }

private:
    std::shared_ptr<ManualDelayScheduler> m_scheduler;
};

// Collects what reaches the unhandled-task logger while it lives.
class CapturedTaskLog {
public:
    CapturedTaskLog() {
        SetUnhandledTaskLogger([this](std::exception_ptr error) {
            std::lock_guard lock(m_mutex);
            m_errors.push_back(std::move(error));
        });
    }
    ~CapturedTaskLog() { SetUnhandledTaskLogger(nullptr); }
    std::vector<std::exception_ptr> Errors() {
        std::lock_guard lock(m_mutex);
        return m_errors;
    }

private:
    std::mutex m_mutex;
    std::vector<std::exception_ptr> m_errors;
};

// Rethrows `error` as E and hands it to `check`; fails when it is not an E.
template <class E, class F>
void ExpectErrorOf(const std::exception_ptr& error, F check) {
    ASSERT_TRUE(error);
    try {
        std::rethrow_exception(error);
    } catch (const E& e) {
        check(e);
    } catch (...) {
        ADD_FAILURE() << "unexpected exception kind";
    }
}

}  // namespace Runtime::Testing
