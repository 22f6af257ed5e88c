#pragma once
// Work queued for the main thread. Any thread posts; the main thread runs the
// queue when the engine's frame loop (or a test) calls RunPending(), once a
// frame. RunPending runs a snapshot: work posted while it runs (also by the
// work itself) waits for the next call. Each item runs under the flow-local
// values of the code that posted it. An exception escaping an item is logged
// (see FireAndForget.h) and the other items still run.
//
// The main thread is the thread that ran static initialisation, until
// SetMainThread() names the calling thread instead (tools and tests that run
// their loop on another thread).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <thread>

namespace Runtime {

class MainThreadDispatcher {
public:
    // Any thread, the main thread included (the work then waits for the next RunPending).
    static void Post(std::function<void()> work);
    // Main thread only (InvalidOperationException elsewhere). Returns how many items ran.
    static int32_t RunPending();
    static std::size_t PendingCount();

    static bool IsMainThread() noexcept;
    static std::thread::id MainThreadId() noexcept;
    static void SetMainThread() noexcept;
};

}  // namespace Runtime
