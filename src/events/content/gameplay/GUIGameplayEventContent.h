#pragma once
// The hub of a gameplay (adventure) event: the board of tiles the player works through one level
// at a time, the bird standing on the current tile, the Play button with its four faces, the
// event's countdowns and, for some kinds, a second tab (the hat event, the hat vendor or the
// feather meter's new bird). Pressing Play starts the run of the tile at CompletedLevels; coming
// back from that run plays the fall (lost) or hops the bird over the tiles won, handing out the
// reward tiles, and shows the completion screen once the last tile is reached.
//
// The hub draws through IGameplayEventHubView and reaches the board, the run and the screens it
// opens through GameplayEventHubServices, so that each can be served by its owner (or a test).
// Main thread only. A press's UI operation is finished on every path: also when the start or the
// replay fails, which is logged.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "events/content/gameplay/GUIGameplayEventResultScreen.h"
#include "events/content/gameplay_event/GUIGameplayEventTileManager.h"
#include "events/content/popups/EventContent.h"
#include "flock/ports/saga/GuestBirdSelection.h"
#include "rewards/ports/events/FeatherMeter.h"
#include "runtime/tasks/Task.h"
#include "ui/core/NotificationBadgeType.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::GameServer::Common::Models::Events {
class Event;
class GameplayEventConfiguration;
class ReplayableGameplayEventConfiguration;
template <class T>
class TypedEvent;
}  // namespace Brask::Tezra::GameServer::Common::Models::Events
namespace Brask::Tezra::GameStates {
struct StartEventRunInfo;
class IRunLeaveHandler;
class IEventManager;
}  // namespace Brask::Tezra::GameStates
namespace Brask::Tezra::Player {
struct RewardConsumedArgs;
}
namespace Brask::Tezra::Saga {
class IGuestBirdCollection;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
class INotificationBadgePresenter;
class INotificationBadgeView;
namespace Components {
class IInventoryBarPresenter;
}
}  // namespace Brask::Tezra::UI
namespace Engine {
class Sprite;
}
namespace Brask::Tezra::Events {
class IGUIGameplayCompletionScreen;
class IGameplayChallengeEventData;
class IReplayableGameplayChallengeEventData;
class ISkipCooldownPriceProvider;
class ISkipCooldownHandler;
namespace GameplayEvent {
class GameplayEventCooldownController;
}
}  // namespace Brask::Tezra::Events

// The secondary tabs' contents and the tab's go-to.
namespace Brask::Tezra::Costumes {
class ICostumeController;
struct CostumeEventVendorBirdPresentationOrder;
}  // namespace Brask::Tezra::Costumes
namespace Brask::Tezra::Events::Panels {
class GUICostumeEventContent;
class GUICostumeEventVendor;
}  // namespace Brask::Tezra::Events::Panels
namespace Brask::Tezra::Events::FeatherMeter {
class FeatherMeterEventTabPresenter;
}
namespace Brask::Tezra::RezidEdUrereru {
class IRezidEdUrereruController;
class IRezidEdUrereruLauncher;
}  // namespace Brask::Tezra::RezidEdUrereru

namespace Brask::Tezra::Events::Content::Gameplay {

using GameplayHubEvent =
    GameServer::Common::Models::Events::TypedEvent<GameServer::Common::Models::Events::GameplayEventConfiguration>;

enum class PlayState : int32_t { FreeToPlay = 0, PaidReplay = 1, CoolDown = 2, Disabled = 3 };

// What the hub shows. The scene view sets widgets; tests record the calls.
class IGameplayEventHubView {
public:
    virtual ~IGameplayEventHubView() = default;
    virtual void SetHeader(const std::string& text) = 0;
    virtual void SetTopMessage(const std::string& text) = 0;
    // The completed label exactly when completed, the adventure countdown exactly when not.
    virtual void SetEventCompleted(bool completed) = 0;
    // Exactly one of the four faces of the Play button.
    virtual void ShowPlayFace(PlayState state) = 0;
    virtual void SetPlayButtonVisible(bool visible) = 0;
    // The remaining cooldown, into both timer labels.
    virtual void SetCooldownTimerText(const std::string& text) = 0;
    // Which tab buttons the hub offers: none (one tab only) or the secondary tab's.
    virtual void ShowSecondaryTabButton(bool shown) = 0;
    // Activates the adventure root (true) or the secondary one (false), the other deactivated.
    virtual void ActivateTab(bool adventure) = 0;
    // The tabs. The secondary tab is the one SetSecondaryTab names: its button, its button's
    // play-tween, its root (its content is made there) and its content's template.
    enum class SecondaryTab : int32_t { None = 0, HatEvent = 1, HatVendor = 2, NewBird = 3 };
    virtual void SetSecondaryTab(SecondaryTab tab) = 0;
    // The adventure tab's button, the secondary tab's button and the go-to button in the tab.
    virtual void SetTabHandlers(std::shared_ptr<UI::UIInteractionLayer> layer,
                                std::function<std::shared_ptr<UI::UIOperation>()> toAdventure,
                                std::function<std::shared_ptr<UI::UIOperation>()> toSecondary,
                                std::function<Runtime::Task<void>()> goTo) = 0;
    // A tab button's play-tween, played, or put at once at its end (true) or its start.
    virtual void PlayTabButtonTween(bool adventure, bool forward) = 0;
    virtual void SetTabButtonTweenAtOnce(bool adventure, bool atEnd) = 0;
    // The transition between the tabs (m_tabPlayTween) with the tweens of one group.
    virtual void PlayTabTransition(int32_t group, bool forward) = 0;
    virtual void SetTabTransitionAtOnce(int32_t group, bool atEnd) = 0;
    // Null / empty when the template has none.
    virtual Engine::Transform* SecondaryTabRoot() = 0;
    virtual std::string SecondaryTabTemplate() = 0;
    // The bird's card front on the board; empty bird id: no avatar.
    virtual void CreateAvatar(bool loadCostume, const std::string& overrideSetId, const std::string& birdId,
                              bool createCage) = 0;
    // The avatar stands on the travelling point of the tile.
    virtual void PlaceAvatar(int32_t tileIndex) = 0;
    virtual void JumpAvatar(int32_t fromTile, int32_t toTile, float delay) = 0;
    virtual void TriggerMainBird(const std::string& trigger) = 0;
    virtual void ShowGemsBar(bool shown) = 0;

    // The opening's badges, background, price and star effect; a view without them skips them.
    // The badge views of the adventure tab's button and of the Play button; null: no badge.
    virtual UI::INotificationBadgeView* TabBadgeView() { return nullptr; }
    virtual UI::INotificationBadgeView* PlayBadgeView() { return nullptr; }
    // The event's own background in place of the template's.
    virtual void SetBackground(std::shared_ptr<Engine::Sprite> sprite) { (void)sprite; }
    // The skip price in gems on the Play button's paid face.
    virtual void SetCooldownPrice(int32_t gems) { (void)gems; }
    // The star effect over the bird during a cooldown: a trigger of its animator, and whether it shows.
    virtual void TriggerStarEffect(const std::string& trigger) { (void)trigger; }
    virtual void SetBirdEffectActive(bool active) { (void)active; }
    // The main bird's animator is in the named state (layer 0).
    virtual bool IsMainBirdInState(const std::string& state) = 0;
    // The Play and back buttons run these on the hub's interaction layer.
    virtual void SetButtonHandlers(std::shared_ptr<UI::UIInteractionLayer> layer,
                                   std::function<std::shared_ptr<UI::UIOperation>()> play,
                                   std::function<std::shared_ptr<UI::UIOperation>()> back) = 0;
};

// The board, the run and the screens the hub opens; a member left empty is not used (each use of
// a missing one is logged, and the flow goes on without it where it can).
struct GameplayEventHubServices {
    std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
    std::shared_ptr<IGameplayChallengeEventData> Data;
    // None: the event is not replayable (no paid replays).
    std::shared_ptr<IReplayableGameplayChallengeEventData> ReplayableData;
    std::shared_ptr<ISkipCooldownPriceProvider> SkipPriceProvider;
    std::shared_ptr<ISkipCooldownHandler> SkipHandler;
    std::shared_ptr<GameplayEvent::GameplayEventCooldownController> CooldownController;
    std::function<std::string(const std::string& key)> Localize;
    // The localisation key of the possessive form of a bird's name.
    std::function<std::string(const std::string& birdId)> PossessiveKeyForBird;
    // The localised name of a bird (its card's), of a costume set and of the set's adventure.
    std::function<std::string(const std::string& birdId)> LocalizedBirdName;
    std::function<std::string(const std::string& setId)> LocalizedSetName;
    std::function<std::string(const std::string& setId)> LocalizedSetEventHeader;
    // The spending confirmation before a paid replay; true: the player agreed.
    std::function<Runtime::Task<bool>(
        std::shared_ptr<IReplayableGameplayChallengeEventData>,
        std::shared_ptr<const GameServer::Common::Models::Events::ReplayableGameplayEventConfiguration>)>
        ConfirmSpending;
    // The run description of a tile (the event's run-info generator).
    std::function<std::shared_ptr<GameStates::StartEventRunInfo>(std::shared_ptr<const GameplayHubEvent>, int32_t)>
        PrepareRun;
    // The run's leave handler, made when the run starts.
    std::function<std::shared_ptr<GameStates::IRunLeaveHandler>(std::shared_ptr<const GameplayHubEvent>)>
        MakeLeaveHandler;
    std::function<void(std::shared_ptr<GameStates::StartEventRunInfo>)> PlayEventRun;
    std::function<Runtime::Task<void>()> ShowLoadingScreen;
    // Blocks the hub's interaction layer until the operation finishes.
    std::function<void(std::shared_ptr<UI::UIOperation>)> TrackOperation;
    std::function<void()> ClearAllNotifications;
    std::function<Runtime::Task<void>(float seconds)> WaitRealtime;
    std::function<Runtime::Task<void>()> WaitFrame;
    std::function<void(const std::string& soundEvent, float delay)> PlaySound;
    // The board (the tile manager): shows its tiles; fades a tile to its claimed colours; claims a
    // tile (hides its reward, hands a reward tile's reward out).
    std::function<void()> ShowTiles;
    std::function<void(int32_t tile)> FadeTile;
    std::function<Runtime::Task<void>(int32_t tile)> ClaimTile;
    // The completion screen; ends when the screen has exited.
    std::function<Runtime::Task<void>()> ShowCompletionScreen;
    // The secondary tabs and the go-to in the hat-event tab. The hat vendor's costume controller
    // and the order it shows the set's birds in; the new-bird tab made from its template under
    // its root (not yet initialised); the pearls bar shown for the hub, in its hat-shop-disabled
    // state, while it depends on it; the Tower of Fortune the go-to opens.
    std::shared_ptr<Costumes::ICostumeController> CostumeController;
    std::function<Costumes::CostumeEventVendorBirdPresentationOrder()> VendorBirdOrder;
    std::function<std::shared_ptr<FeatherMeter::FeatherMeterEventTabPresenter>(
        std::shared_ptr<const FeatherMeterEvent> event, const std::string& viewTemplate, Engine::Transform* root,
        IEventContentContainerView& popup)>
        MakeFeatherMeterTab;
    std::function<void(bool depend)> DependOnPearlsBar;
    std::shared_ptr<RezidEdUrereru::IRezidEdUrereruController> TowerOfFortune;
    std::shared_ptr<RezidEdUrereru::IRezidEdUrereruLauncher> TowerOfFortuneLauncher;
    // Who the player is: bird cards, guest-bird states, costume ownership.
    std::function<bool(const std::string& birdId)> HasBirdCard;
    std::function<Saga::GuestBirdSelectionCardState(const std::string& birdId)> GuestBirdState;
    std::function<bool(const std::string& birdId)> IsGuestBird;
    std::function<bool(const std::string& birdId)> IsCoreBird;
    std::function<bool(const std::string& setId)> OwnsAnyCostumeOfSet;
    // The bird of the hat set's adventure tab, and whether the player owns that bird's part.
    std::function<std::string(const std::string& setId)> BirdOnTiles;
    std::function<bool(const std::string& setId, const std::string& birdId)> OwnsBirdPartOfSet;
    // The feather meter's bird: feathers accumulated, and whether the bird is unlocked.
    std::function<int32_t(const std::string& birdId)> FeathersAccumulated;
    // The advisor bird: text, seconds, on the right side.
    std::function<void(const std::string& text, float seconds, bool rightSide)> Advise;
    std::function<void(const std::string& birdId)> ShowLockedBirdAdvisor;
    // All guest birds unlocked in the guest-bird collection (the guest-birds hub).
    std::function<bool()> AreAllGuestBirdsUnlocked;
    // The global event bus: the hub hears each consumed reward while it exists.
    std::shared_ptr<GameStates::IEventManager> EventBus;

    // The opening's pieces. False: there is no player yet and the hub opens no further than its
    // event (empty: there is one).
    std::function<bool()> HasPlayerController;
    // The gems bar of the player's info bars, shown for a paid replay; none: the view's own bar.
    std::function<std::shared_ptr<UI::Components::IInventoryBarPresenter>()> MakeGemsBarPresenter;
    // A badge presenter of the kind over the view, for the hub's event.
    std::function<std::shared_ptr<UI::INotificationBadgePresenter>(UI::NotificationBadgeType,
                                                                   UI::INotificationBadgeView*)>
        MakeBadgePresenter;
    // The event's downloaded art under the key; none: the template's stays.
    std::function<std::shared_ptr<Engine::Sprite>(const std::string& key)> EventSprite;
};

class GUIGameplayEventContent : public EventContent {
public:
    static constexpr int32_t RIGHT_TAB_TWEEN_GROUP = 45;
    static constexpr int32_t LEFT_TAB_TWEEN_GROUP = 46;
    static constexpr const char* ADVENTURE_IMPACT = "AdventureImpact";
    static constexpr const char* FALL = "Fall";

    GUIGameplayEventContent();
    ~GUIGameplayEventContent() override;

    // Before Init. Without it, Init takes the running client's services (MakeGameplayEventHubServices)
    // bound to the scene's board and completion parent.
    void SetServices(GameplayEventHubServices services);
    // Before Init. Without it, Init uses the GUIGameplayEventHubView on the hub's object.
    void SetView(std::shared_ptr<IGameplayEventHubView> view);

    // NullReferenceException "GUIGameplayEventContent.Init(), last step executed: <step>" when a
    // needed piece is missing; other failures pass unchanged.
    void Init(GUIEventPopupInitContext& context, std::shared_ptr<UI::UIInteractionLayer> layer,
              IEventContentContainerView& container) override;
    void Show() override;
    Analytics::PopupMetadata OnPopupOpenMetadata() override;
    Analytics::PopupMetadata OnPopupCloseMetadata() override;

    virtual void SetupAvatar();
    virtual bool CanPlayGameplayEvent();
    virtual std::shared_ptr<UI::UIOperation> PlayButtonPressed();
    // The event module's template: the first of m_moduleTemplates for costume events, the second
    // for the others; empty when the hub has none.
    virtual std::string GetCorrectModuleTemplate();
    // A consumed costume reloads a costume event module.
    void OnRewardConsumed(const Player::RewardConsumedArgs& args);
    GUIEventModule* EventModule() const { return m_eventModule.Get(); }

    PlayState GetPlayState();
    bool IsOnLevelCooldown() const;
    bool IsEventCompleted() const;
    int32_t CooldownPrice() const { return m_cooldownPrice; }
    bool IsAdventureTabShown() const { return m_gameplayEventTabActive; }
    bool IsAnimationPlaying() const { return m_animationIsPlaying; }
    bool AreTabsLocked() const { return m_lockTabs; }
    int32_t InitStep() const { return m_initStep; }
    const std::string& LockedBirdId() const { return m_lockedBirdId; }
    // Both badges, the adventure tab's and the Play button's, refresh their visibility.
    void UpdateNotificationBadges();

    void UpdatePlayButtonLogic();
    // To the adventure tab / to the secondary tab.
    std::shared_ptr<UI::UIOperation> RightTabClicked();
    std::shared_ptr<UI::UIOperation> LeftTabClicked();

    // Shows the completion screen for the event; ends when the screen has exited.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_tileManager", s.m_tileManager);
        v("m_completionScreenParent", s.m_completionScreenParent);
        v("m_completionScreenTemplate", s.m_completionScreenTemplate);
        v("m_moduleTemplates", s.m_moduleTemplates);
        v("m_EventModuleContainer", s.m_EventModuleContainer);
        v("m_hatEventCountdownLabel", s.m_hatEventCountdownLabel);
        v("m_gameplayEventCountdownLabel", s.m_gameplayEventCountdownLabel);
        v("m_featherMeterCountdownLabel", s.m_featherMeterCountdownLabel);
        v("m_infoPopupHandler", s.m_infoPopupHandler);
        v("m_fallAnimationLength", s.m_fallAnimationLength);
        v("m_tabTransitionTime", s.m_tabTransitionTime);
    }
    Engine::Ref<GameplayEvent::GUIGameplayEventTileManager> m_tileManager;
    Engine::Ref<Engine::Transform> m_completionScreenParent;
    // Empty: the shipped completion screen.
    std::string m_completionScreenTemplate;
    std::vector<std::string> m_moduleTemplates;
    Engine::Ref<Engine::Transform> m_EventModuleContainer;
    // Counted down with the popup's own timers; an empty one is skipped.
    Engine::Ref<Engine::Widgets::Label> m_hatEventCountdownLabel;
    Engine::Ref<Engine::Widgets::Label> m_gameplayEventCountdownLabel;
    Engine::Ref<Engine::Widgets::Label> m_featherMeterCountdownLabel;
    // The information button's handler; none: no information button.
    Engine::Ref<Events::Gameplay::GUIGameplayEventInfoHandler> m_infoPopupHandler;

    static Runtime::Task<void> RunCompletionScreen(
        std::shared_ptr<IGUIGameplayCompletionScreen> screen,
        std::shared_ptr<const GameServer::Common::Models::Events::Event> event);

    // The tile the avatar stands on before any animation.
    static int32_t AvatarTileIndex(int32_t completedLevels, int32_t claimedLevels, int32_t tileCount);

    // The return animations; they run while the hub is open.
    Runtime::Task<void> PlayFallAnimation();
    Runtime::Task<void> UpdateProgress();

protected:
    Runtime::Task<void> StartLevel(std::shared_ptr<UI::AsyncOperation> op, int32_t tileIndex);
    Runtime::Task<void> TryReplayLevel(std::shared_ptr<UI::AsyncOperation> op, int32_t tileIndex);
    Runtime::Task<bool> GetCooldownHandleResult();
    // The base start path of a press that may play: a free start or a paid replay.
    std::shared_ptr<UI::UIOperation> StartFromPress(PlayState state);
    void Step() { ++m_initStep; }
    std::string Localize(const std::string& key) const;
    // The hat set's localised name.
    std::string LocalizedSetName() const;
    void SetLockedBirdTexts(const std::string& birdId);
    // Sends the main bird to "Locked" or "Sleep" unless an animation plays or the cooldown runs.
    void NudgeLockedBird(bool locked);

    GameplayEventHubServices m_services;
    bool m_hasOwnServices = false;
    Engine::Ref<GUIEventModule> m_eventModule;
    std::shared_ptr<GameStates::IEventManager> m_eventBus;
    std::optional<uint64_t> m_rewardConsumedHandler;
    std::shared_ptr<IGameplayEventHubView> m_view;
    std::shared_ptr<const GameplayHubEvent> m_event;
    IEventContentContainerView* m_popup = nullptr;
    std::shared_ptr<UI::UIInteractionLayer> m_layer;
    std::shared_ptr<const GameServer::Common::Models::Events::ReplayableGameplayEventConfiguration>
        m_replayableGameplayEventConfiguration;
    std::string m_lockedBirdId;
    std::string m_hatSetId;
    bool m_gameplayEventTabActive = true;
    bool m_waitingForIntroTweens = true;
    bool m_lockTabs = false;
    bool m_animationIsPlaying = false;
    bool m_hasReturnedFromGameplayRun = false;
    bool m_returnedWithWin = false;
    bool m_didStartLevel = false;
    bool m_isToFCostumeEvent = false;
    bool m_isCostumeEvent = false;
    bool m_isSingleBirdEvent = false;
    bool m_isAnniversaryEvent = false;
    bool m_isFeatherMeterEvent = false;
    int32_t m_cooldownPrice = -1;
    int32_t m_initStep = 0;
    float m_fallAnimationLength = 1.0f;
    float m_tabTransitionTime = 0.25f;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // Init went through every step (not stopped early for want of a player).
    bool m_opened = false;
    std::shared_ptr<UI::Components::IInventoryBarPresenter> m_GemsInventoryBarPresenter;
    std::shared_ptr<UI::INotificationBadgePresenter> m_tabNotificationBadgePresenter;
    std::shared_ptr<UI::INotificationBadgePresenter> m_playNotificationBadgePresenter;
    // Shows or hides the gems bar for this hub, animated.
    void ShowGemsInventoryBar(bool shown);

private:
    void SetBackground();
    void SetEventLabels();
    void SetupTabs();
    void InitializeGameplayTab();
    void StartOnSecondaryTab();
    void InitializeCoolDownPrice();
    void SetBirdAnimation();
    std::shared_ptr<UI::UIOperation> SwitchTabFromClick(bool toAdventure);
    Runtime::Task<void> SwitchTabs(std::shared_ptr<UI::AsyncOperation> op, bool toSecondary);
    Runtime::Task<void> RunPressFlow(Runtime::Task<void> flow, std::shared_ptr<UI::AsyncOperation> op);
    bool CheckPlayEligibility();

    // The tabs: which secondary tab the hub has, what each tab does when it becomes the shown
    // one, the contents the secondary tabs make on first use, and the go-to in the hat-event tab.
public:
    using TabActiveDelegate = std::function<void()>;
    static constexpr int32_t PrimaryTabTweenGroup = RIGHT_TAB_TWEEN_GROUP;
    static constexpr int32_t SecondaryTabTweenGroup = LEFT_TAB_TWEEN_GROUP;
    // Leaves the popup, then opens the Tower of Fortune when it can be played, else the advisor
    // bird says why not.
    Runtime::Task<void> GoToButtonInTabPressed();
    Panels::GUICostumeEventContent* HatEventTabContent() const;
    Panels::GUICostumeEventVendor* HatVendorTabContent() const;

private:
    void GameplayTabActive();
    void HatEventTabActive();
    void HatVendorTabActive();
    void HandleFeatherMeterTabRefresh();
    Runtime::Task<void> SwitchTabsThenShowAdventure(std::shared_ptr<UI::AsyncOperation> op);

    IGameplayEventHubView::SecondaryTab m_secondaryTabKind = IGameplayEventHubView::SecondaryTab::None;
    TabActiveDelegate PrimaryTabActive;
    TabActiveDelegate SecondaryTabActive;
    Engine::Ref<Engine::Transform> m_goToPopupOrigin;
    std::shared_ptr<const FeatherMeterEvent> m_featherMeterEvent;
    Engine::Ref<Panels::GUICostumeEventContent> m_hatEventTabContent;
    Engine::Ref<Panels::GUICostumeEventVendor> m_hatVendorEventTabContent;
    std::shared_ptr<FeatherMeter::FeatherMeterEventTabPresenter> m_featherMeterTab;
};

// The guest-birds adventure: the board is played with all guest birds unlocked. A press that may
// play starts the run through the base start path.
class GUIGameplayGuestBirdsEventContent final : public GUIGameplayEventContent {
public:
    void Init(GUIEventPopupInitContext& context, std::shared_ptr<UI::UIInteractionLayer> layer,
              IEventContentContainerView& container) override;
    void SetupAvatar() override;
    bool CanPlayGameplayEvent() override;
    std::shared_ptr<UI::UIOperation> PlayButtonPressed() override;
    // The first of m_moduleTemplates.
    std::string GetCorrectModuleTemplate() override;

    // The selected guest bird ("PinkBird" for an empty selection); empty: keep the base avatar.
    std::function<std::string()> SelectedGuestBird;
    std::function<bool(const std::string& birdId)> IsGuestBirdUnlocked;
    // The guest-bird collection its guest-birds module shows the birds of.
    std::function<std::shared_ptr<Saga::IGuestBirdCollection>()> GuestBirdCollection;
    // All guest birds, shown by the module once opened.
    const std::vector<std::string>& BirdsToShow() const { return m_birdsToShow; }

private:
    std::vector<std::string> m_birdsToShow;
};

}  // namespace Brask::Tezra::Events::Content::Gameplay
