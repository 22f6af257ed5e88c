#pragma once
// Cooperative cancellation. A CancellationTokenSource signals; the tokens it
// hands out observe. Both are handles to one shared state, so copies of a
// source or of a token name the same cancellation. A default token is "none":
// it can never be cancelled.
//
// Threads: every member may be called on any thread. Cancel() runs the
// registered callbacks on the calling thread, newest first, each under the
// execution context (flow-local values) captured when it was registered.
// Register on a token that is already cancelled runs the callback at once, on
// the registering thread. A registration unregisters when disposed or
// destroyed; if its callback is running on another thread at that moment,
// Dispose waits for it, so once Dispose returns the callback neither runs nor
// will run (a callback may dispose its own registration without waiting).
//
// Lifetime: a linked source and a CancelAfter timer hold their source only
// weakly; links to the parent tokens go when the linked source is disposed or
// when the last handle of it (source or token) goes.

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "runtime/Exception.h"

namespace Runtime {

class IDelayScheduler;

class TimeSpan;

namespace Detail {
class CancellationState;
}

// Undoes one Register. Move-only; destroying it unregisters.
class [[nodiscard]] CancellationTokenRegistration {
public:
    CancellationTokenRegistration() = default;
    CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept;
    CancellationTokenRegistration& operator=(CancellationTokenRegistration&& other) noexcept;
    CancellationTokenRegistration(const CancellationTokenRegistration&) = delete;
    CancellationTokenRegistration& operator=(const CancellationTokenRegistration&) = delete;
    ~CancellationTokenRegistration();

    // Unregisters, waiting for the callback if it is running on another thread.
    void Dispose();
    // Unregisters without waiting; true when the callback had not started and now never will.
    bool Unregister();

private:
    friend class CancellationToken;
    CancellationTokenRegistration(std::weak_ptr<Detail::CancellationState> state, uint64_t id);

    std::weak_ptr<Detail::CancellationState> m_state;
    uint64_t m_id = 0;
};

class CancellationToken {
public:
    // The token that is never cancelled.
    CancellationToken() = default;
    // A token that is already cancelled (true) or can never be (false).
    explicit CancellationToken(bool canceled);

    static CancellationToken None() { return CancellationToken(); }

    bool CanBeCanceled() const noexcept { return m_state != nullptr; }
    bool IsCancellationRequested() const noexcept;
    // Throws OperationCanceledException carrying this token when cancelled.
    void ThrowIfCancellationRequested() const;
    CancellationTokenRegistration Register(std::function<void()> callback) const;

    // Tokens are equal when they observe the same source (all "none" tokens are equal).
    friend bool operator==(const CancellationToken& a, const CancellationToken& b) noexcept {
        return a.m_state == b.m_state;
    }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<Detail::CancellationState> state);

    std::shared_ptr<Detail::CancellationState> m_state;
};

class CancellationTokenSource {
public:
    CancellationTokenSource();
    // Cancels itself after the delay (see CancelAfter).
    explicit CancellationTokenSource(int32_t millisecondsDelay);
    explicit CancellationTokenSource(const TimeSpan& delay);

    bool IsCancellationRequested() const noexcept;
    // Throws ObjectDisposedException after Dispose.
    CancellationToken Token() const;
    // Idempotent. Runs the callbacks (see the contract above); if some of them
    // throw, all still run and an AggregateException of their errors follows.
    // Throws ObjectDisposedException after Dispose.
    void Cancel();
    // Cancels once the delay has passed on the delay scheduler's clock (see
    // Delay.h); a later call replaces the earlier timer; -1 stops the timer.
    // Anything below -1 throws ArgumentOutOfRangeException. Does nothing once
    // cancelled. Throws ObjectDisposedException after Dispose.
    void CancelAfter(int32_t millisecondsDelay);
    void CancelAfter(const TimeSpan& delay);
    // CancelAfter on the wall clock (RealTimeDelayScheduler), for time-outs
    // of outside work.
    void CancelAfterRealTime(const TimeSpan& delay);
    // Drops the links of a linked source and any CancelAfter timer. Tokens
    // handed out keep their current state. Calls after the first do nothing.
    void Dispose();

    // A source that is cancelled when any of the tokens is (at once if one
    // already is), or when it is cancelled itself.
    static CancellationTokenSource CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens);
    template <class... Tokens>
        requires(sizeof...(Tokens) > 0 && (std::is_same_v<Tokens, CancellationToken> && ...))
    static CancellationTokenSource CreateLinkedTokenSource(const Tokens&... tokens) {
        return CreateLinkedTokenSource(std::vector<CancellationToken>{tokens...});
    }

    friend bool operator==(const CancellationTokenSource& a, const CancellationTokenSource& b) noexcept {
        return a.m_state == b.m_state;
    }

private:
    void CancelAfterOn(int32_t millisecondsDelay, const std::shared_ptr<IDelayScheduler>& scheduler);

    std::shared_ptr<Detail::CancellationState> m_state;
};

// The operation was cancelled through `CancellationToken()`.
class OperationCanceledException : public SystemException {
public:
    OperationCanceledException();
    explicit OperationCanceledException(std::string message, std::exception_ptr inner = nullptr);
    explicit OperationCanceledException(Runtime::CancellationToken token);
    OperationCanceledException(std::string message, Runtime::CancellationToken token);
    OperationCanceledException(std::string message, std::exception_ptr inner, Runtime::CancellationToken token);
    const char* TypeName() const noexcept override { return "OperationCanceledException"; }

    const Runtime::CancellationToken& CancellationToken() const noexcept { return m_token; }

protected:
    OperationCanceledException(std::string message, std::exception_ptr inner, Runtime::CancellationToken token,
                               const char* defaultMessage);

private:
    Runtime::CancellationToken m_token;
};

// What awaiting a cancelled task throws.
class TaskCanceledException : public OperationCanceledException {
public:
    TaskCanceledException();
    explicit TaskCanceledException(std::string message, std::exception_ptr inner = nullptr);
    explicit TaskCanceledException(Runtime::CancellationToken token);
    TaskCanceledException(std::string message, std::exception_ptr inner, Runtime::CancellationToken token);
    const char* TypeName() const noexcept override { return "TaskCanceledException"; }
    std::string FullTypeName() const override;
};

}  // namespace Runtime
