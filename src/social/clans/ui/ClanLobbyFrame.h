#pragma once
// The frame of the clan lobby scene: the screen handler that shows exactly one clan screen at a
// time, the overlay strip over every screen (info, report, refresh, sort and clan chest shop
// buttons, the connecting indicator shown while the game server is called) and the base of the
// clan screens, with the lobby's audio messages.
//
// Screens are named by ClanScreenType, whose names are the screens' template names. A switch blocks
// the lobby's interaction layer until the new screen has entered; the old screen leaves first (its
// exit animation, then it is destroyed). A screen whose template cannot be loaded is logged and the
// switch still finishes, so the lobby takes input again.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "runtime/Enum.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "server/client/rest/HttpService.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra::UI {
class AsyncOperation;
class UICoordinator;
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Social {

class ClansStateInfo;

// The overlay elements a screen asks for.
enum class ClanAnchor : int32_t {
    None = 0,
    Profile = 1,
    BackButton = 2,
    Chat = 4,
    Requests = 8,
    Info = 16,
    Report = 32,
    InfoWithoutReport = 64,
    ClanChestShop = 128,
    SortButton = 256,
    BuildYourDeckButton = 512,
    Refresh = 1024,
};
constexpr ClanAnchor operator|(ClanAnchor a, ClanAnchor b) {
    return static_cast<ClanAnchor>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
// Every bit of `b` is set in `a`.
constexpr bool HasFlag(ClanAnchor a, ClanAnchor b) {
    return (static_cast<int32_t>(a) & static_cast<int32_t>(b)) == static_cast<int32_t>(b);
}

// The clan screens; each name is the name of the screen's template.
enum class ClanScreenType : int32_t {
    GUIClanLobby = 0,
    GUIClanBrowser = 1,
    GUIClanCreation = 2,
    GUIClanJoinAndCreateScreen = 3,
    GUIClanInfoScreen = 4,
    GUIClanChooseName = 5,
    GUIClanMembersOverview = 6,
    GUIClanChestScreen = 7,
    GUIClanBattlePreviewScreen = 8,
    GUIClanBattleRegistrationScreen = 9,
    GUIClanBattleResultScreen = 10,
};
TEZRA_ENUM(ClanScreenType, GUIClanLobby, GUIClanBrowser, GUIClanCreation, GUIClanJoinAndCreateScreen, GUIClanInfoScreen,
           GUIClanChooseName, GUIClanMembersOverview, GUIClanChestScreen, GUIClanBattlePreviewScreen,
           GUIClanBattleRegistrationScreen, GUIClanBattleResultScreen)

// ---- audio messages of the lobby ----

// True when the lobby is set up, false when it ends.
struct ClanLobbyVisibilityChangedAudioEventArgs {
    bool IsVisible = false;
};
// False when a screen leaves, true when the next one starts; the screen's type name.
struct OnPanelTransitionAudioEventArgs {
    bool ScreenEnter = false;
    std::string CurrentScreenType;
};
struct ClanBattleScreenAudioEventArgs {
    std::string EventName;
    float EventDelay = 0.0F;
};
struct ClanEventBackgroundAudioEventArgs {
    std::string BackgroundName;
};
struct GUIRecieveEventPointAudioEventArgs {
    bool OnWinScreen = false;
    bool OnLoseScoreScreen = false;
};
struct ClanChestRewardsAudioEventArgs {
    std::string EventName;
};

class GUIClanOverlayHandler;
struct ClanBaseContext;

// Switches the current screen; the operation finishes when the new screen has entered.
using ClanSwitchScreen =
    std::function<std::shared_ptr<UI::AsyncOperation>(ClanScreenType type, std::shared_ptr<ClanBaseContext> context)>;

// What a screen is started with; the handler fills the switch, layer, overlay, anchors, last type
// and request members, the opener the rest.
struct ClanBaseContext {
    virtual ~ClanBaseContext() = default;
    ClanSwitchScreen SwitchScreen;
    std::shared_ptr<UI::UIInteractionLayer> Layer;
    std::function<void(ClanAnchor)> SetCustomOverlay;
    // The overlay's anchor set before this screen started.
    ClanAnchor LastScreenAchors = ClanAnchor::None;
    // Redirects the back button to a screen type; called with none to clear the redirection.
    std::function<void(std::optional<ClanScreenType>, std::shared_ptr<ClanBaseContext>)> OverrideBackButton;
    Engine::Ref<Engine::GameObject> BackButton;
    // The screen shown before this one; none for the first.
    std::optional<ClanScreenType> LastType;
    std::function<void(bool)> ShowClanRequest;
    Engine::Ref<GUIClanOverlayHandler> ClanOverlayHandler;
    // The enter animation is set at once instead of played.
    bool InstantEnterTween = false;
    // When not 0, replace the screen's tween groups.
    int32_t OverrideEnterTweenGroup = 0;
    int32_t OverrideExitTweenGroup = 0;
    // What the overlay's info buttons do while the screen shows.
    std::function<void()> InfoCallback;
};

class IGUIClanSortHandler {
public:
    virtual ~IGUIClanSortHandler() = default;
    virtual std::shared_ptr<UI::UIOperation> HandleSort() = 0;
};

class GUIClanScreenBase : public KXBehaviour, public IGUIClanSortHandler {
public:
    static constexpr int32_t DefaultEnterGroup = 400;
    static constexpr int32_t DefaultExitGroup = 401;

    // Keeps the values, clears a back-button redirection, takes the context's non-zero tween
    // groups, then plays the enter animation (Show after its longest tween) or, when instant or
    // without a play-tween, shows at once.
    virtual void Init(std::shared_ptr<ClanBaseContext> context, std::shared_ptr<UI::UICoordinator> coordinator);
    // The screen is in; the screens extend it.
    virtual void Show() {}
    // Clears the overlay's anchors and plays the exit animation.
    virtual void Exit();
    // A finished operation in the base.
    std::shared_ptr<UI::UIOperation> HandleSort() override;
    void OverrideExitGroup(int32_t group) noexcept { ExitGroup = group; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_playTween", s.m_playTween);
        v("EnterGroup", s.EnterGroup);
        v("ExitGroup", s.ExitGroup);
    }

    Engine::Ref<Engine::PlayTween> m_playTween;
    int32_t EnterGroup = DefaultEnterGroup;
    int32_t ExitGroup = DefaultExitGroup;

protected:
    std::shared_ptr<ClanBaseContext> m_baseContext;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::shared_ptr<UI::UICoordinator> m_coordinator;

private:
};

// Screens with no behaviour of their own.
class GUIClanLobby final : public GUIClanScreenBase {};
// The target of finding a clan.
class GUIClanBrowser final : public GUIClanScreenBase {};
// The target of creating a clan.
class GUIClanCreation final : public GUIClanScreenBase {};

class GUIClanOverlayHandler final : public KXBehaviour {
public:
    // The starting anchor sets, with and without player support.
    static constexpr ClanAnchor StartAnchorsWithSupport = static_cast<ClanAnchor>(167);
    static constexpr ClanAnchor StartAnchorsWithoutSupport = static_cast<ClanAnchor>(135);
    static constexpr const char* AutoPopupDateKey = "ClanChestAutoPopupDate";
    // The clan chest shop shows only with exactly this many products.
    static constexpr size_t ClanChestProductCount = 3;

    struct Switches {
        bool ClanChestsEnabled = true;
        bool ClanChestsPurchaseEnabled = true;
        bool ClanChestAutoPopupShopEnabled = true;
        int32_t ClanChestAutoPopupShopIntervalMinutes = 1440;
    };

    // A member left empty is a service that is not there (the chest shop steps then count as
    // failed, logged); the service locator's fills what a test leaves empty.
    struct Services {
        std::shared_ptr<Online::IHttpService> HttpService;
        std::shared_ptr<UI::UICoordinator> Coordinator;
        // Whether the player's age allows the clan chat.
        std::function<bool()> HasChatConsent;
        std::function<Switches()> Tuning;
        std::function<bool()> PlayerSupportEnabled;
        std::function<std::shared_ptr<UI::UIOperation>()> StartSupportSession;
        // The shared error handling (no close action, to the start screen where that applies).
        std::function<void(const Online::DetailedErrorResponse&)> HandleError;
        // Purchases blocked (the block has shown its message).
        std::function<bool()> TryBlockIap;
        // The shop's internet and payment check, not silent.
        std::function<Runtime::Task<bool>()> CheckInternetAndPayments;
        // The number of clan chest products, none when the request failed.
        std::function<Runtime::Task<std::optional<size_t>>()> CountClanChestProducts;
        // Opens the clan chest shop popup; the popup's object (its routine waits until it is gone),
        // or null when none opened.
        std::function<Engine::GameObject*()> ShowClanChestShop;
        std::function<void()> ShowMaintenanceAdvisor;
        std::function<bool()> HasClan;
        std::function<std::string(const std::string& key)> GetPreference;
        std::function<void(const std::string& key, const std::string& value)> SetPreference;
        std::function<Runtime::DateTime()> ServerNow;
        static Services FromServiceLocator();
    };
    void SetServices(Services services) { m_services = std::move(services); }
    // Only the player support: whether it is on, and its session for the report button.
    void SetPlayerSupport(std::function<bool()> enabled, std::function<std::shared_ptr<UI::UIOperation>()> start) {
        m_services.PlayerSupportEnabled = std::move(enabled);
        m_services.StartSupportSession = std::move(start);
    }

    // Keeps the layer and the switch, binds the buttons, shows the chest shop button when chests
    // and their purchase are on, takes the starting anchors and listens to the HTTP service.
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, ClanSwitchScreen changeScreen, bool animateButtons);
    // Stops listening.
    void End();

    void SetCustomOverlay(ClanAnchor anchors) noexcept { m_currentAnchors = anchors; }
    ClanAnchor CurrentAnchors() const noexcept { return m_currentAnchors; }
    void ShowConnectionState();
    void HideConnectionState();
    void SetButtonUpdateStatus(bool animate) noexcept { m_animateButtons = animate; }
    bool AnimateButtons() const noexcept { return m_animateButtons; }
    bool ClanChatEnabled() const noexcept { return m_clanChatEnabled; }
    void SetRefreshButtonEnabled(bool enabled);
    void UpdateRequest(bool) {}
    void UpdateAnchors() {}

    std::shared_ptr<UI::UIOperation> OnInfoPressed();
    std::shared_ptr<UI::UIOperation> OnReportPressed();
    std::shared_ptr<UI::UIOperation> OnSortPressed();
    std::shared_ptr<UI::UIOperation> OnClanChestShopPressed();
    Runtime::Task<void> OnRefreshPressed();

    void OnRequestStarted(const std::string& url, Online::HttpRequestHandleFlags flags);
    void OnRequestEnded(const std::string& url, const std::optional<Online::DetailedErrorResponse>& error,
                        Online::HttpRequestHandleFlags flags);

    // The chest shop, finishing `op` on every path.
    Engine::Routine ClanChestShop(std::shared_ptr<UI::AsyncOperation> op);
    // Once per interval (device preference AutoPopupDateKey, server clock): the chest shop.
    Engine::Routine AutoPopupClanChestShop();

    std::function<void()> InfoCallback;
    std::function<Runtime::Task<void>()> RefreshCallback;
    IGUIClanSortHandler* SortHandler = nullptr;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_connectingTween", s.m_connectingTween);
        v("m_infoButton", s.m_infoButton);
        v("m_reportButton", s.m_reportButton);
        v("m_refreshButton", s.m_refreshButton);
        v("m_infoWithoutReportButton", s.m_infoWithoutReportButton);
        v("m_clanChestShopButton", s.m_clanChestShopButton);
        v("m_sortButton", s.m_sortButton);
        v("m_refreshDisabledSprite", s.m_refreshDisabledSprite);
    }

    Engine::Ref<Engine::PlayTween> m_connectingTween;
    Engine::Ref<UI::AnimatedButton> m_infoButton;
    Engine::Ref<UI::AnimatedButton> m_reportButton;
    Engine::Ref<UI::AnimatedButton> m_refreshButton;
    Engine::Ref<UI::AnimatedButton> m_infoWithoutReportButton;
    Engine::Ref<UI::AnimatedButton> m_clanChestShopButton;
    Engine::Ref<UI::AnimatedButton> m_sortButton;
    Engine::Ref<Engine::GameObject> m_refreshDisabledSprite;

private:
    class Listener;
    void ResolveServices();
    static Engine::Routine RunChestShop(Engine::Ref<GUIClanOverlayHandler> self, Services services,
                                        std::shared_ptr<UI::AsyncOperation> op);

    Services m_services;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    ClanSwitchScreen m_changeScreen;
    ClanAnchor m_currentAnchors = ClanAnchor::None;
    bool m_animateButtons = false;
    bool m_clanChatEnabled = false;
    std::shared_ptr<Listener> m_listener;
};

// The stored next date of the chest shop's auto popup: the decimal 64-bit binary form of a date
// (ticks with the kind in the top two bits). Empty, missing or not a number reads as 0.
int64_t ReadAutoPopupDate(const std::string& stored);

class GUIClanScreenHandler final : public KXBehaviour {
public:
    // Where the handler's and the screens' templates lie.
    static constexpr const char* TemplateFolder = "UI/Clans/";
    static constexpr const char* TemplatePath = "UI/Clans/GUIClanScreenHandler";

    struct Services {
        // The template of that name, or null; Engine::Templates' prototypes in TemplateFolder by default.
        std::function<Engine::GameObject*(const std::string& name)> LoadTemplate;
        std::shared_ptr<UI::UICoordinator> Coordinator;
        std::shared_ptr<GameStates::IEventManager> Events;
        static Services FromServiceLocator();
    };
    // Services missing at Init are the service locator's.
    void SetServices(Services services) { m_services = std::move(services); }

    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, bool hasClan,
              std::shared_ptr<const ClansStateInfo> stateInfo);
    // Plays the handler's tween and starts the overlay.
    void Begin(bool animateButtons);
    // Without a clan: the browser for FindClan, else join-or-create; with one no screen. Then the
    // lobby is announced visible.
    void SetupLobby();
    std::shared_ptr<UI::AsyncOperation> SwitchScreen(ClanScreenType type, std::shared_ptr<ClanBaseContext> context);
    // Show the indicator, set the overlay's animate flag, wait a frame, hide it.
    Engine::Routine SwitchScreenStreakEvent();
    Engine::Routine SwitchScreenBattleEvent();
    // Ends the overlay and announces the lobby hidden.
    void End();

    GUIClanScreenBase* CurrentScreen() const { return m_currentScreen.Get(); }
    std::optional<ClanScreenType> CurrentType() const noexcept { return m_currentType; }
    std::optional<ClanScreenType> LastType() const noexcept { return m_lastType; }
    GUIClanOverlayHandler* Overlay() const { return m_overlayHandler.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_playTween", s.m_playTween);
        v("m_screenParent", s.m_screenParent);
        v("m_overlayHandler", s.m_overlayHandler);
    }

    Engine::Ref<Engine::PlayTween> m_playTween;
    Engine::Ref<Engine::Transform> m_screenParent;
    Engine::Ref<GUIClanOverlayHandler> m_overlayHandler;

private:
    static Engine::Routine SwitchRoutine(Engine::Ref<GUIClanScreenHandler> self, ClanScreenType type,
                                         std::shared_ptr<ClanBaseContext> context,
                                         std::shared_ptr<UI::AsyncOperation> operation);
    static Engine::Routine ConnectingFrame(Engine::Ref<GUIClanScreenHandler> self);
    GUIClanScreenBase* CreateScreen(ClanScreenType type);
    void Send(bool visible);
    void ResolveServices();

    Services m_services;
    std::shared_ptr<UI::UIInteractionLayer> m_interactionLayer;
    Engine::Ref<GUIClanScreenBase> m_currentScreen;
    std::optional<ClanScreenType> m_currentType;
    std::optional<ClanScreenType> m_lastType;
    bool m_hasClan = false;
    std::shared_ptr<const ClansStateInfo> m_stateInfo;
};

}  // namespace Brask::Tezra::Social
