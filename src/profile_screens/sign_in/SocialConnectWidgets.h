#pragma once
// The social-network connect button with its optional gem-reward line, and the texts and outcome
// handling of the popups around it: the connect popup, the incentive popup, the confirmation that
// names the connected user, the reconnect popup and a friend entry. No social connection service
// exists here: the button's click only runs the offline check, and an outcome reaches the hosts
// through FakeConnectSuccess / FakeConnectFailed.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "player/controller/SocialManager.h"
#include "profile/profile_popup/GUIPhotoOrAvatarWidget.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "ui/core/Button.h"
#include "ui/ports/player/PlayerEvents.h"

namespace Brask::Tezra::UI {
class AsyncOperation;
class UICoordinator;
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Profile {

class GUIConnectToFacebookButton : public KXBehaviour {
public:
    struct Services {
        std::function<std::string(const std::string& key)> Localize;
        // The tuning value ConnectToFacebookGemReward.
        std::function<int32_t()> GemReward;
        // The offline access check: true when it blocked (and told the player).
        std::function<Runtime::Task<bool>()> TryBlockOffline;
        std::shared_ptr<UI::UICoordinator> Coordinator;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    void ShouldRewardGems(bool toEnabled) noexcept { m_rewardGems = toEnabled; }
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, Player::SocialEntryPointType entryPointType);
    Runtime::Task<void> OnConnectClickedAsync();
    void FakeConnectSuccess();
    void FakeConnectFailed();

    // (firstTime, operation) on a successful connection.
    Runtime::EventSource<bool, std::shared_ptr<UI::AsyncOperation>>& ConnectedToFacebook() { return m_connected; }
    std::function<void()> OnConnectFailed;

    // Set in the editor.
    Engine::Ref<UI::GUI::Button> m_connectToFBButton;
    Engine::Ref<Engine::Widgets::Label> m_infoLabel;
    bool m_rewardGems = false;
    Engine::Ref<Engine::GameObject> m_rewardContent;
    Engine::Ref<Engine::Widgets::Label> m_gemsText;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_connectToFBButton", s.m_connectToFBButton);
        v("m_infoLabel", s.m_infoLabel);
        v("m_rewardGems", s.m_rewardGems);
        v("m_rewardContent", s.m_rewardContent);
        v("m_gemsText", s.m_gemsText);
    }

private:
    Services m_services;
    Player::SocialEntryPointType m_entryPointType = Player::SocialEntryPointType::PreLevelPopup;
    Runtime::Event<bool, std::shared_ptr<UI::AsyncOperation>> m_connected;
};

// The connect popup's handling of its button's outcome: a failure makes the advisor say
// "Facebook-Connect-Fail-Message" for the popup's advisor time (2.5 s by default); a success
// finishes the operation, tells the owner and closes the popup.
class ConnectToFacebookOutcome {
public:
    struct Services {
        std::function<void(const std::string& key, float seconds)> Advise;
        std::function<void()> Close;
        std::function<void()> Connected;
    };
    ConnectToFacebookOutcome(GUIConnectToFacebookButton& button, Services services, float advisorSeconds = 2.5f);
    // Takes its failure handler off the button again.
    ~ConnectToFacebookOutcome();
    ConnectToFacebookOutcome(const ConnectToFacebookOutcome&) = delete;
    ConnectToFacebookOutcome& operator=(const ConnectToFacebookOutcome&) = delete;

private:
    Engine::Ref<GUIConnectToFacebookButton> m_button;
    Services m_services;
    float m_advisorSeconds;
    Runtime::Connection m_connected;
};

// "Logged in to Facebook as " and the user (not localised).
std::string FacebookConfirmationText(const std::string& facebookUser);

// The reconnect popup's two actions; each starts with an empty handler.
struct ReconnectToFacebookActions {
    std::function<void()> TryFacebookLogin = [] {};
    std::function<void()> TryFacebookDetach = [] {};
};

class GUIFriendButton : public KXBehaviour {
public:
    using PressedCallback =
        std::function<void(std::shared_ptr<Player::TEZRAUser>, std::shared_ptr<UI::AsyncOperation>)>;

    // Without a user the template's texts stay; a press still calls back.
    void Init(std::shared_ptr<Player::TEZRAUser> user, std::shared_ptr<UI::UIInteractionLayer> layer,
              PressedCallback callback, std::shared_ptr<UI::UICoordinator> coordinator = nullptr);
    std::shared_ptr<UI::UIOperation> OnFriendButtonPressed();

    Engine::Ref<Engine::Widgets::Label> m_nameLabel;
    Engine::Ref<GUIPhotoOrAvatarWidget> m_friendPhoto;
    Engine::Ref<UI::GUI::AnimatedButton> m_animatedButton;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_nameLabel", s.m_nameLabel);
        v("m_friendPhoto", s.m_friendPhoto);
        v("m_animatedButton", s.m_animatedButton);
    }

private:
    std::shared_ptr<Player::TEZRAUser> m_tezraUser;
    PressedCallback m_friendButtonPressedCallback;
};

void RegisterSocialConnectComponents();

}  // namespace Brask::Tezra::Profile
