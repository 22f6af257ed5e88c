/*
 * Switches the widget toolkit's input by two counters, one for contexts and one for holds. A
 * context snapshots the back-key and event-system state when it is made and puts both back in
 * Dispose, which also reports to the counting handler. The handler keeps what was last asked apart
 * from what is applied, so a hold can override a request without losing it. Contexts and holds
 * share ownership of the handler, so it outlives them.
 */
#include "ui/core/InputActivation.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/ui/widgets/EventSystem.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::UI {

// The flag is the inverse of ShouldHandleInputEvents, and Dispose inverts it again. The manager is
// read here before the last initialiser moves it away.
InputActivationContext::InputActivationContext(std::shared_ptr<IInputActivationContextHandler> handler,
                                               std::shared_ptr<IBackButtonEventManager> backButtonEventManager)
    : m_isBackButtonEnabled(!backButtonEventManager->ShouldHandleInputEvents()),
      m_isStagebindInputEnabled(EventSystemExtensions::Interaction().value_or(false)),
      m_inputActivationContextHandler(std::move(handler)),
      m_backButtonEventManager(std::move(backButtonEventManager)) {}

InputActivationContext::~InputActivationContext() {
    if (!m_disposed) Dispose();
}

void InputActivationContext::Dispose() {
    if (m_disposed) {
        Engine::Debug::LogWarning("Trying to dispose of an already disposed Input Activation Context");
        return;
    }
    // Set before the calls below, so a nested Dispose stops at the check above.
    m_disposed = true;
    m_backButtonEventManager->SetShouldHandleInputEvents(!m_isBackButtonEnabled);
    m_inputActivationContextHandler->ContextDisposed();
    // An empty Interaction() means there is no state to restore into.
    if (EventSystemExtensions::Interaction()) EventSystemExtensions::SetInteraction(m_isStagebindInputEnabled);
}

InputActivationContextHandler::InputActivationContextHandler(
    Engine::Widgets::EventSystem* uiCamera, std::shared_ptr<IBackButtonEventManager> backButtonEventManager)
    : m_uiCamera(uiCamera),
      m_backButtonEventManager(std::move(backButtonEventManager)),
      m_inputWanted(uiCamera == nullptr || uiCamera->Enabled()) {}

std::unique_ptr<InputActivationContext> InputActivationContextHandler::CreateContext() {
    if (m_counter++ == 0) SetInputWanted(false);
    return std::make_unique<InputActivationContext>(shared_from_this(), m_backButtonEventManager);
}

void InputActivationContextHandler::ContextDisposed() {
    if (m_counter == 0) return;
    // With two contexts the count goes 2, 1, 0, and only the step from 1 asks for input again.
    if (m_counter-- == 1) SetInputWanted(true);
}

void InputActivationContextHandler::SetInputWanted(bool enable) {
    m_inputWanted = enable;
    Apply();
}

std::unique_ptr<UserInputHold> InputActivationContextHandler::CreateHold() {
    ++m_holds;
    Apply();
    return std::make_unique<UserInputHold>(shared_from_this());
}

void InputActivationContextHandler::HoldDisposed() {
    if (m_holds == 0) return;
    --m_holds;
    Apply();
}

void InputActivationContextHandler::Apply() {
    // With one context and one hold, wanted is false but input stays on; once the hold goes, it
    // turns off.
    if (Engine::Widgets::EventSystem* system = m_uiCamera.Get()) system->SetEnabled(m_holds > 0 || m_inputWanted);
}

UserInputHold::UserInputHold(std::shared_ptr<InputActivationContextHandler> handler) : m_handler(std::move(handler)) {}

UserInputHold::~UserInputHold() { Dispose(); }

void UserInputHold::Dispose() {
    // Moving the pointer out makes a second Dispose, or the destructor after it, do nothing.
    if (std::shared_ptr<InputActivationContextHandler> handler = std::move(m_handler)) handler->HoldDisposed();
}

InputActivationHandler::InputActivationHandler(std::shared_ptr<IUIInteractionProvider> interactionProvider)
    : m_interactionProvider(std::move(interactionProvider)),
      m_inputContext(m_interactionProvider->DisableUserInput()) {}

InputActivationHandler::~InputActivationHandler() = default;

void InputActivationHandler::Dispose() {
    if (m_inputContext) m_interactionProvider->RestoreUserInput(*m_inputContext);
}

}  // namespace Brask::Tezra::UI
