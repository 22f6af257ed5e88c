#pragma once
// The frame around the bootcamp's screens: the screen handler that owns the background, the
// overlay and the one current screen, the overlay (connecting indicator, highlight vignette, info
// and report buttons, the back button), and the base of the two screens (lobby and eagle shop).
//
// Screens are named by DailyScoreChallengeScreenType, whose names are the templates' names. A
// switch blocks the bootcamp's interaction layer until the new screen has finished its enter
// animation; the old screen leaves first (exit animation, then it is destroyed).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Panel.h"
#include "flock/deck/DeckAnnouncement.h"
#include "player/account/ProfileHelpers.h"
#include "runtime/Enum.h"
#include "runtime/tasks/Task.h"
#include "server/client/rest/HttpService.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra::UI {
class AsyncOperation;
class UICoordinator;
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::UI::Components {
class IAnimatedInventoryBarPresenter;
}
namespace Brask::Tezra::Player::BackendPlayers {
class IReadOnlyEagleCoinsRepository;
}
namespace Brask::Tezra::Profile {
class IGemsBarView;
}
namespace Brask::Tezra::Competitive {
class DailyScoreChallengeStateInfo;
}

namespace Brask::Tezra::ScoreTournament {

class IScoreTournamentController;

// The overlay elements a screen asks for.
enum class DailyScoreChallengeAnchor : int32_t {
    None = 0,
    Profile = 1,
    BackButton = 2,
    Info = 4,
    Report = 8,
    InfoWithoutReport = 16,
    Shop = 32,
};
constexpr DailyScoreChallengeAnchor operator|(DailyScoreChallengeAnchor a, DailyScoreChallengeAnchor b) {
    return static_cast<DailyScoreChallengeAnchor>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
// Every bit of `b` is set in `a`.
constexpr bool HasFlag(DailyScoreChallengeAnchor a, DailyScoreChallengeAnchor b) {
    return (static_cast<int32_t>(a) & static_cast<int32_t>(b)) == static_cast<int32_t>(b);
}

// The bootcamp's screens; each name is the name of the screen's template.
enum class DailyScoreChallengeScreenType : int32_t {
    GUIDailyScoreChallengeLobby = 0,
    GUIDailyScoreChallengeShopScreen = 1
};
TEZRA_ENUM(DailyScoreChallengeScreenType, GUIDailyScoreChallengeLobby, GUIDailyScoreChallengeShopScreen)

// Sent when the bootcamp's background comes in (OnEnter true).
struct OnCloudTransitionAudioEventArgs {
    bool OnEnter = false;
};

class GUIDailyScoreChallengeOverlayHandler;

struct DailyScoreChallengeBaseContext;
// Switches the current screen; the operation finishes when the new screen has entered.
using SwitchScreenDelegate = std::function<std::shared_ptr<UI::AsyncOperation>(
    DailyScoreChallengeScreenType screenType, std::shared_ptr<DailyScoreChallengeBaseContext> context)>;
// Where the back button leads: a screen (with its context), or none for the start screen.
using BackButtonDelegate = std::function<void(std::optional<DailyScoreChallengeScreenType> goBackToScreen,
                                              std::shared_ptr<DailyScoreChallengeBaseContext> context)>;

// What a screen is given when it is opened; the handler fills the first six.
struct DailyScoreChallengeBaseContext {
    virtual ~DailyScoreChallengeBaseContext() = default;
    SwitchScreenDelegate SwitchScreen;
    std::shared_ptr<UI::UIInteractionLayer> Layer;
    std::function<void(DailyScoreChallengeAnchor)> SetCustomOverlay;
    BackButtonDelegate OverrideBackButton;
    Engine::Ref<GUIDailyScoreChallengeOverlayHandler> OverlayHandler;
    // The enter animation is set at once instead of played.
    bool InstantEnterTween = false;
    // When not 0, replace the screen's tween groups.
    int32_t OverrideEnterTweenGroup = 0;
    int32_t OverrideExitTweenGroup = 0;
    // What the overlay's info buttons do while the screen shows.
    std::function<void()> InfoCallback;
};

struct DailyScoreChallengeLobbyInitContext final : DailyScoreChallengeBaseContext {};
struct DailyScoreChallengeShopInitContext final : DailyScoreChallengeBaseContext {
    bool UseLongerOpening = false;
};

class GUIDailyScoreChallengeScreenBase : public KXBehaviour {
public:
    static constexpr int32_t DefaultEnterGroup = 400;
    static constexpr int32_t DefaultExitGroup = 401;

    // Keeps the values, points the back button at the start screen, takes the context's tween
    // groups, then plays the enter animation (Show after its longest tween) or, when instant or
    // without a play-tween, shows at once.
    virtual void Init(std::shared_ptr<DailyScoreChallengeBaseContext> baseContext,
                      std::shared_ptr<IScoreTournamentController> controller,
                      std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> eagleCoinsBarPresenter);
    // The screen is in; the screens extend it.
    virtual void Show();
    // Clears the overlay's anchors and plays the exit animation.
    virtual void Exit();
    void OverrideExitGroup(int32_t newGroup) noexcept { ExitGroup = newGroup; }

    // The number of times Show ran (for the screens' own checks and tests).
    int32_t ShowCount() const noexcept { return m_shown; }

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
    std::shared_ptr<DailyScoreChallengeBaseContext> m_baseContext;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::shared_ptr<IScoreTournamentController> m_controller;
    std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> EagleCoinsBarPresenter;

private:
    int32_t m_shown = 0;
};

// The back button of the bootcamp screens: it returns to the screen another screen named as its
// back target, or, without one, leaves the bootcamp for the start screen. The device back key
// presses it too, unless blocked or while a full-screen popup is open or the layer refuses input.
class GUIDailyScoreChallengeBackButton final : public KXBehaviour {
public:
    static constexpr const char* MeasureName = "DailyScoreChallengeLobby";

    struct Services {
        std::shared_ptr<GameStates::IEventManager> Events;
        std::shared_ptr<UI::UICoordinator> Coordinator;
        std::function<void()> AdvisorHide;
        // A full-screen popup is open.
        std::function<bool()> IsAnyPopupOpen;
        // Starts a performance measure; the located performance monitor's by default.
        std::function<void(const std::string& name)> StartMeasure;
        static Services FromServiceLocator();
    };
    void SetServices(Services services) { m_services = std::move(services); }

    // Binds the button and listens to the device back key.
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, SwitchScreenDelegate switchScreen);
    void OverrideBack(std::optional<DailyScoreChallengeScreenType> backType,
                      std::shared_ptr<DailyScoreChallengeBaseContext> backContext);
    std::shared_ptr<UI::UIOperation> OnPressed();
    void OnBackKey();

    const std::optional<DailyScoreChallengeScreenType>& BackTarget() const noexcept { return m_backType; }
    bool BlockAndroidBackButton = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_startScreenButton", s.m_startScreenButton);
        v("m_switchTween", s.m_switchTween);
    }
    Engine::Ref<UI::AnimatedButton> m_startScreenButton;
    Engine::Ref<Engine::PlayTween> m_switchTween;

protected:
    void OnDestroy() override;

private:
    void ResolveServices();

    Services m_services;
    std::optional<DailyScoreChallengeScreenType> m_backType;
    std::shared_ptr<DailyScoreChallengeBaseContext> m_backContext;
    SwitchScreenDelegate m_switchScreen;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::optional<GameStates::EventHandlerKey> m_backKeyHandler;
};

class GUIDailyScoreChallengeOverlayHandler final : public KXBehaviour {
public:
    static constexpr const char* ShopOpenKey = "Daily-Score-Challenge-Shop-Now-Open";
    static constexpr const char* AdvisorCharacter = "Aquilor";

    struct Services {
        std::shared_ptr<Online::IHttpService> HttpService;
        // The advisor bird says the localised text of the key (infinitely long, on the left, as
        // AdvisorCharacter); AdvisorHide hides it.
        std::function<void(const std::string& key)> AdvisorSay;
        std::function<void()> AdvisorHide;
        // The player-support session of the report button.
        std::function<std::shared_ptr<UI::UIOperation>()> StartSupportSession;
        static Services FromServiceLocator();
    };
    // Services missing at Init are the service locator's.
    void SetServices(Services services) { m_services = std::move(services); }
    // The own profile's: the profile popup, the local player's id and the player info's gems bar.
    // Those missing at the press are the service locator's.
    struct OwnProfileServices {
        std::shared_ptr<PlayerProfile::IPlayerProfilePopupLauncher> Profiles;
        std::function<std::string()> LocalPlayerId;
        std::function<Profile::IGemsBarView*()> GemsBar;
        static OwnProfileServices FromServiceLocator();
    };
    void SetOwnProfileServices(OwnProfileServices services) { m_ownProfile = std::move(services); }

    // Keeps the layer, binds the info and report buttons, clears the anchors, listens to the
    // HTTP service's requests and sets up the deck-building button.
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, SwitchScreenDelegate changeScreen);
    // Stops listening.
    void End();

    void SetCustomOverlay(DailyScoreChallengeAnchor anchors);
    DailyScoreChallengeAnchor CurrentAnchors() const noexcept { return m_currentAnchors; }

    GUIDailyScoreChallengeBackButton* BackButton() const { return m_backButton.Get(); }
    const SwitchScreenDelegate& ChangeScreen() const noexcept { return m_changeScreen; }

    std::shared_ptr<UI::UIOperation> OnInfoPressed();
    std::shared_ptr<UI::UIOperation> OnReportPressed();
    // Opens the local player's own profile; the gems bar this overlay holds is let go while it
    // shows and taken back when it exits. The operation ends with the profile's routine. No
    // control calls it yet.
    std::shared_ptr<UI::UIOperation> OnPlayerProfilePressed();

    void ShowConnectionState();
    void HideConnectionState();
    void OnRequestStarted(const std::string& url, Online::HttpRequestHandleFlags flags);
    void OnRequestEnded(const std::string& url, const std::optional<Online::DetailedErrorResponse>& error,
                        Online::HttpRequestHandleFlags flags);

    // Shows the vignette; for Shop also lifts the shop button above it and lets the advisor speak.
    void Highlight(DailyScoreChallengeAnchor anchor);
    // Removes the highlight when it shows.
    void CallbackSwitchScreenStarted();

    std::function<void()> InfoCallback;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_backButton", s.m_backButton);
        v("m_connectingTween", s.m_connectingTween);
        v("m_infoButton", s.m_infoButton);
        v("m_reportButton", s.m_reportButton);
        v("m_infoWithoutReportButton", s.m_infoWithoutReportButton);
        v("m_buildYourDeckButton", s.m_buildYourDeckButton);
        v("m_shopButtonPanel", s.m_shopButtonPanel);
        v("m_highlightRenderQueue", s.m_highlightRenderQueue);
        v("m_highlightVignette", s.m_highlightVignette);
    }

    Engine::Ref<GUIDailyScoreChallengeBackButton> m_backButton;
    Engine::Ref<Engine::PlayTween> m_connectingTween;
    Engine::Ref<UI::AnimatedButton> m_infoButton;
    Engine::Ref<UI::AnimatedButton> m_reportButton;
    Engine::Ref<UI::AnimatedButton> m_infoWithoutReportButton;
    // The deck-building access button; its view and presenter do nothing in this release.
    Engine::Ref<Flock::BuildYourDeckButtonView> m_buildYourDeckButton;
    Engine::Ref<Engine::Widgets::Panel> m_shopButtonPanel;
    int32_t m_highlightRenderQueue = 0;
    Engine::Ref<Engine::GameObject> m_highlightVignette;

private:
    class Listener;
    void ResolveServices();

    Services m_services;
    OwnProfileServices m_ownProfile;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    SwitchScreenDelegate m_changeScreen;
    DailyScoreChallengeAnchor m_currentAnchors = DailyScoreChallengeAnchor::None;
    bool m_requiredHidingGems = false;
    std::shared_ptr<Listener> m_listener;
};

class GUIDailyScoreChallengeScreenHandler final : public KXBehaviour {
public:
    // The folder of the bootcamp's templates, below the resource root.
    static constexpr const char* TemplateFolder = "UI/DailyScoreChallenge/";
    static constexpr const char* BackgroundTemplate = "DailyScoreChallengeGenericBackground";
    static constexpr const char* InfoHeaderKey = "Clan-Event-Information-Header";

    struct Services {
        // The template of that name, or null; by default Engine::Templates' prototype of that name
        // in TemplateFolder, null when there is none.
        std::function<Engine::GameObject*(const std::string& name)> LoadTemplate;
        std::shared_ptr<UI::UICoordinator> Coordinator;
        std::shared_ptr<GameStates::IEventManager> Events;
        // Grants the eagle shop's unclaimed items, then fetches the shop; true when the fetch
        // succeeded.
        std::function<Runtime::Task<bool>()> FetchShopProducts;
        // Opens the event information popup (daily score event, header InfoHeaderKey); the located
        // info popups by default.
        std::function<void()> ShowEventInformation;
        static Services FromServiceLocator();
    };
    // Services missing at Init are the service locator's.
    void SetServices(Services services) { m_services = std::move(services); }

    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<IScoreTournamentController> controller,
              std::shared_ptr<const Competitive::DailyScoreChallengeStateInfo> stateInfo,
              std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> eagleCoinsBarPresenter,
              std::shared_ptr<Player::BackendPlayers::IReadOnlyEagleCoinsRepository> eagleCoinsRepository);
    void Begin();
    // Opens the first screen: the shop for a Store start, else the lobby (not awaited).
    Runtime::Task<void> SetupLobbyAsync();
    void End();

    std::shared_ptr<UI::AsyncOperation> Switch(DailyScoreChallengeScreenType type,
                                               std::shared_ptr<DailyScoreChallengeBaseContext> context);
    // Grants unclaimed items, fetches the shop and opens it; nothing opens when the fetch fails.
    Runtime::Task<void> FetchShopAsync();
    void UpdateEagleCoinsBarAsync();

    GUIDailyScoreChallengeScreenBase* CurrentScreen() const { return m_currentScreen.Get(); }
    std::optional<DailyScoreChallengeScreenType> CurrentType() const noexcept { return m_currentType; }
    GUIDailyScoreChallengeOverlayHandler* Overlay() const { return m_overlayHandler.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_backgroundContainer", s.m_backgroundContainer);
        v("m_defaultBackground", s.m_defaultBackground);
        v("m_playTween", s.m_playTween);
        v("m_screenParent", s.m_screenParent);
        v("m_overlayHandler", s.m_overlayHandler);
    }

    Engine::Ref<Engine::Transform> m_backgroundContainer;
    Engine::Ref<Engine::GameObject> m_defaultBackground;
    Engine::Ref<Engine::PlayTween> m_playTween;
    Engine::Ref<Engine::Transform> m_screenParent;
    Engine::Ref<GUIDailyScoreChallengeOverlayHandler> m_overlayHandler;

private:
    static Engine::Routine SwitchRoutine(Engine::Ref<GUIDailyScoreChallengeScreenHandler> self,
                                         DailyScoreChallengeScreenType type,
                                         std::shared_ptr<DailyScoreChallengeBaseContext> context,
                                         std::shared_ptr<UI::AsyncOperation> operation);
    GUIDailyScoreChallengeScreenBase* CreateScreen(DailyScoreChallengeScreenType type);
    SwitchScreenDelegate MakeSwitchScreen();
    void ResolveServices();

    Services m_services;
    std::shared_ptr<UI::UIInteractionLayer> m_interactionLayer;
    Engine::Ref<GUIDailyScoreChallengeScreenBase> m_currentScreen;
    std::optional<DailyScoreChallengeScreenType> m_currentType;
    std::shared_ptr<IScoreTournamentController> m_controller;
    std::shared_ptr<const Competitive::DailyScoreChallengeStateInfo> m_stateInfo;
    std::shared_ptr<UI::Components::IAnimatedInventoryBarPresenter> m_eagleCoinsBarPresenter;
    std::shared_ptr<Player::BackendPlayers::IReadOnlyEagleCoinsRepository> m_eagleCoinsRepository;
};

// Opens a leaderboard player's profile with the overlay's connecting indicator shown until the
// profile's server calls are done. Without a profile launcher it logs (under `logPrefix`), hides
// the indicator and finishes the request's operation.
Runtime::Task<void> ShowLobbyPlayerProfile(Engine::Ref<GUIDailyScoreChallengeOverlayHandler> overlay,
                                           std::shared_ptr<PlayerProfile::IPlayerProfilePopupLauncher> profiles,
                                           PlayerProfile::PlayerProfilePopupRequest request, std::string logPrefix);

}  // namespace Brask::Tezra::ScoreTournament
