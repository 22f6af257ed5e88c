#pragma once
// The rewards tab of the season-pass main screen: RewardsTabPresenter reads the player's tiers,
// claims and premium state and drives the view behind IRewardsTabView (the row of reward groups,
// the progress bars, the end chest and the claim-all and get-pass buttons).
//
// The claim-all flow marks the view's reward flow active (the view keeps input off meanwhile)
// under a guard that clears the flag and turns input back on on every path; a failure is logged.
// When the season has ended by the time the claims are back, input stays off for the main
// screen's season-end flow.
//
// A claim whose answer is lost (cut, unreadable) may still have been granted by the server, and
// an answer may come from a retry after an attempt that got through. Before the claim goes out,
// the flow reads the server's claims and records in the season pass section of the player
// document the claimable rewards the server does not hold claimed yet, saving the document before
// the request. After the claim, answered or not, the server's claims are read again: the ids the
// answer names and the recorded ids the server holds claimed are handed out once, the other
// recorded ids were not claimed (the button stays for them); a failed read keeps the record, which
// the next tab opening (a restart too) or press settles the same way. An id the server held
// claimed before the claim is never recorded, so a reward given earlier is not given again. The
// ids handed out leave the record just before the hand-out starts, with no wait between; a record
// of another season (the claim of a season that ended before it was settled) is left for the
// grace-period claim of that season (see season_pass/core/TierClaimRecord.h). When the server's claims cannot be read
// before the claim, nothing is claimed (the failure is logged). The get-pass flow listens to the purchase popup before
// it waits on it.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Event.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "season_pass/badges/BadgeStateResolver.h"
#include "season_pass/core/SeasonTiers.h"
#include "season_pass/core/TierClaimRecord.h"
#include "season_pass/ui/MilestoneWidgets.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::SeasonPass {
class SeasonPassData;
}
namespace Brask::Tezra::SeasonPass::Screens {
class IPassPurchasePopupFactory;
class PassPurchasePresenter;
}  // namespace Brask::Tezra::SeasonPass::Screens

namespace Brask::Tezra::SeasonPass::MainScreen {

using RewardWidgetState = Rewards::UI::Widgets::RewardWidgetState;

using AnimationCallback = std::function<void(bool isPlaying)>;

class IRewardsTabView {
public:
    virtual ~IRewardsTabView() = default;
    std::function<void()> OnClaimAllRewardsButtonClicked;
    std::function<void()> OnGetSeasonPassButtonClicked;
    std::function<void()> OnRefresh;
    std::function<void()> OnEndChestClicked;
    AnimationCallback OnPlayAnimation;

    virtual bool IsRewardFlowActive() const = 0;
    virtual void SetIsRewardFlowActive(bool active) = 0;
    // The scene's event system.
    virtual void SetEventSystemInput(bool enabled) = 0;
    virtual void Initialize(const std::vector<Tiers::RewardTierElement>& elements, int64_t seasonPoints,
                            const std::vector<Runtime::Guid>& claimedRewards, bool isPremiumAvailable,
                            bool isLastTierReached, bool hasEndChests, Badges::BadgeResolvers endChestResolvers,
                            std::shared_ptr<Frameworks::Localization::ILocale> locale) = 0;
    virtual void TriggerVipTrackUnlockSequence(AnimationCallback callback, float delaySeconds) = 0;
    virtual void SetVipRewardGroupsToUnlockState(RewardWidgetState state) = 0;
    // Completes when the player has closed the completion screen.
    virtual Runtime::Task<void> ShowEventCompletePopup() = 0;
    virtual Runtime::CancellationToken GetViewCancellationToken() = 0;
    virtual void Refresh(const std::vector<Runtime::Guid>& claimedRewards, int64_t seasonPoints, int32_t milestoneIndex,
                         bool showClaimAll, bool playEndChestUnlock) = 0;
    virtual void SetRewardsTabNotification(Badges::BadgeResolvers resolvers) = 0;
    virtual void GoToEndChest() = 0;
};

// What the tab reads and does over the season-pass services, for the season it shows.
class IRewardsTabSource {
public:
    virtual ~IRewardsTabSource() = default;
    // Of the cached player pass; empty without one.
    virtual std::vector<Runtime::Guid> ClaimedRewards() = 0;
    virtual int64_t SeasonPoints() = 0;
    virtual int32_t MilestoneIndex(int64_t seasonPoints) = 0;
    virtual bool IsPremiumAvailable() = 0;
    // Whether any reward waits to be claimed.
    virtual bool HasClaimableRewards() = 0;
    // The reached tier rewards the cached pass does not hold claimed.
    virtual std::vector<Runtime::Guid> ClaimableRewards() = 0;
    // The server's claimed rewards of the season from a read that answered; none when the read
    // failed or the game runs offline.
    virtual Runtime::Task<std::optional<std::vector<Runtime::Guid>>> TryReadServerClaimsAsync(
        Runtime::CancellationToken token) = 0;
    // Writes the player document to the device now.
    virtual void SaveDocument() = 0;
    virtual std::vector<Tiers::RewardTierElement> TierElements() = 0;
    virtual int32_t TotalSeasonRewardsCount() = 0;
    // The server claims every claimable tier reward and answers the ids claimed now.
    virtual Runtime::Task<std::vector<Runtime::Guid>> ClaimAllAsync() = 0;
    virtual Runtime::Task<void> ShowHandoutAsync(int32_t milestoneIndex, bool isPremium,
                                                 std::vector<Runtime::Guid> newIds) = 0;
    virtual Runtime::Task<void> RefreshCacheAsync(Runtime::CancellationToken token) = 0;
    virtual bool IsSeasonOver() = 0;
    // True when purchases are blocked (the block's notice is shown).
    virtual bool TryBlockIap() = 0;
    // Answers true when the pass was bought from the chest popup.
    virtual Runtime::Task<bool> LaunchEndChestAsync(bool isFeaturedUnlocked) = 0;
    // Raised when the claimer reports the last tier reached.
    virtual Runtime::EventSource<>& ReachedLastTier() = 0;
};

class RewardsTabPresenter : public std::enable_shared_from_this<RewardsTabPresenter> {
public:
    static constexpr const char* PURCHASE_ENTRY_POINT = "season_pass_screen";
    static constexpr float VIP_UNLOCK_DELAY_ON_OPEN = 1.5f;
    static constexpr float VIP_UNLOCK_DELAY_AFTER_PURCHASE = 0.5f;

    struct Services {
        std::shared_ptr<IRewardsTabView> View;
        std::shared_ptr<IRewardsTabSource> Source;
        std::shared_ptr<Screens::IPassPurchasePopupFactory> PassPurchasePopupFactory;
        // The season pass section of the player document.
        std::shared_ptr<SeasonPassData> Data;
        std::shared_ptr<Badges::INotificationBadgeStateResolver> RewardBadgeResolver;
        std::shared_ptr<Badges::INotificationBadgeStateResolver> EndChestBadgeResolver;
        std::shared_ptr<Frameworks::Localization::ILocale> Locale;
        std::shared_ptr<Commons::Logging::IDebugLogger> Logger;
    };

    // ArgumentNullException naming the first missing service (the locale and the badge resolvers
    // may be empty).
    RewardsTabPresenter(Services services, Blueprints::SeasonPtr season);
    virtual ~RewardsTabPresenter();

    // Hooks the view's callbacks; the main screen calls it once it holds the presenter.
    void Subscribe();
    void Unsubscribe();

    void Initialize();
    void OnRefresh();

    Runtime::Task<void> OnClaimAllRewardsButtonClicked();
    Runtime::Task<void> OnGetSeasonPassButtonClicked();
    Runtime::Task<void> OnEndChestClicked();

    bool HasOpenPurchasePopup() const noexcept { return m_passPurchasePresenter != nullptr; }
    bool IsInitialized() const noexcept { return m_initialized; }
    const std::vector<Runtime::Guid>& ClaimedRewards() const noexcept { return m_claimedRewards; }

    // The view's animation callback, for the main screen's buttons.
    AnimationCallback& IsPlayingAnimationCallback() { return m_services.View->OnPlayAnimation; }
    std::function<void()> UpdateEndChestPoints;

private:
    bool HasEndChests() const;
    bool ShouldDisplayUnlockEndChest() const;
    bool CanTriggerVipUnlockSequence() const;
    void SaveUnlockedState();
    void SetupVipTrackVisuals(bool playUnlock);
    void OnVIPTicketBought();
    void OnPurchaseClosed();
    void FireUpdateEndChestPoints();
    std::string SeasonId() const;
    // This season's recorded claim (empty without one).
    std::vector<Runtime::Guid> PendingClaims() const;
    // Settles an earlier claim, then claims; the ids to hand out, none when the flow ends without
    // a hand-out.
    Runtime::Task<std::optional<std::vector<Runtime::Guid>>> ClaimAsync();
    // Settles a claim recorded before the tab opened.
    Runtime::Task<std::optional<std::vector<Runtime::Guid>>> SettleRecordedClaimAsync();
    // The claim-all flow (`claim`) or the settling of a recorded claim at the tab's opening.
    Runtime::Task<void> RunRewardFlowAsync(bool claim);
    bool HasClaimAll();

    Services m_services;
    Blueprints::SeasonPtr m_season;
    // Made once the services are checked.
    std::optional<Tiers::TierClaimRecord> m_record;
    std::vector<Tiers::RewardTierElement> m_rewardTierElements;
    bool m_isPremiumAvailable = false;
    bool m_initialized = false;
    int64_t m_seasonPoints = 0;
    int32_t m_currentMilestoneIndex = 0;
    std::vector<Runtime::Guid> m_claimedRewards;
    std::shared_ptr<Screens::PassPurchasePresenter> m_passPurchasePresenter;
    Runtime::Connection m_purchaseSuccess;
    Runtime::Connection m_purchaseClosed;
    Runtime::Connection m_reachedLastTier;
};

}  // namespace Brask::Tezra::SeasonPass::MainScreen
