#pragma once
// The popups around the social-network connection: the connect popup, the incentive popup that
// advertises the gem reward, the confirmation that names the connected user and the popup that
// offers to log in again or detach. Their hosts hear the connect button's success and failure;
// every operation a success hands over is finished, also when the popup has gone first.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "profile_screens/sign_in/SocialConnectWidgets.h"
#include "runtime/Event.h"
#include "ui/core/Button.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/GUIPopup.h"

namespace Brask::Tezra::Profile {

// What the social popups say and read; each left empty is the service locator's at Init.
struct SocialPopupServices {
    std::function<std::string(const std::string& key)> Localize;
    // The advisor bird says the text ("DarEzid", right side) for that many seconds.
    std::function<void(const std::string& text, float seconds)> Advise;
    // Asks the advisor bird to stay hidden.
    std::function<void()> HideAdvisor;
    // The tuning value ConnectToFacebookGemReward.
    std::function<int32_t()> GemReward;
};

class GUIConnectToFacebook : public UI::GUIFullscreenPopup {
public:
    void SetServices(SocialPopupServices services) { m_services = std::move(services); }
    using UI::GUIFullscreenPopup::Init;
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    void TearDown() override;

    // For the popup's owner: a connection succeeded.
    std::function<void()> ConnectedToFacebook;

    Engine::Ref<GUIConnectToFacebookButton> m_connectToFBButton;
    float m_advisorDuration = 2.5f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_connectToFBButton", s.m_connectToFBButton);
        v("m_advisorDuration", s.m_advisorDuration);
    }

private:
    SocialPopupServices m_services;
    std::unique_ptr<ConnectToFacebookOutcome> m_outcome;
};

class GUIFacebookIncentivePopup : public UI::GUIFullscreenPopup {
public:
    static constexpr const char* SUCCESS_KEY = "Facebook-Connect-Success-Message";
    static constexpr const char* FAILURE_KEY = "Facebook-Connect-Fail-Message";

    void SetServices(SocialPopupServices services) { m_services = std::move(services); }
    using UI::GUIFullscreenPopup::Init;
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;
    void TearDown() override;
    // A first (rewarded) connection closes at once; a later one says the success first.
    void OnConnectedToSocialNetwork(bool firstTime, std::shared_ptr<UI::AsyncOperation> operation);

    Engine::Ref<GUIConnectToFacebookButton> m_connectButton;
    Engine::Ref<Engine::Widgets::Label> m_gemRewardDescriptionLabel;
    int32_t m_advisorRenderQueue = 0;
    float m_advisorShowDuration = 2.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_connectButton", s.m_connectButton);
        v("m_gemRewardDescriptionLabel", s.m_gemRewardDescriptionLabel);
        v("m_advisorRenderQueue", s.m_advisorRenderQueue);
        v("m_advisorShowDuration", s.m_advisorShowDuration);
    }

private:
    void ShowAdvisor(const std::string& key);
    void Exit();

    SocialPopupServices m_services;
    Runtime::Connection m_connected;
};

class GUIFacebookConfirmationPopup : public UI::GUIFullscreenPopup {
public:
    struct InitContext : UI::GUIFullscreenPopup::InitContextBase {
        explicit InitContext(std::string facebookUser)
            : InitContextBase(nullptr, false, true), FacebookUser(std::move(facebookUser)) {}
        std::string FacebookUser;
    };
    using UI::GUIFullscreenPopup::Init;
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) override;

    Engine::Ref<Engine::Widgets::Label> m_messageLabel;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_messageLabel", s.m_messageLabel);
    }
};

class GUIReconnectToFacebookPopup : public UI::GUIPopup {
public:
    void SetServices(SocialPopupServices services) { m_services = std::move(services); }
    using UI::GUIPopup::Init;
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;

    // Raising either with no handler of the owner does nothing.
    ReconnectToFacebookActions Actions;

    Engine::Ref<Engine::Widgets::Label> m_bottomText;
    Engine::Ref<UI::GUI::Button> m_detachButton;
    Engine::Ref<UI::GUI::Button> m_facebookButton;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_bottomText", s.m_bottomText);
        v("m_detachButton", s.m_detachButton);
        v("m_facebookButton", s.m_facebookButton);
    }

private:
    SocialPopupServices m_services;
};

void RegisterSocialConnectPopupComponents();

}  // namespace Brask::Tezra::Profile
