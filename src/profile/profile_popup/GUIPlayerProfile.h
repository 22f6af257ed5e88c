#pragma once
// The start screen's profile button: the local player's framed picture, nickname, flock power and
// a notification badge. A click runs the checks an online screen needs (offline block, login
// refresh, ban) and opens the profile setup popup. It also redraws the start-screen flock's
// power when the deck changes.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "profile/profile_popup/GUIPhotoOrAvatarWidget.h"
#include "profile/profile_popup/PlayerProfileScreenProgressBoard.h"
#include "runtime/time/DateTime.h"
#include "runtime/tasks/Task.h"
#include "ui/core/Button.h"
#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::UI {
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::UI::Ports {
class IClosablePopup;
}

namespace Brask::Tezra::Profile {

class GUIPlayerProfile final : public KXBehaviour {
public:
    static constexpr const char* NICKNAME_FALLBACK_KEY = "Nickname-Message";

    // Each left empty is the service locator's at Init.
    struct Services {
        std::shared_ptr<GameStates::IEventManager> Events;
        std::function<std::string(const std::string& key)> Localize;
        // The local player: name, picture and frame.
        std::function<ProfileBoardPlayer()> LocalPlayer;
        std::function<int32_t(const std::string& playerId)> AvatarIdForPlayer;
        // The total flock power of the local selected deck.
        std::function<int32_t()> FlockPower;
        // The start-screen profile badge's presenter over the view; none shows no badge.
        std::function<std::shared_ptr<UI::INotificationBadgePresenter>(UI::INotificationBadgeView* view)>
            CreateBadgePresenter;
        // Before the setup popup opens.
        std::function<std::shared_ptr<UI::Ports::IClosablePopup>()> ShowConnectingPopup;
        // True: the player was told the game is offline and nothing opens.
        std::function<Runtime::Task<bool>()> TryBlockOffline;
        // The session restore, the game-server login check and the server configuration check.
        std::vector<std::function<Runtime::Task<void>()>> RefreshLogin;
        // The ban expiry of the game-server record, when the record has one.
        std::function<std::optional<Runtime::DateTime>()> BanExpiry;
        std::function<Runtime::DateTime()> ServerNow;
        std::function<Runtime::Task<void>(Runtime::DateTime expiry)> ShowBanPopup;
        // Completes when the popup has closed.
        std::function<Runtime::Task<void>(Engine::Transform* popupOrigin, Engine::GameObject* mainMenu)> OpenSetupPopup;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, Engine::GameObject* mainMenu);
    void UpdateFlockPower();
    void TearDown();

    // The change-name click: starts the checks and the popup and answers a finished operation.
    std::shared_ptr<UI::UIOperation> TryOpenChangeNameWindow();
    // The checks, then the setup popup; ends when the popup has closed or a check stopped it.
    Runtime::Task<void> GetPlayerNickAsync();

    // Set in the editor.
    Engine::Ref<GUIPhotoOrAvatarWidget> m_photoOrAvatar;
    Engine::Ref<UI::GUI::Button> m_changeNameButton;
    Engine::Ref<Engine::Widgets::Label> m_nickNameLabel;
    Engine::Ref<Engine::Widgets::Label> m_flockPowerLabel;
    // 0: no limit.
    int32_t m_nameMaximumWidth = 0;
    Engine::Ref<UI::NotificationBadgeView> m_notificationBadgeView;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_photoOrAvatar", s.m_photoOrAvatar);
        v("m_changeNameButton", s.m_changeNameButton);
        v("m_nickNameLabel", s.m_nickNameLabel);
        v("m_flockPowerLabel", s.m_flockPowerLabel);
        v("m_nameMaximumWidth", s.m_nameMaximumWidth);
        v("m_notificationBadgeView", s.m_notificationBadgeView);
    }

protected:
    void OnDisable() override;

private:
    void Resolve();
    void SetProfileButtonLabel();
    void SetNickname();
    void RefreshPicture();
    void RefreshBadge();
    void OnPlayerAvatarChanged();

    Services m_services;
    bool m_resolved = false;
    Engine::Ref<Engine::GameObject> m_mainMenu;
    std::shared_ptr<UI::INotificationBadgePresenter> m_badgePresenter;
    std::optional<GameStates::EventHandlerKey> m_backendPlayerKey;
    std::vector<std::function<void()>> m_removeHandlers;
};

void RegisterPlayerProfileButtonComponents();

}  // namespace Brask::Tezra::Profile
