#pragma once
// The entry every map event's progress bar on the saga map goes through when it is shown. While a
// step of the event waits to be shown, showing the bar blocks the bar's interaction layer with a
// pending entry: the UI coordinator tracks the entry's task as an operation on the layer, so the
// map's other buttons wait. When the bar's entry animation has ended, the event's entry callback
// runs and the pending entry then ends with true, on every path (a failing callback too); hiding
// the bar ends it with false. The bar's countdown expiry waits frame by frame until the layer
// takes input again (no popup, no pending entry, no progress update holds it) before the event is
// told.
//
// Owned by a bar presenter through a shared pointer; the waits it starts hold it weakly and end
// quietly once it is gone.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>

#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::UI {
class UICoordinator;
class UIInteractionLayer;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Saga {

class MapEventBarEntry final : public std::enable_shared_from_this<MapEventBarEntry> {
public:
    using AsyncCallback = std::function<Runtime::Task<void>()>;

    // Without a coordinator or a layer nothing is blocked and the expiry is told at once.
    MapEventBarEntry(std::shared_ptr<UI::UICoordinator> coordinator, std::shared_ptr<UI::UIInteractionLayer> layer);
    // A pending entry ends with false.
    ~MapEventBarEntry();
    MapEventBarEntry(const MapEventBarEntry&) = delete;
    MapEventBarEntry& operator=(const MapEventBarEntry&) = delete;

    // A new pending entry that blocks the layer until it ends; one pending before ends with false.
    void Block();
    bool IsPending() const noexcept { return m_pending.has_value(); }
    // Ends the pending entry, if any, with `entered` and forgets it.
    void Release(bool entered);
    // Finishes when the entry pending now has ended; at once when none is pending.
    Runtime::Task<void> WaitForEntryCompleted();
    // After the bar's entry animation: awaits the entry callback (when set), then ends the entry
    // that was pending when it began with true, whether the callback finished or failed; the
    // callback's error is passed on.
    Runtime::Task<void> RunEntryAsync(AsyncCallback onEntryComplete);
    // Waits frame by frame until the coordinator allows interaction on the layer, then awaits
    // `onExpired`; ends without calling it when this entry is destroyed first.
    Runtime::Task<void> CheckEventTimeoutAsync(AsyncCallback onExpired);

    const std::shared_ptr<UI::UIInteractionLayer>& Layer() const noexcept { return m_layer; }

private:
    bool IsLayerFree() const;

    std::shared_ptr<UI::UICoordinator> m_coordinator;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::optional<Runtime::TaskCompletionSource<bool>> m_pending;
};

}  // namespace Brask::Tezra::Saga
