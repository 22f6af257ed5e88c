#pragma once
// The start screen: the player's profile and flock, the world-map button, the feature buttons, the
// offer buttons, one button per running live event, the options button and, on two platforms, the
// exit button; the animator that moves the menu in and out; the right-side layout that places the
// active right-side buttons into the nearest layout of slots; and the controller that builds the
// screen's background.
//
// The start-screen state creates the screen under the UI root, calls Init once and
// ResetMenuButtonsTrasition right after, and MoveInMainMenuButtons when the menu is to appear.
// Every click handler returns the operation that keeps the screen's layer busy until its flow has
// ended; each flow finishes its operation on every path.
//
// Main thread only. The handlers a screen registers are removed when it is destroyed; the options
// flow, which runs on the shared routine runner, holds the buttons by reference and ends when the
// screen or the options popup is gone.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/compliance/Mailbox.h"
#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "shell/start_screen/GUIOptions.h"
#include "shell/start_screen/StartScreenFeatureButtons.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/PopupEvents.h"
#include "ui/popups/StartScreenAccess.h"
#include "ui/ports/shell/ShellEvents.h"

namespace Engine {
class GameObject;
class PlayTween;
class Transform;
namespace Widgets {
class Grid;
class Sprite;
}  // namespace Widgets
}  // namespace Engine
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::Player {
class IGameDataProvider;
class IPlayerDataStorageController;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::Backend::Compliance {
class IFeatureAccessController;
}
namespace Brask::Tezra::Events {
class IRunningEventsQuery;
}
namespace Brask::Tezra::Offers {
class OfferPopupHandler;
class PromotedOfferButton;
class GUIOfferButton;
class MultiOfferButton;
}  // namespace Brask::Tezra::Offers
namespace Brask::Tezra::Saga {
class GUIWorldMapButton;
class ISagaMapInfoProvider;
class IWorldMapLauncher;
}  // namespace Brask::Tezra::Saga
namespace Brask::Tezra::SeasonPass {
class IPlayerSeasonPassCacheController;
class ISeasonalBlueprintProvider;
}  // namespace Brask::Tezra::SeasonPass
namespace Brask::Tezra::SeasonPass::StartScreen {
class StartScreenButtonController;
class StartScreenButtonControllerFactory;
}  // namespace Brask::Tezra::SeasonPass::StartScreen
namespace Brask::Tezra::Gacha::UI {
class GUIGachasPopupButton;
}
namespace Brask::Tezra::RezidEdUrereru::UI {
class GUIRezidEdUrereruButton;
}
namespace Brask::Tezra::News {
class GUIBraskNewsButton;
}
namespace Brask::Tezra::Mailbox {
class GUIMailboxButton;
}
namespace Brask::Tezra::Profile {
class GUIPlayerProfile;
class GUIStartScreenFlock;
}  // namespace Brask::Tezra::Profile
namespace Brask::Tezra::Shop {
class IGemShopFactory;
}
namespace Brask::Tezra::UI {
class IUICore;
class IUIInteractionProvider;
class UIInteractionLayer;
class UIOperation;
class AsyncOperation;
class FullScreenPopupStack;
class StartScreenBackground;
namespace GUI {
class Button;
}
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::StartScreen {

class GUIStartScreen;

// What the start screen uses; members left empty are taken from the service locator (the data
// provider, the events and the UI core are needed; without any other the part it serves shows
// nothing or is skipped).
struct StartScreenViewServices {
    std::shared_ptr<GameStates::IEventManager> Events;
    std::shared_ptr<UI::IUICore> UICore;
    // Whether the UI takes input; none: the UI core's answer.
    std::shared_ptr<UI::IUIInteractionProvider> Interaction;
    std::shared_ptr<Player::IGameDataProvider> GameData;
    std::shared_ptr<Backend::Compliance::IFeatureAccessController> FeatureAccess;
    std::shared_ptr<Events::IRunningEventsQuery> RunningEvents;
    std::shared_ptr<Saga::IWorldMapLauncher> WorldMapLauncher;
    std::shared_ptr<Saga::ISagaMapInfoProvider> SagaMapInfo;
    std::shared_ptr<Player::IPlayerDataStorageController> Storage;
    std::shared_ptr<SeasonPass::IPlayerSeasonPassCacheController> SeasonPassCache;
    std::shared_ptr<SeasonPass::ISeasonalBlueprintProvider> SeasonalBlueprints;
    // Builds the season-pass button's controller; without it the button stays hidden.
    std::shared_ptr<SeasonPass::StartScreen::StartScreenButtonControllerFactory> SeasonPassButtons;
    // The live-event buttons' services; without all of them the screen has no event buttons.
    std::shared_ptr<Events::StartScreenPorts::IEventFetcher> EventFetcher;
    std::shared_ptr<Events::StartScreenPorts::IEventNotificationService> EventNotifications;
    std::shared_ptr<IActionHandleEventFactory> ActionHandleEventFactory;
    std::shared_ptr<UI::IEventButtonControllerFactory> EventButtonControllerFactory;
    std::shared_ptr<Events::StartScreenPorts::IIconNameProviderFactory> IconNameProviderFactory;
    // The feature buttons' further services (see FeatureButtonServices).
    std::shared_ptr<Saga::IFeatureGateLocator> FeatureGates;
    std::shared_ptr<Saga::IFeatureUnlockTutorialController> FeatureUnlockTutorials;
    std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
    // Shows the options popup; none: the options template on the UI core's popup stack.
    std::function<GUIOptions*(std::shared_ptr<GUIOptions::InitContext>)> ShowOptions;
    // The gems bar's gem shop (the state binds its get-more button); none: a new gem shop factory
    // at each press.
    std::shared_ptr<Shop::IGemShopFactory> GemShop;

    StartScreenViewServices Resolved() const;
    FeatureButtonServices FeatureButtons() const;
};

// Moves the menu's anchors in and out; every operation does nothing without the tween group.
class GUIStartScreenAnimator final : public KXBehaviour {
public:
    void SetEvents(std::shared_ptr<GameStates::IEventManager> events) { m_events = std::move(events); }
    void PlayInAnimation(bool isInstant);
    void PlayOutAnimation(bool isInstant);
    // One card-audio event per card, in list order.
    void CardAudio();
    void InInstant();
    void InAni();
    void OutInstant();
    void OutAni();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_menuAnchorController", s.m_menuAnchorController);
        v("m_cards", s.m_cards);
    }

    Engine::Ref<Engine::PlayTween> m_menuAnchorController;
    std::vector<Engine::Ref<Engine::GameObject>> m_cards;

protected:
    void Awake() override;

private:
    std::shared_ptr<GameStates::IEventManager> m_events;
};

// Places the active right-side buttons into the layout whose slot count is nearest to their
// number (the earlier layout on a tie); buttons beyond the last slot stay where they are.
class GUIMainScreenButtonLayout final : public KXBehaviour {
public:
    struct ButtonTarget {
        Engine::Ref<Engine::Transform> m_buttonRoot;
        Engine::Ref<Engine::Transform> m_buttonSize;
        Engine::Transform* Root() const { return m_buttonRoot.Get(); }
        Engine::Transform* ButtonSize() const { return m_buttonSize.Get(); }

        template <class V, class Self>
        static void SceneFields(V& v, Self& s) {
            v("m_buttonRoot", s.m_buttonRoot);
            v("m_buttonSize", s.m_buttonSize);
        }
    };
    struct ButtonLayoutData {
        std::vector<Engine::Ref<Engine::Transform>> m_targets;
        float m_buttonSize = 1.0f;
        int32_t TargetCount() const { return static_cast<int32_t>(m_targets.size()); }
        void Place(const std::vector<const ButtonTarget*>& activeButtons) const;

        template <class V, class Self>
        static void SceneFields(V& v, Self& s) {
            v("m_targets", s.m_targets);
            v("m_buttonSize", s.m_buttonSize);
        }
    };

    void SortButtons();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("_buttons", s._buttons);
        v("_layouts", s._layouts);
    }

    std::vector<ButtonTarget> _buttons;
    std::vector<ButtonLayoutData> _layouts;
};

// The screen's buttons, a plain record of the screen.
class GUIStartScreenButtonController final : public UI::IEventButtonListView {
public:
    static constexpr float OPTIONS_HIDE_DELAY = 0.4f;
    static constexpr float OPTIONS_SHOW_DELAY = 0.35f;

    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, GUIStartScreen* startScreen,
              std::shared_ptr<Offers::OfferPopupHandler> offerPopupHandler, int32_t starRank, bool playerHaveBeenInARun,
              const StartScreenViewServices& services);
    // The offer button over the service locator's offer controller; hidden without one.
    void InitOfferButton(std::shared_ptr<Offers::OfferPopupHandler> offerPopupHandler,
                         std::shared_ptr<UI::UIInteractionLayer> layer);

    void CheckButtonVisibility(const Configuration::TweakDataConfiguration& tweakData);
    void EnableAquilorBootcampButton(bool useAquilorBootcamp);
    void DisableRegularGachaBtnForHatGachaEvent();
    // Whether the gateway section announces a maintenance now (by the server's clock).
    bool UpcomingMaintenanceVisibilityStatus() const;
    void CheckForAquilorBootcampNotification();
    bool ShouldShowClanButton() const;
    bool ShouldShowArenaButton() const;
    void UpdateLowerLeftButtonGrids();
    void UpdateLowerMidButtonGrid();
    Engine::Routine UpdateButtonGridsOnNextFrame();

    std::shared_ptr<UI::UIOperation> OpenOptions();
    std::shared_ptr<UI::UIOperation> ExitGame();
    // Shows the exit popup; the operation finishes when it has exited (at once when it cannot show).
    void ShowExitPopup(std::shared_ptr<UI::AsyncOperation> op);
    std::shared_ptr<GUIOptions::InitContext> GetInitContext() const;

    std::shared_ptr<UI::IEventButtonView> CreateEventButton(
        std::shared_ptr<UI::EventButtonControllerBase> eventButtonController,
        std::shared_ptr<IEventButtonAction> action,
        std::shared_ptr<Events::StartScreenPorts::IIconNameProvider> iconNameProvider) override;
    bool HasAnyEventButtons() const;
    void Dispose();

    Gacha::UI::GUIGachasPopupButton* GachasButton() const { return m_gachasButton.Get(); }
    Saga::GUIWorldMapButton* WorldMapButton() const { return m_worldMapButton.Get(); }
    RezidEdUrereru::UI::GUIRezidEdUrereruButton* RezidEdUrereruButton() const { return m_rezidEdUrereruButton.Get(); }
    Engine::GameObject* DailyScoreEventButton() const;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_eventButtonTemplate", s.m_eventButtonTemplate);
        v("m_lowerButtonsGrid", s.m_lowerButtonsGrid);
        v("m_gachasButton", s.m_gachasButton);
        v("m_rezidEdUrereruButton", s.m_rezidEdUrereruButton);
        v("m_exitButton", s.m_exitButton);
        v("m_disableBraskNews", s.m_disableBraskNews);
        v("m_lowerLeftButtonsGrid", s.m_lowerLeftButtonsGrid);
        v("m_lowerLeftTopButtonsGrid", s.m_lowerLeftTopButtonsGrid);
        v("m_braskNewsButton", s.m_braskNewsButton);
        v("m_mailboxButton", s.m_mailboxButton);
        v("m_optionsButton", s.m_optionsButton);
        v("m_optionsButtonArt", s.m_optionsButtonArt);
        v("m_promotedOfferButton", s.m_promotedOfferButton);
        v("m_offerButton", s.m_offerButton);
        v("m_multiOfferButton", s.m_multiOfferButton);
        v("m_rightSideLayout", s.m_rightSideLayout);
        v("m_worldMapButton", s.m_worldMapButton);
        v("m_dailyScoreChallengeButton", s.m_dailyScoreChallengeButton);
        v("m_playerProfileButton", s.m_playerProfileButton);
        v("m_upcomingMaintenanceButton", s.m_upcomingMaintenanceButton);
    }

    // The event button's template: an object whose button the event's action is bound to.
    Engine::Ref<Engine::GameObject> m_eventButtonTemplate;
    Engine::Ref<Engine::Widgets::Grid> m_lowerButtonsGrid;
    Engine::Ref<Gacha::UI::GUIGachasPopupButton> m_gachasButton;
    Engine::Ref<RezidEdUrereru::UI::GUIRezidEdUrereruButton> m_rezidEdUrereruButton;
    Engine::Ref<UI::GUI::Button> m_exitButton;
    bool m_disableBraskNews = false;
    Engine::Ref<Engine::Widgets::Grid> m_lowerLeftButtonsGrid;
    Engine::Ref<Engine::Widgets::Grid> m_lowerLeftTopButtonsGrid;
    Engine::Ref<News::GUIBraskNewsButton> m_braskNewsButton;
    Engine::Ref<Mailbox::GUIMailboxButton> m_mailboxButton;
    Engine::Ref<UI::GUI::Button> m_optionsButton;
    Engine::Ref<Engine::GameObject> m_optionsButtonArt;
    Engine::Ref<Offers::PromotedOfferButton> m_promotedOfferButton;
    Engine::Ref<Offers::GUIOfferButton> m_offerButton;
    Engine::Ref<Offers::MultiOfferButton> m_multiOfferButton;
    Engine::Ref<GUIMainScreenButtonLayout> m_rightSideLayout;
    Engine::Ref<Saga::GUIWorldMapButton> m_worldMapButton;
    Engine::Ref<GUIDailyScoreChallengeButton> m_dailyScoreChallengeButton;
    Engine::Ref<Profile::GUIPlayerProfile> m_playerProfileButton;
    Engine::Ref<GUIUpcomingMaintenanceButton> m_upcomingMaintenanceButton;

private:
    Engine::Routine OptionsOpenFlow(std::shared_ptr<UI::AsyncOperation> op);

    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::shared_ptr<UI::EventButtonListPresenter> m_eventButtonsPresenter;
    StartScreenViewServices m_services;
    std::shared_ptr<const Configuration::TweakDataConfiguration> m_tweakData;
    bool m_optionsOpen = false;
};

class GUIStartScreen final : public KXBehaviour, public IStartScreenButtonProvider {
public:
    static constexpr const char* WORLD_MAP_BUTTON_NAME = "WorldMapButton";

    // Before Init: other services than the service locator's.
    void SetServices(StartScreenViewServices services) { m_services = std::move(services); }

    // `starRank` is handed to the buttons and not used further.
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer,
              std::shared_ptr<Offers::OfferPopupHandler> offerPopupHandler, int32_t starRank,
              bool playerHaveBeenInARun);
    void ResetMenuButtonsTrasition();
    void MoveInMainMenuButtons();
    void SelectQuestSystem();
    void OnPopupPopped(const UI::PopupPoppedEventArgs& args);
    void AndroidBackButton_Click();

    // The names of the active buttons, in the screen's order: what the player sees.
    std::vector<std::string> ShownButtonNames() const;

    GUIStartScreenButtonController& Buttons() noexcept { return m_buttonController; }
    Profile::GUIStartScreenFlock* Flock() const { return m_flock.Get(); }
    Profile::GUIPlayerProfile* PlayerProfile() const { return m_playerProfile.Get(); }
    GUIStartScreenAnimator* CardAnimator() const { return m_cardAnimator.Get(); }
    const std::shared_ptr<UI::UIInteractionLayer>& InteractionLayer() const noexcept { return m_interactionLayer; }
    // The season-pass refresh after the last popup that asked for one; none before.
    const std::optional<Runtime::Task<void>>& SeasonPassRefresh() const noexcept { return m_seasonPassRefresh; }

    bool HasAnyEventButtons() override;
    Engine::GameObject* DailyChallengeEventButton() override { return nullptr; }
    Engine::GameObject* DailyScoreEventButton() override;
    Engine::GameObject* ClansButton() override { return nullptr; }
    UI::ITutorialButton* GachasButton() override;
    UI::ITutorialButton* RezidEdUrereruButton() override;
    Engine::GameObject* WorldMapButton() override;
    bool IsClanButtonEnabled() override;
    bool IsArenaButtonEnabled() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_buttonController", s.m_buttonController);
        v("m_flock", s.m_flock);
        v("m_playerProfile", s.m_playerProfile);
        v("m_seasonPassButton", s.m_seasonPassButton);
        v("CardAnimator", s.m_cardAnimator);
    }

    GUIStartScreenButtonController m_buttonController;
    Engine::Ref<Profile::GUIStartScreenFlock> m_flock;
    Engine::Ref<Profile::GUIPlayerProfile> m_playerProfile;
    Engine::Ref<Engine::GameObject> m_seasonPassButton;
    Engine::Ref<GUIStartScreenAnimator> m_cardAnimator;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    Runtime::Task<void> RefreshSeasonPassAsync(std::shared_ptr<SeasonPass::IPlayerSeasonPassCacheController> cache,
                                               Runtime::CancellationToken token);

    StartScreenViewServices m_services;
    std::shared_ptr<UI::UIInteractionLayer> m_interactionLayer;
    bool m_isSeasonPassEnabled = false;
    std::optional<GameStates::EventHandlerKey> m_backKey;
    std::optional<GameStates::EventHandlerKey> m_poppedKey;
    std::optional<Runtime::Task<void>> m_seasonPassRefresh;
    // Made when the season-pass button shows; lives with the screen.
    std::shared_ptr<SeasonPass::StartScreen::StartScreenButtonController> m_seasonPassButtonController;
};

// Holds the background of the start screen.
class StartScreenController {
public:
    explicit StartScreenController(std::shared_ptr<GameStates::IEventManager> events = nullptr)
        : m_events(std::move(events)) {}
    // Builds the template at the origin and removes the splash screen.
    void CreateBackground(const Engine::GameObject* backgroundTemplate);
    UI::StartScreenBackground* Background() const { return m_background.Get(); }

private:
    std::shared_ptr<GameStates::IEventManager> m_events;
    Engine::Ref<UI::StartScreenBackground> m_background;
};

// The least start screen: every button, grid and layout the screen holds, as plain widgets under
// `parent` (the UI root), named as the screen's fields are; none is initialised yet.
GUIStartScreen* CreateGUIStartScreen(Engine::Transform* parent, StartScreenViewServices services = {});

}  // namespace Brask::Tezra::StartScreen
