#pragma once
// The UI coordinator: decides, for every click of the UI (and for scroll views
// that ask), whether it may happen now.
//
// The UI is divided into interaction layers: the global layer, which always
// exists, and a stack of layers that screens and popups push and pop. Only the
// global layer and the top layer take input, and only while neither of them
// carries an unfinished operation: a click cannot start a second flow while the
// first one still runs. A lock (tutorials) further admits only the senders it
// names, compared by identity.
//
// The click contract: a click handler returns the UIOperation it started (a
// FinishedOperation when nothing goes on), or, when asynchronous, a task; the
// button hands either to the coordinator, which tracks it on the button's layer.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/widgets/Interaction.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Breadcrumbs {
class IInteractionLayerBreadcrumbLogger;
}

namespace Brask::Tezra::UI {

class UIInteractionLayer final : public Engine::Widgets::IUIInteractionLayer {
public:
    explicit UIInteractionLayer(std::string name);

    // The operation started last on this layer; a FinishedOperation at first.
    std::shared_ptr<UIOperation> CurrentOperation;

    // The name, followed by " (LOCKED)" while the current operation runs.
    std::string ToString() const;
};

using ClickDelegate = std::function<std::shared_ptr<UIOperation>()>;
using ClickAsyncDelegate = std::function<Runtime::Task<void>()>;

enum class ClickResult : int32_t { Clicked = 0, Suppressed = 1 };

// A click on a button that has no handler of either kind.
class MissingClickCallbackException : public Runtime::Exception {
public:
    MissingClickCallbackException();
    const char* TypeName() const noexcept override { return "MissingClickCallbackException"; }
};

class UICoordinator final : public Engine::Widgets::IInteractionChecker {
public:
    using BreadcrumbLogger = Frameworks::Diagnostics::Crashes::Breadcrumbs::IInteractionLayerBreadcrumbLogger;
    using Interfaces = std::tuple<Engine::Widgets::IInteractionChecker>;
    using Dependencies = std::tuple<std::shared_ptr<BreadcrumbLogger>>;

    // The logger may be null.
    explicit UICoordinator(std::shared_ptr<BreadcrumbLogger> interactionLayerBreadcrumbLogger = nullptr);
    ~UICoordinator() override;

    // In this order: a lock refuses every sender it does not name; an unfinished
    // operation on the global or on the top layer refuses everything; then only
    // the global and the top layer are allowed.
    bool IsInteractionAllowed(const Engine::Widgets::IUIInteractionLayer* layerToExecuteOn,
                              const void* sender = nullptr) const override;

    // Makes the operation the layer's current one (replacing the one before,
    // finished or not), then raises OperationStarted.
    void TrackOperation(UIInteractionLayer& layerToExecuteOn, std::shared_ptr<UIOperation> operation);
    // Tracks an operation on the layer until the task ends, however it ends; the
    // returned task ends as the given one did.
    Runtime::Task<void> TrackOperationAsync(std::shared_ptr<UIInteractionLayer> layerToExecuteOn,
                                            Runtime::Task<void> taskOperation);

    // The same layer may be pushed more than once.
    void PushLayer(std::shared_ptr<UIInteractionLayer> layer);
    // Pushes the layer beneath the lowest of `above` that is on the stack, on top when none is: a
    // screen that enters beneath popups already open over it leaves them the input.
    void PushLayerBeneath(std::shared_ptr<UIInteractionLayer> layer,
                          const std::vector<const UIInteractionLayer*>& above);
    // Pops from the top up to and including the layer; nothing when it is not
    // on the stack.
    void PopLayer(const UIInteractionLayer* layer);
    // Removes every occurrence of the layer and keeps the others in order.
    void PopLayerOnly(const UIInteractionLayer* layer);

    // Admits only these senders (none: nothing) until ResetInteractionFilter.
    void LockInteraction(std::vector<const void*> allowedSenders = {});
    void ResetInteractionFilter();
    bool IsInteractionLocked() const noexcept { return m_interactionLocked; }

    // Null when no layer is pushed.
    UIInteractionLayer* TopLayer() const;
    // The same, shared with the stack (for binding a button to it).
    std::shared_ptr<UIInteractionLayer> TopLayerShared() const;
    // Bottom to top.
    std::vector<UIInteractionLayer*> Layers() const;
    // "UI COORDINATOR\n\n", the global layer, "\n\n", then each stacked layer
    // and "\n", bottom to top.
    std::string ToString() const;

    const std::shared_ptr<UIInteractionLayer> GlobalLayer;
    // Raised each time an operation is tracked on any layer.
    std::vector<std::function<void()>> OperationStarted;

private:
    void Report(bool pushed, const UIInteractionLayer& layer) const;

    std::vector<std::shared_ptr<UIInteractionLayer>> m_layerStack;
    bool m_interactionLocked = false;
    std::vector<const void*> m_allowedSenders;
    std::shared_ptr<BreadcrumbLogger> m_interactionLayerBreadcrumbLogger;
};

}  // namespace Brask::Tezra::UI
