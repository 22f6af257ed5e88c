/*
 * Runs the feats tab: shows the feats, follows their changes while the tab is shown, and hands out
 * waiting rewards on one click. The click reaches the presenter through the callback that
 * Initialize gives the view, and goes on to the claim handler, which gives rewards, records claims
 * and sends an event for each recorded one. That event comes back to the presenter, which updates
 * the badge and the claim-all button. The presenter listens only from ShowFeatsTab until
 * HideFeatsTab, TearDown or its destruction.
 */
#include "player/account/FeatsTab.h"

#include "bootstrap/localization/ILocale.h"

namespace Brask::Tezra::Feats {

FeatsClaimAllRewardsHandler::FeatsClaimAllRewardsHandler(std::shared_ptr<IFeatsController> featsController,
                                                         std::shared_ptr<IFeatRewardSystem> rewardSystem,
                                                         std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_featsController(std::move(featsController)),
      m_rewardSystem(std::move(rewardSystem)),
      m_eventManager(std::move(eventManager)) {}

Runtime::Task<void> FeatsClaimAllRewardsHandler::ClaimAll(int32_t baseRenderQueue) {
    // The loop walks its own copy of the list, so a list that changes during an await does not
    // disturb it.
    const std::vector<std::shared_ptr<FeatModel>> feats = m_featsController->GetFeats();
    for (const std::shared_ptr<FeatModel>& feat : feats) {
        if (feat == nullptr || !feat->IsCompleted || feat->HasClaimedReward) continue;
        // Id and tier are copied before the await, because the model is shared and may have moved
        // on by the time the claim is recorded.
        const std::string id = feat->Id;
        const int32_t tier = feat->TierIndex;
        co_await m_rewardSystem->GiveRewardsAsync(feat->Rewards, IFeatRewardSystem::FeatsRewardSource,
                                                  baseRenderQueue + REWARD_RENDER_QUEUE_OFFSET, true);
        // The event goes out only when the controller accepts the claim. It carries the claimed
        // tier index plus one, so claiming tier index 0 sends 1.
        if (m_featsController->ClaimReward(id, tier) && m_eventManager != nullptr) {
            m_eventManager->Send(FeatClaimedEventArgs{id, tier + 1});
        }
    }
}

FeatsTabPresenter::FeatsTabPresenter(std::shared_ptr<IFeatsTabView> view,
                                     std::shared_ptr<INotificationBadgePresenter> badge,
                                     std::shared_ptr<IFeatsController> featsController,
                                     std::shared_ptr<FeatsClaimAllRewardsHandler> claimAllHandler,
                                     std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_view(std::move(view)),
      m_badge(std::move(badge)),
      m_featsController(std::move(featsController)),
      m_claimAllHandler(std::move(claimAllHandler)),
      m_eventManager(std::move(eventManager)) {}

// The registered handlers capture this, so they must be gone before the presenter is.
FeatsTabPresenter::~FeatsTabPresenter() { RemoveHandlers(); }

void FeatsTabPresenter::Initialize(std::shared_ptr<UI::UIInteractionLayer> interactionLayer) {
    if (m_badge != nullptr) m_badge->UpdateVisibility(true);
    m_view->Init(std::move(interactionLayer), [this] { return OnClaimAllClicked(); });
}

void FeatsTabPresenter::ShowFeatsTab() {
    // The flag keeps a second show without a hide from registering twice, which would overwrite
    // the first keys and leave those handlers with no way to be removed. The feats are still shown
    // again.
    if (!m_handlersRegistered) {
        m_claimedKey = m_eventManager->RegisterHandler<FeatClaimedEventArgs>(
            [this](const FeatClaimedEventArgs& args) { OnFeatClaimed(args); });
        m_increasedKey = m_eventManager->RegisterHandler<FeatValueIncreasedEventArgs>(
            [this](const FeatValueIncreasedEventArgs& args) { OnFeatValueIncreased(args); });
        m_handlersRegistered = true;
    }
    m_view->Show(m_featsController->GetFeats());
}

void FeatsTabPresenter::HideFeatsTab() {
    RemoveHandlers();
    m_view->Hide();
}

void FeatsTabPresenter::TearDown() { RemoveHandlers(); }

void FeatsTabPresenter::RemoveHandlers() {
    // Hiding, tear-down and the destructor all end here, so later calls must do nothing.
    if (!m_handlersRegistered) return;
    m_eventManager->RemoveHandler<FeatClaimedEventArgs>(m_claimedKey);
    m_eventManager->RemoveHandler<FeatValueIncreasedEventArgs>(m_increasedKey);
    m_handlersRegistered = false;
}

// During a claim-all this runs once per recorded claim while the tab is shown, so the button turns
// inactive as soon as no unclaimed reward is left.
void FeatsTabPresenter::OnFeatClaimed(const FeatClaimedEventArgs&) {
    if (m_badge != nullptr) m_badge->UpdateVisibility(true);
    m_view->SetClaimAllButtonActive(m_featsController->HasUnclaimedRewards());
}

void FeatsTabPresenter::OnFeatValueIncreased(const FeatValueIncreasedEventArgs& args) {
    if (std::shared_ptr<FeatModel> feat = m_featsController->GetFeat(args.FeatId)) m_view->RefreshView(feat);
}

Runtime::Task<void> FeatsTabPresenter::OnClaimAllClicked() {
    // The code after the await reads these local copies instead of the members, since the
    // presenter may be gone by then.
    std::shared_ptr<IFeatsTabView> view = m_view;
    std::shared_ptr<IFeatsController> controller = m_featsController;
    co_await m_claimAllHandler->ClaimAll(view->GetBaseRenderQueue());
    view->CreateScrollItems(controller->GetFeats());
}

// The one claim handler built here is shared by all presenters of this factory. The event manager
// is copied into it first and moved into the member last, which relies on the declaration order of
// the members.
FeatsTabFactory::FeatsTabFactory(std::shared_ptr<IFeatsController> featsController,
                                 std::shared_ptr<IFeatRewardSystem> rewardSystem,
                                 std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_featsController(featsController),
      m_claimAllHandler(
          std::make_shared<FeatsClaimAllRewardsHandler>(featsController, std::move(rewardSystem), eventManager)),
      m_eventManager(std::move(eventManager)) {}

std::shared_ptr<FeatsTabPresenter> FeatsTabFactory::CreatePresenter(
    std::shared_ptr<IFeatsTabView> view, std::shared_ptr<INotificationBadgePresenter> badge) {
    return std::make_shared<FeatsTabPresenter>(std::move(view), std::move(badge), m_featsController, m_claimAllHandler,
                                               m_eventManager);
}

// With 3 of 12 reached the bar gets 0.25. The result is not clamped, so 15 of 10 gives 1.5.
float FeatModelExtensions::GetProgressBarValue(const FeatModel& feat) {
    if (feat.DisplayTierProgressInSteps || feat.TargetValue == 0) return 0.0f;
    return static_cast<float>(feat.CurrentValue) / static_cast<float>(feat.TargetValue);
}

std::string FeatModelExtensions::GetProgressLabelText(const FeatModel& feat,
                                                      Frameworks::Localization::ILocale& locale) {
    const int32_t current = feat.DisplayTierProgressInSteps ? 0 : feat.CurrentValue;
    const int32_t target = feat.DisplayTierProgressInSteps ? 1 : feat.TargetValue;
    return locale.ConvertNumberToString(current) + "/" + locale.ConvertNumberToString(target);
}

}  // namespace Brask::Tezra::Feats
