#pragma once
// Subscribers that each return a task, called in subscription order. The list is copy-on-write:
// subscribing and unsubscribing swap in a new list atomically (safe from any thread), and a
// raise reads the list once, so a subscriber that unsubscribes during a raise is still called
// in that raise.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Events {

class AsyncCallbackList {
public:
    using Callback = std::function<Runtime::Task<void>()>;
    using SubscriptionId = uint64_t;

    AsyncCallbackList();

    SubscriptionId Subscribe(Callback callback);
    // Unknown or already removed ids are ignored.
    void Unsubscribe(SubscriptionId id);
    bool HasSubscribers() const;

    // Calls every subscriber; the task of the last one, a completed task when there is none.
    // A subscriber that throws ends the raise with that exception.
    Runtime::Task<void> Raise() const;

private:
    using Entries = std::vector<std::pair<SubscriptionId, Callback>>;

    std::atomic<std::shared_ptr<const Entries>> m_entries;
    std::atomic<SubscriptionId> m_nextId{1};
};

}  // namespace Brask::Tezra::Events
