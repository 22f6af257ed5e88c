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
    RewardFlowGuard(const RewardFlowGuard&) = delete;
    RewardFlowGuard& operator=(const RewardFlowGuard&) = delete;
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

RewardsTabPresenter::RewardsTabPresenter(Services services, Blueprints::SeasonPtr season)
    : m_services(std::move(services)), m_season(std::move(season)) {
    if (!m_services.View) throw Runtime::ArgumentNullException("view");
    if (!m_services.Source) throw Runtime::ArgumentNullException("source");
    if (!m_services.PassPurchasePopupFactory) throw Runtime::ArgumentNullException("passPurchasePopupFactory");
    if (!m_services.Data) throw Runtime::ArgumentNullException("seasonPassData");
    if (!m_services.Logger) throw Runtime::ArgumentNullException("logger");
    if (!m_season) throw Runtime::ArgumentNullException("season");
}

RewardsTabPresenter::~RewardsTabPresenter() { Unsubscribe(); }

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

bool RewardsTabPresenter::ShouldDisplayUnlockEndChest() const {
    return m_currentMilestoneIndex == static_cast<int32_t>(m_rewardTierElements.size()) &&
           m_services.Data->UnlockedEndChestForSeasonId != SeasonId();
}

bool RewardsTabPresenter::CanTriggerVipUnlockSequence() const {
    return m_services.Data->SeenVipTrackAnimationForSeasonId != SeasonId();
}

void RewardsTabPresenter::SaveUnlockedState() { m_services.Data->UnlockedEndChestForSeasonId = SeasonId(); }

std::vector<Runtime::Guid> RewardsTabPresenter::PendingClaims() const {
    const SeasonPassData& data = *m_services.Data;
    std::vector<Runtime::Guid> ids;
    if (data.TierRewardClaimsPendingForSeasonId != SeasonId()) return ids;
    for (const std::string& text : data.TierRewardClaimsPending) {
        Runtime::Guid id;
        if (Runtime::Guid::TryParse(text, id)) ids.push_back(id);
    }
    return ids;
}

void RewardsTabPresenter::SetPendingClaims(const std::vector<Runtime::Guid>& ids) {
    SeasonPassData& data = *m_services.Data;
    data.TierRewardClaimsPending.clear();
    if (ids.empty()) {
        data.TierRewardClaimsPendingForSeasonId.reset();
        return;
    }
    data.TierRewardClaimsPendingForSeasonId = SeasonId();
    for (const Runtime::Guid& id : ids) data.TierRewardClaimsPending.push_back(id.ToString());
}

std::vector<Runtime::Guid> RewardsTabPresenter::SettlePendingClaims(const std::vector<Runtime::Guid>& serverClaims) {
    std::vector<Runtime::Guid> claimed;
    for (const Runtime::Guid& id : PendingClaims())
        if (std::find(serverClaims.begin(), serverClaims.end(), id) != serverClaims.end()) claimed.push_back(id);
    // Those claimed stay recorded until the hand-out starts.
    SetPendingClaims(claimed);
    return claimed;
}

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
    if (hasEndChests && m_services.EndChestBadgeResolver) endChestResolvers.push_back(m_services.EndChestBadgeResolver);
    const bool lastTierReached = m_currentMilestoneIndex == static_cast<int32_t>(m_rewardTierElements.size());
    m_services.View->Initialize(m_rewardTierElements, m_seasonPoints, m_claimedRewards, m_isPremiumAvailable,
                                lastTierReached, hasEndChests, endChestResolvers, m_services.Locale);
    if (m_isPremiumAvailable) SetupVipTrackVisuals(CanTriggerVipUnlockSequence());

    // Another season's claims are not handed out against this season's tiers.
    if (m_services.Data->TierRewardClaimsPendingForSeasonId &&
        m_services.Data->TierRewardClaimsPendingForSeasonId != SeasonId())
        SetPendingClaims({});
    const bool showClaimAll = HasClaimAll();
    Badges::BadgeResolvers tabResolvers;
    if (m_services.RewardBadgeResolver) tabResolvers.push_back(m_services.RewardBadgeResolver);
    if (m_services.EndChestBadgeResolver) tabResolvers.push_back(m_services.EndChestBadgeResolver);
    m_services.View->SetRewardsTabNotification(std::move(tabResolvers));
    m_services.View->Refresh(m_claimedRewards, m_seasonPoints, m_currentMilestoneIndex, showClaimAll,
                             ShouldDisplayUnlockEndChest());
    FireUpdateEndChestPoints();
    if (hasEndChests && !m_services.Data->HasSeenEndChestFtue) {
        m_services.View->GoToEndChest();
        m_services.Data->HasSeenEndChestFtue = true;
    }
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
    m_services.Data->SeenVipTrackAnimationForSeasonId = SeasonId();
}

Runtime::Task<std::optional<std::vector<Runtime::Guid>>> RewardsTabPresenter::ClaimAsync() {
    auto self = shared_from_this();
    IRewardsTabSource& source = *m_services.Source;
    const Runtime::CancellationToken token = m_services.View->GetViewCancellationToken();
    std::optional<std::vector<Runtime::Guid>> before = co_await source.TryReadServerClaimsAsync(token);
    if (!before) {
        // The reader has logged the failure.
        m_services.Logger->LogWarning("[SeasonPass] The claimed tier rewards could not be read; nothing was claimed",
                                      {});
        co_return std::nullopt;
    }
    std::vector<Runtime::Guid> give = SettlePendingClaims(*before);
    std::vector<Runtime::Guid> asked = give;
    for (const Runtime::Guid& id : source.ClaimableRewards())
        if (std::find(before->begin(), before->end(), id) == before->end() &&
            std::find(asked.begin(), asked.end(), id) == asked.end())
            asked.push_back(id);
    SetPendingClaims(asked);
    source.SaveDocument();

    const auto add = [&give](const Runtime::Guid& id) {
        if (std::find(give.begin(), give.end(), id) == give.end()) give.push_back(id);
    };
    std::vector<Runtime::Guid> answered;
    std::exception_ptr claimFailure;
    try {
        answered = co_await source.ClaimAllAsync();
    } catch (...) {
        claimFailure = std::current_exception();
    }
    if (claimFailure) m_services.Logger->LogException(claimFailure);
    // An answer names what its own attempt claimed; an earlier attempt of the same request may
    // have claimed the rest (its answer lost): the server's claims tell.
    for (const Runtime::Guid& id : answered) add(id);
    std::optional<std::vector<Runtime::Guid>> after = co_await source.TryReadServerClaimsAsync(token);
    if (after) {
        for (const Runtime::Guid& id : SettlePendingClaims(*after)) add(id);
    } else {
        // The rest of the record stays for the next opening or press.
        m_services.Logger->LogWarning(
            "[SeasonPass] The tier claim's outcome could not be read; it is settled at the next opening", {});
    }
    if (claimFailure && give.empty()) co_return std::nullopt;
    co_return give;
}

Runtime::Task<std::optional<std::vector<Runtime::Guid>>> RewardsTabPresenter::SettleRecordedClaimAsync() {
    auto self = shared_from_this();
    std::optional<std::vector<Runtime::Guid>> claims =
        co_await m_services.Source->TryReadServerClaimsAsync(m_services.View->GetViewCancellationToken());
    if (!claims) co_return std::nullopt;
    std::vector<Runtime::Guid> give = SettlePendingClaims(*claims);
    if (give.empty()) {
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
        if (!toGive) co_return;
        std::vector<Runtime::Guid> newIds = std::move(*toGive);
        // The server's claims as they stand now, for the tab.
        try {
            co_await source.RefreshCacheAsync(view->GetViewCancellationToken());
        } catch (...) {
            m_services.Logger->LogException(std::current_exception());
        }
        // They leave the record with no wait before the hand-out starts.
        std::vector<Runtime::Guid> stillPending;
        for (const Runtime::Guid& id : PendingClaims())
            if (std::find(newIds.begin(), newIds.end(), id) == newIds.end()) stillPending.push_back(id);
        SetPendingClaims(stillPending);
        m_seasonPoints = source.SeasonPoints();
        m_currentMilestoneIndex = source.MilestoneIndex(m_seasonPoints);
        co_await source.ShowHandoutAsync(m_currentMilestoneIndex, m_isPremiumAvailable, newIds);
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
        OnRefresh();
        view->SetIsRewardFlowActive(false);
        view->SetEventSystemInput(true);
        guard.Release();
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
        failure = std::current_exception();
    }
    view->SetEventSystemInput(true);
    if (failure) m_services.Logger->LogException(failure);
}

Runtime::Task<void> RewardsTabPresenter::OnGetSeasonPassButtonClicked() {
    auto self = shared_from_this();
    if (m_services.Source->TryBlockIap() || HasOpenPurchasePopup()) co_return;
    std::shared_ptr<Screens::PassPurchasePresenter> purchase =
        m_services.PassPurchasePopupFactory->Create(PURCHASE_ENTRY_POINT);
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
        OnPurchaseClosed();
    }
}

void RewardsTabPresenter::OnPurchaseClosed() {
    m_purchaseSuccess.Disconnect();
    m_purchaseClosed.Disconnect();
    m_passPurchasePresenter.reset();
}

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
