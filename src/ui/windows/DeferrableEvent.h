#pragma once
// Deferrable events of the window framework: every handler receives the
// sender and an arguments object on which it may take deferrals; raising the
// event completes only once every handler has returned and every deferral it
// took has been completed.
//
// A Deferral is a shared hold: Complete() releases it, and so does dropping
// the last copy, so a handler that forgets its deferral cannot hang a window.
//
// Handler lists are copy-on-write and published atomically: a raise runs on
// the list as it was when the raise began, and Add and Remove may be called
// from any thread, also while a raise runs. Every list starts with one shared
// no-op handler, so a list is never empty. Removal is by the token Add gave.
//
// Each handler gets its own arguments object; a handler that throws faults
// the raise (every other handler still runs), and the raise's error is the
// first such error in list order.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/tasks/WhenAll.h"

namespace Brask::Tezra::UI::Windows {

namespace Detail {

// Counts the holds of one handler call; completes when the count drops to 0.
class DeferralGroup {
public:
    void Acquire() noexcept { m_pending.fetch_add(1, std::memory_order_relaxed); }
    void Release();
    Runtime::Task<> Completion() const { return m_done.Task(); }

private:
    std::atomic<int32_t> m_pending{0};
    Runtime::TaskCompletionSource<void> m_done;
};

}  // namespace Detail

class Deferral {
public:
    Deferral() = default;
    // Releases the hold once; later calls (and copies) do nothing more.
    void Complete();
    bool IsCompleted() const;

private:
    friend class DeferrableEventArgs;
    struct Hold;
    explicit Deferral(std::shared_ptr<Detail::DeferralGroup> group);
    std::shared_ptr<Hold> m_hold;
};

class DeferrableEventArgs {
public:
    explicit DeferrableEventArgs(std::shared_ptr<Detail::DeferralGroup> group) : m_group(std::move(group)) {}
    DeferrableEventArgs(const DeferrableEventArgs&) = delete;
    DeferrableEventArgs& operator=(const DeferrableEventArgs&) = delete;

    // The raise waits for this deferral too.
    Deferral GetDeferral() { return Deferral(m_group); }

private:
    std::shared_ptr<Detail::DeferralGroup> m_group;
};

struct DeferrableEventToken {
    uint64_t value = 0;
    friend bool operator==(DeferrableEventToken, DeferrableEventToken) = default;
};

namespace Detail {
uint64_t NextDeferrableEventToken() noexcept;
// Calls the handler with fresh arguments; the task ends when it and its
// deferrals are done, faulted when it threw.
Runtime::Task<> InvokeDeferrable(const std::function<void(DeferrableEventArgs&)>& call);
}  // namespace Detail

template <class TSender>
class DeferrableHandlerList {
public:
    using Handler = std::function<void(TSender& sender, DeferrableEventArgs& args)>;
    struct Entry {
        DeferrableEventToken token;
        Handler handler;
    };
    using Handlers = std::shared_ptr<const std::vector<Entry>>;

    // The one shared no-op handler every list starts with.
    static const Handler& NullEventHandler() {
        static const Handler handler = [](TSender&, DeferrableEventArgs&) {};
        return handler;
    }

    DeferrableHandlerList() : m_handlers(Initial()) {}
    DeferrableHandlerList(const DeferrableHandlerList&) = delete;
    DeferrableHandlerList& operator=(const DeferrableHandlerList&) = delete;

    // An empty handler is ignored and answers the empty token.
    DeferrableEventToken Add(Handler handler) {
        if (!handler) return {};
        DeferrableEventToken token{Detail::NextDeferrableEventToken()};
        Update([&](std::vector<Entry>& entries) {
            entries.push_back({token, handler});
            return true;
        });
        return token;
    }

    // False when no handler has the token.
    bool Remove(DeferrableEventToken token) {
        if (token.value == 0) return false;
        return Update([&](std::vector<Entry>& entries) {
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if (it->token == token) {
                    entries.erase(it);
                    return true;
                }
            }
            return false;
        });
    }

    Handlers Current() const { return m_handlers.load(std::memory_order_acquire); }

    Runtime::Task<> RaiseAsync(TSender& sender) const {
        Handlers handlers = Current();
        std::vector<Runtime::Task<>> calls;
        calls.reserve(handlers->size());
        for (const Entry& entry : *handlers) {
            const Handler& handler = entry.handler;
            calls.push_back(Detail::InvokeDeferrable([&](DeferrableEventArgs& args) { handler(sender, args); }));
        }
        return Runtime::WhenAll(std::move(calls));
    }

private:
    static Handlers Initial() {
        return std::make_shared<const std::vector<Entry>>(
            std::vector<Entry>{{DeferrableEventToken{}, NullEventHandler()}});
    }

    // Applies `change` to a copy and publishes it, retrying when another
    // thread published in between.
    template <class F>
    bool Update(F change) {
        Handlers current = m_handlers.load(std::memory_order_acquire);
        while (true) {
            auto next = std::make_shared<std::vector<Entry>>(*current);
            if (!change(*next)) return false;
            Handlers published = std::move(next);
            if (m_handlers.compare_exchange_weak(current, published, std::memory_order_acq_rel,
                                                 std::memory_order_acquire)) {
                return true;
            }
        }
    }

    std::atomic<Handlers> m_handlers;
};

}  // namespace Brask::Tezra::UI::Windows
