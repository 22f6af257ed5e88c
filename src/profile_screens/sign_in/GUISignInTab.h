#pragma once
// The sign-in tab of the profile setup: one button for the device's platform account (Apple or
// Google Play) and one for the maker's account, each shown only where it can be used and
// disabled once connected, laid out in one column around an anchor. A platform sign-in that
// succeeds closes the hosting popup and reloads the start screen.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "player/controller/NetworkLogin.h"
#include "player/controller/ThirdPartyAuthentication.h"
#include "runtime/tasks/Task.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::UI {
class AsyncOperation;
class GUIFullscreenPopup;
class IUICore;
class UICoordinator;
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Profile {

class GUISignInTabBase : public KXBehaviour {
public:
    static constexpr const char* FAILED_TO_CONNECT_MESSAGE_KEY = "Facebook-Connect-Fail-Message";

    // What the tab uses beside its collaborators; each left empty does nothing.
    struct Services {
        // The advisor bird says the localised key for the seconds.
        std::function<void(const std::string& key, float seconds)> Advise;
        // After the hosting popup closed: the loading screen, the start screen entered with
        // ConnectedToThirdParty, the local save and the cloud synchronisation.
        std::function<void()> ReloadStartScreen;
        // Switches the engine's own input event system on or off.
        std::function<void(bool enabled)> SetEngineInput;
        // The buttons' coordinator when there is no UI core.
        std::shared_ptr<UI::UICoordinator> Coordinator;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    void Initialize(std::shared_ptr<Player::Authentication::IThirdPartyAuthenticator> authenticator,
                    std::shared_ptr<UI::IUICore> uiCore, std::shared_ptr<UI::UIInteractionLayer> layer,
                    UI::GUIFullscreenPopup* parentPopup, std::shared_ptr<Player::Authentication::INetworkLogin> login);
    bool IsInitialized() const noexcept { return m_authenticator != nullptr; }

    std::shared_ptr<UI::UIOperation> ShowAdvisoryBird(const std::string& key, float seconds);
    void HandleSignInResult(bool succeeded, Player::Authentication::ThirdPartyAuthenticatorErrorType error,
                            std::shared_ptr<UI::AsyncOperation> operation);

    bool HasConnectedWithThirdParty = false;

protected:
    std::shared_ptr<UI::UICoordinator> ButtonCoordinator() const;
    Runtime::Task<void> ReloadStartScreen(std::shared_ptr<UI::AsyncOperation> operation);

    std::shared_ptr<Player::Authentication::IThirdPartyAuthenticator> m_authenticator;
    std::shared_ptr<UI::IUICore> m_uiCore;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    Engine::Ref<UI::GUIFullscreenPopup> m_parentPopup;
    std::shared_ptr<Player::Authentication::INetworkLogin> m_braskAccountLogin;
    Services m_services;
};

class GUISignInTab : public GUISignInTabBase {
public:
    static constexpr const char* APPLE_ALREADY_SIGNED_IN_MESSAGE = "Sign-In-Apple-Popup-AlreadySignin";
    static constexpr const char* GOOGLE_ALREADY_SIGNED_IN_MESSAGE = "Sign-In-GpG-Popup-AlreadySignin";

    // Called each time the tab is entered. Nothing before Initialize.
    void Show();

    std::shared_ptr<UI::UIOperation> SignInDeviceSpecific();
    std::shared_ptr<UI::UIOperation> SignInBraskAccount();

    // Set in the editor.
    Engine::Ref<UI::GUI::Button> m_appleButton;
    Engine::Ref<UI::GUI::Button> m_gpButton;
    Engine::Ref<UI::GUI::Button> m_fbButton;
    Engine::Ref<UI::GUI::Button> m_braskAccountButton;
    Engine::Ref<Engine::Transform> m_lonelyButtonAnchor;
    float m_buttonSpacing = 120.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_appleButton", s.m_appleButton);
        v("m_gpButton", s.m_gpButton);
        v("m_fbButton", s.m_fbButton);
        v("m_braskAccountButton", s.m_braskAccountButton);
        v("m_lonelyButtonAnchor", s.m_lonelyButtonAnchor);
        v("m_buttonSpacing", s.m_buttonSpacing);
    }

private:
    void SetButtonStates();
    bool SetupDeviceSpecificButton(UI::GUI::Button* button,
                                   Player::Authentication::ThirdPartyDeviceSpecificPlatform platform,
                                   const char* disabledMessageKey);
    bool SetBraskAccountButton();
};

void RegisterSignInComponents();

}  // namespace Brask::Tezra::Profile
