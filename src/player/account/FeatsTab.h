#pragma once
// The feats tab of the profile set-up popup: its presenter, its factory, the claim-all routine
// and the progress texts of a feat.
//
// Claim-all goes through the feats in list order and records a claim only after its rewards were
// handed out. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "player/account/ports/progression/FeatsPorts.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
}

namespace Brask::Tezra::Feats {

class FeatsClaimAllRewardsHandler {
public:
    static constexpr int32_t REWARD_RENDER_QUEUE_OFFSET = 300;

    FeatsClaimAllRewardsHandler(std::shared_ptr<IFeatsController> featsController,
                                std::shared_ptr<IFeatRewardSystem> rewardSystem,
                                std::shared_ptr<GameStates::IEventManager> eventManager);
    // Fails with the first error, leaving later feats unclaimed.
    Runtime::Task<void> ClaimAll(int32_t baseRenderQueue);

private:
    std::shared_ptr<IFeatsController> m_featsController;
    std::shared_ptr<IFeatRewardSystem> m_rewardSystem;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
};

class FeatsTabPresenter {
public:
    FeatsTabPresenter(std::shared_ptr<IFeatsTabView> view, std::shared_ptr<INotificationBadgePresenter> badge,
                      std::shared_ptr<IFeatsController> featsController,
                      std::shared_ptr<FeatsClaimAllRewardsHandler> claimAllHandler,
                      std::shared_ptr<GameStates::IEventManager> eventManager);
    ~FeatsTabPresenter();

    void Initialize(std::shared_ptr<UI::UIInteractionLayer> interactionLayer);
    void ShowFeatsTab();
    void HideFeatsTab();
    void TearDown();

private:
    void RemoveHandlers();
    void OnFeatClaimed(const FeatClaimedEventArgs& args);
    void OnFeatValueIncreased(const FeatValueIncreasedEventArgs& args);
    Runtime::Task<void> OnClaimAllClicked();

    std::shared_ptr<IFeatsTabView> m_view;
    std::shared_ptr<INotificationBadgePresenter> m_badge;
    std::shared_ptr<IFeatsController> m_featsController;
    std::shared_ptr<FeatsClaimAllRewardsHandler> m_claimAllHandler;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    bool m_handlersRegistered = false;
    GameStates::EventHandlerKey m_claimedKey{};
    GameStates::EventHandlerKey m_increasedKey{};
};

class FeatsTabFactory {
public:
    FeatsTabFactory(std::shared_ptr<IFeatsController> featsController, std::shared_ptr<IFeatRewardSystem> rewardSystem,
                    std::shared_ptr<GameStates::IEventManager> eventManager);
    std::shared_ptr<FeatsTabPresenter> CreatePresenter(std::shared_ptr<IFeatsTabView> view,
                                                       std::shared_ptr<INotificationBadgePresenter> badge);

private:
    std::shared_ptr<IFeatsController> m_featsController;
    std::shared_ptr<FeatsClaimAllRewardsHandler> m_claimAllHandler;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
};

struct FeatModelExtensions {
    // 0 for a feat shown in tier steps, else current / target (a target of 0 gives 0).
    static float GetProgressBarValue(const FeatModel& feat);
    // "current/target" (in tier steps "0/1") with the locale's digits.
    static std::string GetProgressLabelText(const FeatModel& feat, Frameworks::Localization::ILocale& locale);
};

}  // namespace Brask::Tezra::Feats
