/*
 * Drives the season-pass screen from opening to close on behalf of a view it shares ownership of.
 * Once a shared_ptr owns the presenter, SubscribeCallbacks hooks the view and both tabs, then
 * InitializeAsync sets the title and decorations, starts the countdown and opens the first tab,
 * which StartingTabEvaluator chooses. The countdown's expiry starts a second coroutine that ends
 * the season on screen. Both coroutines can be suspended when the view is disposed, so they test
 * m_disposed again before acting. Callbacks hold the presenter weakly, while running coroutines
 * hold it strongly.
 */
#include "season_pass/main_screen/MainScreen.h"

#include <exception>
#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "flock/ports/social/InfoPopups.h"
#include "player/sections/season_pass/SeasonPassData.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/FireAndForget.h"
#include "season_pass/assets/SeasonPassAssets.h"
#include "season_pass/screens/DailyReminderPopup.h"
#include "season_pass/services/BackButtonHandler.h"
#include "ui/components/TimeLabels.h"

namespace Brask::Tezra::SeasonPass::MainScreen {

namespace {

// Marks the rewards tab's reward flow active; clears it and gives input back on every path.
class ReminderFlowGuard {
public:
    // Input is not switched off here; the guard only marks the flow active now and switches input
    // on when it ends.
    ReminderFlowGuard(IRewardsTabView& rewardsTab, IMainScreenView& view) : m_rewardsTab(rewardsTab), m_view(view) {
        m_rewardsTab.SetIsRewardFlowActive(true);
    }
    // A copy would clear the flag a second time, possibly while another flow has it set.
    ReminderFlowGuard(const ReminderFlowGuard&) = delete;
    ReminderFlowGuard& operator=(const ReminderFlowGuard&) = delete;
    ~ReminderFlowGuard() {
        m_rewardsTab.SetIsRewardFlowActive(false);
        m_view.SetEventSystemInput(true);
    }

private:
    // Plain references: the view must outlive the guard, which the expiry flow ensures by holding
    // the view in a local shared_ptr.
    IRewardsTabView& m_rewardsTab;
    IMainScreenView& m_view;
};

}  // namespace

StartingTabEvaluator::StartingTabEvaluator(bool forcedQuestTabLaunch, bool isRewardTabDefault, bool isPremiumAvailable,
                                           std::shared_ptr<const SeasonPassData> data, Blueprints::SeasonPtr season)
    : m_forcedQuestTabLaunch(forcedQuestTabLaunch),
      m_isRewardTabDefault(isRewardTabDefault),
      m_isPremiumAvailable(isPremiumAvailable),
      m_data(std::move(data)),
      m_season(std::move(season)) {
    // Both pointers are dereferenced without a test by the methods below, so null is refused here.
    if (!m_data) throw Runtime::ArgumentNullException("seasonPassData");
    if (!m_season) throw Runtime::ArgumentNullException("season");
}

// The first matching rule wins, so the order is the priority. A forced launch with the rewards tab
// as default still gives the quest tab; with nothing forced, no default and the premium sequence
// seen, an unseen end-chest hint gives the rewards tab.
bool StartingTabEvaluator::ShouldSpawnQuestTab() const {
    if (m_forcedQuestTabLaunch) return true;
    if (m_isRewardTabDefault) return false;
    if (CanTriggerVipUnlockSequence()) return false;
    if (CanSeeEndChestTutorial()) return false;
    return true;
}

// The stored value is one season id, not a flag, so seeing the sequence in season A leaves it due
// again in season B. Premium is the value passed at construction, while the stored id is read at
// the time of the call.
bool StartingTabEvaluator::CanTriggerVipUnlockSequence() const {
    return m_isPremiumAvailable && m_data->SeenVipTrackAnimationForSeasonId != m_season->Id().ToString();
}

// A single flag without a season id: once set, it also holds for later seasons.
bool StartingTabEvaluator::CanSeeEndChestTutorial() const { return !m_data->HasSeenEndChestFtue; }

MainScreenPresenter::MainScreenPresenter(Services services, Blueprints::SeasonPtr season,
                                         StartingTabEvaluator startingTab)
    : m_services(std::move(services)), m_season(std::move(season)), m_startingTabEvaluator(std::move(startingTab)) {
    // The checks read the members because the parameter has already been moved from. A throw here
    // means the destructor does not run, so UnsubscribeCallbacks cannot meet a null view.
    if (!m_services.View) throw Runtime::ArgumentNullException("view");
    if (!m_services.RewardsTab) throw Runtime::ArgumentNullException("rewardsTab");
    if (!m_services.QuestTab) throw Runtime::ArgumentNullException("questTab");
    if (!m_services.DailyReminderPresenter) throw Runtime::ArgumentNullException("dailyReminderPresenter");
    if (!m_services.SeasonPassLauncher) throw Runtime::ArgumentNullException("seasonPassLauncher");
    if (!m_services.BackButtonHandler) throw Runtime::ArgumentNullException("backButtonHandler");
    if (!m_services.ServerTime) throw Runtime::ArgumentNullException("serverTime");
    if (!m_services.MakeTimer) throw Runtime::ArgumentNullException("makeTimer");
    if (!m_services.FindSkin) throw Runtime::ArgumentNullException("findSkin");
    if (!m_services.Title) throw Runtime::ArgumentNullException("title");
    if (!m_services.RefreshCache) throw Runtime::ArgumentNullException("refreshCache");
    if (!m_services.Logger) throw Runtime::ArgumentNullException("logger");
    if (!m_season) throw Runtime::ArgumentNullException("season");
}

MainScreenPresenter::~MainScreenPresenter() {
    // DisposePresenter cannot be used here: shared_from_this throws once the last owner is gone.
    // After a normal close the callbacks are already cleared.
    if (!m_disposed) UnsubscribeCallbacks();
}

void MainScreenPresenter::SubscribeCallbacks() {
    // Weak, because the presenter owns the view and tabs that store these callbacks; a strong
    // capture would form a cycle. It is empty unless a shared_ptr already owns the presenter, so
    // this cannot run from the constructor.
    std::weak_ptr<MainScreenPresenter> weak = weak_from_this();
    IMainScreenView& view = *m_services.View;
    view.OnInfoButtonClicked = [weak] {
        if (auto self = weak.lock()) self->OnInfoButtonClicked();
    };
    view.OnBackButtonClicked = [weak] {
        if (auto self = weak.lock()) self->OnBackButtonClicked();
    };
    // After the season's end a completed switch refreshes nothing; the expiry flow takes over from
    // there.
    view.OnRewardsToggleActive = [weak] {
        if (auto self = weak.lock(); self && !self->IsSeasonOver()) self->m_services.RewardsTab->Refresh();
    };
    view.OnQuestsToggleActive = [weak] {
        if (auto self = weak.lock(); self && !self->IsSeasonOver()) self->m_services.QuestTab->Refresh();
    };
    view.ViewDisposed = [weak] {
        if (auto self = weak.lock()) self->DisposePresenter();
    };
    view.RewardsTabView().OnPlayAnimation = [weak](bool isPlaying) {
        if (auto self = weak.lock()) self->OnRewardTabAnimation(isPlaying);
    };
    auto updatePoints = [weak] {
        if (auto self = weak.lock()) self->OnUpdateEndChestPoints();
    };
    // Both tabs get their own copy, so a points change in either one updates the same label.
    m_services.RewardsTab->SetUpdateEndChestPoints(updatePoints);
    m_services.QuestTab->SetUpdateEndChestPoints(updatePoints);
}

void MainScreenPresenter::UnsubscribeCallbacks() {
    IMainScreenView& view = *m_services.View;
    view.OnInfoButtonClicked = {};
    view.OnBackButtonClicked = {};
    view.OnRewardsToggleActive = {};
    view.OnQuestsToggleActive = {};
    view.ViewDisposed = {};
    // These two are set by SetupTabs and not by SubscribeCallbacks; clearing them is harmless if
    // the screen closed before its tabs were set up.
    view.OnRewardsToggleActiveBegin = {};
    view.OnQuestToggleActiveBegin = {};
    view.RewardsTabView().OnPlayAnimation = {};
    m_services.RewardsTab->SetUpdateEndChestPoints({});
    m_services.QuestTab->SetUpdateEndChestPoints({});
}

Runtime::Task<void> MainScreenPresenter::InitializeAsync() {
    // The coroutine frame holds only a raw this, so this reference keeps the presenter alive
    // across the await.
    auto self = shared_from_this();
    try {
        m_services.View->SetSeasonTitle(m_services.Title());
        co_await SetSeasonalDecorations();
        // The screen closed while it opened (the player went back, the state changed, the
        // application ended): the way the player went stands and nothing more is set up.
        if (m_disposed) co_return;
        m_services.View->PlayEnterAnimation();
        m_services.View->SetupButtonCallbacks();
        m_services.QuestTab->InitNotificationBadges();
        // The timer comes before the tabs: if it cannot be made, the throw skips the tabs and the
        // handler below goes back.
        SetTimer();
        SetupTabs();
    } catch (...) {
        m_services.Logger->LogException(std::current_exception());
        // Once the screen has closed the player is already on the way elsewhere: going back from
        // there would be a second trip.
        if (!m_disposed) m_services.BackButtonHandler->Execute();
    }
}

Runtime::Task<void> MainScreenPresenter::SetSeasonalDecorations() {
    std::optional<Assets::SeasonSkinConfiguration> skin = co_await m_services.FindSkin(m_season->SkinAsset);
    // Returns without an error; InitializeAsync tests the same flag and stops there.
    if (m_disposed) co_return;
    if (!skin) {
        // The template's decorations and background stay; the rest of the screen still starts.
        m_services.Logger->LogError("Could not find the configuration for the season skin " + m_season->SkinAsset);
        co_return;
    }
    // Unlike a missing skin, an exception from this call reaches InitializeAsync and ends the
    // opening.
    co_await m_services.View->SetSeasonalDecorations(skin->LeftDecoration, skin->RightDecoration,
                                                     skin->SeasonBackground);
}

void MainScreenPresenter::SetTimer() {
    // The factory may return null, for example when the view has no timer; the throw is handled in
    // InitializeAsync.
    m_timerLabelPresenter = m_services.MakeTimer();
    if (!m_timerLabelPresenter) throw Runtime::InvalidOperationException("[SeasonPass] The main screen has no timer.");
    m_timerLabelPresenter->SetTimerLocalizationKey(TIMER_LOCALIZATION_KEY);
    std::weak_ptr<MainScreenPresenter> weak = weak_from_this();
    // The callback cannot await, so the season-end coroutine is started detached and keeps the
    // presenter alive itself.
    m_timerLabelPresenter->StartUpdate(m_season->EndTime, [weak] {
        if (auto self = weak.lock()) Runtime::Forget(self->OnSeasonPassTimerExpireAsync());
    });
}

void MainScreenPresenter::SetupTabs() {
    std::weak_ptr<MainScreenPresenter> weak = weak_from_this();
    // Both hooks must be in place before the view's SetupTabs below, which switches the starting
    // tab on and so runs one of them at once. Set later, that tab would open without being
    // initialised.
    m_services.View->OnQuestToggleActiveBegin = [weak] {
        if (auto self = weak.lock()) self->InitializeQuestTab();
    };
    m_services.View->OnRewardsToggleActiveBegin = [weak] {
        if (auto self = weak.lock()) self->InitializeRewardsTab();
    };
    // Negated because the view asks whether the rewards tab is the default: ShouldSpawnQuestTab()
    // true passes false.
    m_services.View->SetupTabs(!m_startingTabEvaluator.ShouldSpawnQuestTab());
}

void MainScreenPresenter::InitializeRewardsTab() {
    // The hook stays set on this path, since nothing was initialised.
    if (IsSeasonOver()) return;
    // Kept alive while it runs: removing the callback destroys this very function.
    std::function<void()> keep = std::move(m_services.View->OnRewardsToggleActiveBegin);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. This
    // happens before Initialize, so a switch raised from within it cannot initialise the tab
    // twice.
    m_services.View->OnRewardsToggleActiveBegin = {};
    m_services.RewardsTab->Initialize();
}

void MainScreenPresenter::InitializeQuestTab() {
    if (IsSeasonOver()) return;
    // The same one-shot pattern as for the rewards tab: keep the running callback, empty the hook,
    // then initialise.
    std::function<void()> keep = std::move(m_services.View->OnQuestToggleActiveBegin);
    m_services.View->OnQuestToggleActiveBegin = {};
    m_services.QuestTab->Initialize();
}

// Strictly later: when Now equals EndTime the season still counts as running.
bool MainScreenPresenter::IsSeasonOver() const { return m_services.ServerTime->Now() > m_season->EndTime; }

Runtime::Task<void> MainScreenPresenter::OnSeasonPassTimerExpireAsync() {
    auto self = shared_from_this();
    // Held locally so that the rewardsTab reference stays valid across the awaits below.
    std::shared_ptr<IMainScreenView> view = m_services.View;
    IRewardsTabView& rewardsTab = view->RewardsTabView();
    // A reward flow already in progress takes the popup's place and is only waited for. The
    // popup's own guard has cleared the flag by the time this await resumes, so the loop does not
    // wait on itself.
    if (!rewardsTab.IsRewardFlowActive()) co_await ShowDailyReminderGraceRewardsPopupAsync();
    while (!m_disposed && rewardsTab.IsRewardFlowActive()) co_await Runtime::Delay(REWARD_FLOW_POLL_MILLISECONDS);
    // The screen closed meanwhile (the player went back, the state changed): the way the player
    // went stands; launching now would send the player back into the season that ended.
    if (m_disposed) co_return;
    const Runtime::CancellationToken viewAlive = view->GetViewCancellationToken();
    std::exception_ptr failure;
    try {
        co_await m_services.RefreshCache(viewAlive);
    } catch (const Runtime::OperationCanceledException&) {
        // Cancellation through the view's own token is a normal close and is not logged; any other
        // cancellation counts as a failure.
        if (!viewAlive.IsCancellationRequested()) failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    // A failed refresh is logged but does not hold the player here; the launch still follows.
    if (failure) m_services.Logger->LogException(failure);
    if (m_disposed || viewAlive.IsCancellationRequested()) co_return;
    // Needed when the popup was skipped above, because then no guard has switched input on.
    view->SetEventSystemInput(true);
    m_services.SeasonPassLauncher->Launch();
}

Runtime::Task<void> MainScreenPresenter::ShowDailyReminderGraceRewardsPopupAsync() {
    // Lives in the coroutine frame, so the flag stays set for as long as the popup is awaited.
    ReminderFlowGuard guard(m_services.View->RewardsTabView(), *m_services.View);
    try {
        co_await m_services.DailyReminderPresenter->InitializeAsync();
    } catch (...) {
        // Swallowed after logging so that the season-end flow goes on to refresh and launch.
        m_services.Logger->LogException(std::current_exception());
    }
}

void MainScreenPresenter::OnBackButtonClicked() {
    // Once per screen, whatever the view still lets through (a click queued in the same frame, the key).
    if (m_backClicked) return;
    // Set before Execute so that a click arriving during that call is already ignored; nothing
    // resets it.
    m_backClicked = true;
    m_services.View->SetBackButtonEnabled(false);
    m_services.BackButtonHandler->Execute();
}

void MainScreenPresenter::OnInfoButtonClicked() {
    if (m_services.InfoPopupLauncher) Runtime::Forget(m_services.InfoPopupLauncher->Launch(false));
}

void MainScreenPresenter::OnUpdateEndChestPoints() {
    // A missing provider or an empty answer leaves the label as it is, whereas a value of 0 is
    // shown as 0.
    if (!m_services.EndSeasonPoints) return;
    std::optional<int32_t> points = m_services.EndSeasonPoints();
    if (points) m_services.View->SetEndSeasonPoints(*points);
}

void MainScreenPresenter::OnRewardTabAnimation(bool isPlaying) { m_services.View->SetButtonsVisibility(!isPlaying); }

void MainScreenPresenter::DisposePresenter() {
    if (m_disposed) return;
    // Set first, so that a nested call returns at once and suspended coroutines see the close when
    // they resume.
    m_disposed = true;
    // Clearing callbacks and running OnDisposed can release other owners; this reference keeps the
    // members valid to the end.
    std::shared_ptr<MainScreenPresenter> keep = shared_from_this();
    UnsubscribeCallbacks();
    // Null when the screen closed before SetTimer ran.
    if (m_timerLabelPresenter) m_timerLabelPresenter->StopUpdate();
    if (m_services.OnDisposed) m_services.OnDisposed();
    Runtime::Forget(m_services.DailyReminderPresenter->Destroy());
}

}  // namespace Brask::Tezra::SeasonPass::MainScreen
