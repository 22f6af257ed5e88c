#pragma once
// The dialog in which the player sets up the public profile: nickname, avatar, and on other tabs
// the platform sign-in and the feats list. The done button runs ProfileSetupFlow.
//
// Init wires the sign-in tab before anything can show it: the authenticator and UI core of the
// services, this popup's layer, the popup as parent, and the maker-account login (the
// unavailable login when none is given, so its button stays hidden).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "commons/persistence/IRepository.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/TextInput.h"
#include "player/account/FeatsTab.h"
#include "player/controller/NetworkLogin.h"
#include "player/controller/ThirdPartyAuthentication.h"
#include "profile/profile_popup/GUIPhotoOrAvatarWidget.h"
#include "profile/profile_setup/PlayerNameInputControl.h"
#include "profile_screens/profile_setup/GUIFeats.h"
#include "profile_screens/profile_setup/GUIPlayerProfileTabButtons.h"
#include "profile_screens/profile_setup/ProfileSetupFlow.h"
#include "profile_screens/sign_in/GUISignInTab.h"
#include "runtime/Event.h"
#include "ui/core/Button.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/NotificationBadges.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "rewards/ports/store/GUIPriceLabel.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::UI {
class IUICore;
}

namespace Brask::Tezra::Profile {

class GUIPlayerProfileSetupPopup : public UI::GUIPopup {
public:
    static constexpr const char* HAS_SEEN_SETUP_FLAG = "hasSeenPlayerProfileSetup";

    struct Services {
        ProfileSetupFlow::Services Flow;
        std::shared_ptr<GameStates::IEventManager> Events;
        std::function<std::string()> PlayerId;
        // The id the player quotes to support (the player controller's when empty).
        std::function<std::string()> CustomerId;
        std::function<bool()> HasCustomNameAccess;
        std::function<bool()> HasSignInAccess;
        std::function<bool()> GenerateRandomPlayerNickname;
        std::function<std::string(const std::string& key)> Localize;
        // The service locator's when empty.
        std::shared_ptr<Player::Authentication::IThirdPartyAuthenticator> Authenticator;
        std::shared_ptr<UI::IUICore> UICore;
        std::shared_ptr<Player::Authentication::INetworkLogin> MakerAccountLogin;
        GUISignInTabBase::Services SignIn;
        // Opens the avatar selection; the operation finishes when it has exited.
        std::function<std::shared_ptr<UI::UIOperation>()> OpenAvatarSelection;
        std::shared_ptr<UI::UICoordinator> Coordinator;
        // The local player's frame XP and last season (the player controller's when empty).
        std::function<std::pair<int32_t, int32_t>()> FrameXpAndSeason;
        // The game's flag store; "hasSeenPlayerProfileSetup" is set once the popup is set up (the
        // service locator's when empty).
        std::shared_ptr<Commons::Repositories::IRepository<bool>> Flags;
        // Reports the tab entered from a tab button as a sub-feature ("ProfileMain", ...).
        std::function<void(const std::string& feature)> TrackSubFeature;
        // A badge presenter of the type over the view (the service locator's factory when empty).
        std::function<std::shared_ptr<UI::INotificationBadgePresenter>(UI::NotificationBadgeType type,
                                                                       UI::INotificationBadgeView* view)>
            CreateBadgePresenter;
        // The feats tab's presenter over the view and its badge (over the service locator's feats
        // controller and reward system when empty).
        std::function<std::shared_ptr<Feats::FeatsTabPresenter>(
            std::shared_ptr<Feats::IFeatsTabView> view, std::shared_ptr<Feats::INotificationBadgePresenter> badge)>
            CreateFeatsPresenter;
        // The total flock power of the selected deck (the service locator's calculator when empty).
        std::function<int32_t()> FlockPower;
        // The locale's digits (the service locator's when empty).
        std::function<std::string(int32_t number)> FormatNumber;
        // Opens the flock power info popup; ends when it has closed.
        std::function<Runtime::Task<void>()> ShowFlockPowerInfo;
        // The UI core's player info panel (none before it exists).
        std::function<IGUIPlayerInfo*()> PlayerInfo;
        // Makes the panel on the layer when there is none yet (the UI core's, in its profile
        // popup state, when empty).
        std::function<void(std::shared_ptr<UI::UIInteractionLayer> layer)> CreatePlayerInfo;
    };
    void SetServices(Services services) { m_services = std::move(services); }
    // The opener's services for a popup made from its template: Init takes them first.
    struct InitContext : UI::GUIPopup::InitContextBase {
        Services PopupServices;
        // The menu behind the popup (the start screen's), none elsewhere.
        Engine::Ref<Engine::GameObject> MainMenu;
    };

    using UI::GUIPopup::Init;
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    void TearDown() override;

    // The menu behind the popup, whose tickets bar the popup holds while open (Init takes it
    // from its context).
    void SetMainMenu(Engine::GameObject* mainMenu) { m_mainMenu = Engine::Ref<Engine::GameObject>(mainMenu); }
    // Everything Init does after the popup base, on the popup's interaction layer.
    void SetUp(std::shared_ptr<UI::UIInteractionLayer> layer);
    // Switches the strip and writes the tab's header and top message.
    void ChangeTab(GUIPlayerProfileTabButtons::TabType toTab, bool fadeIn);
    // What the tab buttons run: reports the tab, then ChangeTab. Undefined raises ArgumentOutOfRange "tabType".
    void ChangeTabWithTracking(GUIPlayerProfileTabButtons::TabType toTab, bool fadeIn);
    std::shared_ptr<UI::UIOperation> GenerateRandomName();
    std::shared_ptr<UI::UIOperation> OnDonePressed();
    void SetAvatarToPlayer(int32_t avatarId);
    bool HasConnectedWithThirdParty() const;
    ProfileSetupFlow* Flow() const { return m_flow.get(); }

    // Set in the editor.
    Engine::Ref<GUIPhotoOrAvatarWidget> m_photoOrAvatar;
    Engine::Ref<Engine::Widgets::TextInput> m_nameInput;
    Engine::Ref<Engine::Widgets::Label> m_namePlaceholder;
    Engine::Ref<UI::GUI::Button> m_profilePictureButton;
    Engine::Ref<UI::GUI::Button> m_doneButton;
    Engine::Ref<UI::GUI::Button> m_randomNameButton;
    Engine::Ref<Engine::GameObject> m_gemIcon;
    Engine::Ref<Engine::Widgets::Label> m_warningLabel;
    Engine::Ref<Engine::Widgets::Label> m_playerIdTitle;
    Engine::Ref<Engine::Widgets::Label> m_playerIdLabel;
    Engine::Ref<GUIPlayerProfileTabButtons> m_tabButtons;
    Engine::Ref<GUISignInTab> m_signInTab;
    Engine::Ref<PlayerNameInputControl> m_playerNameInputControl;
    Engine::Ref<GUIFeats> m_featsTab;
    Engine::Ref<UI::NotificationBadgeView> m_featsBadge;
    Engine::Ref<UI::NotificationBadgeView> m_avatarSelectionBadge;
    Engine::Ref<Engine::Widgets::Label> m_flockPowerLabel;
    Engine::Ref<UI::GUI::Button> m_flockPowerInfoButton;
    Engine::Ref<Engine::Widgets::Label> m_nameChangePriceLabel;
    Engine::Ref<Shop::GUIPriceLabel> m_priceLabel;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_photoOrAvatar", s.m_photoOrAvatar);
        v("m_nameInput", s.m_nameInput);
        v("m_namePlaceholder", s.m_namePlaceholder);
        v("m_profilePictureButton", s.m_profilePictureButton);
        v("m_doneButton", s.m_doneButton);
        v("m_randomNameButton", s.m_randomNameButton);
        v("m_gemIcon", s.m_gemIcon);
        v("m_warningLabel", s.m_warningLabel);
        v("m_playerIdTitle", s.m_playerIdTitle);
        v("m_playerIdLabel", s.m_playerIdLabel);
        v("m_tabButtons", s.m_tabButtons);
        v("m_signInTab", s.m_signInTab);
        v("m_playerNameInputControl", s.m_playerNameInputControl);
        v("m_featsTab", s.m_featsTab);
        v("m_featsBadge", s.m_featsBadge);
        v("m_avatarSelectionBadge", s.m_avatarSelectionBadge);
        v("m_flockPowerLabel", s.m_flockPowerLabel);
        v("m_flockPowerInfoButton", s.m_flockPowerInfoButton);
        v("m_nameChangePriceLabel", s.m_nameChangePriceLabel);
        v("m_priceLabel", s.m_priceLabel);
    }

    void Show(std::function<void()> onDone) override;
    // Hides the advisor bird and opens the flock power info popup; ends when it has closed.
    Runtime::Task<void> OnFlockPowerInfoPressed();

    UI::INotificationBadgePresenter* AvatarBadgePresenter() const { return m_avatarBadgePresenter.get(); }
    Feats::FeatsTabPresenter* FeatsPresenter() const { return m_featsPresenter.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string Localize(const std::string& key) const;
    std::pair<int32_t, int32_t> FrameXpAndSeason() const;
    void UpdateButton();
    void SetTextLayout(const std::string& headerKey, const std::string& topMessageKey);
    void SetUpFeatsTab(const std::shared_ptr<UI::UIInteractionLayer>& layer);
    void ShowNameChangePrice();
    IGemsBarView* GemBar() const;
    ITicketsBarView* TicketsBar() const;
    // This popup owns the gem bar (or stops owning it); the bar's info button follows `infoButton`.
    void OwnGemBar(bool own, bool infoButton);

    Services m_services;
    std::unique_ptr<ProfileSetupFlow> m_flow;
    Runtime::Connection m_nameCleanup;
    std::optional<uint64_t> m_avatarKey;
    std::shared_ptr<UI::INotificationBadgePresenter> m_avatarBadgePresenter;
    std::shared_ptr<UI::INotificationBadgePresenter> m_featsBadgePresenter;
    std::shared_ptr<Feats::FeatsTabPresenter> m_featsPresenter;
    Engine::Ref<Engine::GameObject> m_mainMenu;
};

// The header and top-message keys a tab shows (both empty for the feats tab).
std::pair<std::string, std::string> ProfileTabTextKeys(GUIPlayerProfileTabButtons::TabType tab);

void RegisterProfileSetupComponents();

}  // namespace Brask::Tezra::Profile
