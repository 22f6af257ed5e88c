#pragma once
// Full-screen popups of the system around the game: the SIM-card error with a
// retry, the server's news image with an optional go-to action, and the
// force-update notice that sends the player to the store and never closes.
//
// Main thread only.

#include <memory>
#include <string>

#include "engine/ui/widgets/Texture.h"
#include "server/model/common/Notification.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Brask::Tezra::UI {

class GUISimCardErrorPopup : public GUIFullscreenPopup {
public:
    void Init(std::shared_ptr<InitContextBase> context, FullScreenPopupStack& popupStack) override;
    // Closed runs first, on every way out.
    void Back() override;

    ClickDelegate Retry;
    std::function<void()> Closed;
    GUI::Button* RetryButton() const { return m_retryButton.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIFullscreenPopup::SceneFields(v, s);
        v("m_retryButton", s.m_retryButton);
    }

private:
    Engine::Ref<GUI::Button> m_retryButton;
};

class GUIServerNotificationPopup : public GUIFullscreenPopup {
public:
    using NotificationRecord = GameServer::Common::Models::Configs::Notification;
    using NotificationAction = GameServer::Common::Models::Configs::NotificationAction;

    struct InitContext : GUIFullscreenPopup::InitContextBase {
        std::shared_ptr<const NotificationRecord> Notification;
    };

    // Without a notification, or with its image not loaded, the popup closes
    // at once and the notification stays unseen.
    void Init(std::shared_ptr<InitContextBase> context, FullScreenPopupStack& popupStack) override;

    // None unless the go-to button closed the popup.
    NotificationAction PerformGoToAction = NotificationAction::None;
    GUI::Button* GoToButton() const { return m_goToButton.Get(); }
    Engine::Widgets::Texture* TextureWidget() const { return m_texture.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIFullscreenPopup::SceneFields(v, s);
        v("m_texture", s.m_texture);
        v("m_goToButton", s.m_goToButton);
    }

private:
    Engine::Ref<Engine::Widgets::Texture> m_texture;
    Engine::Ref<GUI::Button> m_goToButton;
    std::shared_ptr<const NotificationRecord> m_notification;
};

class GUIForceUpdate : public GUIFullscreenPopup {
public:
    static constexpr const char* APP_ID = "com.brask.quon";
    static constexpr const char* STORE_URL = "market://details?id={0}";

    void Init(std::shared_ptr<InitContextBase> context, FullScreenPopupStack& popupStack) override;
    // Quits unless the back key is blocked.
    void OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs& args) override;
    GUI::Button* UpdateButton() const { return m_updateButton.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIFullscreenPopup::SceneFields(v, s);
        v("m_updateButton", s.m_updateButton);
    }

private:
    std::shared_ptr<UIOperation> OnUpdate();

    Engine::Ref<GUI::Button> m_updateButton;
};

}  // namespace Brask::Tezra::UI
