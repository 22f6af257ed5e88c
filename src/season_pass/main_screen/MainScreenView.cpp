#include "season_pass/main_screen/MainScreenView.h"

#include <algorithm>
#include <utility>

#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "engine/ui/Input.h"
#include "runtime/Exception.h"
#include "server/model/events/Event.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::SeasonPass::MainScreen {

using Rewards::UI::Widgets::MilestoneRewards::MilestoneRewardGroupWidget;

namespace {

void SetButtonVisible(Engine::UI::Button* button, bool visible) {
    if (!button) return;
    button->SetInteractable(visible);
    button->GameObject()->SetActive(visible);
}

}  // namespace

// --- rewards tab ---

void RewardsTabView::SetEventSystemInput(bool enabled) {
    if (Engine::UI::EventSystem* events = m_eventSystem.Get()) events->SetEnabled(enabled);
}

void RewardsTabView::Update() {
    if (IsRewardFlowActive) SetEventSystemInput(false);
}

void RewardsTabView::OnDestroy() {
    m_destroyed.Cancel();
    ClearGroups();
}

void RewardsTabView::ClearGroups() {
    for (auto& group : m_rewardGroupWidgets)
        if (MilestoneRewardGroupWidget* widget = group.Get()) Engine::Object::Destroy(widget->GameObject());
    m_rewardGroupWidgets.clear();
}

void RewardsTabView::SpawnGroups() {
    ClearGroups();
    MilestoneRewardGroupWidget* prototype = m_rewardGroupWidgetTemplate.Get();
    if (!prototype) return;
    Engine::Transform* parent = rewardGroupContainer.Get() ? rewardGroupContainer.Get() : Transform();
    for (const Tiers::RewardTierElement& element : m_rewardTierElements) {
        Engine::GameObject* copy = Engine::Object::Instantiate(prototype->GameObject(), parent, false);
        auto* group = copy->GetComponent<MilestoneRewardGroupWidget>();
        if (!group) continue;
        group->SetFreeTrackReward(element.FreeResource.RewardQuantity, RewardWidgetState::MilestoneNotReached);
        group->SetPaidTrackReward(element.PremiumResource.RewardQuantity, RewardWidgetState::MilestoneNotReached);
        m_rewardGroupWidgets.emplace_back(group);
    }
}

void RewardsTabView::Initialize(const std::vector<Tiers::RewardTierElement>& elements, bool isPremiumAvailable) {
    m_rewardTierElements = elements;
    m_isPremiumAvailable = isPremiumAvailable;
    SpawnGroups();
    if (isPremiumAvailable) ShowPremiumUnlocked();
}

void RewardsTabView::ShowPremiumUnlocked() {
    SetButtonVisible(m_seasonPassTicketButton.Get(), false);
    SetButtonVisible(m_seasonPassTicketVipOverlayButton.Get(), false);
}

void RewardsTabView::Refresh(const std::vector<Runtime::Guid>& claimedRewards, int32_t milestoneIndex,
                             bool showClaimAll) {
    auto state = [&](const Runtime::Guid& id) {
        const bool claimed = !claimedRewards.empty() &&
                             std::find(claimedRewards.begin(), claimedRewards.end(), id) != claimedRewards.end();
        return claimed ? RewardWidgetState::Claimed : RewardWidgetState::Claimable;
    };
    const size_t reached = static_cast<size_t>(std::max(0, milestoneIndex));
    for (size_t i = 0; i < m_rewardGroupWidgets.size() && i < m_rewardTierElements.size(); ++i) {
        MilestoneRewardGroupWidget* group = m_rewardGroupWidgets[i].Get();
        if (!group) continue;
        const bool isReached = i < reached;
        if (isReached) group->SetFreeTrackRewardState(state(m_rewardTierElements[i].FreeResource.Id));
        if (isReached && m_isPremiumAvailable)
            group->SetPaidTrackRewardState(state(m_rewardTierElements[i].PremiumResource.Id));
        const int32_t milestone = static_cast<int32_t>(i) + 1;
        group->SetMilestone(milestone, milestone <= milestoneIndex, milestone == milestoneIndex);
    }
    if (Engine::UI::Button* claimAll = m_claimAllRewardsButton.Get()) SetButtonVisible(claimAll, showClaimAll);
}

Runtime::Task<void> RewardsTabView::ShowEventCompletePopup() {
    StoreScreens::SeasonPassCompletionScreen* prototype = m_completionScreenTemplate.Get();
    if (!prototype) {
        Engine::Debug::LogWarning("[SeasonPass] The rewards tab has no completion screen to show.");
        co_return;
    }
    Engine::GameObject* copy = Engine::Object::Instantiate(prototype->GameObject(), Transform()->Root(), false);
    Engine::Ref<StoreScreens::SeasonPassCompletionScreen> screen(
        copy->GetComponent<StoreScreens::SeasonPassCompletionScreen>());
    if (!screen.Get()) co_return;
    co_await screen->Init(std::make_shared<UI::UIInteractionLayer>("SeasonPass"),
                          std::make_shared<const GameServer::Common::Models::Events::Event>());
}

void RewardsTabView::SetVipRewardGroupsToUnlockState(RewardWidgetState state) {
    for (auto& group : m_rewardGroupWidgets)
        if (MilestoneRewardGroupWidget* widget = group.Get()) widget->SetPaidTrackRewardState(state);
}

std::shared_ptr<RewardsTabViewAdapter> RewardsTabViewAdapter::Create(RewardsTabView* view) {
    if (!view) throw Runtime::ArgumentNullException("view");
    std::shared_ptr<RewardsTabViewAdapter> adapter(new RewardsTabViewAdapter(view));
    view->m_adapter = adapter;
    std::weak_ptr<RewardsTabViewAdapter> weak = adapter;
    auto forward = [weak](std::function<void()> IRewardsTabView::*callback) {
        return [weak, callback] {
            auto self = weak.lock();
            if (!self) return;
            // A copy: the handler may replace itself.
            std::function<void()> handler = (*self).*callback;
            if (handler) handler();
        };
    };
    if (Engine::UI::Button* button = view->m_claimAllRewardsButton.Get())
        view->m_claimAllClicked =
            button->OnClick().Subscribe(forward(&IRewardsTabView::OnClaimAllRewardsButtonClicked));
    if (Engine::UI::Button* button = view->m_seasonPassTicketButton.Get())
        view->m_ticketClicked = button->OnClick().Subscribe(forward(&IRewardsTabView::OnGetSeasonPassButtonClicked));
    if (Engine::UI::Button* button = view->m_seasonPassTicketVipOverlayButton.Get())
        view->m_overlayClicked = button->OnClick().Subscribe(forward(&IRewardsTabView::OnGetSeasonPassButtonClicked));
    return adapter;
}

bool RewardsTabViewAdapter::IsRewardFlowActive() const {
    RewardsTabView* view = m_view.Get();
    return view && view->IsRewardFlowActive;
}
void RewardsTabViewAdapter::SetIsRewardFlowActive(bool active) {
    if (RewardsTabView* view = m_view.Get()) view->IsRewardFlowActive = active;
}
void RewardsTabViewAdapter::SetEventSystemInput(bool enabled) {
    if (RewardsTabView* view = m_view.Get()) view->SetEventSystemInput(enabled);
}
void RewardsTabViewAdapter::Initialize(const std::vector<Tiers::RewardTierElement>& elements, int64_t,
                                       const std::vector<Runtime::Guid>&, bool isPremiumAvailable, bool, bool,
                                       Badges::BadgeResolvers, std::shared_ptr<Frameworks::Localization::ILocale>) {
    if (RewardsTabView* view = m_view.Get()) view->Initialize(elements, isPremiumAvailable);
}
void RewardsTabViewAdapter::TriggerVipTrackUnlockSequence(AnimationCallback callback, float) {
    RewardsTabView* view = m_view.Get();
    if (!view) return;
    if (callback) callback(true);
    view->ShowPremiumUnlocked();
    view->m_isPremiumAvailable = true;
    view->SetVipRewardGroupsToUnlockState(RewardWidgetState::Unlocking);
    if (callback) callback(false);
    std::function<void()> refresh = OnRefresh;
    if (refresh) refresh();
}
void RewardsTabViewAdapter::SetVipRewardGroupsToUnlockState(RewardWidgetState state) {
    if (RewardsTabView* view = m_view.Get()) view->SetVipRewardGroupsToUnlockState(state);
}
Runtime::Task<void> RewardsTabViewAdapter::ShowEventCompletePopup() {
    RewardsTabView* view = m_view.Get();
    if (!view) return Runtime::CompletedTask();
    return view->ShowEventCompletePopup();
}
Runtime::CancellationToken RewardsTabViewAdapter::GetViewCancellationToken() {
    RewardsTabView* view = m_view.Get();
    return view ? view->DestroyToken() : Runtime::CancellationToken{};
}
void RewardsTabViewAdapter::Refresh(const std::vector<Runtime::Guid>& claimedRewards, int64_t, int32_t milestoneIndex,
                                    bool showClaimAll, bool) {
    if (RewardsTabView* view = m_view.Get()) view->Refresh(claimedRewards, milestoneIndex, showClaimAll);
}
void RewardsTabViewAdapter::SetRewardsTabNotification(Badges::BadgeResolvers) {}

// --- main screen ---

void MainScreenView::SwitchTab(bool toRewards) {
    if (Engine::GameObject* group = m_rewardsTabActiveGroup.Get()) group->SetActive(toRewards);
    if (Engine::GameObject* group = m_questTabActiveGroup.Get()) group->SetActive(!toRewards);
    if (RewardsTabView* rewards = m_rewardsTabView.Get()) rewards->GameObject()->SetActive(toRewards);
    if (Screens::QuestTabView* quests = m_questsTabView.Get()) quests->GameObject()->SetActive(!toRewards);
    m_rewardsOpen = toRewards;
    auto adapter = m_adapter.lock();
    if (!adapter) return;
    std::function<void()> begin = toRewards ? adapter->OnRewardsToggleActiveBegin : adapter->OnQuestToggleActiveBegin;
    if (begin) begin();
    std::function<void()> done = toRewards ? adapter->OnRewardsToggleActive : adapter->OnQuestsToggleActive;
    if (done) done();
}

void MainScreenView::Update() {
    if (Platform != Engine::RuntimePlatform::Android) return;
    Engine::UI::EventSystem* events = m_eventSystem.Get();
    if (!events || !events->Enabled()) return;
    // A reward flow turns input off each frame, whichever view updates first.
    if (RewardsTabView* rewards = m_rewardsTabView.Get(); rewards && rewards->IsRewardFlowActive) return;
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
    auto adapter = m_adapter.lock();
    if (!adapter) return;
    std::function<void()> back = adapter->OnBackButtonClicked;
    if (back) back();
}

void MainScreenView::OnDestroy() {
    m_destroyed.Cancel();
    if (auto adapter = m_adapter.lock()) adapter->OnViewDestroyed();
}

std::shared_ptr<MainScreenViewAdapter> MainScreenViewAdapter::Create(MainScreenView* view) {
    if (!view) throw Runtime::ArgumentNullException("view");
    if (!view->m_rewardsTabView.Get())
        throw Runtime::InvalidOperationException("[SeasonPass] The main screen has no rewards tab view.");
    if (!view->m_questsTabView.Get())
        throw Runtime::InvalidOperationException("[SeasonPass] The main screen has no quest tab view.");
    std::shared_ptr<MainScreenViewAdapter> adapter(new MainScreenViewAdapter(view));
    adapter->m_rewardsTab = RewardsTabViewAdapter::Create(view->m_rewardsTabView.Get());
    view->m_adapter = adapter;
    return adapter;
}

void MainScreenViewAdapter::OnViewDestroyed() {
    std::shared_ptr<MainScreenViewAdapter> keep = shared_from_this();
    std::function<void()> disposed = ViewDisposed;
    if (disposed) disposed();
    m_owner.reset();
}

Screens::QuestTabView* MainScreenViewAdapter::QuestsTabView() const {
    MainScreenView* view = m_view.Get();
    return view ? view->m_questsTabView.Get() : nullptr;
}

UI::ITimeLabelView* MainScreenViewAdapter::TimerView() const {
    MainScreenView* view = m_view.Get();
    return view ? view->m_timerView.Get() : nullptr;
}

void MainScreenViewAdapter::PlayEnterAnimation() {
    if (MainScreenView* view = m_view.Get()) view->GameObject()->SetActive(true);
}

void MainScreenViewAdapter::SetupButtonCallbacks() {
    MainScreenView* view = m_view.Get();
    if (!view) return;
    std::weak_ptr<MainScreenViewAdapter> weak = weak_from_this();
    auto forward = [weak](std::function<void()> IMainScreenView::*callback) {
        return [weak, callback] {
            auto self = weak.lock();
            if (!self) return;
            std::function<void()> handler = (*self).*callback;
            if (handler) handler();
        };
    };
    if (Engine::UI::Button* button = view->m_backButton.Get())
        view->m_backClicked = button->OnClick().Subscribe(forward(&IMainScreenView::OnBackButtonClicked));
    if (Engine::UI::Button* button = view->m_infoButton.Get())
        view->m_infoClicked = button->OnClick().Subscribe(forward(&IMainScreenView::OnInfoButtonClicked));
    if (Engine::UI::Button* button = view->m_rewardsTabToggle.Get())
        view->m_rewardsToggleClicked = button->OnClick().Subscribe([view] {
            if (!view->IsRewardsTabOpen()) view->SwitchTab(true);
        });
    if (Engine::UI::Button* button = view->m_questsTabToggle.Get())
        view->m_questsToggleClicked = button->OnClick().Subscribe([view] {
            if (view->IsRewardsTabOpen()) view->SwitchTab(false);
        });
}

void MainScreenViewAdapter::SetBackButtonEnabled(bool enabled) {
    MainScreenView* view = m_view.Get();
    if (view && view->m_backButton.Get()) view->m_backButton->SetEnabled(enabled);
}

void MainScreenViewAdapter::SetButtonsVisibility(bool visible) {
    MainScreenView* view = m_view.Get();
    if (!view) return;
    if (view->m_backButton.Get()) view->m_backButton->SetInteractable(visible);
    if (view->m_infoButton.Get()) view->m_infoButton->SetInteractable(visible);
}

Runtime::CancellationToken MainScreenViewAdapter::GetViewCancellationToken() {
    MainScreenView* view = m_view.Get();
    return view ? view->m_destroyed.Token() : Runtime::CancellationToken{};
}

Runtime::Task<void> MainScreenViewAdapter::SetSeasonalDecorations(std::string left, std::string right,
                                                                  std::string background) {
    if (MainScreenView* view = m_view.Get()) {
        if (view->m_leftDecoration.Get()) view->m_leftDecoration->SetSpriteName(std::move(left));
        if (view->m_rightDecoration.Get()) view->m_rightDecoration->SetSpriteName(std::move(right));
        if (view->m_background.Get()) view->m_background->SetSpriteName(std::move(background));
    }
    return Runtime::CompletedTask();
}

void MainScreenViewAdapter::SetSeasonTitle(const std::string& text) {
    MainScreenView* view = m_view.Get();
    if (view && view->m_screenTitleLabel.Get()) view->m_screenTitleLabel->SetText(text);
}

void MainScreenViewAdapter::SetupTabs(bool isRewardTabDefault) {
    if (MainScreenView* view = m_view.Get()) view->SwitchTab(isRewardTabDefault);
}

void MainScreenViewAdapter::SetEndSeasonPoints(int32_t points) {
    MainScreenView* view = m_view.Get();
    if (!view) return;
    if (EndChest::TotalEndPointsWidget* total = view->totalEndSeasonPoints.Get()) {
        total->SetActive(true);
        total->SetPoints(points);
    }
    if (Engine::GameObject* bar = view->milestoneTierProgressBarWidget.Get()) bar->SetActive(false);
}

void MainScreenViewAdapter::SetEventSystemInput(bool enabled) {
    MainScreenView* view = m_view.Get();
    if (view && view->m_eventSystem.Get()) view->m_eventSystem->SetEnabled(enabled);
}

void RegisterMainScreenSceneComponents() {
    Engine::ComponentRegistry::Register<RewardsTabView>("SeasonPass.RewardsTabView");
    Engine::ComponentRegistry::Register<MainScreenView>("SeasonPass.MainScreenView");
}

}  // namespace Brask::Tezra::SeasonPass::MainScreen
