#pragma once
// The clan's decision and message popups: the error popup (a server error code as a clan
// message), the leave popup (refused for a leader who still has members or whose clan battle
// stands in the way), the kicked-out popup, the generic yes/no question and the join confirmation;
// and the texts of the join request rows.
//
// Texts that come from other players or the server (names, clan names, messages) can carry the
// widget toolkit's markup; EscapeMarkup makes such text show literally. The system's own colour
// wrapper ("[" six upper-case hex digits "]") is added around escaped text only.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "server/client/http/HttpErrors.h"
#include "ui/core/GUIPopup.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Social {

// The text with every markup opening made inert: a zero-width space follows each '['.
std::string EscapeMarkup(const std::string& text);

// The toolkit colour of a colour's three channels: "[" six upper-case hex digits "]".
std::string ColourTag(const std::string& hexColour);

enum class ClanRequestStatus : int32_t { NotHandled = 0, Accepted = 1, Rejected = 2 };

// A join request row's text: "[" P "]" + the localised pattern of the status with the player part
// "[" H "]" + the escaped name + "[" P "]" as its argument.
std::string ClanRequestRowText(ClanRequestStatus status, const std::string& name, const std::string& highlighted,
                               const std::string& plain,
                               const std::function<std::string(const std::string&)>& localize);

// The requests popup's title: the localised key followed by " (requesters/limit)".
std::string ClanRequestsTitle(const std::string& localizedKey, int32_t requesters, int32_t maxRequesters);

// What every clan popup reaches outside: the localised text of a key, and its own close.
struct ClanPopupServices {
    std::function<std::string(const std::string& key)> Localize;
    // Closes the popup with its tween; the popup's own BackAfterTween by default.
    std::function<void()> Close;
    // Shows the loading screen (no chapter, not the arena's, animated) and calls back when its
    // animation completes; then the clan lobby measure starts and the start screen is asked for.
    std::function<void(std::function<void()> onShown)> ShowLoadingScreen;
    std::function<void()> GoToStartScreen;
};

// The clan chest shop: a popup made entirely by its template (UI/Clans/GUIClanChestShopPopup).
class GUIClanChestShopPopup final : public UI::GUIPopup {
public:
    static constexpr const char* TemplatePath = "UI/Clans/GUIClanChestShopPopup";
};

class GUIClanErrorPopup final : public UI::GUIPopup {
public:
    static constexpr const char* DiagnosticsType = "server_error_popup";

    struct InitContext final : UI::GUIPopup::InitContextBase {
        bool KickOut = false;
        Online::DetailedErrorResponse ErrorResponse;
        // Shown as it stands, also when empty.
        std::optional<std::string> ForcedErrorMessage;
        bool DisableOkButton = false;
    };
    struct Services {
        ClanPopupServices Popup;
        std::shared_ptr<GameStates::IEventManager> Events;
        // The clan controller's old clan name and last requested clan name.
        std::function<std::string()> OldClanName;
        std::function<std::string()> LastRequestedClanName;
        std::function<void(bool enable)> EnableUserInput;
        static Services FromServiceLocator();
    };
    void SetServices(Services services) { m_services = std::move(services); }

    using UI::GUIPopup::Init;
    void Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    // Init's own part.
    void Setup(std::shared_ptr<InitContext> context);
    bool ShouldShowOkButton() const;
    std::string GetPopupMessageFromErrorCode() const;
    void SetOkButtonActive(bool active);
    std::shared_ptr<UI::UIOperation> OnOkPressed();
    void OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs& args) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_message", s.m_message);
        v("m_okButton", s.m_okButton);
    }
    Engine::Ref<Engine::Widgets::Label> m_message;
    Engine::Ref<UI::AnimatedButton> m_okButton;

protected:
    void Update() override;

private:
    void ResolveServices();
    std::string Localize(const std::string& key) const;

    Services m_services;
    std::shared_ptr<InitContext> m_context;
};

class GUIClanLeaveClanPopup final : public UI::GUIPopup {
public:
    struct InitContext final : UI::GUIPopup::InitContextBase {
        bool IsClanLeader = false;
        // Members of the clan, the leader included.
        int32_t MemberCount = 0;
        std::function<void()> LeaveCallback;
        std::function<void()> RegretCallback;
        bool IsRegisteredToEvent = false;
        bool HasAnyClanBattleEventStarted = false;
    };
    struct Services {
        ClanPopupServices Popup;
        // Leaves the clan: true when the server agreed. LeftClanEventArgs is sent either way.
        std::function<Runtime::Task<bool>()> LeaveClan;
        static Services FromServiceLocator();
    };
    void SetServices(Services services) { m_services = std::move(services); }

    using UI::GUIPopup::Init;
    void Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    void Setup(std::shared_ptr<InitContext> context);
    void SetUpLeaderPopup(const std::string& headerKey, const std::string& infoKey);
    void SetUpMemberPopup();
    std::shared_ptr<UI::UIOperation> LeaveClan();
    // Runs the regret action, then closes.
    void ClosePopup();
    // Every close through the back button or the device back key runs the regret action too.
    std::shared_ptr<UI::UIOperation> BackAfterTween() override;

    bool IsLeaderVariant() const noexcept { return m_leaderVariant; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("headerLabel", s.headerLabel);
        v("textLabel", s.textLabel);
        v("m_leaderButton", s.m_leaderButton);
        v("m_leaveButton", s.m_leaveButton);
        v("m_stayButton", s.m_stayButton);
    }
    Engine::Ref<Engine::Widgets::Label> headerLabel;
    Engine::Ref<Engine::Widgets::Label> textLabel;
    Engine::Ref<UI::AnimatedButton> m_leaderButton;
    Engine::Ref<UI::AnimatedButton> m_leaveButton;
    Engine::Ref<UI::AnimatedButton> m_stayButton;

private:
    static Runtime::Task<void> Leave(Engine::Ref<GUIClanLeaveClanPopup> self, Services services,
                                     std::shared_ptr<InitContext> context, std::shared_ptr<UI::AsyncOperation> op);
    void ResolveServices();
    void RunRegret();

    Services m_services;
    std::shared_ptr<InitContext> m_context;
    bool m_leaderVariant = false;
};

class GUIClanKickedOutPopup final : public UI::GUIPopup {
public:
    struct InitContext final : UI::GUIPopup::InitContextBase {
        std::string ClanName;
        bool KickOut = false;
    };
    void SetServices(ClanPopupServices services) { m_services = std::move(services); }

    using UI::GUIPopup::Init;
    void Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    void Setup(std::shared_ptr<InitContext> context);
    // "Clan-Kicked-Out-Header" with the (escaped) clan name.
    void SetClanMessage(const std::string& clanName);
    std::shared_ptr<UI::UIOperation> OnOkPressed();
    void OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs& args) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_clanNameMessage", s.m_clanNameMessage);
        v("m_okButton", s.m_okButton);
    }
    Engine::Ref<Engine::Widgets::Label> m_clanNameMessage;
    Engine::Ref<UI::AnimatedButton> m_okButton;

private:
    void ResolveServices();

    ClanPopupServices m_services;
    std::shared_ptr<InitContext> m_context;
};

class GUIClanGenericYesNoPopup final : public UI::GUIPopup {
public:
    enum class Layout : int32_t { Header = 0, HeaderAndBody = 1 };
    struct InitContext final : UI::GUIPopup::InitContextBase {
        std::string TextOne;
        std::string TextTwo;
        std::optional<std::string> LeftButtonStringOverride;
        std::optional<std::string> RightButtonStringOverride;
        std::function<void(GUIClanGenericYesNoPopup&)> YesAction;
        std::function<void(GUIClanGenericYesNoPopup&)> NoAction;
        GUIClanGenericYesNoPopup::Layout Layout = GUIClanGenericYesNoPopup::Layout::Header;
        // The texts are localised already.
        bool Localised = false;
    };
    void SetServices(ClanPopupServices services) { m_services = std::move(services); }

    using UI::GUIPopup::Init;
    void Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    void Setup(std::shared_ptr<InitContext> context);
    std::shared_ptr<UI::UIOperation> OnYesPressed();
    std::shared_ptr<UI::UIOperation> OnNoPressed();
    void OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs& args) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_infoLabel", s.m_infoLabel);
        v("m_headerLabel", s.m_headerLabel);
        v("m_bodyLabel", s.m_bodyLabel);
        v("m_yesButton", s.m_yesButton);
        v("m_yesButtonLabel", s.m_yesButtonLabel);
        v("m_noButton", s.m_noButton);
        v("m_noButtonLabel", s.m_noButtonLabel);
        v("m_headerContainer", s.m_headerContainer);
        v("m_headerAndBodyContainer", s.m_headerAndBodyContainer);
    }
    Engine::Ref<Engine::Widgets::Label> m_infoLabel;
    Engine::Ref<Engine::Widgets::Label> m_headerLabel;
    Engine::Ref<Engine::Widgets::Label> m_bodyLabel;
    Engine::Ref<UI::AnimatedButton> m_yesButton;
    Engine::Ref<Engine::Widgets::Label> m_yesButtonLabel;
    Engine::Ref<UI::AnimatedButton> m_noButton;
    Engine::Ref<Engine::Widgets::Label> m_noButtonLabel;
    Engine::Ref<Engine::GameObject> m_headerContainer;
    Engine::Ref<Engine::GameObject> m_headerAndBodyContainer;

private:
    void ResolveServices();

    ClanPopupServices m_services;
    std::shared_ptr<InitContext> m_context;
};

class GUIClanRequestJoinConfirmationPopup final : public UI::GUIPopup {
public:
    struct InitContext final : UI::GUIPopup::InitContextBase {
        std::string ClanName;
    };
    void SetServices(ClanPopupServices services) { m_services = std::move(services); }

    using UI::GUIPopup::Init;
    void Init(std::shared_ptr<UI::GUIPopup::InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    void Setup(std::shared_ptr<InitContext> context);
    // "Are you sure you\nwant to join\n" + the escaped clan name + "?".
    void SetClanNameMessage(const std::string& clanName);
    // Both close the popup; joining is not started here.
    std::shared_ptr<UI::UIOperation> OnYesPressed();
    std::shared_ptr<UI::UIOperation> OnNoPressed();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_clanNameMessage", s.m_clanNameMessage);
        v("m_yesButton", s.m_yesButton);
        v("m_noButton", s.m_noButton);
    }
    Engine::Ref<Engine::Widgets::Label> m_clanNameMessage;
    Engine::Ref<UI::AnimatedButton> m_yesButton;
    Engine::Ref<UI::AnimatedButton> m_noButton;

private:
    void ResolveServices();

    ClanPopupServices m_services;
    std::shared_ptr<InitContext> m_context;
};

}  // namespace Brask::Tezra::Social
