/*
 * Counts the holds on one handler call and completes its task when the last is released.
 * InvokeDeferrable takes the first hold, and the handler adds more through its arguments.
 */
#include "ui/windows/DeferrableEvent.h"

namespace Brask::Tezra::UI::Windows {

namespace Detail {

void DeferralGroup::Release() {
    // fetch_sub returns the count before the decrement, so 1 means the last hold. With one
    // deferral outstanding, the handler's return takes 2 to 1 and the deferral's completion takes
    // 1 to 0.
    if (m_pending.fetch_sub(1, std::memory_order_acq_rel) == 1) m_done.TrySetResult();
}

uint64_t NextDeferrableEventToken() noexcept {
    // Starts at 1 because 0 is the empty token, which Remove refuses.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace Detail

struct Deferral::Hold {
    explicit Hold(std::shared_ptr<Detail::DeferralGroup> heldGroup) : group(std::move(heldGroup)) { group->Acquire(); }
    ~Hold() { Release(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

    void Release() {
        // The exchange lets one caller through, so Complete() followed by the destructor lowers
        // the count once.
        if (!released.exchange(true, std::memory_order_acq_rel)) group->Release();
    }

    std::shared_ptr<Detail::DeferralGroup> group;
    std::atomic<bool> released{false};
};

Deferral::Deferral(std::shared_ptr<Detail::DeferralGroup> group) : m_hold(std::make_shared<Hold>(std::move(group))) {}

void Deferral::Complete() {
    if (m_hold) m_hold->Release();
}

bool Deferral::IsCompleted() const { return !m_hold || m_hold->released.load(std::memory_order_acquire); }

namespace Detail {

Runtime::Task<> InvokeDeferrable(const std::function<void(DeferrableEventArgs&)>& call) {
    auto group = std::make_shared<DeferralGroup>();
    Runtime::Task<> completion = group->Completion();
    try {
        DeferrableEventArgs args(group);
        // The call itself is one hold, released however it ends.
        Deferral running = args.GetDeferral();
        // Without the hold above, a handler that completed its deferral before returning would end
        // the task while still running.
        call(args);
    } catch (...) {
        // A throw faults the task at once, without waiting for deferrals the handler already took.
        return Runtime::FromException(std::current_exception());
    }
    return completion;
}

}  // namespace Detail

}  // namespace Brask::Tezra::UI::Windows
