#pragma once
// The scene side of the season-pass main screen: MainScreenView (the header, the back and info
// buttons, the two tab buttons and the back key) and RewardsTabView (the reward groups on their
// scrolled row, the progress bars, the end chest, the badges, the claim-all and get-pass buttons,
// the unlock animations and the input switch during reward flows), each reached by the presenters
// through an adapter that outlives it safely.
//
// The row scrolls the next tier to reach (or the last tier, or the chest once every tier is
// reached) to an x offset over 0.5 s: 150 for the first two milestones, 700 after, and in the
// last two tiers 740 with an end chest or 866 without. An animation (the premium or the chest
// unlock) hides the claim-all button and turns input off until it ends.
//
// A tab switch shows the opened tab's object and hides the other, runs the opened tab's begin
// callback, then its final one. The back key works on Android only, while the event system is on.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/math/Vector.h"
#include "engine/routines/Coroutine.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/EventSystem.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/ScrollRect.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "runtime/Event.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "season_pass/badges/NotificationBadges.h"
#include "season_pass/end_chest/EndChestPopupView.h"
#include "season_pass/end_chest/SeasonEndChestWidget.h"
#include "season_pass/main_screen/MainScreen.h"
#include "season_pass/screens/QuestTabView.h"
#include "season_pass/store_screens/SeasonPassStoreScreens.h"
#include "season_pass/ui/MilestoneWidgets.h"
#include "ui/components/TimeLabels.h"

namespace Brask::Tezra::SeasonPass::MainScreen {

class RewardsTabViewAdapter;
class MainScreenViewAdapter;

// Runs an animation callback with true at once and again on HideButtons, with false on
// RestoreButtons and when disposed (destroyed or Dispose), so the buttons come back on every path.
class HideButtonsOnAnimation {
public:
    explicit HideButtonsOnAnimation(AnimationCallback callback);
    ~HideButtonsOnAnimation() { Dispose(); }
    HideButtonsOnAnimation(const HideButtonsOnAnimation&) = delete;
    HideButtonsOnAnimation& operator=(const HideButtonsOnAnimation&) = delete;
    void HideButtons();
    void RestoreButtons();
    void Dispose();

private:
    void Call(bool playing);
    AnimationCallback m_callback;
    bool m_disposed = false;
};

class RewardsTabView final : public KXBehaviour {
public:
    static constexpr const char* BUTTON_EXIT_ANIM_NAME = "Exit";
    static constexpr const char* BUTTON_EXIT_ANIM_RESET_NAME = "Reset";
    static constexpr float FIRST_TIER_SCROLL_FOCUS_OFFSET_X = 150.0f;
    static constexpr float DEFAULT_SCROLL_FOCUS_OFFSET_X = 700.0f;
    static constexpr float END_CHEST_SCROLL_FOCUS_OFFSET_X = 740.0f;
    static constexpr float FINAL_TIERS_SCROLL_FOCUS_OFFSET_X = 866.0f;
    static constexpr float SCROLL_DURATION = 0.5f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_seasonPassTicketButton", s.m_seasonPassTicketButton);
        v("m_seasonPassTicketExitButton", s.m_seasonPassTicketExitButton);
        v("m_seasonPassTicketVipOverlayButton", s.m_seasonPassTicketVipOverlayButton);
        v("m_claimAllRewardsButton", s.m_claimAllRewardsButton);
        v("m_claimAllExitButton", s.m_claimAllExitButton);
        v("m_eventSystem", s.m_eventSystem);
        v("m_milestoneProgressBarWidget", s.m_milestoneProgressBarWidget);
        v("m_milestoneTierProgressBarWidget", s.m_milestoneTierProgressBarWidget);
        v("rewardGroupContainer", s.rewardGroupContainer);
        v("rewardsTierScrollRect", s.rewardsTierScrollRect);
        v("rewardsTierScrollContent", s.rewardsTierScrollContent);
        v("m_rewardGroupWidgetTemplate", s.m_rewardGroupWidgetTemplate);
        v("m_completionScreenTemplate", s.m_completionScreenTemplate);
        v("endChestWidget", s.endChestWidget);
        v("m_seasonPassAnimator", s.m_seasonPassAnimator);
        v("m_vipTrackUnlockAnimationClip", s.m_vipTrackUnlockAnimationClip);
        v("m_vipTrackUnlockAnimationClipLength", s.m_vipTrackUnlockAnimationClipLength);
        v("m_vipTrackUnlockedAnimationClip", s.m_vipTrackUnlockedAnimationClip);
        v("m_seasonPassButtonUnlockVFX", s.m_seasonPassButtonUnlockVFX);
        v("m_vipTrackUnlockedVFX", s.m_vipTrackUnlockedVFX);
        v("m_rewardsBadgeWidget", s.m_rewardsBadgeWidget);
        v("m_questBadgeWidget", s.m_questBadgeWidget);
        v("m_VIPTrackUnlockAnimExtraDelay", s.m_VIPTrackUnlockAnimExtraDelay);
        v("buttonsFadeInDuration", s.buttonsFadeInDuration);
        v("buttonsFadeInEase", s.buttonsFadeInEase);
        v("buttonsFadeOutDuration", s.buttonsFadeOutDuration);
        v("buttonsFadeOutEase", s.buttonsFadeOutEase);
        v("ftueGotoEndChestDelay", s.ftueGotoEndChestDelay);
    }

    Engine::Ref<Engine::UI::Button> m_seasonPassTicketButton;
    Engine::Ref<Engine::Animator> m_seasonPassTicketExitButton;
    Engine::Ref<Engine::UI::Button> m_seasonPassTicketVipOverlayButton;
    Engine::Ref<Engine::UI::Button> m_claimAllRewardsButton;
    Engine::Ref<Engine::Animator> m_claimAllExitButton;
    Engine::Ref<Engine::UI::EventSystem> m_eventSystem;
    Engine::Ref<Rewards::UI::Widgets::MilestoneRewards::MilestoneProgressBarWidget> m_milestoneProgressBarWidget;
    Engine::Ref<Rewards::UI::Widgets::MilestoneRewards::MilestoneTierProgressBarWidget>
        m_milestoneTierProgressBarWidget;
    Engine::Ref<Engine::Transform> rewardGroupContainer;
    Engine::Ref<Engine::UI::ScrollRect> rewardsTierScrollRect;
    Engine::Ref<Engine::UI::RectTransform> rewardsTierScrollContent;
    Engine::Ref<Rewards::UI::Widgets::MilestoneRewards::MilestoneRewardGroupWidget> m_rewardGroupWidgetTemplate;
    Engine::Ref<StoreScreens::SeasonPassCompletionScreen> m_completionScreenTemplate;
    Engine::Ref<EndChest::SeasonEndChestWidget> endChestWidget;
    Engine::Ref<Engine::Animator> m_seasonPassAnimator;
    // The premium track's clips by their state names; the unlock's length in seconds.
    std::string m_vipTrackUnlockAnimationClip;
    float m_vipTrackUnlockAnimationClipLength = 0.0f;
    std::string m_vipTrackUnlockedAnimationClip;
    Engine::Ref<Engine::GameObject> m_seasonPassButtonUnlockVFX;
    Engine::Ref<Engine::GameObject> m_vipTrackUnlockedVFX;
    Engine::Ref<Badges::NotificationBadgeWidget> m_rewardsBadgeWidget;
    Engine::Ref<Badges::NotificationBadgeWidget> m_questBadgeWidget;
    float m_VIPTrackUnlockAnimExtraDelay = 0.4f;
    float buttonsFadeInDuration = 0.5f;
    Engine::Tweening::Ease buttonsFadeInEase = Engine::Tweening::Ease::Linear;
    float buttonsFadeOutDuration = 0.5f;
    Engine::Tweening::Ease buttonsFadeOutEase = Engine::Tweening::Ease::Linear;
    float ftueGotoEndChestDelay = 2.0f;

    bool IsRewardFlowActive = false;

    // The x offset the row scrolls a target to, by the milestone index reached.
    static float ScrollFocusOffset(int32_t milestoneIndex, int32_t tierCount, bool hasEndChests);

    void SetEventSystemInput(bool enabled);
    void Initialize(const std::vector<Tiers::RewardTierElement>& elements, int64_t seasonPoints,
                    const std::vector<Runtime::Guid>& claimedRewards, bool isPremiumAvailable, bool isLastTierReached,
                    bool hasEndChests, Badges::BadgeResolvers endChestResolvers);
    void Refresh(const std::vector<Runtime::Guid>& claimedRewards, int64_t seasonPoints, int32_t milestoneIndex,
                 bool showClaimAll, bool playEndChestUnlock);
    void SetVipRewardGroupsToUnlockState(RewardWidgetState state);
    void SetRewardsTabNotification(Badges::BadgeResolvers resolvers);
    void GoToEndChest();
    // Guards the animation with `callback`, waits `delaySeconds`, plays the premium track's unlock
    // and refreshes through the adapter's OnRefresh.
    void StartVipTrackUnlockSequence(AnimationCallback callback, float delaySeconds);
    // A copy of the completion screen under the scene's root, run until the player has closed it;
    // at once (logged) without a template.
    Runtime::Task<void> ShowEventCompletePopup();
    size_t GroupCount() const noexcept { return m_rewardGroupWidgets.size(); }
    Rewards::UI::Widgets::MilestoneRewards::MilestoneRewardGroupWidget* Group(size_t index) const {
        return index < m_rewardGroupWidgets.size() ? m_rewardGroupWidgets[index].Get() : nullptr;
    }
    bool IsPremiumAvailable() const noexcept { return m_isPremiumAvailable; }
    Runtime::CancellationToken DestroyToken() const { return m_destroyed.Token(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    friend class RewardsTabViewAdapter;
    void SpawnGroups();
    void ClearGroups();
    void ShowPremiumUnlocked();
    void HideTicketButtons();
    void RefreshProgressBars(int32_t milestoneIndex);
    void FocusCurrentRewardTierGroup(Engine::UI::RectTransform* target, int32_t milestoneIndex, float delay);
    Engine::UI::RectTransform* GroupRect(size_t index) const;
    Engine::UI::RectTransform* ChestRect() const;
    bool HasChestWidget() const { return m_seasonEndedChestEnabled && endChestWidget.Get(); }
    void UpdateClaimAllButtonState(bool shown, bool animate);
    void PlayFadeAnimation(bool shown, Engine::UI::Button* button);
    void HandleCallbackAndUpdateUI(bool playing);
    void InvokeOnPlayAnimation(bool playing);
    void InvokeOnRefresh();
    Engine::Routine SetMilestonesAfterFrame(int32_t milestoneIndex);
    Engine::Routine VipTrackUnlockSequence(AnimationCallback callback, float delaySeconds);
    Engine::Routine ChestUnlockRoutine(bool showClaimAll);

    std::weak_ptr<RewardsTabViewAdapter> m_adapter;
    std::vector<Tiers::RewardTierElement> m_rewardTierElements;
    std::vector<Engine::Ref<Rewards::UI::Widgets::MilestoneRewards::MilestoneRewardGroupWidget>> m_rewardGroupWidgets;
    std::vector<Runtime::Guid> m_claimedRewards;
    int64_t m_seasonPoints = 0;
    bool m_isPremiumAvailable = false;
    bool m_seasonEndedChestEnabled = false;
    bool m_previousClaimState = false;
    Engine::Tweening::Tween m_scrollTween;
    Runtime::CancellationTokenSource m_destroyed;
    Runtime::Connection m_claimAllClicked;
    Runtime::Connection m_ticketClicked;
    Runtime::Connection m_overlayClicked;
};

class RewardsTabViewAdapter final : public IRewardsTabView {
public:
    // Hooks the view's buttons to this adapter's callbacks.
    static std::shared_ptr<RewardsTabViewAdapter> Create(RewardsTabView* view);

    bool IsRewardFlowActive() const override;
    void SetIsRewardFlowActive(bool active) override;
    void SetEventSystemInput(bool enabled) override;
    void Initialize(const std::vector<Tiers::RewardTierElement>& elements, int64_t seasonPoints,
                    const std::vector<Runtime::Guid>& claimedRewards, bool isPremiumAvailable, bool isLastTierReached,
                    bool hasEndChests, Badges::BadgeResolvers endChestResolvers,
                    std::shared_ptr<Frameworks::Localization::ILocale> locale) override;
    // Hides the offers, plays the unlock after the delay (the callback hears the animation's start
    // and end) and refreshes.
    void TriggerVipTrackUnlockSequence(AnimationCallback callback, float delaySeconds) override;
    void SetVipRewardGroupsToUnlockState(RewardWidgetState state) override;
    Runtime::Task<void> ShowEventCompletePopup() override;
    Runtime::CancellationToken GetViewCancellationToken() override;
    void Refresh(const std::vector<Runtime::Guid>& claimedRewards, int64_t seasonPoints, int32_t milestoneIndex,
                 bool showClaimAll, bool playEndChestUnlock) override;
    void SetRewardsTabNotification(Badges::BadgeResolvers resolvers) override;
    void GoToEndChest() override;

    RewardsTabView* View() const { return m_view.Get(); }

private:
    explicit RewardsTabViewAdapter(RewardsTabView* view) : m_view(view) {}
    Engine::Ref<RewardsTabView> m_view;
};

class MainScreenView final : public KXBehaviour {
public:
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_questTabActiveGroup", s.m_questTabActiveGroup);
        v("m_rewardsTabActiveGroup", s.m_rewardsTabActiveGroup);
        v("m_container", s.m_container);
        v("m_screenTitleLabel", s.m_screenTitleLabel);
        v("m_timerView", s.m_timerView);
        v("totalEndSeasonPoints", s.totalEndSeasonPoints);
        v("milestoneTierProgressBarWidget", s.milestoneTierProgressBarWidget);
        v("m_backButton", s.m_backButton);
        v("m_infoButton", s.m_infoButton);
        v("m_eventSystem", s.m_eventSystem);
        v("m_rewardsTabView", s.m_rewardsTabView);
        v("m_rewardsTabToggle", s.m_rewardsTabToggle);
        v("m_questsTabView", s.m_questsTabView);
        v("m_questsTabToggle", s.m_questsTabToggle);
        v("m_background", s.m_background);
        v("m_leftDecoration", s.m_leftDecoration);
        v("m_rightDecoration", s.m_rightDecoration);
        v("m_tabTransitionDuration", s.m_tabTransitionDuration);
        v("m_delayAfterTabTransition", s.m_delayAfterTabTransition);
        v("m_tabTransitionInEase", s.m_tabTransitionInEase);
        v("m_tabTransitionOutEase", s.m_tabTransitionOutEase);
        v("fadeInButtonsDuration", s.fadeInButtonsDuration);
        v("buttonsFadeInEase", s.buttonsFadeInEase);
        v("fadeOutButtonsDuration", s.fadeOutButtonsDuration);
        v("buttonsFadeOutEase", s.buttonsFadeOutEase);
        v("buttonsEnteringDelay", s.buttonsEnteringDelay);
        v("containerEnteringDuration", s.containerEnteringDuration);
        v("containerEnteringCurve", s.containerEnteringCurve);
        v("seasonalDecorationsEnteringDuration", s.seasonalDecorationsEnteringDuration);
        v("buttonsMoveInOffset", s.buttonsMoveInOffset);
    }

    Engine::Ref<Engine::GameObject> m_questTabActiveGroup;
    Engine::Ref<Engine::GameObject> m_rewardsTabActiveGroup;
    Engine::Ref<Engine::Transform> m_container;
    Engine::Ref<Engine::Widgets::Label> m_screenTitleLabel;
    Engine::Ref<UI::Components::TimeLabelView> m_timerView;
    Engine::Ref<EndChest::TotalEndPointsWidget> totalEndSeasonPoints;
    Engine::Ref<Engine::GameObject> milestoneTierProgressBarWidget;
    Engine::Ref<Engine::UI::Button> m_backButton;
    Engine::Ref<Engine::UI::Button> m_infoButton;
    Engine::Ref<Engine::UI::EventSystem> m_eventSystem;
    Engine::Ref<RewardsTabView> m_rewardsTabView;
    Engine::Ref<Engine::UI::Button> m_rewardsTabToggle;
    Engine::Ref<Screens::QuestTabView> m_questsTabView;
    Engine::Ref<Engine::UI::Button> m_questsTabToggle;
    Engine::Ref<Engine::Widgets::Sprite> m_background;
    Engine::Ref<Engine::Widgets::Sprite> m_leftDecoration;
    Engine::Ref<Engine::Widgets::Sprite> m_rightDecoration;
    float m_tabTransitionDuration = 0.2f;
    // From the start of the fade-in to the tab's final callback.
    float m_delayAfterTabTransition = 0.1f;
    Engine::Tweening::Ease m_tabTransitionInEase = Engine::Tweening::Ease::OutQuad;
    Engine::Tweening::Ease m_tabTransitionOutEase = Engine::Tweening::Ease::OutQuad;
    float fadeInButtonsDuration = 0.3f;
    Engine::Tweening::Ease buttonsFadeInEase = Engine::Tweening::Ease::Linear;
    float fadeOutButtonsDuration = 0.3f;
    Engine::Tweening::Ease buttonsFadeOutEase = Engine::Tweening::Ease::Linear;
    float buttonsEnteringDelay = 1.0f;
    float containerEnteringDuration = 0.75f;
    Engine::Tweening::Ease containerEnteringCurve = Engine::Tweening::Ease::OutBack;
    float seasonalDecorationsEnteringDuration = 0.2f;
    Engine::Vector2 buttonsMoveInOffset{200.0f, 200.0f};
    static constexpr float BUTTONS_MOVE_IN_DURATION = 0.2f;

    // The platform the back key listens on; the application's by default.
    Engine::RuntimePlatform Platform = Engine::Application::Platform();

    // Marks the chosen tab selected and runs its begin callback, then (stopping a switch still
    // running) fades the other tab out and hides it, fades the chosen one in and, the delay after
    // the fade-in began, runs the chosen tab's final callback. Without the object active: at once.
    void SwitchTab(bool toRewards);
    bool IsRewardsTabOpen() const noexcept { return m_rewardsOpen; }
    // Activates the screen, slides the body in from one screen width to the right, then moves the
    // back and info buttons in from their offsets.
    void PlayEnterAnimation();
    // Each button's images fade in or out, then the button is made interactable or not.
    void SetButtonsVisibility(bool visible);
    // Sets the sprites and fades them in; completes when the background has faded in.
    Runtime::Task<void> SetSeasonalDecorations(std::string left, std::string right, std::string background);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    friend class MainScreenViewAdapter;
    Engine::Routine SwitchTabRoutine(Engine::GameObject* opened, Engine::GameObject* closed, bool toRewards);
    Engine::Routine EnterRoutine();
    void FinishSwitch(bool toRewards);

    std::weak_ptr<MainScreenViewAdapter> m_adapter;
    Runtime::CancellationTokenSource m_destroyed;
    bool m_rewardsOpen = false;
    Engine::Coroutine m_switchTabRoutine;
    Runtime::Connection m_backClicked;
    Runtime::Connection m_infoClicked;
    Runtime::Connection m_rewardsToggleClicked;
    Runtime::Connection m_questsToggleClicked;
};

class MainScreenViewAdapter final : public IMainScreenView, public std::enable_shared_from_this<MainScreenViewAdapter> {
public:
    // InvalidOperationException when the view has no rewards tab or quest tab view.
    static std::shared_ptr<MainScreenViewAdapter> Create(MainScreenView* view);

    IRewardsTabView& RewardsTabView() override { return *m_rewardsTab; }
    Screens::QuestTabView* QuestsTabView() const;
    UI::ITimeLabelView* TimerView() const;
    void PlayEnterAnimation() override;
    void SetupButtonCallbacks() override;
    void SetBackButtonEnabled(bool enabled) override;
    void SetButtonsVisibility(bool visible) override;
    Runtime::CancellationToken GetViewCancellationToken() override;
    Runtime::Task<void> SetSeasonalDecorations(std::string left, std::string right, std::string background) override;
    void SetSeasonTitle(const std::string& text) override;
    void SetupTabs(bool isRewardTabDefault) override;
    void SetEndSeasonPoints(int32_t points) override;
    void SetEventSystemInput(bool enabled) override;

    // The presenter lives as long as the view.
    void Hold(std::shared_ptr<void> owner) { m_owner = std::move(owner); }
    MainScreenView* View() const { return m_view.Get(); }

private:
    friend class MainScreenView;
    explicit MainScreenViewAdapter(MainScreenView* view) : m_view(view) {}
    void OnViewDestroyed();

    Engine::Ref<MainScreenView> m_view;
    std::shared_ptr<RewardsTabViewAdapter> m_rewardsTab;
    std::shared_ptr<void> m_owner;
};

void RegisterMainScreenSceneComponents();

}  // namespace Brask::Tezra::SeasonPass::MainScreen
