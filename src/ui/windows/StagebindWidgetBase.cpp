/*
 * Runs a widget's life on its scene object: showing and hiding switch the object's active state,
 * while OnEnable, OnDisable and OnDestroy raise the matching events. InitializeAsync hands its
 * raise to the caller to await; the other events are raised with nobody waiting.
 */
#include "ui/windows/StagebindWidgetBase.h"

#include "bootstrap/commons/async/AsyncHelper.h"
#include "engine/scene/GameObject.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::UI::Windows {

WidgetHandlerList& StagebindWidgetBase::Handlers(WidgetEvent event) {
    auto index = static_cast<size_t>(event);
    // A negative event value would wrap to a huge size_t, so this one bound rejects it too.
    if (index >= m_events.size()) throw Runtime::ArgumentOutOfRangeException("event");
    return m_events[index];
}

Runtime::Task<> StagebindWidgetBase::InitializeAsync() { return Handlers(WidgetEvent::Initialized).RaiseAsync(*this); }

// The returned task is already complete and does not cover the Shown event, so deferrals taken by
// its handlers do not hold up the caller.
Runtime::Task<> StagebindWidgetBase::ShowAsync() {
    SetIsVisible(true);
    return Runtime::CompletedTask();
}

Runtime::Task<> StagebindWidgetBase::HideAsync() {
    SetIsVisible(false);
    return Runtime::CompletedTask();
}

Runtime::Task<> StagebindWidgetBase::DestroyAsync() {
    // Destroyed is raised from OnDestroy, not here, and the returned task does not wait for it.
    Engine::Object::Destroy(GameObject());
    return Runtime::CompletedTask();
}

DeferrableEventToken StagebindWidgetBase::AddHandler(WidgetEvent event, WidgetEventHandler handler) {
    return Handlers(event).Add(std::move(handler));
}

bool StagebindWidgetBase::RemoveHandler(WidgetEvent event, DeferrableEventToken token) {
    return Handlers(event).Remove(token);
}

bool StagebindWidgetBase::IsVisible() const { return GameObject()->ActiveSelf(); }

void StagebindWidgetBase::SetIsVisible(bool visible) { GameObject()->SetActive(visible); }

void StagebindWidgetBase::OnEnable() { RaiseUnawaited(WidgetEvent::Shown); }

void StagebindWidgetBase::OnDisable() { RaiseUnawaited(WidgetEvent::Hidden); }

void StagebindWidgetBase::OnDestroy() { RaiseUnawaited(WidgetEvent::Destroyed); }

void StagebindWidgetBase::RaiseUnawaited(WidgetEvent event) {
    // RaiseAsync calls every handler before it returns, so the handlers run within this call and
    // only their deferrals can outlast it.
    Utility::Async::AsyncHelper::Forget(Handlers(event).RaiseAsync(*this));
}

}  // namespace Brask::Tezra::UI::Windows
