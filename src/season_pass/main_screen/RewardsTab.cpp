/*
 * Keeps one season's reward tiers and claims on the rewards view and runs the claim, pass-purchase
 * and end-chest actions started there. Initialize copies the source's state into members;
 * OnRefresh later reads that state again, except the tier elements, and pushes it to the view. A
 * claim-all press and a recorded claim found at opening both go through RunRewardFlowAsync, which
 * gets the ids from m_record, hands them out and refreshes. Which unlock animations have played is
 * remembered per season in the player data. The presenter must be owned by a shared_ptr before
 * Subscribe or a reward flow runs.
 */
#include "season_pass/main_screen/RewardsTab.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "player/sections/season_pass/SeasonPassData.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "season_pass/screens/PassPurchasePopup.h"
#include "season_pass/screens/ReminderPopupViews.h"

namespace Brask::Tezra::SeasonPass::MainScreen {

namespace {

// Clears the reward flow and gives input back when the flow leaves early; the normal ends decide
// themselves (a season that has ended keeps input off).
class RewardFlowGuard {
public:
    explicit RewardFlowGuard(IRewardsTabView& view) : m_view(view) { m_view.SetIsRewardFlowActive(true); }
    // A copy would end the same flow a second time from its own destructor.
    RewardFlowGuard(const RewardFlowGuard&) = delete;
    RewardFlowGuard& operator=(const RewardFlowGuard&) = delete;
    // The guard is a local of the coroutine, so this runs on an early co_return and after a caught
    // exception alike. Once Release has been called it does nothing, and the caller must have
    // dealt with both the flag and input.
    ~RewardFlowGuard() {
        if (m_released) return;
        m_view.SetIsRewardFlowActive(false);
        m_view.SetEventSystemInput(true);
    }
    void Release() { m_released = true; }

private:
    IRewardsTabView& m_view;
    bool m_released = false;
};

}  // namespace

// The other methods, and the destructor through Unsubscribe, use these services without checking
// them again. A throw here means the destructor never runs, so Unsubscribe cannot meet a null
// view.
RewardsTabPresenter::RewardsTabPresenter(Services services, Blueprints::SeasonPtr season)
    : m_services(std::move(services)), m_season(std::move(season)) {
    if (!m_services.View) throw Runtime::ArgumentNullException("view");
    if (!m_services.Source) throw Runtime::ArgumentNullException("source");
    if (!m_services.PassPurchasePopupFactory) throw Runtime::ArgumentNullException("passPurchasePopupFactory");
    if (!m_services.Data) throw Runtime::ArgumentNullException("seasonPassData");
    if (!m_services.Logger) throw Runtime::ArgumentNullException("logger");
    if (!m_season) throw Runtime::ArgumentNullException("season");
    m_record.emplace(m_services.Data, m_services.Logger);
}

RewardsTabPresenter::~RewardsTabPresenter() { Unsubscribe(); }

// The presenter owns the view and the view stores these callbacks, so capturing a shared_ptr would
// form a cycle that keeps both alive. It cannot move into the constructor: weak_from_this is empty
// until a shared_ptr owns the object, and each callback would then do nothing.
void RewardsTabPresenter::Subscribe() {
    std::weak_ptr<RewardsTabPresenter> weak = weak_from_this();
    IRewardsTabView& view = *m_services.View;
    view.OnClaimAllRewardsButtonClicked = [weak] {
        if (auto self = weak.lock()) (void)self->OnClaimAllRewardsButtonClicked();
    };
    view.OnGetSeasonPassButtonClicked = [weak] {
        if (auto self = weak.lock()) (void)self->OnGetSeasonPassButtonClicked();
    };
    view.OnRefresh = [weak] {
        if (auto self = weak.lock()) self->OnRefresh();
    };
    view.OnEndChestClicked = [weak] {
        if (auto self = weak.lock()) (void)self->OnEndChestClicked();
    };
    // Dropping the stored season id lets ShouldDisplayUnlockEndChest pass again, so the next
    // refresh can play the chest unlock.
    m_reachedLastTier = m_services.Source->ReachedLastTier().Subscribe([weak] {
        if (auto self = weak.lock()) self->m_services.Data->UnlockedEndChestForSeasonId.reset();
    });
}

void RewardsTabPresenter::Unsubscribe() {
    IRewardsTabView& view = *m_services.View;
    view.OnClaimAllRewardsButtonClicked = {};
    view.OnGetSeasonPassButtonClicked = {};
    view.OnRefresh = {};
    view.OnEndChestClicked = {};
    m_reachedLastTier.Disconnect();
    m_purchaseSuccess.Disconnect();
    m_purchaseClosed.Disconnect();
}

std::string RewardsTabPresenter::SeasonId() const { return m_season->Id().ToString(); }

bool RewardsTabPresenter::HasEndChests() const { return !m_season->SeasonEndChests.empty(); }

// True once the milestone index equals the number of tiers and this season's unlock is not stored
// yet. With 30 tiers, index 29 gives false and index 30 gives true, until SaveUnlockedState stores
// the season id.
bool RewardsTabPresenter::ShouldDisplayUnlockEndChest() const {
    return m_currentMilestoneIndex == static_cast<int32_t>(m_rewardTierElements.size()) &&
           m_services.Data->UnlockedEndChestForSeasonId != SeasonId();
}

bool RewardsTabPresenter::CanTriggerVipUnlockSequence() const {
    return m_services.Data->SeenVipTrackAnimationForSeasonId != SeasonId();
}

void RewardsTabPresenter::SaveUnlockedState() { m_services.Data->UnlockedEndChestForSeasonId = SeasonId(); }

std::vector<Runtime::Guid> RewardsTabPresenter::PendingClaims() const { return m_record->Pending(SeasonId()); }

// A recorded claim counts even when the source reports nothing claimable, so the player can still
// press the button to settle it.
bool RewardsTabPresenter::HasClaimAll() { return m_services.Source->HasClaimableRewards() || !PendingClaims().empty(); }

void RewardsTabPresenter::FireUpdateEndChestPoints() {
    if (UpdateEndChestPoints) UpdateEndChestPoints();
}

void RewardsTabPresenter::Initialize() {
    IRewardsTabSource& source = *m_services.Source;
    m_claimedRewards = source.ClaimedRewards();
    m_seasonPoints = source.SeasonPoints();
    m_currentMilestoneIndex = source.MilestoneIndex(m_seasonPoints);
    m_isPremiumAvailable = source.IsPremiumAvailable();
    m_rewardTierElements = source.TierElements();

    const bool hasEndChests = HasEndChests();
    Badges::BadgeResolvers endChestResolvers;
    // The chest's own badge needs both an end chest and a resolver, while the tab's list further
    // down takes the same resolver whether or not the season has chests.
    if (hasEndChests && m_services.EndChestBadgeResolver) endChestResolvers.push_back(m_services.EndChestBadgeResolver);
    const bool lastTierReached = m_currentMilestoneIndex == static_cast<int32_t>(m_rewardTierElements.size());
    m_services.View->Initialize(m_rewardTierElements, m_seasonPoints, m_claimedRewards, m_isPremiumAvailable,
                                lastTierReached, hasEndChests, endChestResolvers, m_services.Locale);
    // Without premium the VIP track is left as the view's Initialize set it up. With premium the
    // unlock sequence plays on one opening per season, and later openings go straight to the
    // unlocked state.
    if (m_isPremiumAvailable) SetupVipTrackVisuals(CanTriggerVipUnlockSequence());

    // Another season's claim is not handed out against this season's tiers: it stays for the
    // grace-period claim of its season, which settles it.
    const bool showClaimAll = HasClaimAll();
    Badges::BadgeResolvers tabResolvers;
    if (m_services.RewardBadgeResolver) tabResolvers.push_back(m_services.RewardBadgeResolver);
    if (m_services.EndChestBadgeResolver) tabResolvers.push_back(m_services.EndChestBadgeResolver);
    m_services.View->SetRewardsTabNotification(std::move(tabResolvers));
    m_services.View->Refresh(m_claimedRewards, m_seasonPoints, m_currentMilestoneIndex, showClaimAll,
                             ShouldDisplayUnlockEndChest());
    FireUpdateEndChestPoints();
    // The flag lives in the player data and not per season, so the view jumps to the chest once
    // and not again in a later season.
    if (hasEndChests && !m_services.Data->HasSeenEndChestFtue) {
        m_services.View->GoToEndChest();
        m_services.Data->HasSeenEndChestFtue = true;
    }
    // Set before the recorded claim is settled, because that flow calls OnRefresh, which returns
    // at once while this is false. It also keeps a refresh raised by the view during the set-up
    // above from running on half-filled state.
    m_initialized = true;
    if (!PendingClaims().empty()) (void)RunRewardFlowAsync(false);
}

void RewardsTabPresenter::OnRefresh() {
    if (!m_initialized) return;
    IRewardsTabSource& source = *m_services.Source;
    m_claimedRewards = source.ClaimedRewards();
    m_seasonPoints = source.SeasonPoints();
    m_isPremiumAvailable = source.IsPremiumAvailable();
    m_currentMilestoneIndex = source.MilestoneIndex(m_seasonPoints);
    const bool showClaimAll = HasClaimAll();
    // Taken after the milestone index is updated and before SaveUnlockedState below. Saving first
    // would make this false and the unlock would never reach the view.
    const bool unlockChest = ShouldDisplayUnlockEndChest();
    m_services.View->Refresh(m_claimedRewards, m_seasonPoints, m_currentMilestoneIndex, showClaimAll, unlockChest);
    FireUpdateEndChestPoints();
    m_services.Data->HasUnClaimedRewards = showClaimAll;
    if (unlockChest) SaveUnlockedState();
}

void RewardsTabPresenter::SetupVipTrackVisuals(bool playUnlock) {
    if (!playUnlock) {
        m_services.View->SetVipRewardGroupsToUnlockState(RewardWidgetState::Unlocked);
        return;
    }
    m_services.View->TriggerVipTrackUnlockSequence(m_services.View->OnPlayAnimation, VIP_UNLOCK_DELAY_ON_OPEN);
    // Stored as soon as the sequence is triggered, so the next Initialize for this season takes
    // the branch above.
    m_services.Data->SeenVipTrackAnimationForSeasonId = SeasonId();
}

Runtime::Task<std::optional<std::vector<Runtime::Guid>>> RewardsTabPresenter::ClaimAsync() {
    // Holds the presenter, and m_record with it, until the awaited claim has finished.
    auto self = shared_from_this();
    std::shared_ptr<IRewardsTabSource> source = m_services.Source;
    const Runtime::CancellationToken token = m_services.View->GetViewCancellationToken();
    Tiers::TierClaimRecord::Claim claim;
    // Only the reads of the server's claims carry the view's token; the claim request further down
    // is given none.
    claim.ReadServerClaims = [source, token] { return source->TryReadServerClaimsAsync(token); };
    claim.Claimable = [source] { return source->ClaimableRewards(); };
    claim.SaveDocument = [source] { source->SaveDocument(); };
    claim.ClaimAll = [source] { return source->ClaimAllAsync(); };
    co_return co_await m_record->ClaimAsync(SeasonId(), std::move(claim));
}

Runtime::Task<std::optional<std::vector<Runtime::Guid>>> RewardsTabPresenter::SettleRecordedClaimAsync() {
    auto self = shared_from_this();
    std::shared_ptr<IRewardsTabSource> source = m_services.Source;
    const Runtime::CancellationToken token = m_services.View->GetViewCancellationToken();
    std::optional<std::vector<Runtime::Guid>> give =
        co_await m_record->SettleAsync(SeasonId(), [source, token] { return source->TryReadServerClaimsAsync(token); });
    if (!give) co_return std::nullopt;
    // An empty list means that the claim is settled with nothing to hand out. The tab is refreshed
    // here because the caller stops on nullopt before reaching its own refresh.
    if (give->empty()) {
        OnRefresh();
        co_return std::nullopt;
    }
    co_return give;
}

Runtime::Task<void> RewardsTabPresenter::OnClaimAllRewardsButtonClicked() { return RunRewardFlowAsync(true); }

Runtime::Task<void> RewardsTabPresenter::RunRewardFlowAsync(bool claim) {
    auto self = shared_from_this();
    std::shared_ptr<IRewardsTabView> view = m_services.View;
    IRewardsTabSource& source = *m_services.Source;
    RewardFlowGuard guard(*view);
    bool showCompletion = false;
    try {
        std::optional<std::vector<Runtime::Guid>> toGive;
        if (claim) {
            toGive = co_await ClaimAsync();
        } else {
            toGive = co_await SettleRecordedClaimAsync();
        }
        // No ids to give ends the flow here, and the guard clears the flag and turns input on.
        if (!toGive) co_return;
        std::vector<Runtime::Guid> newIds = std::move(*toGive);
        // The server's claims as they stand now, for the tab.
        try {
            // A failed refresh is logged and the flow goes on: the ids are already settled, so the
            // player still gets the hand-out, though points and index may then come from the older
            // cache.
            co_await source.RefreshCacheAsync(view->GetViewCancellationToken());
        } catch (...) {
            m_services.Logger->LogException(std::current_exception());
        }
        // They leave the record with no wait before the hand-out starts.
        m_record->Remove(SeasonId(), newIds);
        m_seasonPoints = source.SeasonPoints();
        m_currentMilestoneIndex = source.MilestoneIndex(m_seasonPoints);
        co_await source.ShowHandoutAsync(m_currentMilestoneIndex, m_isPremiumAvailable, newIds);
        // Joins the new ids with those known before, each known id added only if absent: new {A,
        // B} and known {B, C} give {A, B, C}. A repeated B would make the count 4 and upset the
        // completion check below.
        std::vector<Runtime::Guid> all = newIds;
        for (const Runtime::Guid& id : m_claimedRewards)
            if (std::find(all.begin(), all.end(), id) == all.end()) all.push_back(id);
        m_claimedRewards = all;
        if (source.IsSeasonOver()) {
            // Input stays off: the main screen's season-end flow turns it on and leaves.
            guard.Release();
            view->SetIsRewardFlowActive(false);
            co_return;
        }
        // Replaces m_claimedRewards with the source's list, which is why the completion check
        // counts the local list instead.
        OnRefresh();
        view->SetIsRewardFlowActive(false);
        view->SetEventSystemInput(true);
        // Released only after the calls above, so if one of them throws, the guard still ends the
        // flow.
        guard.Release();
        // With 60 rewards in the season, 58 known and 2 new ones give 60 and the completion popup
        // follows; 59 would end the flow quietly.
        showCompletion = static_cast<int32_t>(all.size()) == source.TotalSeasonRewardsCount();
    } catch (...) {
        m_services.Logger->LogException(std::current_exception());
        co_return;
    }
    if (!showCompletion) co_return;
    view->SetEventSystemInput(false);
    std::exception_ptr failure;
    try {
        co_await view->ShowEventCompletePopup();
    } catch (...) {
        // Kept for later so that input comes back on first, whether the popup closed normally or
        // failed.
        failure = std::current_exception();
    }
    view->SetEventSystemInput(true);
    if (failure) m_services.Logger->LogException(failure);
}

Runtime::Task<void> RewardsTabPresenter::OnGetSeasonPassButtonClicked() {
    auto self = shared_from_this();
    // The purchase block is asked first, so its notice can show even while a popup is open.
    if (m_services.Source->TryBlockIap() || HasOpenPurchasePopup()) co_return;
    std::shared_ptr<Screens::PassPurchasePresenter> purchase =
        m_services.PassPurchasePopupFactory->Create(PURCHASE_ENTRY_POINT);
    // Stored before the first wait, so a second press during it finds an open popup and stops. The
    // local pointer keeps the popup's presenter alive if OnPurchaseClosed resets the member
    // meanwhile.
    m_passPurchasePresenter = purchase;
    // Listened to before the wait: the popup completes its showing before it raises these.
    std::weak_ptr<RewardsTabPresenter> weak = weak_from_this();
    m_purchaseSuccess = purchase->OnPurchaseSuccess().Subscribe([weak] {
        if (auto presenter = weak.lock()) presenter->OnVIPTicketBought();
    });
    m_purchaseClosed = purchase->OnPopupClosed().Subscribe([weak] {
        if (auto presenter = weak.lock()) presenter->OnPurchaseClosed();
    });
    try {
        co_await purchase->InitializeAsync();
    } catch (...) {
        m_services.Logger->LogException(std::current_exception());
        // A popup that failed to open is treated as closed; otherwise HasOpenPurchasePopup would
        // stay true and block every later press.
        OnPurchaseClosed();
    }
}

void RewardsTabPresenter::OnPurchaseClosed() {
    m_purchaseSuccess.Disconnect();
    m_purchaseClosed.Disconnect();
    m_passPurchasePresenter.reset();
}

// Serves both the purchase popup and the end-chest popup. Storing the season id keeps the next
// opening from playing the unlock again.
void RewardsTabPresenter::OnVIPTicketBought() {
    m_services.View->TriggerVipTrackUnlockSequence(m_services.View->OnPlayAnimation, VIP_UNLOCK_DELAY_AFTER_PURCHASE);
    m_services.Data->SeenVipTrackAnimationForSeasonId = SeasonId();
}

Runtime::Task<void> RewardsTabPresenter::OnEndChestClicked() {
    auto self = shared_from_this();
    const bool featured = m_currentMilestoneIndex == static_cast<int32_t>(m_rewardTierElements.size());
    bool bought = false;
    try {
        bought = co_await m_services.Source->LaunchEndChestAsync(featured);
    } catch (...) {
        // A failed launch leaves `bought` false, so the points and the tab are still refreshed
        // below.
        m_services.Logger->LogException(std::current_exception());
    }
    if (bought) {
        OnVIPTicketBought();
        co_return;
    }
    FireUpdateEndChestPoints();
    OnRefresh();
}

}  // namespace Brask::Tezra::SeasonPass::MainScreen
