/*
 * Carries cancellation from sources to tokens through a shared state that holds a cancelled flag
 * and the registered callbacks. Cancelling sets the flag once, then runs the callbacks one at a
 * time on the cancelling thread, outside the lock. Registrations refer to the state weakly and can
 * take their callback back out; delayed cancellation goes through a scheduler and a generation
 * counter; linked sources are callbacks registered on their parents' tokens. Disposing a source
 * retires its timers and links without cancelling it, while tokens already given out keep reading
 * the same state.
 */
#include "runtime/tasks/Cancellation.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "runtime/tasks/Delay.h"
#include "runtime/tasks/ExecutionContext.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/time/TimeSpan.h"

namespace Runtime {

namespace {
constexpr const char* kDisposedMessage = "The CancellationTokenSource has been disposed.";
constexpr const char* kCanceledMessage = "The operation was canceled.";
}  // namespace

namespace Detail {

class CancellationState {
public:
    // The acquire load pairs with the release store in Cancel, so polling a token needs no lock.
    bool IsCanceled() const noexcept { return m_canceled.load(std::memory_order_acquire); }
    bool IsDisposed() const noexcept { return m_disposed.load(std::memory_order_acquire); }

    // 0 when the callback already ran here (the state was cancelled).
    uint64_t Add(std::function<void()>& callback) {
        std::lock_guard lock(m_mutex);
        // Checked under the mutex that Cancel holds while setting the flag: a callback is either
        // stored before the flag is set, and run by Cancel, or refused here. A refused callback is
        // not moved from, so Register can still call it.
        if (IsCanceled()) return 0;
        uint64_t id = m_nextId++;
        // The flow captured here is the one Cancel later runs the callback in, rather than that of
        // the cancelling code.
        m_callbacks.emplace(id, Entry{std::move(callback), ExecutionContext::Capture()});
        return id;
    }

    // Returns true only when the callback was taken out before it started. False means it is
    // running, has run or was removed earlier.
    bool Remove(uint64_t id, bool waitIfRunning) {
        Entry removed;  // destroyed after the lock is released: its captures may unregister too
        std::unique_lock lock(m_mutex);
        if (auto found = m_callbacks.find(id); found != m_callbacks.end()) {
            removed = std::move(found->second);
            m_callbacks.erase(found);
            lock.unlock();
            return true;
        }
        // Waits only for this very callback, and not on the thread that runs it: a callback
        // disposing its own registration would otherwise wait for itself forever. Ids are not
        // reused, so the wait also ends if Cancel has already moved on to the next callback.
        if (waitIfRunning && m_executingId == id && m_executingThread != std::this_thread::get_id())
            m_callbackDone.wait(lock, [&] { return m_executingId != id; });
        return false;
    }

    void Cancel() {
        {
            std::lock_guard lock(m_mutex);
            // Only the first call runs callbacks; a later or concurrent one returns at once,
            // possibly while they are still running.
            if (IsCanceled()) return;
            m_canceled.store(true, std::memory_order_release);
            m_executingThread = std::this_thread::get_id();
        }
        std::vector<std::exception_ptr> errors;
        // Takes one entry per round, so a callback may unregister others that have not started
        // yet. Nothing can be added once the flag is set, so the loop ends. Registrations 1, 2 and
        // 3 run as 3, 2, 1.
        for (;;) {
            Entry entry;
            {
                std::lock_guard lock(m_mutex);
                if (m_callbacks.empty()) break;
                auto newest = std::prev(m_callbacks.end());
                m_executingId = newest->first;
                entry = std::move(newest->second);
                m_callbacks.erase(newest);
            }
            try {
                ExecutionContext::Scope scope(std::move(entry.flow));
                entry.callback();
            } catch (...) {
                // A throwing callback does not stop the rest; the errors are thrown together once
                // the map is empty.
                errors.push_back(std::current_exception());
            }
            // Its captures go before a waiting Dispose is released.
            entry = Entry{};
            {
                std::lock_guard lock(m_mutex);
                // Reached after a failure too, so a thread waiting in Remove is released either
                // way.
                m_executingId = 0;
            }
            m_callbackDone.notify_all();
        }
        if (!errors.empty()) throw AggregateException(std::move(errors));
    }

    void MarkDisposed() noexcept { m_disposed.store(true, std::memory_order_release); }
    // Returns the new generation, which makes each timer scheduled with a smaller number stale.
    uint64_t NextTimerGeneration() noexcept { return m_timerGeneration.fetch_add(1) + 1; }
    bool IsTimerCurrent(uint64_t generation) const noexcept { return m_timerGeneration.load() == generation; }

    void AddLink(CancellationTokenRegistration registration) {
        std::lock_guard lock(m_mutex);
        m_links.push_back(std::move(registration));
    }
    // The links are dropped outside the lock: unregistering takes the parents' locks.
    std::vector<CancellationTokenRegistration> TakeLinks() {
        std::lock_guard lock(m_mutex);
        return std::move(m_links);
    }

private:
    struct Entry {
        std::function<void()> callback;
        ExecutionContext::Ptr flow;
    };

    // Guards the callback map, the ids, the executing thread and the links. The atomics can be
    // read without it.
    std::mutex m_mutex;
    std::condition_variable m_callbackDone;
    std::atomic<bool> m_canceled{false};
    std::atomic<bool> m_disposed{false};
    std::atomic<uint64_t> m_timerGeneration{0};
    std::map<uint64_t, Entry> m_callbacks;  // ordered by registration: Cancel runs newest first
    // Starts at 1 because 0 stands for "no registration" in Add's result and in the registration
    // objects, and for "nothing running" in m_executingId.
    uint64_t m_nextId = 1;
    uint64_t m_executingId = 0;
    // Set once by the Cancel call that wins, since all stored callbacks run on that thread.
    std::thread::id m_executingThread;
    std::vector<CancellationTokenRegistration> m_links;
};

}  // namespace Detail

// --- CancellationTokenRegistration

CancellationTokenRegistration::CancellationTokenRegistration(std::weak_ptr<Detail::CancellationState> state,
                                                             uint64_t id)
    : m_state(std::move(state)), m_id(id) {}

// Zeroing the source's id leaves one owner, so the moved-from object's destructor removes nothing.
CancellationTokenRegistration::CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept
    : m_state(std::move(other.m_state)), m_id(std::exchange(other.m_id, 0)) {}

CancellationTokenRegistration& CancellationTokenRegistration::operator=(
    CancellationTokenRegistration&& other) noexcept {
    if (this != &other) {
        // The registration held so far is given up first, which can wait for its callback to
        // finish.
        Dispose();
        m_state = std::move(other.m_state);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

CancellationTokenRegistration::~CancellationTokenRegistration() { Dispose(); }

// Can block until a callback running on another thread returns, so the caller must not hold a lock
// that callback needs. Repeated calls do nothing, because the id is swapped for 0, and a state
// that no longer exists is skipped.
void CancellationTokenRegistration::Dispose() {
    auto id = std::exchange(m_id, 0);
    if (auto state = m_state.lock(); state && id != 0) state->Remove(id, true);
    m_state.reset();
}

// Like Dispose but without waiting: on false the callback may still be running when this returns.
bool CancellationTokenRegistration::Unregister() {
    auto id = std::exchange(m_id, 0);
    bool removed = false;
    if (auto state = m_state.lock(); state && id != 0) removed = state->Remove(id, false);
    m_state.reset();
    return removed;
}

// --- CancellationToken

CancellationToken::CancellationToken(bool canceled) {
    // For false the token stays without a state, so it can never be cancelled and stores no
    // callbacks. For true it gets a state of its own, cancelled before anyone can register.
    if (!canceled) return;
    m_state = std::make_shared<Detail::CancellationState>();
    m_state->Cancel();
}

CancellationToken::CancellationToken(std::shared_ptr<Detail::CancellationState> state) : m_state(std::move(state)) {}

bool CancellationToken::IsCancellationRequested() const noexcept { return m_state && m_state->IsCanceled(); }

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException(*this);
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!callback) throw ArgumentNullException("callback");
    // Without a state there is nothing to wait for: the callback is dropped and the empty
    // registration does nothing.
    if (!m_state) return {};
    uint64_t id = m_state->Add(callback);
    if (id == 0) {
        // Runs on the caller's thread, and an exception reaches the caller as it is, not wrapped
        // in an AggregateException.
        callback();
        return {};
    }
    return CancellationTokenRegistration(m_state, id);
}

// --- CancellationTokenSource

CancellationTokenSource::CancellationTokenSource() : m_state(std::make_shared<Detail::CancellationState>()) {}

CancellationTokenSource::CancellationTokenSource(int32_t millisecondsDelay) : CancellationTokenSource() {
    CancelAfter(millisecondsDelay);
}

CancellationTokenSource::CancellationTokenSource(const TimeSpan& delay) : CancellationTokenSource() {
    CancelAfter(delay);
}

bool CancellationTokenSource::IsCancellationRequested() const noexcept { return m_state->IsCanceled(); }

// Throws only for new requests after Dispose; tokens handed out earlier share the state and remain
// usable.
CancellationToken CancellationTokenSource::Token() const {
    if (m_state->IsDisposed()) throw ObjectDisposedException(std::string(), kDisposedMessage);
    return CancellationToken(m_state);
}

void CancellationTokenSource::Cancel() {
    if (m_state->IsDisposed()) throw ObjectDisposedException(std::string(), kDisposedMessage);
    m_state->Cancel();
}

void CancellationTokenSource::CancelAfter(int32_t millisecondsDelay) {
    CancelAfterOn(millisecondsDelay, GetDelayScheduler());
}

// Each valid call on a source not yet cancelled replaces the timer before it. The old one is not
// withdrawn from the scheduler; it fires and finds its generation stale. After calls with 1000 and
// then 5000, the first timer carries generation 1, the current one is 2, and only the second
// cancels.
void CancellationTokenSource::CancelAfterOn(int32_t millisecondsDelay,
                                            const std::shared_ptr<IDelayScheduler>& scheduler) {
    if (m_state->IsDisposed()) throw ObjectDisposedException(std::string(), kDisposedMessage);
    if (millisecondsDelay < -1)
        throw ArgumentOutOfRangeException("millisecondsDelay",
                                          "The value needs to be either -1 (signifying an infinite timeout), 0 or "
                                          "a positive integer.");
    if (m_state->IsCanceled()) return;
    uint64_t generation = m_state->NextTimerGeneration();
    // The generation has already advanced, so -1 also calls off a pending timer.
    if (millisecondsDelay == -1) return;
    if (millisecondsDelay == 0) {
        // Cancels on the calling thread, so errors from callbacks reach the caller; a timer has no
        // caller and logs them instead.
        m_state->Cancel();
        return;
    }
    // A pending timer must not keep the state alive, so it holds a weak reference and does nothing
    // once the state is gone.
    std::weak_ptr<Detail::CancellationState> weak = m_state;
    scheduler->Schedule(
        int64_t{millisecondsDelay} * TimeSpan::TicksPerMillisecond,
        [weak, generation] {
            auto state = weak.lock();
            if (!state || !state->IsTimerCurrent(generation) || state->IsDisposed()) return;
            try {
                state->Cancel();
            } catch (...) {
                LogUnhandledTaskException(std::current_exception());
            }
        },
        CancellationToken());
}

void CancellationTokenSource::CancelAfter(const TimeSpan& delay) {
    // Division drops the fraction, so a delay of half a millisecond becomes 0 and cancels at once.
    // The range check below makes the later cast to 32 bits lossless.
    int64_t milliseconds = delay.Ticks() / TimeSpan::TicksPerMillisecond;
    if (milliseconds < -1 || milliseconds > INT32_MAX)
        throw ArgumentOutOfRangeException("delay",
                                          "The value needs to translate in milliseconds to -1 (signifying an "
                                          "infinite timeout), 0, or a positive integer less than or equal to the "
                                          "maximum allowed timer duration.");
    CancelAfter(static_cast<int32_t>(milliseconds));
}

void CancellationTokenSource::CancelAfterRealTime(const TimeSpan& delay) {
    int64_t milliseconds = delay.Ticks() / TimeSpan::TicksPerMillisecond;
    if (milliseconds < -1 || milliseconds > INT32_MAX)
        throw ArgumentOutOfRangeException("delay",
                                          "The value needs to translate in milliseconds to -1 (signifying an "
                                          "infinite timeout), 0, or a positive integer less than or equal to the "
                                          "maximum allowed timer duration.");
    // Shares the generation counter with CancelAfter, so a call to either replaces the other's
    // pending timer.
    CancelAfterOn(static_cast<int32_t>(milliseconds), RealTimeDelayScheduler());
}

void CancellationTokenSource::Dispose() {
    if (m_state->IsDisposed()) return;
    m_state->MarkDisposed();
    // Makes pending timers stale, in addition to the disposed check they do themselves.
    m_state->NextTimerGeneration();
    // The links are destroyed at the end of this scope, which unregisters them from the parents
    // and waits for a link callback running on another thread.
    auto links = m_state->TakeLinks();
}

// Cancelling any of the tokens cancels the new source, but not the reverse. Tokens that cannot be
// cancelled are skipped, so an empty list gives an ordinary source.
CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens) {
    CancellationTokenSource source;
    std::weak_ptr<Detail::CancellationState> weak = source.m_state;
    for (const auto& token : tokens) {
        if (!token.CanBeCanceled()) continue;
        // The weak capture lets the linked source go away before its parents. Errors from its
        // callbacks pass through this link into the parent's own collected errors.
        auto link = token.Register([weak] {
            if (auto state = weak.lock()) state->Cancel();
        });
        source.m_state->AddLink(std::move(link));
        // A token that was already cancelled ran the link inside Register, so the remaining tokens
        // no longer matter.
        if (source.IsCancellationRequested()) break;
    }
    return source;
}

// --- exceptions

OperationCanceledException::OperationCanceledException()
    : OperationCanceledException(std::string(), nullptr, Runtime::CancellationToken(), kCanceledMessage) {}
OperationCanceledException::OperationCanceledException(std::string message, std::exception_ptr inner)
    : OperationCanceledException(std::move(message), std::move(inner), Runtime::CancellationToken(), kCanceledMessage) {
}
OperationCanceledException::OperationCanceledException(Runtime::CancellationToken token)
    : OperationCanceledException(std::string(), nullptr, std::move(token), kCanceledMessage) {}
OperationCanceledException::OperationCanceledException(std::string message, Runtime::CancellationToken token)
    : OperationCanceledException(std::move(message), nullptr, std::move(token), kCanceledMessage) {}
OperationCanceledException::OperationCanceledException(std::string message, std::exception_ptr inner,
                                                       Runtime::CancellationToken token)
    : OperationCanceledException(std::move(message), std::move(inner), std::move(token), kCanceledMessage) {}
// The other constructors end here; the extra parameter lets TaskCanceledException supply its own
// default message while the token is stored in one place.
OperationCanceledException::OperationCanceledException(std::string message, std::exception_ptr inner,
                                                       Runtime::CancellationToken token, const char* defaultMessage)
    : SystemException(std::move(message), std::move(inner), defaultMessage), m_token(std::move(token)) {}

namespace {
constexpr const char* kTaskCanceledMessage = "A task was canceled.";
}

TaskCanceledException::TaskCanceledException()
    : OperationCanceledException(std::string(), nullptr, Runtime::CancellationToken(), kTaskCanceledMessage) {}
TaskCanceledException::TaskCanceledException(std::string message, std::exception_ptr inner)
    : OperationCanceledException(std::move(message), std::move(inner), Runtime::CancellationToken(),
                                 kTaskCanceledMessage) {}
TaskCanceledException::TaskCanceledException(Runtime::CancellationToken token)
    : OperationCanceledException(std::string(), nullptr, std::move(token), kTaskCanceledMessage) {}
TaskCanceledException::TaskCanceledException(std::string message, std::exception_ptr inner,
                                             Runtime::CancellationToken token)
    : OperationCanceledException(std::move(message), std::move(inner), std::move(token), kTaskCanceledMessage) {}

// A fixed name that does not follow the C++ namespace, so moving the class leaves it unchanged.
std::string TaskCanceledException::FullTypeName() const { return "System.Threading.Tasks.TaskCanceledException"; }

}  // namespace Runtime
