/*
 * Gives three full-screen popups their behaviour: each Init runs the base Init first, then
 * attaches a click handler if the scene has the button. The error popup closes before it retries,
 * the news popup stores its choice and closes with a tween, and the update popup opens the store
 * without closing. The handlers capture the popup itself, so it must be alive when a click
 * arrives.
 */
#include "ui/popups/SystemPopups.h"

#include <string_view>

#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "runtime/text/Format.h"
#include "server/client/notifications/NotificationImages.h"
#include "ui/ports/game/GameServices.h"

namespace Brask::Tezra::UI {

void GUISimCardErrorPopup::Init(std::shared_ptr<InitContextBase> context, FullScreenPopupStack& popupStack) {
    GUIFullscreenPopup::Init(std::move(context), popupStack);
    if (GUI::Button* retry = m_retryButton.Get()) {
        retry->SetClickDelegate(
            GetInteractionLayer(),
            [this]() -> std::shared_ptr<UIOperation> {
                // Copied to a local so that the retry reads no member after Back() has run. Closed
                // therefore runs before the retry; with no retry set, the click just closes the
                // popup.
                ClickDelegate retryAction = Retry;
                Back();
                if (retryAction) return retryAction();
                return std::make_shared<FinishedOperation>();
            },
            GetUICoordinator());
    }
}

void GUISimCardErrorPopup::Back() {
    if (Closed) Closed();
    GUIFullscreenPopup::Back();
}

void GUIServerNotificationPopup::Init(std::shared_ptr<InitContextBase> context, FullScreenPopupStack& popupStack) {
    // Passed by copy, not moved as in the other popups, because the cast below still needs it.
    GUIFullscreenPopup::Init(context, popupStack);
    auto notificationContext = std::dynamic_pointer_cast<InitContext>(context);
    m_notification = notificationContext ? notificationContext->Notification : nullptr;
    std::shared_ptr<Server::NotificationResourceRequest> request;
    if (m_notification) {
        if (auto controller = ::ServiceLocator<Server::IServerNotificationController>::Service())
            request = controller->GetNotificationResourceRequest(*m_notification);
    }
    // Also catches a context of another type and an absent controller, and leaves before a handler
    // is attached.
    if (!m_notification || !request || request->status != Server::NotificationResourceStatus::Ok) {
        Back();
        return;
    }
    GUI::Button* goTo = m_goToButton.Get();
    if (goTo != nullptr && m_notification->GoToAction == NotificationAction::None) goTo->GameObject()->SetActive(false);
    GameStates::SetUserHasSeenServerNotification(m_notification->Id ? m_notification->Id->ToString() : std::string());
    if (Engine::Widgets::Texture* texture = m_texture.Get()) texture->SetMainTexture(request->value);
    if (goTo != nullptr) {
        goTo->SetClickDelegate(
            GetInteractionLayer(),
            [this] {
                // Stored before the closing tween starts, so the choice is already set when the
                // popup closes.
                PerformGoToAction = m_notification->GoToAction;
                return BackAfterTween();
            },
            GetUICoordinator());
    }
}

void GUIForceUpdate::Init(std::shared_ptr<InitContextBase> context, FullScreenPopupStack& popupStack) {
    GUIFullscreenPopup::Init(std::move(context), popupStack);
    if (GUI::Button* update = m_updateButton.Get())
        update->SetClickDelegate(
            GetInteractionLayer(), [this] { return OnUpdate(); }, GetUICoordinator());
}

std::shared_ptr<UIOperation> GUIForceUpdate::OnUpdate() {
    // Only a warning: the store link below is opened either way.
    if (!Engine::Application::IsEditor() && std::string_view(APP_ID).empty()) {
        Engine::Debug::LogWarning(std::string("[RateApplication] The app id has not been set for ") +
                                  Engine::RuntimePlatformName(Engine::Application::Platform()) + " platform.");
    }
    Engine::Application::OpenURL(Runtime::Format(STORE_URL, APP_ID));
    return std::make_shared<FinishedOperation>();
}

// Back() is not called, so the back key either quits the game or does nothing.
void GUIForceUpdate::OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs&) {
    if (!BlockAndroidBackButton()) Engine::Application::Quit();
}

}  // namespace Brask::Tezra::UI
