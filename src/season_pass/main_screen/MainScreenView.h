#pragma once
// The scene side of the season-pass main screen: MainScreenView (the header, the back and info
// buttons, the two tab buttons and the back key) and RewardsTabView (the reward groups, the
// claim-all and get-pass buttons and the input switch during reward flows), each reached by the
// presenters through an adapter that outlives it safely.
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
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/EventSystem.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "runtime/Event.h"
#include "runtime/tasks/Cancellation.h"
#include "season_pass/end_chest/EndChestPopupView.h"
#include "season_pass/main_screen/MainScreen.h"
#include "season_pass/screens/QuestTabView.h"
#include "season_pass/store_screens/SeasonPassStoreScreens.h"
#include "season_pass/ui/MilestoneWidgets.h"
#include "ui/components/TimeLabels.h"

namespace Brask::Tezra::SeasonPass::MainScreen {

class RewardsTabViewAdapter;
class MainScreenViewAdapter;

class RewardsTabView final : public KXBehaviour {
public:
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_seasonPassTicketButton", s.m_seasonPassTicketButton);
        v("m_seasonPassTicketVipOverlayButton", s.m_seasonPassTicketVipOverlayButton);
        v("m_claimAllRewardsButton", s.m_claimAllRewardsButton);
        v("m_eventSystem", s.m_eventSystem);
        v("rewardGroupContainer", s.rewardGroupContainer);
        v("m_rewardGroupWidgetTemplate", s.m_rewardGroupWidgetTemplate);
        v("m_completionScreenTemplate", s.m_completionScreenTemplate);
    }

    Engine::Ref<Engine::UI::Button> m_seasonPassTicketButton;
    Engine::Ref<Engine::UI::Button> m_seasonPassTicketVipOverlayButton;
    Engine::Ref<Engine::UI::Button> m_claimAllRewardsButton;
    Engine::Ref<Engine::UI::EventSystem> m_eventSystem;
    Engine::Ref<Engine::Transform> rewardGroupContainer;
    Engine::Ref<Rewards::UI::Widgets::MilestoneRewards::MilestoneRewardGroupWidget> m_rewardGroupWidgetTemplate;
    Engine::Ref<StoreScreens::SeasonPassCompletionScreen> m_completionScreenTemplate;

    bool IsRewardFlowActive = false;

    void SetEventSystemInput(bool enabled);
    void Initialize(const std::vector<Tiers::RewardTierElement>& elements, bool isPremiumAvailable);
    void Refresh(const std::vector<Runtime::Guid>& claimedRewards, int32_t milestoneIndex, bool showClaimAll);
    void SetVipRewardGroupsToUnlockState(RewardWidgetState state);
    void ShowPremiumUnlocked();
    // A copy of the completion screen under the scene's root, run until the player has closed it;
    // at once (logged) without a template.
    Runtime::Task<void> ShowEventCompletePopup();
    size_t GroupCount() const noexcept { return m_rewardGroupWidgets.size(); }
    Runtime::CancellationToken DestroyToken() const { return m_destroyed.Token(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    friend class RewardsTabViewAdapter;
    void SpawnGroups();
    void ClearGroups();

    std::weak_ptr<RewardsTabViewAdapter> m_adapter;
    std::vector<Tiers::RewardTierElement> m_rewardTierElements;
    std::vector<Engine::Ref<Rewards::UI::Widgets::MilestoneRewards::MilestoneRewardGroupWidget>> m_rewardGroupWidgets;
    bool m_isPremiumAvailable = false;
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
    // Hides the offers, plays the unlock (the callback hears the animation's start and end) and refreshes.
    void TriggerVipTrackUnlockSequence(AnimationCallback callback, float delaySeconds) override;
    void SetVipRewardGroupsToUnlockState(RewardWidgetState state) override;
    Runtime::Task<void> ShowEventCompletePopup() override;
    Runtime::CancellationToken GetViewCancellationToken() override;
    void Refresh(const std::vector<Runtime::Guid>& claimedRewards, int64_t seasonPoints, int32_t milestoneIndex,
                 bool showClaimAll, bool playEndChestUnlock) override;
    void SetRewardsTabNotification(Badges::BadgeResolvers resolvers) override;
    void GoToEndChest() override {}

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

    // The platform the back key listens on; the application's by default.
    Engine::RuntimePlatform Platform = Engine::Application::Platform();

    // Shows the chosen tab and hides the other, then runs its begin and final callbacks.
    void SwitchTab(bool toRewards);
    bool IsRewardsTabOpen() const noexcept { return m_rewardsOpen; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    friend class MainScreenViewAdapter;
    std::weak_ptr<MainScreenViewAdapter> m_adapter;
    Runtime::CancellationTokenSource m_destroyed;
    bool m_rewardsOpen = false;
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
