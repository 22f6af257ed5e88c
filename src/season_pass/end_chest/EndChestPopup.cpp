/*
 * Drives the end chest popup from opening to closing and reports whether the pass was bought
 * meanwhile. The launcher gets a presenter from the factory and awaits InitializeAsync, which
 * fills and shows the view, counts up new points and then waits on m_closed. Button handlers run
 * beside that wait: close and a successful purchase end it, while a claim leaves the popup open
 * and refreshes it. The claim starts from the confirmation popup, whose presenter and launcher
 * come first here. Cached and latest points, set by RefreshAsync, decide what is shown and whether
 * anything counts up.
 */
#include "season_pass/end_chest/EndChestPopup.h"

#include <exception>
#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/localization/ILocale.h"
#include "runtime/Exception.h"
#include "runtime/time/TimeSpan.h"
#include "runtime/tasks/Delay.h"
#include "season_pass/analytics/SeasonPassAnalytics.h"
#include "season_pass/badges/BadgeStateResolver.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/SeasonTiers.h"
#include "season_pass/end_chest/SeasonEndChest.h"
#include "season_pass/screens/PassPurchasePopup.h"
#include "season_pass/screens/ReminderPopupViews.h"
#include "ui/core/InputActivation.h"
#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::SeasonPass::EndChest {

namespace ConfirmationPopup {

ConfirmationPresenter::ConfirmationPresenter(std::shared_ptr<IConfirmationView> view,
                                             std::shared_ptr<Frameworks::Localization::ILocale> locale)
    : m_view(std::move(view)), m_locale(std::move(locale)) {
    if (!m_view) throw Runtime::ArgumentNullException("view");
    if (!m_locale) throw Runtime::ArgumentNullException("locale");
    // Added in the constructor because the view binds its buttons to the handlers present when it
    // is shown. The handlers hold a bare this, so Dispose has to remove them before the presenter
    // goes.
    m_closeHandler = m_view->CloseButtonClicked().Add([this] { return OnCloseButtonClicked(); });
    m_collectHandler = m_view->CollectButtonClicked().Add([this] { return OnCollectButtonClicked(); });
}

ConfirmationPresenter::~ConfirmationPresenter() { Dispose(); }

Runtime::Task<void> ConfirmationPresenter::ShowAsync(int32_t seasonPoints, std::function<void()> onCollectCallback) {
    m_onCollectCallback = std::move(onCollectCallback);
    m_view->SetSeasonPoints(m_locale->ConvertNumberToString(seasonPoints));
    co_await m_view->ShowAsync();
}

Runtime::Task<void> ConfirmationPresenter::OnCollectButtonClicked() {
    // Taken out first, so a second click while the popup closes does not collect again.
    if (std::function<void()> callback = std::exchange(m_onCollectCallback, nullptr)) callback();
    co_await m_view->BackAfterTweenAsync();
}

Runtime::Task<void> ConfirmationPresenter::OnCloseButtonClicked() { co_await m_view->BackAfterTweenAsync(); }

// Exchanging each id for 0 makes a repeated call harmless, such as an explicit one followed by the
// destructor's. Dropping the callback also means a later collect click can no longer start a
// claim.
void ConfirmationPresenter::Dispose() {
    m_onCollectCallback = nullptr;
    if (m_closeHandler != 0) m_view->CloseButtonClicked().Remove(std::exchange(m_closeHandler, 0));
    if (m_collectHandler != 0) m_view->CollectButtonClicked().Remove(std::exchange(m_collectHandler, 0));
}

ConfirmationPopupLauncher::ConfirmationPopupLauncher(std::shared_ptr<ConfirmationPresenterFactory> factory)
    : m_endChestPopupFactory(std::move(factory)) {
    if (!m_endChestPopupFactory) throw Runtime::ArgumentNullException("endChestPopupFactory");
}

Runtime::Task<void> ConfirmationPopupLauncher::LaunchAsync(int32_t seasonPoints,
                                                           std::function<void()> onCollectCallback) {
    // Owned by this coroutine until the showing is over; its destructor then takes the handlers
    // off the view.
    std::unique_ptr<ConfirmationPresenter> presenter = m_endChestPopupFactory->Create();
    co_await presenter->ShowAsync(seasonPoints, std::move(onCollectCallback));
}

}  // namespace ConfirmationPopup

// --- end chest popup ---

namespace {

// Runs the view's reset when the claim flow ends, whichever way it ends.
class ClaimFlowEnd {
public:
    explicit ClaimFlowEnd(IEndChestPopupView& view) : m_view(view) {}
    // Reads the callback at the end of the flow, so one set while the flow runs is the one called;
    // an empty one is skipped. It must not throw: destructors are noexcept by default, so an
    // exception here would end the program.
    ~ClaimFlowEnd() {
        if (std::function<void()>& end = m_view.OnClaimFlowEnd()) end();
    }
    // A copy would run the reset a second time.
    ClaimFlowEnd(const ClaimFlowEnd&) = delete;
    ClaimFlowEnd& operator=(const ClaimFlowEnd&) = delete;

private:
    IEndChestPopupView& m_view;
};

}  // namespace

// Only checks the services. Handlers are added in InitializeAsync, which also needs the presenter
// to be owned by a shared_ptr already, since it calls shared_from_this.
EndChestPopupPresenter::EndChestPopupPresenter(Services services) : m_services(std::move(services)) {
    if (!m_services.View) throw Runtime::ArgumentNullException("view");
    if (!m_services.Season) throw Runtime::ArgumentNullException("seasonPassBlueprint");
    if (!m_services.Confirmation) throw Runtime::ArgumentNullException("confirmationPopupLauncher");
    if (!m_services.BadgeResolver) throw Runtime::ArgumentNullException("notificationBadgeStateResolver");
    if (!m_services.Points) throw Runtime::ArgumentNullException("collectedEndSeasonPointsProvider");
    if (!m_services.Claimer) throw Runtime::ArgumentNullException("endChestRewardsClaimer");
    if (!m_services.ClaimableRewards) throw Runtime::ArgumentNullException("claimableRewardsProvider");
    if (!m_services.PassPurchase) throw Runtime::ArgumentNullException("passPurchasePopupFactory");
    if (!m_services.Analytics) throw Runtime::ArgumentNullException("endChestPopupAnalytics");
    if (!m_services.Cache) throw Runtime::ArgumentNullException("playerSeasonPassCacheController");
    if (!m_services.Locale) throw Runtime::ArgumentNullException("locale");
    if (!m_services.Interaction) throw Runtime::ArgumentNullException("uiInteractionProvider");
}

EndChestPopupPresenter::~EndChestPopupPresenter() { Dispose(); }

Runtime::Task<bool> EndChestPopupPresenter::InitializeAsync(bool isFeatureUnlocked) {
    // Keeps the presenter alive for the whole showing. Declared before the registration, so the
    // registration and its bare this are released first.
    auto self = shared_from_this();
    // A popup closed another way than by its buttons (the back key, the stack) ends the wait too.
    Runtime::CancellationTokenRegistration viewGone =
        m_services.View->GetViewCancellationToken().Register([this] { m_closed.TrySetResult(false); });
    {
        // Off until the counting is done; back on also when a step fails.
        UI::InputActivationHandler input(m_services.Interaction);
        m_hasPassPurchased = false;
        m_isFeatureUnlocked = isFeatureUnlocked;
        SetNotificationVisibility();
        // Has to precede the view's Initialize, which binds the buttons to the handlers present at
        // that moment.
        RegisterClickCallbacks();
        m_services.View->Initialize(m_services.Locale, m_services.EventManager);
        // Runs before the view is shown, so the popup opens with its score and contents in place;
        // it also sets the two point values compared next.
        co_await RefreshAsync();
        const bool updated = IsUpdatedScoreAvailable();
        co_await m_services.View->ShowAsync(updated);
        m_services.Analytics->LogPopupShown();
        if (!m_isFeatureUnlocked) m_services.View->PlayCenterChestDisabledAnimation();
        if (updated) {
            // Contents for the latest points, the end of the count. RefreshAsync has already shown
            // where it starts.
            const EndChestRewards rewards = GetEndChestRewardsAsIRewards(m_seasonPointsLatest);
            co_await m_services.View->StartLabelsAnimationAsync(rewards, m_seasonPointsCached, m_seasonPointsLatest,
                                                                m_services.ClaimableRewards->IsPremiumAvailable());
        }
    }
    // Outside the block above, so the input is on again while waiting; otherwise no button could
    // close the popup. The value in m_closed is ignored: the answer is the purchase flag, which
    // stays true even if the view's cancellation completes the wait first.
    co_await m_closed.Task();
    co_return m_hasPassPurchased;
}

// Fills the view with the state a count-up starts from. With 300 cached and 500 latest, score and
// rewards are those of 300. With 0 cached, the score is 0 but the rewards are built for 500 and
// then zeroed. With 500 cached, both are those of 500. It does not keep the presenter alive across
// its delay; the callers here do.
Runtime::Task<void> EndChestPopupPresenter::RefreshAsync() {
    const Blueprints::SeasonPassBlueprint& season = *m_services.Season;
    m_seasonPointsLatest = m_services.Points->GetPointsCollected(season);
    m_seasonPointsCached = m_services.Points->GetPreviouslySavedCollectablePoints(m_seasonPointsLatest);
    const bool premium = m_services.ClaimableRewards->IsPremiumAvailable();
    const int32_t shown = m_seasonPointsCached > 0 && m_seasonPointsCached < m_seasonPointsLatest
                              ? m_seasonPointsCached
                              : m_seasonPointsLatest;
    const EndChestRewards rewards = GetEndChestRewardsAsIRewards(shown);
    // Uses the latest points, not the shown ones: with a threshold of 400, a player going from 300
    // to 500 can claim although 300 is still displayed. Reaching the threshold exactly is enough.
    const bool canClaim = m_seasonPointsLatest >= season.SeasonEndChestConstant;
    const bool zeroStart = m_seasonPointsCached == 0 && m_seasonPointsCached < m_seasonPointsLatest;
    m_services.View->UpdateScore(m_seasonPointsCached < m_seasonPointsLatest ? m_seasonPointsCached
                                                                             : m_seasonPointsLatest);
    co_await Runtime::Delay(Runtime::TimeSpan::FromSeconds(DELAY_BETWEEN_SCORE_REWARDS_AMOUNT_UPDATE));
    m_services.View->UpdateRewardsContent(rewards, m_isFeatureUnlocked, premium, canClaim);
    // Comes after UpdateRewardsContent, which hands the view the full amounts that are to be
    // zeroed.
    if (zeroStart) m_services.View->SetRewardAmountsToZeroForTween();
}

// The last argument picks the track: true for free, false for premium. Both halves of the pair
// have the same type, so swapping them would still compile.
EndChestRewards EndChestPopupPresenter::GetEndChestRewardsAsIRewards(int32_t seasonPoints) const {
    const Blueprints::SeasonPassBlueprint& season = *m_services.Season;
    auto free = m_services.Claimer->GetIRewardsFromRewardId(
        Blueprints::SeasonPassBlueprintExtensions::GetAllEndChestRewards(season, seasonPoints, true));
    auto premium = m_services.Claimer->GetIRewardsFromRewardId(
        Blueprints::SeasonPassBlueprintExtensions::GetAllEndChestRewards(season, seasonPoints, false));
    return {std::move(free), std::move(premium)};
}

void EndChestPopupPresenter::SetNotificationVisibility() {
    if (UI::INotificationBadgeView* badge = m_services.View->NotificationBadgeView())
        badge->SetVisibility(m_services.BadgeResolver->Resolve());
}

void EndChestPopupPresenter::RegisterClickCallbacks() {
    // A second registration would add each handler twice and overwrite the first ids, leaving
    // those handlers impossible to remove.
    if (m_registered) return;
    m_registered = true;
    m_closeHandler = m_services.View->CloseButtonClicked().Add([this] { return OnCloseButtonClicked(); });
    m_claimHandler = m_services.View->ClaimButtonClicked().Add([this] { return OnClaimButtonClicked(); });
    m_upgradeHandler = m_services.View->UpgradeButtonClicked().Add([this] { return OnUpgradeButtonClicked(); });
}

// The flag makes this run once per registration: the launcher calls it after the showing and the
// destructor calls it again.
void EndChestPopupPresenter::Dispose() {
    if (!m_registered) return;
    m_registered = false;
    m_services.View->CloseButtonClicked().Remove(m_closeHandler);
    m_services.View->ClaimButtonClicked().Remove(m_claimHandler);
    m_services.View->UpgradeButtonClicked().Remove(m_upgradeHandler);
}

Runtime::Task<void> EndChestPopupPresenter::OnCloseButtonClicked() {
    m_services.Analytics->LogPopupClosed("closed");
    co_await CloseAsync();
}

Runtime::Task<void> EndChestPopupPresenter::OnClaimButtonClicked() {
    // Weak, so the confirmation does not keep this presenter alive; if it is gone by the time of
    // the click, accepting starts nothing.
    std::weak_ptr<EndChestPopupPresenter> weak = weak_from_this();
    // Bound to a local: a lambda inside a co_await operand is destroyed once too often here.
    auto onConfirmed = [weak] {
        if (auto self = weak.lock()) self->StartClaimFlow();
    };
    co_await m_services.Confirmation->LaunchAsync(m_seasonPointsLatest, onConfirmed);
}

void EndChestPopupPresenter::StartClaimFlow() {
    // Not awaited: the flow runs on while the confirmation closes. It reports its own failure.
    (void)ClaimEndChestAsync();
}

Runtime::Task<void> EndChestPopupPresenter::ClaimEndChestAsync() {
    // The caller drops the task, so the flow itself has to hold the presenter, and through it the
    // view that ClaimFlowEnd refers to.
    auto self = shared_from_this();
    std::exception_ptr failure;
    {
        // The inner block ends before the logging, so the buttons are back before the failure is
        // reported. Nothing awaits this task, so the log is the only place a failure shows;
        // without a logger it is dropped.
        ClaimFlowEnd end(*m_services.View);
        try {
            co_await RunClaimFlow();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure && m_services.Logger) m_services.Logger->LogException(failure);
}

// The steps depend on their order, and an exception in one skips the rest and goes to
// ClaimEndChestAsync. Nothing here completes m_closed, so the popup stays open afterwards.
Runtime::Task<void> EndChestPopupPresenter::RunClaimFlow() {
    m_services.Analytics->LogPopupClosed("claim");
    co_await m_services.View->PlayCenterChestOpenAnimationAsync();
    std::vector<::Brask::Tezra::Rewards::RewardPtr> rewards =
        co_await m_services.Claimer->ClaimEndChestAsync(m_services.Season);
    std::shared_ptr<Players::PlayerSeasonPass> cached;
    m_services.Cache->TryGetPlayerSeasonPass(cached);
    // The hand-out gets its own copy of the cached pass, or a default one when the cache holds
    // none.
    Players::PlayerSeasonPass pass;
    if (cached) pass = *cached;
    co_await m_services.Claimer->ShowHandoutAsync(m_services.Season, std::move(rewards), std::move(pass));
    // Updates the points before RefreshAsync reads them again, so score, contents and claim button
    // follow the state after the claim.
    co_await m_services.Points->RefreshAsync(m_services.View->GetViewCancellationToken());
    co_await m_services.View->PlayCenterChestGachaClosedAnimationAsync();
    co_await RefreshAsync();
}

Runtime::Task<void> EndChestPopupPresenter::CloseAsync() {
    co_await m_services.View->BackAfterTweenAsync();
    // Set only after the tween, so the launcher does not continue while the popup is closing. The
    // Try form matters because the view's cancellation may have completed it already.
    m_closed.TrySetResult(true);
}

Runtime::Task<void> EndChestPopupPresenter::OnUpgradeButtonClicked() {
    auto self = shared_from_this();
    std::shared_ptr<Screens::PassPurchasePresenter> purchase = m_services.PassPurchase->Create(UPGRADE_ENTRY_POINT);
    // The presenter keeps the purchase through m_purchase; a strong capture in its event would
    // close a cycle and neither would be freed.
    std::weak_ptr<EndChestPopupPresenter> weak = weak_from_this();
    // Kept past the showing: the purchase popup completes its showing before it reports the success.
    m_purchaseSuccess = purchase->OnPurchaseSuccess().Subscribe([weak] {
        if (auto presenter = weak.lock()) (void)presenter->OnUpgradePurchaseSuccess();
    });
    // Held as a member because the success may arrive after this method has returned. Subscribing
    // before InitializeAsync means no success is missed; another upgrade click replaces both
    // members.
    m_purchase = purchase;
    co_await purchase->InitializeAsync();
}

Runtime::Task<void> EndChestPopupPresenter::OnUpgradePurchaseSuccess() {
    m_services.Analytics->LogPopupClosed("upgrade");
    // Set before closing, because InitializeAsync reads it as soon as m_closed completes.
    m_hasPassPurchased = true;
    co_await CloseAsync();
}

// Only the view maker is checked here. A missing service shows up in Create, when the presenter's
// constructor throws.
EndChestPopupFactory::EndChestPopupFactory(EndChestPopupPresenter::Services services,
                                           std::function<std::shared_ptr<IEndChestPopupView>()> makeView)
    : m_services(std::move(services)), m_makeView(std::move(makeView)) {
    if (!m_makeView) throw Runtime::ArgumentNullException("makeView");
}

std::shared_ptr<EndChestPopupPresenter> EndChestPopupFactory::Create() {
    std::shared_ptr<IEndChestPopupView> view = m_makeView();
    if (!view) throw Runtime::InvalidOperationException("[SeasonPass] The popup stack made no end chest popup.");
    // A copy takes the view, so the stored services stay without one and each presenter gets its
    // own.
    EndChestPopupPresenter::Services services = m_services;
    services.View = std::move(view);
    return std::make_shared<EndChestPopupPresenter>(std::move(services));
}

EndChestPopupLauncher::EndChestPopupLauncher(std::shared_ptr<EndChestPopupFactory> factory)
    : m_factory(std::move(factory)) {
    if (!m_factory) throw Runtime::ArgumentNullException("endChestPopupFactory");
}

Runtime::Task<bool> EndChestPopupLauncher::Launch(bool isFeaturedUnlocked) {
    std::shared_ptr<EndChestPopupPresenter> presenter = m_factory->Create();
    const bool bought = co_await presenter->InitializeAsync(isFeaturedUnlocked);
    // Explicit, because a claim flow still running may hold the presenter past this point; the
    // handlers come off now rather than in a later destructor.
    presenter->Dispose();
    co_return bought;
}

}  // namespace Brask::Tezra::SeasonPass::EndChest
