/*
 * Keeps raw pointers to the open popups in the order they opened and announces changes on the
 * event bus. Initialise prepares a created popup and shows or hides it; the popup then calls Push
 * when it opens, Pop when it closes and Forget when it is destroyed. The stack owns no popup, so a
 * pointer must leave the list before its popup is gone. When the last one leaves, the engine's UI
 * input is switched on again.
 */
#include "ui/core/FullScreenPopupStack.h"

#include <algorithm>
#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/Object.h"
#include "engine/ui/canvas/EventSystem.h"
#include "runtime/Exception.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/PopupEvents.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::UI {

namespace {

// Looked up on every call, so an event goes to the manager registered at that moment; callers
// check for null.
std::shared_ptr<GameStates::IEventManager> Events() { return ::ServiceLocator<GameStates::IEventManager>::Service(); }

}  // namespace

void EventSystemExtensions::SetInteraction(bool value) {
    if (Engine::UI::EventSystem* system = Engine::UI::EventSystem::Current()) system->SetEnabled(value);
}

// An empty result means there is no event system, which is different from one that is switched
// off.
std::optional<bool> EventSystemExtensions::Interaction() {
    Engine::UI::EventSystem* system = Engine::UI::EventSystem::Current();
    if (system == nullptr) return std::nullopt;
    return system->Enabled();
}

FullScreenPopupStack::FullScreenPopupStack(std::function<Engine::Transform*()> uiRoot,
                                           std::shared_ptr<UICoordinator> coordinator)
    : m_uiRoot(std::move(uiRoot)), m_coordinator(std::move(coordinator)) {
    if (auto events = Events()) {
        m_handlersEvents = events;
        // Both handlers capture a raw this, which is why the destructor has to remove them.
        m_backKeyHandler = events->RegisterHandler<GameStates::AndroidBackButtonPressedEventArgs>(
            [this](const GameStates::AndroidBackButtonPressedEventArgs&) { AndroidBackButton_Click(); });
        m_gameStateEndedHandler = events->RegisterHandler<GameStates::GameStateEndedEventArgs>(
            [this](const GameStates::GameStateEndedEventArgs&) { ClearEverything(); });
    }
}

FullScreenPopupStack::~FullScreenPopupStack() { RemoveHandlers(); }

void FullScreenPopupStack::RemoveHandlers() {
    // The keys are the registering manager's: another manager located since may hold other
    // handlers under the same keys.
    auto events = m_handlersEvents.lock();
    if (events && m_backKeyHandler)
        events->RemoveHandler<GameStates::AndroidBackButtonPressedEventArgs>(*m_backKeyHandler);
    if (events && m_gameStateEndedHandler)
        events->RemoveHandler<GameStates::GameStateEndedEventArgs>(*m_gameStateEndedHandler);
    // With the keys cleared a second call does nothing, so an explicit RemoveHandlers followed by
    // the destructor is fine.
    m_backKeyHandler.reset();
    m_gameStateEndedHandler.reset();
}

GUIFullscreenPopup* FullScreenPopupStack::Peek() const {
    if (m_popups.empty()) throw Runtime::InvalidOperationException("Stack empty.");
    return m_popups.back();
}

bool FullScreenPopupStack::IsOnTop(const GUIFullscreenPopup* popup) const {
    return !m_popups.empty() && m_popups.back() == popup;
}

std::vector<GUIFullscreenPopup*> FullScreenPopupStack::Popups() const { return m_popups; }

namespace {

// The closings are already running when they get here, so awaiting them in turn takes as long as
// the slowest one. The vector is taken by value to live as long as the coroutine.
Runtime::Task<void> FullScreenPopupStackAllClosed(std::vector<Runtime::Task<void>> closings) {
    for (Runtime::Task<void>& closing : closings) {
        try {
            co_await closing;
        } catch (const Runtime::OperationCanceledException&) {
            // Destroyed while closing: gone all the same.
        }
    }
}

}  // namespace

Runtime::Task<void> IFullScreenPopupStack::BackAllAfterTweenAsync() {
    std::vector<Runtime::Task<void>> closings;
    // Popups() hands out a copy, and the loop needs it: a popup without an open animation closes
    // inside this call and takes itself off the stack.
    for (GUIFullscreenPopup* popup : Popups()) closings.push_back(popup->BackAfterTweenAsync());
    return FullScreenPopupStackAllClosed(std::move(closings));
}

std::vector<const UIInteractionLayer*> IFullScreenPopupStack::PopupLayers() const {
    std::vector<const UIInteractionLayer*> layers;
    for (GUIFullscreenPopup* popup : Popups()) layers.push_back(popup->GetInteractionLayer().get());
    return layers;
}

Engine::Transform* FullScreenPopupStack::PopupParent() const { return m_uiRoot ? m_uiRoot() : nullptr; }

void FullScreenPopupStack::Initialise(Engine::Component* created, InitContext initContext, bool show,
                                      std::function<void()> onShowDone) {
    // The created component may be the popup itself or a view beside it on the same object.
    auto* popup = dynamic_cast<GUIFullscreenPopup*>(created);
    if (popup == nullptr) popup = created->GetComponent<GUIFullscreenPopup>();
    if (popup == nullptr) {
        throw Runtime::ArgumentException("Can't find GUIFullscreenPopup component attached to " +
                                         created->GameObject()->Name() + " game object.");
    }
    if (!initContext) initContext = std::make_shared<GUIPopup::InitContextBase>();
    // The coordinator has to be set before Init, which passes it on to the tween controller and
    // the back button.
    popup->SetUICoordinator(m_coordinator);
    popup->Init(std::move(initContext), *this);
    if (show) {
        popup->Show(std::move(onShowDone));
    } else {
        popup->Hide();
    }
}

void FullScreenPopupStack::Push(GUIFullscreenPopup* popup) {
    m_popups.push_back(popup);
    if (auto events = Events()) events->Send(PopupPushedEventArgs{popup});
}

void FullScreenPopupStack::Pop(GUIFullscreenPopup* popup) {
    auto found = std::find(m_popups.begin(), m_popups.end(), popup);
    if (found == m_popups.end()) return;
    // Whatever lies above the popup leaves with it: with A, B and C on the stack, Pop of B leaves
    // A, and one popped event is sent, for B.
    m_popups.erase(found, m_popups.end());
    AfterPop(popup);
}

void FullScreenPopupStack::AfterPop(GUIFullscreenPopup* popup) {
    auto events = Events();
    if (events) events->Send(PopupPoppedEventArgs{popup});
    // Emptiness is checked after the popped event, since a handler may have opened another popup;
    // then neither the empty event nor the input switch is due.
    if (!m_popups.empty()) return;
    if (events) events->Send(EmptyPopupStackEventArgs{});
    EventSystemExtensions::SetInteraction(true);
}

void FullScreenPopupStack::Forget(GUIFullscreenPopup* popup) {
    // The engine's UI input a dialog switched off comes back with the last one,
    // however it left.
    if (std::erase(m_popups, popup) > 0 && m_popups.empty()) EventSystemExtensions::SetInteraction(true);
}

void FullScreenPopupStack::AndroidBackButton_Click() {
    // While a popup is open it answers the key through a handler of its own.
    if (m_shouldHandleInputEvents || !m_popups.empty()) return;
    if (auto events = Events()) events->Send(AndroidBackPressedOnEmptyPopupStackEventArgs{});
}

void FullScreenPopupStack::ClearEverything() {
    while (!m_popups.empty()) {
        GUIFullscreenPopup* top = m_popups.back();
        // Back destroys the popup, so the handle tells afterwards whether it can still be used;
        // the raw pointer then serves only for comparing and for the event.
        Engine::Ref<GUIFullscreenPopup> handle(top);
        try {
            top->Back();
        } catch (...) {
            Engine::Debug::LogWarning("Closing a popup at the end of a game state failed: " +
                                      Runtime::MessageOf(std::current_exception()));
        }
        // In the normal case Back has already taken the popup off through Pop, and the loop goes
        // on with the new top.
        if (m_popups.empty() || m_popups.back() != top) continue;
        // Back failed before the popup left the stack: it leaves now.
        m_popups.pop_back();
        if (GUIFullscreenPopup* alive = handle.Get()) {
            if (m_coordinator) m_coordinator->PopLayerOnly(alive->GetInteractionLayer().get());
            Engine::Object::Destroy(alive->GameObject());
        }
        AfterPop(top);
    }
}

}  // namespace Brask::Tezra::UI
