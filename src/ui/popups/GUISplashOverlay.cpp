/*
 * Shows a text until the main menu's vignette event arrives, then plays a tween and destroys its
 * own object. Init subscribes to the event, and OnDestroy unsubscribes, because the handler
 * captures this object.
 */
#include "ui/popups/GUISplashOverlay.h"

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "ui/ports/shell/ShellEvents.h"

namespace Brask::Tezra::UI {

void GUISplashOverlay::Init(std::string text, GameStates::IEventManager& eventManager) {
    if (Engine::GameObject* content = m_normalContent.Get()) content->SetActive(true);
    if (Engine::Widgets::Label* label = m_customerIdLabel.Get()) label->SetText(std::move(text));
    // A repeated Init refreshes the text but keeps the first registration, so Animate is not
    // subscribed twice.
    if (m_handler) return;
    m_eventManager = &eventManager;
    m_handler = eventManager.RegisterHandler<StartScreen::GUIAnimateMainMenuVignetteEventArgs>(
        [this](const StartScreen::GUIAnimateMainMenuVignetteEventArgs&) { Animate(); });
}

void GUISplashOverlay::Animate() {
    Engine::Tweener* tween = m_tween.Get();
    if (tween != nullptr) tween->PlayForward();
    // Destruction is delayed by the tween's duration; without a tween the delay is 0.
    Engine::Object::Destroy(GameObject(), tween != nullptr ? tween->Duration() : 0.0f);
}

void GUISplashOverlay::OnDestroy() {
    // The bus may be gone when the application shuts down: only the one still
    // served is asked.
    if (m_handler && m_eventManager != nullptr &&
        ::ServiceLocator<GameStates::IEventManager>::Service().get() == m_eventManager) {
        m_eventManager->RemoveHandler<StartScreen::GUIAnimateMainMenuVignetteEventArgs>(*m_handler);
    }
    m_handler.reset();
    KXBehaviour::OnDestroy();
}

}  // namespace Brask::Tezra::UI
