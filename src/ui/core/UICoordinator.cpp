/*
 * Keeps a stack of interaction layers beside one global layer and decides from them whether an
 * input may go through. Tracking an operation replaces the layer's current one; whether a layer is
 * blocked is not stored but asked of that operation at each check, so the block ends when the
 * operation finishes. The sender lock is a separate filter, tested before the layers. Pushes and
 * pops are also reported to the breadcrumb logger if there is one.
 */
#include "ui/core/UICoordinator.h"

#include <algorithm>
#include <utility>

#include "bootstrap/diagnostics/Breadcrumbs.h"

namespace Brask::Tezra::UI {

UIInteractionLayer::UIInteractionLayer(std::string name)
    : IUIInteractionLayer(std::move(name)), CurrentOperation(std::make_shared<FinishedOperation>()) {}

std::string UIInteractionLayer::ToString() const {
    const bool locked = CurrentOperation && !CurrentOperation->HasFinished();
    return locked ? Name() + " (LOCKED)" : Name();
}

MissingClickCallbackException::MissingClickCallbackException() = default;

namespace {

// A null operation counts as finished, since TrackOperation stores whatever it is given.
bool Unfinished(const UIInteractionLayer& layer) {
    return layer.CurrentOperation && !layer.CurrentOperation->HasFinished();
}

}  // namespace

UICoordinator::UICoordinator(std::shared_ptr<BreadcrumbLogger> interactionLayerBreadcrumbLogger)
    : GlobalLayer(std::make_shared<UIInteractionLayer>("Global")),
      m_interactionLayerBreadcrumbLogger(std::move(interactionLayerBreadcrumbLogger)) {}

UICoordinator::~UICoordinator() = default;

bool UICoordinator::IsInteractionAllowed(const Engine::Widgets::IUIInteractionLayer* layerToExecuteOn,
                                         const void* sender) const {
    // Being on the list passes this filter alone; the layer checks below still apply. A null
    // sender is refused during a lock unless null itself is listed.
    if (m_interactionLocked &&
        std::find(m_allowedSenders.begin(), m_allowedSenders.end(), sender) == m_allowedSenders.end()) {
        return false;
    }
    if (Unfinished(*GlobalLayer)) return false;
    UIInteractionLayer* top = TopLayer();
    if (top != nullptr && Unfinished(*top)) return false;
    // The null test on `top` keeps a null layer from matching an empty stack.
    return layerToExecuteOn == GlobalLayer.get() || (top != nullptr && layerToExecuteOn == top);
}

void UICoordinator::TrackOperation(UIInteractionLayer& layerToExecuteOn, std::shared_ptr<UIOperation> operation) {
    layerToExecuteOn.CurrentOperation = std::move(operation);
    // Listeners run on a copy, so one may add or remove listeners without upsetting the loop. The
    // operation is already in place, so a listener that asks IsInteractionAllowed sees it.
    std::vector<std::function<void()>> listeners = OperationStarted;
    for (auto& listener : listeners) {
        if (listener) listener();
    }
}

// The layer is taken as a shared pointer by value, so the coroutine keeps it alive while the task
// runs.
Runtime::Task<void> UICoordinator::TrackOperationAsync(std::shared_ptr<UIInteractionLayer> layerToExecuteOn,
                                                       Runtime::Task<void> taskOperation) {
    auto operation = std::make_shared<AsyncOperation>();
    TrackOperation(*layerToExecuteOn, operation);
    co_await BindToAsyncOperation(std::move(taskOperation), std::move(operation));
}

void UICoordinator::PushLayer(std::shared_ptr<UIInteractionLayer> layer) {
    if (!layer) return;
    Report(true, *layer);
    m_layerStack.push_back(std::move(layer));
}

void UICoordinator::PushLayerBeneath(std::shared_ptr<UIInteractionLayer> layer,
                                     const std::vector<const UIInteractionLayer*>& above) {
    if (!layer) return;
    // The search goes from the bottom, so the first match is the lowest one. With the stack A, B,
    // C and `above` holding C and B, the new layer L gives A, L, B, C. No match yields end(), and
    // the insert becomes a push.
    auto lowest = std::find_if(m_layerStack.begin(), m_layerStack.end(), [&above](const auto& stacked) {
        return std::find(above.begin(), above.end(), stacked.get()) != above.end();
    });
    Report(true, *layer);
    m_layerStack.insert(lowest, std::move(layer));
}

void UICoordinator::PopLayer(const UIInteractionLayer* layer) {
    auto found = std::find_if(m_layerStack.begin(), m_layerStack.end(),
                              [layer](const auto& stacked) { return stacked.get() == layer; });
    // Without this check, a layer that is not stacked would empty the whole stack in the loop
    // below. For a layer stacked twice the loop stops at its upper occurrence: popping A from A,
    // B, A, C leaves A, B.
    if (found == m_layerStack.end()) return;
    while (!m_layerStack.empty()) {
        std::shared_ptr<UIInteractionLayer> popped = std::move(m_layerStack.back());
        m_layerStack.pop_back();
        Report(false, *popped);
        if (popped.get() == layer) break;
    }
}

void UICoordinator::PopLayerOnly(const UIInteractionLayer* layer) {
    if (layer == nullptr) return;
    // Reported before the erase, which may release the last reference to the layer and leave
    // `layer` dangling.
    Report(false, *layer);
    std::erase_if(m_layerStack, [layer](const auto& stacked) { return stacked.get() == layer; });
}

// Locks do not nest: a second call replaces the list of the first, and a single
// ResetInteractionFilter ends both.
void UICoordinator::LockInteraction(std::vector<const void*> allowedSenders) {
    m_allowedSenders = std::move(allowedSenders);
    m_interactionLocked = true;
}

void UICoordinator::ResetInteractionFilter() {
    m_allowedSenders.clear();
    m_interactionLocked = false;
}

UIInteractionLayer* UICoordinator::TopLayer() const {
    return m_layerStack.empty() ? nullptr : m_layerStack.back().get();
}

std::shared_ptr<UIInteractionLayer> UICoordinator::TopLayerShared() const {
    return m_layerStack.empty() ? nullptr : m_layerStack.back();
}

std::vector<UIInteractionLayer*> UICoordinator::Layers() const {
    std::vector<UIInteractionLayer*> layers;
    for (const auto& layer : m_layerStack) layers.push_back(layer.get());
    return layers;
}

std::string UICoordinator::ToString() const {
    std::string text = "UI COORDINATOR\n\n" + GlobalLayer->ToString() + "\n\n";
    for (const auto& layer : m_layerStack) text += layer->ToString() + "\n";
    return text;
}

void UICoordinator::Report(bool pushed, const UIInteractionLayer& layer) const {
    if (!m_interactionLayerBreadcrumbLogger) return;
    if (pushed) {
        m_interactionLayerBreadcrumbLogger->TrackInteractionLayerPushed(layer.Name());
    } else {
        m_interactionLayerBreadcrumbLogger->TrackInteractionLayerPopped(layer.Name());
    }
}

}  // namespace Brask::Tezra::UI
