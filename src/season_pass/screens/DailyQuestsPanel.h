#pragma once
// The older daily-quests panel of the old daily-quest layout: a full-screen popup with a row of the
// day's quests, the rewards of the quest that completes all daily quests ("CompleteAllDailyQuests",
// the finish-all quest), a counter, a finish-all button that claims that quest, and a countdown to
// the daily refresh. DailyQuestsPanelPresenter holds what the panel shows and claims; the view
// behind IDailyQuestsPanelView holds the items, slots, tweens and the popup itself.
//
// The list is built once, when the panel opens: no quests once the season has ended, else the
// active, not-expired quests (daily ones only with the old layout), the finish-all quest last, and
// at most MaxAmountOfQuests of them looked at. Without a finish-all quest nothing is listed, the
// button stays disabled and no countdown runs. The counter reads "finished/items", where an item is
// finished once it is claimable or claimed; the button is enabled when every item is finished and
// the finish-all quest is claimable. A claim marks the finish-all quest claimed only when the
// server confirmed it; a failed claim keeps its state and the button disabled, and is logged.
// The countdown's expiry closes the panel once it is on top of the popup stack.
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
#include "engine/scene/Ref.h"
#include "rewards/core/IReward.h"
#include "runtime/Event.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "season_pass/badges/BadgeStateResolver.h"
#include "season_pass/screens/QuestElements.h"

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Analytics {
class IFeatureAccessTrackingService;
}
namespace Brask::Tezra::UI::Components {
class ITimeLabelPresenter;
}
namespace Brask::Tezra::SeasonPass::Badges {
class DailyQuestLayoutHandler;
class NotificationBadgeWidget;
class QuestNotificationBadgeProvider;
}  // namespace Brask::Tezra::SeasonPass::Badges

namespace Brask::Tezra::SeasonPass::Screens {

class IDailyQuestsPanelView {
public:
    virtual ~IDailyQuestsPanelView() = default;
    // Runs a frame-stepped routine on the panel's object; it ends with the panel.
    virtual void StartRoutine(Engine::Routine routine) = 0;
    // Cancelled when the panel is destroyed.
    virtual Runtime::CancellationToken DestroyToken() = 0;
    virtual void SetTutorialPointerVisible(bool visible) = 0;
    virtual void SetFinishAllButton(bool visible, bool interactable) = 0;
    virtual void SetBackButtonEnabled(bool enabled) = 0;
    virtual void SetDeviceBackBlocked(bool blocked) = 0;
    virtual void SetNoQuestsLabelVisible(bool visible) = 0;
    // One quest item under the item container.
    virtual void AddQuestItem(const QuestElement& quest) = 0;
    // "OneReward" or "TwoRewards".
    virtual void SetRewardLayout(const std::string& layout) = 0;
    // One untappable reward container per slot, in order.
    virtual void ShowFinishAllRewards(const Tezra::Rewards::RewardList& rewards) = 0;
    virtual void SetCounterLabel(const std::string& text) = 0;
    virtual void ArrangeGrid() = 0;
    virtual void SetQuestsBadge(Badges::BadgeResolvers resolvers) = 0;
    virtual void RefreshQuestsBadge() = 0;
    // The countdown label's presenter; null when the panel has no such label.
    virtual std::shared_ptr<UI::Components::ITimeLabelPresenter> QuestTimeLeftPresenter() = 0;
    // Completes once the panel is on top of the popup stack (at once when it is).
    virtual Runtime::Task<void> WaitUntilOnTopAsync(Runtime::CancellationToken token) = 0;
    virtual void HideAdvisor() = 0;
    // Closes the panel with its hide tween.
    virtual void CloseWithTween() = 0;
    // Resets the content's alpha tween and plays the quests button's tween in that direction.
    virtual void StartTabSwitch(bool toQuests) = 0;
    // Shows the quest content exactly for the quests tab and fades it in.
    virtual void FinishTabSwitch(bool toQuests) = 0;
};

class DailyQuestsPanelPresenter : public std::enable_shared_from_this<DailyQuestsPanelPresenter> {
public:
    static constexpr const char* COMPLETE_ALL_DAILY_QUESTS = "CompleteAllDailyQuests";
    static constexpr const char* ONE_REWARD_LAYOUT = "OneReward";
    static constexpr const char* TWO_REWARDS_LAYOUT = "TwoRewards";
    static constexpr const char* TIME_REMAINING_LOCA_KEY = "Daily-Quest-Time-Remaining";
    static constexpr int32_t DEFAULT_MAX_AMOUNT_OF_QUESTS = 6;

    struct Services {
        std::shared_ptr<Players::PlayerSeasonPassCacheController> CacheController;
        std::shared_ptr<Quests::QuestStateController> QuestStateController;
        std::shared_ptr<Badges::DailyQuestLayoutHandler> DailyQuestLayoutHandler;
        std::shared_ptr<Tiers::SeasonPassTierController> TierController;
        std::shared_ptr<QuestElementFactory> ElementFactory;
        std::shared_ptr<Quests::QuestRewardsProvider> QuestRewardsProvider;
        std::shared_ptr<ClaimHandler> Claims;
        std::shared_ptr<Badges::QuestNotificationBadgeProvider> BadgeProvider;
        // May be empty: no sub-feature is reported then.
        std::shared_ptr<Analytics::IFeatureAccessTrackingService> FeatureTracking;
        std::shared_ptr<Commons::Logging::IDebugLogger> Logger;
    };

    // ArgumentNullException naming the first missing service.
    DailyQuestsPanelPresenter(std::shared_ptr<IDailyQuestsPanelView> view, Blueprints::SeasonPtr season,
                              Services services);
    virtual ~DailyQuestsPanelPresenter() = default;

    int32_t MaxAmountOfQuests = DEFAULT_MAX_AMOUNT_OF_QUESTS;

    // The panel's opening: hides the pointer, shows the disabled button, starts the population and
    // the switch to the quests tab, and hands the badge the daily quests' resolvers.
    void Init();
    void SetInTutorialMode(bool tutorialActive);
    // Claims one quest; ends with the claim's error when it fails.
    Runtime::Task<void> FinishDailyQuestAndClaimRewardAsync(QuestElement quest);
    // The finish-all button's handler: disables the button and claims the finish-all quest; a
    // failure is logged.
    Runtime::Task<void> ClaimFinishAllAsync();
    void SetClaimedState(const QuestElement& quest);
    // Closes the panel with its tween, as going back does.
    void GoToQuest();
    bool QuestItemExists(const QuestElement&) const { return false; }
    void UpdateNotificationBadgeQuestsTab();
    // Going back: hides the advisor, then the popup closes.
    void BackAfterTween();
    // Stops the countdown.
    void TearDown();

    Runtime::EventSource<>& QuestClaimed() noexcept { return m_questClaimed; }

    const std::optional<QuestElement>& FinishAllQuest() const noexcept { return m_finishAllQuest; }
    const std::vector<QuestElement>& ActiveQuestItems() const noexcept { return m_activeQuestItems; }
    bool IsTutorialActive() const noexcept { return m_tutorialActive; }
    // The counter's first number.
    int32_t FinishedItems() const;

private:
    std::vector<QuestElement> GetDailyQuests();
    Engine::Routine Populate();
    Engine::Routine SwitchTab(bool toQuests);
    Engine::Routine CloseWhenOnTop();
    void OnCountdownExpired();
    void UpdateCounterAndButton();

    std::shared_ptr<IDailyQuestsPanelView> m_view;
    Blueprints::SeasonPtr m_season;
    Services m_services;
    std::optional<QuestElement> m_finishAllQuest;
    Tezra::Rewards::RewardList m_finishAllQuestRewards;
    std::vector<QuestElement> m_activeQuestItems;
    std::shared_ptr<UI::Components::ITimeLabelPresenter> m_questTimeLeftPresenter;
    bool m_tutorialActive = false;
    bool m_closing = false;
    Runtime::Event<> m_questClaimed;
};

// A badge for claimable daily quests, wherever it is placed: when it starts, it rebuilds the quest
// badge provider's resolvers (the service locator's unless one was given) and hands its widget the
// daily ones. Without a provider or a widget it logs a warning and shows nothing.
class GUISeasonPassNotification : public KXBehaviour {
public:
    void SetBadgeProvider(std::shared_ptr<Badges::QuestNotificationBadgeProvider> provider) {
        m_badgeProvider = std::move(provider);
    }
    void UpdateSeasonPassNotificationBadge();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("notificationBadgeWidget", s.notificationBadgeWidget);
    }

    Engine::Ref<Badges::NotificationBadgeWidget> notificationBadgeWidget;

protected:
    void Start() override;

private:
    std::shared_ptr<Badges::QuestNotificationBadgeProvider> m_badgeProvider;
};

void RegisterDailyQuestsPanelSceneComponents();

}  // namespace Brask::Tezra::SeasonPass::Screens
