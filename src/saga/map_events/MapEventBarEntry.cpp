/*
 * Represents a bar's entry as one completion source, m_pending, whose task keeps an operation open
 * on the interaction layer. Block creates the source and Release completes it; RunEntryAsync does
 * the latter through a scope guard after its callback. WaitForEntryCompleted awaits that same
 * task, whereas CheckEventTimeoutAsync polls the coordinator each frame.
 */
#include "saga/map_events/MapEventBarEntry.h"

#include <exception>
#include <utility>

#include "bootstrap/commons/async/AsyncHelper.h"
#include "bootstrap/commons/async/Awaitable.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Saga {
namespace {

// Drops the result, so the tracked operation ends the same way for true and false.
Runtime::Task<void> Ended(Runtime::Task<bool> entry) { co_await entry; }

}  // namespace

MapEventBarEntry::MapEventBarEntry(std::shared_ptr<UI::UICoordinator> coordinator,
                                   std::shared_ptr<UI::UIInteractionLayer> layer)
    : m_coordinator(std::move(coordinator)), m_layer(std::move(layer)) {}

MapEventBarEntry::~MapEventBarEntry() { Release(false); }

void MapEventBarEntry::Block() {
    // The old source must be completed before emplace replaces it, or its waiters would stay
    // suspended.
    Release(false);
    m_pending.emplace();
    if (m_coordinator == nullptr || m_layer == nullptr) return;
    Utility::Async::AsyncHelper::Forget(m_coordinator->TrackOperationAsync(m_layer, Ended(m_pending->Task())));
}

void MapEventBarEntry::Release(bool entered) {
    if (!m_pending.has_value()) return;
    // Detached before it is completed: if completing resumes a waiter right here, a Block made by
    // that waiter creates a new entry that this call does not wipe out.
    Runtime::TaskCompletionSource<bool> pending = std::move(*m_pending);
    m_pending.reset();
    pending.TrySetResult(entered);
}

Runtime::Task<void> MapEventBarEntry::WaitForEntryCompleted() {
    if (!m_pending.has_value()) co_return;
    // A local task, since Release resets m_pending during the wait. Nothing after the await
    // touches this object.
    Runtime::Task<bool> entry = m_pending->Task();
    co_await entry;
}

Runtime::Task<void> MapEventBarEntry::RunEntryAsync(AsyncCallback onEntryComplete) {
    // Keeps the object alive across the callback, because the guard below uses it by reference.
    // The object must already be owned by a shared pointer, or shared_from_this throws.
    std::shared_ptr<MapEventBarEntry> self = shared_from_this();
    std::optional<Runtime::TaskCompletionSource<bool>> entry = m_pending;
    // Ends the entry this run began with, unless a later Show replaced it meanwhile.
    struct ReleaseOnExit {
        MapEventBarEntry& owner;
        std::optional<Runtime::TaskCompletionSource<bool>>& entry;
        ~ReleaseOnExit() {
            if (!entry.has_value()) return;
            // Comparing tasks tells whether the entry is still the same one. If the run began with
            // entry A and Block made B during the callback, the tasks differ: A is completed
            // directly and B stays pending.
            if (owner.m_pending.has_value() && owner.m_pending->Task() == entry->Task()) {
                owner.Release(true);
            } else {
                entry->TrySetResult(true);
            }
        }
    } release{*self, entry};
    if (onEntryComplete) co_await onEntryComplete();
}

Runtime::Task<void> MapEventBarEntry::CheckEventTimeoutAsync(AsyncCallback onExpired) {
    std::weak_ptr<MapEventBarEntry> weak = weak_from_this();
    while (true) {
        std::shared_ptr<MapEventBarEntry> self = weak.lock();
        if (self == nullptr) co_return;
        if (self->IsLayerFree()) break;
        // Dropped before suspending, so this wait does not keep the entry alive; the next lock
        // notices when it is gone.
        self.reset();
        bool frameEnded = true;
        try {
            co_await Commons::Async::Awaitable::NextFrameAsync();
        } catch (const Runtime::OperationCanceledException&) {
            // A cancelled frame wait ends the check without calling `onExpired`.
            frameEnded = false;
        }
        if (!frameEnded) co_return;
    }
    if (onExpired) co_await onExpired();
}

bool MapEventBarEntry::IsLayerFree() const {
    if (m_coordinator == nullptr || m_layer == nullptr) return true;
    return m_coordinator->IsInteractionAllowed(m_layer.get());
}

}  // namespace Brask::Tezra::Saga
