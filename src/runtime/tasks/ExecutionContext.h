#pragma once
// The flow-local values of the running code (what AsyncLocal<T> reads and
// writes), as an immutable snapshot. Each thread has a current snapshot;
// setting a value replaces the thread's snapshot with a changed copy, so a
// snapshot captured earlier never changes. Tasks, continuations, pool work and
// posted work capture the snapshot where they are created or awaited and run
// under it; a coroutine's changes stay with it and never reach the code that
// started or resumed it.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Runtime {

class ExecutionContext {
public:
    // Shared snapshot; null means "no values".
    using Ptr = std::shared_ptr<const ExecutionContext>;

    static Ptr Capture() noexcept;
    static void Restore(Ptr context) noexcept;

    // Runs under `context` for its lifetime and puts back what was current before.
    class Scope {
    public:
        explicit Scope(Ptr context) noexcept;
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Ptr m_saved;
    };

    // Slot access for AsyncLocal: a key per slot, values type-erased.
    static uint64_t NewKey() noexcept;
    static std::shared_ptr<const void> GetValue(uint64_t key) noexcept;
    static void SetValue(uint64_t key, std::shared_ptr<const void> value);

private:
    // Sorted by key; a handful of entries at most in practice.
    std::vector<std::pair<uint64_t, std::shared_ptr<const void>>> m_values;
};

}  // namespace Runtime
