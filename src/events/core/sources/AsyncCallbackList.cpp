/*
 * Implements the copy-on-write list: writers build a changed copy and swap it in, retrying if
 * another writer got there first, while readers work on whichever list they loaded.
 */
#include "events/core/sources/AsyncCallbackList.h"

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Events {

// Starts with an empty list, not null, so readers can dereference it unchecked.
AsyncCallbackList::AsyncCallbackList() : m_entries(std::make_shared<const Entries>()) {}

AsyncCallbackList::SubscriptionId AsyncCallbackList::Subscribe(Callback callback) {
    const SubscriptionId id = m_nextId.fetch_add(1);
    std::shared_ptr<const Entries> current = m_entries.load();
    std::shared_ptr<const Entries> next;
    do {
        auto copy = std::make_shared<Entries>(*current);
        // Copied, not moved, because a failed swap reloads current and runs this loop again.
        copy->emplace_back(id, callback);
        next = std::move(copy);
    } while (!m_entries.compare_exchange_weak(current, next));
    return id;
}

void AsyncCallbackList::Unsubscribe(SubscriptionId id) {
    std::shared_ptr<const Entries> current = m_entries.load();
    std::shared_ptr<const Entries> next;
    do {
        auto copy = std::make_shared<Entries>();
        for (const auto& entry : *current)
            if (entry.first != id) copy->push_back(entry);
        // Equal sizes mean the id wasn't found, so nothing is swapped.
        if (copy->size() == current->size()) return;
        next = std::move(copy);
    } while (!m_entries.compare_exchange_weak(current, next));
}

bool AsyncCallbackList::HasSubscribers() const { return !m_entries.load()->empty(); }

Runtime::Task<void> AsyncCallbackList::Raise() const {
    // This reference keeps the list alive while subscribers replace it.
    const std::shared_ptr<const Entries> entries = m_entries.load();
    if (entries->empty()) return Runtime::CompletedTask();
    Runtime::Task<void> last = Runtime::CompletedTask();
    for (const auto& entry : *entries) last = entry.second();
    return last;
}

}  // namespace Brask::Tezra::Events
